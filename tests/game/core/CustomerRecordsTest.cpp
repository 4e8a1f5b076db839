/*
 * Checks the text form that customer records are stored in, `id-number` pieces joined by `;`, and
 * the functions that read, write and update it. The early tests exercise parsing, formatting,
 * lookup and setting on in-memory maps alone. The later ones go through a memory-backed preference
 * store, where level data and rewarded counts live under separate keys, and check the map, the
 * stored text and the number of saves together. An update has to leave all three in step, or leave
 * all three untouched when it is refused.
 */
#include "game/core/CustomerRecords.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/Services.h"
#include "game/core/Registry.h"
#include "support/EngineFixture.h"

namespace game {
namespace {

class CustomerRecordsTest : public testing_support::EngineTest {
protected:
    // The raw pointer is taken before the move because `store` is empty afterwards. The service
    // then owns the object, so `m_Store` is valid only while that same store stays installed.
    CustomerRecordsTest() {
        auto store = std::make_unique<engine::MemoryPreferenceStore>();
        m_Store = store.get();
        engine::Services::SetPreferences(std::move(store));
    }
    engine::MemoryPreferenceStore& Store() { return *m_Store; }

private:
    engine::MemoryPreferenceStore* m_Store = nullptr;
};

TEST_F(CustomerRecordsTest, ReadingKeepsReadablePiecesInOrder) {
    struct Case {
        const char* text;
        CustomerMap expected;
    };
    // In the first row the empty piece and `idB-x` are both dropped without stopping the reading,
    // so `idC-4` still arrives. `-5` splits into an empty id and the number 5, and an empty id is
    // accepted.
    const Case cases[] = {
        {"idA-2;;idB-x;idC-4", {{"idA", 2}, {"idC", 4}}},
        {"idA-2;idB-0", {{"idA", 2}, {"idB", 0}}},
        {"", {}},
        {"  \t ", {}},
        {";;;", {}},
        {"idA-2;", {{"idA", 2}}},
        {"idA-2-7", {{"idA", 2}}},  // parts after the second are ignored
        {"idA-", {}},               // empty number
        {"idA", {}},                // one part
        {"idA--5", {}},             // "-" splits the sign away
        {"idA-2.5", {}},            // not an integer
        {"idA-99999999999", {}},    // out of range
        {"idA-2147483647", {{"idA", 2147483647}}},
        {"idA- 3 ;idB-+4", {{"idA", 3}, {"idB", 4}}},  // integer reading allows blanks and a sign
        {"-5", {{"", 5}}},
        {"b-1;a-2;b-3", {{"b", 3}, {"a", 2}}},            // a repeat keeps its place, takes the later number
        {"z-9;y-8;x-7", {{"z", 9}, {"y", 8}, {"x", 7}}},  // stored order, not sorted
    };
    for (const auto& c : cases) EXPECT_EQ(ParseCustomerRecords(c.text), c.expected) << "'" << c.text << "'";
}

TEST_F(CustomerRecordsTest, AnUnreadablePieceIsReported) {
    ParseCustomerRecords("idA-2;idB-x");
    EXPECT_TRUE(engine::Debug::Contains("Customer records: skipped the unreadable entry 'idB-x'"));
}

TEST_F(CustomerRecordsTest, WritingJoinsEntriesWithoutATrailingSeparator) {
    struct Case {
        CustomerMap map;
        const char* text;
    };
    const Case cases[] = {
        {{}, ""},
        {{{"idA", 2}}, "idA-2"},
        {{{"idA", 2}, {"idB", 0}}, "idA-2;idB-0"},
        {{{"zeta", 1000000}, {"alpha", 12}}, "zeta-1000000;alpha-12"},  // plain digits, no grouping
    };
    for (const auto& c : cases) EXPECT_EQ(FormatCustomerRecords(c.map), c.text);
}

// A stored 0 and an absent id must stay distinguishable: `idB` gives 0 while `idC` gives no value.
// Setting an existing id keeps its position, and a new id goes to the end.
TEST_F(CustomerRecordsTest, LookupAndSetInPlace) {
    CustomerMap map{{"idA", 2}, {"idB", 0}};
    EXPECT_EQ(FindCustomerRecord(map, "idB"), 0);
    EXPECT_EQ(FindCustomerRecord(map, "idC"), std::nullopt);
    SetCustomerRecord(map, "idA", 5);
    SetCustomerRecord(map, "idC", 1);
    EXPECT_EQ(map, (CustomerMap{{"idA", 5}, {"idB", 0}, {"idC", 1}}));
}

TEST_F(CustomerRecordsTest, UpdatingChangesInPlaceOrAppendsAndSavesTheRegistry) {
    Store().SetString("CustomerKey", "idA-2;idB-0");
    // Reading replaces what the map held instead of merging into it, so the `stale` entry has to
    // be gone afterwards.
    CustomerMap levels{{"stale", 9}};
    ParseCustomerData(levels);
    EXPECT_EQ(levels, (CustomerMap{{"idA", 2}, {"idB", 0}}));

    Registry::AddToOwnedAccessories("skin");  // the registry's save writes its lists too
    EXPECT_TRUE(UpdateCustomerData(levels, "idA", 3));
    EXPECT_EQ(Store().GetString("CustomerKey"), "idA-3;idB-0");
    // One update costs exactly one save, although both the customer text and the registry's lists
    // were written.
    EXPECT_EQ(Store().SaveCount(), 1);
    EXPECT_EQ(Store().GetString("OwnedAccessoriesKey"), "skin;");

    EXPECT_TRUE(UpdateCustomerData(levels, "idC", 1));
    EXPECT_EQ(Store().GetString("CustomerKey"), "idA-3;idB-0;idC-1");
    EXPECT_EQ(Store().SaveCount(), 2);
    // The fallback comes back only when the key is missing, which shows that updating levels never
    // wrote the rewarded counts.
    EXPECT_EQ(Store().GetString("CustomerRewardedKey", "untouched"), "untouched");

    CustomerMap reread;
    ParseCustomerData(reread);
    EXPECT_EQ(reread, levels);
}

TEST_F(CustomerRecordsTest, RewardedCountsHaveTheirOwnKey) {
    Store().SetString("CustomerKey", "idA-2");
    Store().SetString("CustomerRewardedKey", "idA-1;;idB-x");
    CustomerMap counts;
    ParseCustomerRewardedData(counts);
    // The stored `idB-x` is unreadable and does not enter the map, so the update of `idB` below
    // appends a new entry. Setting `idA` to 0 keeps it as `idA-0` instead of removing it.
    EXPECT_EQ(counts, (CustomerMap{{"idA", 1}}));

    EXPECT_TRUE(UpdateRewardedCount(counts, "idB", 2));
    EXPECT_TRUE(UpdateRewardedCount(counts, "idA", 0));
    EXPECT_EQ(Store().GetString("CustomerRewardedKey"), "idA-0;idB-2");
    EXPECT_EQ(Store().GetString("CustomerKey"), "idA-2");
    EXPECT_EQ(Store().SaveCount(), 2);

    // Reading a missing text empties the map.
    Store().DeleteKey("CustomerRewardedKey");
    ParseCustomerRewardedData(counts);
    EXPECT_TRUE(counts.empty());
}

TEST_F(CustomerRecordsTest, EntriesThatWouldNotReadBackAreRefused) {
    struct Case {
        const char* id;
        int32_t value;
    };
    // Both separators are forbidden inside an id, and so are negative numbers. For example `id-A`
    // with 1 would be written `id-A-1`, which splits into the id `id` and the unreadable number
    // `A`. `idA` with -1 would become `idA--1`, whose number part is empty.
    const Case cases[] = {{"id;A", 1}, {"id-A", 1}, {"idA", -1}};
    Store().SetString("CustomerKey", "idA-2");
    Store().SetString("CustomerRewardedKey", "idA-1");
    CustomerMap levels{{"idA", 2}};
    CustomerMap counts{{"idA", 1}};
    for (const auto& c : cases) {
        // Emptied for every case, so a message logged by an earlier one cannot satisfy the check
        // below.
        engine::Debug::ClearLines();
        EXPECT_FALSE(UpdateCustomerData(levels, c.id, c.value)) << c.id;
        EXPECT_FALSE(UpdateRewardedCount(counts, c.id, c.value)) << c.id;
        EXPECT_TRUE(engine::Debug::Contains("it would not read back")) << c.id;
    }
    EXPECT_EQ(levels, (CustomerMap{{"idA", 2}}));
    EXPECT_EQ(counts, (CustomerMap{{"idA", 1}}));
    EXPECT_EQ(Store().GetString("CustomerKey"), "idA-2");
    EXPECT_EQ(Store().GetString("CustomerRewardedKey"), "idA-1");
    EXPECT_EQ(Store().SaveCount(), 0);
}

}  // namespace
}  // namespace game
