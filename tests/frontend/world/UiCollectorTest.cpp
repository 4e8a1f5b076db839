// Canvases into triangles: where images land on the screen and in the world, how fills cut them,
// how texts are placed, and what stands in for sprites the atlas lacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/meshes/SpriteAtlas.h"
#include "frontend/world/GlyphSource.h"
#include "frontend/world/UiCollector.h"
#include "support/EngineFixture.h"
#include "tests/frontend/world/FixedGlyphs.h"

namespace frontend_testing {
namespace {

using frontend::QuadVertex;
using frontend::SpriteAtlas;
using frontend::UiCollector;

// Builds small canvases by hand, runs them through UiCollector and measures the triangles that
// come back. Elements are made under a canvas object, given an image, text or button, and
// collected with AddScreenCanvas in pixels or AddWorldCanvas in metres; AddImage is called
// directly where only one rectangle matters. The resulting vertices are reduced to their bounds,
// and those are compared with numbers worked out from anchors, scales and distances. Vertices come
// in sixes, two triangles to a quad, so counts and offsets of 6 tell which quad is being looked
// at. The glyph tests also install a fake glyph source before collecting and read from it the size
// it was last asked for.
struct Extent {
    // The bounds start inside out, so the first vertex sets both ends. Over an empty range they
    // stay that way, with lo at 1e9 and hi at -1e9.
    glm::vec3 lo{1e9f}, hi{-1e9f};
    glm::vec2 uvLo{1e9f}, uvHi{-1e9f};
};
// Takes the bounds from vertex `from` to the end of the list, not of one quad: Of(out, 6) is the
// second quad alone only when there are 12 vertices.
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
    // Only these two names are known, so any other sprite name in these tests counts as missing
    // from the atlas. Coin is drawn as a single quad, Panel as sliced cells.
    const SpriteAtlas atlas = SpriteAtlas::MakeOnly({"Coin", "Panel"});

    // With this reference size a 1080 x 1920 screen shows one unit as one pixel and a 540 x 960
    // screen shows it as half a pixel. The object is returned rather than the component, since
    // Element needs a parent object.
    engine::GameObject* ScreenCanvas() {
        engine::GameObject* root = engine::GameObject::Create("Canvas");
        root->AddComponent<engine::Canvas>()->SetReferenceResolution({1080.0f, 1920.0f});
        return root;
    }
    // Both anchors are the same point, so the size delta is the element's whole size and the
    // position is the offset from that anchor to the pivot. With unequal anchors the parent's size
    // would be mixed in and the expected numbers would no longer hold.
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

// Y grows upwards. The right edge is 1080 - 40 = 1040 units, or 520 pixels, and the 320 units of
// width become 160. The top is 1920 - 40 = 1880 units, or 940 pixels, with 48 pixels of height
// below it.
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
    // This one is active and has a size, so its zero alpha is the only reason left for it to draw
    // nothing, while the first element is skipped for being inactive.
    engine::GameObject* clear = Element(*canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {100.0f, 100.0f});
    clear->AddComponent<engine::Image>()->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    // Emptied so that the check below speaks of the second pass alone.
    out.clear();
    ui.AddScreenCanvas(*canvas->GetComponent<engine::Canvas>(), {540.0f, 960.0f}, out);
    EXPECT_TRUE(out.empty());
}

// Uses AddImage with an identity matrix, so vertices come out in the rectangle's own units,
// without a canvas scale in between.
TEST_F(UiCollectorTest, FillsCutTheImageAndKeepItsTextureInPlace) {
    // The sides differ, so a fill measured along the wrong axis would give a wrong extent.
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
    // Origin 0 fills from the left or the bottom, origin 1 from the right or the top. A quarter
    // from the right of 200 units keeps the last 50, so x runs from 150 to 200; 0.3 from the
    // bottom of 100 keeps y from 0 to 30. Without a fill method the amount of 0.1 is ignored and
    // the whole image stays.
    const Case cases[] = {
        {F::Horizontal, 0, 0.5f, {0.0f, 0.0f}, {100.0f, 100.0f}},
        {F::Horizontal, 1, 0.25f, {150.0f, 0.0f}, {200.0f, 100.0f}},
        {F::Vertical, 0, 0.3f, {0.0f, 0.0f}, {200.0f, 30.0f}},
        {F::Vertical, 1, 0.5f, {0.0f, 50.0f}, {200.0f, 100.0f}},
        {F::None, 0, 0.1f, {0.0f, 0.0f}, {200.0f, 100.0f}},
    };
    for (const Case& c : cases) {
        // One image serves all the cases, so method, origin and amount are each set anew and
        // nothing carries over from the case before.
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
            // The case that starts at x = 150 is left out, because its left edge falls inside the
            // sprite and not on the region's border.
            EXPECT_NEAR(e.uvLo.x, coin.uvMin.x, 1e-6f);
        }
    }

    // A quarter of a radial fill from the top, clockwise, covers the top-right quarter only.
    image->SetFillMethod(F::Radial360);
    // The centre of the rectangle is (100, 50). A quarter turn clockwise from the top sweeps to
    // the right, which leaves x from 100 to 200 and nothing below y = 50.
    image->SetFillOrigin(0);
    image->SetFillAmount(0.25f);
    std::vector<QuadVertex> out;
    UiCollector::AddImage(*image, rect, glm::mat4(1.0f), atlas, out);
    // How many triangles the sweep is made of is left open; there only have to be some, or the
    // bounds would be meaningless.
    ASSERT_FALSE(out.empty());
    const Extent e = Of(out);
    EXPECT_NEAR(e.lo.x, 100.0f, 1e-3f);
    EXPECT_NEAR(e.lo.y, 50.0f, 1e-3f);
    EXPECT_NEAR(e.hi.x, 200.0f, 1e-3f);
    // An amount of zero has to give no vertices at all, not triangles without area.
    image->SetFillAmount(0.0f);
    out.clear();
    UiCollector::AddImage(*image, rect, glm::mat4(1.0f), atlas, out);
    EXPECT_TRUE(out.empty());
}

TEST_F(UiCollectorTest, AnUnknownUntintedSpriteBecomesADarkPanelWhileATintedOneKeepsItsColour) {
    engine::GameObject* o = engine::GameObject::Create("Panel");
    auto* image = o->AddComponent<engine::Image>();
    // The name is not in the atlas and the colour is left at its default, which together make the
    // image unknown and untinted.
    image->SetSprite("SomeBackground");
    std::vector<QuadVertex> out;
    UiCollector::AddImage(*image, engine::Rect{{0.0f, 0.0f}, {10.0f, 10.0f}}, glm::mat4(1.0f), atlas, out);
    ASSERT_FALSE(out.empty());
    // The colour of the first vertex stands for the panel: dark and partly see-through, though the
    // image itself was given no colour.
    EXPECT_LT(out[0].color.r, 0.3f);
    EXPECT_LT(out[0].color.a, 1.0f);
    // Once a colour is set it must come through exactly, alpha included, even though the sprite is
    // still missing.
    image->SetColor({0.2f, 0.8f, 0.3f, 1.0f});
    out.clear();
    UiCollector::AddImage(*image, engine::Rect{{0.0f, 0.0f}, {10.0f, 10.0f}}, glm::mat4(1.0f), atlas, out);
    EXPECT_EQ(out[0].color, glm::vec4(0.2f, 0.8f, 0.3f, 1.0f));
    // The counter-check: white again, but with a known sprite. It shows that the dark colour
    // depends on the sprite being missing and not on white alone.
    image->SetSprite("Coin");
    image->SetColor(glm::vec4(1.0f));
    out.clear();
    UiCollector::AddImage(*image, engine::Rect{{0.0f, 0.0f}, {10.0f, 10.0f}}, glm::mat4(1.0f), atlas, out);
    EXPECT_EQ(out[0].color, glm::vec4(1.0f)) << "a known sprite is drawn as painted";
}

TEST_F(UiCollectorTest, TextsAreAlignedInTheirRectangleWithTheirInlineSprites) {
    engine::GameObject* canvas = ScreenCanvas();
    // One unit is one pixel here, so the rectangle spans x from 140 to 940 and y from 860 to 1060
    // around the screen's centre at (540, 960).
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
    // For font size 80 that is 56 pixels, measured on the drawn strokes and not on the rectangle,
    // which is 200 high.
    EXPECT_NEAR(c.hi.y - c.lo.y, 80.0f * 0.7f, 6.0f) << "a line is 0.7 font sizes high";

    text->SetAlignment(engine::Text::Alignment::UpperLeft);
    std::vector<QuadVertex> left;
    ui.AddScreenCanvas(*canvas->GetComponent<engine::Canvas>(), {1080.0f, 1920.0f}, left);
    const Extent l = Of(left);
    // The text now starts at the rectangle's own corner: 540 - 400 = 140 on the left and 960 + 100
    // = 1060 at the top.
    EXPECT_NEAR(l.lo.x, 140.0f, 3.0f);
    EXPECT_NEAR(l.hi.y, 1060.0f, 3.0f);

    // Characters the stroke font lacks are left out; the sprite tag draws the coin.
    text->SetAlignment(engine::Text::Alignment::MiddleCenter);
    // Neither the escaped characters nor the space may add vertices, so the tag's single quad
    // makes up the whole count of 6.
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
    // The offset is in canvas units from the middle of the canvas: 220 * 0.01 lifts the panel 2.2
    // metres above the holder.
    panel->GetTransform().SetLocalPosition({0.0f, 220.0f, 0.0f});
    panel->AddComponent<engine::Image>()->SetSprite("Coin");
    UiCollector ui(atlas);
    std::vector<QuadVertex> out;
    // The default View has no camera behind it; the panel must still be drawn, and its place
    // depends only on the matrix passed in.
    ui.AddWorldCanvas(*canvas, holder->GetTransform().GetLocalToWorldMatrix(), UiCollector::View{}, out);
    ASSERT_EQ(out.size(), 6u);
    const Extent e = Of(out);
    EXPECT_NEAR(e.lo.x, -1.2f, 1e-4f);
    EXPECT_NEAR(e.hi.x, 1.2f, 1e-4f);
    EXPECT_NEAR(e.lo.y, 2.2f - 0.4f, 1e-4f);
    EXPECT_NEAR(e.hi.y, 2.2f + 0.4f, 1e-4f);
    EXPECT_NEAR(e.lo.z, 10.0f, 1e-4f);

    // Only the panel turns, the holder's matrix stays the same. A quarter turn about x moves the
    // 0.8 metres of height from y into z, which shows that the element's own rotation is applied
    // and not just the canvas's.
    panel->GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    out.clear();
    ui.AddWorldCanvas(*canvas, holder->GetTransform().GetLocalToWorldMatrix(), UiCollector::View{}, out);
    const Extent tilted = Of(out);
    EXPECT_NEAR(tilted.hi.y - tilted.lo.y, 0.0f, 1e-4f) << "tilted flat";
    EXPECT_NEAR(tilted.hi.z - tilted.lo.z, 0.8f, 1e-4f);
}

// Glyphs use a stand-in source here, so their raster sizes can be read.
class UiCollectorGlyphTest : public UiCollectorTest {
protected:
    void SetUp() override {
        UiCollectorTest::SetUp();
        // A raw pointer to the fixture's member is handed over after the base has set up, and it
        // must be in place before a test collects any text.
        frontend::GlyphSource::SetActive(&glyphs);
    }
    void TearDown() override {
        // Taken back before the base tears down and before the fixture dies, or the active source
        // would point at a destroyed object when the next test draws text.
        frontend::GlyphSource::SetActive(nullptr);
        UiCollectorTest::TearDown();
    }
    // Keeps the size of the latest glyph request in lastSize, which the tests read after
    // collecting.
    FixedGlyphs glyphs;
};

// A scaled element grows its glyphs with its rectangle, and they are rasterised at the size the
// screen shows them.
TEST_F(UiCollectorGlyphTest, GlyphsFollowTheScaleChainAtTheirShownPixelSize) {
    struct Case {
        glm::vec2 screen;
        float parentScale, ownScale;
        int raster;      // font 40 shown at this many pixels
        float quadSide;  // the stand-in glyph (half the raster) in pixels
    };
    // The raster size is 40 times the canvas scale times both element scales. In the third case
    // that is 40 * 0.5 * 2 * 1.5 = 60, and the glyph's quad is half of it, 30 pixels.
    const Case cases[] = {
        {{1080.0f, 1920.0f}, 1.0f, 1.0f, 40, 20.0f},
        {{540.0f, 960.0f}, 1.0f, 1.0f, 20, 10.0f},
        {{540.0f, 960.0f}, 2.0f, 1.5f, 60, 30.0f},
        {{1080.0f, 1920.0f}, 3.2f, 1.0f, 128, 64.0f},
    };
    for (const Case& c : cases) {
        engine::GameObject* canvas = ScreenCanvas();
        engine::GameObject* parent =
            Element(*canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 200.0f});
        // Parent and label are both centred and equally large, so scaling either one changes sizes
        // but leaves the middle where it is.
        parent->GetTransform().SetLocalScale(glm::vec3(c.parentScale));
        engine::GameObject* label =
            Element(*parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 200.0f});
        label->GetTransform().SetLocalScale(glm::vec3(c.ownScale));
        auto* text = label->AddComponent<engine::Text>();
        text->SetFontSize(40.0f);
        // With a single character the last size the source was asked for can only be this label's.
        text->SetText("1");
        UiCollector ui(atlas);
        std::vector<QuadVertex> out;
        ui.AddScreenCanvas(*canvas->GetComponent<engine::Canvas>(), c.screen, out);
        ASSERT_EQ(out.size(), 12u) << "the glyph and its shadow";
        EXPECT_EQ(glyphs.lastSize, c.raster) << c.parentScale << " x " << c.ownScale;
        // The shadow is drawn first, so that the glyph lies over it; the glyph's own quad starts
        // at vertex 6.
        const Extent body = Of(out, 6);
        EXPECT_NEAR(body.hi.x - body.lo.x, c.quadSide, 1.0f) << c.parentScale << " x " << c.ownScale;
        EXPECT_NEAR(body.hi.y - body.lo.y, c.quadSide, 1.0f);
        canvas->SetActive(false);
    }
}

// The claim bar's arrow turns about its pivot at the bottom middle; what is under it turns too.
TEST_F(UiCollectorTest, TurnedElementsTurnAboutTheirPivotWithTheirChildren) {
    engine::GameObject* canvas = ScreenCanvas();
    // The pivot sits at the middle of the bottom edge and is placed on the screen's centre, (540,
    // 960). Turned to the right, the length of 380 runs along x from 540 to 920 and the width of
    // 60 spreads 30 to each side in y.
    engine::GameObject* arrow = Element(*canvas, {0.5f, 0.5f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {60.0f, 380.0f});
    arrow->AddComponent<engine::Image>()->SetSprite("Coin");
    // Hangs inside the arrow's upper end and so fills its last 20 units. After the turn these are
    // x from 900 to 920, which holds only if the child follows the parent's turn about the
    // parent's pivot.
    engine::GameObject* tip = Element(*arrow, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {20.0f, 20.0f});
    tip->AddComponent<engine::Image>();
    arrow->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, -90.0f});  // clockwise: points right
    UiCollector ui(atlas);
    std::vector<QuadVertex> out;
    ui.AddScreenCanvas(*canvas->GetComponent<engine::Canvas>(), {1080.0f, 1920.0f}, out);
    ASSERT_EQ(out.size(), 12u);
    // The parent's quad comes before the child's: `a` spans both of them, `t` the tip alone.
    const Extent a = Of(out), t = Of(out, 6);
    // Drops the tip's vertices, so that the next bounds are the arrow's alone.
    out.resize(6);
    const Extent body = Of(out);
    EXPECT_NEAR(body.lo.x, 540.0f, 1e-2f) << "from the pivot";
    EXPECT_NEAR(body.hi.x, 540.0f + 380.0f, 1e-2f);
    EXPECT_NEAR(body.lo.y, 960.0f - 30.0f, 1e-2f);
    EXPECT_NEAR(body.hi.y, 960.0f + 30.0f, 1e-2f);
    EXPECT_NEAR(t.hi.x, a.hi.x, 1e-2f) << "the tip rides at the arrow's end";
    EXPECT_NEAR(t.lo.x, 540.0f + 360.0f, 1e-2f);
}

// On screen a world canvas of N units at scale S, D metres in front of a 60-degree camera over
// 960 pixels, is N * S * (480 / tan 30) / D pixels wide; its glyphs are rasterised at the size
// they show and labels fade out as they come near.
TEST_F(UiCollectorGlyphTest, AWorldCanvasCoversThePixelsItsSizeScaleAndDistanceGive) {
    // The eye stands at the origin and looks along +z, so an object's z is its distance from the
    // eye.
    const glm::mat4 view =
        glm::lookAtLH(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(60.0f), 540.0f / 960.0f, 0.3f, 100.0f);
    const UiCollector::View eye = UiCollector::View::Of(view, projection, 960.0f);
    // Half the screen's height over the tangent of half the field of view: 480 / 0.577 is about
    // 831 pixels for one metre seen from one metre away.
    const float pixelsPerMetre = 480.0f / std::tan(glm::radians(30.0f));
    EXPECT_NEAR(eye.pixelsPerMetre, pixelsPerMetre, 1e-2f);

    struct Case {
        float units, scale, distance;
        float alpha;  // of the label: faded near the eye
    };
    // The fade goes by distance and not by size: the 1.2 metre label at 2.4 metres is as solid as
    // the larger ones further off, while 2.4 metre labels are at half alpha from 1.8 metres and
    // gone at 1.0.
    const Case cases[] = {
        {240.0f, 0.01f, 3.0f, 1.0f}, {240.0f, 0.005f, 6.0f, 1.0f}, {120.0f, 0.01f, 2.4f, 1.0f},
        {240.0f, 0.01f, 1.8f, 0.5f}, {240.0f, 0.01f, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        engine::GameObject* holder = engine::GameObject::Create("Label");
        holder->GetTransform().SetLocalPosition({0.0f, 0.0f, c.distance});
        holder->GetTransform().SetLocalScale(glm::vec3(c.scale));
        auto* canvas = holder->AddComponent<engine::Canvas>();
        canvas->SetRenderMode(engine::Canvas::RenderMode::WorldSpace);
        canvas->SetReferenceResolution({c.units, c.units / 3.0f});
        engine::GameObject* panel =
            Element(*holder, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {c.units, c.units / 3.0f});
        panel->AddComponent<engine::Image>();
        auto* text = panel->AddComponent<engine::Text>();
        text->SetFontSize(48.0f);
        text->SetText("1");
        UiCollector ui(atlas);
        std::vector<QuadVertex> out;
        ui.AddWorldCanvas(*canvas, holder->GetTransform().GetLocalToWorldMatrix(), eye, out);
        // Done before the early continue, so the label that is too near is switched off as well.
        holder->SetActive(false);
        // A fully faded label gives no vertices, not transparent ones, so this case has to leave
        // before the count of 18 is demanded.
        if (c.alpha == 0.0f) {
            EXPECT_TRUE(out.empty()) << "too near to show";
            continue;
        }
        ASSERT_EQ(out.size(), 18u) << "the panel, the glyph and its shadow";
        float lo = 1e9f, hi = -1e9f;
        // The first six vertices are the panel's. They are projected here by hand, so the width on
        // screen is found without using the View's own factor.
        for (size_t i = 0; i < 6; ++i) {
            const glm::vec4 clip = projection * view * glm::vec4(out[i].position, 1.0f);
            // Brings -1..1 to 0..540 pixels. The aspect ratio in the projection cancels out
            // against the narrower screen, so the factor worked out from the height holds for
            // widths too.
            const float x = (clip.x / clip.w * 0.5f + 0.5f) * 540.0f;
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
        // For the first case: 2.4 metres * 831.4 / 3 is about 665 pixels.
        const float wide = c.units * c.scale * pixelsPerMetre / c.distance;
        EXPECT_NEAR(hi - lo, wide, wide * 1e-3f) << c.units << " " << c.scale << " " << c.distance;
        // One canvas unit covers 0.01 * 831.4 / 3 = 2.77 pixels in the first case. The expected
        // size goes through the layout's own RasterSize, so its treatment of fractions and limits
        // is not repeated here.
        EXPECT_EQ(glyphs.lastSize,
                  frontend::TextLayout::RasterSize(48.0f, c.scale * pixelsPerMetre / c.distance));
        // Vertex 0 belongs to the panel, so this shows the fade reaching images and not only the
        // text on them.
        EXPECT_NEAR(out[0].color.a, c.alpha, 1e-3f);
    }
}

TEST_F(UiCollectorTest, ButtonsDarkenWhilePressedAndGreyOutWhileNotInteractable) {
    engine::GameObject* canvas = ScreenCanvas();
    engine::GameObject* button = Element(*canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 100.0f});
    button->AddComponent<engine::Image>()->SetColor({0.2f, 0.8f, 0.3f, 1.0f});
    auto* control = button->AddComponent<engine::Button>();
    engine::GameObject* label = Element(*button, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {100.0f, 50.0f});
    label->AddComponent<engine::Image>()->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    UiCollector ui(atlas);
    // Collects afresh on each call, so it sees the button's state of that moment. The button's
    // image is drawn first and the label's last, so the two ends of the list give their colours.
    // The count uses EXPECT because a fatal ASSERT can only stand in a function that returns
    // nothing.
    auto colours = [&] {
        std::vector<QuadVertex> out;
        ui.AddScreenCanvas(*canvas->GetComponent<engine::Canvas>(), {1080.0f, 1920.0f}, out);
        EXPECT_EQ(out.size(), 12u);
        return std::pair{out.front().color, out.back().color};
    };
    const auto [normal, normalLabel] = colours();
    EXPECT_EQ(normal, glm::vec4(0.2f, 0.8f, 0.3f, 1.0f));
    control->OnPointerDown(engine::PointerEventData{});
    const auto [pressed, pressedLabel] = colours();
    EXPECT_LT(pressed.g, normal.g * 0.9f) << "darker";
    // Darkening scales the channels alike, so green over red stays at 0.8 / 0.2 = 4.
    EXPECT_NEAR(pressed.g / pressed.r, normal.g / normal.r, 1e-3f) << "the same hue";
    EXPECT_LT(pressedLabel.r, 0.9f) << "what is on the button darkens with it";
    // Released first, so that the next colours show the disabled state and not a mix of both.
    control->OnPointerUp(engine::PointerEventData{});
    control->SetInteractable(false);
    const auto [disabled, disabledLabel] = colours();
    // Greying draws the channels together: the gap between green and red is 0.6 at rest and must
    // fall below 0.3.
    EXPECT_LT(disabled.g - disabled.r, (normal.g - normal.r) * 0.5f) << "greyed";
    EXPECT_LT(disabled.g, normal.g);
    EXPECT_EQ(disabled.a, 1.0f);
    EXPECT_LT(disabledLabel.r, 0.9f);
}

// Rounded panels keep their corners at any size; a bar filled halfway cuts the cells it spans.
TEST_F(UiCollectorTest, SlicedImagesKeepTheirCornersAndFillsCutThroughTheCells) {
    const SpriteAtlas::Region& panel = atlas.Find("Panel");
    // The vertex counts below rest on the three by three cells of a sliced sprite; a plain one
    // would give 6 every time.
    ASSERT_TRUE(panel.Sliced());
    engine::GameObject* o = engine::GameObject::Create("Bar");
    auto* image = o->AddComponent<engine::Image>();
    image->SetSprite("Panel");
    struct Case {
        glm::vec2 size;
        float fill;
        size_t vertices;
        float corner;  // drawn corner width
    };
    const float c = panel.sliceUnits;
    // Six vertices per cell: nine cells make 54. Without the middle row, or without the right
    // column, six cells are left and make 36. At 0.05 the cut lies at x = 40, inside the left
    // column, so three cells make 18; this needs corners wider than 40 units.
    const Case cases[] = {
        {{800.0f, 300.0f}, 1.0f, 54u, c},
        {{800.0f, c}, 1.0f, 36u, c * 0.5f},     // too low for whole corners: they shrink alike, no middle row
        {{800.0f, 300.0f}, 0.5f, 36u, c},       // the right column and the middle's right half go
        {{800.0f, 300.0f}, 0.05f, 18u, 40.0f},  // only part of the left corners is left
    };
    for (const Case& k : cases) {
        image->SetFillMethod(k.fill < 1.0f ? engine::Image::FillMethod::Horizontal
                                           : engine::Image::FillMethod::None);
        image->SetFillAmount(k.fill);
        std::vector<QuadVertex> out;
        UiCollector::AddImage(*image, engine::Rect{{0.0f, 0.0f}, k.size}, glm::mat4(1.0f), atlas, out);
        ASSERT_EQ(out.size(), k.vertices) << k.size.y << " " << k.fill;
        const Extent all = Of(out);
        EXPECT_NEAR(all.hi.x, k.size.x * k.fill, 1e-3f);
        // The bottom-left cell: its corner's size, the sprite's corner texels.
        float right = 1e9f, uvRight = 0.0f;
        // Finds the right edge of the first cell as the smallest x above 0 among its six vertices,
        // and keeps the u found there. This relies on the bottom-left cell being written first.
        for (int i = 0; i < 6; ++i)
            if (out[size_t(i)].position.x > 0.0f && out[size_t(i)].position.x < right) {
                right = out[size_t(i)].position.x;
                uvRight = out[size_t(i)].uv.x;
            }
        EXPECT_NEAR(right, k.corner, 1e-3f) << k.size.y << " " << k.fill;
        // The slice is a share of the sprite, so it is multiplied by the region's width to get
        // atlas coordinates.
        const float cornerUv = panel.sliceUv.x * (panel.uvMax.x - panel.uvMin.x);
        // A shrunken corner still shows all of its texels, so both uncut cases end at the same u.
        // A corner cut at 40 units would end earlier.
        if (k.fill == 1.0f) {
            EXPECT_NEAR(uvRight - panel.uvMin.x, cornerUv, 1e-5f);
        }
    }
}

}  // namespace
}  // namespace frontend_testing
