#pragma once
// Glyphs of the system's CJK-capable font, rasterised with SDL_ttf on first use at each pixel size
// asked for, into one single-channel texture. Owns the font and the GL texture: create and destroy
// it with the GL context current. Once mostly full it starts over empty at the next BeginFrame, so
// texts that keep changing size never fill it for good; a glyph that finds no room within a frame
// is skipped for that frame (logged the first time).
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <GLES3/gl3.h>

#include "frontend/world/GlyphSource.h"

typedef struct _TTF_Font TTF_Font;

namespace frontend {

class GlyphAtlas : public GlyphSource {
public:
    static constexpr int kSize = 2048;

    GlyphAtlas() = default;
    ~GlyphAtlas() override;
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Opens the first font found and makes the texture; false (logged) when there is no font.
    bool Init();
    const Glyph* Find(char32_t codepoint, int pixelSize) override;
    void BeginFrame() override;
    // Sends glyphs added since the last call to the texture and returns it.
    GLuint Upload();

private:
    bool Place(int width, int height, int& x, int& y);

    TTF_Font* m_Font = nullptr;
    bool m_TtfStarted = false;
    int m_FontSize = 0;
    std::string m_Path;
    std::unordered_map<uint64_t, Glyph> m_Glyphs;
    std::unordered_set<uint64_t> m_Missing;
    std::vector<uint8_t> m_Pixels;
    int m_PenX = 2, m_PenY = 2, m_RowHeight = 0;
    int m_DirtyMin = kSize, m_DirtyMax = -1;  // rows to upload
    bool m_Full = false;
    bool m_FullReported = false;
    GLuint m_Texture = 0;
};

}  // namespace frontend
