/*
 * Turns characters into pixels on first request, keeps them in a CPU copy of the texture and sends
 * only the changed rows to GL. Find answers from its cache or has SDL_ttf draw the glyph, crops
 * it, reserves a spot through Place and widens the dirty row range, which Upload later sends and
 * empties. BeginFrame can throw the whole cache away, so pointers and texture coordinates from
 * Find hold only until the next BeginFrame.
 */
#include "frontend/render/GlyphAtlas.h"

#include <algorithm>
#include <climits>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/Log.h"

namespace frontend {
namespace {

// Where Debian's font packages put a font with the Chinese the screens use.
const char* const kFontPaths[] = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
};
// Empty texels between glyphs, so linear filtering at a glyph's edge does not pick up its
// neighbour. The pen starts at this offset too.
constexpr int kPadding = 2;
// Past this share of the rows the atlas starts over between frames.
constexpr int kRefillPercent = 70;

// Size in the high 32 bits and character in the low 32, so one character at two sizes makes two
// entries: 'A' (65) at 16 pixels gives 16 * 2^32 + 65.
uint64_t Key(char32_t codepoint, int pixelSize) {
    return (uint64_t(uint32_t(pixelSize)) << 32) | uint64_t(codepoint);
}

}  // namespace

GlyphAtlas::~GlyphAtlas() {
    if (GlyphSource::Active() == this) GlyphSource::SetActive(nullptr);
    if (m_Texture) glDeleteTextures(1, &m_Texture);
    // The font has to close before TTF_Quit shuts the library down.
    if (m_Font) TTF_CloseFont(m_Font);
    if (m_TtfStarted) TTF_Quit();
}

bool GlyphAtlas::Init() {
    if (TTF_Init() != 0) {
        engine::Debug::LogWarning(std::string("Text: SDL_ttf did not start (") + TTF_GetError() +
                                  "); texts use the built-in stroke font");
        return false;
    }
    // Set before the font search, so the destructor balances TTF_Init even when no font opens.
    m_TtfStarted = true;
    std::string tried;
    for (const char* path : kFontPaths) {
        // Index 0 is the first face of the collection. The size is only a starting value that Find
        // changes on request; m_FontSize mirrors what the font is set to.
        m_Font = TTF_OpenFontIndex(path, 32, 0);
        if (m_Font) {
            m_Path = path;
            m_FontSize = 32;
            break;
        }
        tried += std::string(tried.empty() ? "" : ", ") + path;
    }
    if (!m_Font) {
        engine::Debug::LogWarning("Text: no font found (looked for " + tried +
                                  "); texts use the built-in stroke font");
        return false;
    }
    m_Pixels.assign(size_t(kSize) * kSize, 0);
    glGenTextures(1, &m_Texture);
    glBindTexture(GL_TEXTURE_2D, m_Texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, m_Pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    engine::Debug::Log("Text: glyphs from " + m_Path);
    return true;
}

// Fills rows from left to right, each as high as its tallest glyph. With the pen at 2000, a glyph
// 50 wide needs 2052 of 2048 texels, so it starts a new row at x = 2. On failure x and y stay
// untouched, though the pen may already have moved down.
bool GlyphAtlas::Place(int width, int height, int& x, int& y) {
    if (m_PenX + width + kPadding > kSize) {
        m_PenX = kPadding;
        m_PenY += m_RowHeight + kPadding;
        m_RowHeight = 0;
    }
    // The width test catches glyphs too wide even for an empty row: 2044 texels is the most that
    // fits.
    if (width + 2 * kPadding > kSize || m_PenY + height + kPadding > kSize) return false;
    x = m_PenX;
    y = m_PenY;
    m_PenX += width + kPadding;
    m_RowHeight = std::max(m_RowHeight, height);
    return true;
}

const GlyphSource::Glyph* GlyphAtlas::Find(char32_t codepoint, int pixelSize) {
    if (!m_Font || pixelSize <= 0) return nullptr;
    const uint64_t key = Key(codepoint, pixelSize);
    if (auto it = m_Glyphs.find(key); it != m_Glyphs.end()) return &it->second;
    // Glyphs the font cannot give are remembered across refills, because starting the atlas over
    // would not change the answer.
    if (m_Missing.count(key)) return nullptr;
    const Uint32 ch = Uint32(codepoint);
    // SDL_ttf drops its own cached glyphs on a size change, so the size is set only when it
    // differs.
    if (pixelSize != m_FontSize) {
        if (TTF_SetFontSize(m_Font, pixelSize) != 0) {
            m_Missing.insert(key);
            return nullptr;
        }
        m_FontSize = pixelSize;
    }
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (!TTF_GlyphIsProvided32(m_Font, ch) ||
        TTF_GlyphMetrics32(m_Font, ch, &minX, &maxX, &minY, &maxY, &advance) != 0) {
        m_Missing.insert(key);
        return nullptr;
    }
    Glyph glyph;
    glyph.advance = float(advance);
    SDL_Surface* drawn = TTF_RenderGlyph32_Blended(m_Font, ch, SDL_Color{255, 255, 255, 255});
    // A fixed format puts alpha in the top byte, where the lambda below reads it. The text is
    // drawn in white, so alpha alone carries the coverage.
    SDL_Surface* surface = drawn ? SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (drawn) SDL_FreeSurface(drawn);
    if (surface) {
        // Crop to the inked pixels: the surface is a whole line high.
        auto alpha = [&](int x, int y) {
            const Uint32 p =
                static_cast<const Uint32*>(surface->pixels)[size_t(y) * (surface->pitch / 4) + x];
            return uint8_t(p >> 24);
        };
        // x1 stays -1 when nothing is inked, as for a space; such a glyph is cached with its
        // advance and takes no atlas room.
        int x0 = INT_MAX, y0 = INT_MAX, x1 = -1, y1 = -1;
        SDL_LockSurface(surface);
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x)
                if (alpha(x, y)) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
        int ax = 0, ay = 0;
        if (x1 >= 0) {
            // Both bounds are inclusive: ink in columns 3 to 10 is 8 wide.
            const int w = x1 - x0 + 1, h = y1 - y0 + 1;
            if (Place(w, h, ax, ay)) {
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x)
                        m_Pixels[size_t(ay + y) * kSize + size_t(ax + x)] = alpha(x0 + x, y0 + y);
                m_DirtyMin = std::min(m_DirtyMin, ay);
                m_DirtyMax = std::max(m_DirtyMax, ay + h - 1);
                // The surface's left edge is the pen (or the ink, when it starts left of the pen)
                // and its top the font's ascent.
                const float left = float(std::min(0, minX) + x0);
                // Measured upwards from the baseline: an ascent of 28 with the first ink in row 8
                // puts the top edge at 20.
                const float top = float(TTF_FontAscent(m_Font) - y0);
                glyph.offset = {left, top};
                glyph.size = {float(w), float(h)};
                glyph.uvMin = {float(ax) / kSize, float(ay) / kSize};
                glyph.uvMax = {float(ax + w) / kSize, float(ay + h) / kSize};
            } else {
                m_Full = true;
                if (!m_FullReported) {
                    m_FullReported = true;
                    engine::Debug::LogWarning(
                        "Text: the glyph atlas is full; it starts over with the next frame");
                }
            }
        }
        SDL_UnlockSurface(surface);
        SDL_FreeSurface(surface);
        // Not kept: the glyph is tried again once the atlas has room.
        if (x1 >= 0 && glyph.size.x == 0.0f) return nullptr;
    }
    // Map entries keep their address when the table grows, so pointers handed out earlier stay
    // good until BeginFrame clears it.
    return &m_Glyphs.emplace(key, glyph).first->second;
}

void GlyphAtlas::BeginFrame() {
    // Starting over before a frame, while there is still room for all it asks, keeps any frame
    // from running out half way (which would drop its newest glyphs).
    if (!m_Full && m_PenY < kSize * kRefillPercent / 100) return;
    // The refill starts when the pen reaches row 1433 (70% of 2048) or when a glyph found no room.
    m_Full = false;
    m_Glyphs.clear();
    std::fill(m_Pixels.begin(), m_Pixels.end(), uint8_t{0});
    m_PenX = m_PenY = kPadding;
    m_RowHeight = 0;
    // All rows count as changed, so the next Upload also wipes old glyphs from the texture.
    m_DirtyMin = 0;
    m_DirtyMax = kSize - 1;
}

GLuint GlyphAtlas::Upload() {
    if (m_Texture && m_DirtyMax >= m_DirtyMin) {
        glBindTexture(GL_TEXTURE_2D, m_Texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Full-width rows go out because m_Pixels is stored kSize wide, so the source needs no row
        // length setting.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, m_DirtyMin, kSize, m_DirtyMax - m_DirtyMin + 1, GL_RED,
                        GL_UNSIGNED_BYTE, &m_Pixels[size_t(m_DirtyMin) * kSize]);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        // An empty range, min above max: the next glyph's rows replace both ends through min and
        // max.
        m_DirtyMin = kSize;
        m_DirtyMax = -1;
    }
    return m_Texture;
}

}  // namespace frontend
