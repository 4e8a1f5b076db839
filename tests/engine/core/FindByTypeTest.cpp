/*
 * Checks the world's lookups by type against a plain walk over the object tree that tries
 * dynamic_cast on each component. A seeded generator fills one root with children carrying random
 * component types, some of them inactive. The lookups and the walk must then return the same
 * pointers in the same order, with inactive objects left out and with them included.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// A second base, so the cast lands away from the component's own address.
struct FindByTypeMark {
    virtual ~FindByTypeMark() = default;
    int mark = 0;
};

template <int N>
class FindByTypeKind : public Component {
public:
    char payload[8 + N % 5]{};
};

template <int N>
class FindByTypeMarked : public Component, public FindByTypeMark {};

class FindByTypeTest : public testing_support::EngineTest {
protected:
    // The marked component goes on first, so an object that gets both kinds lists it ahead of the
    // plain one.
    template <int N>
    void AddSome(GameObject& object, uint32_t pick) {
        if (pick % 3 == 0) object.AddComponent<FindByTypeMarked<N>>();
        object.AddComponent<FindByTypeKind<N>>();
    }
    template <int... N>
    void AddAny(GameObject& object, uint32_t pick, std::integer_sequence<int, N...>) {
        // The remainder picks the type and pick / 7 decides on the mark. Since 45 is a multiple of
        // 3, passing pick itself would mark only types whose N divides by 3. For example, 21 gives
        // type 21 and 21 / 7 = 3, so it is marked; 100 gives type 10 and 14, so it is not.
        const int which = int(pick % sizeof...(N));
        ((which == N ? AddSome<N>(object, pick / 7) : void()), ...);
    }

    template <class T>
    std::vector<T*> Plain(bool includeInactive) {
        std::vector<T*> out;
        for (const auto& root : engine.GetWorld().Roots()) Walk(*root, includeInactive, out);
        return out;
    }
    template <class T>
    void Walk(GameObject& o, bool includeInactive, std::vector<T*>& out) {
        // Components marked for destruction are skipped even when inactive ones are wanted.
        for (const auto& c : o.GetComponentList())
            if (auto* t = dynamic_cast<T*>(c.get());
                t && !c->IsDestroyRequested() && (includeInactive || c->IsActiveAndEnabled()))
                out.push_back(t);
        // An object's own components come before those of its children, and children are visited
        // even under an inactive object.
        for (size_t i = 0; i < o.GetChildCount(); ++i) Walk(*o.GetChild(i), includeInactive, out);
    }
};

// Forty-odd types (more than the pass keeps apart), some with the searched type as a second base:
// the lookups find what a dynamic_cast of every component finds. Objects are made in depth-first
// order, so creation order and the walk's order agree.
TEST_F(FindByTypeTest, LookupsByTypeMatchACastOfEveryComponent) {
    std::mt19937 rng(11);
    GameObject* root = GameObject::Create("root");
    for (int i = 0; i < 300; ++i) {
        GameObject* o = GameObject::Create("o", root);
        AddAny(*o, rng(), std::make_integer_sequence<int, 45>{});
        // A second draw may hit the same type again, so one object can hold duplicates.
        if (rng() % 4 == 0) AddAny(*o, rng(), std::make_integer_sequence<int, 45>{});
        if (rng() % 9 == 0) o->SetActive(false);
    }
    for (const bool inactive : {false, true}) {
        std::vector<FindByTypeMark*> marks;
        engine.GetWorld().FindObjectsOfType(marks, inactive);
        EXPECT_EQ(marks, Plain<FindByTypeMark>(inactive));
        // Two empty lists would also compare equal, and front() below needs an element.
        ASSERT_FALSE(marks.empty());
        EXPECT_EQ(engine.GetWorld().FindObjectOfType<FindByTypeMark>(inactive), marks.front());

        std::vector<FindByTypeKind<7>*> kinds;
        engine.GetWorld().FindObjectsOfType(kinds, inactive);
        EXPECT_EQ(kinds, Plain<FindByTypeKind<7>>(inactive));
        std::vector<FindByTypeMarked<44>*> marked;
        engine.GetWorld().FindObjectsOfType(marked, inactive);
        EXPECT_EQ(marked, Plain<FindByTypeMarked<44>>(inactive));
    }
}

}  // namespace
