// What the bot reads of a level: each piece as a region across the track with its effect, moving
// obstacles as the whole reach of their motion (split where they leave a gap), thieves and loose
// items, nothing past the finish line.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "content/Boot.h"
#include "content/levels/LevelLoader.h"
#include "engine/core/GameObject.h"
#include "game/runner/food/FoodBehaviour.h"
#include "game/runner/track/Door.h"
#include "game/runner/track/StealerHand.h"
#include "game/runner/track/StealerPolice.h"
#include "support/EngineFixture.h"
#include "tools/autoplay/TrackMap.h"

namespace autoplay {
namespace {

// Loads small levels written inline as JSON, lets a frame pass, has a TrackMap read them and
// checks the features, loose items and voids it lists. Read takes in the whole level; after it,
// Watch and Refresh bring the list of loose items up to date, while LooseWithin answers a question
// and leaves that list as it was. Some tests compare with fixed numbers worked out from the
// entries' positions and sizes. Others compare with a second source: the same level loaded without
// certain pieces, or the engine's own component search.
class TrackMapTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        content::BootOptions options;
        options.LoadIntro = false;
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on to load a
        // level after a failed boot.
        ASSERT_TRUE(content::Boot(options));
    }

    // A level of `objects` (a JSON array's inside), a frame later so every piece has woken.
    engine::GameObject& Level(const std::string& objects, const char* type = "Pizza") {
        // Callers pass only the comma-separated entries; an empty string gives a level with no
        // objects. Each call adds a new root and leaves earlier ones in the world, so a test that
        // loads several must destroy the old one itself when it should no longer be there.
        const engine::TemplatePtr level = content::LevelLoader::Load(
            "Test/Level001", std::string(R"({"type": ")") + type + R"(", "objects": [)" + objects + "]}");
        EXPECT_TRUE(level);
        engine::GameObject* root = engine::Instantiate(*level);
        Frames(1);
        return *root;
    }

    // Returns every match in the map's order, because one piece can give several features: the
    // hammer below gives two under one name. The pointers lead into the map's own list, so don't
    // keep them once the map is gone or has been read again.
    static std::vector<const Feature*> Named(const TrackMap& map, const std::string& name) {
        std::vector<const Feature*> found;
        for (const Feature& f : map.Features())
            if (f.name == name) found.push_back(&f);
        return found;
    }
};

TEST_F(TrackMapTest, DoorsAndMachinesAreTheirVolumesWithTheirEffects) {
    TrackMap map;
    map.Read(Level(R"(
        {"template": "UpgradeDoor", "name": "Up", "position": [-1.25, 0, 20], "values": {"specific": true, "tier": "Type3"}},
        {"template": "SellerDoor", "name": "Sell", "position": [1.25, 0, 20]},
        {"template": "BakerDoor", "name": "Oven", "position": [0, 0, 30]},
        {"template": "DoughOpener", "name": "Press", "position": [1.25, 0, 10]},
        {"template": "TomatoSprinkler", "name": "Tomato", "position": [-1.25, 0, 40], "values": {"mobile": true}},
        {"template": "Pizza", "name": "Loose", "position": [0.5, 0, 5]},
        {"template": "FinishLine", "position": [0, 0, 50]},
        {"template": "BakerDoor", "name": "Past the line", "position": [0, 0, 60]})"));
    // The line stands at z = 50 but counts from 0.2 before it. The oven at 60 lies beyond and must
    // not be listed.
    EXPECT_FLOAT_EQ(map.FinishZ(), 49.8f);
    // Eight entries leave five features: the loose pizza goes to its own list, the finish line
    // becomes FinishZ, and the oven past the line is dropped.
    ASSERT_EQ(map.Features().size(), 5u);
    // Equal starts are allowed, since the two doors at z = 20 stand side by side.
    for (size_t i = 1; i < map.Features().size(); ++i)
        EXPECT_LE(map.Features()[i - 1].zMin, map.Features()[i].zMin);
    struct Expect {
        const char* name;
        Effect effect;
        bool door;
        float xMin, xMax;
    };
    // Doors reach 1.15 to each side of their position: at -1.25 that is -2.4 to -0.1, at 1.25 it
    // is 0.1 to 2.4. The press reaches 1.0, so 0.25 to 2.25. The mobile sprinkler gets 0.9, which
    // is 1.0 less the sway of 0.1.
    const Expect expected[] = {
        {"Up", Effect::Upgrade, true, -2.4f, -0.1f},
        {"Sell", Effect::Sell, true, 0.1f, 2.4f},
        {"Oven", Effect::Bake, true, -1.15f, 1.15f},
        {"Press", Effect::Open, false, 0.25f, 2.25f},
        // A sprinkler counts only where it always reaches: it may sway 0.1.
        {"Tomato", Effect::Tomato, false, -2.15f, -0.35f},
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.name);
        const auto found = Named(map, e.name);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0]->effect.kind, e.effect);
        EXPECT_EQ(found[0]->door, e.door);
        EXPECT_NEAR(found[0]->xMin, e.xMin, 1e-3f);
        EXPECT_NEAR(found[0]->xMax, e.xMax, 1e-3f);
    }
    // The tier is written as "Type3" in the entry and must arrive as the number 3, together with
    // the flag that makes it count.
    EXPECT_TRUE(Named(map, "Up")[0]->effect.specific);
    EXPECT_EQ(Named(map, "Up")[0]->effect.tier, 3);
    ASSERT_EQ(map.Loose().size(), 1u);
    EXPECT_FLOAT_EQ(map.Loose()[0].x, 0.5f);
    EXPECT_EQ(map.Loose()[0].state.food, Food::Pizza);
}

TEST_F(TrackMapTest, MovingObstaclesReachAsFarAsTheirMotionTakesThem) {
    struct Case {
        const char* what;
        std::string entry;
        // Spans of the track, in x, the obstacle sweeps at item height.
        std::vector<std::pair<float, float>> spans;
    };
    // Spans are in track coordinates, while minX and maxX are offsets from the piece's position.
    // The saw covers 1.25 plus and minus (0.6 sweep + 0.5 blade), so 0.15 to 2.35. The block runs
    // from -1.25 - 0.7 - 0.5 = -2.45 to -1.25 + 0.7 + 0.5 = -0.05. The axe's span stops at 0.2,
    // short of the middle of the track at 0.
    const Case cases[] = {
        {"a saw sweeps its half sweep and its blade's half width",
         R"({"template": "Saw", "name": "O", "position": [1.25, 0, 10], "values": {"halfSweep": 0.6}})",
         {{0.15f, 2.35f}}},
        {"a block moves between its two ends",
         R"({"template": "MovingObstacle", "name": "O", "position": [-1.25, 0, 10], "values": {"minX": -0.7, "maxX": 0.7}})",
         {{-2.45f, -0.05f}}},
        {"a hammer beating both sides leaves its middle free",
         R"({"template": "Hammer", "name": "O", "position": [0, 0, 10], "values": {"minRotation": -80, "maxRotation": 80}})",
         {{-2.75f, -0.8f}, {0.8f, 2.75f}}},
        {"an axe at the side comes down only over its own half",
         R"({"template": "Axe", "name": "O", "position": [2.5, 0, 10], "values": {"maxAngle": 40}})",
         {{0.2f, 4.8f}}},
        {"a still block is its box",
         R"({"template": "Obstacle", "name": "O", "position": [1.5, 0.5, 10], "values": {"size": [2, 1, 1]}})",
         {{0.5f, 2.5f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TrackMap map;
        engine::GameObject& level = Level(c.entry);
        map.Read(level);
        const auto found = Named(map, "O");
        // The count is checked before the spans are indexed. It also tells a hammer read as one
        // wide span from one split in two, and the split parts must come left to right to match
        // the list.
        ASSERT_EQ(found.size(), c.spans.size());
        for (size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i]->effect.kind, Effect::Kill);
            // The reach of a swinging piece is only checked roughly. A tolerance of 0.2 is still
            // far smaller than the 1.6 wide gap the hammer leaves between -0.8 and 0.8.
            EXPECT_NEAR(found[i]->xMin, c.spans[i].first, 0.2f);
            EXPECT_NEAR(found[i]->xMax, c.spans[i].second, 0.2f);
        }
        // Each case gets the world to itself; otherwise the last obstacle would still stand there
        // when the next level loads.
        engine::DestroyImmediate(&level);
    }
}

TEST_F(TrackMapTest, ThievesAreReadWithTheirRulesAndSpentOnceTheyHoldAnItem) {
    TrackMap map;
    map.Read(Level(R"(
        {"template": "StealerHand", "name": "Hand", "position": [1.25, 0, 20], "values": {"rightSided": true, "clampX": 0.5}},
        {"template": "StealerPolice", "name": "Police", "position": [-1.25, 0, 30]},
        {"template": "EmptyArea", "name": "Void", "position": [3.5, -1, 40], "values": {"size": [4, 3, 10]}})",
                   "Donut"));
    const auto hand = Named(map, "Hand");
    ASSERT_EQ(hand.size(), 1u);
    EXPECT_TRUE(hand[0]->hand && hand[0]->rightSided);
    EXPECT_FLOAT_EQ(hand[0]->clampX, 0.5f);
    EXPECT_EQ(hand[0]->effect.kind, Effect::Steal);
    // Nothing has been stolen yet, so a hand just loaded must still count as a danger.
    EXPECT_FALSE(hand[0]->spent);
    const auto police = Named(map, "Police");
    ASSERT_EQ(police.size(), 1u);
    EXPECT_EQ(police[0]->effect.kind, Effect::Catch);
    ASSERT_EQ(map.Voids().size(), 1u);
    // Voids have a list of their own. This one is centred at 3.5 and 4 wide, so it starts at 3.5 -
    // 2 = 1.5.
    EXPECT_FLOAT_EQ(map.Voids()[0].xMin, 1.5f);
    EXPECT_EQ(map.Voids()[0].effect.kind, Effect::Fall);
}

// Loose items are followed without reading the level again: those taken away are gone at the next
// refresh, and one that comes to lie on the track (dropped from the stack) is seen once watched.
TEST_F(TrackMapTest, LooseItemsAreFollowedAsTheyComeAndGo) {
    TrackMap map;
    engine::GameObject& level = Level(R"(
        {"template": "Pizza", "name": "A", "position": [0.5, 0, 5]},
        {"template": "Pizza", "name": "B", "position": [-0.5, 0, 7]})");
    map.Read(level);
    ASSERT_EQ(map.Loose().size(), 2u);

    engine::GameObject* b = engine.GetWorld().Find("B");
    ASSERT_NE(b, nullptr);
    // B is gone at once, but the map is not read again: the Refresh below has to drop it from the
    // list by itself.
    engine::DestroyImmediate(b);
    map.Refresh();
    ASSERT_EQ(map.Loose().size(), 1u);
    EXPECT_FLOAT_EQ(map.Loose()[0].x, 0.5f);

    // C is loaded under a second root, which the map has never read, so it can only enter the list
    // through Watch.
    engine::GameObject& elsewhere = Level(R"({"template": "Pizza", "name": "C", "position": [1.25, 0, 9]})");
    auto* dropped = elsewhere.GetComponentInChildren<game::FoodBehaviour>();
    ASSERT_NE(dropped, nullptr);
    // The item must hang under the level that was read before it is watched, and it is expected to
    // stay at x 1.25, z 9 through the change of parent.
    dropped->GetGameObject().SetParent(&level, true);
    map.Watch(*dropped);
    map.Watch(*dropped);  // once is enough
    map.Refresh();
    ASSERT_EQ(map.Loose().size(), 2u);
    // A is still first and the watched item follows it. A second entry from the repeated Watch
    // would already have failed the count above.
    EXPECT_FLOAT_EQ(map.Loose()[1].x, 1.25f);
    EXPECT_FLOAT_EQ(map.Loose()[1].z, 9.0f);
}

// The quick look for loose items within a stretch of the track must see what a refresh would list.
TEST_F(TrackMapTest, LooseItemsWithinAStretchAreThoseARefreshLists) {
    TrackMap map;
    engine::GameObject& level = Level(R"(
        {"template": "Pizza", "name": "A", "position": [0.5, 0, 5]},
        {"template": "Pizza", "name": "B", "position": [-0.5, 0, 7]},
        {"template": "Pizza", "name": "C", "position": [1.25, 0, 9]},
        {"template": "Pizza", "name": "Gone", "position": [0, 0, 11]},
        {"template": "Pizza", "name": "Held", "position": [0, 0, 13]},
        {"template": "Pizza", "name": "Past the line", "position": [0, 0, 31]},
        {"template": "FinishLine", "position": [0, 0, 30]})");
    map.Read(level);
    // Taken before anything is removed, so that the check after the first question can show the
    // list still has its old length, stale entries included.
    const size_t read = map.Loose().size();
    // One taken away, one lifted off the track under another object.
    engine::DestroyImmediate(engine.GetWorld().Find("Gone"));
    engine::GameObject* held = engine.GetWorld().Find("Held");
    ASSERT_NE(held, nullptr);
    // Held still exists, but now under another item, so it must no longer count as lying on the
    // track.
    held->SetParent(engine.GetWorld().Find("C"), true);
    // Asking changes nothing the map lists.
    EXPECT_FALSE(map.LooseWithin(11.5f, 12.0f));
    EXPECT_EQ(map.Loose().size(), read);

    // The ends are chosen to sit on and beside the items at 5, 7 and 9. From 0 to 4.9 misses A and
    // 0 to 5 takes it in; 5 to 6.9 holds nothing and 5 to 7 holds B; 7 to 7 is empty. From 30 to
    // 40 covers only the item past the line.
    const std::pair<float, float> stretches[] = {
        {0.0f, 4.9f},   {0.0f, 5.0f}, {5.0f, 6.9f},   {5.0f, 7.0f},    {6.0f, 8.0f}, {9.0f, 20.0f},
        {10.0f, 14.0f}, {8.9f, 9.1f}, {30.0f, 40.0f}, {-5.0f, 100.0f}, {7.0f, 7.0f}};
    // The list is the measure for the loop below, so it has to be brought up to date first; until
    // then it may still hold Gone and Held.
    map.Refresh();
    for (const auto& [after, upTo] : stretches) {
        SCOPED_TRACE(std::to_string(after) + " to " + std::to_string(upTo));
        bool listed = false;
        // The near end is left out and the far end belongs to the stretch, so two stretches that
        // meet at one z never both count the same item.
        for (const LooseItem& loose : map.Loose()) listed = listed || (loose.z > after && loose.z <= upTo);
        EXPECT_EQ(map.LooseWithin(after, upTo), listed);
    }
    // Two answers fixed by hand, in case the list and the quick look are wrong in the same way: B
    // lies at 7, and both items between 10 and 14 have been removed.
    EXPECT_TRUE(map.LooseWithin(6.0f, 8.0f));
    EXPECT_FALSE(map.LooseWithin(10.0f, 14.0f));
}

// Pieces switched off are read as if they were not in the level at all, whichever of them are off.
TEST_F(TrackMapTest, PiecesSwitchedOffAreReadAsIfTheyWereNotThere) {
    const std::pair<const char*, const char*> pieces[] = {
        {"Up", R"({"template": "UpgradeDoor", "name": "Up", "position": [-1.25, 0, 10]})"},
        {"Oven", R"({"template": "BakerDoor", "name": "Oven", "position": [1.25, 0, 14]})"},
        {"Saw",
         R"({"template": "Saw", "name": "Saw", "position": [1.25, 0, 18], "values": {"halfSweep": 0.6}})"},
        {"Axe",
         R"({"template": "Axe", "name": "Axe", "position": [2.5, 0, 22], "values": {"maxAngle": 40}})"},
        {"Block",
         R"({"template": "Obstacle", "name": "Block", "position": [-1.5, 0.5, 26], "values": {"size": [1, 1, 1]}})"},
        {"Hand", R"({"template": "StealerHand", "name": "Hand", "position": [1.25, 0, 30]})"},
        {"Police", R"({"template": "StealerPolice", "name": "Police", "position": [-1.25, 0, 34]})"},
        {"Loose", R"({"template": "Pizza", "name": "Loose", "position": [0.5, 0, 5]})"},
    };
    const size_t count = sizeof(pieces) / sizeof(pieces[0]);
    // Bit i switches off pieces[i]. 0x06 is bits 1 and 2, the oven and the saw; 0x28 is bits 3 and
    // 5, the axe and the hand; 0xFF leaves nothing on, so the level to compare with has no
    // objects.
    for (unsigned off : {0x00u, 0x01u, 0x06u, 0x28u, 0x95u, 0x5Au, 0xFFu}) {
        SCOPED_TRACE("switched off: " + std::to_string(off));
        std::string all, on;
        for (size_t i = 0; i < count; ++i) {
            all += std::string(all.empty() ? "" : ",") + pieces[i].second;
            if (!(off >> i & 1u)) on += std::string(on.empty() ? "" : ",") + pieces[i].second;
        }
        // The whole level is loaded and has run a frame before pieces go off, so they are switched
        // off after waking, unlike pieces that were never there.
        engine::GameObject& level = Level(all);
        for (size_t i = 0; i < count; ++i)
            if (off >> i & 1u) {
                engine::GameObject* piece = level.FindActiveInChildren(pieces[i].first);
                ASSERT_NE(piece, nullptr) << pieces[i].first;
                piece->SetActive(false);
            }
        TrackMap read;
        read.Read(level);
        // The level goes before the other is loaded, so the two never share the world. What is
        // compared below must therefore be held by the maps themselves.
        engine::DestroyImmediate(&level);
        engine::GameObject& without = Level(on);
        TrackMap reference;
        reference.Read(without);
        engine::DestroyImmediate(&without);

        // Equal sizes make it valid to index both lists with one i; the order of the features has
        // to agree as well.
        ASSERT_EQ(read.Features().size(), reference.Features().size());
        for (size_t i = 0; i < read.Features().size(); ++i) {
            const Feature& a = read.Features()[i];
            const Feature& b = reference.Features()[i];
            EXPECT_EQ(a.name, b.name);
            EXPECT_EQ(a.effect.kind, b.effect.kind);
            EXPECT_EQ(a.hand, b.hand);
            EXPECT_FLOAT_EQ(a.zMin, b.zMin);
            EXPECT_FLOAT_EQ(a.zMax, b.zMax);
            EXPECT_FLOAT_EQ(a.xMin, b.xMin);
            EXPECT_FLOAT_EQ(a.xMax, b.xMax);
        }
        EXPECT_EQ(read.Loose().size(), reference.Loose().size());
        EXPECT_EQ(read.Prices().pizza, reference.Prices().pizza);
    }
}

// One walk of the level gathers every kind at once: each piece is read as the engine's own search
// for its kind finds it, however many kinds and other components the level mixes.
TEST_F(TrackMapTest, OneWalkFindsEveryPieceASearchByKindFinds) {
    std::string objects;
    // The capital Z stands for the position along the track and is filled in below. Only the first
    // one is replaced, so a new entry must not have a capital Z before that place.
    const char* const kinds[] = {
        R"({"template": "UpgradeDoor", "name": "Up", "position": [-1.25, 0, Z]})",
        R"({"template": "SellerDoor", "name": "Sell", "position": [1.25, 0, Z]})",
        R"({"template": "BakerDoor", "name": "Oven", "position": [0, 0, Z]})",
        R"({"template": "StealerHand", "name": "Hand", "position": [1.25, 0, Z]})",
        R"({"template": "StealerPolice", "name": "Police", "position": [-1.25, 0, Z]})",
        R"({"template": "Pizza", "name": "Loose", "position": [0.5, 0, Z]})",
        R"({"template": "Saw", "name": "Saw", "position": [1.25, 0, Z], "values": {"halfSweep": 0.6}})",
        R"({"template": "DoughOpener", "name": "Press", "position": [1.25, 0, Z]})",
    };
    // Every kind three times over, in an order that mixes them.
    int z = 5;
    for (int round = 0; round < 3; ++round)
        for (size_t k = 0; k < std::size(kinds); ++k) {
            // Steps of 3 through 8 kinds meet each kind once per round, as 3 and 8 share no
            // factor: round 0 takes 0, 3, 6, 1, 4, 7, 2, 5. The round shifts the start.
            std::string piece = kinds[(k * 3 + size_t(round)) % std::size(kinds)];
            piece.replace(piece.find('Z'), 1, std::to_string(z));
            z += 4;
            objects += (objects.empty() ? "" : ",") + piece;
        }
    // The 24 pieces stand from z = 5 to 5 + 23 * 4 = 97, well before the line, so none is left out
    // for lying past it.
    objects += R"(, {"template": "FinishLine", "position": [0, 0, 200]})";
    engine::GameObject& level = Level(objects);
    TrackMap map;
    map.Read(level);

    std::vector<game::Door*> doors;
    level.GetComponentsInChildren(doors);
    std::vector<game::StealerHand*> hands;
    level.GetComponentsInChildren(hands);
    std::vector<game::StealerPolice*> police;
    level.GetComponentsInChildren(police);
    std::vector<game::FoodBehaviour*> foods;
    level.GetComponentsInChildren(foods);
    size_t mapDoors = 0, mapHands = 0, mapCatches = 0;
    for (const Feature& f : map.Features()) {
        // Adding a bool counts the features that have the flag set.
        mapDoors += f.door;
        mapHands += f.hand;
        mapCatches += f.effect.kind == Effect::Catch;
    }
    // Three door kinds, three times each. The fixed number keeps the next check from passing with
    // two empty lists.
    EXPECT_EQ(doors.size(), 9u);
    EXPECT_EQ(mapDoors, doors.size());
    EXPECT_EQ(mapHands, hands.size());
    // At least, not exactly: this check leaves room for more than one catching feature per police
    // piece.
    EXPECT_GE(mapCatches, police.size());
    EXPECT_EQ(map.Loose().size(), foods.size());
    EXPECT_FALSE(Named(map, "Saw").empty());
    EXPECT_EQ(Named(map, "Press").size(), 3u);
}

}  // namespace
}  // namespace autoplay
