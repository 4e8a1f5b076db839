/*
 * Computes signed distances from a point to simple shapes and turns them into anti-aliased
 * coverage on one texel. A painter passes a distance to Pen::Over or Pen::Erase, which compare it
 * with `pixel`, the size of a texel. Calls build up in order, later shapes lying over earlier
 * ones.
 */
#include "frontend/meshes/SpritePen.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace frontend::paint {

float Circle(V2 p, V2 centre, float radius) {
    return glm::length(p - centre) - radius;
}

// Outside, the first term is the distance to the nearest edge or corner. Inside, it is zero and
// the second gives the negative distance to the nearest edge.
float Box(V2 p, V2 centre, V2 half) {
    const V2 q = glm::abs(p - centre) - half;
    return glm::length(glm::max(q, V2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f);
}

float RoundBox(V2 p, V2 centre, V2 half, float radius) {
    // A radius above the smaller half size would turn the inner box inside out, so it is capped
    // there.
    radius = std::min({radius, half.x, half.y});
    const V2 q = glm::abs(p - centre) - half + V2(radius);
    return glm::length(glm::max(q, V2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Ring(V2 p, V2 centre, float radius, float width) {
    return std::fabs(Circle(p, centre, radius)) - width * 0.5f;
}

float Segment(V2 p, V2 a, V2 b, float width) {
    const V2 ab = b - a;
    // The floor keeps a zero-length stroke from dividing by zero; it becomes a dot.
    const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-9f), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t)) - width * 0.5f;
}

// Takes the largest of the distances to the edge lines, so clockwise points flip the sign and a
// dent is not followed.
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

float Star(V2 p, V2 centre, float outer, float inner) {
    // Folded into half of one point's sector: the edge from the tip to the inner corner.
    constexpr float kHalfSector = 3.14159265f / 5.0f;
    const V2 q = p - centre;
    const float r = glm::length(q);
    float a = std::atan2(q.x, q.y);  // 0 up
    // Measures the angle from the nearest tip, 72 degrees apart: 100 degrees becomes 28.
    a = std::fabs(a - 2.0f * kHalfSector * std::round(a / (2.0f * kHalfSector)));
    const V2 f(r * std::sin(a), r * std::cos(a));
    const V2 tip(0.0f, outer), corner(inner * std::sin(kHalfSector), inner * std::cos(kHalfSector));
    const V2 edge = glm::normalize(corner - tip);
    const V2 rel = f - tip;
    // Outside the edge when on its right, seen from the tip.
    const float side = rel.x * edge.y - rel.y * edge.x;
    const float along = glm::dot(rel, edge);
    const float toEdge = glm::length(rel - edge * std::clamp(along, 0.0f, glm::length(corner - tip)));
    return side < 0.0f ? toEdge : -toEdge;
}

V2 Turn(V2 p, V2 centre, float degrees) {
    const float a = degrees * 0.0174533f;
    const float c = std::cos(a), s = std::sin(a);
    const V2 q = p - centre;
    return centre + V2(q.x * c - q.y * s, q.x * s + q.y * c);
}

void Pen::Over(float distance, C3 color, float alpha) {
    // Coverage is one half on the edge itself and reaches 0 or 1 half a texel to either side.
    const float cover = std::clamp(0.5f - distance / pixel, 0.0f, 1.0f) * alpha;
    if (cover <= 0.0f) return;
    // Colours are stored unmultiplied, hence the division by the new alpha. Half cover over alpha
    // 0.5 gives 0.75, with the new colour weighing two thirds.
    const float a = cover + rgba[3] * (1.0f - cover);
    for (int i = 0; i < 3; ++i)
        rgba[i] = a > 0.0f ? (color[i] * cover + rgba[i] * rgba[3] * (1.0f - cover)) / a : 0.0f;
    rgba[3] = a;
}

void Pen::OverGradient(float distance, V2 p, C3 bottom, C3 top, float alpha) {
    Over(distance, glm::mix(bottom, top, std::clamp(p.y * 0.5f + 0.5f, 0.0f, 1.0f)), alpha);
}

void Pen::Erase(float distance) {
    const float cover = std::clamp(0.5f - distance / pixel, 0.0f, 1.0f);
    rgba[3] *= 1.0f - cover;
}

}  // namespace frontend::paint
