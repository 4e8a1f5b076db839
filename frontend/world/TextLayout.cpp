/*
 * Turns a text with inline sprites into textured quads, placed in a rectangle by the text's
 * alignment. Append takes one of two paths: AppendGlyphs when a glyph source is active, with atlas
 * glyphs rasterised near their size on screen, otherwise AppendStroke, which converts the quads of
 * stb_easy_font. Both split the text into lines, measure each one to align it and hand boxes with
 * y up to Emit, which transforms them and appends the vertices. Items, line ends and print buffers
 * are members refilled by each call, so one instance lays out one text at a time.
 */
#include "frontend/world/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/vec4.hpp>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_easy_font.h>
#pragma GCC diagnostic pop

namespace frontend {
namespace {

// The stroke font's units: capitals are 7 high, lines 12 apart.
constexpr float kGlyphHeight = 7.0f;
constexpr float kLineAdvance = 12.0f;
// Font size to font units: a line of text is 0.7 font sizes high.
float Scale(float fontSize) {
    // Comes to a tenth of the font size: at size 20 a font unit is 2 canvas units and a capital is
    // 14 high.
    return fontSize * 0.7f / kGlyphHeight;
}

// Glyph layout in font sizes: capitals' height, line spacing, inline sprite side and gap after.
constexpr float kCapEm = 0.7f;
constexpr float kLineAdvanceEm = 1.2f;
constexpr float kSpriteSide = 0.8f;
constexpr float kSpriteGap = 0.1f;
// Raster sizes: exact while small, then steps that grow with the size (a few percent apart).
constexpr int kExactRasterUpTo = 32;
constexpr int kStep4UpTo = 64;
constexpr int kStep8UpTo = 128;
constexpr int kMinRaster = 8;
constexpr char32_t kReplacement = 0xFFFD;

// The code point starting at `at` and its byte length (at least 1).
char32_t DecodeAt(std::string_view s, size_t at, size_t& length) {
    const unsigned char c = static_cast<unsigned char>(s[at]);
    length = 1;
    int extra = 0;
    char32_t cp = 0;
    if (c < 0x80) return c;
    // C0 and C1 could only start overlong forms, and bytes from F5 up would pass U+10FFFF, so like
    // stray continuation bytes they end in the replacement.
    if (c >= 0xC2 && c <= 0xDF) {
        extra = 1;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        extra = 2;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        extra = 3;
        cp = c & 0x07;
    } else {
        return kReplacement;
    }
    // The length grows only with accepted bytes, so a broken sequence gives up no more than those:
    // in E2 82 41 the first two become one replacement and 41 is read next as 'A'.
    for (int i = 1; i <= extra; ++i) {
        if (at + size_t(i) >= s.size()) return kReplacement;
        const unsigned char d = static_cast<unsigned char>(s[at + size_t(i)]);
        if ((d & 0xC0) != 0x80) return kReplacement;
        // Each continuation byte adds six bits: E2 82 AC goes through 2 and 0x82 to 0x20AC.
        cp = (cp << 6) | (d & 0x3F);
        length = size_t(i) + 1;
    }
    // Overlong forms, surrogates and beyond U+10FFFF are malformed.
    static constexpr char32_t kMinOf[4] = {0, 0x80, 0x800, 0x10000};
    // The table is indexed by the number of continuation bytes: E0 80 80 decodes to 0, below
    // 0x800, and becomes one replacement three bytes long.
    if (cp < kMinOf[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return kReplacement;
    return cp;
}

void Emit(glm::vec2 lo, glm::vec2 hi, const SpriteAtlas::Region& region, glm::vec4 tint,
          const glm::mat4& toOutput, std::vector<QuadVertex>& out, bool snap = false) {
    // Corners run from lo to the lower right, hi and the upper left. v grows downwards in the
    // atlas while y grows upwards here, so lo takes uvMax.y.
    const glm::vec2 uvs[4] = {
        {region.uvMin.x, region.uvMax.y}, region.uvMax, {region.uvMax.x, region.uvMin.y}, region.uvMin};
    glm::vec3 corners[4];
    if (snap) {
        // Unturned output: the quad's output corners, each on a whole pixel.
        const glm::vec3 a = glm::vec3(toOutput * glm::vec4(lo, 0.0f, 1.0f));
        const glm::vec3 b = glm::vec3(toOutput * glm::vec4(hi, 0.0f, 1.0f));
        const float x0 = std::round(a.x), y0 = std::round(a.y), x1 = std::round(b.x), y1 = std::round(b.y);
        corners[0] = {x0, y0, a.z};
        corners[1] = {x1, y0, a.z};
        corners[2] = {x1, y1, a.z};
        corners[3] = {x0, y1, a.z};
    } else {
        const glm::vec2 c[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
        for (int k = 0; k < 4; ++k) corners[k] = glm::vec3(toOutput * glm::vec4(c[k], 0.0f, 1.0f));
    }
    // Two triangles sharing the diagonal from lo to hi, written as six vertices without an index
    // list.
    for (int k : {0, 1, 2, 0, 2, 3}) out.push_back(QuadVertex{corners[k], uvs[k], tint});
}

// An inline sprite keeps its own colours unless its tag asks for the text's; it fades with the text.
glm::vec4 SpriteColor(bool tinted, const glm::vec4& textColor) {
    return tinted ? textColor : glm::vec4(1.0f, 1.0f, 1.0f, textColor.a);
}

// Where a sprite's two placeholder spaces begin in the filtered string. The name is only a view,
// so the characters it points to must outlive the slot.
struct SpriteSlot {
    size_t at;  // index in the printable string
    std::string_view name;
    int index;
    bool tint;
};

// Keeps printable ASCII and newlines and drops every other byte, so a two-byte letter vanishes.
// Slots hold indices into the output, not the input: after one such letter, a sprite at byte 2
// gets index 0.
std::string Filter(std::string_view utf8, const std::vector<engine::InlineSprite>& sprites,
                   std::vector<SpriteSlot>* slots) {
    std::string out;
    size_t next = 0;
    // Runs one step past the last byte for a sprite at the very end. Positions must ascend and lie
    // within the text, because one that never equals i holds up all sprites after it.
    for (size_t i = 0; i <= utf8.size(); ++i) {
        while (next < sprites.size() && sprites[next].position == i) {
            if (slots)
                slots->push_back({out.size(), sprites[next].name, sprites[next].index, sprites[next].tint});
            out += "  ";
            ++next;
        }
        if (i == utf8.size()) break;
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if ((c >= 32 && c < 127) || c == '\n') out += char(c);
    }
    return out;
}

// Prints one line at the origin into `buffer`; returns the quad count and the drawn width.
int PrintLine(std::string& line, std::vector<char>& buffer, float& width) {
    // 1024 bytes a character make room for 16 quads of 64 bytes, and the 64 extra give an empty
    // line a buffer too. The buffer only grows, so reuse saves allocations.
    buffer.resize(std::max<size_t>(buffer.size(), line.size() * 1024 + 64));
    const int quads =
        stb_easy_font_print(0.0f, 0.0f, line.data(), nullptr, buffer.data(), int(buffer.size()));
    width = 0.0f;
    for (int q = 0; q < quads; ++q) {
        float right = 0.0f;
        // A vertex takes 16 bytes and starts with its x; vertex 2 is the quad's lower right
        // corner. Trailing spaces draw no quads, so they do not widen the line.
        std::memcpy(&right, &buffer[size_t(q * 64 + 2 * 16)], sizeof(float));
        width = std::max(width, right);
    }
    return quads;
}

// The width the line would draw (its last glyph's right edge).
float LineWidth(std::string_view line) {
    std::string copy(line);
    std::vector<char> buffer;
    float width = 0.0f;
    PrintLine(copy, buffer, width);
    return width;
}

}  // namespace

std::string TextLayout::Printable(std::string_view utf8, const std::vector<engine::InlineSprite>& sprites) {
    return Filter(utf8, sprites, nullptr);
}

// Works in the stroke font's units and scales at the end. Two lines at size 20 are (7 + 12) * 2 =
// 38 high, and an empty string still counts as one line, 14 high.
glm::vec2 TextLayout::Measure(std::string_view printable, float fontSize) {
    float width = 0.0f;
    int lines = 1;
    size_t start = 0;
    for (size_t i = 0; i <= printable.size(); ++i) {
        if (i == printable.size() || printable[i] == '\n') {
            width = std::max(width, LineWidth(printable.substr(start, i - start)));
            if (i < printable.size()) ++lines;
            start = i + 1;
        }
    }
    const float s = Scale(fontSize);
    return {width * s, (kGlyphHeight + kLineAdvance * float(lines - 1)) * s};
}

void TextLayout::Append(const engine::Text& text, const engine::Rect& rect, const glm::mat4& toOutput,
                        const SpriteAtlas& atlas, std::vector<QuadVertex>& out, const Options& options) {
    // The size check must come first, since AppendStroke divides by a scale that is zero at font
    // size zero.
    if (text.GetColor().a <= 0.0f || text.GetFontSize() <= 0.0f) return;
    if (GlyphSource* glyphs = GlyphSource::Active())
        AppendGlyphs(*glyphs, text, rect, toOutput, atlas, out, options);
    else
        AppendStroke(text, rect, toOutput, atlas, out);
}

std::u32string TextLayout::DecodeUtf8(std::string_view utf8) {
    std::u32string out;
    // A code point takes at least one byte, so the byte count is room enough.
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        size_t length = 0;
        const char32_t cp = DecodeAt(utf8, i, length);
        out.push_back(cp);
        i += length;
    }
    return out;
}

int TextLayout::RasterSize(float fontSize, float pixelsPerUnit) {
    const float pixels = std::min(fontSize * pixelsPerUnit, float(kMaxRaster));
    int size = int(std::lround(pixels));
    // Coarser steps let nearby sizes share atlas glyphs. Where the maximum allows, 50 pixels use
    // step 4 and, as 12.5 rounds up, become 52, while 70 use step 8 and become 72.
    const int step = size > kStep8UpTo ? 16 : size > kStep4UpTo ? 8 : size > kExactRasterUpTo ? 4 : 1;
    size = int(std::lround(pixels / float(step))) * step;
    // Clamped again at the top, as rounding to a step may pass the maximum.
    return std::clamp(size, kMinRaster, kMaxRaster);
}

void TextLayout::AppendGlyphs(GlyphSource& glyphs, const engine::Text& text, const engine::Rect& rect,
                              const glm::mat4& toOutput, const SpriteAtlas& atlas,
                              std::vector<QuadVertex>& out, const Options& options) {
    const glm::vec4 color = text.GetColor();
    const float fontSize = text.GetFontSize();
    const int raster = RasterSize(fontSize, options.pixelsPerUnit);
    // Undoes the rounding of the raster size: font size 25 at 2 pixels a unit rasters at 52, and k
    // = 25 / 52 brings glyph measures back to canvas units.
    const float k = fontSize / float(raster);  // canvas units a raster pixel
    const float spriteSide = fontSize * kSpriteSide;

    // Items and line breaks; sprites sit before the character at their byte offset.
    m_Items.clear();
    m_LineEnds.clear();
    const std::string& plain = text.GetPlainText();
    const std::vector<engine::InlineSprite>& sprites = text.GetInlineSprites();
    size_t next = 0;
    for (size_t i = 0;;) {
        // Less or equal, because i moves by whole characters: a position inside a multi-byte one
        // is stepped over, and its sprite goes before the next character.
        while (next < sprites.size() && sprites[next].position <= i) {
            Item item;
            item.isSprite = true;
            item.sprite = !sprites[next].name.empty() ? std::string_view(sprites[next].name) : "Coin";
            item.tinted = sprites[next].tint;
            item.advance = spriteSide + fontSize * kSpriteGap;
            m_Items.push_back(item);
            ++next;
        }
        if (i >= plain.size()) break;
        size_t length = 0;
        const char32_t cp = DecodeAt(plain, i, length);
        i += length;
        if (cp == U'\n') {
            // One past the line's last item: for "ab", a newline and "c" the ends are 2 and 3. The
            // newline itself leaves no item.
            m_LineEnds.push_back(m_Items.size());
            continue;
        }
        if (cp < 32) continue;
        Item item;
        item.glyph = glyphs.Find(cp, raster);
        // Without a replacement glyph either, the character draws nothing but still takes half a
        // font size.
        if (!item.glyph && cp != kReplacement) item.glyph = glyphs.Find(kReplacement, raster);
        item.advance = item.glyph ? item.glyph->advance * k : fontSize * 0.5f;
        m_Items.push_back(item);
    }
    m_LineEnds.push_back(m_Items.size());
    if (m_Items.empty()) return;

    const int lines = int(m_LineEnds.size());
    const float lineAdvance = fontSize * kLineAdvanceEm;
    // From the top of the first line's capitals to the last baseline: two lines at size 10 give 7
    // + 12 = 19. Descenders hang below that.
    const float height = fontSize * kCapEm + lineAdvance * float(lines - 1);
    const int align = static_cast<int>(text.GetAlignment());
    // Alignments count three to a row from the upper left: 5 is column 2 of row 1, the right end
    // of the middle row.
    const int column = align % 3, row = align / 3;  // 0 left/upper, 1 centre, 2 right/lower
    float top = rect.Max().y;
    if (row == 1) top = rect.Center().y + height * 0.5f;
    if (row == 2) top = rect.min.y + height;

    const glm::vec2 shift(GlyphSource::kGlyphUvShift, 0.0f);
    const glm::vec4 shadowColor(0.0f, 0.0f, 0.0f, color.a * kShadowAlpha);
    const glm::vec2 shadowOffset = glm::vec2(1.0f, -1.0f) * (fontSize * kShadowOffset);
    // The shadows of every line first, so no glyph is darkened by its neighbour's shadow.
    for (int pass = options.shadow ? 0 : 1; pass < 2; ++pass) {
        // The shadow pass draws no sprites but still advances past them, so the shadows line up
        // with the glyphs of the second pass.
        const bool shadow = pass == 0;
        size_t start = 0;
        for (int line = 0; line < lines; ++line) {
            const size_t end = m_LineEnds[size_t(line)];
            float width = 0.0f;
            for (size_t i = start; i < end; ++i) width += m_Items[i].advance;
            // A trailing sprite's gap is not part of the drawn width.
            if (end > start && m_Items[end - 1].isSprite) width -= fontSize * kSpriteGap;
            float pen = rect.min.x;
            if (column == 1) pen = rect.Center().x - width * 0.5f;
            if (column == 2) pen = rect.Max().x - width;
            // With lower alignment this puts the last baseline exactly on the rectangle's lower
            // edge.
            const float baseline = top - fontSize * kCapEm - float(line) * lineAdvance;
            for (size_t i = start; i < end; ++i) {
                const Item& item = m_Items[i];
                if (item.isSprite) {
                    if (!shadow) {
                        // Centred on half the capital height, a sprite of 0.8 font sizes stands
                        // 0.05 above and below capitals of 0.7.
                        const float middle = baseline + fontSize * kCapEm * 0.5f;
                        Emit({pen, middle - spriteSide * 0.5f},
                             {pen + spriteSide, middle + spriteSide * 0.5f}, atlas.Find(item.sprite),
                             SpriteColor(item.tinted, color), toOutput, out);
                    }
                } else if (item.glyph && item.glyph->size.x > 0.0f && item.glyph->size.y > 0.0f) {
                    const GlyphSource::Glyph& g = *item.glyph;
                    // The offset gives the bitmap's top, so its bottom lies one height lower: a
                    // top of 10 and a height of 12 reach 2 raster pixels below the baseline.
                    glm::vec2 lo(pen + g.offset.x * k, baseline + (g.offset.y - g.size.y) * k);
                    glm::vec2 hi(pen + (g.offset.x + g.size.x) * k, baseline + g.offset.y * k);
                    if (shadow) {
                        lo += shadowOffset;
                        hi += shadowOffset;
                    }
                    // The shift in u marks the quad as a glyph for the shader. Only glyph quads
                    // follow the snapping option; sprites keep their exact place.
                    Emit(lo, hi, SpriteAtlas::Region{g.uvMin + shift, g.uvMax + shift},
                         shadow ? shadowColor : color, toOutput, out, options.snapToPixels);
                }
                pen += item.advance;
            }
            start = end;
        }
    }
}

void TextLayout::AppendStroke(const engine::Text& text, const engine::Rect& rect, const glm::mat4& toOutput,
                              const SpriteAtlas& atlas, std::vector<QuadVertex>& out) {
    const glm::vec4 color = text.GetColor();
    std::vector<SpriteSlot> slots;
    m_Printable = Filter(text.GetPlainText(), text.GetInlineSprites(), &slots);
    if (m_Printable.empty()) return;

    const float s = Scale(text.GetFontSize());
    const int lines = 1 + int(std::count(m_Printable.begin(), m_Printable.end(), '\n'));
    // Only the height is needed up front; each line finds its own width below.
    const glm::vec2 size(0.0f, (kGlyphHeight + kLineAdvance * float(lines - 1)) * s);
    const int align = static_cast<int>(text.GetAlignment());
    const int column = align % 3, row = align / 3;  // 0 left/upper, 1 centre, 2 right/lower
    float top = rect.Max().y;
    if (row == 1) top = rect.Center().y + size.y * 0.5f;
    if (row == 2) top = rect.min.y + size.y;

    auto emit = [&](glm::vec2 lo, glm::vec2 hi, const SpriteAtlas::Region& region, glm::vec4 tint) {
        Emit(lo, hi, region, tint, toOutput, out);
    };

    size_t start = 0;
    int line = 0;
    for (size_t i = 0; i <= m_Printable.size(); ++i) {
        if (i < m_Printable.size() && m_Printable[i] != '\n') continue;
        std::string lineText = m_Printable.substr(start, i - start);
        float drawn = 0.0f;
        // m_Buffer holds the quads of one line, so they must be emitted before the next line is
        // printed.
        const int quads = PrintLine(lineText, m_Buffer, drawn);
        // A line ending in a sprite slot is as wide as the slot's end.
        for (const SpriteSlot& slot : slots) {
            // A slot's spaces draw no quads, so PrintLine misses a sprite at the end. Its right
            // edge is the width of the text before it plus 0.8 font sizes, which is 8 font units
            // at any size.
            if (slot.at < start || slot.at > i) continue;
            std::string before = m_Printable.substr(start, slot.at - start);
            drawn =
                std::max(drawn, float(stb_easy_font_width(before.data())) + text.GetFontSize() * 0.8f / s);
        }
        const float width = drawn * s;
        float left = rect.min.x;
        if (column == 1) left = rect.Center().x - width * 0.5f;
        if (column == 2) left = rect.Max().x - width;
        const float baseTop = top - float(line) * kLineAdvance * s;

        for (int q = 0; q < quads; ++q) {
            float corner[4][2];
            for (int k = 0; k < 4; ++k)
                std::memcpy(corner[k], &m_Buffer[size_t(q * 64 + k * 16)], sizeof(float) * 2);
            // The font's y runs down from the top of the line, so it is subtracted. Corner 2, the
            // lower right, therefore gives lo its y and hi its x.
            const glm::vec2 lo(left + corner[0][0] * s, baseTop - corner[2][1] * s);
            const glm::vec2 hi(left + corner[2][0] * s, baseTop - corner[0][1] * s);
            emit(lo, hi, atlas.White(), color);
        }
        for (const SpriteSlot& slot : slots) {
            if (slot.at < start || slot.at > i) continue;
            std::string before = m_Printable.substr(start, slot.at - start);
            // Measured in the same way as the line's width above, so a sprite that ends the line
            // stops at its right edge.
            const float x = left + float(stb_easy_font_width(before.data())) * s;
            const float h = text.GetFontSize() * 0.8f;
            const std::string_view sprite = !slot.name.empty() ? slot.name : std::string_view("Coin");
            // 3.5 font units below the line's top, the middle of the capitals.
            const float y = baseTop - kGlyphHeight * s * 0.5f;
            emit({x, y - h * 0.5f}, {x + h, y + h * 0.5f}, atlas.Find(sprite), SpriteColor(slot.tint, color));
        }
        start = i + 1;
        ++line;
    }
}

}  // namespace frontend
