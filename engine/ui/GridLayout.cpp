/*
 * Writes anchors, size and position straight into the children's RectTransforms. Arrange, the
 * count and the content size pass every child through the same filter, so an inactive child, or
 * one without a RectTransform, leaves no hole and the reported size matches the cells in use. No
 * result is stored, so a changed setting shows up at the next Arrange.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

RectTransform* Arrangeable(GameObject* child) {
    return child && child->IsActiveSelf() ? child->GetComponent<RectTransform>() : nullptr;
}

}  // namespace

// Refusing values below 1 matters because Arrange and GetContentSize divide by m_Columns.
void GridLayout::SetConstraintCount(int columns) {
    if (columns < 1) {
        Debug::LogError("GridLayout on '" + GetGameObject().GetName() +
                        "': column count must be at least 1, got " + std::to_string(columns));
        return;
    }
    m_Columns = columns;
}

void GridLayout::Arrange() {
    GameObject& self = GetGameObject();
    int index = 0;
    for (size_t i = 0; i < self.GetChildCount(); ++i) {
        RectTransform* rect = Arrangeable(self.GetChild(i));
        if (!rect) continue;
        const int col = index % m_Columns, row = index / m_Columns;
        ++index;
        const glm::vec2 topLeft(m_Padding.left + float(col) * (m_CellSize.x + m_Spacing.x),
                                -(m_Padding.top + float(row) * (m_CellSize.y + m_Spacing.y)));
        const glm::vec2 pivot = rect->GetPivot();
        rect->SetAnchors(glm::vec2(0.0f, 1.0f), glm::vec2(0.0f, 1.0f));
        rect->SetSizeDelta(m_CellSize);
        // The anchored position places the pivot, not the corner. A 100 by 100 cell with pivot
        // (0.5, 0.5) adds (50, -50); y points up, so going down is negative.
        rect->SetAnchoredPosition(topLeft +
                                  glm::vec2(m_CellSize.x * pivot.x, -m_CellSize.y * (1.0f - pivot.y)));
    }
}

int GridLayout::GetArrangedCount() const {
    const GameObject& self = GetGameObject();
    int n = 0;
    for (size_t i = 0; i < self.GetChildCount(); ++i) n += Arrangeable(self.GetChild(i)) ? 1 : 0;
    return n;
}

glm::vec2 GridLayout::GetContentSize() const {
    const int n = GetArrangedCount();
    // Rounds the rows up: 5 children in 3 columns give 3 columns and (5 + 2) / 3 = 2 rows. With no
    // children both are 0 and only the padding remains.
    const int cols = std::min(n, m_Columns), rows = (n + m_Columns - 1) / m_Columns;
    const auto span = [](int count, float cell, float gap) {
        return count > 0 ? count * cell + (count - 1) * gap : 0.0f;
    };
    return {m_Padding.left + m_Padding.right + span(cols, m_CellSize.x, m_Spacing.x),
            m_Padding.top + m_Padding.bottom + span(rows, m_CellSize.y, m_Spacing.y)};
}

}  // namespace engine
