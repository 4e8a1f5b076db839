/*
 * Checks how screen size becomes canvas units and how nested rectangles are placed in those units.
 * The first test covers the canvas alone: scale factor, point conversion and a refused reference
 * resolution. The others build small trees under one canvas and ask for world rectangles, passing
 * the canvas size explicitly so that the result does not hang on the current screen. Positions
 * grow to the right and upward, with rectangles given as minimum corner plus size.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class CanvasLayoutTest : public testing_support::EngineTest {
protected:
    CanvasLayoutTest() {
        root = GameObject::Create("Canvas");
        canvas = root->AddComponent<Canvas>();
    }

    RectTransform* MakeRect(const char* name, GameObject* parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                            glm::vec2 pivot, glm::vec2 position, glm::vec2 sizeDelta) {
        auto* r = GameObject::Create(name, parent)->AddComponent<RectTransform>();
        r->SetAnchors(anchorMin, anchorMax);
        r->SetPivot(pivot);
        r->SetAnchoredPosition(position);
        r->SetSizeDelta(sizeDelta);
        return r;
    }

    GameObject* root = nullptr;
    Canvas* canvas = nullptr;
    const glm::vec2 canvasSize{1080.0f, 1920.0f};
};

// Compares with a small tolerance, since anchors, pivots and scale go through float arithmetic;
// `what` names the failing rectangle.
void ExpectRect(const Rect& r, glm::vec2 min, glm::vec2 size, const char* what) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3f) << what;
    EXPECT_NEAR(r.min.y, min.y, 1e-3f) << what;
    EXPECT_NEAR(r.size.x, size.x, 1e-3f) << what;
    EXPECT_NEAR(r.size.y, size.y, 1e-3f) << what;
}

TEST_F(CanvasLayoutTest, ScaleFactorBlendsWidthAndHeightInLogSpace) {
    struct Case {
        glm::vec2 screen;
        float match;
        float expect;
    };
    // Match 0 follows the width ratio, match 1 the height ratio. At 0.5 the blend is geometric:
    // 2160x1920 has ratios 2 and 1 and gives sqrt(2), about 1.414, where a plain average would
    // give 1.5.
    const Case cases[] = {
        {{1080, 1920}, 0.0f, 1.0f},
        {{540, 960}, 0.0f, 0.5f},
        {{1440, 2560}, 0.0f, 4.0f / 3.0f},
        {{1080, 2340}, 0.0f, 1.0f},
        {{1080, 2340}, 1.0f, 2340.0f / 1920.0f},
        {{2160, 1920}, 0.5f, std::sqrt(2.0f)},
        {{1080, 960}, 0.5f, std::sqrt(0.5f)},
    };
    for (const Case& c : cases) {
        canvas->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas->GetScaleFactor(c.screen), c.expect, 1e-5f) << c.screen.x << "x" << c.screen.y;
        const glm::vec2 size = canvas->GetCanvasSize(c.screen);
        EXPECT_NEAR(size.x * c.expect, c.screen.x, 1e-2f);
    }

    canvas->SetMatchWidthOrHeight(0.0f);
    Screen::Set(540, 960, 300.0f);
    EXPECT_FLOAT_EQ(canvas->GetScaleFactor(), 0.5f) << "the current screen by default";
    // Screen to canvas divides by the scale: 270 / 0.5 = 540 and 480 / 0.5 = 960.
    EXPECT_EQ(canvas->ScreenToCanvasPoint({270, 480}), glm::vec2(540, 960));
    canvas->SetRenderMode(Canvas::RenderMode::WorldSpace);
    EXPECT_FLOAT_EQ(canvas->GetScaleFactor(), 1.0f);

    // A zero width is refused: the old resolution stays and a message is logged.
    canvas->SetReferenceResolution({0, 100});
    EXPECT_EQ(canvas->GetReferenceResolution(), glm::vec2(1080, 1920));
    EXPECT_TRUE(Debug::Contains("reference resolution"));
}

TEST_F(CanvasLayoutTest, WorldRectFollowsAnchorsPivotsAndParents) {
    RectTransform* centred =
        MakeRect("Centred", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {200, 100});
    // The anchor point is (540, 960); the offset puts the pivot at (550, 980), and half the size
    // back from there is (450, 930).
    ExpectRect(centred->GetWorldRect(canvasSize), {450, 930}, {200, 100}, "centred");

    RectTransform* stretched = MakeRect("Stretched", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40});
    // With spread anchors the size delta is added to the anchored span: 1080 - 40 = 1040 and 1920
    // - 40 = 1880, leaving 20 on each side.
    ExpectRect(stretched->GetWorldRect(canvasSize), {20, 20}, {1040, 1880}, "stretched with margins");

    RectTransform* panel = MakeRect("Panel", root, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 400});
    GameObject* plain = GameObject::Create("Plain", &panel->GetGameObject());  // looked through
    RectTransform* corner = MakeRect("Corner", plain, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50});
    // The panel ends at (500, 500). Anchor and pivot are both its top-right corner, so the 50-unit
    // box starts at 450.
    ExpectRect(corner->GetWorldRect(canvasSize), {450, 450}, {50, 50}, "top-right corner of the panel");

    RectTransform* half =
        MakeRect("Half", &panel->GetGameObject(), {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0});
    ExpectRect(half->GetWorldRect(canvasSize), {100, 100}, {200, 400}, "left half of the panel");

    ExpectRect(root->AddComponent<RectTransform>()->GetWorldRect(canvasSize), {0, 0}, canvasSize,
               "the canvas");
}

TEST_F(CanvasLayoutTest, ScaleActsAboutThePivotAndCarriesToChildren) {
    RectTransform* popup =
        MakeRect("Popup", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    RectTransform* badge =
        MakeRect("Badge", &popup->GetGameObject(), {1, 1}, {1, 1}, {0, 0}, {0, 0}, {10, 10});
    popup->GetTransform().SetLocalScale({2, 2, 1});
    ExpectRect(popup->GetWorldRect(canvasSize), {440, 860}, {200, 200}, "scaled about its centre");
    // Unscaled, the badge's corner is at (590, 1010), which is (50, 50) from the popup's pivot.
    // Doubled, that offset is (100, 100), giving (640, 1060).
    ExpectRect(badge->GetWorldRect(canvasSize), {640, 1060}, {20, 20}, "child moves and grows with it");
    ExpectRect(popup->GetLocalRect(canvasSize), {490, 910}, {100, 100}, "layout size is unscaled");

    badge->SetAnchoredPosition3D({1, 2, -30});
    EXPECT_EQ(badge->GetAnchoredPosition(), glm::vec2(1, 2));
    badge->SetAnchoredPosition({5, 6});
    EXPECT_EQ(badge->GetAnchoredPosition3D(), glm::vec3(5, 6, -30)) << "z survives a 2D set";
}

}  // namespace
