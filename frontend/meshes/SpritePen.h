#pragma once
// Painting one atlas texel from signed distances: the shape helpers work in cell space (p in
// [-1, 1]^2, y up; negative inside), the pen blends shapes over the texel with one texel of
// anti-aliasing. A plain value made per texel; the helpers are stateless.
#include <initializer_list>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace frontend::paint {

using V2 = glm::vec2;
using C3 = glm::vec3;

float Circle(V2 p, V2 centre, float radius);
float Box(V2 p, V2 centre, V2 half);
float RoundBox(V2 p, V2 centre, V2 half, float radius);
float Ring(V2 p, V2 centre, float radius, float width);
// A stroke of `width` from a to b with round ends.
float Segment(V2 p, V2 a, V2 b, float width);
// A convex polygon given counter-clockwise.
float Polygon(V2 p, std::initializer_list<V2> points);
// A five-pointed star, point up.
float Star(V2 p, V2 centre, float outer, float inner);
// `p` turned by `degrees` counter-clockwise about `centre` (to draw a shape turned clockwise).
V2 Turn(V2 p, V2 centre, float degrees);

struct Pen {
    float pixel = 2.0f / 64.0f;  // one texel in cell units
    float rgba[4] = {0.0f, 0.0f, 0.0f, 0.0f};

    // `color` over what is painted, where `distance` is inside.
    void Over(float distance, C3 color, float alpha = 1.0f);
    // A vertical gradient from `bottom` to `top` over the shape's [-1, 1] height.
    void OverGradient(float distance, V2 p, C3 bottom, C3 top, float alpha = 1.0f);
    // Cuts `distance`'s inside out of what is painted.
    void Erase(float distance);
};

}  // namespace frontend::paint
