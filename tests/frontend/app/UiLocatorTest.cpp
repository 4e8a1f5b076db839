// Finding screen elements by their names as they are drawn: where they land in window pixels,
// whether a tap reaches them, and which of two alike names a path means.
#include "frontend/app/UiLocator.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

#include "content/scenes/ui/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "support/EngineFixture.h"

namespace frontend_testing {
namespace {

using content::ui::At;
using content::ui::Element;
using frontend::UiLocator;

// A 1080 x 1920 canvas on a 540 x 960 screen: half a pixel a canvas unit.
class UiLocatorTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        engine::Screen::Set(540, 960, 440.0f);
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        // Two panels each with an "OK" button; the second panel's is 200 x 100 at (100, 200) from
        // the top left, half under a cover drawn after it, the first's takes no clicks.
        first = Panel("First");
        AddButton(*first, {600.0f, -300.0f}, "first");
        first->GetComponentInChildren<engine::Button>()->SetInteractable(false);
        second = Panel("Second");
        AddButton(*second, {100.0f, -200.0f}, "second");
        auto* cover =
            Element("Cover", *second, At({0.0f, 1.0f}, {0.0f, 1.0f}, {100.0f, -200.0f}, {110.0f, 100.0f}));
        content::ui::AddImage(*cover, "");
        hidden = Panel("Hidden");
        AddButton(*hidden, {0.0f, 0.0f}, "hidden");
        hidden->SetActive(false);
    }
    void TearDown() override { engine::Screen::Reset(); }

    engine::GameObject* Panel(std::string_view name) {
        return &Element(name, *canvas, content::ui::Stretch())->GetGameObject();
    }
    static void AddButton(engine::GameObject& parent, glm::vec2 topLeft, std::string label) {
        auto* rect = Element("OK", parent, At({0.0f, 1.0f}, {0.0f, 1.0f}, topLeft, {200.0f, 100.0f}));
        content::ui::AddImage(*rect, "");
        content::ui::AddButton(*rect);
        content::ui::AddText(*Element("Label", rect->GetGameObject(), content::ui::Stretch()),
                             std::move(label), 40.0f);
    }
    std::optional<UiLocator::Target> Find(std::vector<std::string_view> path) const {
        return locator.Find(UiLocator::Path(path.data(), path.size()));
    }

    engine::GameObject* canvas = nullptr;
    engine::GameObject* first = nullptr;
    engine::GameObject* second = nullptr;
    engine::GameObject* hidden = nullptr;
    UiLocator locator;
};

TEST_F(UiLocatorTest, APathPicksItsElementWithItsPixelRectangleAndText) {
    struct Case {
        std::vector<std::string_view> path;
        bool found;
        glm::vec2 min;  // window pixels, y down
        const char* text;
    };
    const Case cases[] = {
        {{"Second", "OK"}, true, {50.0f, 100.0f}, "second"},
        {{"First", "OK"}, true, {300.0f, 150.0f}, "first"},
        // The first match in the hierarchy when the path does not say which.
        {{"OK"}, true, {300.0f, 150.0f}, "first"},
        {{"Hidden", "OK"}, false, {}, nullptr},
        {{"Second", "Missing"}, false, {}, nullptr},
        {{}, false, {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.empty() ? std::string("(empty)") : std::string(c.path.back()));
        const auto target = Find(c.path);
        ASSERT_EQ(target.has_value(), c.found);
        const auto text = locator.Text(UiLocator::Path(c.path.data(), c.path.size()));
        EXPECT_EQ(text.has_value(), c.found);
        if (!c.found) continue;
        EXPECT_FLOAT_EQ(target->rect.min.x, c.min.x);
        EXPECT_FLOAT_EQ(target->rect.min.y, c.min.y);
        EXPECT_FLOAT_EQ(target->rect.size.x, 100.0f);
        EXPECT_FLOAT_EQ(target->rect.size.y, 50.0f);
        EXPECT_EQ(*text, c.text);
    }
}

TEST_F(UiLocatorTest, TheTapPointIsWhereATapReachesTheButtonNotWhatCoversIt) {
    const auto free = Find({"First", "OK"});
    ASSERT_TRUE(free && free->tapPoint);
    EXPECT_FLOAT_EQ(free->tapPoint->x, 350.0f) << "the middle when nothing is over it";
    EXPECT_FLOAT_EQ(free->tapPoint->y, 175.0f);
    EXPECT_FALSE(free->interactable);

    // The cover hides the left 55 % of the second button, its middle included.
    const auto covered = Find({"Second", "OK"});
    ASSERT_TRUE(covered && covered->tapPoint);
    EXPECT_TRUE(covered->interactable);
    EXPECT_GT(covered->tapPoint->x, 50.0f + 55.0f);
    EXPECT_TRUE(covered->rect.Contains(*covered->tapPoint));

    // Covered everywhere it could be tapped: found, but not tappable.
    auto* whole = Element("Whole", *second, content::ui::Stretch());
    content::ui::AddImage(*whole, "");
    const auto buried = Find({"Second", "OK"});
    ASSERT_TRUE(buried);
    EXPECT_FALSE(buried->tapPoint);
    // An element without a click handler has no tap point either.
    const auto cover = Find({"Second", "Cover"});
    ASSERT_TRUE(cover);
    EXPECT_FALSE(cover->tapPoint);
}

}  // namespace
}  // namespace frontend_testing
