// A tween playing on its own takes the frame loop's quick path for its kind; the same tween inside
// a sequence, or on unscaled time, is driven through the general one. All must write the same
// values, to the bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"

namespace {

using engine::Ease;
using engine::GameObject;
using engine::LoopType;
using engine::Tween;
using engine::Tweens;

enum class PathKind {
    Float,
    LocalMoveX,
    Move,
    Scale,
    LocalRotate,
    MoveY,
    LocalMoveZ,
    Value,
    LocalMove,
    Rotate,
    MoveX,
    LocalMoveY
};

// The float and value tweens hand their values to a setter; the others write the transform.
bool WritesTransform(PathKind kind) {
    return kind != PathKind::Float && kind != PathKind::Value;
}

struct Case {
    PathKind kind;
    Ease ease;
    float duration;
    int loops;
    LoopType loopType;
    float delay;
    float dt;
};

class TweenPathsTest : public testing_support::EngineTest {
protected:
    // The case's tween; a float one adds each value it writes to `bits`.
    Tween Start(const Case& c, GameObject& go, std::vector<uint32_t>& bits) {
        engine::Transform& t = go.GetTransform();
        Tween tween;
        switch (c.kind) {
            case PathKind::Float:
                tween = Tweens::Float(-2.0f, 3.0f, c.duration,
                                      [&bits](float v) { bits.push_back(std::bit_cast<uint32_t>(v)); });
                break;
            case PathKind::LocalMoveX:
                tween = Tweens::LocalMoveX(t, 4.5f, c.duration);
                break;
            case PathKind::Move:
                tween = Tweens::Move(t, {1.0f, -2.0f, 7.0f}, c.duration);
                break;
            case PathKind::Scale:
                tween = Tweens::Scale(t, {0.5f, 2.0f, 1.25f}, c.duration);
                break;
            case PathKind::LocalRotate:
                tween = Tweens::LocalRotate(t, {30.0f, 200.0f, -45.0f}, c.duration);
                break;
            case PathKind::MoveY:
                tween = Tweens::MoveY(t, -6.5f, c.duration);
                break;
            case PathKind::LocalMoveZ:
                tween = Tweens::LocalMoveZ(t, 2.75f, c.duration);
                break;
            case PathKind::Value:
                tween = Tweens::To([] { return glm::vec3(1.0f, -2.5f, 0.125f); },
                                   [&bits](glm::vec3 v) {
                                       for (float f : {v.x, v.y, v.z})
                                           bits.push_back(std::bit_cast<uint32_t>(f));
                                   },
                                   glm::vec3(-4.0f, 3.0f, 9.5f), c.duration);
                break;
            case PathKind::LocalMove:
                tween = Tweens::LocalMove(t, {-1.5f, 0.5f, 4.0f}, c.duration);
                break;
            case PathKind::Rotate:
                tween = Tweens::Rotate(t, {10.0f, -70.0f, 120.0f}, c.duration);
                break;
            case PathKind::MoveX:
                tween = Tweens::MoveX(t, 3.5f, c.duration);
                break;
            case PathKind::LocalMoveY:
                tween = Tweens::LocalMoveY(t, -1.5f, c.duration);
                break;
        }
        return tween.SetEase(c.ease).SetLoops(c.loops, c.loopType).SetDelay(c.delay);
    }

    // Every float of the transform, so any write shows.
    static void Snapshot(const GameObject& go, std::vector<uint32_t>& bits) {
        const engine::Transform& t = go.GetTransform();
        const glm::vec3 p = t.GetLocalPosition(), s = t.GetLocalScale();
        const glm::quat q = t.GetLocalRotation();
        for (float v : {p.x, p.y, p.z, s.x, s.y, s.z, q.w, q.x, q.y, q.z})
            bits.push_back(std::bit_cast<uint32_t>(v));
    }

    // The writes of each frame until the tween is done (transforms: a snapshot per frame). With a
    // pause, the frames from `pauseAt` on, `pauseFrames` of them, run paused and are left out.
    std::vector<std::vector<uint32_t>> Play(const Case& c, bool nested, bool unscaled = false,
                                            int pauseAt = -1, int pauseFrames = 0) {
        GameObject* go = GameObject::Create("tweened");
        go->GetTransform().SetLocalPosition({0.25f, 1.0f, -3.0f});
        std::vector<uint32_t> bits;
        Tween tween = Start(c, *go, bits).SetUpdate(unscaled);
        engine::Sequence sequence;
        if (nested) sequence = Tweens::CreateSequence().Insert(0.0f, tween);
        std::vector<std::vector<uint32_t>> frames;
        for (int frame = 0; frame < 2000 && (tween.IsActive() || sequence.IsActive()); ++frame) {
            if (frame == pauseAt) tween.Pause();
            if (frame == pauseAt + pauseFrames) tween.Play();
            engine.Step(c.dt);
            if (WritesTransform(c.kind)) Snapshot(*go, bits);
            if (!(frame >= pauseAt && frame < pauseAt + pauseFrames)) frames.push_back(bits);
            bits.clear();
        }
        tween.Kill();  // an endless one would go on writing to `bits`
        sequence.Kill();
        engine::Destroy(go);
        return frames;
    }

    enum class Change { None, FiniteLoops, FewerLoopsThanPlayed, AddOnUpdate, DropOnUpdate, Pause };

    // Plays the case's tween (endless or not) and makes `change` at frame `at`; OnUpdate and
    // OnComplete leave a mark among the frame's writes. One list of writes per frame.
    std::vector<std::vector<uint32_t>> PlayChanged(const Case& c, bool unscaled, Change change, int at) {
        static constexpr uint32_t kUpdateMark = 0xFFFF0001u, kCompleteMark = 0xFFFF0002u;
        GameObject* go = GameObject::Create("tweened");
        go->GetTransform().SetLocalPosition({0.25f, 1.0f, -3.0f});
        std::vector<uint32_t> bits;
        Tween tween = Start(c, *go, bits).SetUpdate(unscaled);
        tween.OnComplete([&bits] { bits.push_back(kCompleteMark); });
        if (change == Change::DropOnUpdate) tween.OnUpdate([&bits] { bits.push_back(kUpdateMark); });
        std::vector<std::vector<uint32_t>> frames;
        for (int frame = 0; frame < 400 && tween.IsActive(); ++frame) {
            if (frame == at) {
                switch (change) {
                    case Change::None:
                        break;
                    case Change::FiniteLoops:
                        tween.SetLoops(9, LoopType::Yoyo);
                        break;
                    case Change::FewerLoopsThanPlayed:
                        tween.SetLoops(1);
                        break;
                    case Change::AddOnUpdate:
                        tween.OnUpdate([&bits] { bits.push_back(kUpdateMark); });
                        break;
                    case Change::DropOnUpdate:
                        tween.OnUpdate(nullptr);
                        break;
                    case Change::Pause:
                        tween.Pause();
                        break;
                }
            }
            if (change == Change::Pause && frame == at + 7) tween.Play();
            engine.Step(c.dt);
            if (WritesTransform(c.kind)) Snapshot(*go, bits);
            frames.push_back(bits);
            bits.clear();
        }
        tween.Kill();
        engine::Destroy(go);
        return frames;
    }
};

// An endless tween takes a quicker path once it is past its delay, and changes made while it
// plays (a loop count, an OnUpdate given or taken away, a pause) must take it back to the checked
// one: frame for frame it writes, updates and completes as on the general path (unscaled time).
TEST_F(TweenPathsTest, AnEndlessTweenChangedWhilePlayingWritesWhatTheGeneralPathWrites) {
    const float frame = 1.0f / 60.0f;
    const Case cases[] = {
        {PathKind::Float, Ease::InOutCubic, 0.3f, -1, LoopType::Yoyo, 0.0f, frame},
        {PathKind::Float, Ease::OutElastic, 0.25f, -1, LoopType::Restart, 0.2f, frame},
        {PathKind::LocalMoveX, Ease::Linear, 0.2f, -1, LoopType::Yoyo, 0.0f, frame},
        {PathKind::LocalMoveZ, Ease::InQuart, 0.15f, -1, LoopType::Restart, 0.1f, 1.0f / 45.0f},
        {PathKind::MoveY, Ease::InOutSine, 0.35f, -1, LoopType::Yoyo, 0.05f, frame},
        {PathKind::Move, Ease::OutQuad, 0.3f, -1, LoopType::Yoyo, 0.0f, frame},
        {PathKind::Scale, Ease::InOutQuart, 0.2f, -1, LoopType::Yoyo, 0.3f, frame},
        {PathKind::LocalRotate, Ease::OutBack, 0.4f, -1, LoopType::Restart, 0.0f, frame},
        {PathKind::Value, Ease::InOutQuint, 0.3f, -1, LoopType::Yoyo, 0.0f, frame},
        {PathKind::LocalMove, Ease::Linear, 0.2f, -1, LoopType::Restart, 0.05f, frame},
        {PathKind::Rotate, Ease::InCubic, 0.3f, -1, LoopType::Yoyo, 0.0f, frame},
        {PathKind::MoveX, Ease::OutSine, 0.2f, -1, LoopType::Yoyo, 0.0f, frame},
        {PathKind::LocalMoveY, Ease::InOutQuart, 0.25f, -1, LoopType::Yoyo, 0.15f, frame},
        {PathKind::MoveY, Ease::InOutQuad, 0.25f, 3, LoopType::Yoyo, 0.1f, frame},  // finite to begin with
    };
    const Change changes[] = {Change::None,        Change::FiniteLoops,  Change::FewerLoopsThanPlayed,
                              Change::AddOnUpdate, Change::DropOnUpdate, Change::Pause};
    for (const Case& c : cases) {
        for (Change change : changes) {
            for (int at : {2, 40}) {
                SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << ", " << engine::EaseName(c.ease)
                                                << ", change " << int(change) << " at frame " << at);
                const auto quick = PlayChanged(c, false, change, at);
                ASSERT_FALSE(quick.empty());
                ASSERT_EQ(quick, PlayChanged(c, true, change, at));
            }
        }
    }
}

// A setter that gives its own endless tween an OnUpdate sees it run in that same frame, and from
// then on every frame, on the quick path as on the general one.
TEST_F(TweenPathsTest, AnOnUpdateGivenByTheSetterRunsFromThatFrameOnEveryPath) {
    std::vector<int> marks[2];
    for (int unscaled = 0; unscaled < 2; ++unscaled) {
        int frame = 0;
        Tween tween;
        std::vector<int>& mine = marks[unscaled];
        tween = Tweens::Float(0.0f, 1.0f, 0.3f,
                              [&](float) {
                                  if (frame == 20) tween.OnUpdate([&] { mine.push_back(frame); });
                              })
                    .SetLoops(-1, LoopType::Yoyo)
                    .SetUpdate(unscaled == 1);
        for (frame = 0; frame < 40; ++frame) engine.Step(1.0f / 60.0f);
        tween.Kill();
    }
    ASSERT_FALSE(marks[0].empty());
    EXPECT_EQ(marks[0].front(), 20);
    EXPECT_EQ(marks[0].size(), 20u);
    EXPECT_EQ(marks[0], marks[1]);
}

TEST_F(TweenPathsTest, OnItsOwnAndInsideASequenceTheSameValuesAreWritten) {
    const float frame = 1.0f / 60.0f;
    const Case cases[] = {
        {PathKind::Float, Ease::OutQuad, 0.5f, 1, LoopType::Restart, 0.0f, frame},
        {PathKind::Float, Ease::Linear, 0.3f, 4, LoopType::Yoyo, 0.0f, frame},
        {PathKind::Float, Ease::InOutCubic, 0.25f, 3, LoopType::Restart, 0.1f, frame},
        {PathKind::Float, Ease::OutBounce, 0.4f, 2, LoopType::Yoyo, 0.35f, 1.0f / 50.0f},
        {PathKind::Float, Ease::InOutSine, 0.0f, 1, LoopType::Restart, 0.2f, frame},
        {PathKind::Float, Ease::OutElastic, 1.0f, 1, LoopType::Restart, 0.0f, 0.3f},  // hitches past loops
        {PathKind::LocalMoveX, Ease::OutQuad, 0.2f, 2, LoopType::Yoyo, 0.0f, frame},
        {PathKind::LocalMoveX, Ease::InQuart, 0.7f, 1, LoopType::Restart, 0.05f, 1.0f / 30.0f},
        {PathKind::Move, Ease::OutSine, 0.5f, 3, LoopType::Yoyo, 0.25f, frame},
        {PathKind::Scale, Ease::OutBack, 0.45f, 2, LoopType::Restart, 0.0f, frame},
        {PathKind::LocalRotate, Ease::InOutQuint, 0.6f, 2, LoopType::Yoyo, 0.1f, frame},
        {PathKind::MoveY, Ease::InOutQuart, 0.35f, 3, LoopType::Yoyo, 0.15f, frame},
        {PathKind::LocalMoveZ, Ease::InCubic, 0.5f, 2, LoopType::Restart, 0.0f, 1.0f / 45.0f},
        {PathKind::Value, Ease::InOutQuad, 0.3f, 2, LoopType::Yoyo, 0.05f, frame},
        {PathKind::LocalMove, Ease::OutCubic, 0.4f, 1, LoopType::Restart, 0.0f, frame},
        {PathKind::Rotate, Ease::InOutSine, 0.5f, 2, LoopType::Yoyo, 0.0f, frame},
        {PathKind::MoveX, Ease::InSine, 0.25f, 3, LoopType::Restart, 0.1f, frame},
        {PathKind::LocalMoveY, Ease::OutQuart, 0.45f, 2, LoopType::Yoyo, 0.0f, 1.0f / 30.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << ", " << engine::EaseName(c.ease) << ", "
                                        << c.duration << " s x" << c.loops << ", delay " << c.delay);
        const auto alone = Play(c, false);
        const auto nested = Play(c, true);
        ASSERT_FALSE(alone.empty());
        // A sequence measures its items in floats, so its end may land one frame either side.
        ASSERT_LE(alone.size(), nested.size() + 1);
        ASSERT_LE(nested.size(), alone.size() + 1);
        const size_t common = std::min(alone.size(), nested.size()) - 1;
        for (size_t f = 0; f < common; ++f) ASSERT_EQ(alone[f], nested[f]) << "frame " << f + 1;
        ASSERT_EQ(alone.back(), nested.back()) << "the end value";
        // Unscaled time goes the general way at the top level too: frame for frame the same.
        if (c.dt <= engine::Time::MaximumDeltaTime()) {
            ASSERT_EQ(alone, Play(c, false, true));
        }
    }
}

// A paused tween is passed over and, played again, takes up its own path where it stopped: the
// same writes as if it had never paused, less the paused frames.
TEST_F(TweenPathsTest, APausedTweenGoesOnWhereItStopped) {
    const float frame = 1.0f / 60.0f;
    const Case cases[] = {
        {PathKind::Float, Ease::InOutCubic, 0.5f, -1, LoopType::Yoyo, 0.0f, frame},
        {PathKind::LocalMoveZ, Ease::InOutQuart, 0.25f, 4, LoopType::Yoyo, 0.1f, frame},
        {PathKind::MoveY, Ease::InOutSine, 0.4f, 3, LoopType::Restart, 0.0f, frame},
        {PathKind::Scale, Ease::OutQuad, 0.3f, 2, LoopType::Yoyo, 0.0f, frame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << ", " << engine::EaseName(c.ease));
        const auto straight = Play(c, false);
        for (int at : {0, 3, 17}) {
            const auto paused = Play(c, false, false, at, 5);
            if (c.loops < 0) {  // endless: compare the frames both have
                ASSERT_EQ(std::vector(straight.begin(), straight.begin() + 1990),
                          std::vector(paused.begin(), paused.begin() + 1990))
                    << "paused at frame " << at;
            } else {
                ASSERT_EQ(straight, paused) << "paused at frame " << at;
            }
        }
    }
}

}  // namespace
