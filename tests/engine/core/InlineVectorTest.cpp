/*
 * Checks the inline vector first by itself and then as the storage behind a game object's children
 * and components. The random test drives it and a std::vector through the same operations and
 * compares the two after each step, while two smaller tests pin down where the elements live and
 * how clear() tears them down. Its elements are unique_ptrs, so growing and erasing have to move
 * them, as copying would not compile.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/InlineVector.h"
#include "support/EngineFixture.h"

namespace {

using Owned = std::unique_ptr<int>;

template <size_t N>
void ExpectSameAs(const engine::InlineVector<Owned, N>& got, const std::vector<Owned>& want,
                  const std::string& where) {
    ASSERT_EQ(got.size(), want.size()) << where;
    ASSERT_EQ(got.empty(), want.empty()) << where;
    // Values are compared through the pointers, since the two vectors own separate ints and the
    // addresses always differ.
    for (size_t i = 0; i < want.size(); ++i) ASSERT_EQ(*got[i], *want[i]) << where << ", element " << i;
    size_t walked = 0;
    for (const Owned& v : got) ASSERT_EQ(*v, *want[walked++]) << where;
    ASSERT_EQ(walked, want.size()) << where;
}

// Random pushes, erases anywhere and clears, across the move out of the object and back to
// empty: the contents and their order follow a std::vector doing the same.
template <size_t N>
void CompareWithVector(uint32_t seed) {
    std::mt19937 random(seed);
    engine::InlineVector<Owned, N> got;
    std::vector<Owned> want;
    int next = 0;
    for (int step = 0; step < 600; ++step) {
        const std::string where = "seed " + std::to_string(seed) + ", step " + std::to_string(step);
        const uint32_t roll = random() % 10;
        // An empty vector has to push whatever the roll, because the erase branch takes a
        // remainder by want.size(). Otherwise rolls 0 to 5 push, 6 to 8 erase, and 9 clears one
        // time in four and does nothing the rest of the time.
        if (roll < 6 || want.empty()) {
            got.push_back(std::make_unique<int>(next));
            want.push_back(std::make_unique<int>(next));
            ++next;
        } else if (roll < 9) {
            const size_t at = random() % want.size();
            Owned* after = got.erase(got.begin() + at);
            want.erase(want.begin() + std::ptrdiff_t(at));
            // Both sides use begin() as it is after the erase. When the last element was erased,
            // `at` equals the new size and the expected result is end().
            ASSERT_EQ(after, got.begin() + at) << where;
        } else if (random() % 4 == 0) {
            got.clear();
            want.clear();
        }
        ExpectSameAs(got, want, where);
    }
}

TEST(InlineVectorTest, FollowsAStdVectorThroughRandomPushesErasesAndClears) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        ASSERT_NO_FATAL_FAILURE(CompareWithVector<1>(seed));
        ASSERT_NO_FATAL_FAILURE(CompareWithVector<4>(seed));
    }
}

TEST(InlineVectorTest, KeepsItsFirstElementsInsideItselfThenMovesToTheHeap) {
    engine::InlineVector<Owned, 3> list;
    // Storage counts as inside when data() falls within the bytes of the list object itself, which
    // tells inline elements from heap ones.
    const auto* self = reinterpret_cast<const unsigned char*>(&list);
    auto inside = [&] {
        const auto* data = reinterpret_cast<const unsigned char*>(list.data());
        return data >= self && data < self + sizeof(list);
    };
    EXPECT_EQ(list.capacity(), 3u);
    for (int i = 0; i < 3; ++i) list.push_back(std::make_unique<int>(i));
    EXPECT_TRUE(inside());
    list.push_back(std::make_unique<int>(3));
    EXPECT_FALSE(inside());
    EXPECT_GE(list.capacity(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(*list[size_t(i)], i);
}

// Teardown relies on it: children die first to last, and while one dies the list still holds it.
TEST(InlineVectorTest, ClearDestroysFirstToLastWhileTheListStillCountsThem) {
    // Declared ahead because Probe and List need each other: List names Probe as its element, and
    // Probe's destructor calls size() on a List.
    struct Probe;
    using List = engine::InlineVector<std::unique_ptr<Probe>, 2>;
    struct Probe {
        int id;
        const List* owner;
        std::vector<std::pair<int, size_t>>* log;
        ~Probe() { log->emplace_back(id, owner->size()); }
    };
    std::vector<std::pair<int, size_t>> log;
    List list;
    // Five elements exceed the inline capacity of two, so clear() is tested on the heap storage.
    for (int i = 0; i < 5; ++i) list.push_back(std::unique_ptr<Probe>(new Probe{i, &list, &log}));
    list.clear();
    const std::vector<std::pair<int, size_t>> want{{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}};
    EXPECT_EQ(log, want);
    EXPECT_TRUE(list.empty());
}

class InlineListObjectTest : public testing_support::EngineTest {};

// Objects with more children and components than fit inside keep their order and lookups.
TEST_F(InlineListObjectTest, ManyChildrenAndComponentsKeepTheirOrderThroughRemovals) {
    engine::GameObject* root = engine::GameObject::Create("Root");
    std::vector<engine::GameObject*> kids;
    for (int i = 0; i < 11; ++i) kids.push_back(engine::GameObject::Create("Kid" + std::to_string(i), root));
    std::vector<engine::Component*> comps;
    for (int i = 0; i < 9; ++i) comps.push_back(root->AddComponent<engine::Component>());
    ASSERT_EQ(root->GetChildCount(), kids.size());
    for (size_t i = 0; i < kids.size(); ++i) EXPECT_EQ(root->GetChild(i), kids[i]);

    engine::DestroyImmediate(kids[0]);
    engine::DestroyImmediate(kids[5]);
    engine::DestroyImmediate(comps[2]);
    // Index 5 goes before index 0; the other way round, Kid5 would already have moved to index 4.
    kids.erase(kids.begin() + 5);
    kids.erase(kids.begin());
    comps.erase(comps.begin() + 2);
    ASSERT_EQ(root->GetChildCount(), kids.size());
    for (size_t i = 0; i < kids.size(); ++i) EXPECT_EQ(root->GetChild(i), kids[i]);
    ASSERT_EQ(root->GetComponentList().size(), comps.size());
    for (size_t i = 0; i < comps.size(); ++i) EXPECT_EQ(root->GetComponentList()[i].get(), comps[i]);

    // kids now starts Kid1, Kid2, Kid3, Kid4, Kid6, so Kid4 leaves and Kid6 closes the gap at
    // index 3.
    kids[3]->SetParent(nullptr);
    EXPECT_EQ(root->GetChildCount(), kids.size() - 1);
    EXPECT_EQ(root->GetChild(3), kids[4]);
}

}  // namespace
