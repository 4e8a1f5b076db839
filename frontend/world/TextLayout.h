#pragma once
// Lays out a UI text and its inline sprites as triangles: with the active glyph source (any
// character its font has) or, when there is none, the small built-in stroke font (printable ASCII
// only; other characters are left out). Owns scratch buffers reused between calls.
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "frontend/meshes/SpriteAtlas.h"
#include "frontend/world/FrameScene.h"
#include "frontend/world/GlyphSource.h"

namespace frontend {

class TextLayout {
public:
    // Unicode code points of UTF-8; each malformed or truncated sequence reads as one U+FFFD.
    static std::u32string DecodeUtf8(std::string_view utf8);
    // The glyph raster size for a font size drawn at `pixelsPerUnit` output pixels a canvas unit:
    // exact up to 32, then in steps of 4, 8 (above 64) and 16 (above 128), within [8, 256]. Steps
    // keep a text that grows or shrinks from rasterising every size on its way.
    static int RasterSize(float fontSize, float pixelsPerUnit);
    static constexpr int kMaxRaster = 256;

    struct Options {
        float pixelsPerUnit = 1.0f;  // output pixels a canvas unit, for the raster size
        // Glyph quads on whole output pixels (for output in pixels, unturned).
        bool snapToPixels = false;
        // A soft dark copy under the glyphs, so light text reads over a busy picture.
        bool shadow = false;
    };
    // The shadow's offset in font sizes (right and down) and its opacity.
    static constexpr float kShadowOffset = 0.045f;
    static constexpr float kShadowAlpha = 0.45f;

    // The printable part of a UTF-8 string, with two spaces where each inline sprite sits.
    static std::string Printable(std::string_view utf8, const std::vector<engine::InlineSprite>& sprites);
    // Size in canvas units of the printable text at a font size (one line is 0.7 font sizes high).
    static glm::vec2 Measure(std::string_view printable, float fontSize);

    // Appends the text's triangles: laid out in `rect` (canvas units) by its alignment, mapped to
    // the output through `toOutput`.
    void Append(const engine::Text& text, const engine::Rect& rect, const glm::mat4& toOutput,
                const SpriteAtlas& atlas, std::vector<QuadVertex>& out, const Options& options);
    void Append(const engine::Text& text, const engine::Rect& rect, const glm::mat4& toOutput,
                const SpriteAtlas& atlas, std::vector<QuadVertex>& out, float pixelsPerUnit = 1.0f) {
        Options options;
        options.pixelsPerUnit = pixelsPerUnit;
        Append(text, rect, toOutput, atlas, out, options);
    }

private:
    void AppendStroke(const engine::Text& text, const engine::Rect& rect, const glm::mat4& toOutput,
                      const SpriteAtlas& atlas, std::vector<QuadVertex>& out);
    void AppendGlyphs(GlyphSource& glyphs, const engine::Text& text, const engine::Rect& rect,
                      const glm::mat4& toOutput, const SpriteAtlas& atlas, std::vector<QuadVertex>& out,
                      const Options& options);

    // One laid-out item of a line: a glyph or an inline sprite.
    struct Item {
        const GlyphSource::Glyph* glyph = nullptr;
        std::string_view sprite;  // set for a sprite
        bool isSprite = false;
        bool tinted = false;   // a sprite drawn in the text's colour
        float advance = 0.0f;  // canvas units
    };
    std::vector<Item> m_Items;
    std::vector<size_t> m_LineEnds;

    std::vector<char> m_Buffer;
    std::string m_Printable;
};

}  // namespace frontend
