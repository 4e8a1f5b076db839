// Lookups by type remember where a type lies in each dynamic type they meet: the answers must be
// dynamic_cast's, first time and every time after, for bases, interfaces beside the main line,
// unrelated types and more types than the memo holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "engine/core/CachedCast.h"
#include "support/EngineFixture.h"

namespace {

// Runs engine::CachedCast and dynamic_cast on the same components and expects equal pointers,
// nulls included. The first test crosses a small family of types with several targets, then tries
// const and null inputs and the component lookups of the game object. The second puts hundreds of
// dynamic types on one object and asks about them in shuffled order, so that lookups for different
// types keep interleaving.
struct Marker {
    virtual ~Marker() = default;
    int mark = 7;
};
class Base : public engine::Component {};
class Marked : public Base, public Marker {};
class Other : public engine::Component {};
template <int N>
class Many : public Marked {};

// A second family, wider than the memo's table, to fill every place a key can take.
class Wide : public engine::Component {};
template <int N>
class WideMarked : public Wide, public Marker {};
template <int N>
class WidePlain : public Wide {};

// The comma fold runs left to right, so the list alternates: marked 0, plain 0, marked 1, plain 1.
// A sequence of 140 numbers gives 280 components, each of its own dynamic type.
template <int... N>
void AddWide(engine::GameObject& go, std::vector<engine::Component*>& out, std::integer_sequence<int, N...>) {
    ((out.push_back(go.AddComponent<WideMarked<N>>()), out.push_back(go.AddComponent<WidePlain<N>>())), ...);
}

template <class T>
void ExpectLikeDynamicCast(engine::Component* c) {
    // Repeated because an answer worked out on first meeting a type and one remembered later must
    // agree; the pass number shows which one failed.
    for (int pass = 0; pass < 3; ++pass) EXPECT_EQ(engine::CachedCast<T>(c), dynamic_cast<T*>(c)) << pass;
}

class CachedCastTest : public testing_support::EngineTest {};

TEST_F(CachedCastTest, GivesWhatDynamicCastGivesForEveryKindOfType) {
    engine::GameObject* go = engine::GameObject::Create("holder");
    std::vector<engine::Component*> all{
        go->AddComponent<Base>(),     go->AddComponent<Marked>(),   go->AddComponent<Other>(),
        go->AddComponent<Many<0>>(),  go->AddComponent<Many<1>>(),  go->AddComponent<Many<2>>(),
        go->AddComponent<Many<3>>(),  go->AddComponent<Many<4>>(),  go->AddComponent<Many<5>>(),
        go->AddComponent<Many<6>>(),  go->AddComponent<Many<7>>(),  go->AddComponent<Many<8>>(),
        go->AddComponent<Many<9>>(),  go->AddComponent<Many<10>>(), go->AddComponent<Many<11>>(),
        go->AddComponent<Many<12>>(), go->AddComponent<Many<13>>(), go->AddComponent<Many<14>>(),
        go->AddComponent<Many<15>>(), go->AddComponent<Many<16>>()};
    // The second round asks again after all the other types have been looked up in between.
    for (int round = 0; round < 2; ++round)
        for (engine::Component* c : all) {
            ExpectLikeDynamicCast<Base>(c);
            ExpectLikeDynamicCast<Marked>(c);
            ExpectLikeDynamicCast<Marker>(c);  // beside the main line: a pointer that moves
            ExpectLikeDynamicCast<Other>(c);
            ExpectLikeDynamicCast<Many<3>>(c);
        }
    // Reading the field through the result shows that the pointer lands on the Marker part of a
    // Many<2>.
    EXPECT_EQ(engine::CachedCast<Marker>(all[5])->mark, 7);
    EXPECT_EQ(engine::CachedCast<Marker>(static_cast<engine::Component*>(nullptr)), nullptr);
    const engine::Component* readOnly = all[1];
    EXPECT_EQ(engine::CachedCast<const Marked>(readOnly), dynamic_cast<const Marked*>(readOnly));
    EXPECT_EQ(go->GetComponent<Other>(), all[2]);
    std::vector<Marker*> markers;
    go->GetComponents(markers);
    // Of the 20 components only the Base and the Other lack a Marker, which leaves 18.
    EXPECT_EQ(markers.size(), all.size() - 2);
}

TEST_F(CachedCastTest, StaysRightWhenMoreTypesThanItsTableCompeteInAnyOrder) {
    engine::GameObject* go = engine::GameObject::Create("wide");
    std::vector<engine::Component*> all;
    AddWide(*go, all, std::make_integer_sequence<int, 140>{});
    // Neither a Wide nor a Marker, so all three casts below must give null for it.
    all.push_back(go->AddComponent<Other>());
    std::mt19937 random(12345);
    for (int round = 0; round < 6; ++round) {
        std::shuffle(all.begin(), all.end(), random);
        for (engine::Component* c : all) {
            // ASSERT ends the test at the first mismatch; 6 rounds of 281 components with three
            // casts each could otherwise flood the log.
            ASSERT_EQ(engine::CachedCast<Marker>(c), dynamic_cast<Marker*>(c));
            ASSERT_EQ(engine::CachedCast<Wide>(c), dynamic_cast<Wide*>(c));
            ASSERT_EQ(engine::CachedCast<WideMarked<7>>(c), dynamic_cast<WideMarked<7>*>(c));
        }
    }
}

}  // namespace
