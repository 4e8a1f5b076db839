#pragma once
// The component at the root of every level template. It lives and dies with its level object,
// which GameManager instantiates from a template and destroys when the level is left.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/scene/Template.h"

namespace game {

class Level : public engine::Component {
public:
    // The template this level object was made from; set by GameManager right after creation.
    engine::TemplatePtr SourcePrefab;
    // Set in the template: the numeric food type the level is built around (Pizza 0, Donut 1,
    // Hotdog 2, Hamburger 3). It picks the theme, the runner's food and the screens' pictures.
    int32_t Type = 0;

protected:
    // Applies the level's theme to the sky and the fog.
    void Start() override;
};

}  // namespace game
