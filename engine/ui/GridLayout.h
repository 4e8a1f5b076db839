#pragma once
// Lays out its active children (those with a RectTransform, in sibling order) in a grid of
// equal cells, left to right then top to bottom, from the top-left corner inside the padding.
// Owned by its GameObject. Arranges every LateUpdate, like an editor layout, and on Arrange().
// Each arranged child is anchored top-left and sized to the cell; its pivot is kept.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace engine {

class GridLayout : public Component {
public:
    struct Padding {
        float left = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
        float bottom = 0.0f;
    };

    const glm::vec2& GetCellSize() const { return m_CellSize; }
    void SetCellSize(const glm::vec2& size) { m_CellSize = size; }
    const glm::vec2& GetSpacing() const { return m_Spacing; }
    void SetSpacing(const glm::vec2& spacing) { m_Spacing = spacing; }
    // Columns per row; at least 1, else reported and kept.
    int GetConstraintCount() const { return m_Columns; }
    void SetConstraintCount(int columns);
    const Padding& GetPadding() const { return m_Padding; }
    void SetPadding(const Padding& padding) { m_Padding = padding; }

    void Arrange();
    int GetArrangedCount() const;
    // The size the arranged children need, padding included.
    glm::vec2 GetContentSize() const;

protected:
    void LateUpdate() override { Arrange(); }

private:
    glm::vec2 m_CellSize{100.0f};
    glm::vec2 m_Spacing{0.0f};
    Padding m_Padding;
    int m_Columns = 1;
};

}  // namespace engine
