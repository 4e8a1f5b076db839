#pragma once
// The sprites the screens and the world's signs name, painted in code into one RGBA image so
// every quad can share one texture. Owns its pixels; regions are plain values.
//
// A sprite the atlas does not know is drawn as a plain rounded panel in the image's colour (so
// the screens stay recognisable); an empty sprite name is a plain rectangle of colour. Shop item
// icons ("ShopIcon_<Kind><Tier>_<Skin>") the atlas has no painting of borrow the closest sibling
// it has: the same kind and tier, else the same kind.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "frontend/meshes/SpriteRecipe.h"

namespace frontend {

class SpriteAtlas {
public:
    static constexpr int kWidth = 2048;
    static constexpr int kMaxHeight = 2048;
    static constexpr int kGap = 2;  // texels between sprites

    struct Region {
        glm::vec2 uvMin{0.0f};
        glm::vec2 uvMax{0.0f};
        // Nine-slicing: each corner's share of the region (0 when the sprite stretches as a whole)
        // and the canvas units a corner covers when drawn.
        glm::vec2 sliceUv{0.0f};
        float sliceUnits = 0.0f;

        bool Sliced() const { return sliceUnits > 0.0f && sliceUv.x > 0.0f && sliceUv.y > 0.0f; }
    };

    // Every sprite of the game.
    static SpriteAtlas MakeDefault();
    // Just these sprites (and the white texel and the stand-in panel).
    static SpriteAtlas Make(std::vector<SpriteRecipe> recipes);
    // Just the named ones of the game's sprites: quick to paint, for tools and tests.
    static SpriteAtlas MakeOnly(const std::vector<std::string_view>& names);

    int Width() const { return kWidth; }
    int Height() const { return m_Height; }
    // Rows from the top, 4 bytes a pixel, straight alpha.
    const std::vector<uint8_t>& Pixels() const { return m_Pixels; }

    // True for sprites with a painting of their own.
    bool Has(std::string_view sprite) const { return m_Regions.find(sprite) != m_Regions.end(); }
    // True when the sprite is drawn as its own painting or a sibling's (not the stand-in panel).
    bool Draws(std::string_view sprite) const { return sprite.empty() || Resolve(sprite) != nullptr; }
    // The sprite's region: its own or a sibling's, the panel for an unknown name, the white
    // texel for "".
    const Region& Find(std::string_view sprite) const;
    const Region& White() const { return m_White; }
    std::vector<std::string> Names() const;

    // One pixel (x right, y down from the top left) as RGBA.
    uint32_t PixelAt(int x, int y) const;

    // Paints a recipe into the next free place; false (logged) when the image is full or the
    // name is taken.
    bool Add(const SpriteRecipe& recipe);

private:
    const Region* Resolve(std::string_view sprite) const;

    std::vector<uint8_t> m_Pixels;
    std::map<std::string, Region, std::less<>> m_Regions;
    Region m_White;
    Region m_Panel;
    int m_Height = 0;
    int m_PenX = 0, m_PenY = 0, m_RowHeight = 0;
};

}  // namespace frontend
