/*
 * Tests that track pieces take their platform and edge materials from the theme that matches the
 * current level's food type. The fixture builds one theme per food and registers level templates
 * whose pieces differ in slot count, slot order and the place of the renderer. Levels have to be
 * registered before Start brings up the manager, and a frame has to pass before the slots are
 * read. The tests then find pieces by name in the manager's current level.
 */
#include "game/runner/track/PlatformMaterialAdjuster.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Resources.h"
#include "game/config/LevelCatalogue.h"
#include "game/core/GameManager.h"
#include "game/core/GameManagerFixture.h"
#include "game/core/ThemeSettings.h"

namespace {

using game::PlatformMaterialAdjuster;
using Materials = std::vector<std::shared_ptr<engine::Material>>;

// The position in this list is the food type, since SetUp adds the themes in the same order: a
// level of type 2 wears "HotdogPlatform" and "HotdogEdge".
constexpr const char* kFoods[] = {"Pizza", "Donut", "Hotdog", "Hamburger"};

class AdjusterPlatformMaterialTest : public game_testing::GameManagerTest {
protected:
    void SetUp() override {
        themes = std::make_shared<game::ThemeSettings>();
        for (const char* food : kFoods) {
            game::Theme theme;
            theme.PlatformMaterial = engine::Material::Create(std::string(food) + "Platform");
            theme.PlatformEdgeMaterial = engine::Material::Create(std::string(food) + "Edge");
            themes->Themes.push_back(theme);
        }
    }

    // Level `number` of food `type`: track pieces "Plain", "Reversed" (three slots), "Outer"
    // (its renderer on the child "Mesh", named on the adjuster) and "Short" (one slot).
    void RegisterLevel(int number, int type) {
        const std::string path = game::LevelCatalogue::LevelPath("FoodLevels", number);
        // The lambda runs when the level is instantiated, after this function has returned, so it
        // holds `type` by value and reaches `authored` through the fixture.
        engine::Resources::Register(
            path, engine::Template(path, [this, type](engine::GameObject& root) {
                root.AddComponent<game::Level>()->Type = type;
                Piece(root, "Plain", false, 2);
                Piece(root, "Reversed", true, 3);
                engine::GameObject* outer = engine::GameObject::Create("Outer", &root);
                auto* mesh = engine::GameObject::Create("Mesh", outer)->AddComponent<engine::MeshRenderer>();
                mesh->SetSharedMaterials({authored, authored});
                // The renderer sits on a child here, so the adjuster is told which one to use.
                // Piece leaves this field unset, and the adjuster then works with the renderer on
                // its own object.
                outer->AddComponent<PlatformMaterialAdjuster>()->m_MeshRenderer = mesh;
                Piece(root, "Short", false, 1);
            }));
    }
    void Piece(engine::GameObject& level, const std::string& name, bool reversed, int slots) {
        engine::GameObject* piece = engine::GameObject::Create(name, &level);
        // Each slot starts with the same material, so a slot that differs later was written by the
        // adjuster.
        piece->AddComponent<engine::MeshRenderer>()->SetSharedMaterials(Materials(size_t(slots), authored));
        piece->AddComponent<PlatformMaterialAdjuster>()->m_Reversed = reversed;
    }

    game::GameManager* Start(int levels) {
        game::GameManager* manager =
            StartManager(levels, [this](game::GameManager& m) { m.ThemeSettings = themes; });
        Frames(1);  // the pieces' first frame
        return manager;
    }

    // The slots of the renderer on `piece` (or on its child "Mesh") of the current level.
    static Materials Slots(game::GameManager& manager, const std::string& piece) {
        engine::Transform* found = manager.CurrentLevel->GetTransform().Find(piece);
        // An unknown name gives an empty list, which fails the caller's comparison instead of
        // dereferencing null.
        if (!found) return {};
        // "Outer" has its renderer on this child; the other pieces have no such child and are read
        // directly.
        if (engine::Transform* mesh = found->Find("Mesh")) found = mesh;
        return found->GetGameObject().GetComponent<engine::MeshRenderer>()->GetSharedMaterials();
    }

    std::shared_ptr<game::ThemeSettings> themes;
    std::shared_ptr<engine::Material> authored = engine::Material::Create("Authored");
};

TEST_F(AdjusterPlatformMaterialTest, PiecesWearTheCurrentLevelsThemeInTheirSlotOrder) {
    for (int type = 0; type < 4; ++type) RegisterLevel(type + 1, type);
    game::GameManager* manager = Start(4);
    for (int type = 0; type < 4; ++type) {
        SCOPED_TRACE(kFoods[type]);
        const game::Theme& theme = themes->Themes[size_t(type)];
        // The edge material goes in slot 0 and the platform material in slot 1. A reversed piece
        // swaps the two, and its third slot keeps the authored material.
        EXPECT_EQ(Slots(*manager, "Plain"), (Materials{theme.PlatformEdgeMaterial, theme.PlatformMaterial}));
        EXPECT_EQ(Slots(*manager, "Reversed"),
                  (Materials{theme.PlatformMaterial, theme.PlatformEdgeMaterial, authored}));
        EXPECT_EQ(Slots(*manager, "Outer"), (Materials{theme.PlatformEdgeMaterial, theme.PlatformMaterial}));
        // The theme's assets are listed, never changed or copied.
        EXPECT_EQ(theme.PlatformMaterial->GetName(), std::string(kFoods[type]) + "Platform");
        PassLevel(*manager);
        // The next level's pieces need a first frame of their own before the following pass reads
        // their slots.
        Frames(1);
    }
}

TEST_F(AdjusterPlatformMaterialTest, APieceWithOneSlotIsReportedAndKeepsItsMaterial) {
    RegisterLevel(1, 0);
    game::GameManager* manager = Start(1);
    // With one slot the piece is left alone entirely; slot 0 is not filled with the edge material.
    EXPECT_EQ(Slots(*manager, "Short"), Materials{authored});
    EXPECT_TRUE(LogHasError("PlatformMaterialAdjuster on 'Short' needs two material slots"));
}

TEST_F(AdjusterPlatformMaterialTest, WithoutAThemeForTheLevelNothingChanges) {
    RegisterLevel(1, 2);
    // Themes 0 and 1 remain, so type 2 is one past the end of the list.
    themes->Themes.resize(2);
    game::GameManager* manager = Start(1);
    EXPECT_EQ(Slots(*manager, "Plain"), (Materials{authored, authored}));
    EXPECT_TRUE(LogHasError("PlatformMaterialAdjuster on 'Plain': no theme for food type 2"));
}

TEST_F(AdjusterPlatformMaterialTest, APieceWithoutARendererIsReported) {
    engine::GameObject* piece = engine::GameObject::Create("Bare");
    piece->AddComponent<PlatformMaterialAdjuster>();
    // This level's type has a theme, so what the bare piece lacks is its renderer.
    RegisterLevel(1, 0);
    Start(1);
    EXPECT_TRUE(LogHasError("PlatformMaterialAdjuster on 'Bare'"));
}

}  // namespace
