// The screens' icons and marks, the claim bar's dial, zones and arrow, glows, and the chests.
#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "frontend/meshes/SpriteRecipe.h"

namespace frontend {
namespace {

using namespace paint;

constexpr C3 kGold{0.98f, 0.78f, 0.15f};
constexpr C3 kGoldDark{0.80f, 0.52f, 0.08f};
constexpr C3 kInk{0.10f, 0.10f, 0.16f};

// Makes a square recipe: width and height both take `side`, 64 unless the caller gives another.
// Painters work in coordinates centred on the sprite with y pointing up, so the same painter suits
// both 64 and 128.
SpriteRecipe Icon(const char* name, SpriteRecipe::Painter painter, int side = 64) {
    SpriteRecipe r;
    r.name = name;
    r.width = r.height = side;
    r.paint = std::move(painter);
    return r;
}

// For sprites that aren't square. The painters given here let y run from -1 to 1 and x from
// -width/height to +width/height, so their shapes are sized for one ratio. Changing a width or
// height in the list means checking the painter's x extents as well.
SpriteRecipe Sized(const char* name, int width, int height, SpriteRecipe::Painter painter) {
    SpriteRecipe r;
    r.name = name;
    r.width = width;
    r.height = height;
    r.paint = std::move(painter);
    return r;
}

// A round button face: dark outline, coloured disc, gloss.
void Disc(Pen& pen, V2 p, C3 color) {
    // Later calls cover earlier ones, so the biggest shape goes first. The ink reaches 0.94 and
    // the face 0.84, which leaves an outline 0.1 wide.
    pen.Over(Circle(p, V2(0.0f), 0.94f), kInk);
    // The lighter end is capped at 1 because 1.15 times a bright channel overshoots: 0.95 becomes
    // about 1.09.
    pen.OverGradient(Circle(p, V2(0.0f), 0.84f), p, color * 0.78f, glm::min(color * 1.15f, C3(1.0f)));
    pen.Over(RoundBox(p, V2(0.0f, 0.5f), V2(0.42f, 0.12f), 0.12f), C3(1.0f), 0.25f);
}

void PaintCoin(Pen& pen, V2 p) {
    // Each smaller circle sits a little higher than the one below, which makes the coin look
    // thick. The outer rim shows 0.12 at the bottom (-0.94 to -0.82) but only 0.04 at the top
    // (0.90 to 0.94).
    pen.Over(Circle(p, V2(0.0f), 0.94f), C3(0.62f, 0.38f, 0.05f));
    pen.Over(Circle(p, V2(0.0f, 0.04f), 0.86f), kGoldDark);
    pen.OverGradient(Circle(p, V2(0.0f, 0.06f), 0.74f), p, C3(0.96f, 0.66f, 0.10f), C3(1.0f, 0.88f, 0.35f));
    pen.Over(Ring(p, V2(0.0f, 0.06f), 0.56f, 0.08f), kGoldDark, 0.8f);
    pen.Over(RoundBox(p, V2(0.0f, 0.06f), V2(0.09f, 0.34f), 0.05f), kGoldDark);
    pen.Over(Circle(p, V2(-0.32f, 0.38f), 0.12f), C3(1.0f), 0.55f);
}

void PaintVideo(Pen& pen, V2 p) {
    pen.Over(RoundBox(p, V2(0.0f), V2(0.92f, 0.68f), 0.26f), C3(0.45f, 0.06f, 0.10f));
    pen.OverGradient(RoundBox(p, V2(0.0f), V2(0.84f, 0.60f), 0.2f), p, C3(0.80f, 0.12f, 0.18f),
                     C3(0.98f, 0.32f, 0.34f));
    pen.Over(Polygon(p, {V2(-0.24f, -0.34f), V2(0.40f, 0.0f), V2(-0.24f, 0.34f)}), C3(1.0f));
}

// A film camera: the ads' sign on buttons.
void PaintVideoIcon(Pen& pen, V2 p) {
    // The ink body and lens are drawn about 0.1 larger than the white ones that follow, so what
    // stays visible of them is the outline.
    pen.Over(RoundBox(p, V2(-0.18f, -0.1f), V2(0.62f, 0.48f), 0.14f), kInk);
    pen.Over(Polygon(p, {V2(0.38f, -0.1f), V2(0.94f, -0.5f), V2(0.94f, 0.3f)}), kInk);
    pen.Over(RoundBox(p, V2(-0.18f, -0.1f), V2(0.52f, 0.38f), 0.1f), C3(1.0f));
    pen.Over(Polygon(p, {V2(0.48f, -0.1f), V2(0.84f, -0.36f), V2(0.84f, 0.16f)}), C3(1.0f));
    // The reels have no ink of their own. Their lowest point is 0.62 - 0.22 = 0.40, just clear of
    // the inked body, whose top is at 0.38.
    pen.Over(Circle(p, V2(-0.45f, 0.62f), 0.22f), C3(1.0f));
    pen.Over(Circle(p, V2(0.05f, 0.62f), 0.22f), C3(1.0f));
    pen.Over(Polygon(p, {V2(-0.34f, -0.3f), V2(0.02f, -0.1f), V2(-0.34f, 0.1f)}), C3(0.85f, 0.15f, 0.2f));
}

void PaintAdIcon(Pen& pen, V2 p) {
    Disc(pen, p, C3(0.95f, 0.45f, 0.1f));
    pen.Over(Polygon(p, {V2(-0.22f, -0.38f), V2(0.42f, 0.0f), V2(-0.22f, 0.38f)}), C3(1.0f));
}

void PaintGear(Pen& pen, V2 p) {
    // Shapes here are distances, negative inside. `std::min` of two joins them, `std::max` keeps
    // their overlap, and subtracting a number grows a shape while adding one shrinks it.
    float gear = Circle(p, V2(0.0f), 0.62f);
    for (int i = 0; i < 8; ++i) {
        const float a = 6.2832f * float(i) / 8.0f;
        // One upright tooth is tested eight times, with the sample point turned instead of the
        // tooth. `Turn` takes degrees, hence the factor 57.2958: for i = 1, a is 0.7854 and the
        // turn is -45. The tooth starts at 0.72 - 0.18 - 0.04 = 0.50, inside the 0.62 body, so no
        // gap opens between them.
        gear =
            std::min(gear, Box(Turn(p, V2(0.0f), -a * 57.2958f), V2(0.0f, 0.72f), V2(0.14f, 0.18f)) - 0.04f);
    }
    pen.Over(gear - 0.08f, kInk, 0.8f);
    pen.Over(gear, C3(0.95f));
    // The hole is an opaque dark circle painted on top. It is not cut out, so nothing behind the
    // icon shows through it.
    pen.Over(Circle(p, V2(0.0f), 0.26f), C3(0.35f, 0.40f, 0.52f));
}

void PaintRestart(Pen& pen, V2 p) {
    const float angle = std::atan2(p.y, p.x);
    // The huge distance puts a wedge from 0.25 to 1.25 radians, about 14 to 72 degrees, outside
    // the ring. That opens the gap for the arrowhead, and the outline stops at the same angles
    // because it grows from this same value.
    const float ring = angle > 0.25f && angle < 1.25f ? 1e9f : Ring(p, V2(0.0f), 0.58f, 0.22f);
    const float head = Polygon(p, {V2(0.28f, 0.22f), V2(0.98f, 0.22f), V2(0.63f, 0.74f)});
    pen.Over(std::min(ring, head) - 0.08f, kInk, 0.8f);
    pen.Over(std::min(ring, head), C3(0.95f));
}

// A shopping cart.
void PaintShop(Pen& pen, V2 p) {
    Disc(pen, p, C3(0.98f, 0.55f, 0.12f));
    // Basket, handle and base are joined into one distance and painted once, so the overlaps
    // between the strokes don't show.
    const float basket =
        Polygon(p, {V2(-0.46f, -0.12f), V2(0.36f, -0.12f), V2(0.5f, 0.3f), V2(-0.56f, 0.3f)});
    const float handle = std::min(Segment(p, V2(-0.56f, 0.3f), V2(-0.64f, 0.46f), 0.1f),
                                  Segment(p, V2(-0.46f, -0.12f), V2(-0.4f, -0.26f), 0.08f));
    const float base = Segment(p, V2(-0.4f, -0.26f), V2(0.34f, -0.26f), 0.08f);
    pen.Over(std::min({basket, handle, base}), C3(1.0f));
    // The bars repeat the disc's colour and so read as slots through the white basket. Change the
    // two colours together.
    for (float x : {-0.3f, 0.1f})
        pen.Over(Segment(p, V2(x, -0.04f), V2(x + 0.02f, 0.22f), 0.07f), C3(0.98f, 0.55f, 0.12f));
    for (float x : {-0.3f, 0.26f}) pen.Over(Circle(p, V2(x, -0.42f), 0.1f), C3(1.0f));
}

// A cloche on a plate: the restaurant.
void PaintBistro(Pen& pen, V2 p) {
    Disc(pen, p, C3(0.75f, 0.22f, 0.25f));
    // `-(p.y + 0.25f)` is negative above y = -0.25, so the `max` keeps only the upper half of the
    // circle. The plate below reaches up to -0.24 and hides the flat cut, and the knob at 0.34
    // dips to 0.25, under the dome's top at 0.27.
    const float dome = std::max(Circle(p, V2(0.0f, -0.25f), 0.52f), -(p.y + 0.25f));
    pen.Over(dome, C3(1.0f));
    pen.Over(RoundBox(p, V2(0.0f, -0.3f), V2(0.62f, 0.06f), 0.05f), C3(1.0f));
    pen.Over(Circle(p, V2(0.0f, 0.34f), 0.09f), C3(1.0f));
    pen.Over(RoundBox(p, V2(-0.16f, 0.02f), V2(0.06f, 0.16f), 0.05f), C3(0.85f, 0.85f, 0.9f));
}

void PaintClose(Pen& pen, V2 p) {
    Disc(pen, p, C3(0.90f, 0.22f, 0.20f));
    const float cross = std::min(Segment(p, V2(-0.34f), V2(0.34f), 0.2f),
                                 Segment(p, V2(-0.34f, 0.34f), V2(0.34f, -0.34f), 0.2f));
    pen.Over(cross, C3(1.0f));
}

// A moon over a pile of coins: earnings while away.
void PaintOffline(Pen& pen, V2 p) {
    Disc(pen, p, C3(0.30f, 0.36f, 0.72f));
    // Taking the `max` with a negated circle cuts that circle away: the second one, shifted up and
    // right, bites the first into a crescent.
    pen.Over(std::max(Circle(p, V2(-0.1f, 0.22f), 0.36f), -Circle(p, V2(0.08f, 0.34f), 0.3f)),
             C3(1.0f, 0.92f, 0.55f));
    // The middle coin comes last so that it lies on top of the two lower ones. In each coin the
    // gold is raised by 0.03 and is thinner than the dark shape, which leaves a dark edge of 0.05
    // along the bottom.
    for (V2 c : {V2(-0.26f, -0.42f), V2(0.26f, -0.42f), V2(0.0f, -0.3f)}) {
        pen.Over(RoundBox(p, c, V2(0.24f, 0.09f), 0.09f), kGoldDark);
        pen.Over(RoundBox(p, c + V2(0.0f, 0.03f), V2(0.22f, 0.07f), 0.07f), kGold);
    }
}

// A ball of dough, for the extra-dough upgrade.
void PaintDoughBall(Pen& pen, V2 p) {
    Disc(pen, p, C3(0.35f, 0.62f, 0.95f));
    pen.Over(Circle(p, V2(0.0f, -0.08f), 0.52f), C3(0.78f, 0.64f, 0.42f));
    // The lighter ball is smaller and moved up and left, so the darker one shows as shade: about
    // 0.11 at the bottom and 0.10 on the right, against 0.01 at the top and 0.02 on the left.
    pen.OverGradient(Circle(p, V2(-0.04f, -0.03f), 0.46f), p, C3(0.93f, 0.80f, 0.56f),
                     C3(1.0f, 0.94f, 0.78f));
    pen.Over(Circle(p, V2(-0.18f, 0.14f), 0.1f), C3(1.0f), 0.6f);
}

// A pointing hand seen from the back: the hold-and-move hint.
void PaintHand(Pen& pen, V2 p) {
    const C3 skin(1.0f, 0.86f, 0.74f);
    // Palm, fingers and thumb gather into one distance before anything is painted. Outlining them
    // one by one would draw ink lines across the hand where the parts meet.
    float hand = RoundBox(p, V2(0.05f, -0.42f), V2(0.42f, 0.4f), 0.26f);
    hand = std::min(hand, RoundBox(p, V2(-0.07f, 0.28f), V2(0.13f, 0.5f), 0.13f));  // the pointing finger
    for (float x : {0.19f, 0.4f}) hand = std::min(hand, RoundBox(p, V2(x, -0.02f), V2(0.11f, 0.22f), 0.11f));
    // The thumb is an upright box, tilted by turning the sample point 35 degrees about a point
    // near the palm's left edge.
    hand =
        std::min(hand, RoundBox(Turn(p, V2(-0.4f, -0.3f), 35.0f), V2(-0.5f, -0.25f), V2(0.1f, 0.24f), 0.1f));
    pen.Over(hand - 0.07f, kInk);
    pen.Over(hand, skin);
    pen.Over(RoundBox(p, V2(-0.07f, 0.62f), V2(0.07f, 0.1f), 0.06f), C3(1.0f, 0.95f, 0.92f));
}

void PaintArrowRight(Pen& pen, V2 p) {
    // The shaft ends at x = 0.20 while the head starts at 0.10. The overlap keeps the joined shape
    // free of a seam.
    const float arrow = std::min(RoundBox(p, V2(-0.25f, 0.0f), V2(0.45f, 0.2f), 0.08f),
                                 Polygon(p, {V2(0.1f, -0.62f), V2(0.9f, 0.0f), V2(0.1f, 0.62f)}));
    pen.Over(arrow - 0.08f, C3(0.05f, 0.25f, 0.08f));
    pen.Over(arrow, C3(0.45f, 0.92f, 0.35f));
}

// A marker pointing down at the segment that fills.
void PaintIndicator(Pen& pen, V2 p) {
    // The triangle's upper corners at x = 0.5 lie just inside the circle, which is about 0.51 wide
    // to each side at y = 0.05, so the round top runs into the point without a step.
    const float drop = std::min(Circle(p, V2(0.0f, 0.25f), 0.55f),
                                Polygon(p, {V2(-0.5f, 0.05f), V2(0.0f, -0.92f), V2(0.5f, 0.05f)}));
    pen.Over(drop - 0.06f, kInk);
    pen.Over(drop, C3(1.0f, 0.8f, 0.2f));
    pen.Over(Circle(p, V2(0.0f, 0.25f), 0.22f), C3(1.0f));
}

void PaintQuestion(Pen& pen, V2 p) {
    pen.Over(Circle(p, V2(0.0f), 0.86f), C3(0.30f, 0.26f, 0.45f), 0.85f);
    // The angle is measured about the hook's own centre at y = 0.22, not the sprite's. Everything
    // below -1.3 radians, the lower left part of the ring, is dropped to leave the hook open.
    const float angle = std::atan2(p.y - 0.22f, p.x);
    const float hook = angle < -1.3f ? 1e9f : Ring(p, V2(0.0f, 0.22f), 0.3f, 0.17f);
    // The stem starts at y = -0.08, which is the lowest point of the hook's middle line (0.22 -
    // 0.3), so it closes the small piece the angle cut removes there.
    const float stem = Segment(p, V2(0.0f, -0.08f), V2(0.0f, -0.22f), 0.17f);
    pen.Over(std::min(hook, stem), C3(1.0f));
    pen.Over(Circle(p, V2(0.0f, -0.52f), 0.11f), C3(1.0f));
}

void PaintCheck(Pen& pen, V2 p) {
    Disc(pen, p, C3(0.25f, 0.75f, 0.3f));
    const float tick = std::min(Segment(p, V2(-0.38f, 0.02f), V2(-0.1f, -0.3f), 0.2f),
                                Segment(p, V2(-0.1f, -0.3f), V2(0.42f, 0.34f), 0.2f));
    pen.Over(tick, C3(1.0f));
}

void PaintDot(Pen& pen, V2 p, C3 color, float alpha) {
    // `alpha` scales the dark rim too, so the whole dot fades together: at 0.6 the rim is drawn at
    // 0.3.
    pen.Over(Circle(p, V2(0.0f), 0.8f), kInk, 0.5f * alpha);
    pen.Over(Circle(p, V2(0.0f), 0.66f), color, alpha);
}

// A chevron on a tall rounded key; `side` -1 points left.
void PaintPageButton(Pen& pen, V2 p, float side) {
    pen.Over(RoundBox(p, V2(0.0f), V2(0.42f, 0.94f), 0.3f), kInk, 0.55f);
    // Only the chevron is mirrored, since the key is symmetric. The tip is at q.x = 0.14, so with
    // `side` -1 it lands at p.x = -0.14 and points left.
    const V2 q(p.x * side, p.y);
    const float chevron = std::min(Segment(q, V2(-0.12f, 0.3f), V2(0.14f, 0.0f), 0.16f),
                                   Segment(q, V2(0.14f, 0.0f), V2(-0.12f, -0.3f), 0.16f));
    pen.Over(chevron, C3(1.0f));
}

void PaintStar(Pen& pen, V2 p, bool full) {
    const float star = Star(p, V2(0.0f, -0.04f), 0.92f, 0.42f);
    // The dark star is grown by 0.02 and the face shrunk by 0.1, which leaves a rim of about 0.12.
    // Both states use the same outline, so a full star fits exactly over an empty one.
    pen.Over(star - 0.02f, full ? C3(0.62f, 0.36f, 0.02f) : C3(0.25f, 0.25f, 0.32f));
    if (full)
        pen.OverGradient(star + 0.1f, p, C3(0.98f, 0.62f, 0.08f), C3(1.0f, 0.9f, 0.35f));
    else
        pen.Over(star + 0.1f, C3(0.55f, 0.56f, 0.66f));
}

void PaintBadgeStar(Pen& pen, V2 p) {
    const float star = Star(p, V2(0.0f), 0.9f, 0.38f);
    pen.Over(star - 0.04f, C3(0.45f, 0.15f, 0.6f));
    pen.Over(star + 0.04f, C3(0.8f, 0.4f, 0.98f));
}

// Soft rays round a bright middle; the screens tint it gold.
void PaintRays(Pen& pen, V2 p) {
    const float r = glm::length(p);
    // Both fades below have already reached zero at radius 1, so the corners can be skipped
    // without a visible edge.
    if (r >= 1.0f) return;
    const float angle = std::atan2(p.y, p.x);
    // Ten rays. The factor has to be a whole number, or a seam would appear on the left where
    // `atan2` jumps from pi to -pi.
    const float ray = 0.5f + 0.5f * std::cos(angle * 10.0f);
    const float falloff = 1.0f - glm::smoothstep(0.15f, 1.0f, r);
    const float glow = 1.0f - glm::smoothstep(0.0f, 0.55f, r);
    // A distance of -1 counts as inside everywhere, so the alpha alone gives the shape. At the
    // centre the sum can reach 0.6 + 0.6 = 1.2, hence the clamp.
    pen.Over(-1.0f, C3(1.0f), std::clamp(falloff * (0.25f + 0.5f * ray) * 0.8f + glow * 0.6f, 0.0f, 1.0f));
}

// A soft oval of light.
void PaintShine(Pen& pen, V2 p, float aspect) {
    // Dividing x by the aspect maps the wide sprite back to -1..1, so the light fades to nothing
    // exactly at all four edges. `aspect` must therefore equal the sprite's width over its height.
    const float r = glm::length(V2(p.x / aspect, p.y));
    pen.Over(-1.0f, C3(1.0f), 0.75f * (1.0f - glm::smoothstep(0.1f, 1.0f, r)));
}

// The dial behind the claim zones: a half disc round the middle of its bottom edge, where the
// arrow turns.
void PaintDial(Pen& pen, V2 p) {
    const V2 hub(0.0f, -1.0f);
    // Negative above y = -0.99; the `max` calls below use it to cut each circle and ring to its
    // upper half.
    const float above = -(p.y + 0.99f);
    pen.Over(std::max(Circle(p, hub, 1.84f), above), C3(0.04f, 0.04f, 0.10f), 0.6f);
    pen.Over(std::max(Ring(p, hub, 1.76f, 0.05f), above), C3(1.0f), 0.5f);
    pen.Over(std::max(Ring(p, hub, 0.9f, 0.03f), above), C3(1.0f), 0.3f);
}

// A zone of the dial: a neutral face the claim bar tints (white, or blue under the arrow).
void PaintZone(Pen& pen, V2 p) {
    pen.Over(RoundBox(p, V2(0.0f), V2(1.3f, 0.92f), 0.36f), C3(1.0f));
    pen.OverGradient(RoundBox(p, V2(0.0f), V2(1.18f, 0.8f), 0.28f), p, C3(0.36f, 0.36f, 0.44f),
                     C3(0.56f, 0.56f, 0.66f));
}

// The needle: wide at its pivot (the middle of the bottom edge), pointed at the top, with the
// hub's cap over its foot.
void PaintNeedle(Pen& pen, V2 p) {
    // The foot is 0.12 wide to each side, 0.15 with its outline, which just fits the sprite's half
    // width of 20 / 128, about 0.156.
    const float needle = Polygon(p, {V2(-0.12f, -1.0f), V2(0.12f, -1.0f), V2(0.0f, 0.98f)});
    pen.Over(needle - 0.03f, kInk);
    pen.Over(needle, C3(1.0f, 0.28f, 0.22f));
    pen.Over(Circle(p, V2(0.0f, -1.0f), 0.15f), kInk);
    pen.Over(Circle(p, V2(0.0f, -1.0f), 0.11f), C3(0.95f, 0.95f, 1.0f));
}

// A chest seen from the front, in the look's wood and trim.
void PaintChest(Pen& pen, V2 p, C3 wood, C3 trim) {
    const float body = RoundBox(p, V2(0.0f, -0.3f), V2(0.84f, 0.5f), 0.1f);
    // The cut at y = 0.12 gives the lid a flat underside. The body reaches up to 0.2, so the two
    // overlap and no gap shows between them.
    const float lid = std::max(RoundBox(p, V2(0.0f, 0.32f), V2(0.84f, 0.32f), 0.34f), -(p.y - 0.12f));
    pen.Over(std::min(body, lid) - 0.06f, kInk);
    pen.OverGradient(body, p, wood * 0.7f, wood);
    pen.OverGradient(lid, p, wood * 0.85f, glm::min(wood * 1.2f, C3(1.0f)));
    for (float x : {-0.55f, 0.55f}) pen.Over(Box(p, V2(x, -0.05f), V2(0.1f, 0.95f)) + 0.0f, trim);
    // The band spans 0.05 to 0.15 and covers the line where the lid meets the body. The lock and
    // its keyhole have to follow it, or the band would run across them.
    pen.Over(Box(p, V2(0.0f, 0.1f), V2(0.86f, 0.05f)), trim * 0.8f);
    pen.Over(RoundBox(p, V2(0.0f, -0.05f), V2(0.17f, 0.22f), 0.06f), trim * 0.75f);
    pen.Over(Circle(p, V2(0.0f, 0.0f), 0.06f), kInk);
}

}  // namespace

// Builds a new list on each call. The lambdas fix the extra arguments of painters that take more
// than a pen and a point, which lets one function draw several variants.
std::vector<SpriteRecipe> IconSprites() {
    std::vector<SpriteRecipe> list;
    list.push_back(Icon("Coin", &PaintCoin, 128));
    list.push_back(Icon("Video", &PaintVideo));
    list.push_back(Icon("VideoBadge", &PaintVideo));
    list.push_back(Icon("VideoIcon", &PaintVideoIcon));
    list.push_back(Icon("AdIcon", &PaintAdIcon));
    list.push_back(Icon("SettingsIcon", &PaintGear, 128));
    list.push_back(Icon("RestartIcon", &PaintRestart, 128));
    list.push_back(Icon("ShopIcon", &PaintShop, 128));
    list.push_back(Icon("BistroIcon", &PaintBistro, 128));
    list.push_back(Icon("CloseIcon", &PaintClose, 128));
    list.push_back(Icon("OfflineIcon", &PaintOffline, 128));
    list.push_back(Icon("DoughIcon", &PaintDoughBall, 128));
    list.push_back(Icon("Hand", &PaintHand, 128));
    list.push_back(Icon("UpgradeArrow", &PaintArrowRight));
    list.push_back(Icon("ProgressIndicator", &PaintIndicator));
    list.push_back(Icon("QuestionMark", &PaintQuestion, 128));
    list.push_back(Icon("EquippedMark", &PaintCheck));
    list.push_back(Icon("PageDot", [](Pen& pen, V2 p) { PaintDot(pen, p, C3(0.75f, 0.75f, 0.85f), 0.6f); }));
    list.push_back(Icon("PageDotOn", [](Pen& pen, V2 p) { PaintDot(pen, p, C3(1.0f, 0.82f, 0.25f), 1.0f); }));
    // 28 / 64 gives a half width of about 0.44, just enough for the key's 0.42.
    list.push_back(Sized("PageLeft", 28, 64, [](Pen& pen, V2 p) { PaintPageButton(pen, p, -1.0f); }));
    list.push_back(Sized("PageRight", 28, 64, [](Pen& pen, V2 p) { PaintPageButton(pen, p, 1.0f); }));
    list.push_back(Icon(
        "StarEmpty", [](Pen& pen, V2 p) { PaintStar(pen, p, false); }, 128));
    list.push_back(Icon(
        "StarFull", [](Pen& pen, V2 p) { PaintStar(pen, p, true); }, 128));
    list.push_back(Icon("HighScoreBadge", &PaintBadgeStar));
    list.push_back(Icon("ChestGlow", &PaintRays, 128));
    list.push_back(Icon("FoodGlow", &PaintRays, 128));
    // The ratio passed to the painter repeats the size given here, so change both together.
    list.push_back(Sized("ClaimShine", 128, 48, [](Pen& pen, V2 p) { PaintShine(pen, p, 128.0f / 48.0f); }));
    // 240 / 128 gives a half width of 1.875, room for the dial's radius of 1.84.
    list.push_back(Sized("ClaimDial", 240, 128, &PaintDial));
    list.push_back(Sized("ClaimZone", 88, 64, &PaintZone));
    list.push_back(Sized("ClaimArrow", 20, 128, &PaintNeedle));
    // Behind the rendered chest: a pool of light.
    list.push_back(Icon(
        "ChestRender", [](Pen& pen, V2 p) { PaintShine(pen, p, 1.0f); }, 128));
    list.push_back(Icon(
        "ChestIconWooden",
        [](Pen& pen, V2 p) { PaintChest(pen, p, C3(0.72f, 0.46f, 0.24f), C3(0.55f, 0.57f, 0.62f)); }, 128));
    list.push_back(Icon(
        "ChestIconGolden",
        [](Pen& pen, V2 p) { PaintChest(pen, p, C3(0.98f, 0.78f, 0.22f), C3(0.85f, 0.18f, 0.25f)); }, 128));
    list.push_back(Icon("OfferOutline", [](Pen& pen, V2 p) {
        // `fabs` measures the distance to the edge from either side, which turns the filled box
        // into a band. Minus 0.05 makes it 0.1 wide, from 0.85 to 0.95.
        pen.Over(std::fabs(RoundBox(p, V2(0.0f), V2(0.9f), 0.3f)) - 0.05f, C3(1.0f));
    }));
    // The mask ends at 0.94, within the band of OfferOutline, so its own edge lies under the
    // outline when the two are stacked at one size.
    list.push_back(Icon("OfferMask",
                        [](Pen& pen, V2 p) { pen.Over(RoundBox(p, V2(0.0f), V2(0.94f), 0.3f), C3(0.0f)); }));
    return list;
}

}  // namespace frontend
