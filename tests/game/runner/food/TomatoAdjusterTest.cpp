/*
 * Tests how burning swaps the material of a sauce object that has a skinned renderer, a plain one,
 * both or neither. The fixture puts the component on a bare object and hands it the burnt
 * material, and each test assigns the renderers it needs before calling Burn. One renderer
 * changes, in slot 0, and with none assigned the call only has to log a message.
 */
#include "game/runner/food/TomatoAdjuster.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMesh.h"
#include "support/EngineFixture.h"

using game::TomatoAdjuster;

namespace {

class TomatoAdjusterTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        sauce = engine::GameObject::Create("Sauce");
        adjuster = sauce->AddComponent<TomatoAdjuster>();
        adjuster->m_Material = burnt;
    }
    // The materials are made when the fixture is constructed, so `burnt` exists by the time SetUp
    // assigns it.
    std::shared_ptr<engine::Material> burnt = engine::Material::Create("Burnt");
    std::shared_ptr<engine::Material> fresh = engine::Material::Create("Fresh");
    std::shared_ptr<engine::Material> second = engine::Material::Create("Second");
    engine::GameObject* sauce = nullptr;
    TomatoAdjuster* adjuster = nullptr;
};

TEST_F(TomatoAdjusterTest, BurningPrefersTheDeformableRendererAndKeepsTheOtherSlots) {
    auto* skinned = sauce->AddComponent<engine::SkinnedMesh>();
    auto* plain = sauce->AddComponent<engine::MeshRenderer>();
    // The second slot is there to show that burning replaces slot 0 and leaves slot 1 as it was.
    skinned->SetSharedMaterials({fresh, second});
    plain->SetSharedMaterials({fresh});
    adjuster->m_SkinnedMeshRenderer = skinned;
    adjuster->m_MeshRenderer = plain;
    adjuster->Burn();
    EXPECT_EQ(skinned->GetSharedMaterials(), (std::vector<std::shared_ptr<engine::Material>>{burnt, second}));
    EXPECT_EQ(plain->GetSharedMaterial(0), fresh);
}

TEST_F(TomatoAdjusterTest, WithoutADeformableRendererThePlainOneBurns) {
    auto* plain = sauce->AddComponent<engine::MeshRenderer>();
    plain->SetSharedMaterials({fresh});
    adjuster->m_MeshRenderer = plain;
    adjuster->Burn();
    EXPECT_EQ(plain->GetSharedMaterial(0), burnt);
}

TEST_F(TomatoAdjusterTest, NothingToBurnIsReported) {
    adjuster->Burn();
    EXPECT_TRUE(engine::Debug::Contains("TomatoAdjuster on 'Sauce' lacks"));
}

}  // namespace
