#pragma once
// A stand-in glyph source with fixed metrics for layout tests: every glyph a square of half the
// raster size on the baseline, advancing by the raster size; 'x' is missing from the font. Records
// what was asked for.
#include <map>
#include <vector>

#include "frontend/world/GlyphSource.h"

namespace frontend_testing {

class FixedGlyphs : public frontend::GlyphSource {
public:
    const Glyph* Find(char32_t codepoint, int pixelSize) override {
        requested.push_back(codepoint);
        sizes.push_back(pixelSize);
        lastSize = pixelSize;
        if (codepoint == U'x') return nullptr;
        Glyph& g = m_Glyphs[{codepoint, pixelSize}];
        const float side = codepoint == U' ' ? 0.0f : float(pixelSize) * 0.5f;
        g = Glyph{{0.1f, 0.2f}, {0.3f, 0.4f}, {0.0f, side}, {side, side}, float(pixelSize)};
        return &g;
    }
    std::vector<char32_t> requested;
    std::vector<int> sizes;
    int lastSize = 0;

private:
    std::map<std::pair<char32_t, int>, Glyph> m_Glyphs;
};

}  // namespace frontend_testing
