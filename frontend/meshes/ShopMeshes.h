#pragma once
// The shop stage's meshes: the turntable stand, the backdrop quad and its pattern. Adds them to a
// library, which owns them.
namespace frontend {

class MeshLibrary;

void AddShopMeshes(MeshLibrary& library);

}  // namespace frontend
