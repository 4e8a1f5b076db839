// Lookups by type remember where a type lies in each dynamic type they meet: the answers must be
// dynamic_cast's, first time and every time after, for bases, interfaces beside the main line,
// unrelated types and more types than the memo holds.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/CachedCast.h"
#include "support/EngineFixture.h"

namespace {

struct Marker {
    virtual ~Marker() = default;
    int mark = 7;
};
class Base : public engine::Component {};
class Marked : public Base, public Marker {};
class Other : public engine::Component {};
template <int N>
class Many : public Marked {};

template <class T>
void ExpectLikeDynamicCast(engine::Component* c) {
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
    for (int round = 0; round < 2; ++round)
        for (engine::Component* c : all) {
            ExpectLikeDynamicCast<Base>(c);
            ExpectLikeDynamicCast<Marked>(c);
            ExpectLikeDynamicCast<Marker>(c);  // beside the main line: a pointer that moves
            ExpectLikeDynamicCast<Other>(c);
            ExpectLikeDynamicCast<Many<3>>(c);
        }
    EXPECT_EQ(engine::CachedCast<Marker>(all[5])->mark, 7);
    EXPECT_EQ(engine::CachedCast<Marker>(static_cast<engine::Component*>(nullptr)), nullptr);
    const engine::Component* readOnly = all[1];
    EXPECT_EQ(engine::CachedCast<const Marked>(readOnly), dynamic_cast<const Marked*>(readOnly));
    EXPECT_EQ(go->GetComponent<Other>(), all[2]);
    std::vector<Marker*> markers;
    go->GetComponents(markers);
    EXPECT_EQ(markers.size(), all.size() - 2);
}

}  // namespace
