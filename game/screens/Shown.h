#pragma once
// Panels show and hide their parts by switching the parts' objects on and off; a part that is gone
// is skipped.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

template <class T>
void SetShown(const engine::Ref<T>& element, bool shown) {
    if (T* e = element.Get()) e->GetGameObject().SetActive(shown);
}

inline void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace game
