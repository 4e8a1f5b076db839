#pragma once
// The track meshes: the track piece (edge and platform slots), the doors and the machines that
// stand on the track. Adds them to a library, which owns them.
namespace frontend {

class MeshLibrary;

void AddTrackMeshes(MeshLibrary& library);

}  // namespace frontend
