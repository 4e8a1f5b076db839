#pragma once
// The sprites the screens and the world's signs name, painted in code into one RGBA image so
// every quad can share one texture. Owns its pixels; regions are plain values.
//
// A sprite the atlas does not know is drawn as a plain rounded panel in the image's colour (so
// the screens stay recognisable); an empty sprite name is a plain rectangle of colour.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace frontend {

class SpriteAtlas {
public:
    static constexpr int kCell = 64;
    static constexpr int kColumns = 8;
    static constexpr int kSize = kCell * kColumns;  // the image is square

    struct Region {
        glm::vec2 uvMin{0.0f};
        glm::vec2 uvMax{0.0f};
    };

    static SpriteAtlas MakeDefault();

    int Width() const { return kSize; }
    int Height() const { return kSize; }
    // Rows from the top, 4 bytes a pixel, straight alpha.
    const std::vector<uint8_t>& Pixels() const { return m_Pixels; }

    bool Has(std::string_view sprite) const { return m_Regions.find(sprite) != m_Regions.end(); }
    // The sprite's region: its own, the panel for an unknown name, the white texel for "".
    const Region& Find(std::string_view sprite) const;
    const Region& White() const { return m_White; }
    std::vector<std::string> Names() const;

    // One pixel (x right, y down from the top left) as RGBA.
    uint32_t PixelAt(int x, int y) const;

private:
    using Painter = void (*)(float u, float v, float out[4]);
    void Paint(const std::string& name, Painter painter);

    std::vector<uint8_t> m_Pixels = std::vector<uint8_t>(size_t(kSize) * kSize * 4, 0);
    std::map<std::string, Region, std::less<>> m_Regions;
    Region m_White;
    Region m_Panel;
    int m_NextCell = 0;
};

}  // namespace frontend
