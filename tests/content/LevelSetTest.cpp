// The level set the game ships: forty sound levels, ten of each food, each ending with the finish
// line, the end platform, the end area and the six customers; the first ones teach steering and
// doors, the later ones bring every machine of their food, every obstacle and the thieves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/Boot.h"
#include "content/levels/LevelSets.h"
#include "content/templates/CustomerTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/config/LevelCatalogue.h"
#include "game/core/Level.h"
#include "game/endarea/EndAreaBehaviour.h"
#include "game/endarea/FinishLineBehaviour.h"
#include "game/endarea/PlatformEnd.h"
#include "support/EngineFixture.h"
#include "tools/kitchen-validate/LevelValidator.h"

namespace content {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Fixed here on purpose and not taken from the folder: a lost or added file must fail the test.
constexpr int kLevels = 40;

// Returns the level file's raw text. A file that cannot be opened gives an empty string, which
// then fails in parsing or validation.
std::string Text(int levelNo) {
    std::ifstream in(fs::path(BootOptions::DefaultDataRoot()) /
                         (game::LevelCatalogue::LevelPath("FoodLevels", levelNo) + ".json"),
                     std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// How many of each template a level places, and how many side-by-side door pairs it has.
struct Census {
    std::map<std::string, int> templates;
    int doorPairs = 0;
    // Looks the name up with find, because operator[] would insert missing names and cannot be
    // used in a const method. A template that is not placed counts as 0.
    int Count(const std::string& name) const {
        auto it = templates.find(name);
        return it == templates.end() ? 0 : it->second;
    }
};

// The templates looked at when side-by-side pairs are counted.
const std::set<std::string> kDoors{"UpgradeDoor", "CrustDoor", "BakerDoor", "SellerDoor", "DoughDoor"};
const std::vector<std::string> kObstacles{
    "Obstacle", "Saw", "Axe", "Hammer", "Spikes", "MovingObstacle", "RotatingObstacle", "Rotator"};
// Indexed by food type, 0 to 3, in the order pizza, donut, hot dog, hamburger. The rows must keep
// that order, since level n belongs to row (n - 1) / 10.
const std::vector<std::vector<std::string>> kMachines{
    {"DoughOpener", "TomatoSprinkler", "PizzaSaverStand", "CrustDoor"},
    {"DoughOpener", "FruitMachine", "PaperMachine"},
    {"DoughOpener", "KetchupSprinkler", "MustardSprinkler", "FlagMachine"},
    {"DoughOpener", "KetchupSprinkler", "MustardSprinkler", "FlagMachine"},
};

// Counts from the file's text rather than from a built level, so the names are those the entries
// use. Entries need a "template", and doors also a "position".
Census Count(int levelNo) {
    Census census;
    const Json level = Json::parse(Text(levelNo));
    // Groups door x positions by their exact z. Two doors at z 40 with x -2 and 2 have the product
    // -4, so they lie on opposite sides and make one pair; two on the same side, or three in a
    // row, make none.
    std::map<float, std::vector<float>> doorsAt;
    for (const Json& entry : level["objects"]) {
        const std::string name = entry["template"];
        ++census.templates[name];
        if (kDoors.count(name))
            doorsAt[entry["position"][2].get<float>()].push_back(entry["position"][0].get<float>());
    }
    for (const auto& [z, xs] : doorsAt)
        if (xs.size() == 2 && xs[0] * xs[1] < 0.0f) ++census.doorPairs;
    return census;
}

// Adds up thieves and obstacles alike. Doors and machines are not hazards and stay out of the sum.
int Hazards(const Census& c) {
    int n = c.Count("StealerHand") + c.Count("StealerPolice");
    for (const std::string& o : kObstacles) n += c.Count(o);
    return n;
}

class LevelSetTest : public testing_support::EngineTest {
protected:
    // Boots in SetUp and not in the constructor because ASSERT_TRUE returns from the function,
    // which a constructor does not allow. A failure here keeps the test body from running.
    void SetUp() override {
        BootOptions options;
        options.LoadIntro = false;
        ASSERT_TRUE(Boot(options));
    }
};

TEST_F(LevelSetTest, FortySoundLevelsEachEndingWithTheLineThePlatformTheAreaAndSixCustomers) {
    ASSERT_EQ(LevelSets::Count("FoodLevels"), kLevels);
    for (int n = 1; n <= kLevels; ++n) {
        const std::string path = game::LevelCatalogue::LevelPath("FoodLevels", n);
        SCOPED_TRACE(path);
        // Every problem found becomes a failure of its own, so one run lists all the faults of a
        // level.
        for (const validate::Problem& p : validate::LevelValidator::Check(path, Text(n)))
            ADD_FAILURE() << p.Describe();
        const engine::TemplatePtr tmpl = engine::Resources::Load(path);
        ASSERT_TRUE(tmpl);
        engine::GameObject* root = engine::Instantiate(*tmpl);
        EXPECT_EQ(root->GetComponent<game::Level>()->Type, (n - 1) / 10);
        const auto* line = root->GetComponentInChildren<game::FinishLineBehaviour>();
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->CustomerBehaviours().size(), size_t(CustomerTemplates::CustomerCount));
        // The count alone would also pass with empty references, so each customer is checked as
        // well.
        for (const auto& customer : line->CustomerBehaviours()) EXPECT_TRUE(customer);
        EXPECT_NE(root->GetComponentInChildren<game::PlatformEnd>(), nullptr);
        EXPECT_NE(root->GetComponentInChildren<game::EndAreaBehaviour>(), nullptr);
        engine::DestroyImmediate(root);
    }
}

TEST_F(LevelSetTest, EachFoodStartsWithDoorsAndEndsWithAllItsMachinesObstaclesAndThieves) {
    // One slot more than there are levels: the level number is the index and slot 0 stays unused.
    std::vector<Census> levels(kLevels + 1);
    for (int n = 1; n <= kLevels; ++n) levels[size_t(n)] = Count(n);

    // The first levels teach steering and doors: pairs to choose from, hardly a hazard.
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        EXPECT_LE(Hazards(levels[size_t(n)]), 1);
        EXPECT_GE(levels[size_t(n)].doorPairs, 2);
    }
    for (int food = 0; food < 4; ++food) {
        SCOPED_TRACE(food);
        // For food 2 this gives levels 21 and 30.
        const int firstNo = 10 * food + 1, lastNo = 10 * food + 10;
        const Census& first = levels[size_t(firstNo)];
        const Census& last = levels[size_t(lastNo)];
        EXPECT_LE(Hazards(first), 1);
        // The food's last level must hold at least five hazards more than its first: with 1 at the
        // start, 6 or more at the end.
        EXPECT_GE(Hazards(last), Hazards(first) + 5);
        // Sums the hazards of the food's two halves, for food 0 levels 1 to 5 against 6 to 10.
        // Comparing sums lets a single level be easier than the one before it as long as the
        // second half is harder overall.
        int earlier = 0, later = 0;
        for (int i = 0; i < 5; ++i) {
            earlier += Hazards(levels[size_t(firstNo + i)]);
            later += Hazards(levels[size_t(firstNo + 5 + i)]);
        }
        EXPECT_GT(later, earlier);
        for (const std::string& machine : kMachines[size_t(food)])
            EXPECT_GE(last.Count(machine), 1) << machine;
        EXPECT_GE(last.doorPairs, 3);
        EXPECT_GE(last.Count("SellerDoor"), 1);
        EXPECT_GE(last.Count("BakerDoor"), 1);
        EXPECT_GE(last.Count("StealerHand"), 1);
        // The police takes no pizza: it waits on the other foods' levels.
        EXPECT_EQ(last.Count("StealerPolice") > 0, food > 0);
    }
    // Level 40 alone must hold every kind of obstacle; for the other foods' last levels only the
    // number of hazards is checked.
    for (const std::string& obstacle : kObstacles) EXPECT_GE(levels[kLevels].Count(obstacle), 1) << obstacle;
}

}  // namespace
}  // namespace content
