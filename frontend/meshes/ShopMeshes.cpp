#include "frontend/meshes/ShopMeshes.h"

#include <string>

#include "frontend/meshes/MeshBuilder.h"
#include "frontend/meshes/MeshLibrary.h"
#include "frontend/meshes/Placement.h"

namespace frontend {
namespace {

using namespace place;

// A unit square in the xy plane, seen from both sides.
void AddQuad(MeshLibrary& library) {
    MeshBuilder b("Quad");
    b.Push(Turn(90.0f, kX));
    b.Sheet(glm::vec3(0.0f), {1.0f, 1.0f}, 1, 1);
    b.Pop();
    library.Add(std::move(b).Build());
}

// A unit drum (radius 0.5, height 1, centred) with a lighter rim on top.
void AddStand(MeshLibrary& library) {
    MeshBuilder b("ShopStand");
    b.Cylinder({0.0f, -0.5f, 0.0f}, 0.5f, 0.5f, 1.0f, 32);
    b.Tint(glm::vec3(1.15f));
    b.Torus({0.0f, 0.5f, 0.0f}, 0.47f, 0.03f, 32, 6);
    library.Add(std::move(b).Build());
}

// Rows of diamonds on a unit square just in front of the backdrop.
void AddPattern(MeshLibrary& library) {
    MeshBuilder b("ShopPattern");
    const int columns = 9, rows = 6;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const float x = -0.5f + (float(c) + (r % 2 == 0 ? 0.5f : 1.0f)) / float(columns);
            if (x > 0.5f) continue;
            const float y = -0.5f + (float(r) + 0.5f) / float(rows);
            b.Push(Move({x, y, 0.0f}) * Turn(45.0f, kZ));
            b.Box(glm::vec3(0.0f), {0.03f, 0.045f, 0.01f});
            b.Pop();
        }
    library.Add(std::move(b).Build());
}

}  // namespace

void AddShopMeshes(MeshLibrary& library) {
    AddQuad(library);
    AddStand(library);
    AddPattern(library);
}

}  // namespace frontend
