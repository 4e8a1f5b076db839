// The debug panel drawn by Dear ImGui with no window behind it: it notes where each option went,
// draws numeric options with the range the game narrows them to, and the pointer and key gestures
// the tour makes at those places press, slide and type into the options.
#ifdef KR_IMGUI_PANEL_TESTS
#include "frontend/debug/ImGuiDebugPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/HeadlessDebugOptions.h"
#include "imgui.h"

namespace frontend_testing {
namespace {

using frontend::DebugPanelItem;
using frontend::ImGuiDebugPanel;

constexpr int kEnterKey = 13;

class ImGuiDebugPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(540.0f, 960.0f);
        io.DeltaTime = 1.0f / 60.0f;
        io.KeyMap[ImGuiKey_Enter] = kEnterKey;
        unsigned char* pixels = nullptr;
        int width = 0, height = 0;
        io.Fonts->GetTexDataAsAlpha8(&pixels, &width, &height);

        // The game's shape of options: the level bounded by the catalogue, not its declared 1-75.
        options.AddAction("Settings", "Reset Data", [this] { ++resets; });
        options.AddIntSlider(
            "Set Level", "Level", 1, 75, [this] { return level; }, [this](int v) { level = v; });
        options.AddIntField(
            "Economy", "Coins", [this] { return coins; }, [this](int v) { coins = v; });
        options.SetRangeProvider([](std::string_view name) -> std::optional<engine::DebugRange> {
            if (name == "Level") return engine::DebugRange{1.0, 120.0};
            return std::nullopt;
        });
        panel.Toggle();
        Frame();
    }
    void TearDown() override { ImGui::DestroyContext(); }

    void Frame() {
        ImGui::NewFrame();
        panel.Draw(options, 540, 960);
        ImGui::Render();
        ImGuiIO& io = ImGui::GetIO();
        io.MouseDown[0] = false;
        io.KeysDown[kEnterKey] = false;
    }
    // As the tour clicks: over the point for a frame, down for one, up for the next.
    void Click(ImVec2 at) {
        ImGui::GetIO().MousePos = at;
        Frame();
        ImGui::GetIO().MouseDown[0] = true;
        Frame();
        Frame();
    }
    const DebugPanelItem* Item(std::string_view name) const {
        for (const DebugPanelItem& item : panel.Drawn())
            if (item.Name == name) return &item;
        return nullptr;
    }
    static ImVec2 Middle(const DebugPanelItem& item) {
        return ImVec2((item.Min.x + item.Max.x) * 0.5f, (item.Min.y + item.Max.y) * 0.5f);
    }

    engine::HeadlessDebugOptions options;
    ImGuiDebugPanel panel;
    int resets = 0;
    int level = 3;
    int coins = 40;
};

TEST_F(ImGuiDebugPanelTest, EveryOptionIsNotedWhereItWasDrawnWithTheRangeItWasDrawnWith) {
    ASSERT_EQ(panel.Drawn().size(), 3u);
    for (const DebugPanelItem& item : panel.Drawn()) {
        SCOPED_TRACE(item.Name);
        EXPECT_TRUE(item.Visible);
        EXPECT_GT(item.Max.x, item.Min.x);
        EXPECT_GT(item.Max.y, item.Min.y);
        EXPECT_GT(item.FrameWidth, 0.0f);
        EXPECT_LE(item.Min.x + item.FrameWidth, item.Max.x + 0.5f);
        EXPECT_GE(item.Min.x, 0.0f);
        EXPECT_LE(item.Max.x, 540.0f);
    }
    const DebugPanelItem* slider = Item("Level");
    ASSERT_TRUE(slider && slider->Range);
    EXPECT_DOUBLE_EQ(slider->Range->Min, 1.0);
    EXPECT_DOUBLE_EQ(slider->Range->Max, 120.0) << "the narrowed range, not the declared 1-75";
    EXPECT_FALSE(Item("Coins")->Range) << "a field has no range to draw";

    panel.Toggle();
    Frame();
    EXPECT_TRUE(panel.Drawn().empty()) << "closed, it forgets where it drew";
}

TEST_F(ImGuiDebugPanelTest, TheTourGesturesPressSlideAndTypeIntoTheOptions) {
    Click(Middle(*Item("Reset Data")));
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(Item("Level"), nullptr) << "after an action the rest waits for the next frame";
    Frame();

    // The end of the slider's track is its top.
    const DebugPanelItem slider = *Item("Level");
    Click(ImVec2(slider.Min.x + slider.FrameWidth - 2.0f, Middle(slider).y));
    EXPECT_EQ(level, 120);

    // Into the field: the click selects its text, the typing replaces it, Enter takes it.
    const DebugPanelItem field = *Item("Coins");
    Click(ImVec2(field.Min.x + 8.0f, Middle(field).y));
    ImGui::GetIO().AddInputCharactersUTF8("500");
    Frame();
    EXPECT_EQ(coins, 40) << "not before Enter";
    ImGui::GetIO().KeysDown[kEnterKey] = true;
    Frame();
    Frame();
    EXPECT_EQ(coins, 500);
    EXPECT_EQ(resets, 1) << "nothing else was pressed";
}

}  // namespace
}  // namespace frontend_testing
#endif
