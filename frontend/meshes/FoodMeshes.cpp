/*
 * Builds the food meshes by tracing profiles, spheres, boxes and discs into a builder, then adding
 * the finished mesh to the library under a name. A mesh starts in its resting form, such as a
 * dough ball or a closed bun, and its named shapes hold the same vertices moved to another form.
 * Moving parts are therefore built twice by the same code or with equal point counts, so that
 * vertices pair up. Toppings and fillings exist from the start as specks inside the item and grow
 * when a shape is applied. The entry point at the end loops over tiers 0 to 3, then adds the parts
 * that have no tier.
 */
#include "frontend/meshes/FoodMeshes.h"

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "frontend/meshes/MeshBuilder.h"
#include "frontend/meshes/MeshLibrary.h"
#include "frontend/meshes/Placement.h"

namespace frontend {
namespace {

using namespace place;
using Part = std::function<void(MeshBuilder&)>;

// Indexed by tier, so a tier must be 0 to 3; nothing checks it. The hamburger, hot dog and donut
// names use these words, as in "Hamburger_Type2" for tier 2, while the pizzas get their names from
// the entry point.
constexpr std::array<const char*, 4> kTiers{"Dough", "Type1", "Type2", "Type3"};

// Reference colours: the raw material each kind's meshes are tinted against.
constexpr glm::vec3 kRawDough{0.96f, 0.89f, 0.74f};
// The bun colour is the reference for the hamburger, the roll colour for the hot dog. A filling
// measured against the wrong one would come out in a shifted colour.
constexpr glm::vec3 kRawBun{0.95f, 0.80f, 0.55f};
constexpr glm::vec3 kRawRoll{0.96f, 0.83f, 0.60f};
constexpr glm::vec3 kRawDonut{0.97f, 0.88f, 0.68f};

// Adds `part` hidden (shrunk to a speck inside the item at `hideAt`) and shown at full size in
// each of `shapes`.
void Hidden(MeshBuilder& b, glm::vec3 hideAt, const Part& part,
            std::initializer_list<std::string_view> shapes) {
    // The scale applies before the move, so a point q of the part lands at hideAt + 0.02 * q. A
    // slice 0.17 from the middle of a pizza rests 0.0034 from it.
    b.Push(Move(hideAt) * Size(glm::vec3(0.02f)));
    // Taken before the part is built, so that the range covers the part's vertices and nothing
    // added earlier.
    const uint32_t first = b.VertexCount();
    part(b);
    const MeshBuilder::Range range{first, b.VertexCount() - first};
    b.Pop();
    // The part runs again at full size for each shape, so it must emit the same vertices in the
    // same order on each call.
    for (std::string_view shape : shapes) b.Morph(shape, range, part);
}

// ---- Pizza ---------------------------------------------------------------------------------

// A dough outline in three runs (top, rim, bottom) so the rim can brown on its own.
struct DoughProfile {
    // The end point of one run is repeated as the first point of the next. The runs are separate
    // surfaces that meet there without a gap.
    std::vector<glm::vec2> top, rim, bottom;
};
// Shared by the ball and the opened profiles. Since both sides of a morph take their counts from
// here, a count can be changed without breaking the match between them.
constexpr int kTopPoints = 5, kRimPoints = 8, kBottomPoints = 4;
// The ball's centre is also at this height, so the ball rests on y = 0 and its top is at 0.42.
constexpr float kBallRadius = 0.21f;
constexpr float kPizzaTop = 0.05f;  // where sauce and toppings lie once the rim is made

// Points on a circle from angle `from` to `to`, both ends included, in radians from +x towards +y.
// It needs at least two points, as it divides by points - 1. From pi to -pi/2 in 8 points steps
// back 270 / 7, about 38.6 degrees at a time, passing over the top and the outer side.
std::vector<glm::vec2> Arc(glm::vec2 center, float radius, float from, float to, int points) {
    std::vector<glm::vec2> out;
    for (int i = 0; i < points; ++i) {
        const float a = from + (to - from) * float(i) / float(points - 1);
        out.push_back(center + radius * glm::vec2(std::cos(a), std::sin(a)));
    }
    return out;
}

// Evenly spaced points with both ends included, so it needs at least two points as well.
std::vector<glm::vec2> Line(glm::vec2 from, glm::vec2 to, int points) {
    std::vector<glm::vec2> out;
    for (int i = 0; i < points; ++i) out.push_back(from + (to - from) * (float(i) / float(points - 1)));
    return out;
}

// The closed form that the other profiles morph from. Angles are measured from the top: 0 gives
// (0, 0.42), 50 degrees gives about (0.16, 0.34) and 180 gives (0, 0).
DoughProfile Ball() {
    // The sphere split at 50 and 130 degrees from the top.
    auto run = [](float from, float to, int points) {
        std::vector<glm::vec2> out;
        for (int i = 0; i < points; ++i) {
            const float a = glm::radians(from + (to - from) * float(i) / float(points - 1));
            out.emplace_back(kBallRadius * std::sin(a), kBallRadius + kBallRadius * std::cos(a));
        }
        return out;
    };
    return {run(0.0f, 50.0f, kTopPoints), run(50.0f, 130.0f, kRimPoints), run(130.0f, 180.0f, kBottomPoints)};
}

// An opened pizza: a flat middle at `kPizzaTop` and a rim of `rim` radius around `rimAt`, its
// arc starting at `start` radians (pi: from the inner edge over the top to the underside).
DoughProfile Opened(glm::vec2 rimAt, float rim, float start) {
    // The arc is made first because the flat runs take their ends from it: the top goes from the
    // axis out to its first point, the bottom from its last point back to the axis. For the thin
    // rim the arc starts at (0.34, 0.05) and ends at (0.365, 0.025).
    DoughProfile p;
    std::vector<glm::vec2> arc = Arc(rimAt, rim, start, -glm::half_pi<float>(), kRimPoints);
    p.top = Line({0.0f, kPizzaTop}, arc.front(), kTopPoints);
    p.rim = arc;
    p.bottom = Line(arc.back(), {0.0f, 0.0f}, kBottomPoints);
    return p;
}

// The rim centre moves inwards as the rim gets thicker, which keeps the pizza's size nearly the
// same: 0.33 + 0.065 = 0.395 here, 0.39 for the thin rim and 0.392 for the flat dough.
DoughProfile ThickRim() {
    return Opened({0.33f, kPizzaTop}, 0.065f, glm::pi<float>());
}
DoughProfile ThinRim() {
    return Opened({0.365f, kPizzaTop}, 0.025f, glm::pi<float>());
}
// Starting at the top of the arc instead of its inner edge leaves no raised rim: the surface goes
// from height 0.05 in the middle to 0.044 at the edge, then rounds down to 0.
DoughProfile Flat() {
    return Opened({0.37f, 0.022f}, 0.022f, glm::half_pi<float>());
}

constexpr int kPizzaSides = 16;

// Adds the ball as three lathed surfaces and gives each of them its three opened forms.
void AddDough(MeshBuilder& b) {
    const DoughProfile ball = Ball();
    const std::pair<const char*, DoughProfile> shapes[] = {
        {"ThickRim", ThickRim()}, {"ThinRim", ThinRim()}, {"Flat", Flat()}};
    // Pointers to members let one loop take the same run from the ball and from each opened
    // profile, so a rim always morphs into a rim.
    const std::vector<glm::vec2> DoughProfile::*runs[] = {&DoughProfile::top, &DoughProfile::rim,
                                                          &DoughProfile::bottom};
    for (auto run : runs) {
        // The rim browns with the crust; the middle and the underside keep the dough's colour.
        b.Crust(run == &DoughProfile::rim ? 1.0f : 0.0f);
        // Both lathes use the same side count and, through the shared constants, the same number
        // of points. The morph's lambda refers to locals of the loop, so it has to run before the
        // iteration ends.
        const MeshBuilder::Range range = b.Lathe(ball.*run, kPizzaSides);
        for (const auto& [name, profile] : shapes)
            b.Morph(name, range, [&](MeshBuilder& s) { s.Lathe(profile.*run, kPizzaSides); });
    }
    // Puts the crust value back to zero so that the toppings added next do not brown with the rim.
    b.Crust(0.0f);
}

// A topping shown once the rim is made (thick or thin), hidden in the ball and the flat dough.
void Topping(MeshBuilder& b, const Part& part) {
    // The hiding place is on the axis, well inside the resting ball, which reaches from 0 to 0.42.
    Hidden(b, {0.0f, 0.08f, 0.0f}, part, {"ThickRim", "ThinRim"});
}

void Slices(MeshBuilder& b, glm::vec3 color, int count, float ring, float radius, float y, float phase) {
    b.Tint(Relative(color, kRawDough));
    for (int i = 0; i < count; ++i) {
        const float a = phase + glm::two_pi<float>() * float(i) / float(count);
        const glm::vec3 at(ring * std::cos(a), y, ring * std::sin(a));
        // A flat slice seen only from above.
        Topping(b, [=](MeshBuilder& s) { s.Disc(at + glm::vec3(0.0f, 0.008f, 0.0f), radius, 9); });
    }
}

void Cheese(MeshBuilder& b) {
    b.Tint(Relative({0.99f, 0.86f, 0.45f}, kRawDough));
    Topping(b, [](MeshBuilder& s) {
        s.Cylinder({0.0f, kPizzaTop + 0.004f, 0.0f}, 0.26f, 0.25f, 0.01f, 16, false);
    });
    Topping(b, [](MeshBuilder& s) { s.Disc({0.0f, kPizzaTop + 0.014f, 0.0f}, 0.25f, 16); });
}

// Tier 0 is bare dough and the higher tiers have cheese. The toppings above it are chosen by exact
// tier, so they replace one another instead of adding up as the burger's fillings do.
void AddPizza(MeshLibrary& library, const std::string& name, int tier) {
    MeshBuilder b(name);
    // Names the shapes ahead of the geometry, so they come in the same order in all tiers.
    for (const char* shape : {"ThickRim", "ThinRim", "Flat"}) b.Shape(shape);
    AddDough(b);
    // The height of the cheese surface, 0.05 + 0.014 = 0.064. It has to follow the cheese if that
    // gets thicker.
    const float top = kPizzaTop + 0.014f;
    if (tier >= 1) Cheese(b);
    if (tier == 1) {
        b.Tint(Relative({0.20f, 0.55f, 0.18f}, kRawDough));
        // Three flattened leaves, 120 degrees apart.
        for (int i = 0; i < 3; ++i) {
            const float a = glm::two_pi<float>() * float(i) / 3.0f + 0.4f;
            const glm::vec3 at(0.13f * std::cos(a), top, 0.13f * std::sin(a));
            Topping(b, [=](MeshBuilder& s) { s.Sphere(at, {0.05f, 0.008f, 0.03f}, 8, 3); });
        }
    }
    if (tier == 2) {
        Slices(b, {0.78f, 0.14f, 0.10f}, 6, 0.17f, 0.045f, top, 0.0f);
        Slices(b, {0.78f, 0.14f, 0.10f}, 1, 0.0f, 0.045f, top, 0.0f);
    }
    if (tier == 3) {
        Slices(b, {0.78f, 0.14f, 0.10f}, 4, 0.18f, 0.042f, top, 0.3f);
        b.Tint(Relative({0.22f, 0.62f, 0.20f}, kRawDough));
        // A strip is 0.008 high and placed by its centre, so the extra 0.004 sets its underside on
        // the cheese.
        for (int i = 0; i < 5; ++i) {
            const float a = glm::two_pi<float>() * float(i) / 5.0f;
            const glm::vec3 at(0.1f * std::cos(a), top + 0.004f, 0.1f * std::sin(a));
            Topping(b, [=](MeshBuilder& s) { s.Box(at, {0.07f, 0.008f, 0.02f}); });
        }
        b.Tint(Relative({0.10f, 0.09f, 0.09f}, kRawDough));
        for (int i = 0; i < 4; ++i) {
            const float a = glm::two_pi<float>() * float(i) / 4.0f + 0.8f;
            const glm::vec3 at(0.2f * std::cos(a), top, 0.2f * std::sin(a));
            Topping(b, [=](MeshBuilder& s) { s.Torus(at, 0.016f, 0.007f, 8, 4); });
        }
    }
    library.Add(std::move(b).Build());
}

// Sauce poured in the middle that spreads over the pizza.
void AddTomatoLayer(MeshLibrary& library) {
    MeshBuilder b("TomatoLayer");
    const float y = kPizzaTop + 0.001f;
    // The poured and the spread outline both have five points, so they can morph into each other.
    // Spreading widens the sauce from 0.07 to 0.3 and lowers its top from 0.063 to 0.059, which is
    // below the cheese surface.
    const MeshBuilder::Range range =
        b.Lathe({{0.0f, y + 0.012f}, {0.05f, y + 0.011f}, {0.07f, y + 0.004f}, {0.06f, y}, {0.0f, y}}, 18);
    b.Morph("Spread", range, [&](MeshBuilder& s) {
        s.Lathe({{0.0f, y + 0.008f}, {0.27f, y + 0.008f}, {0.3f, y + 0.004f}, {0.29f, y}, {0.0f, y}}, 18);
    });
    library.Add(std::move(b).Build());
}

// A little white tripod keeping the box lid off the pizza.
void AddPizzaSaver(MeshLibrary& library) {
    MeshBuilder b("PizzaSaver");
    // Stands at 0.07, just over the cheese at 0.064. The legs reach 0.145 and the plate starts at
    // 0.14, so they overlap by 0.005 and no gap shows.
    const float y = kPizzaTop + 0.02f;
    b.Cylinder({0.0f, y + 0.07f, 0.0f}, 0.055f, 0.055f, 0.012f, 12);
    for (int i = 0; i < 3; ++i) {
        const float a = glm::two_pi<float>() * float(i) / 3.0f;
        b.Cylinder({0.035f * std::cos(a), y, 0.035f * std::sin(a)}, 0.008f, 0.008f, 0.075f, 6);
    }
    library.Add(std::move(b).Build());
}

// ---- Hamburger -----------------------------------------------------------------------------

void AddHamburger(MeshLibrary& library, int tier) {
    // Builds one tier of the burger. Fillings add up: patty from tier 1, cheese from tier 2,
    // lettuce and tomato at tier 3.
    MeshBuilder b(std::string("Hamburger_") + kTiers[size_t(tier)]);
    b.Shape("Opened");
    // How far the top bun rises. It must leave room for the whole stack: at tier 3 that is 0.06 +
    // 0.012 + 0.014 + 0.012 = 0.098, less than 0.14. A new or thicker filling has to fit this too.
    const float lift = 0.14f;
    // The bottom bun, then the top bun that lifts when the burger opens.
    b.Lathe({{0.0f, 0.1f}, {0.26f, 0.1f}, {0.3f, 0.07f}, {0.29f, 0.02f}, {0.25f, 0.0f}, {0.0f, 0.0f}}, 18);
    // Kept in a variable because the closed and the lifted bun are lathed from the same points.
    const std::vector<glm::vec2> dome{{0.0f, 0.28f},  {0.16f, 0.26f}, {0.26f, 0.21f},
                                      {0.31f, 0.15f}, {0.3f, 0.11f},  {0.0f, 0.1f}};
    const MeshBuilder::Range top = b.Lathe(dome, 18);
    b.Morph("Opened", top, [&](MeshBuilder& s) { s.Lathe(dome, 18, {0.0f, lift, 0.0f}); });
    b.Tint(Relative({0.98f, 0.95f, 0.82f}, kRawBun));
    for (int i = 0; i < 7; ++i) {
        const float a = glm::two_pi<float>() * float(i) / 7.0f;
        // Seed 0 goes on the crown and the other six on a circle of 0.15. The dome is 0.28 high in
        // the middle and about 0.261 at that circle, so the seed centres lie just above its
        // surface.
        const float r = i == 0 ? 0.0f : 0.15f;
        const glm::vec3 at(r * std::cos(a), i == 0 ? 0.283f : 0.262f, r * std::sin(a));
        const MeshBuilder::Range seed = b.Sphere(at, {0.022f, 0.01f, 0.012f}, 6, 3);
        // Seeds are separate geometry and need the bun's own lift, or they would stay behind when
        // it rises.
        b.Morph("Opened", seed, [&](MeshBuilder& s) {
            s.Sphere(at + glm::vec3(0.0f, lift, 0.0f), {0.022f, 0.01f, 0.012f}, 6, 3);
        });
    }
    // Fillings, shown as it opens.
    const glm::vec3 hide{0.0f, 0.12f, 0.0f};
    // The height where the next filling starts, beginning on top of the bottom bun. The lambdas
    // copy it, because it goes on growing after each layer.
    float y = 0.1f;
    if (tier >= 1) {
        b.Tint(Relative({0.45f, 0.25f, 0.14f}, kRawBun));
        Hidden(b, hide,
               [y](MeshBuilder& s) {
                   s.Cylinder({0.0f, y, 0.0f}, 0.3f, 0.3f, 0.06f, 18);
               },
               {"Opened"});
        y += 0.06f;
    }
    // Turned by 45 degrees, the square's corners reach 0.23 * 1.414 = 0.325 from the middle and so
    // show past the patty's radius of 0.3.
    if (tier >= 2) {
        b.Tint(Relative({1.0f, 0.78f, 0.18f}, kRawBun));
        Hidden(b, hide,
               [y](MeshBuilder& s) {
                   s.Push(Move({0.0f, y + 0.006f, 0.0f}) * Turn(45.0f, kY));
                   s.Box(glm::vec3(0.0f), {0.46f, 0.012f, 0.46f});
                   s.Pop();
               },
               {"Opened"});
        y += 0.012f;
    }
    if (tier >= 3) {
        b.Tint(Relative({0.35f, 0.75f, 0.25f}, kRawBun));
        Hidden(b, hide,
               [y](MeshBuilder& s) {
                   s.Cylinder({0.0f, y, 0.0f}, 0.33f, 0.31f, 0.014f, 14);
               },
               {"Opened"});
        b.Tint(Relative({0.88f, 0.18f, 0.14f}, kRawBun));
        // Two tomato slices side by side, 0.02 apart, resting on the lettuce, which is 0.014
        // thick. The height is not raised afterwards as nothing is stacked on them.
        for (float x : {-0.12f, 0.12f})
            Hidden(b, hide,
                   [x, y](MeshBuilder& s) {
                       s.Cylinder({x, y + 0.014f, 0.0f}, 0.11f, 0.11f, 0.012f, 12);
                   },
                   {"Opened"});
    }
    library.Add(std::move(b).Build());
}

// ---- Hot dog -------------------------------------------------------------------------------

void AddHotDog(MeshLibrary& library, int tier) {
    // Builds one tier of the hot dog, with toppings that add up as in the burger.
    MeshBuilder b(std::string("HotDog_") + kTiers[size_t(tier)]);
    b.Shape("Opened");
    // Two halves of the roll along z, side by side; opening parts and turns them outwards.
    for (float side : {-1.0f, 1.0f}) {
        // Returns a builder function for this half at a given distance and lean. Using it for both
        // the closed and the opened roll guarantees equal vertices.
        const auto half = [side](float apart, float lean) {
            return [=](MeshBuilder& s) {
                s.Push(Move({side * apart, 0.1f, 0.0f}) * Turn(side * lean, kZ));
                s.Sphere(glm::vec3(0.0f), {0.1f, 0.1f, 0.36f}, 14, 8);
                s.Pop();
            };
        };
        // Clears any tint so that the roll shows the plain material colour.
        b.Tint();
        const uint32_t first = b.VertexCount();
        half(0.055f, 0.0f)(b);
        // Closed, the halves are 0.055 from the middle with a radius of 0.1, so they overlap and
        // look like one roll. At 0.12 they leave a gap 0.04 wide, where the sausage shows.
        b.Morph("Opened", {first, b.VertexCount() - first}, half(0.12f, -18.0f));
    }
    const glm::vec3 hide{0.0f, 0.1f, 0.0f};
    if (tier >= 1) {
        b.Tint(Relative({0.78f, 0.32f, 0.2f}, kRawRoll));
        // The sausage is 0.42 long from its middle and the roll 0.36, so 0.06 sticks out at both
        // ends. Its top is at 0.215, the height the toppings are placed by.
        Hidden(b, hide,
               [](MeshBuilder& s) {
                   s.Sphere({0.0f, 0.15f, 0.0f}, {0.065f, 0.065f, 0.42f}, 12, 8);
               },
               {"Opened"});
    }
    if (tier >= 2) {
        b.Tint(Relative({0.35f, 0.65f, 0.22f}, kRawRoll));
        for (int i = 0; i < 5; ++i) {
            const glm::vec3 at(0.0f, 0.215f, -0.24f + 0.12f * float(i));
            Hidden(b, hide, [at](MeshBuilder& s) { s.Box(at, {0.05f, 0.012f, 0.05f}); }, {"Opened"});
        }
    }
    if (tier >= 3) {
        b.Tint(Relative({0.97f, 0.95f, 0.88f}, kRawRoll));
        // Four rings at -0.18 to 0.18, halfway between the five tier 2 pieces at -0.24 to 0.24.
        for (int i = 0; i < 4; ++i) {
            const glm::vec3 at(0.0f, 0.222f, -0.18f + 0.12f * float(i));
            Hidden(b, hide, [at](MeshBuilder& s) { s.Torus(at, 0.025f, 0.008f, 8, 4); }, {"Opened"});
        }
    }
    library.Add(std::move(b).Build());
}

// A zigzag of sauce along the top of a roll.
void AddDrizzle(MeshLibrary& library, const std::string& name, float length) {
    // Joins eight flat bars end to end. A bar's end x is the negative of its start x, which is
    // where the next bar begins.
    MeshBuilder b(name);
    const int steps = 8;
    for (int i = 0; i < steps; ++i) {
        const float z0 = -length * 0.5f + length * float(i) / float(steps);
        const float z1 = z0 + length / float(steps);
        const float x0 = (i % 2 == 0 ? -1.0f : 1.0f) * 0.07f, x1 = -x0;
        const glm::vec3 a(x0, 0.235f, z0), c(x1, 0.235f, z1);
        const glm::vec3 mid = (a + c) * 0.5f;
        const glm::vec3 d = c - a;
        // The box is long along z, and this angle turns +z onto the direction d. With a length of
        // 0.6, d is (0.14, 0, 0.075), giving about 62 degrees and a bar of 0.159. The extra 0.02
        // makes neighbours overlap at the corners.
        b.Push(Move(mid) * Turn(glm::degrees(std::atan2(d.x, d.z)), kY));
        b.Box(glm::vec3(0.0f), {0.025f, 0.02f, glm::length(d) + 0.02f});
        b.Pop();
    }
    library.Add(std::move(b).Build());
}

// ---- Donut ---------------------------------------------------------------------------------

// The closed dough ball, pressed flatter as it opens (it becomes the ring model once opened).
void AddDonutBall(MeshLibrary& library, int tier) {
    // All tiers share this form and differ in name alone. The ball and the pressed one both rest
    // on y = 0: the centre drops from 0.17 to 0.1 along with the vertical radius.
    MeshBuilder b(std::string("Donut_") + kTiers[size_t(tier)]);
    b.Shape("Opened");
    const MeshBuilder::Range ball = b.Sphere({0.0f, 0.17f, 0.0f}, glm::vec3(0.17f), 16, 10);
    b.Morph("Opened", ball, [](MeshBuilder& s) { s.Sphere({0.0f, 0.1f, 0.0f}, {0.3f, 0.1f, 0.3f}, 16, 10); });
    library.Add(std::move(b).Build());
}

// Builds the ring with its hole. The profiles end on the point they start from, which closes the
// wall of the hole; opening widens the hole from 0.07 to 0.09 and raises the crest from 0.22 to
// 0.27.
void AddDonutRing(MeshLibrary& library, int tier) {
    MeshBuilder b(std::string("DonutHole_") + kTiers[size_t(tier)]);
    b.Shape("Opened");
    // The ring rises from a squat bun into a round donut.
    const MeshBuilder::Range ring = b.Lathe({{0.07f, 0.2f},
                                             {0.2f, 0.22f},
                                             {0.31f, 0.15f},
                                             {0.33f, 0.08f},
                                             {0.27f, 0.01f},
                                             {0.07f, 0.02f},
                                             {0.07f, 0.2f}},
                                            20);
    b.Morph("Opened", ring, [](MeshBuilder& s) {
        s.Lathe({{0.09f, 0.15f},
                 {0.2f, 0.27f},
                 {0.31f, 0.18f},
                 {0.32f, 0.1f},
                 {0.25f, 0.01f},
                 {0.09f, 0.03f},
                 {0.09f, 0.15f}},
                20);
    });
    // Indexed by tier. The first entry keeps the index aligned, since tier 0 has no icing.
    static constexpr glm::vec3 kIcing[4] = {
        {0.0f, 0.0f, 0.0f}, {0.96f, 0.55f, 0.70f}, {0.36f, 0.20f, 0.12f}, {0.96f, 0.55f, 0.70f}};
    if (tier >= 1) {
        b.Tint(Relative(kIcing[size_t(tier)], kRawDonut));
        // An open strip following the dough a little above it, 0.228 against 0.22 at the crest,
        // and 0.28 against 0.27 when opened. Changing the ring's profile means moving this one
        // too, or dough shows through.
        const MeshBuilder::Range icing =
            b.Lathe({{0.085f, 0.205f}, {0.2f, 0.228f}, {0.3f, 0.165f}, {0.31f, 0.14f}}, 20);
        b.Morph("Opened", icing, [](MeshBuilder& s) {
            s.Lathe({{0.105f, 0.17f}, {0.2f, 0.28f}, {0.3f, 0.195f}, {0.315f, 0.16f}}, 20);
        });
    }
    if (tier >= 2) {
        static constexpr glm::vec3 kSprinkles[4] = {
            {0.95f, 0.9f, 0.3f}, {0.3f, 0.7f, 0.95f}, {0.98f, 0.98f, 0.98f}, {0.4f, 0.85f, 0.4f}};
        // Twelve sprinkles, 30 degrees apart, alternating between an inner and an outer circle.
        // Four colours in turn over twelve places give three of each.
        for (int i = 0; i < 12; ++i) {
            const float a = glm::two_pi<float>() * float(i) / 12.0f;
            const float r = i % 2 == 0 ? 0.17f : 0.24f;
            b.Tint(Relative(kSprinkles[size_t(i % 4)], kRawDonut));
            // Only the height differs between the two forms, so the shape is written once and
            // takes the height as its argument.
            const auto sprinkle = [a, r](float y) {
                return [=](MeshBuilder& s) {
                    s.Push(Move({r * std::cos(a), y, r * std::sin(a)}) * Turn(glm::degrees(a) * 2.0f, kY));
                    s.Box(glm::vec3(0.0f), {0.04f, 0.01f, 0.012f});
                    s.Pop();
                };
            };
            const uint32_t first = b.VertexCount();
            sprinkle(tier >= 3 ? 0.226f : 0.222f)(b);
            b.Morph("Opened", {first, b.VertexCount() - first}, sprinkle(0.27f));
        }
    }
    library.Add(std::move(b).Build());
}

// Fruit sits on top of a donut; its base is at 0.24 above the point it is placed at.
void AddFruit(MeshLibrary& library) {
    // Built into the meshes, so a fruit placed at the donut's own origin appears on top of it.
    constexpr float kBase = 0.24f;
    {
        MeshBuilder b("Strawberry");
        b.Sphere({0.0f, kBase + 0.055f, 0.0f}, {0.05f, 0.06f, 0.05f}, 10, 6);
        // Painted parts keep their own colour, while the body before them takes the material's.
        b.Paint({0.2f, 0.6f, 0.2f});
        b.Cylinder({0.0f, kBase + 0.105f, 0.0f}, 0.04f, 0.01f, 0.02f, 6);
        library.Add(std::move(b).Build());
    }
    {
        MeshBuilder b("Orange");
        b.Sphere({0.0f, kBase + 0.06f, 0.0f}, glm::vec3(0.06f), 10, 6);
        b.Paint({0.25f, 0.55f, 0.2f});
        b.Sphere({0.02f, kBase + 0.12f, 0.0f}, {0.03f, 0.006f, 0.015f}, 6, 3);
        library.Add(std::move(b).Build());
    }
    {
        MeshBuilder b("Kiwi");
        b.Paint({0.45f, 0.32f, 0.18f});
        b.Cylinder({0.0f, kBase, 0.0f}, 0.065f, 0.065f, 0.02f, 12);
        b.Tint();
        // The cut face lies 0.001 above the rind's top and the core another 0.001 above that.
        // Surfaces at equal height would flicker against each other.
        b.Disc({0.0f, kBase + 0.021f, 0.0f}, 0.058f, 12);
        b.Paint({0.95f, 0.95f, 0.85f});
        b.Disc({0.0f, kBase + 0.022f, 0.0f}, 0.018f, 8);
        library.Add(std::move(b).Build());
    }
}

// A cocktail flag: a wooden stick and a cloth in the material's colour.
void AddFlag(MeshLibrary& library) {
    MeshBuilder b("Flag");
    b.Paint({0.85f, 0.72f, 0.5f});
    // The stick runs from 0.2 to 0.56. The cloth starts at x = 0.005, inside the stick's radius of
    // 0.008, so the two are joined.
    b.Cylinder({0.0f, 0.2f, 0.0f}, 0.008f, 0.008f, 0.36f, 6);
    b.Tint();
    b.Box({0.085f, 0.5f, 0.0f}, {0.16f, 0.1f, 0.01f});
    library.Add(std::move(b).Build());
}

// Paper under a donut that folds up into a cup around it.
void AddDonutPaper(MeshLibrary& library) {
    MeshBuilder b("DonutPaper");
    const MeshBuilder::Range sheet = b.Sheet({0.0f, 0.004f, 0.0f}, {0.8f, 0.8f}, 8, 8);
    constexpr float kInner = 0.24f;
    // Moves the sheet's vertices one by one instead of building it again, so the count cannot
    // differ.
    b.MorphEach("Wrap", sheet, [](glm::vec3& p, glm::vec3& n) {
        // The larger of the two distances makes the folds follow a square, not a circle.
        const float edge = std::max(std::fabs(p.x), std::fabs(p.z));
        const float beyond = edge - kInner;
        // The middle stays flat under the donut. Leaving here also keeps the centre vertex, with
        // its zero length, away from the division and the normalising below.
        if (beyond <= 0.0f) return;
        // Beyond the fold, 35% of the distance still goes outwards and 1.6 times the distance goes
        // up. A vertex at x = 0.4, z = 0 is 0.16 beyond, so it moves in to 0.296 and rises by
        // 0.256. At the fold itself the factor is 1, so the paper does not tear.
        const float keep = (kInner + beyond * 0.35f) / edge;
        const glm::vec2 out = glm::normalize(glm::vec2(p.x, p.z));
        p.x *= keep;
        p.z *= keep;
        p.y += beyond * 1.6f;
        // The upper side faces into the cup, the lower one out of it.
        n = n.y > 0.0f ? glm::vec3(-out.x, 0.4f, -out.y) : glm::vec3(out.x, -0.4f, out.y);
    });
    library.Add(std::move(b).Build());
}

}  // namespace

void AddFoodMeshes(MeshLibrary& library) {
    // In tier order, as the tier is the index and also picks the toppings.
    const char* pizzas[4] = {"PizzaDough", "PizzaMargherita", "PizzaPepperoni", "PizzaSupreme"};
    for (int tier = 0; tier < 4; ++tier) {
        AddPizza(library, pizzas[tier], tier);
        AddHamburger(library, tier);
        AddHotDog(library, tier);
        AddDonutBall(library, tier);
        AddDonutRing(library, tier);
    }
    AddTomatoLayer(library);
    AddPizzaSaver(library);
    // Gives two lengths per sauce, named like "KetchupDrizzle" and "KetchupDrizzleShort". The
    // meshes of the two sauces are the same apart from their names.
    for (const char* sauce : {"Ketchup", "Mustard"}) {
        AddDrizzle(library, std::string(sauce) + "Drizzle", 0.6f);
        AddDrizzle(library, std::string(sauce) + "DrizzleShort", 0.36f);
    }
    AddFruit(library);
    AddFlag(library);
    AddDonutPaper(library);
}

}  // namespace frontend
