#pragma once
// Splits a UI string into the text to draw and its inline sprites. Only sprite tags are markup:
//   <sprite=N>   <sprite index=N>   <sprite name="x">   <sprite name=x>
// optionally followed by tint=0 or tint=1 (draw the sprite in the text's colour). N is a decimal
// number, optionally quoted. Anything else, including a malformed sprite tag or an unknown
// attribute, stays as literal text. A stateless helper.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct InlineSprite {
    int index = -1;       // -1 when given by name
    std::string name;     // "" when given by index
    size_t position = 0;  // byte offset in the plain text where the sprite sits
    bool tint = false;    // drawn in the text's colour instead of its own

    friend bool operator==(const InlineSprite&, const InlineSprite&) = default;
};

class RichText {
public:
    struct Parsed {
        std::string plain;
        std::vector<InlineSprite> sprites;
    };

    static Parsed Parse(std::string_view text);
    // One tag starting at text[0]: its length in bytes, or 0 when it is not a sprite tag.
    static size_t ParseSpriteTag(std::string_view text, InlineSprite& out);
};

}  // namespace engine
