// The sprite atlas painted in code: the sprites the templates and screens name are there and
// painted, cells never bleed into each other, and unknown names fall back as documented.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/templates/DoorTemplates.h"
#include "frontend/meshes/SpriteAtlas.h"

namespace frontend_testing {
namespace {

using frontend::SpriteAtlas;

const SpriteAtlas& Atlas() {
    static const SpriteAtlas atlas = SpriteAtlas::MakeDefault();
    return atlas;
}

// The sum of a region's red channel: differs between any two distinct paintings.
long RedSum(const SpriteAtlas::Region& r) {
    const int x0 = int(std::lround(r.uvMin.x * SpriteAtlas::kSize)),
              y0 = int(std::lround(r.uvMin.y * SpriteAtlas::kSize));
    long sum = 0;
    for (int y = y0; y < y0 + SpriteAtlas::kCell - 1; ++y)
        for (int x = x0; x < x0 + SpriteAtlas::kCell - 1; ++x) sum += long(Atlas().PixelAt(x, y) >> 24);
    return sum;
}

// Opaque pixels inside a region.
int Opaque(const SpriteAtlas::Region& r) {
    const int x0 = int(std::lround(r.uvMin.x * SpriteAtlas::kSize)),
              x1 = int(std::lround(r.uvMax.x * SpriteAtlas::kSize));
    const int y0 = int(std::lround(r.uvMin.y * SpriteAtlas::kSize)),
              y1 = int(std::lround(r.uvMax.y * SpriteAtlas::kSize));
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) count += (Atlas().PixelAt(x, y) & 0xff) > 200;
    return count;
}

TEST(SpriteAtlasTest, EverySpriteTheDoorsAndScreensNameIsPainted) {
    std::vector<std::string> names;
    for (std::string_view icon : content::DoorTemplates::UpgradeIcons) names.emplace_back(icon);
    for (std::string_view icon : {content::DoorTemplates::ThickCrustIcon,
                                  content::DoorTemplates::ThinCrustIcon, content::DoorTemplates::BakerIcon,
                                  content::DoorTemplates::SellerIcon, content::DoorTemplates::DoughIcon})
        names.emplace_back(icon);
    for (const char* ui :
         {"Coin", "HighScoreBadge", "SettingsIcon", "RestartIcon", "ShopIcon", "Video", "VideoBadge"})
        names.emplace_back(ui);
    for (const std::string& name : names) {
        ASSERT_TRUE(Atlas().Has(name)) << name;
        const SpriteAtlas::Region& r = Atlas().Find(name);
        const int cell = SpriteAtlas::kCell * SpriteAtlas::kCell;
        EXPECT_GT(Opaque(r), cell / 8) << name << " is mostly empty";
    }
    // The icons differ from each other: a copy-paste of one painter would show here.
    for (size_t i = 0; i < names.size(); ++i)
        for (size_t j = i + 1; j < names.size(); ++j) {
            if (names[i] == "Video" && names[j] == "VideoBadge") continue;  // one painting for both
            EXPECT_NE(RedSum(Atlas().Find(names[i])), RedSum(Atlas().Find(names[j])))
                << names[i] << " " << names[j];
        }
}

TEST(SpriteAtlasTest, RegionsStayInsideTheirOwnCells) {
    const float texel = 1.0f / float(SpriteAtlas::kSize);
    for (const std::string& name : Atlas().Names()) {
        const SpriteAtlas::Region& r = Atlas().Find(name);
        ASSERT_LT(r.uvMin.x, r.uvMax.x) << name;
        ASSERT_LT(r.uvMin.y, r.uvMax.y) << name;
        // Half a texel in from the cell's edges, so linear filtering never samples a neighbour.
        const float cell = float(SpriteAtlas::kCell) * texel;
        const float cx = std::floor(r.uvMin.x / cell) * cell, cy = std::floor(r.uvMin.y / cell) * cell;
        EXPECT_NEAR(r.uvMin.x - cx, texel * 0.5f, 1e-6f) << name;
        EXPECT_NEAR(cx + cell - r.uvMax.x, texel * 0.5f, 1e-6f) << name;
        EXPECT_NEAR(r.uvMin.y - cy, texel * 0.5f, 1e-6f) << name;
    }
}

TEST(SpriteAtlasTest, AnEmptyNameIsPlainColourAndAnUnknownOneAPanel) {
    const SpriteAtlas::Region& white = Atlas().Find("");
    EXPECT_EQ(white.uvMin, white.uvMax) << "one texel, so the quad takes the image's colour";
    const int x = int(white.uvMin.x * SpriteAtlas::kSize), y = int(white.uvMin.y * SpriteAtlas::kSize);
    EXPECT_EQ(Atlas().PixelAt(x, y), 0xffffffffu);
    const SpriteAtlas::Region& unknown = Atlas().Find("NoSuchSprite");
    EXPECT_FALSE(Atlas().Has("NoSuchSprite"));
    EXPECT_GT(Opaque(unknown), 0) << "a panel stands in";
    EXPECT_NE(unknown.uvMin, Atlas().Find("Coin").uvMin);
}

}  // namespace
}  // namespace frontend_testing
