#pragma once
// A rigid mesh drawn with its materials. Owned by its GameObject; the materials it lists are
// shared assets until GetMaterial() makes this renderer's own copy.
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
protected:
    const char* KindName() const override { return "MeshRenderer"; }
};

}  // namespace engine
