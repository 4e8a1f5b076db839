// The sprite atlas painted in code: every sprite the booted game names is drawn, paintings differ,
// sprites never overlap, nine-sliced sprites stretch only where they are uniform, and unknown
// names fall back as documented.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "content/Boot.h"
#include "content/templates/DoorTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "frontend/meshes/SpriteAtlas.h"
#include "game/core/GameManager.h"
#include "game/runner/track/UpgradeDoor.h"
#include "game/screens/GuiManager.h"
#include "game/screens/LevelPassedPanel.h"
#include "game/screens/RateusPanel.h"
#include "game/screens/SettingsPanel.h"
#include "game/shop/ShopManager.h"
#include "support/EngineFixture.h"

namespace frontend_testing {
namespace {

using frontend::SpriteAtlas;

const SpriteAtlas& Atlas() {
    static const SpriteAtlas atlas = SpriteAtlas::MakeDefault();
    return atlas;
}

// A region's texels: its first column and row and its size.
struct Texels {
    int x, y, w, h;
};
Texels Of(const SpriteAtlas::Region& r) {
    const float W = float(Atlas().Width()), H = float(Atlas().Height());
    const int x0 = int(std::lround(r.uvMin.x * W - 0.5f)), y0 = int(std::lround(r.uvMin.y * H - 0.5f));
    return {x0, y0, int(std::lround(r.uvMax.x * W + 0.5f)) - x0, int(std::lround(r.uvMax.y * H + 0.5f)) - y0};
}

uint64_t Checksum(const Texels& t) {
    uint64_t sum = 1469598103934665603ull;
    for (int y = t.y; y < t.y + t.h; ++y)
        for (int x = t.x; x < t.x + t.w; ++x) sum = (sum ^ Atlas().PixelAt(x, y)) * 1099511628211ull;
    return sum;
}

// Texels that show (see-through backs and glows count).
int Visible(const Texels& t) {
    int count = 0;
    for (int y = t.y; y < t.y + t.h; ++y)
        for (int x = t.x; x < t.x + t.w; ++x) count += (Atlas().PixelAt(x, y) & 0xff) > 40;
    return count;
}

class SpriteAtlasSceneTest : public testing_support::EngineTest {};

// The screens, the world's signs and every sprite the game assigns later (switch and star states,
// chest icons, shop items, door icons per food) must be painted, not stand-ins.
TEST_F(SpriteAtlasSceneTest, EverySpriteTheBootedGameNamesIsPainted) {
    ASSERT_TRUE(content::Boot());
    game::GameManager* manager = nullptr;
    for (int i = 0; i < 60 && !(manager && manager->CurrentLevel); ++i) {
        Frames(1);
        manager = game::GameManager::Instance();
    }
    ASSERT_TRUE(manager && manager->CurrentLevel);
    game::GuiManager* gui = game::GuiManager::Instance();
    ASSERT_NE(gui, nullptr);
    gui->OpenShop();  // builds the shop's pages and cells
    Frames(2);

    std::set<std::string> names;
    std::function<void(const engine::GameObject&)> walk = [&](const engine::GameObject& o) {
        if (const auto* image = o.GetComponent<engine::Image>()) names.insert(image->GetSprite());
        if (const auto* door = o.GetComponent<game::UpgradeDoor>())
            names.insert(door->m_Sprites.begin(), door->m_Sprites.end());
        for (size_t i = 0; i < o.GetChildCount(); ++i) walk(*o.GetChild(i));
    };
    for (const auto& root : engine::World::Get().Roots()) walk(*root);
    if (const game::SettingsPanel* settings = gui->SettingsPanel.Get()) {
        names.insert(settings->OnSprite);
        names.insert(settings->OffSprite);
    }
    if (const game::RateusPanel* rate = gui->RateusPanel.Get()) {
        names.insert(rate->PressedSprite);
        names.insert(rate->UnpressedSprite);
    }
    if (const game::LevelPassedPanel* passed = gui->LevelPassedPanel.Get())
        for (const game::ChestItem& chest : passed->Chests) names.insert(chest.ChestIcon);
    ASSERT_NE(game::ShopManager::Instance(), nullptr);
    for (const auto& item : game::ShopManager::Instance()->Items()) names.insert(item->Icon);
    for (std::string_view icon : content::DoorTemplates::UpgradeIcons) names.emplace(icon);

    EXPECT_GT(names.size(), 80u) << "the walk saw the screens, the shop and the level";
    for (const std::string& name : names) {
        EXPECT_TRUE(Atlas().Draws(name)) << '"' << name << "\" is drawn as a stand-in panel";
        if (name.empty() || !Atlas().Draws(name)) continue;
        const Texels t = Of(Atlas().Find(name));
        EXPECT_GT(Visible(t), t.w * t.h / 20) << name << " is nearly empty";
    }
}

// Pictures must differ (a copy-pasted painter shows here); panels of one colour may share a look.
TEST(SpriteAtlasTest, PicturesDifferAndNothingOverlaps) {
    const std::vector<std::string> names = Atlas().Names();
    ASSERT_GT(names.size(), 100u);
    // Pictures painted alike on purpose.
    const std::set<std::pair<std::string, std::string>> alike = {{"Video", "VideoBadge"},
                                                                 {"ChestGlow", "FoodGlow"}};
    std::map<uint64_t, std::string> seen;
    std::vector<Texels> placed;
    for (const std::string& name : names) {
        const Texels t = Of(Atlas().Find(name));
        ASSERT_GE(t.x, 0) << name;
        ASSERT_GE(t.y, 0) << name;
        ASSERT_LE(t.x + t.w, Atlas().Width()) << name;
        ASSERT_LE(t.y + t.h, Atlas().Height()) << name;
        for (const Texels& o : placed)
            EXPECT_TRUE(t.x + t.w <= o.x || o.x + o.w <= t.x || t.y + t.h <= o.y || o.y + o.h <= t.y)
                << name << " overlaps another sprite";
        placed.push_back(t);
        if (Atlas().Find(name).Sliced()) continue;
        const auto [it, fresh] = seen.emplace(Checksum(t), name);
        if (!fresh) {
            EXPECT_TRUE(alike.count({it->second, name})) << it->second << " and " << name << " look the same";
        }
    }
}

// Stretching repeats the middle bands of a sliced sprite: across the middle column every row must
// be the same, and down the middle row the outline must not move, or wide or tall panels would
// smear their rounded corners.
TEST(SpriteAtlasTest, NineSlicedSpritesAreUniformWhereTheyStretch) {
    int sliced = 0;
    for (const std::string& name : Atlas().Names()) {
        const SpriteAtlas::Region& r = Atlas().Find(name);
        if (!r.Sliced()) continue;
        ++sliced;
        const Texels t = Of(r);
        const int left = int(std::lround(r.sliceUv.x * float(t.w))),
                  top = int(std::lround(r.sliceUv.y * float(t.h)));
        ASSERT_LE(2 * left, t.w) << name;
        ASSERT_LE(2 * top, t.h) << name;
        int uneven = 0;
        for (int y = t.y; y < t.y + t.h; ++y)
            for (int x = t.x + left; x < t.x + t.w - left; ++x)
                uneven += Atlas().PixelAt(x, y) != Atlas().PixelAt(t.x + left, y);
        for (int x = t.x; x < t.x + t.w; ++x)
            for (int y = t.y + top; y < t.y + t.h - top; ++y)
                uneven += (Atlas().PixelAt(x, y) & 0xff) != (Atlas().PixelAt(x, t.y + top) & 0xff);
        EXPECT_EQ(uneven, 0) << name;
    }
    EXPECT_GT(sliced, 20);
}

// The level-passed screen fills the colour picture over the silhouette: both must cover the same
// shape.
TEST(SpriteAtlasTest, LockedFoodsAreSilhouettesOfTheirUnlockedPictures) {
    for (const char* food : {"Pizza", "Donut", "Hotdog", "Hamburger"}) {
        const Texels locked = Of(Atlas().Find(std::string(food) + "Locked"));
        const Texels unlocked = Of(Atlas().Find(std::string(food) + "Unlocked"));
        ASSERT_EQ(locked.w, unlocked.w);
        int differ = 0, cover = 0;
        for (int y = 0; y < locked.h; ++y)
            for (int x = 0; x < locked.w; ++x) {
                const bool a = (Atlas().PixelAt(locked.x + x, locked.y + y) & 0xff) > 128;
                const bool b = (Atlas().PixelAt(unlocked.x + x, unlocked.y + y) & 0xff) > 128;
                differ += a != b;
                cover += a;
            }
        EXPECT_GT(cover, locked.w * locked.h / 5) << food;
        EXPECT_LT(differ, cover / 50 + 1) << food;
    }
}

TEST(SpriteAtlasTest, EmptyUnknownAndUnpaintedShopNamesFallBackAsDocumented) {
    const SpriteAtlas::Region& white = Atlas().Find("");
    EXPECT_EQ(white.uvMin, white.uvMax) << "one texel, so the quad takes the image's colour";
    const int x = int(white.uvMin.x * float(Atlas().Width())),
              y = int(white.uvMin.y * float(Atlas().Height()));
    EXPECT_EQ(Atlas().PixelAt(x, y), 0xffffffffu);

    const SpriteAtlas::Region& unknown = Atlas().Find("NoSuchSprite");
    EXPECT_FALSE(Atlas().Draws("NoSuchSprite"));
    EXPECT_GT(Visible(Of(unknown)), 0) << "a panel stands in";
    EXPECT_NE(unknown.uvMin, Atlas().Find("Coin").uvMin);

    // A shop item without a painting of its own borrows its kind's and tier's, then its kind's.
    struct Case {
        const char* name;
        const char* family;  // every acceptable sibling starts so; "" when none is
    };
    const Case cases[] = {
        {"ShopIcon_Pizza2_Truffle", "ShopIcon_Pizza2_"},
        {"ShopIcon_Donut7_Classic", "ShopIcon_Donut"},
        {"ShopIcon_Hand_Disco", "ShopIcon_Hand_"},
        {"ShopIcon_Wok1_Classic", ""},
        {"ShopIcon_", ""},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Atlas().Has(c.name)) << c.name;
        EXPECT_EQ(Atlas().Draws(c.name), c.family[0] != '\0') << c.name;
        if (c.family[0] == '\0') continue;
        const SpriteAtlas::Region& region = Atlas().Find(c.name);
        bool sibling = false;
        for (const std::string& name : Atlas().Names())
            sibling |= name.rfind(c.family, 0) == 0 && Atlas().Find(name).uvMin == region.uvMin;
        EXPECT_TRUE(sibling) << c.name;
    }
}

}  // namespace
}  // namespace frontend_testing
