#pragma once
// A booted game for planner tests: a test level built from a list of level objects, with its track
// map read, and stacks of open pizzas to plan for. The level dies with the test's engine.
#include <gtest/gtest.h>

#include <string>

#include "content/Boot.h"
#include "content/levels/LevelLoader.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"
#include "tools/autoplay/LanePlanner.h"

namespace testing_support {

class PlannerTrackTest : public EngineTest {
protected:
    void SetUp() override {
        content::BootOptions options;
        options.LoadIntro = false;
        ASSERT_TRUE(content::Boot(options));
    }

    // `objects`: the level's object entries, joined by commas. Replaces the last level built.
    const autoplay::TrackMap& Track(const std::string& objects, const char* type = "Pizza") {
        const engine::TemplatePtr level = content::LevelLoader::Load(
            "Test/Level001", std::string(R"({"type": ")") + type + R"(", "objects": [)" + objects + "]}");
        EXPECT_TRUE(level);
        if (m_Level) engine::DestroyImmediate(m_Level);
        m_Level = engine::Instantiate(*level);
        Frames(1);
        m_Map.Read(*m_Level);
        return m_Map;
    }

    engine::GameObject* m_Level = nullptr;
    autoplay::TrackMap m_Map;
};

// `items` items like `state` on lane x, each a spacing ahead of the last.
inline autoplay::Snapshot StackOf(float x, int items, const autoplay::ItemState& state) {
    autoplay::Snapshot now;
    now.runnerX = x;
    for (int k = 0; k < items; ++k) now.items.push_back({x, 0.4f + 0.8f * float(k), state, 0});
    return now;
}

// `items` open pizzas with a crust on lane x.
inline autoplay::Snapshot OpenPizzaStack(float x, int items, int32_t price = 3) {
    autoplay::ItemState pizza;
    pizza.opened = pizza.crust = true;
    pizza.price = price;
    return StackOf(x, items, pizza);
}

// Two searches that must agree to the bit: the same choice, score, reason and forecast.
inline void ExpectSameChoice(const autoplay::Plan (&plans)[2], const autoplay::Forecast (&forecasts)[2]) {
    EXPECT_EQ(plans[0].firstX, plans[1].firstX);
    EXPECT_EQ(plans[0].secondX, plans[1].secondX);
    EXPECT_EQ(plans[0].switchFrame, plans[1].switchFrame);
    EXPECT_EQ(plans[0].score, plans[1].score);
    EXPECT_EQ(plans[0].reason, plans[1].reason);
    EXPECT_EQ(forecasts[0].stepFrames, forecasts[1].stepFrames);
    EXPECT_EQ(forecasts[0].stackSize, forecasts[1].stackSize);
    EXPECT_EQ(forecasts[0].worth, forecasts[1].worth);
}

}  // namespace testing_support
