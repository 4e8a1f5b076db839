/*
 * Checks how game progress is kept in a preference store. Single values go through to the store on
 * each read and write, while the two accessory lists are read once, kept in memory and written
 * back only by Save. Reset drops that memory, which stands for a new process. Most tests look at
 * the store directly through an in-memory version; the last two use a SQLite file, to show what
 * survives a kill with and without a save.
 */
#include "game/core/Registry.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/Services.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "engine/platform/WallClock.h"
#include "support/EngineFixture.h"

namespace game {
namespace {

using engine::LocalDateTime;
using Strings = std::vector<std::string>;

// Installs an in-memory store and keeps access to it, so a test can compare what the registry says
// with what is stored under the key.
class RegistryTest : public testing_support::EngineTest {
protected:
    RegistryTest() {
        auto store = std::make_unique<engine::MemoryPreferenceStore>();
        // The pointer is taken before the move, because the services own the store afterwards. It
        // is valid only while this store stays installed.
        m_Store = store.get();
        engine::Services::SetPreferences(std::move(store));
    }
    engine::MemoryPreferenceStore& Store() { return *m_Store; }

private:
    engine::MemoryPreferenceStore* m_Store = nullptr;
};

// One row for each integer setting, so the tests can apply the same rule to all of them in a loop.
// The fallback is what the getter returns when the key is missing or holds text.
struct IntProperty {
    const char* key;
    std::function<int32_t()> get;
    std::function<void(int32_t)> set;
    int32_t fallback;
};

// Booleans read as the stored integer > 0, so they fit the same table.
const std::vector<IntProperty>& IntProperties() {
    // A new integer setting needs a row here to be covered by the tests for defaults, writes and
    // mismatched kinds.
    static const std::vector<IntProperty> table = {
        {"CurrentLevelKey", &Registry::CurrentLevelNo, &Registry::SetCurrentLevelNo, 1},
        {"ExtendedLevelLastIndexKey", &Registry::ExtendedLevelLastIndex, &Registry::SetExtendedLevelLastIndex,
         0},
        {"CoinCountKey", &Registry::CoinCount, &Registry::SetCoinCount, 0},
        {"SpeedKey", &Registry::Speed, &Registry::SetSpeed, 38},
        {"BestScoreKey", &Registry::BestScore, &Registry::SetBestScore, 0},
        {"ExtraDoughCountKey", &Registry::ExtraDoughCount, &Registry::SetExtraDoughCount, 0},
        {"ExtraDoughLevelKey", &Registry::ExtraDoughLevel, &Registry::SetExtraDoughLevel, 0},
        {"OfflineEarningLevelKey", &Registry::OfflineEarningLevel, &Registry::SetOfflineEarningLevel, 0},
        {"LastOpenedCustomerIndexKey", &Registry::LastOpenedCustomerIndex,
         &Registry::SetLastOpenedCustomerIndex, -1},
    };
    return table;
}

// Kept apart from the integers because the accessors use bool, although the store holds an
// integer.
struct BoolProperty {
    const char* key;
    std::function<bool()> get;
    std::function<void(bool)> set;
    bool fallback;
};

const std::vector<BoolProperty>& BoolProperties() {
    // The camera is the one row that defaults to true, so it is the one that tells a missing key
    // from a stored 0.
    static const std::vector<BoolProperty> table = {
        {"EarnedInitialMoneyKey", &Registry::EarnedInitialMoney, &Registry::SetEarnedInitialMoney, false},
        {"RateusGivenKey", &Registry::RateusGiven, &Registry::SetRateusGiven, false},
        {"VibrationPrefKey", &Registry::VibrationEnabled, &Registry::SetVibrationEnabled, false},
        {"BurntCanEndKey", &Registry::BurntCanEnd, &Registry::SetBurntCanEnd, false},
        {"CameraKey", &Registry::CameraZoomed, &Registry::SetCameraZoomed, true},
    };
    return table;
}

// No fallback column is needed, since a missing text reads as the empty string in all rows.
struct TextProperty {
    const char* key;
    std::function<std::string()> get;
    std::function<void(std::string_view)> set;
};

const std::vector<TextProperty>& TextProperties() {
    static const std::vector<TextProperty> table = {
        {"LockedCustomerIdKey", &Registry::LockedCustomerId, &Registry::SetLockedCustomerId},
        {"CustomerKey", &Registry::CustomerData, &Registry::SetCustomerData},
        {"CustomerRewardedKey", &Registry::CustomerRewardeds, &Registry::SetCustomerRewardeds},
    };
    return table;
}

TEST_F(RegistryTest, FreshInstallReadsTheDefaults) {
    const LocalDateTime now{2024, 3, 7, 18, 5, 9};
    // With the clock fixed, the pause date's fallback to the current time can be compared exactly.
    engine::WallClock::SetFixed(now);
    for (const auto& p : IntProperties()) EXPECT_EQ(p.get(), p.fallback) << p.key;
    for (const auto& p : BoolProperties()) EXPECT_EQ(p.get(), p.fallback) << p.key;
    for (const auto& p : TextProperties()) EXPECT_EQ(p.get(), "") << p.key;
    // Sound has three readings: on, off and not chosen yet. A fresh install must give the last,
    // not off.
    EXPECT_EQ(Registry::SoundEnabled(), std::nullopt);
    EXPECT_EQ(Registry::PauseDate(), now);
    EXPECT_TRUE(Registry::OwnedAccessories().empty());
    EXPECT_TRUE(Registry::EquippedAccessories().empty());
    // Reading never writes.
    EXPECT_EQ(Store().KeyCount(), 0u);
}

// Writes are checked in both directions: set through the registry and read from the store, then
// changed in the store and read through the registry. The second half shows that these values are
// not cached.
TEST_F(RegistryTest, SettersWriteTheirKeyAtOnceWithoutFlushing) {
    for (const auto& p : IntProperties()) {
        p.set(-7);
        // The odd default cannot be mistaken for the written value, so a key that was never
        // written fails the check.
        EXPECT_EQ(Store().GetInt(p.key, 12345), -7) << p.key;
        Store().SetInt(p.key, 41);
        EXPECT_EQ(p.get(), 41) << p.key;
    }
    for (const auto& p : BoolProperties()) {
        p.set(true);
        EXPECT_EQ(Store().GetInt(p.key, 12345), 1) << p.key;
        p.set(false);
        EXPECT_EQ(Store().GetInt(p.key, 12345), 0) << p.key;
    }
    for (const auto& p : TextProperties()) {
        p.set("some text");
        EXPECT_EQ(Store().GetString(p.key, "unset"), "some text") << p.key;
        Store().SetString(p.key, "from the store");
        EXPECT_EQ(p.get(), "from the store") << p.key;
    }
    Registry::SetSoundEnabled(true);
    EXPECT_EQ(Store().GetInt("SoundPrefKey", 12345), 1);
    Registry::SetPauseDate({2024, 3, 7, 18, 5, 9});
    EXPECT_EQ(Store().GetString("PauseDateKey"), "03/07/2024 18:05:09");
    // None of the setters above may flush; that is left to Save.
    EXPECT_EQ(Store().SaveCount(), 0);
}

// Any positive number is true, while 0 and negative numbers are false. A stored 0 therefore
// overrides the camera's default of true.
TEST_F(RegistryTest, BooleansAreTrueOnlyAboveZero) {
    for (const auto& p : BoolProperties()) {
        for (int stored : {1, 7, INT32_MAX}) {
            Store().SetInt(p.key, stored);
            EXPECT_TRUE(p.get()) << p.key << " " << stored;
        }
        for (int stored : {0, -1, INT32_MIN}) {
            Store().SetInt(p.key, stored);
            EXPECT_FALSE(p.get()) << p.key << " " << stored;
        }
    }
}

// Text such as 12 under an integer key is not parsed as a number, and a number under a text key is
// not turned into text. A mismatch reads as if the key were missing.
TEST_F(RegistryTest, AValueOfTheOtherKindReadsAsTheDefault) {
    engine::WallClock::SetFixed({2024, 1, 2, 3, 4, 5});
    for (const auto& p : IntProperties()) {
        Store().SetString(p.key, "12");
        EXPECT_EQ(p.get(), p.fallback) << p.key;
    }
    for (const auto& p : BoolProperties()) {
        Store().SetString(p.key, "1");
        EXPECT_EQ(p.get(), p.fallback) << p.key;
    }
    for (const auto& p : TextProperties()) {
        Store().SetInt(p.key, 3);
        EXPECT_EQ(p.get(), "") << p.key;
    }
    Store().SetString("SoundPrefKey", "1");
    EXPECT_EQ(Registry::SoundEnabled(), std::nullopt);
    // The digits resemble a date, but a number under this key still falls back to the clock.
    Store().SetInt("PauseDateKey", 20240307);
    EXPECT_EQ(Registry::PauseDate(), (LocalDateTime{2024, 1, 2, 3, 4, 5}));
}

// Negative numbers mean that no choice was made, 0 is off, and anything above 0 is on.
TEST_F(RegistryTest, SoundChoiceReadsFromTheStoredNumber) {
    struct Case {
        std::optional<int> stored;
        std::optional<bool> expected;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt},
        {-5, std::nullopt},
        {-1, std::nullopt},
        {0, false},
        {1, true},
        {7, true},
    };
    for (const auto& c : cases) {
        // Clears what the previous row stored, so the row without a value really tests a missing
        // key.
        Store().DeleteKey("SoundPrefKey");
        if (c.stored) Store().SetInt("SoundPrefKey", *c.stored);
        EXPECT_EQ(Registry::SoundEnabled(), c.expected) << (c.stored ? std::to_string(*c.stored) : "missing");
    }
}

// Passing no value logs a message and leaves the stored 0 alone. It does not clear the earlier
// choice, so sound cannot be set back to undecided this way.
TEST_F(RegistryTest, SoundChoiceWritesOnlyDefiniteValues) {
    Registry::SetSoundEnabled(std::optional<bool>(false));
    EXPECT_EQ(Store().GetInt("SoundPrefKey", 12345), 0);
    EXPECT_EQ(Registry::SoundEnabled(), false);

    Registry::SetSoundEnabled(std::optional<bool>());
    EXPECT_EQ(Store().GetInt("SoundPrefKey", 12345), 0);
    EXPECT_TRUE(engine::Debug::Contains("Registry: SoundEnabled was given no value"));
}

// The stored form is month/day/year and a 24-hour time, with each part padded. Text must match
// that form exactly and also name a real date; otherwise the getter returns the current time.
TEST_F(RegistryTest, PauseDateRoundTripsAndUnreadableTextReadsAsNow) {
    const LocalDateTime now{2025, 6, 1, 8, 0, 0};
    engine::WallClock::SetFixed(now);

    Store().SetString("PauseDateKey", "12/31/2023 23:59:59");
    EXPECT_EQ(Registry::PauseDate(), (LocalDateTime{2023, 12, 31, 23, 59, 59}));
    Registry::SetPauseDate({2023, 12, 31, 23, 59, 59});
    EXPECT_EQ(Store().GetString("PauseDateKey"), "12/31/2023 23:59:59");
    // 2024 is a leap year, so February 29 must survive the round trip, while the same day in 2023
    // is rejected below.
    Registry::SetPauseDate({2024, 2, 29, 0, 0, 0});
    EXPECT_EQ(Registry::PauseDate(), (LocalDateTime{2024, 2, 29, 0, 0, 0}));

    const char* unreadable[] = {
        "",
        "garbage",
        "13/01/2024 00:00:00",   // month 13
        "02/30/2024 10:00:00",   // no Feb 30
        "02/29/2023 10:00:00",   // not a leap year
        "12/31/2023 24:00:00",   // hour 24
        "12/31/2023 23:60:00",   // minute 60
        "00/10/2024 10:00:00",   // month 0
        "12/31/0000 10:00:00",   // year 0
        "2023-12-31 23:59:59",   // another form
        "1/2/2024 1:02:03",      // digits not padded
        "12/31/2023 23:59:59 ",  // trailing blank
        " 12/31/2023 23:59:59",  // leading blank
        "12/31/2023T23:59:59",   // wrong separator
        "12/31/2023 23:59",      // no seconds
        "+2/31/2023 23:59:59",   // a sign is not a digit
    };
    // The fixed time is in 2025 and matches none of the texts, so a lenient parse would show up as
    // a different date.
    for (const char* text : unreadable) {
        Store().SetString("PauseDateKey", text);
        EXPECT_EQ(Registry::PauseDate(), now) << "'" << text << "'";
    }
}

// Month 13 is refused with a message and the earlier valid date stays. Storing it would leave text
// that the getter could only read as the current time.
TEST_F(RegistryTest, AnInvalidPauseDateIsNotStored) {
    Registry::SetPauseDate({2024, 3, 7, 18, 5, 9});
    Registry::SetPauseDate({2024, 13, 7, 18, 5, 9});
    EXPECT_EQ(Store().GetString("PauseDateKey"), "03/07/2024 18:05:09");
    EXPECT_TRUE(engine::Debug::Contains("Registry: PauseDate was given an invalid date"));
}

// Empty pieces vanish on reading: a;;b gives a and b, and ;x;;y; gives x and y. The last piece
// needs no separator after it.
TEST_F(RegistryTest, ListsReadOnFirstUseDroppingEmptyPieces) {
    Store().SetString("OwnedAccessoriesKey", "a;;b");
    Store().SetString("EquippedAccessoriesKey", ";x;;y;");
    // Any member counts as first use; later store changes are not re-read.
    EXPECT_EQ(Registry::CoinCount(), 0);
    // The lists were already loaded by the CoinCount call, so this change must stay unseen until
    // Reset.
    Store().SetString("OwnedAccessoriesKey", "other;");
    EXPECT_EQ(Registry::OwnedAccessories(), (Strings{"a", "b"}));
    EXPECT_EQ(Registry::EquippedAccessories(), (Strings{"x", "y"}));
    EXPECT_TRUE(Registry::IsOwnedAccessory("a"));
    EXPECT_FALSE(Registry::IsOwnedAccessory("other"));
    EXPECT_FALSE(Registry::IsOwnedAccessory(""));

    // A reset is a fresh process: the next use reads the store again.
    Registry::Reset();
    EXPECT_EQ(Registry::OwnedAccessories(), (Strings{"other"}));
}

// Save writes both lists on each call, even when they are empty, and then flushes the store. The
// list a, b is written as a;b; with a separator after the last item too.
TEST_F(RegistryTest, SaveWritesEachIdentifierFollowedBySeparator) {
    Registry::Save();
    // The default differs from the empty string, so this shows that the key was written and is not
    // just missing.
    EXPECT_EQ(Store().GetString("OwnedAccessoriesKey", "unset"), "");
    EXPECT_EQ(Store().GetString("EquippedAccessoriesKey", "unset"), "");
    EXPECT_EQ(Store().SaveCount(), 1);

    Registry::AddToOwnedAccessories("a");
    Registry::AddToOwnedAccessories("b");
    Registry::AddToEquippedAccessories("b");
    EXPECT_EQ(Store().GetString("OwnedAccessoriesKey", "unset"), "");  // memory only until Save
    EXPECT_TRUE(Registry::Save());
    EXPECT_EQ(Store().GetString("OwnedAccessoriesKey"), "a;b;");
    EXPECT_EQ(Store().GetString("EquippedAccessoriesKey"), "b;");
    EXPECT_EQ(Store().SaveCount(), 2);

    // Forgetting the memory forces both lists to come back from the stored text, which closes the
    // round trip.
    Registry::Reset();
    EXPECT_EQ(Registry::OwnedAccessories(), (Strings{"a", "b"}));
    EXPECT_EQ(Registry::EquippedAccessories(), (Strings{"b"}));

    // A failed flush is passed on as the return value, so a caller can learn that nothing was
    // committed.
    Store().SetSaveFails(true);
    EXPECT_FALSE(Registry::Save());
}

// Adding checks for an existing copy, so a, b, a gives a, b in the order of first adding. Loading
// does not remove duplicates, which is why removal has to take all copies and not stop at the
// first.
TEST_F(RegistryTest, AddingKeepsOneCopyAndRemovingTakesEveryCopy) {
    Registry::AddToOwnedAccessories("a");
    Registry::AddToOwnedAccessories("b");
    Registry::AddToOwnedAccessories("a");
    EXPECT_EQ(Registry::OwnedAccessories(), (Strings{"a", "b"}));
    Registry::AddToEquippedAccessories("a");
    Registry::AddToEquippedAccessories("a");
    EXPECT_EQ(Registry::EquippedAccessories(), (Strings{"a"}));
    EXPECT_TRUE(Registry::IsEquippedAccessory("a"));
    Registry::RemoveFromEquippedAccessories("a");
    EXPECT_FALSE(Registry::IsEquippedAccessory("a"));
    // Removing something that is not in the list does nothing.
    Registry::RemoveFromEquippedAccessories("not there");
    EXPECT_TRUE(Registry::EquippedAccessories().empty());
    EXPECT_TRUE(Registry::IsOwnedAccessory("a"));  // unequipping does not disown

    // Stored text may hold an identifier twice; removal takes both.
    Registry::Reset();
    // Written after Reset and before the next use, so the registry loads this text when it is next
    // asked.
    Store().SetString("EquippedAccessoriesKey", "x;y;x;");
    EXPECT_EQ(Registry::EquippedAccessories(), (Strings{"x", "y", "x"}));
    Registry::RemoveFromEquippedAccessories("x");
    EXPECT_EQ(Registry::EquippedAccessories(), (Strings{"y"}));
}

// The separator is not escaped in the stored text. An empty identifier would be dropped on
// reading, a;b would come back as two items, and a lone separator as none, so all three are
// refused on entry.
TEST_F(RegistryTest, IdentifiersThatWouldNotReadBackAreRefused) {
    for (const char* bad : {"", "a;b", ";"}) {
        // Clears the message of the previous identifier, so that each one has to produce its own.
        engine::Debug::ClearLines();
        Registry::AddToOwnedAccessories(bad);
        Registry::AddToEquippedAccessories(bad);
        EXPECT_TRUE(engine::Debug::Contains("refused the identifier")) << "'" << bad << "'";
    }
    // Shows that the refused identifiers reached neither list.
    EXPECT_TRUE(Registry::OwnedAccessories().empty());
    EXPECT_TRUE(Registry::EquippedAccessories().empty());
}

// Runs the registry on a real database file in a temporary directory. Launch and Kill stand for
// one life of the process, and the file is the only thing that carries over from one to the next.
class RegistryFileTest : public testing_support::EngineTest {
protected:
    RegistryFileTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kr_registry_XXXXXX").string();
        // mkdtemp fills in the X characters in place and creates the directory. If it fails, m_Dir
        // stays empty and Launch reports the failure.
        if (mkdtemp(pattern.data())) m_Dir = pattern;
    }
    ~RegistryFileTest() override {
        // Swapping the store releases the database before its directory is deleted.
        engine::Services::SetPreferences(std::make_unique<engine::MemoryPreferenceStore>());
        std::error_code ec;
        // The overload with an error code does not throw, so a failed cleanup cannot end the test
        // program from this destructor.
        if (!m_Dir.empty()) std::filesystem::remove_all(m_Dir, ec);
    }

    // Opens the same file each time, so a second launch sees what the first one committed.
    void Launch() {
        ASSERT_FALSE(m_Dir.empty());
        auto store = engine::SqlitePreferenceStore::Open(m_Dir + "/prefs.db");
        // A store that could not keep its data on disk would make the tests below meaningless.
        ASSERT_TRUE(store->IsPersistent());
        engine::Services::SetPreferences(std::move(store));
    }
    // The process dies: the store closes without saving (its unsaved writes roll back) and the
    // registry's memory is gone. The store goes first so the next one can take the file.
    void Kill() {
        engine::Services::SetPreferences(std::make_unique<engine::MemoryPreferenceStore>());
        Registry::Reset();
    }

private:
    // Empty when no directory could be created.
    std::string m_Dir;
};

// The save commits the item kept and 50 coins. The later item and the 75 coins take different
// paths, one staying in the registry's memory and the other in the store's pending writes, and the
// kill must lose both.
TEST_F(RegistryFileTest, WhatIsNotSavedIsLostOnKill) {
    Launch();
    Registry::AddToOwnedAccessories("kept");
    Registry::SetCoinCount(50);
    ASSERT_TRUE(Registry::Save());
    Registry::AddToOwnedAccessories("lost");
    Registry::AddToEquippedAccessories("lost");
    Registry::SetCoinCount(75);
    Kill();

    Launch();
    EXPECT_EQ(Registry::OwnedAccessories(), (Strings{"kept"}));
    EXPECT_TRUE(Registry::EquippedAccessories().empty());
    EXPECT_EQ(Registry::CoinCount(), 50);
}

// Setters leave their values pending in the store, and the list lives in memory. A single Save has
// to commit both kinds, or the relaunch would read the defaults.
TEST_F(RegistryFileTest, UnsavedSetterValuesGoWithTheNextSave) {
    Launch();
    Registry::SetCurrentLevelNo(4);
    Registry::SetPauseDate({2024, 3, 7, 18, 5, 9});
    Registry::AddToEquippedAccessories("hat");
    ASSERT_TRUE(Registry::Save());
    Kill();

    Launch();
    EXPECT_EQ(Registry::CurrentLevelNo(), 4);
    EXPECT_EQ(Registry::PauseDate(), (LocalDateTime{2024, 3, 7, 18, 5, 9}));
    EXPECT_TRUE(Registry::IsEquippedAccessory("hat"));
}

}  // namespace
}  // namespace game
