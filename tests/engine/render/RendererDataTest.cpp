/*
 * Checks the state that renderers, skinned meshes, particle effects and the global render
 * environment keep, without drawing anything. Objects are built in code, and wrong use is
 * recognised by the log lines it leaves as well as by the value returned. Timing of effects
 * depends on advancing frames, while material, blend shape and fog changes are read back at once.
 * The global environment needs an engine reset to return to its defaults.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/SkinnedMesh.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class RendererDataTest : public testing_support::EngineTest {};

TEST_F(RendererDataTest, GetMaterialClonesOnceAndLeavesTheAssetAlone) {
    auto asset = Material::Create("Dough", glm::vec4(1, 0, 0, 1));
    asset->SetFloat("_Blend", 0.25f);
    asset->SetTexture("_MainTex", "dough_albedo");

    auto* a = GameObject::Create("a")->AddComponent<MeshRenderer>();
    auto* b = GameObject::Create("b")->AddComponent<MeshRenderer>();
    a->SetMeshName("PizzaDough");
    a->SetSharedMaterial(asset);
    b->SetSharedMaterial(asset);

    // The first access copies the asset and puts the copy in this renderer's slot. Later edits to
    // the copy therefore cannot reach the asset or another renderer that shares it.
    auto instance = a->GetMaterial();
    ASSERT_NE(instance, nullptr);
    EXPECT_NE(instance, asset);
    EXPECT_EQ(a->GetMaterial(), instance) << "a second access reuses the instance";
    EXPECT_EQ(a->GetSharedMaterial(), instance) << "the slot now holds the instance";
    EXPECT_EQ(instance->GetName(), "Dough (Instance)");
    EXPECT_FLOAT_EQ(instance->GetFloat("_Blend"), 0.25f);
    EXPECT_EQ(instance->GetTexture("_MainTex"), "dough_albedo");

    instance->SetFloat("_Blend", 0.9f);
    instance->SetColor(glm::vec4(0, 1, 0, 1));
    EXPECT_FLOAT_EQ(asset->GetFloat("_Blend"), 0.25f);
    EXPECT_EQ(asset->GetColor(), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(b->GetSharedMaterial(), asset) << "other renderers keep the asset";
    EXPECT_FALSE(b->IsMaterialInstanced());

    a->SetSharedMaterial(asset);
    EXPECT_FALSE(a->IsMaterialInstanced()) << "assigning an asset drops the instance";
    // After the asset is assigned again, the next access must make a new copy and not bring back
    // the edited one, whose _Blend is 0.9.
    EXPECT_NE(a->GetMaterial(), instance);
}

TEST_F(RendererDataTest, MissingMaterialsAndPropertiesAreReported) {
    auto* r = GameObject::Create("Item")->AddComponent<MeshRenderer>();
    r->SetMeshName("Hotdog");
    EXPECT_EQ(r->GetMaterial(), nullptr);
    EXPECT_TRUE(Debug::Contains("MeshRenderer 'Hotdog' on 'Item'"));

    Material m("Plain");
    // Clearing first ensures that the message checked below comes from this lookup and not from
    // the missing material above.
    Debug::ClearLines();
    EXPECT_FLOAT_EQ(m.GetFloat("_Missing"), 0.0f);
    EXPECT_TRUE(Debug::Contains("'_Missing'"));
    EXPECT_EQ(m.GetTexture("_None"), "");
}

TEST_F(RendererDataTest, BlendShapeWeightsClampAndBadIndicesAreIgnoredWithAnError) {
    auto* mesh = GameObject::Create("Burger")->AddComponent<SkinnedMesh>();
    mesh->SetMeshName("BurgerBun");
    mesh->SetBlendShapeNames({"Open", "Squash"});
    // Two names give two weights, so the valid indices are 0 and 1, and an unknown name answers
    // -1.
    ASSERT_EQ(mesh->GetBlendShapeCount(), 2);
    EXPECT_EQ(mesh->GetBlendShapeIndex("Squash"), 1);
    EXPECT_EQ(mesh->GetBlendShapeIndex("Nope"), -1);

    struct Case {
        float set, expect;
    };
    // Weights run from 0 to 100: -5 becomes 0 and 130 becomes 100, while values inside the range
    // pass unchanged. The last case leaves 100 in slot 1, which the final check relies on.
    for (const Case& c :
         {Case{42.5f, 42.5f}, Case{-5.0f, 0.0f}, Case{130.0f, 100.0f}, Case{100.0f, 100.0f}}) {
        mesh->SetBlendShapeWeight(1, c.set);
        EXPECT_FLOAT_EQ(mesh->GetBlendShapeWeight(1), c.expect) << "set " << c.set;
    }
    EXPECT_FLOAT_EQ(mesh->GetBlendShapeWeight(0), 0.0f);

    // Covers just below the range, the first index past the end, and one far outside. The front
    // line after clearing belongs to the setter, so writing must report the error itself and not
    // leave it to the read.
    for (int bad : {-1, 2, 1000}) {
        Debug::ClearLines();
        mesh->SetBlendShapeWeight(bad, 50.0f);
        EXPECT_FLOAT_EQ(mesh->GetBlendShapeWeight(bad), 0.0f);
        EXPECT_TRUE(Debug::Contains("BurgerBun")) << "index " << bad;
        EXPECT_EQ(Debug::Lines().front().level, LogLevel::Error);
    }
    EXPECT_FLOAT_EQ(mesh->GetBlendShapeWeight(0), 0.0f);
    // Neither valid slot may have changed, so a bad index is dropped and not clamped to the
    // nearest slot.
    EXPECT_FLOAT_EQ(mesh->GetBlendShapeWeight(1), 100.0f);
}

TEST_F(RendererDataTest, ParticleEffectStopsAfterItsDurationOfGameTime) {
    auto* fx = GameObject::Create("Smoke")->AddComponent<ParticleEffect>();
    fx->SetDuration(0.5f);
    fx->Play();
    Frames(20);  // 0.33 s
    EXPECT_TRUE(fx->IsPlaying());
    Frames(12);  // 0.53 s
    EXPECT_FALSE(fx->IsPlaying());
    fx->Play();
    fx->Play();
    // Playing again while already playing still counts, so one start before and two here make
    // three.
    EXPECT_EQ(fx->GetPlayCount(), 3);

    fx->SetLooping(true);
    // One second is twice the duration, so without looping the effect would have ended halfway.
    Frames(60);
    EXPECT_TRUE(fx->IsPlaying());
    fx->GetGameObject().SetActive(false);
    // No frame runs in between: deactivating the object has to stop even a looping effect
    // immediately.
    EXPECT_FALSE(fx->IsPlaying());
}

TEST_F(RendererDataTest, PlayOnAwakeStartsBeforeTheFirstFrameAndOnEachReenable) {
    auto* fx = GameObject::Create("Confetti")->AddComponent<ParticleEffect>();
    // The flag is set after the component has been added, so the effect has to look at it again by
    // the first frame, not just when it is created.
    fx->SetPlayOnAwake(true);
    Frames(1);
    EXPECT_TRUE(fx->IsPlaying());
    EXPECT_EQ(fx->GetPlayCount(), 1);
    fx->SetEnabled(false);
    fx->SetEnabled(true);
    // Disabling and enabling starts it again without a frame in between.
    EXPECT_EQ(fx->GetPlayCount(), 2);
}

TEST_F(RendererDataTest, RenderEnvironmentResetsWithTheEngine) {
    RenderEnvironment::SetFogEnabled(true);
    RenderEnvironment::SetFogColor(glm::vec4(1, 0, 0, 1));
    RenderEnvironment::SetSkyMaterial(Material::Create("Sky"));
    // The end lies before the start, so the call is reported and the end distance keeps its
    // earlier value of 300.
    RenderEnvironment::SetFogRange(10.0f, 5.0f);
    EXPECT_TRUE(Debug::Contains("Fog range"));
    EXPECT_FLOAT_EQ(RenderEnvironment::GetFogEnd(), 300.0f);
    // These settings are global and belong to no scene object, so without this reset they would
    // carry over to whatever runs next.
    Statics::ResetAll();
    EXPECT_FALSE(RenderEnvironment::IsFogEnabled());
    EXPECT_EQ(RenderEnvironment::GetSkyMaterial(), nullptr);
}

}  // namespace
