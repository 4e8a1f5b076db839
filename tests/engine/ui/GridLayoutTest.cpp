/*
 * Checks where a grid puts its children, how large it says its content is, and that it arranges
 * again once a child comes back. The grid is pinned to the canvas's bottom-left corner, so cell
 * positions are easy to work out by hand. Arrange is called directly at first; later a frame is
 * run instead.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class GridLayoutTest : public testing_support::EngineTest {};

TEST_F(GridLayoutTest, ArrangesActiveChildrenRowByRowFromTheTopLeft) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* gridObject = GameObject::Create("Grid", canvas);
    auto* gridRect = gridObject->AddComponent<RectTransform>();
    gridRect->SetAnchors({0, 0}, {0, 0});
    gridRect->SetPivot({0, 0});
    gridRect->SetSizeDelta({400, 300});  // top edge at y = 300
    auto* grid = gridObject->AddComponent<GridLayout>();
    grid->SetCellSize({100, 50});
    grid->SetSpacing({10, 20});
    grid->SetConstraintCount(3);
    grid->SetPadding({5, 0, 7, 0});

    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) {
        auto* r = GameObject::Create("Cell" + std::to_string(i), gridObject)->AddComponent<RectTransform>();
        if (i == 4) r->SetPivot({0, 0});
        cells.push_back(r);
    }
    // Neither this inactive cell nor the child without a RectTransform takes a slot, so four are
    // arranged and cell 3 moves up into the third column.
    cells[2]->GetGameObject().SetActive(false);
    GameObject::Create("NoRect", gridObject);
    grid->Arrange();

    // Left padding is 5 and top padding 7, so the first centre is (5 + 50, -(7 + 25)). The next
    // column is 100 + 10 further on.
    EXPECT_EQ(grid->GetArrangedCount(), 4);
    // Pivot 0.5: the anchored position is the cell centre from the top-left corner.
    EXPECT_EQ(cells[0]->GetAnchoredPosition(), glm::vec2(55, -32));
    EXPECT_EQ(cells[1]->GetAnchoredPosition(), glm::vec2(165, -32));
    EXPECT_EQ(cells[3]->GetAnchoredPosition(), glm::vec2(275, -32));
    // The second row's bottom is 7 + 50 + 20 + 50 = 127 below the top edge, which in the world is
    // 300 - 127 = 173.
    EXPECT_EQ(cells[4]->GetAnchoredPosition(), glm::vec2(5, -127)) << "second row, pivot at the bottom left";
    const Rect r = cells[4]->GetWorldRect({1080, 1920});
    EXPECT_EQ(r.min, glm::vec2(5, 173));
    EXPECT_EQ(r.size, glm::vec2(100, 50));
    // Three columns with two gaps are 320 wide, and two rows with one gap are 120 high.
    EXPECT_EQ(grid->GetContentSize(), glm::vec2(5 + 320, 7 + 120));

    cells[2]->GetGameObject().SetActive(true);
    Frames(1);  // arranged again after the frame
    EXPECT_EQ(cells[2]->GetAnchoredPosition(), glm::vec2(275, -32));
    EXPECT_EQ(cells[3]->GetAnchoredPosition(), glm::vec2(55, -102));

    // A count of zero is refused: 3 stays in force and a message is logged.
    grid->SetConstraintCount(0);
    EXPECT_EQ(grid->GetConstraintCount(), 3);
    EXPECT_TRUE(Debug::Contains("column count"));
}

}  // namespace
