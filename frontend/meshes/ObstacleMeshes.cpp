/*
 * Builds the obstacles' parts from boxes, cylinders, a torus and extruded outlines, and adds each
 * part to the library under its own name. Every mesh has its own MeshBuilder, whose colour holds
 * until the next Paint or Tint; parts made before any Paint keep the default tint of the material.
 * Cylinders run along +y, so those meant to lie along z are made under a pushed quarter turn about
 * x that is popped afterwards.
 */
#include "frontend/meshes/ObstacleMeshes.h"

#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "frontend/meshes/MeshBuilder.h"
#include "frontend/meshes/MeshLibrary.h"
#include "frontend/meshes/Placement.h"

namespace frontend {
namespace {

using namespace place;

constexpr glm::vec3 kDark{0.12f, 0.12f, 0.14f};
constexpr glm::vec3 kRed{0.85f, 0.15f, 0.12f};

void AddSaw(MeshLibrary& library) {
    {
        MeshBuilder b("SawSlot");
        b.Box({0.0f, 0.01f, 0.0f}, {3.6f, 0.02f, 0.34f});
        b.Paint(kDark);
        // Its top is at 0.026, just over the plate's 0.02, so the dark groove shows without being
        // cut into the plate.
        b.Box({0.0f, 0.015f, 0.0f}, {3.4f, 0.022f, 0.08f});
        library.Add(std::move(b).Build());
    }
    {
        // A toothed disc standing across the slot, half of it below the track.
        MeshBuilder b("SawBlade");
        std::vector<glm::vec2> teeth;
        const int count = 18;
        // Two points per tooth, 10 degrees apart: even ones are tips at 0.5, odd ones gaps at
        // 0.42. The radius never reaches zero and the angle only grows, which keeps the outline
        // star-shaped as Extrude requires.
        for (int i = 0; i < count * 2; ++i) {
            const float a = glm::pi<float>() * float(i) / float(count);
            const float r = i % 2 == 0 ? 0.5f : 0.42f;
            teeth.emplace_back(r * std::cos(a), r * std::sin(a));
        }
        b.Extrude(teeth, 0.04f, {0.0f, 0.35f, 0.0f});
        b.Paint(kDark);
        // The turn applies first and the move second, so the hub turns about its own middle and
        // then lands on the blade's centre. It is 0.1 long against the blade's 0.04 and stands out
        // 0.03 on both sides.
        b.Push(Move({0.0f, 0.35f, 0.0f}) * Turn(90.0f, kX));
        b.Cylinder({0.0f, -0.05f, 0.0f}, 0.1f, 0.1f, 0.1f, 12);
        b.Pop();
        library.Add(std::move(b).Build());
    }
}

void AddAxe(MeshLibrary& library) {
    {
        MeshBuilder b("AxeFrame");
        for (float side : {-1.0f, 1.0f}) b.Box({side * 2.7f, 2.1f, 0.0f}, {0.22f, 4.2f, 0.22f});
        // Slightly deeper than the posts and 0.06 higher, so no faces of beam and posts share a
        // plane.
        b.Box({0.0f, 4.15f, 0.0f}, {5.6f, 0.22f, 0.26f});
        b.Paint({0.3f, 0.3f, 0.32f});
        // The axle starts at z = -0.2 and is 0.4 long, which centres it on the frame.
        b.Push(Move({0.0f, 4.0f, -0.2f}) * Turn(90.0f, kX));
        b.Cylinder({0.0f, 0.0f, 0.0f}, 0.12f, 0.12f, 0.4f, 10);
        b.Pop();
        library.Add(std::move(b).Build());
    }
    {
        MeshBuilder b("AxeHandle");
        // Starts at -1.6 and is 3.2 long, so the mesh's origin is the middle of the handle, not an
        // end.
        b.Cylinder({0.0f, -1.6f, 0.0f}, 0.07f, 0.07f, 3.2f, 8);
        library.Add(std::move(b).Build());
    }
    {
        // A double blade swinging across the lane.
        MeshBuilder b("AxeHead");
        // Narrows to a waist 0.24 wide and 0.4 high between the two blades; the dark box below
        // covers that waist and stands out 0.03 on both faces.
        b.Extrude({{-0.6f, -0.5f},
                   {-0.12f, -0.2f},
                   {0.12f, -0.2f},
                   {0.6f, -0.5f},
                   {0.6f, 0.5f},
                   {0.12f, 0.2f},
                   {-0.12f, 0.2f},
                   {-0.6f, 0.5f}},
                  0.1f);
        b.Paint(kDark);
        b.Box(glm::vec3(0.0f), {0.3f, 0.5f, 0.16f});
        library.Add(std::move(b).Build());
    }
}

void AddHammer(MeshLibrary& library) {
    {
        MeshBuilder b("HammerStand");
        b.Box({0.0f, 0.15f, 0.0f}, {0.7f, 0.3f, 0.7f});
        b.Paint(kDark);
        b.Push(Move({0.0f, 0.2f, -0.3f}) * Turn(90.0f, kX));
        b.Cylinder(glm::vec3(0.0f), 0.1f, 0.1f, 0.6f, 10);
        b.Pop();
        library.Add(std::move(b).Build());
    }
    {
        MeshBuilder b("HammerHandle");
        b.Cylinder({0.0f, -1.0f, 0.0f}, 0.08f, 0.08f, 2.0f, 8);
        library.Add(std::move(b).Build());
    }
    {
        MeshBuilder b("HammerHead");
        b.Push(Turn(90.0f, kX));
        b.Cylinder({0.0f, -0.6f, 0.0f}, 0.45f, 0.45f, 1.2f, 16);
        b.Paint(kRed);
        // The bands reach 0.02 past the head's ends and 0.02 beyond its radius, so they cover its
        // end caps and rim.
        for (float end : {-0.62f, 0.52f}) b.Cylinder({0.0f, end, 0.0f}, 0.47f, 0.47f, 0.1f, 16);
        b.Pop();
        library.Add(std::move(b).Build());
    }
}

void AddSpikes(MeshLibrary& library) {
    {
        MeshBuilder b("SpikeBase");
        b.Box({0.0f, 0.04f, 0.0f}, {3.6f, 0.08f, 0.8f});
        b.Paint(kDark);
        // Centres run from -1.5 to 1.5 in steps of 0.6; each strip rises 0.002 above the base and
        // sticks out 0.005 at front and back.
        for (int i = 0; i < 6; ++i) b.Box({-1.5f + 0.6f * float(i), 0.041f, 0.0f}, {0.2f, 0.082f, 0.81f});
        library.Add(std::move(b).Build());
    }
    {
        MeshBuilder b("Spike");
        // Six cones, three by two, with a top radius of 0. They have no caps, so the bottoms at y
        // = 0 are open and need a surface beneath them.
        for (float x : {-0.25f, 0.0f, 0.25f})
            for (float z : {-0.15f, 0.15f}) b.Cylinder({x, 0.0f, z}, 0.11f, 0.0f, 0.6f, 8, false);
        library.Add(std::move(b).Build());
    }
}

void AddMovers(MeshLibrary& library) {
    {
        MeshBuilder b("MovingBlock");
        b.Box({0.0f, 0.5f, 0.0f}, glm::vec3(1.0f));
        b.Paint(kDark);
        for (float y : {0.2f, 0.5f, 0.8f}) b.Box({0.0f, y, 0.0f}, {1.01f, 0.1f, 1.01f});
        library.Add(std::move(b).Build());
    }
    {
        MeshBuilder b("RotatingBar");
        b.Box(glm::vec3(0.0f), {4.0f, 0.3f, 0.3f});
        b.Paint(kRed);
        // The hub spans -0.3 to 0.2 and the bar -0.15 to 0.15, so it shows further below the bar
        // than above.
        b.Cylinder({0.0f, -0.3f, 0.0f}, 0.25f, 0.25f, 0.5f, 12);
        library.Add(std::move(b).Build());
    }
    {
        // A wheel standing across the lane, turning about its axle (z).
        MeshBuilder b("RotatorWheel");
        b.Push(Turn(90.0f, kX));
        b.Torus(glm::vec3(0.0f), 0.9f, 0.08f, 24, 6);
        b.Paint(kRed);
        b.Cylinder({0.0f, -0.15f, 0.0f}, 0.18f, 0.18f, 0.3f, 12);
        b.Pop();
        // Goes back to the material's tint, or the spokes would come out red like the hub.
        b.Tint();
        // Each bar runs through the centre and makes two spokes, so six bars 30 degrees apart give
        // twelve. At 1.8 long they end at 0.9, the middle of the rim's tube, which hides their
        // ends. The Pop keeps the angles from adding up.
        for (int i = 0; i < 6; ++i) {
            b.Push(Turn(30.0f * float(i), kZ));
            b.Box(glm::vec3(0.0f), {1.8f, 0.07f, 0.07f});
            b.Pop();
        }
        library.Add(std::move(b).Build());
    }
}

}  // namespace

void AddObstacleMeshes(MeshLibrary& library) {
    AddSaw(library);
    AddAxe(library);
    AddHammer(library);
    AddSpikes(library);
    AddMovers(library);
}

}  // namespace frontend
