// Canvases into triangles: where images land on the screen and in the world, how fills cut them,
// how texts are placed, and what stands in for sprites the atlas lacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/meshes/SpriteAtlas.h"
#include "frontend/world/UiCollector.h"
#include "support/EngineFixture.h"

namespace frontend_testing {
namespace {

using frontend::QuadVertex;
using frontend::SpriteAtlas;
using frontend::UiCollector;

struct Extent {
    glm::vec3 lo{1e9f}, hi{-1e9f};
    glm::vec2 uvLo{1e9f}, uvHi{-1e9f};
};
Extent Of(const std::vector<QuadVertex>& v, size_t from = 0) {
    Extent e;
    for (size_t i = from; i < v.size(); ++i) {
        e.lo = glm::min(e.lo, v[i].position);
        e.hi = glm::max(e.hi, v[i].position);
        e.uvLo = glm::min(e.uvLo, v[i].uv);
        e.uvHi = glm::max(e.uvHi, v[i].uv);
    }
    return e;
}

class UiCollectorTest : public testing_support::EngineTest {
protected:
    const SpriteAtlas atlas = SpriteAtlas::MakeDefault();

    engine::GameObject* ScreenCanvas() {
        engine::GameObject* root = engine::GameObject::Create("Canvas");
        root->AddComponent<engine::Canvas>()->SetReferenceResolution({1080.0f, 1920.0f});
        return root;
    }
    static engine::GameObject* Element(engine::GameObject& parent, glm::vec2 anchor, glm::vec2 pivot,
                                       glm::vec2 position, glm::vec2 size) {
        engine::GameObject* o = engine::GameObject::Create("Element", &parent);
        auto* rect = o->AddComponent<engine::RectTransform>();
        rect->SetAnchors(anchor, anchor);
        rect->SetPivot(pivot);
        rect->SetAnchoredPosition(position);
        rect->SetSizeDelta(size);
        return o;
    }
};

TEST_F(UiCollectorTest, ScreenElementsLandInPixelsScaledFromTheReferenceCanvas) {
    engine::GameObject* canvas = ScreenCanvas();
    // Top right, 40 units in, 320 x 96: on a 540 x 960 screen the canvas is scaled by a half.
    engine::GameObject* e = Element(*canvas, {1.0f, 1.0f}, {1.0f, 1.0f}, {-40.0f, -40.0f}, {320.0f, 96.0f});
    e->AddComponent<engine::Image>()->SetSprite("Coin");
    UiCollector ui(atlas);
    std::vector<QuadVertex> out;
    ui.AddScreenCanvas(*canvas->GetComponent<engine::Canvas>(), {540.0f, 960.0f}, out);
    ASSERT_EQ(out.size(), 6u);
    const Extent x = Of(out);
    EXPECT_NEAR(x.hi.x, 540.0f - 20.0f, 1e-3f);
    EXPECT_NEAR(x.lo.x, 540.0f - 20.0f - 160.0f, 1e-3f);
    EXPECT_NEAR(x.hi.y, 960.0f - 20.0f, 1e-3f);
    EXPECT_NEAR(x.lo.y, 960.0f - 20.0f - 48.0f, 1e-3f);
    const SpriteAtlas::Region& coin = atlas.Find("Coin");
    EXPECT_NEAR(x.uvLo.x, coin.uvMin.x, 1e-6f);
    EXPECT_NEAR(x.uvHi.y, coin.uvMax.y, 1e-6f);

    // Hidden elements and clear images draw nothing.
    e->SetActive(false);
    engine::GameObject* clear = Element(*canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {100.0f, 100.0f});
    clear->AddComponent<engine::Image>()->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    out.clear();
    ui.AddScreenCanvas(*canvas->GetComponent<engine::Canvas>(), {540.0f, 960.0f}, out);
    EXPECT_TRUE(out.empty());
}

TEST_F(UiCollectorTest, FillsCutTheImageAndKeepItsTextureInPlace) {
    const engine::Rect rect{{0.0f, 0.0f}, {200.0f, 100.0f}};
    engine::GameObject* o = engine::GameObject::Create("Bar");
    auto* image = o->AddComponent<engine::Image>();
    image->SetSprite("Coin");
    const SpriteAtlas::Region& coin = atlas.Find("Coin");

    struct Case {
        engine::Image::FillMethod method;
        int origin;
        float amount;
        glm::vec2 lo, hi;  // expected covered rectangle
    };
    using F = engine::Image::FillMethod;
    const Case cases[] = {
        {F::Horizontal, 0, 0.5f, {0.0f, 0.0f}, {100.0f, 100.0f}},
        {F::Horizontal, 1, 0.25f, {150.0f, 0.0f}, {200.0f, 100.0f}},
        {F::Vertical, 0, 0.3f, {0.0f, 0.0f}, {200.0f, 30.0f}},
        {F::Vertical, 1, 0.5f, {0.0f, 50.0f}, {200.0f, 100.0f}},
        {F::None, 0, 0.1f, {0.0f, 0.0f}, {200.0f, 100.0f}},
    };
    for (const Case& c : cases) {
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillAmount(c.amount);
        std::vector<QuadVertex> out;
        UiCollector::AddImage(*image, rect, glm::mat4(1.0f), atlas, out);
        ASSERT_EQ(out.size(), 6u);
        const Extent e = Of(out);
        EXPECT_NEAR(e.lo.x, c.lo.x, 1e-3f) << int(c.method) << " " << c.origin;
        EXPECT_NEAR(e.hi.x, c.hi.x, 1e-3f) << int(c.method) << " " << c.origin;
        EXPECT_NEAR(e.lo.y, c.lo.y, 1e-3f) << int(c.method) << " " << c.origin;
        EXPECT_NEAR(e.hi.y, c.hi.y, 1e-3f) << int(c.method) << " " << c.origin;
        // The texture is revealed, not squeezed: the left edge still samples the left of the sprite.
        if (c.lo.x == 0.0f) {
            EXPECT_NEAR(e.uvLo.x, coin.uvMin.x, 1e-6f);
        }
    }

    // A quarter of a radial fill from the top, clockwise, covers the top-right quarter only.
    image->SetFillMethod(F::Radial360);
    image->SetFillOrigin(0);
    image->SetFillAmount(0.25f);
    std::vector<QuadVertex> out;
    UiCollector::AddImage(*image, rect, glm::mat4(1.0f), atlas, out);
    ASSERT_FALSE(out.empty());
    const Extent e = Of(out);
    EXPECT_NEAR(e.lo.x, 100.0f, 1e-3f);
    EXPECT_NEAR(e.lo.y, 50.0f, 1e-3f);
    EXPECT_NEAR(e.hi.x, 200.0f, 1e-3f);
    image->SetFillAmount(0.0f);
    out.clear();
    UiCollector::AddImage(*image, rect, glm::mat4(1.0f), atlas, out);
    EXPECT_TRUE(out.empty());
}

TEST_F(UiCollectorTest, AnUnknownUntintedSpriteBecomesADarkPanelWhileATintedOneKeepsItsColour) {
    engine::GameObject* o = engine::GameObject::Create("Panel");
    auto* image = o->AddComponent<engine::Image>();
    image->SetSprite("SomeBackground");
    std::vector<QuadVertex> out;
    UiCollector::AddImage(*image, engine::Rect{{0.0f, 0.0f}, {10.0f, 10.0f}}, glm::mat4(1.0f), atlas, out);
    ASSERT_FALSE(out.empty());
    EXPECT_LT(out[0].color.r, 0.3f);
    EXPECT_LT(out[0].color.a, 1.0f);
    image->SetColor({0.2f, 0.8f, 0.3f, 1.0f});
    out.clear();
    UiCollector::AddImage(*image, engine::Rect{{0.0f, 0.0f}, {10.0f, 10.0f}}, glm::mat4(1.0f), atlas, out);
    EXPECT_EQ(out[0].color, glm::vec4(0.2f, 0.8f, 0.3f, 1.0f));
    image->SetSprite("Coin");
    image->SetColor(glm::vec4(1.0f));
    out.clear();
    UiCollector::AddImage(*image, engine::Rect{{0.0f, 0.0f}, {10.0f, 10.0f}}, glm::mat4(1.0f), atlas, out);
    EXPECT_EQ(out[0].color, glm::vec4(1.0f)) << "a known sprite is drawn as painted";
}

TEST_F(UiCollectorTest, TextsAreAlignedInTheirRectangleWithTheirInlineSprites) {
    engine::GameObject* canvas = ScreenCanvas();
    engine::GameObject* e = Element(*canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {800.0f, 200.0f});
    auto* text = e->AddComponent<engine::Text>();
    text->SetFontSize(80.0f);
    text->SetText("LEVEL 12");
    UiCollector ui(atlas);
    std::vector<QuadVertex> centred;
    ui.AddScreenCanvas(*canvas->GetComponent<engine::Canvas>(), {1080.0f, 1920.0f}, centred);
    ASSERT_FALSE(centred.empty());
    const Extent c = Of(centred);
    EXPECT_NEAR((c.lo.x + c.hi.x) * 0.5f, 540.0f, 6.0f);
    EXPECT_NEAR((c.lo.y + c.hi.y) * 0.5f, 960.0f, 6.0f);
    EXPECT_NEAR(c.hi.y - c.lo.y, 80.0f * 0.7f, 6.0f) << "a line is 0.7 font sizes high";

    text->SetAlignment(engine::Text::Alignment::UpperLeft);
    std::vector<QuadVertex> left;
    ui.AddScreenCanvas(*canvas->GetComponent<engine::Canvas>(), {1080.0f, 1920.0f}, left);
    const Extent l = Of(left);
    EXPECT_NEAR(l.lo.x, 140.0f, 3.0f);
    EXPECT_NEAR(l.hi.y, 1060.0f, 3.0f);

    // Characters the stroke font lacks are left out; the sprite tag draws the coin.
    text->SetAlignment(engine::Text::Alignment::MiddleCenter);
    text->SetText("\xE5\x85\xB3\xE5\x8D\xA1 <sprite index=0>");
    std::vector<QuadVertex> sprite;
    ui.AddScreenCanvas(*canvas->GetComponent<engine::Canvas>(), {1080.0f, 1920.0f}, sprite);
    ASSERT_EQ(sprite.size(), 6u) << "only the coin is left to draw";
    EXPECT_NEAR(sprite[0].uv.x, atlas.Find("Coin").uvMin.x, 0.02f);
}

TEST_F(UiCollectorTest, AWorldCanvasIsCentredOnItsObjectAndItsElementsKeepTheirPlaceAndTilt) {
    engine::GameObject* holder = engine::GameObject::Create("Caption");
    holder->GetTransform().SetLocalPosition({0.0f, 0.0f, 10.0f});
    holder->GetTransform().SetLocalScale(glm::vec3(0.01f));
    auto* canvas = holder->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::Canvas::RenderMode::WorldSpace);
    canvas->SetReferenceResolution({240.0f, 80.0f});
    engine::GameObject* panel = Element(*holder, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {240.0f, 80.0f});
    panel->GetTransform().SetLocalPosition({0.0f, 220.0f, 0.0f});
    panel->AddComponent<engine::Image>()->SetSprite("Coin");
    UiCollector ui(atlas);
    std::vector<QuadVertex> out;
    ui.AddWorldCanvas(*canvas, holder->GetTransform().GetLocalToWorldMatrix(), out);
    ASSERT_EQ(out.size(), 6u);
    const Extent e = Of(out);
    EXPECT_NEAR(e.lo.x, -1.2f, 1e-4f);
    EXPECT_NEAR(e.hi.x, 1.2f, 1e-4f);
    EXPECT_NEAR(e.lo.y, 2.2f - 0.4f, 1e-4f);
    EXPECT_NEAR(e.hi.y, 2.2f + 0.4f, 1e-4f);
    EXPECT_NEAR(e.lo.z, 10.0f, 1e-4f);

    panel->GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    out.clear();
    ui.AddWorldCanvas(*canvas, holder->GetTransform().GetLocalToWorldMatrix(), out);
    const Extent tilted = Of(out);
    EXPECT_NEAR(tilted.hi.y - tilted.lo.y, 0.0f, 1e-4f) << "tilted flat";
    EXPECT_NEAR(tilted.hi.z - tilted.lo.z, 0.8f, 1e-4f);
}

}  // namespace
}  // namespace frontend_testing
