/*
 * Stores typed preferences in memory, where a key holds one type at a time and saving can be told
 * to fail so that callers' error paths can be exercised.
 */
#include "engine/platform/MemoryPreferenceStore.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

TEST(MemoryPreferenceStoreTest, KeysKeepTheirTypeAndSaveCanBeMadeToFail) {
    Debug::Reset();
    MemoryPreferenceStore store;
    store.SetInt("CoinKey", 500);
    store.SetFloat("SpeedKey", 2.5f);
    store.SetString("CustomerKey", "idA-2;idB-0");
    EXPECT_EQ(store.GetInt("CoinKey"), 500);
    EXPECT_EQ(store.GetFloat("CoinKey", -1.0f), -1.0f);  // another type reads as the default
    EXPECT_EQ(store.GetString("SpeedKey", "none"), "none");
    EXPECT_EQ(store.GetString("CustomerKey"), "idA-2;idB-0");
    // Writing a string over the integer 500 changes the type of the key, so the integer read now
    // gives its default of 9.
    store.SetString("CoinKey", "text");
    EXPECT_EQ(store.GetInt("CoinKey", 9), 9);

    EXPECT_TRUE(store.Save());
    store.SetSaveFails(true);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(Debug::Contains("could not be saved"));

    store.DeleteKey("CoinKey");
    EXPECT_FALSE(store.HasKey("CoinKey"));
    store.DeleteAll();
    EXPECT_EQ(store.KeyCount(), 0u);
}

}  // namespace
}  // namespace engine
