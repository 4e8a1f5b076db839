#pragma once
// Where laid-out text finds its glyphs: metrics and atlas places of characters rasterised at a
// pixel size. The renderer owns the one real source and names it active while it lives; the
// layout falls back to the stroke font when none is active. Glyph pointers stay valid until the
// source's next BeginFrame (a full source may start over there) or its destruction.
#include <glm/vec2.hpp>

namespace frontend {

class GlyphSource {
public:
    // Glyph atlas coordinates are shifted by this in u, so one quad list can mix sprite and glyph
    // quads and the shader tells them apart.
    static constexpr float kGlyphUvShift = 2.0f;

    // In pixels of the raster size, y up from the baseline.
    struct Glyph {
        glm::vec2 uvMin{0.0f};  // top left of the bitmap in the atlas (unshifted)
        glm::vec2 uvMax{0.0f};
        glm::vec2 offset{0.0f};  // the bitmap's top left from the pen on the baseline
        glm::vec2 size{0.0f};    // bitmap size; zero for blanks
        float advance = 0.0f;
    };

    virtual ~GlyphSource() = default;
    // Null when the character cannot be drawn (not in the font, atlas full).
    virtual const Glyph* Find(char32_t codepoint, int pixelSize) = 0;
    // Before a frame's texts are laid out.
    virtual void BeginFrame() {}

    static GlyphSource* Active();
    static void SetActive(GlyphSource* source);
};

}  // namespace frontend
