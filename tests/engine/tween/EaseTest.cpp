#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <random>
#include <vector>

namespace {

using engine::Ease;
using engine::EvaluateEase;

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndIsContinuousThere) {
    for (int i = 0; i < engine::kEaseCount; ++i) {
        const Ease ease = Ease(i);
        SCOPED_TRACE(engine::EaseName(ease));
        EXPECT_EQ(EvaluateEase(ease, 0.0f), 0.0f);
        EXPECT_EQ(EvaluateEase(ease, 1.0f), 1.0f);
        EXPECT_NEAR(EvaluateEase(ease, 1e-4f), 0.0f, 0.02f);  // Circ is steepest there
        EXPECT_NEAR(EvaluateEase(ease, 1.0f - 1e-4f), 1.0f, 0.02f);
        EXPECT_EQ(EvaluateEase(ease, -0.5f), 0.0f);
        EXPECT_EQ(EvaluateEase(ease, 1.5f), 1.0f);
    }
}

TEST(EaseTest, MidValuesFollowTheStandardCurves) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    const float halfRoot2 = std::sqrt(0.5f);
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 1.0f - halfRoot2},
        {Ease::OutSine, 0.5f, halfRoot2},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuint, 0.5f, 1.0f - 1.0f / 32.0f},
        {Ease::InExpo, 0.5f, 1.0f / 32.0f},
        {Ease::OutExpo, 0.5f, 1.0f - 1.0f / 32.0f},
        {Ease::InCirc, 0.6f, 0.2f},
        {Ease::OutCirc, 0.4f, 0.8f},
        {Ease::InBack, 0.5f, -0.0876975f},  // dips below the start
        {Ease::OutBack, 0.5f, 1.0876975f},  // overshoots the end
        {Ease::OutElastic, 0.1f, 1.25f},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},  // first touch of the floor
        {Ease::OutBounce, 0.5f, 0.765625f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EaseName(c.ease));
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f) << "t = " << c.t;
    }
}

// In, Out and InOut of one family are the same curve mirrored: In(t) = 1 - Out(1 - t), and
// InOut passes through the middle (Back and Elastic use their own InOut constants).
TEST(EaseTest, InAndOutOfEachFamilyMirrorEachOther) {
    for (int family = int(Ease::InSine); family + 2 < engine::kEaseCount; family += 3) {
        const Ease in = Ease(family), out = Ease(family + 1), inOut = Ease(family + 2);
        SCOPED_TRACE(engine::EaseName(in));
        for (float t : {0.1f, 0.25f, 0.4f, 0.7f, 0.9f})
            EXPECT_NEAR(EvaluateEase(in, t), 1.0f - EvaluateEase(out, 1.0f - t), 2e-5f) << "t = " << t;
        EXPECT_NEAR(EvaluateEase(inOut, 0.5f), 0.5f, 1e-5f);
        if (in != Ease::InBack && in != Ease::InElastic) {
            EXPECT_NEAR(EvaluateEase(inOut, 0.25f), 0.5f * EvaluateEase(in, 0.5f), 1e-5f);
        }
    }
}

// Playback's variant for progress already in [0, 1] must give every curve's bits exactly, the
// ends and the neighbours of the ends, the middle and the smallest steps included.
TEST(EaseTest, TheUnitIntervalVariantGivesTheSameBitsAsTheFullOne) {
    std::vector<float> ts = {0.0f,
                             1.0f,
                             0.5f,
                             std::nextafter(0.5f, 0.0f),
                             std::nextafter(0.5f, 1.0f),
                             std::nextafter(0.0f, 1.0f),
                             std::nextafter(1.0f, 0.0f),
                             1e-30f,
                             1e-7f,
                             0.25f,
                             0.75f,
                             1.0f / 3.0f,
                             1.0f / 2.75f,
                             2.0f / 2.75f};
    std::mt19937 random(20261224u);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i < 2000; ++i) ts.push_back(unit(random));
    for (int i = 0; i < engine::kEaseCount; ++i) {
        const Ease ease = Ease(i);
        SCOPED_TRACE(engine::EaseName(ease));
        for (float t : ts)
            ASSERT_EQ(std::bit_cast<uint32_t>(engine::EvaluateEaseUnit(ease, t)),
                      std::bit_cast<uint32_t>(EvaluateEase(ease, t)))
                << "t = " << t;
    }
}

// The memo must answer every query with the plain evaluation's bits: queries of all curves
// interleaved, points asked again right away or after other curves, the zeros of both signs.
TEST(EaseTest, TheMemoGivesThePlainBitsWhateverWasAskedBefore) {
    const float points[] = {0.0f, -0.0f, 0.5f, 0.25f, 1.0f, std::nextafter(0.0f, 1.0f), 0.7f, 0.7000001f};
    std::mt19937 random(20261224u);
    std::uniform_int_distribution<int> curve(0, engine::kEaseCount - 1);
    std::uniform_int_distribution<int> point(0, int(std::size(points)));
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    engine::EaseMemo memo;
    Ease ease = Ease::InSine;
    float t = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        if (random() % 3 != 0) ease = Ease(curve(random));
        if (random() % 3 != 0) {
            const int p = point(random);
            t = p < int(std::size(points)) ? points[p] : unit(random);
        }
        ASSERT_EQ(std::bit_cast<uint32_t>(memo.EvaluateUnit(ease, t)),
                  std::bit_cast<uint32_t>(engine::EvaluateEaseUnit(ease, t)))
            << engine::EaseName(ease) << " at t = " << t << ", query " << i;
    }
}

TEST(EaseTest, DefaultEasingIsOutQuad) {
    EXPECT_EQ(engine::kDefaultEase, Ease::OutQuad);
}

}  // namespace
