#pragma once
// Creates tweens on the running Engine's TweenManager, which owns them; callers keep the returned
// handles. Transform tweens are bound to the GameObject owning the transform and die with it.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;
enum class TweenKind : uint8_t;

class Tweens {
public:
    // Any value through a getter (read when the tween starts) and a setter.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end,
                    float duration, const Object* target = nullptr);
    static Tween To(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, glm::vec2 end,
                    float duration, const Object* target = nullptr);
    static Tween To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 end,
                    float duration, const Object* target = nullptr);
    static Tween To(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, glm::vec4 end,
                    float duration, const Object* target = nullptr);
    // From a fixed start: `onValue` receives each value.
    static Tween Float(float from, float to, float duration, std::function<void(float)> onValue,
                       const Object* target = nullptr);

    static Tween Move(Transform& transform, glm::vec3 position, float duration);
    static Tween MoveX(Transform& transform, float x, float duration);
    static Tween MoveY(Transform& transform, float y, float duration);
    static Tween MoveZ(Transform& transform, float z, float duration);
    static Tween LocalMove(Transform& transform, glm::vec3 position, float duration);
    static Tween LocalMoveX(Transform& transform, float x, float duration);
    static Tween LocalMoveY(Transform& transform, float y, float duration);
    static Tween LocalMoveZ(Transform& transform, float z, float duration);
    // Shortest way from the start rotation to the end one. Relative: turns by the angles about
    // the object's own axes.
    static Tween Rotate(Transform& transform, glm::vec3 eulerDegrees, float duration);
    static Tween LocalRotate(Transform& transform, glm::vec3 eulerDegrees, float duration);
    static Tween LocalRotateQuaternion(Transform& transform, glm::quat rotation, float duration);
    // Local scale.
    static Tween Scale(Transform& transform, glm::vec3 scale, float duration);
    static Tween Scale(Transform& transform, float scale, float duration);

    static Sequence CreateSequence();

    // Kills the tweens bound to `target` (complete: each jumps to its end and fires OnComplete).
    // Returns how many.
    static int Kill(const Object& target, bool complete = false);
    static int Kill(const Transform& transform, bool complete = false);
    static bool IsTweening(const Object& target);
    static bool IsTweening(const Transform& transform);
    // Top-level tweens and sequences killed.
    static int KillAll(bool complete = false);

private:
    static Tween MakeTransform(TweenKind kind, Transform& transform, const glm::vec4& to, int axis,
                               float duration);
};

}  // namespace engine
