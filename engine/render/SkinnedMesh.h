#pragma once
// A deformable mesh: a renderer whose named blend shapes carry weights from 0 to 100. Owned by
// its GameObject. Weights are plain data the front end applies when it draws.
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class SkinnedMesh : public Renderer {
public:
    static constexpr float kMaxWeight = 100.0f;

    // Replaces the shapes; every weight starts at 0.
    void SetBlendShapeNames(std::vector<std::string> names);
    const std::vector<std::string>& GetBlendShapeNames() const { return m_ShapeNames; }
    int GetBlendShapeCount() const { return static_cast<int>(m_ShapeNames.size()); }
    int GetBlendShapeIndex(std::string_view name) const;  // -1 when there is no such shape

    // A bad index is reported (naming the mesh) and ignored; weights are clamped to 0..100.
    float GetBlendShapeWeight(int index) const;
    void SetBlendShapeWeight(int index, float weight);

protected:
    const char* KindName() const override { return "SkinnedMesh"; }

private:
    bool CheckIndex(int index) const;

    std::vector<std::string> m_ShapeNames;
    std::vector<float> m_Weights;
};

}  // namespace engine
