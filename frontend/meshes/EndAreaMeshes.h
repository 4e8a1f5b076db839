#pragma once
// The meshes past the finish: the finish banner, the end platform and its boxes, the tile tower,
// money bills, floors and the restaurant's tables, chairs, plates and props. Adds them to a
// library, which owns them.
namespace frontend {

class MeshLibrary;

void AddEndAreaMeshes(MeshLibrary& library);

}  // namespace frontend
