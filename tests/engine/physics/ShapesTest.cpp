/*
 * Tests bounding boxes, exact overlap between boxes and spheres, and the placing of shapes in the
 * world. Hand-made cases pin down touching, near misses and non-finite input, while random ones
 * are compared with a slow reference that projects box corners on candidate axes. The reference
 * and the shape tests share no overlap code, so a mistake in one shows up as a disagreement.
 * Random cases too close to contact are skipped, because float rounding could decide them either
 * way.
 */
#include "engine/physics/Shapes.h"

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

// Also the distance from the centre of a box of half size 1 to its edge, once it is turned 45
// degrees about that edge's direction.
const float kRoot2 = std::sqrt(2.0f);

// The axis may have any length but zero: angleAxis needs a unit vector, and a zero one cannot be
// normalised.
glm::quat Turn(float degrees, const glm::vec3& axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

// The default rotation is the identity, with w given first, so a box made without one counts as
// unturned.
Box MakeBox(const glm::vec3& center, const glm::vec3& half = glm::vec3(1.0f),
            const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
    return Box{center, half, rotation};
}

Sphere MakeSphere(const glm::vec3& center, float radius) {
    return Sphere{center, radius};
}

std::string ShapeText(const Shape& s) {
    return std::holds_alternative<Box>(s) ? "box" : "sphere";
}

// ---------------------------------------------------------------------------------------------
// Aabb

TEST(AabbTest, InclusiveBoundsAndGrowth) {
    // The values in this test are exactly representable in binary, as are the sums and halves made
    // of them, so plain equality is enough.
    const Aabb a = Aabb::FromCenterExtents(glm::vec3(0.0f), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(a.min, glm::vec3(-1.0f, -2.0f, -3.0f));
    EXPECT_EQ(a.max, glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(a.Center(), glm::vec3(0.0f));
    EXPECT_EQ(a.HalfExtents(), glm::vec3(1.0f, 2.0f, 3.0f));

    struct Case {
        const char* name;
        Aabb other;
        bool overlaps;
    };
    // Bounds are closed, so sharing a single corner counts as overlap. The two negative cases miss
    // by 0.001 on one axis and overlap on the others, so a test that skipped that axis would fail.
    const Case cases[] = {
        {"inside", Aabb{{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}}, true},
        {"face touching on x", Aabb{{1.0f, -1.0f, -1.0f}, {2.0f, 1.0f, 1.0f}}, true},
        {"corner touching", Aabb{{1.0f, 2.0f, 3.0f}, {2.0f, 3.0f, 4.0f}}, true},
        {"apart on z only", Aabb{{-1.0f, -1.0f, 3.001f}, {1.0f, 1.0f, 4.0f}}, false},
        {"apart on y only", Aabb{{-1.0f, -2.5f, -1.0f}, {1.0f, -2.001f, 1.0f}}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(a.Overlaps(c.other), c.overlaps) << c.name;
        EXPECT_EQ(c.other.Overlaps(a), c.overlaps) << c.name << " (swapped)";
    }

    EXPECT_TRUE(a.Contains(glm::vec3(1.0f, -2.0f, 3.0f)));  // a corner
    EXPECT_FALSE(a.Contains(glm::vec3(1.0f, 0.0f, 3.01f)));
    EXPECT_TRUE(a.Contains(a));
    // One axis sticking out is enough: x reaches 1.5 against a limit of 1, while y and z fit.
    EXPECT_FALSE(a.Contains(Aabb{{0.0f, 0.0f, 0.0f}, {1.5f, 1.0f, 1.0f}}));

    Aabb grown = a;
    // Growing by a point moves only the sides it lies beyond: x of 5 raises the maximum, z of -4
    // lowers the minimum, and y of 0 changes nothing.
    grown.Expand(glm::vec3(5.0f, 0.0f, -4.0f));
    EXPECT_EQ(grown.min, glm::vec3(-1.0f, -2.0f, -4.0f));
    EXPECT_EQ(grown.max, glm::vec3(5.0f, 2.0f, 3.0f));
    grown.Expand(Aabb{{-7.0f, 0.0f, 0.0f}, {0.0f, 9.0f, 0.0f}});
    EXPECT_EQ(grown.min, glm::vec3(-7.0f, -2.0f, -4.0f));
    EXPECT_EQ(grown.max, glm::vec3(5.0f, 9.0f, 3.0f));
    // A plain number pads all six sides, so each dimension grows by twice that amount.
    grown.Expand(0.5f);
    EXPECT_EQ(grown.min, glm::vec3(-7.5f, -2.5f, -4.5f));
    EXPECT_EQ(grown.max, glm::vec3(5.5f, 9.5f, 3.5f));
}

TEST(AabbTest, ValidityRejectsInsideOutAndNonFinite) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    EXPECT_TRUE((Aabb{{1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}}.IsValid()));  // a point is fine
    // Only z is inside out here; one bad axis spoils the whole box.
    EXPECT_FALSE((Aabb{{0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 0.0f}}.IsValid()));
    EXPECT_FALSE((Aabb{{nan, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}}.IsValid()));
    EXPECT_FALSE((Aabb{{0.0f, 0.0f, 0.0f}, {1.0f, inf, 1.0f}}.IsValid()));
    // Negative extents put the minimum at 1 and the maximum at -1, so the box comes out inside out
    // rather than being silently repaired.
    EXPECT_FALSE(Aabb::FromCenterExtents(glm::vec3(0.0f), glm::vec3(-1.0f)).IsValid());
}

// ---------------------------------------------------------------------------------------------
// Exact overlap tests

struct OverlapCase {
    const char* name;
    Shape a;
    Shape b;
    bool overlaps;
};

// Shapes with known verdicts, mostly in pairs just on either side of contact. A new case is run in
// both orders, and one marked as overlapping must have overlapping bounds too.
std::vector<OverlapCase> OverlapCases() {
    const glm::quat y45 = Turn(45.0f, {0, 1, 0});
    // The turn is about an axis that lies along no world axis, so the box's faces line up with
    // nothing and no term of the rotation drops out by luck.
    const glm::quat odd = Turn(37.0f, {1, 2, 3});
    const glm::vec3 oddX = odd * glm::vec3(1, 0, 0);         // odd's local x axis in the world
    // This is about (0.707, 0, 0.707). Two such boxes reach 1 each along it, so centres 2 apart
    // touch and 2.02 apart do not.
    const glm::vec3 y45Diagonal = y45 * glm::vec3(0, 0, 1);  // a face normal of the y45 box
    // The box turned about z has an edge along z at x = sqrt(2); the one turned about y has an
    // edge along y, sqrt(2) short of its centre. They cross at a right angle and meet when the
    // centres are 2.83 apart.
    const float edgeContact = 2.0f * kRoot2;                 // the two edges below just meet
    // In "crossed edges apart" the centres are 2.93 apart on x. Along the first box's turned face
    // normal that is 2.07, against reaches of 1 and 1.71, so the faces see an overlap; only the x
    // axis, the cross of the two edges, shows the gap of 0.1. Turned boxes set in contact carry
    // rounding in their positions, yet are listed as overlapping, so the overlap test must not be
    // stricter than that rounding.
    return {
        // Axis-aligned boxes of half size 1.
        {"boxes apart on x", MakeBox({0, 0, 0}), MakeBox({2.5f, 0, 0}), false},
        {"boxes overlapping", MakeBox({0, 0, 0}), MakeBox({1.5f, 0.5f, -0.5f}), true},
        {"boxes touching at a face", MakeBox({0, 0, 0}), MakeBox({2, 0, 0}), true},
        {"boxes touching at an edge", MakeBox({0, 0, 0}), MakeBox({2, 2, 0}), true},
        {"boxes touching at a corner", MakeBox({0, 0, 0}), MakeBox({2, -2, 2}), true},
        {"boxes a hair apart", MakeBox({0, 0, 0}), MakeBox({2.001f, 0, 0}), false},
        {"thin box inside", MakeBox({0, 0, 0}), MakeBox({0, 0, 0}, {0.1f, 0, 0.1f}), true},
        // A diamond (45 degrees about y) next to an axis-aligned box: its corner edge reaches
        // 1 + sqrt(2) along x.
        {"45 degree box reaching in", MakeBox({0, 0, 0}),
         MakeBox({1 + kRoot2 - 0.01f, 0, 0}, glm::vec3(1), y45), true},
        {"45 degree box just apart", MakeBox({0, 0, 0}),
         MakeBox({1 + kRoot2 + 0.01f, 0, 0}, glm::vec3(1), y45), false},
        {"45 degree boxes touching at a face", MakeBox({0, 0, 0}, glm::vec3(1), y45),
         MakeBox(2.0f * y45Diagonal, glm::vec3(1), y45), true},
        {"45 degree boxes apart", MakeBox({0, 0, 0}, glm::vec3(1), y45),
         MakeBox(2.02f * y45Diagonal, glm::vec3(1), y45), false},
        // Every face axis overlaps; only the cross product of the two edges separates them.
        {"crossed edges apart", MakeBox({0, 0, 0}, glm::vec3(1), Turn(45, {0, 0, 1})),
         MakeBox({edgeContact + 0.1f, 0, 0}, glm::vec3(1), y45), false},
        {"crossed edges overlapping", MakeBox({0, 0, 0}, glm::vec3(1), Turn(45, {0, 0, 1})),
         MakeBox({edgeContact - 0.1f, 0, 0}, glm::vec3(1), y45), true},
        {"crossed edges touching", MakeBox({0, 0, 0}, glm::vec3(1), Turn(45, {0, 0, 1})),
         MakeBox({edgeContact, 0, 0}, glm::vec3(1), y45), true},
        // Equal or nearly equal rotations: the cross axes vanish and must not separate.
        {"parallel boxes overlapping", MakeBox({0, 0, 0}, glm::vec3(1), odd),
         MakeBox(1.999f * oddX, glm::vec3(1), odd), true},
        {"parallel boxes touching", MakeBox({0, 0, 0}, glm::vec3(1), odd),
         MakeBox(2.0f * oddX, glm::vec3(1), odd), true},
        {"parallel boxes apart", MakeBox({0, 0, 0}, glm::vec3(1), odd),
         MakeBox(2.002f * oddX, glm::vec3(1), odd), false},
        {"nearly parallel boxes overlapping", MakeBox({0, 0, 0}, glm::vec3(1), odd),
         MakeBox(1.99f * oddX + 0.3f * (odd * glm::vec3(0, 1, 0)), glm::vec3(1),
                 Turn(1e-4f, {0, 1, 1}) * odd),
         true},
        {"nearly parallel boxes apart", MakeBox({0, 0, 0}, glm::vec3(1), odd),
         MakeBox(2.01f * oddX, glm::vec3(1), Turn(1e-4f, {0, 1, 1}) * odd), false},
        // Spheres against boxes.
        {"sphere resting on a face", MakeBox({0, 0, 0}), MakeSphere({2, 0, 0}, 1), true},
        {"sphere inside a box", MakeBox({0, 0, 0}, glm::vec3(3)), MakeSphere({1, 1, 1}, 0.5f), true},
        {"box inside a sphere", MakeBox({0, 0, 0}), MakeSphere({0.5f, 0, 0}, 5), true},
        // Near a corner the sphere overlaps the box's bounds on every axis but misses the corner,
        // which is sqrt(3) * 0.5 = 0.866 away.
        {"sphere missing a corner", MakeBox({0, 0, 0}), MakeSphere({1.5f, 1.5f, 1.5f}, 0.8f), false},
        {"sphere reaching a corner", MakeBox({0, 0, 0}), MakeSphere({1.5f, 1.5f, 1.5f}, 0.9f), true},
        {"sphere missing a rotated edge", MakeBox({0, 0, 0}, glm::vec3(1), y45),
         MakeSphere({kRoot2 + 0.5f, 0, 0}, 0.45f), false},
        {"sphere reaching a rotated edge", MakeBox({0, 0, 0}, glm::vec3(1), y45),
         MakeSphere({kRoot2 + 0.5f, 0, 0}, 0.55f), true},
        {"sphere off a rotated face", MakeBox({0, 0, 0}, glm::vec3(1), y45),
         MakeSphere(1.5f * y45Diagonal, 0.49f), false},
        {"sphere on a rotated face", MakeBox({0, 0, 0}, glm::vec3(1), y45),
         MakeSphere(1.5f * y45Diagonal, 0.51f), true},
        // Spheres against spheres.
        {"spheres touching", MakeSphere({0, 0, 0}, 1), MakeSphere({0, 3, 0}, 2), true},
        {"spheres apart", MakeSphere({0, 0, 0}, 1), MakeSphere({0, 3.01f, 0}, 2), false},
        {"sphere inside sphere", MakeSphere({0, 0, 0}, 4), MakeSphere({1, 1, 0}, 0.5f), true},
    };
}

TEST(ShapesTest, OverlapCasesAgreeInBothOrders) {
    for (const OverlapCase& c : OverlapCases()) {
        EXPECT_EQ(Overlaps(c.a, c.b), c.overlaps) << c.name;
        // The pair may be of different kinds, so swapping also checks box against sphere and
        // sphere against box.
        EXPECT_EQ(Overlaps(c.b, c.a), c.overlaps) << c.name << " (swapped)";
        // A shape that overlaps must have overlapping bounds: the broadphase relies on it.
        if (c.overlaps) {
            // This holds one way only: "sphere missing a corner" has overlapping bounds and no
            // overlap, so nothing is checked for the shapes that are apart.
            EXPECT_TRUE(WorldAabb(c.a).Overlaps(WorldAabb(c.b))) << c.name;
        }
    }
}

// Unturned boxes take the centre test: inclusive at touching, alike for either sign of a zero
// distance, and never met through a NaN.
TEST(ShapesTest, UnturnedBoxesMeetUpToTouchingWhateverTheSigns) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // With no size at all the verdict rests on the centre distance alone: 0 against a reach of 0
    // touches, and the smallest positive float is already apart.
    const glm::vec3 none(0.0f);
    struct Case {
        const char* name;
        Box a;
        Box b;
        bool overlaps;
    };
    // Infinity minus infinity is NaN, and a comparison with NaN is false, so two centres at
    // infinity must come out apart although they look equal. Endless half extents stay comparable,
    // since 1e30 is less than infinity. The nextafter cases allow no slack: one float step beyond
    // 2 is apart.
    const Case cases[] = {
        {"touching ahead", MakeBox({0, 0, 0}), MakeBox({0, 0, 2}), true},
        {"a float step past touching", MakeBox({0, 0, 0}), MakeBox({0, 0, std::nextafter(2.0f, 3.0f)}),
         false},
        {"touching behind", MakeBox({0, 0, 0}), MakeBox({0, 0, -2}), true},
        {"a float step behind", MakeBox({0, 0, 0}), MakeBox({0, 0, std::nextafter(-2.0f, -3.0f)}), false},
        {"apart on x only", MakeBox({0, 0, 0}), MakeBox({2.5f, 0, 0}), false},
        {"apart on y only", MakeBox({0, 0, 0}), MakeBox({0, -2.5f, 0}), false},
        {"flat boxes at a negative zero", MakeBox({-0.0f, -0.0f, -0.0f}, none), MakeBox({0, 0, 0}, none),
         true},
        {"flat boxes a float step apart", MakeBox({-0.0f, 0, 0}, none),
         MakeBox({std::numeric_limits<float>::denorm_min(), 0, 0}, none), false},
        {"a centre not a number", MakeBox({nan, 0, 0}), MakeBox({0, 0, 0}), false},
        {"endless half extents", MakeBox({0, 0, 0}, glm::vec3(inf)), MakeBox({1e30f, -1e30f, 5}), true},
        {"both centres at infinity", MakeBox({inf, 0, 0}), MakeBox({inf, 0, 0}), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OverlapsUnturned(c.a, c.b), c.overlaps) << c.name;
        EXPECT_EQ(OverlapsUnturned(c.b, c.a), c.overlaps) << c.name << " (swapped)";
        // The general test must give the same verdicts as the special one, or a box's result would
        // depend on which of the two it was sent to.
        EXPECT_EQ(Overlaps(c.a, c.b), c.overlaps) << c.name << " (general test)";
    }
}

// Reference for boxes: project all 8 corners of each box on each of the 15 candidate axes, in
// double precision. Returns the largest gap found (> 0 means apart).
double ReferenceGap(const Box& a, const Box& b) {
    // Two boxes are apart exactly when some axis separates them, and it is enough to try the three
    // face normals of each and the nine cross products of their edges.
    const auto corners = [](const Box& box) {
        // The rotation is normalised and turned into a matrix in float and only then widened, so
        // the axes carry float rounding; the projections after it are done in double.
        const glm::dmat3 axes(glm::mat3_cast(glm::normalize(box.rotation)));
        std::array<glm::dvec3, 8> out;
        for (int k = 0; k < 8; ++k) {
            // The three low bits of k pick the signs: k = 5 is binary 101 and gives (1, -1, 1), so
            // the eight values reach each corner once.
            const glm::dvec3 sign((k & 1) ? 1 : -1, (k & 2) ? 1 : -1, (k & 4) ? 1 : -1);
            out[k] = glm::dvec3(box.center) + axes * (sign * glm::dvec3(box.halfExtents));
        }
        return out;
    };
    const glm::dmat3 ra(glm::mat3_cast(glm::normalize(a.rotation)));
    const glm::dmat3 rb(glm::mat3_cast(glm::normalize(b.rotation)));
    std::vector<glm::dvec3> axes;
    // The columns of a rotation matrix are the box's own axes in the world, which are also its
    // face normals.
    for (int i = 0; i < 3; ++i) axes.push_back(ra[i]);
    for (int j = 0; j < 3; ++j) axes.push_back(rb[j]);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) axes.push_back(glm::cross(ra[i], rb[j]));
    const auto ca = corners(a);
    const auto cb = corners(b);
    double best = -1e30;
    for (const glm::dvec3& axis : axes) {
        const double len = glm::length(axis);
        // Parallel edges have a cross product of nearly zero length, and dividing by it would blow
        // rounding up into a false gap. Leaving it out loses nothing, as the face normals already
        // decide such a pair.
        if (len < 1e-9) continue;
        double minA = 1e30, maxA = -1e30, minB = 1e30, maxB = -1e30;
        for (const auto& p : ca) {
            // A cross product of unit vectors is as long as the sine of their angle; dividing by
            // the length turns the result into a real distance, comparable between axes.
            const double d = glm::dot(p, axis) / len;
            minA = std::min(minA, d);
            maxA = std::max(maxA, d);
        }
        for (const auto& p : cb) {
            const double d = glm::dot(p, axis) / len;
            minB = std::min(minB, d);
            maxB = std::max(maxB, d);
        }
        // At most one of the two differences is positive. With spans -1 to 1 and 1.5 to 3.5 they
        // are 0.5 and -4.5, a gap of 0.5. The largest over the axes is kept because a single
        // separating axis is enough.
        best = std::max(best, std::max(minB - maxA, minA - maxB));
    }
    // A negative result is the overlap on the axis where the boxes overlap least. The starting
    // value never survives, since the face normals have unit length and are not skipped.
    return best;
}

TEST(ShapesTest, BoxOverlapMatchesCornerProjectionReference) {
    // The fixed seed repeats a run, but the distributions may draw different values in another
    // standard library, so a reported case number only means the same boxes with the same build.
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> pos(-2.5f, 2.5f);
    std::uniform_real_distribution<float> size(0.05f, 1.5f);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    const auto randomRotation = [&] {
        glm::quat q(unit(rng), unit(rng), unit(rng), unit(rng));
        return glm::normalize(q);
    };
    int checked = 0;
    int overlapping = 0;
    for (int n = 0; n < 20000; ++n) {
        // Keeping the first box at the origin costs no coverage, as only the relative position
        // matters.
        const Box a = MakeBox({0, 0, 0}, {size(rng), size(rng), size(rng)}, randomRotation());
        // Each fourth pair shares one rotation, which makes the cross products of matching edges
        // vanish; random rotations would hardly ever hit that.
        const Box b = MakeBox({pos(rng), pos(rng), pos(rng)}, {size(rng), size(rng), size(rng)},
                              n % 4 == 0 ? a.rotation : randomRotation());
        const double gap = ReferenceGap(a, b);
        // The shapes work in float and the reference mostly in double, so within a thousandth of
        // contact the two may rightly differ.
        if (std::fabs(gap) < 1e-3) continue;  // too close to contact for a float verdict
        ++checked;
        overlapping += gap < 0 ? 1 : 0;
        ASSERT_EQ(Overlaps(a, b), gap < 0) << "case " << n << " gap " << gap;
    }
    // Both verdicts must have been exercised in bulk.
    EXPECT_GT(overlapping, checked / 10);
    // Together with the line above, this demands that each verdict takes more than a tenth of the
    // checked pairs; a test that gave one answer throughout could not pass by a lopsided draw.
    EXPECT_LT(overlapping, checked - checked / 10);
}

// Long thin boxes side by side, turned by a hair against each other: their edge-edge axes are
// nearly zero vectors, where rounding alone would invent a separating axis.
TEST(ShapesTest, NearlyParallelThinBoxesMatchReference) {
    std::mt19937 rng(4321);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    int overlapping = 0;
    int checked = 0;
    for (int n = 0; n < 20000; ++n) {
        const glm::quat q = glm::normalize(glm::quat(unit(rng), unit(rng), unit(rng), unit(rng)));
        // Adding 2 keeps z at 1 or more, so the vector is never zero and can be normalised.
        const glm::vec3 axis = glm::normalize(glm::vec3(unit(rng), unit(rng), unit(rng) + 2.0f));
        // The product of three values below 1 bunches near zero, so the angles run from a
        // thousandth of a radian down to almost nothing, across the range where the cross axes
        // fade out.
        const glm::quat hair = glm::angleAxis(1e-3f * unit(rng) * unit(rng) * unit(rng), axis);
        const glm::vec3 half(5.0f, 0.05f, 0.05f);
        // The boxes touch at 10 lengthwise and at about 0.1 sideways. The offsets run slightly
        // past both, so pairs lie side by side or end to end, some overlapping and some apart.
        const glm::vec3 offset(10.2f * unit(rng), 0.15f * unit(rng), 0.15f * unit(rng));
        const Box a = MakeBox({0, 0, 0}, half, q);
        // The offset is given along the first box's own axes and turned by q to get its world
        // position. The small turn is applied after q, so it acts about a world axis.
        const Box b = MakeBox(q * offset, half, glm::normalize(hair * q));
        const double gap = ReferenceGap(a, b);
        if (std::fabs(gap) < 1e-3) continue;
        ++checked;
        overlapping += gap < 0 ? 1 : 0;
        ASSERT_EQ(Overlaps(a, b), gap < 0) << "case " << n << " gap " << gap;
    }
    EXPECT_GT(overlapping, checked / 10);
    EXPECT_LT(overlapping, checked - checked / 10);
}

// ---------------------------------------------------------------------------------------------
// Bounds, placement and validity

TEST(ShapesTest, WorldAabbIsTightAroundRotatedBox) {
    // The turn about y mixes only x and z, so y keeps its plain reach of 2 about 2, which gives 0
    // to 4.
    const Aabb bounds = WorldAabb(MakeBox({1, 2, 3}, {1, 2, 3}, Turn(45, {0, 1, 0})));
    const float diag = 4.0f / kRoot2;  // (1 + 3) * cos 45
    EXPECT_NEAR(bounds.min.x, 1 - diag, 1e-5f);
    EXPECT_NEAR(bounds.max.x, 1 + diag, 1e-5f);
    EXPECT_NEAR(bounds.min.y, 0, 1e-5f);
    EXPECT_NEAR(bounds.max.y, 4, 1e-5f);
    EXPECT_NEAR(bounds.min.z, 3 - diag, 1e-5f);
    EXPECT_NEAR(bounds.max.z, 3 + diag, 1e-5f);

    const Aabb sphere = WorldAabb(MakeSphere({1, 2, 3}, 0.5f));
    EXPECT_EQ(sphere.min, glm::vec3(0.5f, 1.5f, 2.5f));
    EXPECT_EQ(sphere.max, glm::vec3(1.5f, 2.5f, 3.5f));

    // Any rotation: every corner inside, and each face reached by some corner.
    std::mt19937 rng(99);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    for (int n = 0; n < 200; ++n) {
        const Box box = MakeBox({unit(rng), unit(rng), unit(rng)}, {0.2f, 0.7f, 1.3f},
                                glm::normalize(glm::quat(unit(rng), unit(rng), unit(rng), unit(rng))));
        const Aabb b = WorldAabb(box);
        // The starting values lie far outside the corners, so the first one replaces them on each
        // axis.
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (int k = 0; k < 8; ++k) {
            const glm::vec3 sign((k & 1) ? 1 : -1, (k & 2) ? 1 : -1, (k & 4) ? 1 : -1);
            const glm::vec3 corner = box.center + box.rotation * (sign * box.halfExtents);
            lo = glm::min(lo, corner);
            hi = glm::max(hi, corner);
        }
        for (int i = 0; i < 3; ++i) {
            // Comparing with the outermost corner checks both directions at once: smaller bounds
            // would cut off a corner, larger ones would be loose.
            EXPECT_NEAR(b.min[i], lo[i], 1e-5f) << n;
            EXPECT_NEAR(b.max[i], hi[i], 1e-5f) << n;
        }
    }
}

// A turned object places an unturned box with its own turn, not the product with the identity:
// the same bounds to the bit, and the same verdict against any box or sphere, as the plain
// product gives. Turns with zero parts (quarter and half turns) and non-finite ones included.
TEST(ShapesTest, AnUnturnedBoxTakesTheObjectsTurnAsThePlainProductWould) {
    std::mt19937 rng(771);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_int_distribution<int> pick(0, 5);
    const float inf = std::numeric_limits<float>::infinity();
    // Besides plain random turns this gives quarter turns, the identity written with w = -1, a
    // half turn about y with negative zeros, and an infinite part that turns into NaN when
    // normalised. Values 4 and 5 fall to the default, which also leaves its turns unnormalised.
    const auto randomTurn = [&]() -> glm::quat {
        switch (pick(rng)) {
            case 0:
                return Turn(90.0f * static_cast<float>(pick(rng)), {0, 1, 0});
            case 1:
                return glm::quat(-1.0f, 0.0f, -0.0f, 0.0f);
            case 2:
                return glm::quat(0.0f, -0.0f, 1.0f, -0.0f);
            case 3:
                return glm::quat(inf, 0.0f, 0.0f, 0.0f);
            default:
                return glm::quat(unit(rng), unit(rng), unit(rng), unit(rng));
        }
    };
    // Comparing bytes is stricter than == for zeros, where -0 and 0 differ, and also lets
    // identical NaNs match, which == would never do.
    const auto sameBits = [](const Aabb& a, const Aabb& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (int n = 0; n < 2000; ++n) {
        const glm::quat turn = randomTurn();
        const glm::vec3 position(4 * unit(rng), 4 * unit(rng), 4 * unit(rng));
        // The x scale can come close to 0 and the z scale can be negative, so flattened and
        // mirrored boxes are covered too.
        const glm::vec3 scale(1 + unit(rng), 1, 2 * unit(rng));
        const Box local = MakeBox({unit(rng), unit(rng), 0.0f}, {0.5f + unit(rng) * 0.5f, 0.25f, 1.0f});
        const Box placed = ToWorld(local, position, turn, scale);
        // Centre and half extents are copied from the placed box and only the rotation is
        // replaced, so a difference can come from the rotation alone.
        Box plain = placed;
        plain.rotation = glm::normalize(turn) * glm::normalize(local.rotation);
        ASSERT_TRUE(sameBits(WorldAabb(placed), WorldAabb(plain))) << n;
        // Half of the partners are unturned and half turned at random, so the placed box meets
        // both kinds.
        const Box other = MakeBox({4 * unit(rng), 4 * unit(rng), 4 * unit(rng)}, glm::vec3(1.0f + unit(rng)),
                                  n % 2 == 0 ? randomTurn() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        const Sphere ball = MakeSphere({4 * unit(rng), 4 * unit(rng), 4 * unit(rng)}, 1.0f + unit(rng));
        ASSERT_EQ(Overlaps(placed, other), Overlaps(plain, other)) << n;
        ASSERT_EQ(Overlaps(other, placed), Overlaps(other, plain)) << n;
        ASSERT_EQ(Overlaps(ball, placed), Overlaps(ball, plain)) << n;
    }
}

TEST(ShapesTest, ToWorldPlacesShapeByObjectTransform) {
    const glm::quat quarter = Turn(90, {0, 1, 0});  // takes +z to +x
    // The centre is scaled first, to (0, 0, 2), then turned to (2, 0, 0), then moved by 10 to x =
    // 12. In another order the result would be different.
    const Box box = ToWorld(MakeBox({0, 0, 1}, {0.5f, 0.5f, 0.5f}), {10, 0, 0}, quarter, {1, 1, 2});
    EXPECT_NEAR(box.center.x, 12, 1e-5f);
    EXPECT_NEAR(box.center.y, 0, 1e-5f);
    EXPECT_NEAR(box.center.z, 0, 1e-5f);
    // Half extents are scaled along the box's own axes and not turned, so the doubled side stays
    // on z here and shows up on world x only in the bounds.
    EXPECT_EQ(box.halfExtents, glm::vec3(0.5f, 0.5f, 1.0f));
    // The box is 2 long on its own z, which now points along world x.
    const Aabb bounds = WorldAabb(box);
    EXPECT_NEAR(bounds.min.x, 11, 1e-5f);
    EXPECT_NEAR(bounds.max.x, 13, 1e-5f);

    // A sphere cannot become an ellipsoid, so a scale of (-1, 3, 2) makes the radius 0.5 * 3 =
    // 1.5, which is large enough for each axis.
    const Sphere sphere = ToWorld(MakeSphere({1, 0, 0}, 0.5f), {0, 5, 0}, quarter, {-1, 3, 2});
    EXPECT_FLOAT_EQ(sphere.radius, 1.5f);  // the largest scale, whatever its sign
    EXPECT_NEAR(sphere.center.x, 0, 1e-5f);
    EXPECT_NEAR(sphere.center.y, 5, 1e-5f);
    EXPECT_NEAR(sphere.center.z, 1, 1e-5f);  // scaled to -1 on x, then turned to +z

    const Shape shape = ToWorld(Shape{MakeSphere({0, 0, 0}, 1)}, {0, 0, 7}, glm::quat(1, 0, 0, 0), {2, 2, 2});
    // Placing a Shape must keep its kind. This stops the test on a mismatch, as std::get would
    // throw on the next line.
    ASSERT_TRUE(std::holds_alternative<Sphere>(shape)) << ShapeText(shape);
    EXPECT_FLOAT_EQ(std::get<Sphere>(shape).radius, 2.0f);
}

TEST(ShapesTest, ValidityRejectsBrokenShapes) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(IsValid(Shape{MakeBox({0, 0, 0})}));
    // Zero size is allowed for boxes, and for spheres below; only negative or non-finite sizes are
    // refused.
    EXPECT_TRUE(IsValid(MakeBox({0, 0, 0}, glm::vec3(0))));
    EXPECT_TRUE(IsValid(MakeBox({0, 0, 0}, glm::vec3(1), glm::quat(2, 0, 0, 0))));  // normalised on use
    EXPECT_FALSE(IsValid(MakeBox({0, 0, 0}, {1, -1, 1})));
    EXPECT_FALSE(IsValid(MakeBox({nan, 0, 0})));
    // A zero quaternion has no direction to normalise to, unlike the one of length 2 above.
    EXPECT_FALSE(IsValid(MakeBox({0, 0, 0}, glm::vec3(1), glm::quat(0, 0, 0, 0))));
    EXPECT_TRUE(IsValid(MakeSphere({0, 0, 0}, 0)));
    EXPECT_FALSE(IsValid(Shape{MakeSphere({0, 0, 0}, -0.1f)}));
    EXPECT_FALSE(IsValid(MakeSphere({0, 0, 0}, nan)));
    // An invalid box gives invalid bounds, which the broadphase refuses.
    EXPECT_FALSE(WorldAabb(MakeBox({0, 0, 0}, {1, -1, 1})).IsValid());
}

}  // namespace
}  // namespace engine
