/*
 * Builds the track piece, the doors and the machines from boxes, cylinders and spheres. Gantry
 * supplies the posts and beam for door and machines alike, and StampHead the moving part of the
 * presses. Frames and heads are mostly separate meshes, so a head can be placed apart from its
 * frame, while the sprinklers are one mesh including the gantry. Many heights are plain numbers
 * that depend on one another, so resizing one part usually means adjusting its neighbours.
 */
#include "frontend/meshes/TrackMeshes.h"

#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>

#include "frontend/meshes/MeshBuilder.h"
#include "frontend/meshes/MeshLibrary.h"
#include "frontend/meshes/Placement.h"

namespace frontend {
namespace {

using namespace place;

constexpr glm::vec3 kSteel{0.62f, 0.64f, 0.68f};
constexpr glm::vec3 kDark{0.18f, 0.19f, 0.22f};
constexpr glm::vec3 kWhite{0.96f, 0.96f, 0.94f};

// A unit piece (1 x 1 across and along, top at 0): slot 0 the edges and the body underneath,
// slot 1 the platform the food runs on.
void AddTrackPiece(MeshLibrary& library) {
    MeshBuilder b("TrackPiece");
    b.Slot(1);
    b.Box({0.0f, -0.1f, 0.0f}, {0.94f, 0.2f, 1.0f});
    b.Slot(0);
    // Spans -0.8 to -0.2, meeting the platform's underside exactly.
    b.Box({0.0f, -0.5f, 0.0f}, {0.9f, 0.6f, 1.0f});
    // The edges start at x = 0.47, where the platform ends, and finish at 0.5, so pieces side by
    // side touch. They run from -0.2 to 0.08, leaving a lip of 0.08 above the platform.
    for (float side : {-1.0f, 1.0f}) b.Box({side * 0.485f, -0.06f, 0.0f}, {0.03f, 0.28f, 1.0f});
    library.Add(std::move(b).Build());
}

// Two posts and a beam across the lane, `width` apart, `height` tall.
void Gantry(MeshBuilder& b, float width, float height, float thickness) {
    // `width` is measured between the centres of the posts and `height` to the middle of the beam.
    // The door frame, 2.3 by 2.2 at 0.14 thick, has a clear opening of 2.16 and its top at 2.27.
    for (float side : {-1.0f, 1.0f}) {
        b.Box({side * width * 0.5f, height * 0.5f, 0.0f}, {thickness, height, thickness});
        b.Box({side * width * 0.5f, 0.03f, 0.0f}, {thickness * 1.8f, 0.06f, thickness * 2.2f});
    }
    b.Box({0.0f, height, 0.0f}, {width + thickness, thickness, thickness * 1.1f});
}

void AddDoors(MeshLibrary& library) {
    {
        MeshBuilder b("DoorFrame");
        Gantry(b, 2.3f, 2.2f, 0.14f);
        // The board the sign hangs on.
        b.Box({0.0f, 2.4f, 0.04f}, {0.22f, 0.3f, 0.04f});
        library.Add(std::move(b).Build());
    }
    {
        MeshBuilder b("DoorPanel");
        // Fills the 2.16 between the frame's posts. It spans 0.02 to 2.16 in height, clear of the
        // ground and tucked 0.03 behind the beam's lower edge at 2.13.
        b.Box({0.0f, 1.09f, 0.0f}, {2.16f, 2.14f, 0.03f});
        library.Add(std::move(b).Build());
    }
}

// A stamping head: a plate whose underside sits 0.3 below its origin and a piston above it.
void StampHead(MeshBuilder& b, glm::vec3 plate, float piston) {
    b.Tint();
    // Adding half the thickness keeps the underside at -0.3 for a plate of any thickness; the
    // piston then starts at its top.
    b.Box({0.0f, -0.3f + plate.y * 0.5f, 0.0f}, plate);
    b.Paint(kSteel);
    b.Cylinder({0.0f, -0.3f + plate.y, 0.0f}, 0.08f, 0.08f, piston, 10);
    b.Paint(kDark);
    b.Box({0.0f, -0.3f + plate.y + 0.05f, 0.0f}, {plate.x * 0.4f, 0.1f, plate.z * 0.6f});
}

void AddMachines(MeshLibrary& library) {
    {
        MeshBuilder b("DoughPressFrame");
        Gantry(b, 2.5f, 3.0f, 0.2f);
        library.Add(std::move(b).Build());
    }
    {
        MeshBuilder b("DoughPress");
        StampHead(b, {1.9f, 0.14f, 0.7f}, 2.5f);
        library.Add(std::move(b).Build());
    }
    for (const char* name : {"FlagMachine", "FruitMachine"}) {
        {
            MeshBuilder b(std::string(name) + "Frame");
            Gantry(b, 2.4f, 2.7f, 0.16f);
            library.Add(std::move(b).Build());
        }
        MeshBuilder b(name);
        StampHead(b, {1.7f, 0.18f, 0.6f}, 1.7f);
        if (std::string(name) == "FruitMachine") {
            // A bowl of fruit on the head says what it hands out.
            b.Paint(kWhite);
            // The base at -0.12 is the top of this 0.18 thick plate (-0.3 + 0.18), so a change in
            // plate thickness must be repeated here.
            b.Cylinder({0.0f, -0.12f, 0.0f}, 0.16f, 0.24f, 0.1f, 12);
            const glm::vec3 fruit[3] = {{0.9f, 0.12f, 0.2f}, {1.0f, 0.6f, 0.1f}, {0.45f, 0.75f, 0.2f}};
            for (int i = 0; i < 3; ++i) {
                b.Paint(fruit[i]);
                b.Sphere({-0.1f + 0.1f * float(i), 0.02f, 0.0f}, glm::vec3(0.07f), 8, 5);
            }
        }
        library.Add(std::move(b).Build());
    }
    for (const char* name : {"SauceSprinkler", "TomatoSprinkler"}) {
        MeshBuilder b(name);
        b.Paint(kSteel);
        Gantry(b, 2.4f, 2.5f, 0.12f);
        b.Tint();
        if (std::string(name) == "TomatoSprinkler") {
            b.Sphere({0.0f, 1.95f, 0.0f}, {0.3f, 0.26f, 0.3f}, 14, 8);
            b.Paint({0.25f, 0.6f, 0.2f});
            b.Cylinder({0.0f, 2.18f, 0.0f}, 0.12f, 0.03f, 0.12f, 8);
        } else {
            // Reaches from 1.6 to 2.3, where the white cap begins. The nozzle added below ends at
            // 1.65 and so overlaps its bottom by 0.05.
            b.Cylinder({0.0f, 1.6f, 0.0f}, 0.2f, 0.2f, 0.7f, 14);
            b.Paint(kWhite);
            b.Cylinder({0.0f, 2.3f, 0.0f}, 0.1f, 0.1f, 0.14f, 10);
        }
        b.Paint(kWhite);
        b.Cylinder({0.0f, 1.3f, 0.0f}, 0.03f, 0.16f, 0.35f, 10);
        library.Add(std::move(b).Build());
    }
    {
        MeshBuilder b("PaperMachine");
        Gantry(b, 2.4f, 2.4f, 0.16f);
        b.Paint(kWhite);
        // The turn lays the cylinder along x, and starting it at -1.0 with length 2.0 centres it.
        // The roll's lowest point, 2.45, sinks 0.03 into the beam, whose top is at 2.48.
        b.Push(Move({0.0f, 2.7f, 0.0f}) * Turn(90.0f, kZ));
        b.Cylinder({0.0f, -1.0f, 0.0f}, 0.25f, 0.25f, 2.0f, 16);
        b.Pop();
        library.Add(std::move(b).Build());
    }
    {
        MeshBuilder b("PaperMachineHead");
        b.Tint();
        b.Box({0.0f, 1.6f, 0.0f}, {2.0f, 0.16f, 0.4f});
        b.Paint(kSteel);
        // Laid along x like the paper roll. Its top at 1.55 reaches into the box above, which
        // starts at 1.52, so the two look joined.
        b.Push(Move({0.0f, 1.45f, 0.0f}) * Turn(90.0f, kZ));
        b.Cylinder({0.0f, -0.9f, 0.0f}, 0.1f, 0.1f, 1.8f, 12);
        b.Pop();
        library.Add(std::move(b).Build());
    }
    {
        MeshBuilder b("PizzaSaverStand");
        Gantry(b, 2.3f, 2.0f, 0.12f);
        b.Paint(kWhite);
        for (int i = 0; i < 5; ++i) {
            // Five places 0.4 apart, from -0.8 to 0.8, centred between posts at -1.15 and 1.15.
            const float x = -0.8f + 0.4f * float(i);
            b.Cylinder({x, 1.78f, 0.0f}, 0.1f, 0.1f, 0.03f, 10);
            b.Cylinder({x, 1.81f, 0.0f}, 0.015f, 0.015f, 0.12f, 6);
        }
        library.Add(std::move(b).Build());
    }
}

}  // namespace

void AddTrackMeshes(MeshLibrary& library) {
    AddTrackPiece(library);
    AddDoors(library);
    AddMachines(library);
}

}  // namespace frontend
