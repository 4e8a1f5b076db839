// The screens' panels, buttons, bars and tabs: rounded, nine-sliced so their corners keep their
// size, raised with a darker rim under a lit face; dark enough that the screens' white texts read.
#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/common.hpp>

#include "frontend/meshes/SpriteRecipe.h"

namespace frontend {
namespace {

using namespace paint;

constexpr int kSide = 64;
// The corner band in texels: the painted radius (0.55 of the half side) plus the margin; pills
// take the whole half.
constexpr int kCornerTexels = 26;
constexpr int kPillTexels = 32;
constexpr float kRadius = 0.55f;
constexpr V2 kHalf{0.94f, 0.94f};

struct Look {
    C3 bottom, top;  // the face's gradient
    C3 rim;          // the raised side under the face
    C3 edge;         // the outline
    float alpha = 1.0f;
};

SpriteRecipe Sliced(const char* name, float cornerUnits, SpriteRecipe::Painter painter,
                    int cornerTexels = kCornerTexels) {
    SpriteRecipe r;
    r.name = name;
    r.width = r.height = kSide;
    r.sliceTexels = cornerTexels;
    r.sliceUnits = cornerUnits;
    r.paint = std::move(painter);
    return r;
}

// A raised button or panel: outline, rim below, lit face, a soft gloss along the top.
SpriteRecipe Raised(const char* name, Look look, float cornerUnits) {
    return Sliced(name, cornerUnits, [look](Pen& pen, V2 p) {
        pen.Over(RoundBox(p, V2(0.0f), kHalf, kRadius), look.edge, look.alpha);
        pen.Over(RoundBox(p, V2(0.0f), kHalf - V2(0.07f), kRadius - 0.07f), look.rim, look.alpha);
        const float face = RoundBox(p, V2(0.0f, 0.09f), kHalf - V2(0.07f, 0.16f), kRadius - 0.07f);
        pen.OverGradient(face, p, look.bottom, look.top, look.alpha);
        pen.Over(RoundBox(p, V2(0.0f, 0.64f), V2(0.62f, 0.1f), 0.1f), C3(1.0f), 0.22f * look.alpha);
    });
}

// A flat rounded shape, for images the game tints itself and for see-through backs.
SpriteRecipe Flat(const char* name, C3 color, float alpha, float cornerUnits, bool pill = false) {
    const float radius = pill ? 0.94f : kRadius;
    return Sliced(
        name, cornerUnits,
        [=](Pen& pen, V2 p) { pen.Over(RoundBox(p, V2(0.0f), kHalf, radius), color, alpha); },
        pill ? kPillTexels : kCornerTexels);
}

// A pill-shaped trough: a dark back with a darker inner edge.
SpriteRecipe Trough(const char* name, float cornerUnits) {
    return Sliced(
        name, cornerUnits,
        [](Pen& pen, V2 p) {
            pen.Over(RoundBox(p, V2(0.0f), kHalf, 0.9f), C3(0.05f, 0.05f, 0.10f), 0.85f);
            pen.Over(RoundBox(p, V2(0.0f, -0.05f), kHalf - V2(0.12f), 0.78f), C3(0.16f, 0.15f, 0.26f), 0.95f);
        },
        kPillTexels);
}

// A pill filled with a bright gradient and a gloss, for bars and switches.
SpriteRecipe Pill(const char* name, C3 bottom, C3 top, C3 edge, float cornerUnits) {
    return Sliced(
        name, cornerUnits,
        [=](Pen& pen, V2 p) {
            pen.Over(RoundBox(p, V2(0.0f), kHalf, 0.9f), edge);
            pen.OverGradient(RoundBox(p, V2(0.0f), kHalf - V2(0.1f), 0.8f), p, bottom, top);
            pen.Over(RoundBox(p, V2(0.0f, 0.45f), V2(0.6f, 0.14f), 0.14f), C3(1.0f), 0.3f);
        },
        kPillTexels);
}

constexpr Look kGreen{
    {0.20f, 0.62f, 0.26f}, {0.42f, 0.86f, 0.42f}, {0.12f, 0.42f, 0.16f}, {0.05f, 0.20f, 0.08f}};
constexpr Look kOrange{
    {0.93f, 0.45f, 0.08f}, {1.00f, 0.70f, 0.24f}, {0.66f, 0.28f, 0.04f}, {0.32f, 0.13f, 0.02f}};
constexpr Look kBlue{
    {0.17f, 0.40f, 0.82f}, {0.36f, 0.63f, 0.98f}, {0.10f, 0.24f, 0.55f}, {0.04f, 0.10f, 0.26f}};
constexpr Look kPurple{
    {0.52f, 0.18f, 0.70f}, {0.76f, 0.40f, 0.94f}, {0.33f, 0.10f, 0.46f}, {0.15f, 0.04f, 0.22f}};
constexpr Look kNavy{
    {0.14f, 0.17f, 0.34f}, {0.24f, 0.29f, 0.53f}, {0.09f, 0.11f, 0.24f}, {0.04f, 0.05f, 0.12f}};
constexpr Look kPlum{
    {0.22f, 0.13f, 0.34f}, {0.36f, 0.23f, 0.54f}, {0.14f, 0.08f, 0.24f}, {0.06f, 0.03f, 0.12f}};
constexpr Look kSlate{
    {0.26f, 0.29f, 0.50f}, {0.38f, 0.43f, 0.70f}, {0.17f, 0.19f, 0.36f}, {0.07f, 0.08f, 0.18f}};
constexpr Look kGold{
    {0.93f, 0.58f, 0.08f}, {1.00f, 0.82f, 0.30f}, {0.68f, 0.38f, 0.04f}, {0.34f, 0.18f, 0.02f}};
constexpr Look kCell{
    {0.84f, 0.81f, 0.94f}, {0.97f, 0.96f, 1.00f}, {0.60f, 0.55f, 0.80f}, {0.33f, 0.28f, 0.50f}};
constexpr Look kRibbon{
    {0.85f, 0.22f, 0.18f}, {1.00f, 0.45f, 0.32f}, {0.58f, 0.12f, 0.10f}, {0.30f, 0.05f, 0.05f}};

// The shop's backdrop: clear over the preview stand at the top, a deep gradient under the grid.
void PaintShopBackground(Pen& pen, V2 p) {
    const float v = p.y * 0.5f + 0.5f;  // 0 at the screen's bottom
    const float cover = 1.0f - glm::smoothstep(0.44f, 0.52f, v);
    if (cover <= 0.0f) return;
    pen.Over(-1.0f,
             glm::mix(C3(0.17f, 0.12f, 0.32f), C3(0.33f, 0.24f, 0.55f), std::clamp(v / 0.5f, 0.0f, 1.0f)),
             cover);
}

}  // namespace

std::vector<SpriteRecipe> PanelSprites() {
    std::vector<SpriteRecipe> list;
    list.push_back(Raised("Panel", kNavy, 64.0f));
    list.push_back(Raised("Popup", kPlum, 64.0f));
    list.push_back(Raised("Button", kGreen, 52.0f));
    list.push_back(Raised("ButtonServe", kOrange, 56.0f));
    list.push_back(Raised("ButtonBack", kBlue, 52.0f));
    list.push_back(Raised("ClaimButton", kGreen, 56.0f));
    list.push_back(Raised("OpenChestButton", kGreen, 56.0f));
    list.push_back(Raised("EquipButton", kBlue, 56.0f));
    list.push_back(Raised("VideoButton", kPurple, 56.0f));
    list.push_back(Raised("UpgradeButton", kBlue, 44.0f));
    list.push_back(Raised("OfferButton", kGreen, 30.0f));
    list.push_back(Raised("ShopUnlockButton", kGreen, 56.0f));
    list.push_back(Raised("ShopWatchButton", kPurple, 56.0f));
    list.push_back(Raised("ShopTab", kSlate, 36.0f));
    list.push_back(Raised("ShopTabSelected", kGold, 36.0f));
    list.push_back(Raised("ShopTierTab", kSlate, 30.0f));
    list.push_back(Raised("ShopTierTabSelected", kGold, 30.0f));
    list.push_back(Raised("ShopCell", kCell, 44.0f));
    list.push_back(Raised("BonusBadge", kRibbon, 28.0f));
    // Covers the game tints grey itself.
    list.push_back(Flat("ButtonDisabled", C3(1.0f), 1.0f, 52.0f));
    list.push_back(Flat("UpgradeDisabled", C3(1.0f), 1.0f, 44.0f));
    list.push_back(Sliced("CellBorder", 44.0f, [](Pen& pen, V2 p) {
        pen.Over(std::fabs(RoundBox(p, V2(0.0f), kHalf - V2(0.06f), kRadius)) - 0.07f,
                 C3(1.0f, 0.78f, 0.15f));
    }));
    // See-through backs behind counters and captions.
    list.push_back(Flat("CoinCounterBack", C3(0.0f), 0.42f, 48.0f, true));
    list.push_back(Flat("CaptionBackground", C3(0.0f), 0.45f, 40.0f, true));
    list.push_back(Flat("HoldMoveTrack", C3(1.0f), 0.55f, 12.0f, true));
    list.push_back(Trough("BarBack", 35.0f));
    list.push_back(Trough("ProgressBack", 28.0f));
    list.push_back(
        Pill("BarFill", C3(0.25f, 0.72f, 0.18f), C3(0.62f, 0.95f, 0.30f), C3(0.10f, 0.35f, 0.08f), 35.0f));
    list.push_back(
        Pill("SwitchOn", C3(0.20f, 0.62f, 0.26f), C3(0.42f, 0.86f, 0.42f), C3(0.05f, 0.20f, 0.08f), 55.0f));
    list.push_back(
        Pill("SwitchOff", C3(0.36f, 0.37f, 0.42f), C3(0.55f, 0.56f, 0.62f), C3(0.15f, 0.15f, 0.18f), 55.0f));
    // A segment fills from the left and is never wide enough to slice.
    SpriteRecipe segment;
    segment.name = "ProgressSegment";
    segment.paint = [](Pen& pen, V2 p) {
        pen.Over(RoundBox(p, V2(0.0f), V2(0.9f, 0.8f), 0.3f), C3(0.10f, 0.35f, 0.08f));
        pen.OverGradient(RoundBox(p, V2(0.0f), V2(0.78f, 0.68f), 0.22f), p, C3(0.25f, 0.72f, 0.18f),
                         C3(0.62f, 0.95f, 0.30f));
    };
    list.push_back(segment);
    SpriteRecipe background;
    background.name = "ShopBackground";
    background.width = 8;
    background.height = 256;
    background.paint = &PaintShopBackground;
    list.push_back(background);
    return list;
}

}  // namespace frontend
