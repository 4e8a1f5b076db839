// The meshes made in code: every name the game's templates draw has its own mesh with the blend
// shapes the game drives, faces are wound outwards, and the shapes morph the way the food should.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "content/Boot.h"
#include "content/templates/ObjectTemplates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMesh.h"
#include "frontend/meshes/MeshLibrary.h"
#include "support/EngineFixture.h"

namespace frontend_testing {
namespace {

using frontend::MeshData;
using frontend::MeshLibrary;

// Built on the first call and then shared by the tests, as making every mesh anew for each would
// be wasted work.
const MeshLibrary& Library() {
    static const MeshLibrary library = MeshLibrary::MakeDefault();
    return library;
}

// A function that returns a value cannot use ASSERT, so a missing name is noted as a failure and
// mesh 0 is handed back to keep the reference valid.
const MeshData& Mesh(const std::string& name) {
    const int index = Library().IndexOf(name);
    EXPECT_GE(index, 0) << name;
    return Library().At(std::max(index, 0));
}

// Box of the mesh with each shape at `weights`.
struct Box {
    // Starts inside out so that the first vertex sets both corners. With no vertices it stays that
    // way, lo above hi.
    glm::vec3 lo{1e9f}, hi{-1e9f};
    float RadiusXZ = 0.0f;
};
// Weights go by the shape's position in the mesh, and those not given count as 0. first and count
// narrow the box to a run of vertices, which is how the toppings are measured apart from the
// dough.
Box Bounds(const MeshData& mesh, std::vector<float> weights, uint32_t first = 0,
           uint32_t count = UINT32_MAX) {
    weights.resize(MeshData::kMaxShapes, 0.0f);
    Box box;
    // "To the end" is handled apart because first + UINT32_MAX would wrap: 5 + 4294967295 is 4 in
    // 32 bits, and the loop would see nothing. The minimum also stops a run that is too long at
    // the last vertex.
    const uint32_t end =
        std::min<uint32_t>(uint32_t(mesh.vertices.size()), count == UINT32_MAX ? UINT32_MAX : first + count);
    for (uint32_t i = first; i < end; ++i) {
        const glm::vec3 p = mesh.MorphedPosition(i, weights.data(), MeshData::kMaxShapes);
        box.lo = glm::min(box.lo, p);
        box.hi = glm::max(box.hi, p);
        // Measured from the y axis and not from the middle of the box, so a part that lies off the
        // axis has a large radius even if it is small.
        box.RadiusXZ = std::max(box.RadiusXZ, std::sqrt(p.x * p.x + p.z * p.z));
    }
    return box;
}

// For the tests that need a running engine; those that only look at mesh data use plain TEST.
class MeshTemplatesTest : public testing_support::EngineTest {};

// Instantiates every template a level can name (items build their models as they wake) and checks
// each renderer's mesh and blend shapes.
TEST_F(MeshTemplatesTest, EveryRendererOfEveryTemplateDrawsItsOwnMeshWithItsShapes) {
    ASSERT_TRUE(content::Boot());
    Frames(3);
    std::set<std::string> seen;
    for (const std::string& name : content::ObjectTemplates::Names()) {
        engine::GameObject* made = engine::Instantiate(*content::ObjectTemplates::Find(name));
        ASSERT_NE(made, nullptr) << name;
        std::vector<engine::Renderer*> renderers;
        made->GetComponentsInChildren(renderers, true);
        for (const engine::Renderer* renderer : renderers) {
            const std::string& mesh = renderer->GetMeshName();
            // A renderer naming no mesh draws nothing; that is the template's to mend.
            if (mesh.empty()) continue;
            // Noted before the lookup, so the sample check at the end is about what the templates
            // draw, not about what the library has.
            seen.insert(mesh);
            const int index = Library().IndexOf(mesh);
            EXPECT_GE(index, 0) << "template " << name << " draws \"" << mesh << "\", which has no mesh";
            // Goes on to the next renderer, since -1 cannot be used as an index below; one run
            // thus reports every missing mesh.
            if (index < 0) continue;
            // Only a skinned mesh has blend shapes to drive; for other renderers having a mesh is
            // enough.
            if (auto* skinned = dynamic_cast<const engine::SkinnedMesh*>(renderer)) {
                for (const std::string& shape : skinned->GetBlendShapeNames()) {
                    EXPECT_GE(Library().At(index).ShapeIndex(shape), 0)
                        << mesh << " lacks the blend shape " << shape << " its renderer drives";
                }
            }
        }
        // Each template is cleared away before the next is made, so the objects do not pile up in
        // the scene.
        engine::DestroyImmediate(made);
    }
    // A sample the walk must have met, so it cannot pass by seeing nothing.
    for (const char* expected :
         {"TrackPiece", "PizzaDough", "DoorFrame", "Hand", "Shovel", "EndTile", "Police", "RestaurantTable",
          "CharacterGrandma", "SawBlade", "Hamburger_Dough"})
        EXPECT_TRUE(seen.count(expected)) << expected;
}

// Parts the machines and food hand to items only during play.
TEST(MeshLibraryTest, HandedPartsHaveTheirMeshesAndShapes) {
    struct Part {
        const char* mesh;
        const char* shape;  // "" when none is driven
    };
    const Part parts[] = {
        {"TomatoLayer", "Spread"},
        {"PizzaSaver", ""},
        {"KetchupDrizzle", ""},
        {"KetchupDrizzleShort", ""},
        {"MustardDrizzle", ""},
        {"MustardDrizzleShort", ""},
        {"Flag", ""},
        {"Strawberry", ""},
        {"Orange", ""},
        {"Kiwi", ""},
        {"DonutPaper", "Wrap"},
        {"MoneyBill", ""},
        {"DonutHole_Type3", "Opened"},
        {"HotDog_Type2", "Opened"},
        {"PizzaSupreme", "Flat"},
    };
    for (const Part& part : parts) {
        const int index = Library().IndexOf(part.mesh);
        // Stops the test here because the lines below index the library with the result.
        ASSERT_GE(index, 0) << part.mesh;
        EXPECT_FALSE(Library().At(index).indices.empty()) << part.mesh;
        if (*part.shape) {
            EXPECT_GE(Library().At(index).ShapeIndex(part.shape), 0) << part.mesh;
        }
    }
}

TEST(MeshLibraryTest, EveryTriangleIsWoundWithItsNormals) {
    for (int m = 0; m < Library().Count(); ++m) {
        const MeshData& mesh = Library().At(m);
        int wrong = 0, total = 0;
        for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            const auto& a = mesh.vertices[mesh.indices[t]];
            const auto& b = mesh.vertices[mesh.indices[t + 1]];
            const auto& c = mesh.vertices[mesh.indices[t + 2]];
            // Points to the side from which a, b, c run counter-clockwise: (0,0,0), (1,0,0),
            // (0,1,0) give (0,0,1).
            const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
            // A triangle without area has no direction to compare, so it is neither counted nor
            // blamed.
            if (glm::length(face) < 1e-9f) continue;
            ++total;
            // Only the sign matters, so the three normals are summed without averaging. Zero
            // counts as wrong too: a face at right angles to its own normals is no better than one
            // turned inwards.
            if (glm::dot(face, a.normal + b.normal + c.normal) <= 0.0f) ++wrong;
        }
        EXPECT_EQ(wrong, 0) << mesh.name << ": " << wrong << " of " << total << " triangles face inwards";
        // Without this a mesh that is empty or has nothing but flat triangles would pass with zero
        // wrong.
        EXPECT_GT(total, 0) << mesh.name;
        for (const auto& shape : mesh.shapes)
            EXPECT_EQ(shape.positionDeltas.size(), mesh.vertices.size()) << mesh.name;
    }
}

TEST(MeshLibraryTest, BoundsHoldEveryShapeAtFullWeight) {
    for (int m = 0; m < Library().Count(); ++m) {
        const MeshData& mesh = Library().At(m);
        // Runs one step past the last shape on purpose: with 3 shapes, s = 0 to 2 puts one of them
        // at full weight and s = 3 leaves all at 0, the mesh at rest.
        for (int s = 0; s <= int(mesh.shapes.size()); ++s) {
            std::vector<float> w(MeshData::kMaxShapes, 0.0f);
            if (s < int(mesh.shapes.size())) w[size_t(s)] = 1.0f;
            const Box box = Bounds(mesh, w);
            // The small slack allows for rounding in the morph. Shapes are tried singly, so this
            // says nothing about several at full weight together.
            EXPECT_TRUE(glm::all(glm::greaterThanEqual(box.lo, mesh.boundsMin - 1e-4f)) &&
                        glm::all(glm::lessThanEqual(box.hi, mesh.boundsMax + 1e-4f)))
                << mesh.name << " shape " << s;
        }
    }
}

// The pizza's shapes, as the game sets them: Flat at 60 opens the ball, then one rim at full weight.
TEST(MeshLibraryTest, ThePizzaDoughFlattensAndGrowsAThickOrThinRim) {
    for (const char* name : {"PizzaDough", "PizzaMargherita", "PizzaPepperoni", "PizzaSupreme"}) {
        const MeshData& pizza = Mesh(name);
        // The positions are checked, not just the names, because the weight lists below rely on
        // them: {1, 0, 0} is the thick rim and {0, 0, 0.6f} is Flat at 60 %.
        ASSERT_EQ(pizza.ShapeIndex("ThickRim"), 0) << name;
        ASSERT_EQ(pizza.ShapeIndex("ThinRim"), 1) << name;
        ASSERT_EQ(pizza.ShapeIndex("Flat"), 2) << name;
        const Box ball = Bounds(pizza, {0, 0, 0});
        const Box opened = Bounds(pizza, {0, 0, 0.6f});
        const Box thick = Bounds(pizza, {1, 0, 0});
        const Box thin = Bounds(pizza, {0, 1, 0});
        EXPECT_GT(ball.hi.y, 0.35f) << name << ": a ball stands tall";
        // Relative to the ball's own height: one 0.40 tall has to come down below 0.24.
        EXPECT_LT(opened.hi.y, ball.hi.y * 0.6f) << name << ": opening presses it down";
        EXPECT_GT(opened.RadiusXZ, ball.RadiusXZ * 1.3f) << name << ": and out";
        EXPECT_LT(thick.hi.y, 0.15f) << name;
        EXPECT_GT(thick.hi.y, thin.hi.y + 0.03f) << name << ": the thick rim stands higher than the thin one";
        EXPECT_NEAR(thick.RadiusXZ, 0.4f, 0.03f) << name << ": both fill the item's footprint";
        EXPECT_NEAR(thin.RadiusXZ, 0.4f, 0.03f) << name;
        EXPECT_GE(std::min(thick.lo.y, thin.lo.y), -0.02f) << name << ": nothing sinks into the track";
    }
}

TEST(MeshLibraryTest, ToppingsHideInTheBallAndShowOnTheCrust) {
    const MeshData& plain = Mesh("PizzaDough");
    const MeshData& supreme = Mesh("PizzaSupreme");
    // Must hold before the subtraction below: with fewer vertices than the plain dough the
    // unsigned count would wrap, and with as many there would be no toppings to measure.
    ASSERT_GT(supreme.vertices.size(), plain.vertices.size());
    // The vertices past the dough are the toppings.
    const uint32_t first = uint32_t(plain.vertices.size());
    const uint32_t count = uint32_t(supreme.vertices.size()) - first;
    // The same run of vertices is measured in three states, so the difference comes from the
    // weights alone. A radius under 0.02 means that the toppings are gathered at the axis, out of
    // sight inside the dough.
    const Box hidden = Bounds(supreme, {0, 0, 0}, first, count);
    const Box halfOpen = Bounds(supreme, {0, 0, 0.6f}, first, count);
    const Box shown = Bounds(supreme, {1, 0, 0}, first, count);
    EXPECT_LT(hidden.RadiusXZ, 0.02f);
    EXPECT_LT(halfOpen.RadiusXZ, 0.02f) << "no toppings on a dough without its crust";
    EXPECT_GT(shown.RadiusXZ, 0.2f);
    EXPECT_GE(shown.lo.y, 0.049f) << "toppings lie on the pizza, not in it";
    EXPECT_LT(shown.hi.y, 0.1f);
}

// One shape each, at 0 and at full weight: what grows.
TEST(MeshLibraryTest, OpeningShapesMoveWhatTheyShould) {
    struct Case {
        const char* mesh;
        const char* shape;
        std::function<bool(const Box& before, const Box& after)> holds;
        const char* what;
    };
    // Each rule compares the box at rest with the box at full weight, mostly by ratio so that it
    // does not depend on exact sizes: sauce with a radius of 0.1 has to spread beyond 0.3.
    const Case cases[] = {
        {"TomatoLayer", "Spread", [](const Box& a, const Box& b) { return b.RadiusXZ > a.RadiusXZ * 3.0f; },
         "the sauce spreads over the pizza"},
        {"DonutPaper", "Wrap",
         [](const Box& a, const Box& b) { return b.hi.y > a.hi.y + 0.15f && b.RadiusXZ < a.RadiusXZ * 0.8f; },
         "the paper folds up around the donut"},
        {"Hamburger_Type3", "Opened", [](const Box& a, const Box& b) { return b.hi.y > a.hi.y + 0.1f; },
         "the top bun lifts"},
        {"HotDog_Type1", "Opened",
         [](const Box& a, const Box& b) { return b.hi.x - b.lo.x > a.hi.x - a.lo.x; },
         "the roll opens sideways"},
        {"Donut_Dough", "Opened",
         [](const Box& a, const Box& b) { return b.hi.y < a.hi.y && b.RadiusXZ > a.RadiusXZ; },
         "the ball presses flat"},
    };
    for (const Case& c : cases) {
        const MeshData& mesh = Mesh(c.mesh);
        const int shape = mesh.ShapeIndex(c.shape);
        ASSERT_GE(shape, 0) << c.mesh;
        // Every other shape stays at 0, so what changes between the two boxes is the work of this
        // shape.
        std::vector<float> full(MeshData::kMaxShapes, 0.0f);
        full[size_t(shape)] = 1.0f;
        EXPECT_TRUE(c.holds(Bounds(mesh, {0, 0, 0}), Bounds(mesh, full))) << c.mesh << ": " << c.what;
    }
}

TEST(MeshLibraryTest, TheTrackPieceHasAnEdgeSlotAndAPlatformSlotOnTop) {
    const MeshData& track = Mesh("TrackPiece");
    EXPECT_EQ(track.slotCount, 2);
    // The top face (y = 0, facing up, inside the curbs) is the platform: slot 1.
    int top = 0;
    // Looks at position and normal together, because vertices of the side faces can share the
    // height of the top but point sideways.
    for (const auto& v : track.vertices)
        if (std::fabs(v.position.y) < 1e-5f && v.normal.y > 0.9f && std::fabs(v.position.x) < 0.471f) {
            ++top;
            EXPECT_EQ(v.slot, 1.0f);
        }
    // Shows that the filter above met some vertices; otherwise the slot check could pass without
    // having looked at one.
    EXPECT_GT(top, 0);
    EXPECT_NEAR(track.boundsMax.x - track.boundsMin.x, 1.0f, 1e-4f) << "a unit piece, stretched by the level";
    EXPECT_NEAR(track.boundsMax.z - track.boundsMin.z, 1.0f, 1e-4f);
}

TEST_F(MeshTemplatesTest, NamesResolveExactlyThenByPrefixThenToAReportedBox) {
    // A new library and not the shared one, since the number of reports counted below depends on
    // which names were resolved before.
    const MeshLibrary library = MeshLibrary::MakeDefault();
    EXPECT_EQ(library.Resolve("Shovel"), library.IndexOf("Shovel"));
    EXPECT_EQ(library.Resolve("HandGold"), library.IndexOf("Hand")) << "a skin draws its base mesh";
    EXPECT_EQ(library.Resolve("PizzaDoughSpecial"), library.IndexOf("PizzaDough"))
        << "the longest prefix wins";
    // No name means no mesh, which is different from an unknown name: that one gets the fallback
    // box.
    EXPECT_EQ(library.Resolve(""), -1);
    // Cleared just before the unknown name is used, so the count covers these two calls only.
    engine::Debug::ClearLines();
    EXPECT_EQ(library.Resolve("NoSuchThing"), library.IndexOf(MeshLibrary::kFallback));
    // Asked a second time on purpose: the answer must be the same box, but without a second line
    // in the log.
    EXPECT_EQ(library.Resolve("NoSuchThing"), library.IndexOf(MeshLibrary::kFallback));
    int reports = 0;
    for (const engine::LogLine& line : engine::Debug::Lines())
        reports += line.text.find("NoSuchThing") != std::string::npos;
    // The loop adds 1 for each line holding the name, so 0 would mean a silent fallback and 2 a
    // report on every call.
    EXPECT_EQ(reports, 1) << "an unknown name is reported once";

    const int box = library.IndexOf("PizzaBox");
    // A state's mesh is found under the base name, "#" and the state. When there is none, as for
    // "Open" here or "Dance" on the hand, the base mesh is kept.
    EXPECT_EQ(library.ResolveState(box, "Close"), library.IndexOf("PizzaBox#Close"));
    EXPECT_EQ(library.ResolveState(box, "Open"), box);
    EXPECT_EQ(library.ResolveState(library.IndexOf("Hand"), "Dance"), library.IndexOf("Hand"));
}

}  // namespace
}  // namespace frontend_testing
