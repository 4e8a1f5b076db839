/*
 * Stores blend shape names and weights in two vectors that share one index, and checks that index
 * before a weight is read or written.
 */
#include "engine/render/SkinnedMesh.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

void SkinnedMesh::SetBlendShapeNames(std::vector<std::string> names) {
    m_ShapeNames = std::move(names);
    m_Weights.assign(m_ShapeNames.size(), 0.0f);
}

int SkinnedMesh::GetBlendShapeIndex(std::string_view name) const {
    // The first match wins, so a duplicate name further on can be reached by index only.
    for (size_t i = 0; i < m_ShapeNames.size(); ++i)
        if (m_ShapeNames[i] == name) return static_cast<int>(i);
    return -1;
}

bool SkinnedMesh::CheckIndex(int index) const {
    if (index >= 0 && index < GetBlendShapeCount()) return true;
    Debug::LogError(Describe() + ": blend shape index " + std::to_string(index) + " out of range (" +
                    std::to_string(m_ShapeNames.size()) + " shapes)");
    return false;
}

float SkinnedMesh::GetBlendShapeWeight(int index) const {
    return CheckIndex(index) ? m_Weights[index] : 0.0f;
}

void SkinnedMesh::SetBlendShapeWeight(int index, float weight) {
    if (!CheckIndex(index)) return;
    // NaN is unequal to itself. It is caught here because std::clamp would let it through, while
    // infinities clamp to 0 or 100.
    if (!(weight == weight)) {
        Debug::LogError(Describe() + ": blend shape weight is not a number");
        return;
    }
    m_Weights[index] = std::clamp(weight, 0.0f, kMaxWeight);
}

}  // namespace engine
