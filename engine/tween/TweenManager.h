#pragma once
// Owns every running tween and sequence (pooled); advanced once a frame by the Engine after the
// deferred calls. A tween bound to a target object dies with it without touching it.
#include <cstddef>

#include "engine/core/Object.h"

namespace engine {

class TweenManager {
public:
    TweenManager();
    ~TweenManager();

    // Advances all tweens: scaled time for normal tweens, unscaled for those set to ignore it.
    void Update(float deltaTime, float unscaledDeltaTime);
    // Called when `target` is being destroyed: its tweens are killed without completing.
    void OnTargetDestroyed(const Object& target);
    size_t ActiveCount() const;
    void Clear();
};

}  // namespace engine
