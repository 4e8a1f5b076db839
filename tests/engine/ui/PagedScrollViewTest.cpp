/*
 * Checks how a strip of three pages follows a drag, picks a page on release and glides to it, and
 * how direct page calls and buttons fit in. The fixture builds view, content, pages and indicator
 * dots, and collects the page-changed events in `changes`. Drags go through a real EventSystem, so
 * the view is reached the way a pointer would reach it. Time matters: frames run during a drag set
 * its speed, and frames after it let the animation finish.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// A full-width shop strip of three pages at the screen centre, with an invisible hit area.
class PagedScrollViewTest : public testing_support::EngineTest {
protected:
    PagedScrollViewTest() {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* viewObject = GameObject::Create("Shop", canvas);
        viewObject->AddComponent<RectTransform>()->SetSizeDelta({1080, 800});
        viewObject->AddComponent<Image>()->SetAlpha(0.0f);
        view = viewObject->AddComponent<PagedScrollView>();
        GameObject* contentObject = GameObject::Create("Content", viewObject);
        content = contentObject->AddComponent<RectTransform>();
        for (int i = 0; i < 3; ++i) {
            GameObject* page = GameObject::Create("Page" + std::to_string(i), contentObject);
            auto* r = page->AddComponent<RectTransform>();
            // Pages lie side by side, one page width apart, so showing page i means a content
            // position of -1080 * i.
            r->SetAnchoredPosition({1080.0f * float(i), 0});
            r->SetSizeDelta({1080, 800});
            GameObject* indicator = GameObject::Create("Dot" + std::to_string(i), canvas);
            indicators.emplace_back(indicator);
        }
        view->SetContent(content);
        view->SetIndicators(indicators);
        view->OnPageChanged.AddListener([this](int page) { changes.push_back(page); });
        Frames(1);
    }

    // Drags from x0 to x1 at the screen centre in `frames` frames of 1/60 s.
    void Drag(float x0, float x1, int frames) {
        events.PointerDown({x0, 960});
        for (int i = 1; i <= frames; ++i) {
            // The frame runs before each move, so a drag of n frames lasts n/60 s. The release
            // comes right after the last move, with no pause that would slow the flick.
            Frames(1);
            events.PointerMove({x0 + (x1 - x0) * float(i) / float(frames), 960});
        }
        events.PointerUp({x1, 960});
    }

    // 120 frames are two seconds, enough for the glides in these tests to end.
    void Settle() { Frames(120); }

    PagedScrollView* view = nullptr;
    RectTransform* content = nullptr;
    std::vector<Ref<GameObject>> indicators;
    std::vector<int> changes;
    EventSystem events;
};

TEST_F(PagedScrollViewTest, SlowDragsSnapToTheNearestPage) {
    EXPECT_EQ(view->GetPageCount(), 3);
    EXPECT_FLOAT_EQ(view->GetPageWidth(), 1080.0f);
    EXPECT_TRUE(view->IsIndicatorOn(0));
    EXPECT_TRUE(indicators[0]->IsActiveSelf());
    EXPECT_FALSE(indicators[1]->IsActiveSelf());

    // 600 units per second over 400 units: short of half a page, which is 540, and not quick
    // enough to count as a flick, so it glides back to page 0.
    Drag(800, 400, 40);  // 400 units in 0.67 s: under half a page
    EXPECT_TRUE(view->IsAnimating());
    Settle();
    EXPECT_FLOAT_EQ(view->GetContentPosition(), 0.0f);
    EXPECT_TRUE(changes.empty());

    Drag(900, 300, 40);  // 600 units: past half a page
    EXPECT_EQ(view->GetCurrentPage(), 1) << "the page is chosen on release";
    EXPECT_EQ(changes, std::vector<int>{1});
    EXPECT_FALSE(indicators[0]->IsActiveSelf());
    EXPECT_TRUE(indicators[1]->IsActiveSelf());
    // The drag left the content short of page 1 at -1080, so one frame later it must be further to
    // the left.
    const float before = view->GetContentPosition();
    Frames(1);
    EXPECT_LT(view->GetContentPosition(), before) << "moves on toward the page";
    Settle();
    EXPECT_FLOAT_EQ(view->GetContentPosition(), -1080.0f);
    EXPECT_FALSE(view->IsAnimating());
}

TEST_F(PagedScrollViewTest, QuickFlicksTurnOnePageAndStopAtTheEnds) {
    // 2000 units per second turns the page, though 100 units is far from the 540 a slow drag would
    // need.
    Drag(600, 500, 3);  // 100 units in 0.05 s
    EXPECT_EQ(view->GetCurrentPage(), 1);
    Settle();
    Drag(500, 600, 3);
    EXPECT_EQ(view->GetCurrentPage(), 0);
    Settle();
    // A rightward flick on page 0 has nowhere to go: the content stays at 0 and no event is
    // raised, so `changes` holds just the first two turns.
    Drag(500, 900, 3);  // flicking past the first page
    EXPECT_EQ(view->GetCurrentPage(), 0);
    EXPECT_FLOAT_EQ(view->GetContentPosition(), 0.0f) << "clamped while dragging";
    EXPECT_EQ(changes, (std::vector<int>{1, 0}));

    Drag(520, 500, 3);  // too short to be a flick
    EXPECT_EQ(view->GetCurrentPage(), 0);
}

TEST_F(PagedScrollViewTest, GoToPageJumpsOrAnimatesAndRejectsBadPages) {
    // Without animation the content is at -2 * 1080 at once, with no frame run. The jump still
    // raises the event, as the 2 in `changes` shows below.
    view->GoToPage(2, false);
    EXPECT_FLOAT_EQ(view->GetContentPosition(), -2160.0f);
    // Valid pages are 0 to 2. Both calls leave the current page as it was and raise no event.
    view->GoToPage(3);
    view->GoToPage(-1);
    EXPECT_EQ(view->GetCurrentPage(), 2);
    EXPECT_TRUE(Debug::Contains("page 3 out of range"));

    view->GoToPage(1);
    // One frame into the default, animated move the content must lie strictly between the two
    // pages.
    Frames(1);
    EXPECT_GT(view->GetContentPosition(), -2160.0f);
    EXPECT_LT(view->GetContentPosition(), -1080.0f);
    Settle();
    EXPECT_FLOAT_EQ(view->GetContentPosition(), -1080.0f);
    EXPECT_EQ(changes, (std::vector<int>{2, 1}));
    view->GoToPage(1);
    EXPECT_EQ(changes.size(), 2u) << "no event for the same page";
}

TEST_F(PagedScrollViewTest, ButtonsOnPagesClickWhenTappedAndScrollWhenDragged) {
    // The button sits on page 0 in the middle of the screen, so the points used below start on it
    // and not on the bare view.
    GameObject* buy = GameObject::Create("Buy", content->GetGameObject().GetChild(0));
    buy->AddComponent<RectTransform>()->SetSizeDelta({300, 300});
    buy->AddComponent<Image>();
    int clicks = 0;
    buy->AddComponent<Button>()->OnClick.AddListener([&] { ++clicks; });

    events.PointerDown({540, 960});
    events.PointerUp({540, 960});
    EXPECT_EQ(clicks, 1);

    events.PointerDown({540, 960});
    events.PointerMove({440, 960});
    // The content moves within the PointerMove call itself, as no frame has run since the press.
    EXPECT_FLOAT_EQ(view->GetContentPosition(), -100.0f) << "the press on the button drags the view";
    EXPECT_TRUE(view->IsDragging());
    // The release is still over the button, which moved along with the page, so it is the drag and
    // not the place that prevents the click.
    events.PointerUp({440, 960});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
