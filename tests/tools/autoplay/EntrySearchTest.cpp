// The search among the stack's entries must land where a plain walk from the start point lands,
// however far the entries stray from their usual spacing; items merged in place from the back
// must end where a plain merge from the front puts them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "tools/autoplay/EntrySearch.h"

namespace autoplay {
namespace {

struct SearchEntry {
    float dz;
};

size_t WalkedTo(const std::vector<SearchEntry>& entries, size_t from, float dz) {
    size_t n = from;
    while (n < entries.size() && entries[n].dz < dz) ++n;
    return n;
}

TEST(EntrySearchTest, LandsWhereAWalkFromTheStartLands) {
    struct Case {
        const char* what;
        std::vector<float> offsets;
    };
    const Case cases[] = {
        {"a spacing apart", {0.4f, 1.2f, 2.0f, 2.8f, 3.6f, 4.4f, 5.2f}},
        {"closer than a spacing", {0.4f, 0.45f, 0.5f, 0.55f, 0.6f, 0.65f}},
        {"far apart", {0.4f, 3.0f, 9.5f, 20.0f, 21.0f}},
        {"equal offsets", {0.4f, 1.2f, 1.2f, 1.2f, 2.0f, 2.0f}},
        {"behind the runner", {-3.0f, -2.2f, -1.4f, 0.4f}},
        {"a gap after a sale", {0.4f, 1.2f, 1.25f, 2.05f, 6.0f, 6.8f}},
        {"one entry", {0.4f}},
        {"none", {}},
    };
    for (const Case& c : cases) {
        std::vector<SearchEntry> entries;
        for (float dz : c.offsets) entries.push_back({dz});
        // Around every offset: below it, on it, just above it, and far off either end.
        std::vector<float> probes{-100.0f, 100.0f, 0.0f};
        for (float dz : c.offsets) {
            probes.push_back(dz);
            probes.push_back(std::nextafter(dz, -1e9f));
            probes.push_back(std::nextafter(dz, 1e9f));
            probes.push_back(dz - 0.8f);
            probes.push_back(dz + 0.39f);
        }
        for (size_t from = 0; from <= entries.size(); ++from)
            for (float dz : probes) {
                SCOPED_TRACE(std::string(c.what) + ", from " + std::to_string(from) + ", offset " +
                             std::to_string(dz));
                EXPECT_EQ(FirstNotBelow(entries.data(), from, entries.size(), dz, 0.8f),
                          WalkedTo(entries, from, dz));
            }
    }
}

struct LyingItem {
    float z;
    int id;
};

TEST(EntrySearchTest, MergingFromTheBackPutsItemsWhereAMergeFromTheFrontDoes) {
    std::mt19937 random(7);
    for (int trial = 0; trial < 400; ++trial) {
        // Few distinct places, so that many items lie level with others, old and new.
        const int places = 1 + int(random() % 8);
        auto place = [&] { return 0.8f * float(int(random() % unsigned(places))) - 2.0f; };
        std::vector<LyingItem> items(random() % 7);
        for (LyingItem& item : items) item.z = place();
        std::sort(items.begin(), items.end(),
                  [](const LyingItem& a, const LyingItem& b) { return a.z < b.z; });
        for (size_t i = 0; i < items.size(); ++i) items[i].id = int(i);
        std::vector<LyingItem> added(random() % 6);
        for (LyingItem& item : added) item.z = place();
        std::sort(added.begin(), added.end(),
                  [](const LyingItem& a, const LyingItem& b) { return a.z < b.z; });
        for (size_t i = 0; i < added.size(); ++i) added[i].id = 100 + int(i);

        std::vector<LyingItem> expected;
        std::merge(items.begin(), items.end(), added.begin(), added.end(), std::back_inserter(expected),
                   [](const LyingItem& a, const LyingItem& b) { return a.z < b.z; });
        size_t first = expected.size();
        for (size_t i = 0; i < expected.size() && first == expected.size(); ++i)
            if (expected[i].id >= 100) first = i;

        SCOPED_TRACE("trial " + std::to_string(trial));
        std::vector<LyingItem> merged = items;
        const size_t at = MergeInOrder(merged, added.size(), [&](size_t k) { return added[k]; });
        ASSERT_EQ(merged.size(), expected.size());
        for (size_t i = 0; i < merged.size(); ++i) {
            EXPECT_EQ(merged[i].id, expected[i].id) << "at " << i;
            EXPECT_EQ(merged[i].z, expected[i].z) << "at " << i;
        }
        if (!added.empty()) {
            EXPECT_EQ(at, first);
        }
    }
}

}  // namespace
}  // namespace autoplay
