/*
 * Tests that a dough model can switch between its normal and burnt textures without touching the
 * material asset it shares with other models. The fixture gives each model the same asset, so a
 * write to the wrong material would show on the asset or on the second model. The dough entry
 * supplies the main and bump textures and the crust entry the second main texture, from index 1
 * when burnt and index 0 when not.
 */
#include "game/runner/track/DoughMaterialAdjuster.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMesh.h"
#include "support/EngineFixture.h"

namespace {

using game::DoughMaterialAdjuster;

class AdjusterDoughMaterialTest : public testing_support::EngineTest {
protected:
    // A dough model whose mesh lists the shared `asset`.
    DoughMaterialAdjuster* Dough(const std::string& name) {
        engine::GameObject* object = engine::GameObject::Create(name);
        auto* mesh = object->AddComponent<engine::SkinnedMesh>();
        mesh->SetSharedMaterial(asset);
        auto* adjuster = object->AddComponent<DoughMaterialAdjuster>();
        adjuster->m_DoughMaterials = {{"DoughMain", "DoughNormal"}, {"BurntDoughMain", "BurntDoughNormal"}};
        adjuster->m_CrustMaterials = {{"CrustMain", "CrustNormal"}, {"BurntCrustMain", "BurntCrustNormal"}};
        adjuster->m_SkinnedMeshRenderer = mesh;
        return adjuster;
    }
    // Reads the slot anew on each call, because ChangeMaterials puts a different material there
    // and a pointer taken earlier would still be the shared asset.
    static std::shared_ptr<engine::Material> MaterialOf(DoughMaterialAdjuster& adjuster) {
        return adjuster.m_SkinnedMeshRenderer->GetSharedMaterial(0);
    }

    std::shared_ptr<engine::Material> asset = engine::Material::Create("Dough");
};

TEST_F(AdjusterDoughMaterialTest, EachSetPutsItsTexturesOnTheModelsOwnMaterial) {
    struct Case {
        bool burn;
        const char *main, *second, *bump;
    };
    // The burnt case runs first, so the second pass also shows that the same model can go back to
    // its normal textures.
    const Case cases[] = {{true, "BurntDoughMain", "BurntCrustMain", "BurntDoughNormal"},
                          {false, "DoughMain", "CrustMain", "DoughNormal"}};
    DoughMaterialAdjuster* dough = Dough("Dough");
    DoughMaterialAdjuster* other = Dough("OtherDough");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.burn);
        dough->ChangeMaterials(c.burn);
        const auto material = MaterialOf(*dough);
        EXPECT_NE(material, asset);
        EXPECT_EQ(material->GetTexture("_MainTex"), c.main);
        EXPECT_EQ(material->GetTexture("_MainTex2"), c.second);
        EXPECT_EQ(material->GetTexture("_BumpMap"), c.bump);
    }
    // The shared asset and the other model using it are untouched.
    EXPECT_FALSE(asset->HasTexture("_MainTex"));
    EXPECT_EQ(MaterialOf(*other), asset);
}

TEST_F(AdjusterDoughMaterialTest, AMissingSetOrRendererIsReportedAndChangesNothing) {
    DoughMaterialAdjuster* dough = Dough("Dough");
    // The dough list still has both entries; a crust list without index 1 is enough to stop the
    // change.
    dough->m_CrustMaterials.resize(1);
    dough->ChangeMaterials(true);
    EXPECT_TRUE(engine::Debug::Contains("DoughMaterialAdjuster on 'Dough' lacks its burnt texture set"));
    EXPECT_EQ(MaterialOf(*dough), asset);
    EXPECT_FALSE(asset->HasTexture("_MainTex"));

    // Both lists still have index 0, so asking for the normal set leaves the cleared renderer as
    // the only thing lacking.
    dough->m_SkinnedMeshRenderer.Reset();
    dough->ChangeMaterials(false);
    EXPECT_TRUE(engine::Debug::Contains("DoughMaterialAdjuster on 'Dough' has no renderer"));
}

}  // namespace
