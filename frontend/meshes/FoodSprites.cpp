// Food pictures: the door signs (on white badges), the foods of the menu and of the level-passed
// screen (in colour, and as the locked silhouette the colour fills), and one icon per shop item,
// drawn from its kind, tier and skin so every item of the catalogue looks its own.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "content/shop/ShopTemplates.h"
#include "frontend/meshes/SpriteRecipe.h"

namespace frontend {
namespace {

using namespace paint;

constexpr C3 kDough{0.97f, 0.86f, 0.62f};
constexpr C3 kCrust{0.85f, 0.55f, 0.25f};
constexpr C3 kTomato{0.85f, 0.18f, 0.12f};
constexpr C3 kCheese{0.99f, 0.85f, 0.40f};
constexpr C3 kInk{0.12f, 0.10f, 0.10f};
// Used in place of a part's own colour, so overlapping layers melt into one flat outline.
constexpr C3 kSilhouette{0.22f, 0.20f, 0.28f};

// How a food picture is coloured: a skin's palette and a tier's toppings; in silhouette every
// colour is one dark grey.
struct FoodLook {
    // The defaults suit a pizza. The other foods reuse the same fields for their own parts, so a
    // change to a default reaches any kind that does not set the field itself.
    C3 base = kCrust;    // crust, bun, dough
    C3 sauce = kTomato;  // sauce, sausage, icing
    C3 cheese = kCheese;
    C3 topping{0.75f, 0.12f, 0.10f};
    int tier = 1;
    bool sprinkles = false;
    bool silhouette = false;

    // The drawing functions pass their body colours through this call. Details drawn after their
    // silhouette check use colours directly, since they are never reached in silhouette.
    C3 operator()(C3 color) const { return silhouette ? kSilhouette : color; }
};

// A white round badge, the background of the door icons.
void Badge(Pen& pen, V2 p) {
    // The white disc covers all but the outer 0.08 of the dark one, which remains as a border.
    // Later calls paint over earlier ones, so the badge must come before the picture.
    pen.Over(Circle(p, V2(0.0f), 0.94f), C3(0.2f, 0.2f, 0.25f));
    pen.Over(Circle(p, V2(0.0f), 0.86f), C3(1.0f));
}

// Scatters small rounded bars over a disc. The painter works one point at a time, so the places
// are computed from the index and come out the same at each point; random numbers would give
// noise.
void Sprinkles(Pen& pen, V2 p, const FoodLook& look, float radius, int count) {
    static constexpr C3 kColors[] = {{0.95f, 0.25f, 0.3f},
                                     {0.3f, 0.6f, 0.98f},
                                     {0.98f, 0.9f, 0.3f},
                                     {0.4f, 0.85f, 0.4f},
                                     {1.0f, 1.0f, 1.0f}};
    for (int i = 0; i < count; ++i) {
        // Steps of 2.4 radians, about 137.5 degrees, keep neighbours in the sequence far apart.
        // The distance takes the fraction of multiples of 0.618, so it stays between 0.35 and 0.95
        // of the radius: the first sprinkle is at about 0.72 of it, the second at 0.49.
        const float a = 2.4f * float(i) + 0.3f;
        const float r = radius * (0.35f + 0.6f * std::fmod(0.618f * float(i + 1), 1.0f));
        const V2 c(r * std::cos(a), r * std::sin(a));
        // Skips sprinkles too far away to touch this point. The bar's corner is about 0.095 from
        // its centre, so 0.15 cuts nothing off; a bigger bar would need a bigger limit.
        if (glm::length(p - c) > 0.15f) continue;
        const V2 q = Turn(p, c, a * 40.0f);
        pen.Over(RoundBox(q, c, V2(0.09f, 0.03f), 0.03f), look(kColors[i % 5]));
    }
}

// A pizza from above: crust, sauce, cheese and, by tier, pepperoni, olives and peppers.
void Pizza(Pen& pen, V2 p, const FoodLook& look, float size = 1.0f) {
    // Dividing the point scales the picture: at size 0.72 the crust's edge at 0.92 is met where
    // the original point is 0.66 from the middle.
    p /= size;
    pen.Over(Circle(p, V2(0.0f), 0.92f), look(look.base * 0.75f));
    pen.Over(Circle(p, V2(0.0f), 0.86f), look(look.base));
    pen.Over(Circle(p, V2(0.0f), 0.72f), look(look.sauce));
    // Cheese in lumps that leave the sauce showing at the rim.
    float cheese = Circle(p, V2(0.0f), 0.58f);
    // The smaller of two distances joins two shapes, so seven circles around the edge make the
    // cheese lumpy. They reach 0.5 + 0.17 = 0.67, inside the sauce at 0.72.
    for (int i = 0; i < 7; ++i) {
        const float a = 0.9f * float(i);
        cheese = std::min(cheese, Circle(p, V2(0.5f * std::cos(a), 0.5f * std::sin(a)), 0.17f));
    }
    pen.Over(cheese, look(look.cheese));
    // The toppings below use their own colours and would spoil the flat outline.
    if (look.silhouette) return;
    static constexpr V2 kPepperoni[] = {{0.32f, 0.25f}, {-0.3f, 0.3f},  {-0.05f, -0.38f},
                                        {0.05f, 0.02f}, {0.42f, -0.2f}, {-0.42f, -0.12f}};
    // Tier 1 shows four slices and tier 3 all six of the table, so a tier above 3 would read past
    // its end. The darker, larger circle under each slice is its edge.
    for (int i = 0; i < 3 + look.tier; ++i) {
        pen.Over(Circle(p, kPepperoni[i], 0.13f), look.topping * 0.8f);
        pen.Over(Circle(p, kPepperoni[i], 0.1f), look.topping);
    }
    // Tiers add up: tier 3 draws these rings and the green ones as well.
    if (look.tier >= 2)
        for (V2 c : {V2(0.18f, 0.45f), V2(-0.45f, 0.1f), V2(0.3f, -0.42f), V2(-0.2f, -0.15f)})
            pen.Over(Ring(p, c, 0.055f, 0.045f), C3(0.12f, 0.12f, 0.1f));
    if (look.tier >= 3)
        for (V2 c : {V2(-0.15f, 0.5f), V2(0.5f, 0.05f), V2(-0.5f, -0.38f), V2(0.15f, -0.2f)})
            pen.Over(Ring(p, c, 0.08f, 0.05f), C3(0.2f, 0.7f, 0.25f));
    if (look.sprinkles) Sprinkles(pen, p, look, 0.6f, 10);
}

// A donut from above: the ring of dough, its icing with wavy edges, and sprinkles by tier.
void Donut(Pen& pen, V2 p, const FoodLook& look, float size = 1.0f) {
    p /= size;
    // Taken after scaling, though the angle would be the same before it. It drives the wavy edge
    // of the icing.
    const float angle = std::atan2(p.y, p.x);
    pen.Over(Ring(p, V2(0.0f), 0.58f, 0.7f), look(look.base * 0.8f));
    pen.Over(Ring(p, V2(0.0f), 0.58f, 0.6f), look(look.base));
    // Seven whole waves around the ring. The count must be a whole number, or the edge would jump
    // on the left, where the angle changes from pi to -pi. The icing's width goes from 0.40 to
    // 0.48, within the dough's 0.6.
    const float wave = 0.04f * std::sin(angle * 7.0f);
    pen.Over(Ring(p, V2(0.0f), 0.58f, 0.44f + wave), look(look.sauce));
    if (look.silhouette) return;
    pen.Over(Ring(p, V2(-0.05f, 0.05f), 0.6f, 0.06f), C3(1.0f), 0.35f);
    // Eight pieces at tier 1 and sixteen at tier 3, or four more with sprinkles on.
    const int count = (look.sprinkles ? 8 : 4) + 4 * look.tier;
    for (int i = 0; i < count; ++i) {
        // Even steps, shifted by up to 0.4 radians in a cycle of three, together with three
        // distances of 0.34, 0.5 and 0.66, so the pieces do not line up in rows.
        const float a = 6.2832f * float(i) / float(count) + 0.2f * float(i % 3);
        const float r = 0.5f + 0.16f * float(i % 3 - 1);
        const V2 c(r * std::cos(a), r * std::sin(a));
        if (glm::length(p - c) > 0.12f) continue;
        static constexpr C3 kColors[] = {
            {1.0f, 1.0f, 1.0f}, {0.3f, 0.6f, 0.98f}, {0.98f, 0.9f, 0.3f}, {0.4f, 0.85f, 0.4f}};
        const C3 color = look.sprinkles ? kColors[i % 4] : look.topping;
        // The factor turns radians into degrees, so the bars follow the ring, all slanted by the
        // same 30 degrees.
        pen.Over(RoundBox(Turn(p, c, a * 57.3f + 30.0f), c, V2(0.07f, 0.025f), 0.025f), color);
    }
}

// A hot dog from the side: bun, sausage and a zigzag of mustard (and ketchup, onions by tier).
void Hotdog(Pen& pen, V2 p, const FoodLook& look, float size = 1.0f) {
    p /= size;
    // Painted from back to front: the bun, the sausage over it, then a lower strip of bun. The
    // sausage is wider than the bun, 0.9 against 0.82, and sticks out at both ends.
    pen.Over(RoundBox(p, V2(0.0f, -0.12f), V2(0.82f, 0.3f), 0.3f), look(look.base * 0.75f));
    pen.Over(RoundBox(p, V2(0.0f, -0.1f), V2(0.78f, 0.26f), 0.26f), look(look.base));
    pen.Over(RoundBox(p, V2(0.0f, 0.08f), V2(0.9f, 0.15f), 0.15f), look(look.sauce * 0.8f));
    pen.Over(RoundBox(p, V2(0.0f, 0.1f), V2(0.86f, 0.11f), 0.11f), look(look.sauce));
    pen.Over(RoundBox(p, V2(0.0f, -0.32f), V2(0.72f, 0.1f), 0.1f), look(look.base * 0.88f));
    if (look.silhouette) return;
    // Starts far away so that the first segment replaces it. The segments are joined into one
    // shape and painted once, which avoids seams at the bends.
    float zigzag = 1e9f;
    for (int i = 0; i < 6; ++i) {
        // Six segments from -0.62 to 0.70. Even ones rise from 0.06 to 0.18 and odd ones fall
        // back, so each starts where the last one ended.
        const float x0 = -0.62f + 0.22f * float(i), x1 = x0 + 0.22f;
        zigzag =
            std::min(zigzag, Segment(p, V2(x0, i % 2 ? 0.18f : 0.06f), V2(x1, i % 2 ? 0.06f : 0.18f), 0.06f));
    }
    // The mustard is stored in the look's cheese colour, which is why the skins set that field for
    // hot dogs.
    pen.Over(zigzag, look.cheese);
    if (look.tier >= 2) pen.Over(Segment(p, V2(-0.6f, 0.2f), V2(0.6f, 0.2f), 0.05f), C3(0.85f, 0.12f, 0.1f));
    if (look.tier >= 3)
        for (float x : {-0.45f, -0.1f, 0.25f, 0.55f})
            pen.Over(Circle(p, V2(x, 0.24f), 0.05f), C3(0.95f, 0.95f, 0.85f));
    // Stretches the round scatter to fit the long shape: a reach of 0.475 becomes about 0.68
    // sideways and 0.22 up and down. The sprinkles themselves are stretched in the same way.
    if (look.sprinkles) Sprinkles(pen, p * V2(0.7f, 2.2f), look, 0.5f, 8);
}

// A hamburger from the side: bun, lettuce, cheese, patty, bun.
void Hamburger(Pen& pen, V2 p, const FoodLook& look, float size = 1.0f) {
    p /= size;
    // The larger of two distances keeps what both shapes share, here the part of the circle above
    // y = 0.12. Subtracting 0.04 from the result below grows it into a dark edge.
    const float dome = std::max(Circle(p, V2(0.0f, 0.0f), 0.78f), -(p.y - 0.12f));
    pen.Over(dome - 0.04f, look(look.base * 0.75f));
    pen.Over(dome, look(look.base));
    pen.Over(RoundBox(p, V2(0.0f, 0.04f), V2(0.84f, 0.08f), 0.08f), look(C3(0.35f, 0.75f, 0.25f)));
    pen.Over(Polygon(p, {V2(-0.75f, 0.0f), V2(0.75f, 0.0f), V2(0.5f, -0.16f), V2(-0.5f, -0.16f)}),
             look(look.cheese));
    pen.Over(RoundBox(p, V2(0.0f, -0.16f), V2(0.8f, 0.12f), 0.12f), look(C3(0.42f, 0.22f, 0.12f)));
    pen.Over(RoundBox(p, V2(0.0f, -0.42f), V2(0.76f, 0.14f), 0.14f), look(look.base * 0.9f));
    // The sesame seeds are the last detail. The look's tier, toppings and sprinkles are not read
    // here, so tiers of a burger look alike.
    if (look.silhouette) return;
    for (V2 c : {V2(-0.3f, 0.45f), V2(0.0f, 0.55f), V2(0.3f, 0.42f), V2(0.12f, 0.3f), V2(-0.15f, 0.28f)})
        pen.Over(RoundBox(p, c, V2(0.05f, 0.025f), 0.025f), C3(1.0f, 0.95f, 0.8f));
}

struct Skin {
    // A view, not a copy, so it must point at text that lives on, as the literals in the tables
    // do.
    std::string_view name;
    C3 color;
};

// The cooked colours of the food skins and the colours of the hand and shovel skins.
constexpr Skin kFoodSkins[] = {{"Classic", {0.93f, 0.68f, 0.36f}},
                               {"Cheesy", {0.98f, 0.80f, 0.30f}},
                               {"Spicy", {0.86f, 0.36f, 0.22f}},
                               {"Party", {0.74f, 0.52f, 0.86f}}};
// These names are also compared in the hand's drawing code, which adds details for some of them.
// Renaming one here alone would lose both its colour and the match with its details.
constexpr Skin kHandSkins[] = {{"Classic", {0.98f, 0.80f, 0.68f}}, {"Robot", {0.70f, 0.74f, 0.80f}},
                               {"Golden", {0.95f, 0.78f, 0.25f}},  {"Zombie", {0.55f, 0.75f, 0.45f}},
                               {"Alien", {0.45f, 0.85f, 0.70f}},   {"Boxer", {0.85f, 0.15f, 0.15f}},
                               {"Ninja", {0.15f, 0.15f, 0.20f}}};
constexpr Skin kShovelSkins[] = {{"Classic", {0.62f, 0.42f, 0.22f}}, {"Golden", {0.95f, 0.78f, 0.25f}},
                                 {"Steel", {0.70f, 0.72f, 0.76f}},   {"Candy", {0.98f, 0.55f, 0.75f}},
                                 {"Ice", {0.70f, 0.90f, 1.00f}},     {"Lava", {0.90f, 0.30f, 0.05f}},
                                 {"Royal", {0.45f, 0.20f, 0.65f}}};

// A skin's colour by name, or a colour of its own for a name the table lacks.
template <size_t N>
C3 SkinColor(const Skin (&skins)[N], std::string_view name) {
    // Names are matched exactly, including upper and lower case.
    for (const Skin& s : skins)
        if (s.name == name) return s.color;
    // Three base-7 digits of the hash pick the channels, in steps of 0.1 from 0.3 to 0.9. A hash
    // of 100 has the digits 2, 0 and 2 and gives (0.5, 0.3, 0.5). A name keeps its colour while
    // the program runs, but the standard library does not promise the same hash in another run.
    const size_t h = std::hash<std::string_view>{}(name);
    return C3(0.3f + 0.6f * float(h % 7) / 6.0f, 0.3f + 0.6f * float(h / 7 % 7) / 6.0f,
              0.3f + 0.6f * float(h / 49 % 7) / 6.0f);
}

FoodLook FoodSkin(std::string_view kind, std::string_view skin, int tier) {
    // Starts from the pizza defaults, then applies the kind, then the skin. The order matters, as
    // the skins replace or darken what the kind has set. An unknown skin changes the base colour
    // and nothing else.
    FoodLook look;
    look.tier = tier;
    look.base = SkinColor(kFoodSkins, skin);
    if (kind == "Donut") {
        look.sauce = C3(0.96f, 0.5f, 0.68f);
        look.topping = C3(1.0f);
    } else if (kind == "Hotdog") {
        look.sauce = C3(0.78f, 0.3f, 0.2f);
        look.cheese = C3(0.98f, 0.82f, 0.15f);
    }
    if (skin == "Cheesy") {
        look.cheese = C3(1.0f, 0.92f, 0.45f);
        if (kind == "Donut") look.sauce = C3(0.98f, 0.84f, 0.35f);
    } else if (skin == "Spicy") {
        // Icing gets a new colour, while tomato sauce and sausage are darkened from the value
        // already set: the sausage's red goes from 0.78 to 0.66.
        look.sauce = kind == "Donut" ? C3(0.85f, 0.2f, 0.15f) : look.sauce * 0.85f;
        look.topping = C3(0.95f, 0.2f, 0.05f);
        // For a hot dog this field is the drizzle, which turns red; cheese on a pizza stays as it
        // is.
        look.cheese = kind == "Hotdog" ? C3(0.95f, 0.3f, 0.1f) : look.cheese;
    } else if (skin == "Party") {
        look.sprinkles = true;
        if (kind == "Donut") look.sauce = C3(0.55f, 0.35f, 0.85f);
    }
    return look;
}

// A hand from the back, fingers up, in the skin's colour.
void Hand(Pen& pen, V2 p, std::string_view skin, C3 color) {
    // Palm, fingers and thumb are joined into one distance, so the outline runs around the whole
    // hand and draws no lines between the fingers.
    float hand = RoundBox(p, V2(0.0f, -0.35f), V2(0.45f, 0.42f), 0.26f);
    // Fingers stand 0.22 apart, from -0.33 to 0.33. The two in the middle are longer by 0.06 at
    // each end.
    for (int i = 0; i < 4; ++i)
        hand = std::min(hand, RoundBox(p, V2(-0.33f + 0.22f * float(i), 0.25f),
                                       V2(0.1f, 0.36f + (i == 1 || i == 2 ? 0.06f : 0.0f)), 0.1f));
    hand =
        std::min(hand, RoundBox(Turn(p, V2(-0.45f, -0.3f), -40.0f), V2(-0.6f, -0.2f), V2(0.1f, 0.26f), 0.1f));
    // The shape grown by 0.07 in ink goes down first, and the fill then leaves that much showing
    // as an outline.
    pen.Over(hand - 0.07f, kInk);
    // The lighter end is capped at 1, as a channel of 0.98 * 1.1 would otherwise exceed full
    // brightness.
    pen.OverGradient(hand, p, color * 0.8f, glm::min(color * 1.1f, C3(1.0f)));
    // Details are added by skin name after the fill. A skin not named here is told apart by its
    // colour alone.
    if (skin == "Boxer") pen.Over(RoundBox(p, V2(0.0f, -0.7f), V2(0.5f, 0.14f), 0.08f), C3(1.0f));
    if (skin == "Ninja")
        pen.Over(RoundBox(p, V2(0.0f, -0.2f), V2(0.5f, 0.08f), 0.04f), C3(0.85f, 0.15f, 0.15f));
    if (skin == "Robot")
        for (V2 c : {V2(-0.25f, -0.5f), V2(0.25f, -0.5f), V2(-0.25f, -0.2f), V2(0.25f, -0.2f)})
            pen.Over(Circle(p, c, 0.06f), C3(0.4f, 0.42f, 0.48f));
    if (skin == "Zombie")
        pen.Over(Segment(p, V2(-0.2f, -0.6f), V2(0.1f, -0.3f), 0.05f), C3(0.5f, 0.1f, 0.1f));
    if (skin == "Alien")
        for (V2 c : {V2(-0.15f, -0.45f), V2(0.2f, -0.3f)})
            pen.Over(Circle(p, c, 0.08f), C3(0.3f, 0.6f, 0.5f));
    if (skin == "Golden") pen.Over(Circle(p, V2(-0.2f, -0.15f), 0.1f), C3(1.0f), 0.6f);
}

// A pizza peel: a long handle and a flat blade, in the skin's colour.
void Shovel(Pen& pen, V2 p, std::string_view skin, C3 color) {
    // The parts and decorations are all placed in these turned coordinates, so they tilt together
    // as one object.
    const V2 q = Turn(p, V2(0.0f), 35.0f);
    const float blade = RoundBox(q, V2(0.0f, 0.35f), V2(0.42f, 0.48f), 0.3f);
    const float handle = RoundBox(q, V2(0.0f, -0.55f), V2(0.08f, 0.45f), 0.06f);
    // The blade ends at -0.13 and the handle starts at -0.10, so they overlap and get one common
    // outline.
    pen.Over(std::min(blade, handle) - 0.07f, kInk);
    pen.Over(handle, color * 0.75f);
    pen.OverGradient(blade, q, color * 0.85f, glm::min(color * 1.15f, C3(1.0f)));
    // Five slanted stripes, each cut to the blade by taking the larger distance; without that they
    // would run out into the background.
    if (skin == "Candy")
        for (int i = -2; i <= 2; ++i)
            pen.Over(std::max(blade, Segment(q, V2(-0.6f, 0.2f * float(i)), V2(0.6f, 0.2f * float(i) + 0.4f),
                                             0.08f)),
                     C3(1.0f));
    if (skin == "Royal") pen.Over(Star(q, V2(0.0f, 0.38f), 0.24f, 0.1f), C3(1.0f, 0.82f, 0.25f));
    if (skin == "Lava")
        for (V2 c : {V2(-0.15f, 0.5f), V2(0.18f, 0.2f), V2(0.05f, 0.62f)})
            pen.Over(Circle(q, c, 0.07f), C3(1.0f, 0.85f, 0.2f));
    // A half transparent white streak as a gloss for the smooth materials.
    if (skin == "Ice" || skin == "Steel" || skin == "Golden")
        pen.Over(RoundBox(q, V2(-0.2f, 0.45f), V2(0.05f, 0.28f), 0.05f), C3(1.0f), 0.5f);
}

using Draw = void (*)(Pen&, V2, const FoodLook&, float);

struct Kind {
    const char* name;  // as the screens name it
    // A call through this pointer must always pass the size, because default arguments do not
    // carry over to function pointers.
    Draw draw;
};
constexpr Kind kKinds[] = {
    {"Pizza", &Pizza}, {"Donut", &Donut}, {"Hotdog", &Hotdog}, {"Hamburger", &Hamburger}};

// Makes a square recipe. The painter is stored and run later, so it has to hold copies of what it
// needs and not references to locals.
SpriteRecipe Picture(std::string name, SpriteRecipe::Painter painter, int side = 128) {
    SpriteRecipe r;
    r.name = std::move(name);
    r.width = r.height = side;
    r.paint = std::move(painter);
    return r;
}

// A door's sign: the picture small on a white badge.
SpriteRecipe DoorSign(const char* name, const char* kind, Draw draw) {
    // Signs use the plain skin at tier 1. At 0.72 even the donut, about 0.93 in radius, shrinks to
    // 0.67 and stays within the white of the badge at 0.86.
    const FoodLook look = FoodSkin(kind, "Classic", 1);
    return Picture(
        name,
        [draw, look](Pen& pen, V2 p) {
            Badge(pen, p);
            draw(pen, p, look, 0.72f);
        },
        64);
}

// Thick and thin crust have the same outer size and differ in the width of the ring: 0.66 - 0.36 =
// 0.30 here against 0.10 for the thin one. The gap has to stay large to be readable on a small
// sign.
void PaintThick(Pen& pen, V2 p) {
    Badge(pen, p);
    pen.Over(Circle(p, V2(0.0f), 0.66f), kCrust);
    pen.Over(Circle(p, V2(0.0f), 0.36f), kDough);
}
void PaintThin(Pen& pen, V2 p) {
    Badge(pen, p);
    pen.Over(Circle(p, V2(0.0f), 0.66f), kCrust);
    pen.Over(Circle(p, V2(0.0f), 0.56f), kDough);
}
void PaintOven(Pen& pen, V2 p) {
    Badge(pen, p);
    // A flame: a drop pointing up.
    const float drop = std::min(Circle(p, V2(0.0f, -0.18f), 0.4f),
                                Polygon(p, {V2(-0.38f, -0.08f), V2(0.38f, -0.08f), V2(0.0f, 0.66f)}));
    pen.Over(drop, C3(0.95f, 0.35f, 0.1f));
    pen.Over(std::min(Circle(p, V2(0.0f, -0.26f), 0.22f),
                      Polygon(p, {V2(-0.2f, -0.2f), V2(0.2f, -0.2f), V2(0.0f, 0.25f)})),
             C3(1.0f, 0.82f, 0.2f));
}
void PaintSell(Pen& pen, V2 p) {
    Badge(pen, p);
    pen.Over(Circle(p, V2(0.0f), 0.62f), C3(0.25f, 0.7f, 0.3f));
    pen.Over(RoundBox(p, V2(0.0f), V2(0.09f, 0.42f), 0.04f), C3(1.0f));
    pen.Over(RoundBox(p, V2(0.0f, 0.16f), V2(0.26f, 0.07f), 0.07f), C3(1.0f));
    pen.Over(RoundBox(p, V2(0.0f, -0.16f), V2(0.26f, 0.07f), 0.07f), C3(1.0f));
}
void PaintDough(Pen& pen, V2 p) {
    Badge(pen, p);
    // The lighter circle is smaller and shifted up and to the left, so the darker one shows as
    // shade at the lower right.
    pen.Over(Circle(p, V2(0.0f, -0.05f), 0.5f), C3(0.85f, 0.75f, 0.55f));
    pen.Over(Circle(p, V2(-0.06f, 0.0f), 0.44f), kDough);
}

}  // namespace

// Lists the recipes: door signs, then the pictures per food, then the shop icons. The pictures are
// found by name, so the way names are put together here must match what the screens ask for.
std::vector<SpriteRecipe> FoodSprites() {
    std::vector<SpriteRecipe> list;
    list.push_back(DoorSign("IconPizza", "Pizza", &Pizza));
    list.push_back(DoorSign("IconDonut", "Donut", &Donut));
    list.push_back(DoorSign("IconHotdog", "Hotdog", &Hotdog));
    list.push_back(DoorSign("IconHamburger", "Hamburger", &Hamburger));
    list.push_back(Picture("IconThickCrust", &PaintThick, 64));
    list.push_back(Picture("IconThinCrust", &PaintThin, 64));
    list.push_back(Picture("IconOven", &PaintOven, 64));
    list.push_back(Picture("IconSell", &PaintSell, 64));
    list.push_back(Picture("IconDough", &PaintDough, 64));

    for (const Kind& kind : kKinds) {
        // Copied into a local so that the lambdas can capture it by value.
        const Draw draw = kind.draw;
        const FoodLook look = FoodSkin(kind.name, "Classic", 2);
        list.push_back(Picture(std::string("Food") + kind.name,
                               [draw, look](Pen& pen, V2 p) { draw(pen, p, look, 1.0f); }));
        // A copy that differs in the silhouette flag alone. It is drawn at the same 0.9 as the
        // unlocked picture, so the colour lies exactly over the outline when it fills it.
        FoodLook locked = look;
        locked.silhouette = true;
        list.push_back(Picture(std::string(kind.name) + "Locked",
                               [draw, locked](Pen& pen, V2 p) { draw(pen, p, locked, 0.9f); }));
        list.push_back(Picture(std::string(kind.name) + "Unlocked",
                               [draw, look](Pen& pen, V2 p) { draw(pen, p, look, 0.9f); }));
    }

    // Shop items, "ShopIcon_<Kind><Tier>_<Skin>" and "ShopIcon_<Hand|Shovel>_<Skin>".
    for (const char* kind : {"Pizza", "Hotdog", "Donut"}) {
        // The pizza stands in until the name is found in the table, so a kind added to this loop
        // but missing there would be drawn as a pizza.
        Draw draw = &Pizza;
        for (const Kind& k : kKinds)
            if (std::string_view(k.name) == kind) draw = k.draw;
        for (int tier = 1; tier <= 3; ++tier)
            for (std::string_view skin : content::ShopTemplates::FoodLooks) {
                // Tiers stay within 1 to 3, which the pizza's topping table depends on. Tier 2 of
                // a pizza in a look called "Classic" is named "ShopIcon_Pizza2_Classic".
                const FoodLook look = FoodSkin(kind, skin, tier);
                list.push_back(Picture(
                    "ShopIcon_" + std::string(kind) + std::to_string(tier) + "_" + std::string(skin),
                    [draw, look](Pen& pen, V2 p) { draw(pen, p, look, 0.92f); }, 96));
            }
    }
    for (std::string_view skin : content::ShopTemplates::HandLooks) {
        // The colour is looked up once here, not at each painted point. The lambda keeps the skin
        // as a view, so the text behind the list of looks must outlive the recipe.
        const C3 color = SkinColor(kHandSkins, skin);
        list.push_back(Picture(
            "ShopIcon_Hand_" + std::string(skin),
            [skin, color](Pen& pen, V2 p) { Hand(pen, p, skin, color); }, 96));
    }
    for (std::string_view skin : content::ShopTemplates::ShovelLooks) {
        // Uses the shovel's own table: names such as "Classic" occur in several tables with
        // different colours.
        const C3 color = SkinColor(kShovelSkins, skin);
        list.push_back(Picture(
            "ShopIcon_Shovel_" + std::string(skin),
            [skin, color](Pen& pen, V2 p) { Shovel(pen, p, skin, color); }, 96));
    }
    return list;
}

}  // namespace frontend
