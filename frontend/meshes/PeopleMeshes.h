#pragma once
// The meshes of hands and people: the runner's hand and shovel, the thief's glove, the police
// officer and the restaurant's seated customers. Adds them to a library, which owns them.
namespace frontend {

class MeshLibrary;

void AddPeopleMeshes(MeshLibrary& library);

}  // namespace frontend
