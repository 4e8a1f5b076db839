/*
 * Builds the end area's meshes from simple solids and adds them to the library by name. Each
 * helper fills a local MeshBuilder and moves it into Build; Paint, Tint and Slot affect the shapes
 * added after them, so the order of calls within a mesh matters. A second look of the same object
 * is a separate mesh, named with the base name, the state separator and the state. The helpers
 * share no state beyond the library they add to.
 */
#include "frontend/meshes/EndAreaMeshes.h"

#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>

#include "frontend/meshes/MeshBuilder.h"
#include "frontend/meshes/MeshLibrary.h"
#include "frontend/meshes/Placement.h"

namespace frontend {
namespace {

using namespace place;

constexpr glm::vec3 kDark{0.1f, 0.1f, 0.12f};
constexpr glm::vec3 kWhite{0.97f, 0.97f, 0.95f};

// A unit banner (stretched across the track): two posts, a checkered band and a line on the ground.
void AddFinishLine(MeshLibrary& library) {
    MeshBuilder b("FinishLine");
    // Boxes are given by centre and full size: centre 1.3 with height 2.6 stands the posts on y =
    // 0.
    for (float side : {-1.0f, 1.0f}) b.Box({side * 0.5f, 1.3f, 0.0f}, {0.03f, 2.6f, 0.12f});
    const int columns = 10;
    b.Tint();
    b.Box({0.0f, 2.3f, 0.0f}, {1.0f, 0.4f, 0.05f});
    b.Box({0.0f, 0.003f, 0.0f}, {1.0f, 0.006f, 0.4f});
    // Dark squares on the white band and on the line.
    b.Paint(kDark);
    for (int row = 0; row < 2; ++row)
        for (int c = (row % 2); c < columns; c += 2) {
            // Centre of column c. Column 3 of 10 lies at -0.5 + 3.5 / 10 = -0.15.
            const float x = -0.5f + (float(c) + 0.5f) / float(columns);
            // The squares are 0.052 deep on a band of 0.05, so they stand 0.001 proud of each face
            // instead of flickering within it. The ground squares likewise top out at 0.008, above
            // the line's 0.006.
            b.Box({x, 2.2f + 0.2f * float(row), 0.0f}, {1.0f / float(columns), 0.2f, 0.052f});
            b.Box({x, 0.004f, -0.1f + 0.2f * float(row)}, {1.0f / float(columns), 0.008f, 0.2f});
        }
    library.Add(std::move(b).Build());
}

// A unit slab, top at 0, for the end platform and the end-area floors.
void AddSlabs(MeshLibrary& library) {
    {
        MeshBuilder b("EndPlatform");
        b.Box({0.0f, -0.15f, 0.0f}, {1.0f, 0.3f, 1.0f});
        b.Paint({0.75f, 0.72f, 0.65f});
        // The rims span 0.48 to 0.5 on each side, so they stay inside the unit width.
        for (float side : {-1.0f, 1.0f}) b.Box({side * 0.49f, 0.03f, 0.0f}, {0.02f, 0.06f, 1.0f});
        library.Add(std::move(b).Build());
    }
    {
        MeshBuilder b("EndAreaFloor");
        b.Box({0.0f, -0.1f, 0.0f}, {1.0f, 0.2f, 1.0f});
        library.Add(std::move(b).Build());
    }
}

// Shared by the open and closed box, so the tray stays the same between states. The walls reach
// from 0.02 to 0.12, sunk into the floor slab so no gap shows.
void BoxTray(MeshBuilder& b) {
    b.Box({0.0f, 0.02f, 0.0f}, {0.86f, 0.04f, 0.86f});
    for (float side : {-1.0f, 1.0f}) {
        b.Box({side * 0.42f, 0.07f, 0.0f}, {0.03f, 0.1f, 0.86f});
        b.Box({0.0f, 0.07f, side * 0.42f}, {0.86f, 0.1f, 0.03f});
    }
}

// A pizza box: open with its lid standing up at the back, and closed once collected.
void AddPizzaBox(MeshLibrary& library) {
    {
        MeshBuilder b("PizzaBox");
        BoxTray(b);
        // Moves the origin to the top of the back wall, the hinge. The lid is then drawn from z =
        // 0 to -0.86, so it swings about its back edge, not its middle; 90 degrees would be
        // upright, and 125 leans it outwards.
        b.Push(Move({0.0f, 0.12f, 0.43f}) * Turn(125.0f, kX));
        b.Box({0.0f, 0.0f, -0.43f}, {0.86f, 0.03f, 0.86f});
        b.Pop();
        library.Add(std::move(b).Build());
    }
    {
        MeshBuilder b(std::string("PizzaBox") + MeshLibrary::kStateSeparator + "Close");
        BoxTray(b);
        // The underside is at 0.135 - 0.015 = 0.12, level with the wall tops.
        b.Box({0.0f, 0.135f, 0.0f}, {0.88f, 0.03f, 0.88f});
        b.Paint({0.75f, 0.15f, 0.12f});
        b.Box({0.0f, 0.151f, 0.0f}, {0.4f, 0.004f, 0.4f});
        library.Add(std::move(b).Build());
    }
    {
        MeshBuilder b("HotdogPaper");
        b.Box({0.0f, 0.005f, 0.0f}, {0.36f, 0.01f, 0.72f});
        for (float side : {-1.0f, 1.0f}) {
            // The side factor mirrors the angle along with the position, so the two flaps tilt in
            // opposite directions.
            b.Push(Move({side * 0.2f, 0.05f, 0.0f}) * Turn(side * -25.0f, kZ));
            b.Box(glm::vec3(0.0f), {0.01f, 0.1f, 0.72f});
            b.Pop();
        }
        library.Add(std::move(b).Build());
    }
}

void AddTower(MeshLibrary& library) {
    {
        MeshBuilder b("EndTile");
        b.Box(glm::vec3(0.0f), {3.4f, 0.26f, 0.5f});
        b.Tint(glm::vec3(1.18f));
        // Overshoots the tile by 0.005 at the top and 0.01 at the front and ends, which keeps its
        // faces clear of the tile's own.
        b.Box({0.0f, 0.12f, -0.24f}, {3.42f, 0.03f, 0.04f});
        library.Add(std::move(b).Build());
    }
    {
        // Narrow enough that the tile labels behind the climbing stack still read.
        MeshBuilder b("MoneyBill");
        b.Box({0.0f, 0.04f, 0.0f}, {0.44f, 0.08f, 0.24f});
        b.Tint(glm::vec3(0.7f));
        // The three boxes share a centre and grow in height, 0.08, 0.082 and 0.086, so each later
        // one shows through the surface of the one before. The last is also deeper than the bill
        // and wraps its long sides.
        b.Box({0.0f, 0.04f, 0.0f}, {0.36f, 0.082f, 0.15f});
        b.Paint({0.95f, 0.92f, 0.8f});
        b.Box({0.0f, 0.04f, 0.0f}, {0.06f, 0.086f, 0.246f});
        library.Add(std::move(b).Build());
    }
}

void AddRestaurant(MeshLibrary& library) {
    {
        MeshBuilder b("RestaurantTable");
        // The parts stack without gaps: foot to 0.04, post to 0.7, top to 0.75, where the white
        // disc begins.
        b.Cylinder({0.0f, 0.7f, 0.0f}, 0.62f, 0.62f, 0.05f, 24);
        b.Cylinder({0.0f, 0.04f, 0.0f}, 0.06f, 0.06f, 0.66f, 8);
        b.Cylinder({0.0f, 0.0f, 0.0f}, 0.28f, 0.24f, 0.04f, 14);
        b.Paint(kWhite);
        b.Cylinder({0.0f, 0.75f, 0.0f}, 0.5f, 0.5f, 0.004f, 24);
        library.Add(std::move(b).Build());
    }
    {
        // Faces +z, towards the table.
        MeshBuilder b("RestaurantChair");
        b.Box({0.0f, 0.45f, 0.0f}, {0.42f, 0.05f, 0.42f});
        for (float x : {-0.18f, 0.18f})
            for (float z : {-0.18f, 0.18f}) b.Box({x, 0.22f, z}, {0.04f, 0.44f, 0.04f});
        b.Box({0.0f, 0.75f, -0.19f}, {0.42f, 0.5f, 0.04f});
        library.Add(std::move(b).Build());
    }
    {
        MeshBuilder b("Plate");
        b.Cylinder({0.0f, 0.0f, 0.0f}, 0.12f, 0.17f, 0.015f, 16);
        b.Torus({0.0f, 0.016f, 0.0f}, 0.16f, 0.01f, 16, 4);
        library.Add(std::move(b).Build());
    }
    {
        MeshBuilder b("PropVase");
        // Pairs of radius and height, from the open rim down to the axis, where the final zero
        // radius closes the bottom.
        b.Lathe({{0.06f, 0.22f}, {0.05f, 0.18f}, {0.09f, 0.08f}, {0.06f, 0.0f}, {0.0f, 0.0f}}, 12);
        b.Paint({0.3f, 0.6f, 0.25f});
        b.Cylinder({0.0f, 0.2f, 0.0f}, 0.008f, 0.008f, 0.14f, 5);
        const glm::vec3 petals[3] = {{0.95f, 0.3f, 0.4f}, {0.98f, 0.85f, 0.2f}, {0.95f, 0.5f, 0.8f}};
        for (int i = 0; i < 3; ++i) {
            // Spaces the blossoms 120 degrees apart; the second sits at x = 0.035 * -0.5 =
            // -0.0175.
            const float a = glm::two_pi<float>() * float(i) / 3.0f;
            b.Paint(petals[i]);
            b.Sphere({0.035f * std::cos(a), 0.35f, 0.035f * std::sin(a)}, glm::vec3(0.035f), 6, 4);
        }
        library.Add(std::move(b).Build());
    }
    {
        // Stands on the table 0.3 below its origin.
        MeshBuilder b("PropCandles");
        for (float x : {-0.22f, 0.22f}) {
            b.Paint({0.8f, 0.7f, 0.35f});
            b.Cylinder({x, -0.3f, 0.2f}, 0.06f, 0.04f, 0.03f, 10);
            b.Tint();
            // Starts at -0.27, where the holder ends, and reaches -0.11, just inside the flame.
            b.Cylinder({x, -0.27f, 0.2f}, 0.025f, 0.025f, 0.16f, 8);
            b.Paint({1.0f, 0.75f, 0.2f});
            b.Sphere({x, -0.09f, 0.2f}, {0.015f, 0.03f, 0.015f}, 6, 4);
        }
        library.Add(std::move(b).Build());
    }
    {
        // Hangs above the table from a cord.
        MeshBuilder b("PropLamp");
        b.Cylinder({0.0f, -0.1f, 0.0f}, 0.28f, 0.1f, 0.2f, 16, false);
        b.Paint({1.0f, 0.95f, 0.7f});
        b.Sphere({0.0f, -0.08f, 0.0f}, glm::vec3(0.07f), 8, 5);
        b.Paint(kDark);
        // The cord begins at 0.1, the top of the shade: -0.1 plus its height of 0.2.
        b.Cylinder({0.0f, 0.1f, 0.0f}, 0.01f, 0.01f, 1.2f, 4);
        library.Add(std::move(b).Build());
    }
}

// The gift chest: slot 0 its body, slot 1 its trim; the lid hinges at the back of its underside
// and stands open while the chest is in its "Open" state.
void AddChest(MeshLibrary& library) {
    {
        MeshBuilder b("ChestBase");
        b.Box({0.0f, 0.21f, 0.0f}, {0.8f, 0.42f, 0.55f});
        b.Slot(1);
        for (float x : {-0.3f, 0.3f}) b.Box({x, 0.21f, 0.0f}, {0.07f, 0.43f, 0.56f});
        // The lock marks the front at negative z; the lid's hinge is at the opposite edge.
        b.Box({0.0f, 0.4f, -0.28f}, {0.14f, 0.12f, 0.03f});
        library.Add(std::move(b).Build());
    }
    for (bool open : {false, true}) {
        MeshBuilder b(open ? std::string("ChestLid") + MeshLibrary::kStateSeparator + "Open" : "ChestLid");
        // Read from right to left: shift the hinge to the origin, turn, shift back. The hinge lies
        // at z = 0.275, half the body's depth of 0.55. At 0 degrees the two moves cancel, so the
        // closed lid takes the same path.
        b.Push(Move({0.0f, 0.0f, 0.275f}) * Turn(open ? 110.0f : 0.0f, kX) * Move({0.0f, 0.0f, -0.275f}));
        // Half a barrel along x.
        b.Push(Turn(90.0f, kZ));
        // Radius 0.275 and length 0.8 match the body's half depth and width.
        b.Lathe({{0.0f, 0.4f}, {0.275f, 0.4f}, {0.275f, -0.4f}, {0.0f, -0.4f}}, 16);
        b.Pop();
        b.Slot(1);
        for (float x : {-0.3f, 0.3f}) {
            b.Push(Move({x, 0.0f, 0.0f}) * Turn(90.0f, kZ));
            // Starting at -0.035 with length 0.07 centres the hoop on x, and its radius stands
            // 0.01 proud of the barrel.
            b.Cylinder({0.0f, -0.035f, 0.0f}, 0.285f, 0.285f, 0.07f, 16);
            b.Pop();
        }
        b.Pop();
        library.Add(std::move(b).Build());
    }
}

}  // namespace

void AddEndAreaMeshes(MeshLibrary& library) {
    AddChest(library);
    AddFinishLine(library);
    AddSlabs(library);
    AddPizzaBox(library);
    AddTower(library);
    AddRestaurant(library);
}

}  // namespace frontend
