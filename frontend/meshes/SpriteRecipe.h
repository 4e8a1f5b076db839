#pragma once
// How the atlas paints one named sprite: its texel size, how it stretches (nine-sliced corners or
// plain), and the painter. Painters see p in [-aspect, aspect] x [-1, 1] (y up) for a sprite
// `aspect` times wider than high. Plain values; the recipe lists are built on demand.
#include <functional>
#include <string>
#include <vector>

#include "frontend/meshes/SpritePen.h"

namespace frontend {

struct SpriteRecipe {
    using Painter = std::function<void(paint::Pen&, paint::V2)>;

    std::string name;
    int width = 64;
    int height = 64;
    // Nine-slicing: the corners' size in texels (0: the sprite stretches as a whole) and the canvas
    // units a corner covers when drawn, so rounded panels keep their corners at any size.
    int sliceTexels = 0;
    float sliceUnits = 0.0f;
    Painter paint;
};

// The screens' panels, buttons, bars and tabs.
std::vector<SpriteRecipe> PanelSprites();
// The screens' icons and marks, and the claim bar's and the chest's pictures.
std::vector<SpriteRecipe> IconSprites();
// Food pictures: door signs, the menu's and level-passed screen's foods, and the shop's items.
std::vector<SpriteRecipe> FoodSprites();

}  // namespace frontend
