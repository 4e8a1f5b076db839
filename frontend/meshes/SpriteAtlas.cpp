/*
 * Paints sprite recipes texel by texel into one RGBA image and looks their regions up by name.
 * Make starts at full height, adds two built-in cells, then the recipes, and finally trims the
 * image and rescales the v coordinates to match. Add fills rows from left to right at a pen
 * position that never goes back, so skipped space is not reused. Lookups go through Resolve, which
 * tries the exact name and then shop icon siblings; Find adds the fallbacks.
 */
#include "frontend/meshes/SpriteAtlas.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/Log.h"

namespace frontend {
namespace {

using paint::C3;
using paint::V2;

constexpr std::string_view kShopIconPrefix = "ShopIcon_";

SpriteRecipe Plain(const char* name, int side, SpriteRecipe::Painter painter) {
    SpriteRecipe r;
    r.name = name;
    r.width = r.height = side;
    r.paint = std::move(painter);
    return r;
}

std::vector<SpriteRecipe> AllRecipes() {
    std::vector<SpriteRecipe> recipes = PanelSprites();
    for (auto* more : {&IconSprites, &FoodSprites}) {
        std::vector<SpriteRecipe> list = (*more)();
        std::move(list.begin(), list.end(), std::back_inserter(recipes));
    }
    return recipes;
}

}  // namespace

SpriteAtlas SpriteAtlas::MakeDefault() {
    return Make(AllRecipes());
}

// Paints the recipes whose names match exactly. A requested name without a recipe is ignored
// silently, and the two built-in cells are still added by Make.
SpriteAtlas SpriteAtlas::MakeOnly(const std::vector<std::string_view>& names) {
    std::vector<SpriteRecipe> recipes = AllRecipes();
    std::erase_if(recipes, [&names](const SpriteRecipe& r) {
        return std::find(names.begin(), names.end(), r.name) == names.end();
    });
    return Make(std::move(recipes));
}

SpriteAtlas SpriteAtlas::Make(std::vector<SpriteRecipe> recipes) {
    SpriteAtlas atlas;
    // Add checks for room and computes v against m_Height, so the full height must be set before
    // the first sprite goes in.
    atlas.m_Height = kMaxHeight;
    atlas.m_Pixels.assign(size_t(kWidth) * size_t(kMaxHeight) * 4, 0);
    atlas.Add(Plain("_White", 8, [](paint::Pen& pen, V2) {
        for (float& c : pen.rgba) c = 1.0f;
    }));
    atlas.Add(Plain("_Panel", 64, [](paint::Pen& pen, V2 p) {
        pen.Over(paint::RoundBox(p, V2(0.0f), V2(0.94f), 0.3f), C3(1.0f));
    }));
    const Region white = atlas.m_Regions["_White"];
    // The white texel: sample the middle of the white cell only.
    const glm::vec2 middle = (white.uvMin + white.uvMax) * 0.5f;
    // Both corners are the same point, so a quad using this region samples one spot. The cell
    // starts at texel 2 and is 8 wide, which puts the middle at u = 6 / 2048, with white texels on
    // either side.
    atlas.m_White = Region{middle, middle};
    atlas.m_Panel = atlas.m_Regions["_Panel"];

    // Tallest first, so the shelves pack tightly.
    std::stable_sort(recipes.begin(), recipes.end(),
                     [](const SpriteRecipe& a, const SpriteRecipe& b) { return a.height > b.height; });
    for (const SpriteRecipe& recipe : recipes) atlas.Add(recipe);
    // Only the rows in use are kept.
    int used = atlas.m_PenY + atlas.m_RowHeight + kGap;
    // Rounded up to a multiple of 64: 198 used rows become 256.
    used = std::min(kMaxHeight, (used + 63) / 64 * 64);
    // v was computed over 2048 rows. With 256 kept the factor is 8, so row 128 goes from 0.0625 to
    // 0.5. m_White and m_Panel are copies, not map entries, and need the same scaling; sliceUv is
    // a share of the sprite and does not.
    const float rescale = float(kMaxHeight) / float(used);
    for (auto& entry : atlas.m_Regions) {
        entry.second.uvMin.y *= rescale;
        entry.second.uvMax.y *= rescale;
    }
    atlas.m_White.uvMin.y *= rescale;
    atlas.m_White.uvMax.y *= rescale;
    atlas.m_Panel.uvMin.y *= rescale;
    atlas.m_Panel.uvMax.y *= rescale;
    atlas.m_Height = used;
    // Rows are stored from the top at an unchanged width, so cutting the tail drops only the rows
    // below `used`. A later Add has just the remaining rows to work with.
    atlas.m_Pixels.resize(size_t(kWidth) * size_t(used) * 4);
    return atlas;
}

bool SpriteAtlas::Add(const SpriteRecipe& recipe) {
    if (m_Regions.count(recipe.name)) {
        engine::Debug::LogError("SpriteAtlas: sprite " + recipe.name + " is painted twice");
        return false;
    }
    const int w = recipe.width, h = recipe.height;
    if (w <= 0 || h <= 0 || !recipe.paint) {
        engine::Debug::LogError("SpriteAtlas: sprite " + recipe.name + " has no size or no painter");
        return false;
    }
    // Starts a new row below the tallest sprite of the current one. This happens before the room
    // check, so a sprite rejected there may still have moved the pen.
    if (m_PenX + w + kGap > kWidth) {
        m_PenX = 0;
        m_PenY += m_RowHeight + kGap;
        m_RowHeight = 0;
    }
    if (w + 2 * kGap > kWidth || m_PenY + h + 2 * kGap > m_Height) {
        engine::Debug::LogError("SpriteAtlas: no room for sprite " + recipe.name);
        return false;
    }
    const int x0 = m_PenX + kGap, y0 = m_PenY + kGap;
    m_PenX += w + kGap;
    m_RowHeight = std::max(m_RowHeight, h);

    // Painter space is widened by the aspect so that texels stay square: a 128 x 64 sprite steps 2
    // / 128 * 2 = 0.03125 in x, the same as 2 / 64 in y and as pen.pixel.
    const float aspect = float(w) / float(h);
    paint::Pen pen;
    pen.pixel = 2.0f / float(h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            pen.rgba[0] = pen.rgba[1] = pen.rgba[2] = pen.rgba[3] = 0.0f;
            // Painter space runs upwards; image rows run down.
            const V2 p(((float(x) + 0.5f) / float(w) * 2.0f - 1.0f) * aspect,
                       1.0f - (float(y) + 0.5f) / float(h) * 2.0f);
            recipe.paint(pen, p);
            uint8_t* px = &m_Pixels[(size_t(y0 + y) * kWidth + size_t(x0 + x)) * 4];
            for (int i = 0; i < 4; ++i)
                px[i] = uint8_t(std::lround(std::clamp(pen.rgba[i], 0.0f, 1.0f) * 255.0f));
        }
    // Half a texel in, so filtering never reaches a neighbour.
    const float tu = 1.0f / float(kWidth), tv = 1.0f / float(m_Height);
    Region region;
    region.uvMin = {(float(x0) + 0.5f) * tu, (float(y0) + 0.5f) * tv};
    region.uvMax = {(float(x0 + w) - 0.5f) * tu, (float(y0 + h) - 0.5f) * tv};
    // Capped at half so opposite corners cannot overlap: 16 texels of 64 give 0.25, but 24 of 32
    // give 0.5. Without both values the region keeps its zeros and stretches as a whole.
    if (recipe.sliceTexels > 0 && recipe.sliceUnits > 0.0f) {
        region.sliceUv = {std::min(0.5f, float(recipe.sliceTexels) / float(w)),
                          std::min(0.5f, float(recipe.sliceTexels) / float(h))};
        region.sliceUnits = recipe.sliceUnits;
    }
    m_Regions[recipe.name] = region;
    return true;
}

const SpriteAtlas::Region* SpriteAtlas::Resolve(std::string_view sprite) const {
    if (auto it = m_Regions.find(sprite); it != m_Regions.end()) return &it->second;
    if (sprite.substr(0, kShopIconPrefix.size()) != kShopIconPrefix) return nullptr;
    // "ShopIcon_Pizza2_Truffle": first "ShopIcon_Pizza2_", then "ShopIcon_Pizza".
    const size_t skin = sprite.find('_', kShopIconPrefix.size());
    std::string_view family = sprite.substr(0, skin == std::string_view::npos ? sprite.size() : skin + 1);
    for (int pass = 0; pass < 2 && family.size() > kShopIconPrefix.size(); ++pass) {
        // Names sharing a prefix are neighbours in the sorted map, so checking the first one at or
        // after it is enough. With several siblings the alphabetically first is taken.
        auto it = m_Regions.lower_bound(family);
        if (it != m_Regions.end() && std::string_view(it->first).substr(0, family.size()) == family)
            return &it->second;
        // Drop the tier digit and the underscore.
        size_t end = family.size();
        // Stops at the prefix, and the loop condition then ends the search; a bare "ShopIcon_"
        // would otherwise match an unrelated icon.
        while (end > kShopIconPrefix.size() &&
               (family[end - 1] == '_' || (family[end - 1] >= '0' && family[end - 1] <= '9')))
            --end;
        family = family.substr(0, end);
    }
    return nullptr;
}

const SpriteAtlas::Region& SpriteAtlas::Find(std::string_view sprite) const {
    if (sprite.empty()) return m_White;
    const Region* region = Resolve(sprite);
    return region ? *region : m_Panel;
}

// Sorted by name, leaving out names that start with an underscore, such as the built-in cells.
std::vector<std::string> SpriteAtlas::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : m_Regions)
        if (entry.first.empty() || entry.first[0] != '_') names.push_back(entry.first);
    return names;
}

// Red is in the top byte and alpha in the lowest, so opaque red is 0xFF0000FF. Outside the image
// the result is 0, fully transparent.
uint32_t SpriteAtlas::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= kWidth || y >= m_Height) return 0;
    const uint8_t* px = &m_Pixels[(size_t(y) * kWidth + size_t(x)) * 4];
    return uint32_t(px[0]) << 24 | uint32_t(px[1]) << 16 | uint32_t(px[2]) << 8 | uint32_t(px[3]);
}

}  // namespace frontend
