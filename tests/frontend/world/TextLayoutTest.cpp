// Text layout: UTF-8 read into code points, glyph raster sizes, and glyph quads placed by
// alignment with their inline sprites, from a stand-in glyph source with fixed metrics.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "frontend/meshes/SpriteAtlas.h"
#include "frontend/world/GlyphSource.h"
#include "frontend/world/TextLayout.h"
#include "support/EngineFixture.h"
#include "tests/frontend/world/FixedGlyphs.h"

namespace frontend_testing {
namespace {

using frontend::GlyphSource;
using frontend::QuadVertex;
using frontend::TextLayout;

TEST(TextLayoutUtf8Test, DecodesCodePointsAndReplacesEachMalformedSequenceOnce) {
    struct Case {
        std::string in;
        std::u32string out;
    };
    // Some literals are split because a hex escape takes in all hex digits that follow: "\xA1"
    // directly followed by "01" would be read as one longer escape. The malformed cases fix how
    // many marks appear: a truncated sequence or an encoded surrogate gives one, while a byte that
    // cannot start a sequence gives one by itself.
    const Case cases[] = {
        {"A1 ", U"A1 "},
        {"\xE5\x85\xB3\xE5\x8D\xA1"
         "01",
         U"\u5173\u536101"},  // 关卡01
        {"\xC3\xA9", U"\u00E9"},
        {"\xF0\x9F\x8D\x95", U"\U0001F355"},
        {"\xE5\x85", U"\uFFFD"},  // cut short at the end
        {"\xE5"
         "A",
         U"\uFFFDA"},                     // continuation missing
        {"\x80\xBF", U"\uFFFD\uFFFD"},    // stray continuations
        {"\xC0\xAF", U"\uFFFD\uFFFD"},    // overlong lead byte
        {"\xED\xA0\x80", U"\uFFFD"},      // surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD"},  // beyond U+10FFFF
    };
    for (const Case& c : cases) EXPECT_EQ(TextLayout::DecodeUtf8(c.in), c.out) << c.in;
}

TEST(TextLayoutUtf8Test, RasterSizesFollowTheOutputScaleInBoundedSteps) {
    struct Case {
        float fontSize, pixelsPerUnit;
        int raster;
    };
    // The size is font size times scale, as in 36 * 0.5 = 18. Small sizes are kept as they are,
    // larger ones snap to steps that widen: 85 goes to 88, a multiple of 8, but 150 goes to 144
    // although 152 would be the nearer multiple of 8. The last two cases reach the lower bound of
    // 8 and the upper bound.
    const Case cases[] = {
        {36.0f, 0.5f, 18},   {31.0f, 1.0f, 31}, {41.0f, 1.0f, 40},
        {80.0f, 1.0f, 80},   {83.0f, 1.0f, 80}, {85.0f, 1.0f, 88},
        {150.0f, 1.0f, 144}, {2.0f, 1.0f, 8},   {500.0f, 1.0f, TextLayout::kMaxRaster},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextLayout::RasterSize(c.fontSize, c.pixelsPerUnit), c.raster)
            << c.fontSize * c.pixelsPerUnit;
}

// Runs the layout with FixedGlyphs as the active source, whose simple metrics let positions be
// worked out by hand: at font size 40 a glyph is 20 wide and advances by 40.
class TextLayoutGlyphTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GlyphSource::SetActive(&glyphs);
    }
    void TearDown() override {
        // The active source is a global pointer to a member of this fixture, so it has to be
        // cleared before the fixture is destroyed.
        GlyphSource::SetActive(nullptr);
        EngineTest::TearDown();
    }
    // Lays out one string into a fresh list. With the identity matrix the positions come back in
    // canvas units, whatever `ppu` is.
    std::vector<QuadVertex> Lay(const std::string& s, engine::Text::Alignment align, float ppu = 1.0f) {
        text->SetText(s);
        text->SetAlignment(align);
        std::vector<QuadVertex> out;
        layout.Append(*text, rect, glm::mat4(1.0f), atlas, out, ppu);
        return out;
    }
    static float MinX(const std::vector<QuadVertex>& v) {
        float m = 1e9f;
        for (const QuadVertex& q : v) m = std::min(m, q.position.x);
        return m;
    }
    static float MaxX(const std::vector<QuadVertex>& v) {
        float m = -1e9f;
        for (const QuadVertex& q : v) m = std::max(m, q.position.x);
        return m;
    }

    FixedGlyphs glyphs;
    const frontend::SpriteAtlas atlas = frontend::SpriteAtlas::MakeOnly({"Coin"});
    // Must stay declared before `text`, whose initialiser uses it.
    engine::GameObject* object = engine::GameObject::Create("Text");
    engine::Text* text = object->AddComponent<engine::Text>();
    // Starts at the origin, 400 wide and 100 high, with y pointing up, so the top edge is at 100.
    const engine::Rect rect{{0.0f, 0.0f}, {400.0f, 100.0f}};
    TextLayout layout;
};

TEST_F(TextLayoutGlyphTest, ChineseIsLaidOutAsGlyphsAlignedInTheRectangle) {
    text->SetFontSize(40.0f);
    text->SetColor({0.2f, 0.9f, 0.3f, 1.0f});
    // 关卡01: four glyphs 40 units apart, each 20 wide, from the atlas (shifted coordinates).
    std::vector<QuadVertex> left =
        Lay("\xE5\x85\xB3\xE5\x8D\xA1"
            "01",
            engine::Text::Alignment::UpperLeft);
    // Six vertices a glyph, times four.
    ASSERT_EQ(left.size(), 24u);
    EXPECT_EQ(glyphs.requested, (std::vector<char32_t>{U'\u5173', U'\u5361', U'0', U'1'}));
    EXPECT_NEAR(MinX(left), 0.0f, 1e-3f);
    // The fourth glyph starts after three advances and is half an advance wide: 120 + 20 = 140.
    EXPECT_NEAR(MaxX(left), 3 * 40.0f + 20.0f, 1e-3f);
    for (const QuadVertex& v : left) {
        // Glyph coordinates are shifted past those of the sprite atlas, so one vertex list can
        // serve both textures.
        EXPECT_GE(v.uv.x, GlyphSource::kGlyphUvShift);
        EXPECT_EQ(v.color, glm::vec4(0.2f, 0.9f, 0.3f, 1.0f));
    }
    // Upper: capitals' top at the rectangle's top, glyphs sit on a baseline 0.7 font sizes below.
    float lowY = 1e9f;
    for (const QuadVertex& v : left) lowY = std::min(lowY, v.position.y);
    EXPECT_NEAR(lowY, 100.0f - 28.0f, 1e-3f);

    // Centred and right-aligned lines keep their width (the 4 advances of 40).
    const std::vector<QuadVertex> centre =
        Lay("\xE5\x85\xB3\xE5\x8D\xA1"
            "01",
            engine::Text::Alignment::MiddleCenter);
    // The line is 4 * 40 = 160 wide, trailing space of the last advance included, so its left edge
    // is half of that from the middle.
    EXPECT_NEAR(MinX(centre), 200.0f - 80.0f, 1e-3f);
    const std::vector<QuadVertex> right =
        Lay("\xE5\x85\xB3\xE5\x8D\xA1"
            "01",
            engine::Text::Alignment::LowerRight);
    EXPECT_NEAR(MinX(right), 400.0f - 160.0f, 1e-3f);

    // The raster size follows the output scale; the quads stay in canvas units.
    const std::vector<QuadVertex> half = Lay("01", engine::Text::Alignment::UpperLeft, 0.5f);
    // 40 * 0.5 = 20 for the raster, while the extent below matches what full scale would give.
    EXPECT_EQ(glyphs.lastSize, 20);
    EXPECT_NEAR(MaxX(half), 40.0f + 20.0f, 1e-3f);
}

TEST_F(TextLayoutGlyphTest, SpritesTakeTheirPlaceInTheLineAndLinesStackDown) {
    text->SetFontSize(40.0f);
    text->SetColor({1.0f, 0.5f, 0.5f, 1.0f});
    // "1", the coin (0.8 font sizes, then a 0.1 gap), "2".
    const std::vector<QuadVertex> out = Lay("1<sprite index=0>2", engine::Text::Alignment::UpperLeft);
    // Three quads of 6 vertices: the digit from 0, the coin from 6 and the second digit from 12.
    ASSERT_EQ(out.size(), 18u);
    const frontend::SpriteAtlas::Region& coin = atlas.Find("Coin");
    const QuadVertex* coinQuad = &out[6];
    EXPECT_NEAR(coinQuad->uv.x, coin.uvMin.x, 1e-6f);
    EXPECT_NEAR(out[6].position.x, 40.0f, 1e-3f);
    // The first advance of 40, then the coin's 0.8 * 40 = 32 and the gap of 0.1 * 40 = 4.
    EXPECT_NEAR(out[12].position.x, 40.0f + 32.0f + 4.0f, 1e-3f);
    EXPECT_EQ(coinQuad->color, glm::vec4(1.0f)) << "the coin keeps its own colours";
    // Asked for, it takes the text's colour; either way it fades with the text.
    const std::vector<QuadVertex> tinted =
        Lay("1<sprite index=0 tint=1>2", engine::Text::Alignment::UpperLeft);
    ASSERT_EQ(tinted.size(), 18u);
    EXPECT_EQ(tinted[6].color, glm::vec4(1.0f, 0.5f, 0.5f, 1.0f));
    // With a quarter of the opacity the untinted coin stays white but takes over the alpha.
    text->SetColor({1.0f, 0.5f, 0.5f, 0.25f});
    EXPECT_EQ(Lay("1<sprite index=0>2", engine::Text::Alignment::UpperLeft)[6].color,
              glm::vec4(1.0f, 1.0f, 1.0f, 0.25f));
    text->SetColor({1.0f, 0.5f, 0.5f, 1.0f});

    // A character the font lacks shows the replacement mark; a second line sits 1.2 font sizes lower.
    glyphs.requested.clear();
    const std::vector<QuadVertex> two = Lay("1x1\n1", engine::Text::Alignment::UpperLeft);
    // Four quads, as the missing character still fills a place and the line break draws nothing.
    ASSERT_EQ(two.size(), 24u);
    EXPECT_EQ(glyphs.requested[1], U'x');
    // The lookup of 'x' returns null, and the layout then asks the same source for the replacement
    // mark.
    EXPECT_EQ(glyphs.requested[2], U'\uFFFD');
    EXPECT_NEAR(two[12].position.x, 80.0f, 1e-3f);
    // Vertices 0 and 18 are the same corner of the same digit on the two lines, 1.2 * 40 = 48
    // apart.
    EXPECT_NEAR(two[0].position.y - two[18].position.y, 48.0f, 1e-3f);
}

TEST_F(TextLayoutGlyphTest, ShadowsLieUnderTheGlyphsAndSnappedGlyphsLandOnWholePixels) {
    text->SetFontSize(40.0f);
    text->SetColor({1.0f, 1.0f, 1.0f, 0.8f});
    text->SetText("01");
    text->SetAlignment(engine::Text::Alignment::UpperLeft);
    TextLayout::Options options;
    options.shadow = true;
    std::vector<QuadVertex> out;
    layout.Append(*text, rect, glm::mat4(1.0f), atlas, out, options);
    ASSERT_EQ(out.size(), 24u) << "two glyphs, each with its shadow";
    // The shadow's distance grows with the font size, and it falls to the right and down.
    const float offset = 40.0f * TextLayout::kShadowOffset;
    // Vertices 0 to 11 are the shadows of both glyphs and 12 to 23 the glyphs, so a shadow vertex
    // and its glyph's are 12 apart. Shadows come first so that no glyph is covered by its
    // neighbour's shadow.
    for (size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(out[i].color, glm::vec4(0.0f, 0.0f, 0.0f, 0.8f * TextLayout::kShadowAlpha))
            << "shadows first";
        EXPECT_NEAR(out[i].position.x, out[i + 12].position.x + offset, 1e-4f);
        EXPECT_NEAR(out[i].position.y, out[i + 12].position.y - offset, 1e-4f);
        EXPECT_EQ(out[i + 12].color, text->GetColor());
    }

    // Half scale and a fraction of a pixel off: every corner on a whole pixel, glyphs as wide as
    // their 10-pixel bitmaps.
    const glm::mat4 toPixels =
        glm::scale(glm::translate(glm::mat4(1.0f), {0.3f, 0.6f, 0.0f}), {0.5f, 0.5f, 1.0f});
    // Starts again from the defaults, which drops the shadow, hence 12 vertices below.
    options = TextLayout::Options{};
    options.pixelsPerUnit = 0.5f;
    options.snapToPixels = true;
    out.clear();
    layout.Append(*text, rect, toPixels, atlas, out, options);
    ASSERT_EQ(out.size(), 12u);
    EXPECT_EQ(glyphs.lastSize, 20);
    for (const QuadVertex& v : out) {
        // Exact comparison is right here, because a snapped coordinate has to be a whole number
        // and not merely near one.
        EXPECT_EQ(v.position.x, std::round(v.position.x));
        EXPECT_EQ(v.position.y, std::round(v.position.y));
    }
    // The first two vertices span the glyph's width: 20 units at half scale are 10 pixels, so the
    // bitmap is not stretched.
    EXPECT_EQ(out[1].position.x - out[0].position.x, 10.0f);
}

TEST_F(TextLayoutGlyphTest, WithoutAGlyphSourceTheStrokeFontDrawsAscii) {
    // Undoes what SetUp installed, leaving the layout without a glyph source.
    GlyphSource::SetActive(nullptr);
    text->SetFontSize(40.0f);
    const std::vector<QuadVertex> out =
        Lay("\xE5\x85\xB3"
            "1",
            engine::Text::Alignment::UpperLeft);
    // The digit has to produce strokes, and the loop below would pass on an empty list.
    ASSERT_FALSE(out.empty());
    for (const QuadVertex& v : out) EXPECT_LT(v.uv.x, 1.0f) << "stroke quads use the sprite atlas";
    EXPECT_TRUE(glyphs.requested.empty());
}

}  // namespace
}  // namespace frontend_testing
