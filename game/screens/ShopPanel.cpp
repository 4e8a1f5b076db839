#include "game/screens/ShopPanel.h"

#include "engine/core/GameObject.h"

namespace game {

void ShopPanel::Open() {
    GetGameObject().SetActive(true);
}

void ShopPanel::Close() {
    GetGameObject().SetActive(false);
}

}  // namespace game
