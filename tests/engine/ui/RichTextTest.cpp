/*
 * Checks that sprite tags are lifted out of a string while other text, broken tags included, stays
 * as written, and that Text keeps both forms. The parser is tested through a table of inputs with
 * no engine fixture; the Text test needs one because it creates a GameObject. Three small helpers
 * build the expected sprites.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// `at` is a position in the plain text, after tags are taken out, not in the source string.
InlineSprite Index(int i, size_t at) {
    return InlineSprite{i, "", at};
}
// An index of -1 marks a sprite chosen by name, which is why "index=-1" in a tag counts as
// malformed.
InlineSprite Named(const char* n, size_t at) {
    return InlineSprite{-1, n, at};
}
// Works on its own copy, so it can wrap either helper within the table.
InlineSprite Tinted(InlineSprite sprite) {
    sprite.tint = true;
    return sprite;
}

TEST(RichTextTest, SpriteTagsAreParsedAndEverythingElseStaysText) {
    struct Case {
        const char* text;
        const char* plain;
        std::vector<InlineSprite> sprites;
    };
    // Tags take no room in the plain text: two in a row after "a" both sit at 1. Tags of other
    // kinds do count, so in "<b>bold</b> <sprite=0>" the sprite is at 3 + 4 + 4 + 1 = 12. One bad
    // attribute spoils the whole tag, even after a valid index.
    const Case cases[] = {
        {"Hello", "Hello", {}},
        {"<sprite index=0> 120", " 120", {Index(0, 0)}},
        {"Earn 5<sprite=3>", "Earn 5", {Index(3, 6)}},
        {"<sprite index=\"12\">", "", {Index(12, 0)}},
        {"<sprite name=\"coin\">x2", "x2", {Named("coin", 0)}},
        {"<sprite name=gem >", "", {Named("gem", 0)}},
        {"a<sprite index=1><sprite index=2>b", "ab", {Index(1, 1), Index(2, 1)}},
        {"<<sprite=1>", "<", {Index(1, 1)}},
        // The shop's offer: the coin drawn in the text's colour.
        {"+300<sprite index=0 tint=1>", "+300", {Tinted(Index(0, 4))}},
        {"<sprite name=coin tint=\"0\" >x", "x", {Named("coin", 0)}},
        // Malformed: kept verbatim.
        {"<sprite index=>", "<sprite index=>", {}},
        {"<sprite index=x>", "<sprite index=x>", {}},
        {"<sprite index=-1>", "<sprite index=-1>", {}},
        {"<sprite index=1", "<sprite index=1", {}},
        {"<sprites index=1>", "<sprites index=1>", {}},
        {"<spriteindex=1>", "<spriteindex=1>", {}},
        {"<sprite foo=1>", "<sprite foo=1>", {}},
        {"<sprite=1 tint=2>", "<sprite=1 tint=2>", {}},
        {"<sprite=1 tint=1 foo=1>", "<sprite=1 tint=1 foo=1>", {}},
        {"<sprite=1 tint=>", "<sprite=1 tint=>", {}},
        {"<sprite name=\"\">", "<sprite name=\"\">", {}},
        {"<sprite name=\"open>", "<sprite name=\"open>", {}},
        {"<b>bold</b> <sprite=0>", "<b>bold</b> ", {Index(0, 12)}},
        {"<sprite index=1>>", ">", {Index(1, 0)}},
    };
    for (const Case& c : cases) {
        const RichText::Parsed p = RichText::Parse(c.text);
        EXPECT_EQ(p.plain, c.plain) << c.text;
        EXPECT_EQ(p.sprites, c.sprites) << c.text;
    }
}

class TextTest : public testing_support::EngineTest {};

TEST_F(TextTest, TextKeepsTheStringAndItsParsedForm) {
    auto* text = GameObject::Create("Coins")->AddComponent<Text>();
    text->SetText("<sprite index=0> 1500");
    EXPECT_EQ(text->GetText(), "<sprite index=0> 1500");
    EXPECT_EQ(text->GetPlainText(), " 1500");
    ASSERT_EQ(text->GetInlineSprites().size(), 1u);
    // New text replaces the earlier sprites as well; none may be left over from the first string.
    text->SetText("$ 20");
    EXPECT_TRUE(text->GetInlineSprites().empty());
    EXPECT_EQ(text->GetPlainText(), "$ 20");
    // A negative size is raised to 0 rather than kept or ignored.
    text->SetFontSize(-3.0f);
    EXPECT_FLOAT_EQ(text->GetFontSize(), 0.0f);
}

}  // namespace
