#include "engine/tween/TweenManager.h"

namespace engine {

// Interim: replaced by the pooled implementation shortly.
TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;
void TweenManager::Update(float, float) {}
void TweenManager::OnTargetDestroyed(const Object&) {}
size_t TweenManager::ActiveCount() const { return 0; }
void TweenManager::Clear() {}

}  // namespace engine
