#include "frontend/meshes/SpriteAtlas.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Log.h"

namespace frontend {
namespace {

// Painting in cell units: p in [-1, 1]^2 with y up; distances are negative inside a shape.
using V2 = glm::vec2;
using C3 = glm::vec3;

float Circle(V2 p, V2 c, float r) {
    return glm::length(p - c) - r;
}
float RoundBox(V2 p, V2 c, V2 half, float r) {
    const V2 q = glm::abs(p - c) - half + V2(r);
    return glm::length(glm::max(q, V2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}
float Ring(V2 p, V2 c, float r, float width) {
    return std::fabs(Circle(p, c, r)) - width * 0.5f;
}
// A convex polygon given counter-clockwise.
float Polygon(V2 p, std::initializer_list<V2> points) {
    float d = -1e9f;
    const V2* pts = points.begin();
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        const V2 a = pts[i], b = pts[(i + 1) % n];
        const V2 e = glm::normalize(b - a);
        d = std::max(d, (p - a).x * e.y - (p - a).y * e.x);
    }
    return d;
}

// Draws `color` over `out` where the distance is inside.
void Over(float out[4], float distance, C3 color, float alpha = 1.0f) {
    const float pixel = 2.0f / float(SpriteAtlas::kCell);
    const float cover = std::clamp(0.5f - distance / pixel, 0.0f, 1.0f) * alpha;
    if (cover <= 0.0f) return;
    const float a = cover + out[3] * (1.0f - cover);
    for (int i = 0; i < 3; ++i)
        out[i] = a > 0.0f ? (color[i] * cover + out[i] * out[3] * (1.0f - cover)) / a : 0.0f;
    out[3] = a;
}

V2 P(float u, float v) {
    return {u * 2.0f - 1.0f, v * 2.0f - 1.0f};
}

// A white round badge, the background of the door icons.
void Badge(float out[4], V2 p) {
    Over(out, Circle(p, V2(0.0f), 0.94f), C3(0.2f, 0.2f, 0.25f));
    Over(out, Circle(p, V2(0.0f), 0.86f), C3(1.0f));
}

constexpr C3 kDough{0.97f, 0.86f, 0.62f};
constexpr C3 kCrust{0.85f, 0.55f, 0.25f};
constexpr C3 kTomato{0.85f, 0.18f, 0.12f};
constexpr C3 kGold{0.98f, 0.78f, 0.15f};

void PaintWhite(float, float, float out[4]) {
    out[0] = out[1] = out[2] = out[3] = 1.0f;
}
void PaintPanel(float u, float v, float out[4]) {
    Over(out, RoundBox(P(u, v), V2(0.0f), V2(0.94f), 0.3f), C3(1.0f));
}
void PaintOutline(float u, float v, float out[4]) {
    Over(out, std::fabs(RoundBox(P(u, v), V2(0.0f), V2(0.9f), 0.3f)) - 0.05f, C3(1.0f));
}
void PaintCoin(float u, float v, float out[4]) {
    const V2 p = P(u, v);
    Over(out, Circle(p, V2(0.0f), 0.92f), C3(0.8f, 0.55f, 0.1f));
    Over(out, Circle(p, V2(0.0f), 0.8f), kGold);
    Over(out, Ring(p, V2(0.0f), 0.55f, 0.1f), C3(0.85f, 0.6f, 0.12f));
    Over(out, RoundBox(p, V2(0.0f), V2(0.08f, 0.38f), 0.04f), C3(0.85f, 0.6f, 0.12f));
}
void PaintPizza(float u, float v, float out[4]) {
    const V2 p = P(u, v);
    Badge(out, p);
    Over(out, Circle(p, V2(0.0f), 0.68f), kCrust);
    Over(out, Circle(p, V2(0.0f), 0.56f), kTomato);
    Over(out, Circle(p, V2(0.0f), 0.48f), C3(0.99f, 0.85f, 0.4f));
    for (V2 c : {V2(0.22f, 0.18f), V2(-0.25f, 0.12f), V2(0.0f, -0.28f), V2(0.05f, 0.0f)})
        Over(out, Circle(p, c, 0.1f), C3(0.75f, 0.12f, 0.1f));
}
void PaintDonut(float u, float v, float out[4]) {
    const V2 p = P(u, v);
    Badge(out, p);
    Over(out, Ring(p, V2(0.0f), 0.42f, 0.42f), C3(0.85f, 0.6f, 0.3f));
    Over(out, Ring(p, V2(0.0f), 0.42f, 0.3f), C3(0.96f, 0.5f, 0.68f));
}
void PaintHotdog(float u, float v, float out[4]) {
    const V2 p = P(u, v);
    Badge(out, p);
    Over(out, RoundBox(p, V2(0.0f, -0.05f), V2(0.62f, 0.24f), 0.24f), C3(0.93f, 0.7f, 0.4f));
    Over(out, RoundBox(p, V2(0.0f, 0.05f), V2(0.7f, 0.12f), 0.12f), C3(0.78f, 0.3f, 0.2f));
    Over(out, RoundBox(p, V2(0.0f, 0.07f), V2(0.5f, 0.03f), 0.03f), C3(0.95f, 0.8f, 0.1f));
}
void PaintHamburger(float u, float v, float out[4]) {
    const V2 p = P(u, v);
    Badge(out, p);
    Over(out, RoundBox(p, V2(0.0f, 0.22f), V2(0.55f, 0.2f), 0.2f), C3(0.93f, 0.68f, 0.35f));
    Over(out, RoundBox(p, V2(0.0f, -0.05f), V2(0.6f, 0.09f), 0.09f), C3(0.45f, 0.25f, 0.15f));
    Over(out, RoundBox(p, V2(0.0f, -0.3f), V2(0.55f, 0.12f), 0.1f), C3(0.93f, 0.68f, 0.35f));
}
void PaintThick(float u, float v, float out[4]) {
    const V2 p = P(u, v);
    Badge(out, p);
    Over(out, Circle(p, V2(0.0f), 0.66f), kCrust);
    Over(out, Circle(p, V2(0.0f), 0.36f), kDough);
}
void PaintThin(float u, float v, float out[4]) {
    const V2 p = P(u, v);
    Badge(out, p);
    Over(out, Circle(p, V2(0.0f), 0.66f), kCrust);
    Over(out, Circle(p, V2(0.0f), 0.56f), kDough);
}
void PaintOven(float u, float v, float out[4]) {
    const V2 p = P(u, v);
    Badge(out, p);
    // A flame: a drop pointing up.
    const float drop = std::min(Circle(p, V2(0.0f, -0.18f), 0.4f),
                                Polygon(p, {V2(-0.38f, -0.08f), V2(0.38f, -0.08f), V2(0.0f, 0.66f)}));
    Over(out, drop, C3(0.95f, 0.35f, 0.1f));
    Over(out,
         std::min(Circle(p, V2(0.0f, -0.26f), 0.22f),
                  Polygon(p, {V2(-0.2f, -0.2f), V2(0.2f, -0.2f), V2(0.0f, 0.25f)})),
         C3(1.0f, 0.82f, 0.2f));
}
void PaintSell(float u, float v, float out[4]) {
    const V2 p = P(u, v);
    Badge(out, p);
    Over(out, Circle(p, V2(0.0f), 0.62f), C3(0.25f, 0.7f, 0.3f));
    Over(out, RoundBox(p, V2(0.0f), V2(0.09f, 0.42f), 0.04f), C3(1.0f));
    Over(out, RoundBox(p, V2(0.0f, 0.16f), V2(0.26f, 0.07f), 0.07f), C3(1.0f));
    Over(out, RoundBox(p, V2(0.0f, -0.16f), V2(0.26f, 0.07f), 0.07f), C3(1.0f));
}
void PaintDough(float u, float v, float out[4]) {
    const V2 p = P(u, v);
    Badge(out, p);
    Over(out, Circle(p, V2(0.0f, -0.05f), 0.5f), C3(0.85f, 0.75f, 0.55f));
    Over(out, Circle(p, V2(-0.06f, 0.0f), 0.44f), kDough);
}
void PaintStar(float u, float v, float out[4]) {
    const V2 p = P(u, v);
    float star = 1e9f;
    for (int i = 0; i < 5; ++i) {
        const float a = 1.5708f + 6.2832f * float(i) / 5.0f;
        const V2 tip(0.9f * std::cos(a), 0.9f * std::sin(a));
        const V2 l(0.35f * std::cos(a + 0.63f), 0.35f * std::sin(a + 0.63f));
        const V2 r(0.35f * std::cos(a - 0.63f), 0.35f * std::sin(a - 0.63f));
        star = std::min(star, Polygon(p, {r, tip, l}));
    }
    star = std::min(star, Circle(p, V2(0.0f), 0.36f));
    Over(out, star - 0.04f, C3(0.45f, 0.15f, 0.6f));
    Over(out, star + 0.04f, C3(0.8f, 0.4f, 0.98f));
}
void PaintVideo(float u, float v, float out[4]) {
    const V2 p = P(u, v);
    Over(out, RoundBox(p, V2(0.0f), V2(0.9f, 0.65f), 0.25f), C3(0.9f, 0.2f, 0.25f));
    Over(out, Polygon(p, {V2(-0.25f, -0.35f), V2(0.4f, 0.0f), V2(-0.25f, 0.35f)}), C3(1.0f));
}
void PaintGear(float u, float v, float out[4]) {
    const V2 p = P(u, v);
    float gear = Circle(p, V2(0.0f), 0.6f);
    for (int i = 0; i < 8; ++i) {
        const float a = 6.2832f * float(i) / 8.0f;
        const V2 c(0.72f * std::cos(a), 0.72f * std::sin(a));
        gear = std::min(gear, Circle(p, c, 0.16f));
    }
    Over(out, gear, C3(0.95f));
    Over(out, Circle(p, V2(0.0f), 0.25f), C3(0.35f, 0.4f, 0.5f));
}
void PaintRestart(float u, float v, float out[4]) {
    const V2 p = P(u, v);
    const float angle = std::atan2(p.y, p.x);
    const float ring = angle > 0.2f && angle < 1.2f ? 1e9f : Ring(p, V2(0.0f), 0.6f, 0.2f);
    Over(out, ring, C3(0.95f));
    Over(out, Polygon(p, {V2(0.3f, 0.25f), V2(0.95f, 0.25f), V2(0.62f, 0.75f)}), C3(0.95f));
}
void PaintShop(float u, float v, float out[4]) {
    const V2 p = P(u, v);
    Over(out, Ring(p, V2(0.0f, 0.3f), 0.3f, 0.12f), C3(0.95f));
    Over(out, RoundBox(p, V2(0.0f, -0.25f), V2(0.62f, 0.5f), 0.12f), C3(0.98f, 0.6f, 0.2f));
    Over(out, Circle(p, V2(0.0f, -0.2f), 0.12f), C3(1.0f));
}
void PaintMask(float u, float v, float out[4]) {
    Over(out, RoundBox(P(u, v), V2(0.0f), V2(0.94f), 0.3f), C3(0.0f));
}

}  // namespace

SpriteAtlas SpriteAtlas::MakeDefault() {
    SpriteAtlas atlas;
    atlas.Paint("_White", &PaintWhite);
    atlas.Paint("_Panel", &PaintPanel);
    atlas.m_White = atlas.m_Regions["_White"];
    // The white texel: sample the middle of the white cell only.
    const glm::vec2 middle = (atlas.m_White.uvMin + atlas.m_White.uvMax) * 0.5f;
    atlas.m_White = Region{middle, middle};
    atlas.m_Panel = atlas.m_Regions["_Panel"];
    struct Entry {
        const char* name;
        Painter painter;
    };
    const Entry entries[] = {
        {"Coin", &PaintCoin},          {"IconPizza", &PaintPizza},         {"IconDonut", &PaintDonut},
        {"IconHotdog", &PaintHotdog},  {"IconHamburger", &PaintHamburger}, {"IconThickCrust", &PaintThick},
        {"IconThinCrust", &PaintThin}, {"IconOven", &PaintOven},           {"IconSell", &PaintSell},
        {"IconDough", &PaintDough},    {"HighScoreBadge", &PaintStar},     {"Video", &PaintVideo},
        {"VideoBadge", &PaintVideo},   {"SettingsIcon", &PaintGear},       {"RestartIcon", &PaintRestart},
        {"ShopIcon", &PaintShop},      {"OfferOutline", &PaintOutline},    {"OfferMask", &PaintMask},
    };
    for (const Entry& e : entries) atlas.Paint(e.name, e.painter);
    return atlas;
}

void SpriteAtlas::Paint(const std::string& name, Painter painter) {
    if (m_NextCell >= kColumns * kColumns) {
        engine::Debug::LogError("SpriteAtlas: no room for sprite " + name);
        return;
    }
    const int cx = (m_NextCell % kColumns) * kCell, cy = (m_NextCell / kColumns) * kCell;
    ++m_NextCell;
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            float rgba[4] = {0.0f, 0.0f, 0.0f, 0.0f};
            // Cell v runs upwards; image rows run down.
            painter((float(x) + 0.5f) / float(kCell), 1.0f - (float(y) + 0.5f) / float(kCell), rgba);
            uint8_t* px = &m_Pixels[(size_t(cy + y) * kSize + size_t(cx + x)) * 4];
            for (int i = 0; i < 4; ++i)
                px[i] = uint8_t(std::lround(std::clamp(rgba[i], 0.0f, 1.0f) * 255.0f));
        }
    // Half a texel in, so filtering never reaches the neighbouring cell.
    const float texel = 1.0f / float(kSize);
    m_Regions[name] =
        Region{{float(cx) * texel + texel * 0.5f, float(cy) * texel + texel * 0.5f},
               {float(cx + kCell) * texel - texel * 0.5f, float(cy + kCell) * texel - texel * 0.5f}};
}

const SpriteAtlas::Region& SpriteAtlas::Find(std::string_view sprite) const {
    if (sprite.empty()) return m_White;
    auto it = m_Regions.find(sprite);
    return it == m_Regions.end() ? m_Panel : it->second;
}

std::vector<std::string> SpriteAtlas::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : m_Regions)
        if (entry.first.empty() || entry.first[0] != '_') names.push_back(entry.first);
    return names;
}

uint32_t SpriteAtlas::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= kSize || y >= kSize) return 0;
    const uint8_t* px = &m_Pixels[(size_t(y) * kSize + size_t(x)) * 4];
    return uint32_t(px[0]) << 24 | uint32_t(px[1]) << 16 | uint32_t(px[2]) << 8 | uint32_t(px[3]);
}

}  // namespace frontend
