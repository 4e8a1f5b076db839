/*
 * Builds the character meshes out of simple solids and hands them to a MeshLibrary. A figure
 * starts with a MeshBuilder carrying the mesh's name, sets colours, adds solids and ends with
 * std::move(b).Build(), after which that builder is spent. Limb is the shared building block for
 * fingers, arms, legs, sleeve and shovel handle, and Hand serves both the runner and the thief.
 * Paint and Tint hold for the parts added after them, so reordering the calls recolours the
 * figure.
 */
#include "frontend/meshes/PeopleMeshes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "frontend/meshes/MeshBuilder.h"
#include "frontend/meshes/MeshLibrary.h"
#include "frontend/meshes/Placement.h"

namespace frontend {
namespace {

using namespace place;

constexpr glm::vec3 kSkin{0.95f, 0.78f, 0.64f};
constexpr glm::vec3 kWhite{0.97f, 0.97f, 0.95f};
constexpr glm::vec3 kDark{0.12f, 0.12f, 0.15f};

// A rounded stick from `a` to `b`.
void Limb(MeshBuilder& b, glm::vec3 from, glm::vec3 to, float radius) {
    const glm::vec3 d = to - from;
    const float length = glm::length(d);
    // Ends this close give no usable direction to divide out, so nothing is drawn, not even a dot.
    if (length < 1e-5f) return;
    const glm::vec3 dir = d / length;
    const glm::vec3 axis = glm::cross(kY, dir);
    // Rounding can push the dot product just past 1, where acos returns NaN.
    const float angle = std::acos(std::clamp(glm::dot(kY, dir), -1.0f, 1.0f));
    glm::mat4 turn(1.0f);
    // The cross product vanishes when the stick is parallel to y and cannot be normalised.
    // Pointing up then needs no turn; pointing down takes a half turn about x.
    if (glm::length(axis) > 1e-5f)
        turn = Turn(glm::degrees(angle), glm::normalize(axis));
    else if (dir.y < 0.0f)
        turn = Turn(180.0f, kX);
    // One capsule: a rounded cap, the shaft, a rounded cap.
    const float r = radius, c = radius * 0.7071f;
    b.Push(Move(from) * turn);
    // Pairs of radius and height, from the top down; c is the 45-degree point of a cap. The caps
    // reach `radius` beyond both ends, so an upright stick starting at y = 0.05 with radius 0.09
    // has its lowest point at -0.04.
    b.Lathe({{0.0f, length + r}, {c, length + c}, {r, length}, {r, 0.0f}, {c, -c}, {0.0f, -r}}, 7);
    b.Pop();
}

// A cartoon hand, palm down, fingers along +z and curled down by `curl` degrees.
void Hand(MeshBuilder& b, float scale, float curl) {
    b.Push(Size(glm::vec3(scale)));
    b.Sphere(glm::vec3(0.0f), {0.17f, 0.07f, 0.17f}, 12, 6);
    for (int i = 0; i < 4; ++i) {
        const float x = -0.105f + 0.07f * float(i);
        const float len = i == 0 || i == 3 ? 0.11f : 0.13f;
        const glm::vec3 knuckle(x, 0.0f, 0.14f);
        const float c = glm::radians(curl);
        // Curl 0 points straight ahead, 90 straight down. At 55 degrees a 0.13 finger ends 0.106
        // below and 0.075 in front of its knuckle, before scaling.
        const glm::vec3 tip = knuckle + glm::vec3(0.0f, -std::sin(c), std::cos(c)) * len;
        Limb(b, knuckle, tip, 0.032f);
    }
    Limb(b, {-0.15f, 0.0f, 0.02f}, {-0.22f, -0.03f, 0.11f}, 0.035f);
    b.Pop();
}

// The runner: a big hand, sleeve behind it, holding the shovel's handle.
void AddRunner(MeshLibrary& library) {
    {
        MeshBuilder b("Hand");
        Hand(b, 1.25f, 55.0f);
        // A short chef's cuff at the wrist.
        b.Paint(kWhite);
        // The turn lays the cylinder's y axis along +z, so the cuff runs from z = -0.29 to -0.13
        // and overlaps the back of the palm.
        b.Push(Move({0.0f, 0.0f, -0.2f}) * Turn(90.0f, kX));
        b.Cylinder({0.0f, -0.09f, 0.0f}, 0.12f, 0.13f, 0.16f, 14);
        b.Pop();
        library.Add(std::move(b).Build());
    }
    {
        // A pizza peel: the blade in front, low on the track, the handle up to the hand.
        MeshBuilder b("Shovel");
        // The size acts before the move, so the blade's radius shrinks to 0.38 * 0.85 = 0.323
        // along z while the 0.42 stays as given. Its rear edge lands at z = 0.097, just inside the
        // neck box, which ends at 0.1.
        b.Push(Move({0.0f, -0.27f, 0.42f}) * Size({1.0f, 1.0f, 0.85f}));
        b.Cylinder(glm::vec3(0.0f), 0.38f, 0.38f, 0.025f, 20);
        b.Pop();
        b.Box({0.0f, -0.26f, 0.03f}, {0.2f, 0.03f, 0.14f});
        Limb(b, {0.0f, -0.25f, 0.05f}, {0.0f, 0.3f, -0.28f}, 0.035f);
        library.Add(std::move(b).Build());
    }
}

// The thief's glove reaching down from above; its grip is 0.8 below the origin.
void AddStealerHand(MeshLibrary& library) {
    MeshBuilder b("StealerHand");
    b.Push(Move({0.0f, -0.45f, 0.0f}) * Turn(-90.0f, kX));
    Hand(b, 2.2f, 40.0f);
    b.Pop();
    b.Paint({0.15f, 0.15f, 0.18f});
    Limb(b, {0.0f, -0.35f, 0.0f}, {0.0f, 1.8f, 0.0f}, 0.16f);
    b.Paint(kWhite);
    for (float y : {0.1f, 0.6f, 1.1f}) b.Cylinder({0.0f, y, 0.0f}, 0.165f, 0.165f, 0.12f, 10, false);
    library.Add(std::move(b).Build());
}

// Standing at the side of the track, feet at the origin, facing the runner (-z).
void AddPolice(MeshLibrary& library) {
    MeshBuilder b("Police");
    b.Paint({0.08f, 0.1f, 0.25f});
    for (float x : {-0.12f, 0.12f}) Limb(b, {x, 0.05f, 0.0f}, {x, 0.8f, 0.0f}, 0.09f);
    b.Tint();
    b.Lathe({{0.0f, 1.45f}, {0.2f, 1.43f}, {0.26f, 1.25f}, {0.22f, 0.8f}, {0.0f, 0.78f}}, 12);
    for (float side : {-1.0f, 1.0f})
        Limb(b, {side * 0.27f, 1.38f, 0.0f}, {side * 0.32f, 0.95f, -0.1f}, 0.07f);
    b.Paint({0.95f, 0.8f, 0.2f});
    // At this height the torso's radius is about 0.243, which puts its front at z = -0.222 for x =
    // 0.1. The box is 0.02 deep and straddles that surface, so a change to the torso profile must
    // move it too.
    b.Box({0.1f, 1.3f, -0.22f}, {0.07f, 0.08f, 0.02f});
    b.Paint(kSkin);
    b.Sphere({0.0f, 1.63f, 0.0f}, glm::vec3(0.16f), 12, 8);
    b.Paint({0.06f, 0.08f, 0.2f});
    b.Cylinder({0.0f, 1.72f, 0.0f}, 0.17f, 0.19f, 0.1f, 12);
    b.Push(Move({0.0f, 1.73f, -0.12f}) * Size({1.0f, 1.0f, 0.6f}));
    b.Cylinder(glm::vec3(0.0f), 0.16f, 0.16f, 0.02f, 10);
    b.Pop();
    library.Add(std::move(b).Build());
}

// The name is both the mesh's name and the key by which AddCustomer picks headwear and
// accessories, so renaming an outfit also changes its look.
struct Outfit {
    const char* name;
    glm::vec3 shirt;
    glm::vec3 trousers;
};

// Seated on a chair (seat at 0.47), facing +z towards the table; the material is the skin.
void AddCustomer(MeshLibrary& library, const Outfit& outfit) {
    MeshBuilder b(outfit.name);
    b.Paint(outfit.trousers);
    for (float x : {-0.1f, 0.1f}) {
        // Thigh and shin share the knee point, where their round caps hide the joint. The thigh's
        // underside is at 0.52 - 0.075 = 0.445, slightly sunk into the seat.
        Limb(b, {x, 0.52f, -0.02f}, {x, 0.52f, 0.3f}, 0.075f);
        Limb(b, {x, 0.52f, 0.3f}, {x, 0.06f, 0.32f}, 0.065f);
    }
    b.Paint(outfit.shirt);
    b.Lathe({{0.0f, 1.02f}, {0.17f, 1.0f}, {0.21f, 0.85f}, {0.19f, 0.55f}, {0.0f, 0.5f}}, 12);
    for (float side : {-1.0f, 1.0f}) {
        Limb(b, {side * 0.2f, 0.95f, 0.0f}, {side * 0.22f, 0.78f, 0.2f}, 0.06f);
        Limb(b, {side * 0.22f, 0.78f, 0.2f}, {side * 0.12f, 0.8f, 0.38f}, 0.05f);
    }
    b.Tint();
    b.Sphere({0.0f, 1.18f, 0.0f}, glm::vec3(0.15f), 12, 8);
    for (float side : {-1.0f, 1.0f}) b.Sphere({side * 0.12f, 0.8f, 0.4f}, glm::vec3(0.045f), 6, 4);
    b.Paint(kDark);
    for (float side : {-1.0f, 1.0f}) b.Sphere({side * 0.05f, 1.2f, 0.135f}, glm::vec3(0.018f), 6, 3);

    // A std::string makes the comparisons below test the text, not the pointer. A name that
    // matches none of them gets the grey hair, bun and glasses of the last branch.
    const std::string name = outfit.name;
    if (name == "CharacterChefHat") {
        b.Paint(kWhite);
        b.Cylinder({0.0f, 1.28f, 0.0f}, 0.13f, 0.15f, 0.16f, 12);
        b.Sphere({0.0f, 1.46f, 0.0f}, {0.17f, 0.09f, 0.17f}, 12, 6);
    } else if (name == "CharacterTourist") {
        b.Paint({0.95f, 0.85f, 0.45f});
        b.Cylinder({0.0f, 1.29f, 0.0f}, 0.27f, 0.27f, 0.015f, 16);
        b.Cylinder({0.0f, 1.3f, 0.0f}, 0.14f, 0.12f, 0.1f, 12);
        b.Paint(kDark);
        b.Box({0.0f, 0.86f, 0.21f}, {0.12f, 0.08f, 0.06f});
    } else if (name == "CharacterFoodie") {
        b.Paint(kWhite);
        b.Box({0.0f, 0.83f, 0.19f}, {0.2f, 0.24f, 0.01f});
        b.Paint({0.35f, 0.2f, 0.12f});
        b.Sphere({0.0f, 1.26f, -0.02f}, {0.15f, 0.08f, 0.15f}, 10, 5);
    } else {
        b.Paint({0.82f, 0.82f, 0.85f});
        b.Sphere({0.0f, 1.25f, -0.03f}, {0.155f, 0.1f, 0.155f}, 10, 5);
        b.Sphere({0.0f, 1.3f, -0.15f}, glm::vec3(0.07f), 8, 5);
        b.Paint(kDark);
        b.Box({0.0f, 1.2f, 0.15f}, {0.2f, 0.012f, 0.01f});
    }
    library.Add(std::move(b).Build());
}

}  // namespace

void AddPeopleMeshes(MeshLibrary& library) {
    AddRunner(library);
    AddStealerHand(library);
    AddPolice(library);
    const Outfit outfits[] = {
        {"CharacterChefHat", {0.96f, 0.96f, 0.96f}, {0.2f, 0.2f, 0.25f}},
        {"CharacterTourist", {0.95f, 0.55f, 0.2f}, {0.85f, 0.75f, 0.55f}},
        {"CharacterFoodie", {0.85f, 0.2f, 0.25f}, {0.2f, 0.25f, 0.45f}},
        {"CharacterGrandma", {0.55f, 0.35f, 0.65f}, {0.35f, 0.3f, 0.35f}},
    };
    for (const Outfit& outfit : outfits) AddCustomer(library, outfit);
}

}  // namespace frontend
