#pragma once
// The obstacle meshes: saw, axe, hammer, spikes, the moving block, the turning bar and the wheel,
// each part a mesh of its own so the game can move it. Adds them to a library, which owns them.
namespace frontend {

class MeshLibrary;

void AddObstacleMeshes(MeshLibrary& library);

}  // namespace frontend
