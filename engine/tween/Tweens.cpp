/*
 * Turns static calls into tweens on the running engine's TweenManager and wraps the results in
 * handles. Value tweens go through To and Float, which check their callbacks first; transform
 * tweens funnel through MakeTransform, told apart by a kind and an axis. Durations pass through
 * CheckedDuration on both paths. With no engine running, a call logs an error and gives back a
 * default-constructed handle, 0 or false.
 */
#include "engine/tween/Tweens.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// Looks the engine up on each call instead of keeping a pointer, so nothing here outlasts an
// engine that has shut down. Null means no engine, and callers test for it before use.
TweenManager* Manager() {
    if (!Engine::Exists()) {
        Debug::LogError("Tweens: no engine is running");
        return nullptr;
    }
    return &Engine::Get().GetTweens();
}

float CheckedDuration(float seconds) {
    // The negated comparison also catches NaN, which fails every ordered comparison. So -1, NaN
    // and infinity become 0, while 0 and 0.5 pass unchanged.
    if (!(seconds >= 0.0f) || std::isinf(seconds)) {
        Debug::LogError("Tweens: a duration must be a finite number >= 0, using 0");
        return 0.0f;
    }
    return seconds;
}

}  // namespace

// The getters and setters are widened to vec4 so one record type serves every width; a float's
// setter is kept as given, sparing a second call on every write.
Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration,
                 const Object* target) {
    TweenManager* m = Manager();
    if (!m) return {};
    if (!getter || !setter) {
        Debug::LogError("Tweens::To needs a getter and a setter");
        return {};
    }
    // The getter supplies the start value once the tween begins, so the start argument is just 0.
    // Both callbacks are moved into the tween and run after this call returns: what they capture
    // by reference must live as long as the tween does.
    return Tween(m->CreateFloat([g = std::move(getter)] { return glm::vec4(g(), 0.0f, 0.0f, 0.0f); },
                                std::move(setter), 0.0f, end, CheckedDuration(duration), target));
}

Tween Tweens::To(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, glm::vec2 end,
                 float duration, const Object* target) {
    TweenManager* m = Manager();
    if (!m) return {};
    if (!getter || !setter) {
        Debug::LogError("Tweens::To needs a getter and a setter");
        return {};
    }
    // The first argument is the number of components in use and must match the vector width. An
    // end of (3, 4) is stored as (3, 4, 0, 0), and the setter wrapper cuts each value back to its
    // first two components.
    return Tween(m->CreateValue(
        2, [g = std::move(getter)] { return glm::vec4(g(), 0.0f, 0.0f); },
        [s = std::move(setter)](const glm::vec4& v) { s(glm::vec2(v)); }, glm::vec4(0.0f),
        glm::vec4(end, 0.0f, 0.0f), CheckedDuration(duration), target));
}

Tween Tweens::To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 end,
                 float duration, const Object* target) {
    TweenManager* m = Manager();
    if (!m) return {};
    if (!getter || !setter) {
        Debug::LogError("Tweens::To needs a getter and a setter");
        return {};
    }
    return Tween(m->CreateValue(
        3, [g = std::move(getter)] { return glm::vec4(g(), 0.0f); },
        [s = std::move(setter)](const glm::vec4& v) { s(glm::vec3(v)); }, glm::vec4(0.0f),
        glm::vec4(end, 0.0f), CheckedDuration(duration), target));
}

Tween Tweens::To(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, glm::vec4 end,
                 float duration, const Object* target) {
    TweenManager* m = Manager();
    if (!m) return {};
    if (!getter || !setter) {
        Debug::LogError("Tweens::To needs a getter and a setter");
        return {};
    }
    // The getter already returns a vec4, so it is passed on without an adapter.
    return Tween(m->CreateValue(
        4, std::move(getter), [s = std::move(setter)](const glm::vec4& v) { s(v); }, glm::vec4(0.0f), end,
        CheckedDuration(duration), target));
}

Tween Tweens::Float(float from, float to, float duration, std::function<void(float)> onValue,
                    const Object* target) {
    TweenManager* m = Manager();
    if (!m) return {};
    if (!onValue) {
        Debug::LogError("Tweens::Float needs a value callback");
        return {};
    }
    // The null getter is what sets this apart from To: there is nothing to read, so the tween
    // starts at `from`.
    return Tween(m->CreateFloat(nullptr, std::move(onValue), from, to, CheckedDuration(duration), target));
}

// The layout of `to` depends on `kind`: xyz for a whole vector, x alone for a single axis, four
// components for a quaternion. `axis` matters to the axis kinds; the others pass 0.
Tween Tweens::MakeTransform(TweenKind kind, Transform& t, const glm::vec4& to, int axis, float duration) {
    TweenManager* m = Manager();
    if (!m) return {};
    return Tween(m->CreateTransform(kind, t, to, axis, CheckedDuration(duration)));
}

Tween Tweens::Move(Transform& t, glm::vec3 position, float duration) {
    return MakeTransform(TweenKind::Position, t, glm::vec4(position, 0.0f), 0, duration);
}
Tween Tweens::MoveX(Transform& t, float x, float duration) {
    return MakeTransform(TweenKind::PositionAxis, t, glm::vec4(x, 0.0f, 0.0f, 0.0f), 0, duration);
}
Tween Tweens::MoveY(Transform& t, float y, float duration) {
    // The target goes in x whichever axis is moved, and the axis index picks the coordinate: MoveY
    // to 5 passes (5, 0, 0, 0) with axis 1.
    return MakeTransform(TweenKind::PositionAxis, t, glm::vec4(y, 0.0f, 0.0f, 0.0f), 1, duration);
}
Tween Tweens::MoveZ(Transform& t, float z, float duration) {
    return MakeTransform(TweenKind::PositionAxis, t, glm::vec4(z, 0.0f, 0.0f, 0.0f), 2, duration);
}
Tween Tweens::LocalMove(Transform& t, glm::vec3 position, float duration) {
    return MakeTransform(TweenKind::LocalPosition, t, glm::vec4(position, 0.0f), 0, duration);
}
Tween Tweens::LocalMoveX(Transform& t, float x, float duration) {
    return MakeTransform(TweenKind::LocalPositionAxis, t, glm::vec4(x, 0.0f, 0.0f, 0.0f), 0, duration);
}
Tween Tweens::LocalMoveY(Transform& t, float y, float duration) {
    return MakeTransform(TweenKind::LocalPositionAxis, t, glm::vec4(y, 0.0f, 0.0f, 0.0f), 1, duration);
}
Tween Tweens::LocalMoveZ(Transform& t, float z, float duration) {
    return MakeTransform(TweenKind::LocalPositionAxis, t, glm::vec4(z, 0.0f, 0.0f, 0.0f), 2, duration);
}
Tween Tweens::Rotate(Transform& t, glm::vec3 eulerDegrees, float duration) {
    // Going through a quaternion keeps the final orientation but not the number of turns: 370
    // degrees ends where 10 does, and 350 from no rotation is reached by turning 10 degrees back.
    return MakeTransform(TweenKind::Rotation, t, FromQuat(EulerToQuat(eulerDegrees)), 0, duration);
}
Tween Tweens::LocalRotate(Transform& t, glm::vec3 eulerDegrees, float duration) {
    return MakeTransform(TweenKind::LocalRotation, t, FromQuat(EulerToQuat(eulerDegrees)), 0, duration);
}
Tween Tweens::LocalRotateQuaternion(Transform& t, glm::quat rotation, float duration) {
    // The caller's quaternion may have any length, while a rotation needs length 1, so it is
    // scaled here. The Euler versions build theirs from angles.
    return MakeTransform(TweenKind::LocalRotation, t, FromQuat(glm::normalize(rotation)), 0, duration);
}
Tween Tweens::Scale(Transform& t, glm::vec3 scale, float duration) {
    return MakeTransform(TweenKind::Scale, t, glm::vec4(scale, 0.0f), 0, duration);
}
Tween Tweens::Scale(Transform& t, float scale, float duration) {
    // One number fills all three axes, so 2 becomes (2, 2, 2, 0).
    return MakeTransform(TweenKind::Scale, t, glm::vec4(glm::vec3(scale), 0.0f), 0, duration);
}

Sequence Tweens::CreateSequence() {
    TweenManager* m = Manager();
    if (!m) return {};
    return Sequence(m->CreateSequence());
}

int Tweens::Kill(const Object& target, bool complete) {
    TweenManager* m = Manager();
    // Tweens are matched by the target's handle, not its address. Without an engine the count is
    // 0.
    return m ? m->Kill(target.GetHandle(), complete) : 0;
}

int Tweens::Kill(const Transform& transform, bool complete) {
    // Transform tweens are bound to the GameObject, so the lookup has to use that object. Other
    // tweens bound to the same object are killed along with them.
    return Kill(transform.GetGameObject(), complete);
}

bool Tweens::IsTweening(const Object& target) {
    TweenManager* m = Manager();
    return m && m->IsTweening(target.GetHandle());
}

bool Tweens::IsTweening(const Transform& transform) {
    return IsTweening(transform.GetGameObject());
}

int Tweens::KillAll(bool complete) {
    TweenManager* m = Manager();
    return m ? m->KillAll(complete) : 0;
}

}  // namespace engine
