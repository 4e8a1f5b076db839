// Random and mutated texts through the registry's text readers: they must never fail, and whatever
// they accept must write back and read back the same.
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <set>
#include <string>

#include "engine/core/Random.h"
#include "game/core/CustomerRecords.h"
#include "game/core/Registry.h"
#include "support/EngineFixture.h"

namespace game {
namespace {

constexpr int kRounds = 4000;

// Gives 0 to n - 1, because Range leaves out its upper bound. n must be at least 1 for there to be
// a value to draw.
int Below(int n) {
    return engine::Random::Range(0, n);
}

// Mostly the characters the formats are made of, now and then any byte.
char RandomChar(std::string_view alphabet) {
    // One character in sixteen, on average, is drawn from the whole byte range, including zero
    // bytes and, where char is signed, negative values.
    if (Below(16) == 0) return static_cast<char>(Below(256));
    return alphabet[static_cast<size_t>(Below(static_cast<int>(alphabet.size())))];
}

std::string RandomText(std::string_view alphabet, int maxLength) {
    std::string text;
    // The + 1 makes maxLength itself possible; a draw of 0 gives an empty text.
    const int length = Below(maxLength + 1);
    for (int i = 0; i < length; ++i) text.push_back(RandomChar(alphabet));
    return text;
}

// Applies one to three edits, each working on the result of the one before: insert a character,
// erase one, overwrite one, or repeat the tail. The text is taken by value, so the caller's copy
// stays as it was.
std::string Mutate(std::string text, std::string_view alphabet) {
    const int edits = 1 + Below(3);
    for (int e = 0; e < edits; ++e) {
        // An empty text has no position to draw, so 0 is used: inserting and repeating the tail
        // still work there, while erasing and overwriting are skipped.
        const int at = text.empty() ? 0 : Below(static_cast<int>(text.size()));
        switch (Below(4)) {
            case 0:
                text.insert(text.begin() + at, RandomChar(alphabet));
                break;
            case 1:
                if (!text.empty()) text.erase(text.begin() + at);
                break;
            case 2:
                if (!text.empty()) text[static_cast<size_t>(at)] = RandomChar(alphabet);
                break;
            default:
                // Appends a copy of everything from the position on: "ab-1" at position 2 becomes
                // "ab-1-1". This produces repeated separators and overlong numbers.
                text += text.substr(static_cast<size_t>(at));
                break;
        }
    }
    return text;
}

class TextParserFuzzTest : public testing_support::EngineTest {
protected:
    // The fixed seed gives each test the same texts on every run, so a failure can be reproduced.
    TextParserFuzzTest() { engine::Random::InitState(20240307); }
};

// Builds up to five records with distinct identifiers. An identifier that comes up twice is
// dropped, so the map can be shorter than the drawn count, and the empty identifier is a possible
// key.
CustomerMap RandomCustomerMap() {
    CustomerMap map;
    const int count = Below(6);
    for (int i = 0; i < count; ++i) {
        std::string id = RandomText("abcXYZ_09 ", 6);
        std::erase_if(id, [](char c) { return c == ';' || c == '-'; });  // never in a real identifier
        // Half the values are single digits and the other half spread up to INT32_MAX - 1, so both
        // short and ten-digit numbers get written.
        if (!FindCustomerRecord(map, id)) map.emplace_back(id, Below(2) ? Below(10) : Below(INT32_MAX));
    }
    return map;
}

TEST_F(TextParserFuzzTest, CustomerRecordsNeverFailAndRoundTripWhatTheyAccept) {
    constexpr std::string_view kAlphabet = "ab-;-;0123456789 +\t.";
    int entries = 0;
    for (int round = 0; round < kRounds; ++round) {
        const CustomerMap source = RandomCustomerMap();
        const std::string written = FormatCustomerRecords(source);
        if (round % 4 == 0) {
            ASSERT_EQ(ParseCustomerRecords(written), source) << "'" << written << "'";
        }

        // Odd rounds damage a well-formed text slightly, which keeps it close to the accepted
        // form; even rounds use free text of up to 40 characters.
        const std::string text = round % 2 ? Mutate(written, kAlphabet) : RandomText(kAlphabet, 40);
        const CustomerMap read = ParseCustomerRecords(text);
        std::set<std::string> ids;
        // Whatever was accepted must be storable again: no separator inside an identifier, no
        // negative value and no identifier twice.
        for (const auto& [id, value] : read) {
            ASSERT_EQ(id.find_first_of(";-"), std::string::npos) << "'" << text << "'";
            ASSERT_GE(value, 0) << "'" << text << "'";
            ASSERT_TRUE(ids.insert(id).second) << "repeated '" << id << "' from '" << text << "'";
        }
        // Compares maps rather than texts, since an accepted text need not be spelled the way the
        // formatter writes it.
        ASSERT_EQ(ParseCustomerRecords(FormatCustomerRecords(read)), read) << "'" << text << "'";
        entries += static_cast<int>(read.size());
    }
    // Without a lower bound of 2000 entries, a parser that rejected everything would pass the loop
    // above.
    EXPECT_GT(entries, kRounds / 2);  // the texts reached the accepting paths often
}

// An independent statement of the accepted pause dates.
bool IsAcceptablePauseDate(const std::string& text) {
    static const std::regex shape(R"((\d\d)/(\d\d)/(\d\d\d\d) (\d\d):(\d\d):(\d\d))");
    std::smatch m;
    if (!std::regex_match(text, m, shape)) return false;
    using namespace std::chrono;
    const int y = std::stoi(m[3]);
    // The text puts the month first, then the day, then the year. ok() turns down days the month
    // lacks, such as 02/29 in a common year; year 0 is valid to chrono, so the return line
    // excludes it separately.
    const year_month_day date{year{y}, month{unsigned(std::stoi(m[1]))}, day{unsigned(std::stoi(m[2]))}};
    return y >= 1 && date.ok() && std::stoi(m[4]) < 24 && std::stoi(m[5]) < 60 && std::stoi(m[6]) < 60;
}

engine::LocalDateTime RandomDate() {
    // The day starts as 1 because its upper limit depends on the year and month drawn here. Braces
    // evaluate their entries from left to right, which keeps the sequence of draws fixed.
    engine::LocalDateTime v{1 + Below(9999), 1 + Below(12), 1, Below(24), Below(60), Below(60)};
    v.day = 1 + Below(engine::DaysInMonth(v.year, v.month));
    return v;
}

TEST_F(TextParserFuzzTest, PauseDatesNeverFailAndRoundTripWhatTheyAccept) {
    constexpr std::string_view kAlphabet = "0123456789012345678901/: ";
    int accepted = 0;
    for (int round = 0; round < kRounds; ++round) {
        const engine::LocalDateTime date = RandomDate();
        const std::string written = Registry::FormatPauseDate(date);
        ASSERT_EQ(Registry::ParsePauseDate(written), date) << written;

        // Two rounds in three damage a valid date; the third uses free text of up to 24
        // characters, longer than the 19 of a full date.
        const std::string text = round % 3 ? Mutate(written, kAlphabet) : RandomText(kAlphabet, 24);
        const auto read = Registry::ParsePauseDate(text);
        // Compares in both directions: accepting a bad date fails just as refusing a good one
        // does.
        ASSERT_EQ(read.has_value(), IsAcceptablePauseDate(text)) << "'" << text << "'";
        if (!read) continue;
        ++accepted;
        ASSERT_TRUE(engine::IsValid(*read)) << "'" << text << "'";
        // The fields have fixed widths, so a date has a single accepted spelling and the text
        // itself must come back, not merely an equal date.
        ASSERT_EQ(Registry::FormatPauseDate(*read), text);
    }
    EXPECT_GT(accepted, kRounds / 50);  // the texts reached the accepting path often
}

TEST_F(TextParserFuzzTest, EveryMonthAndDayPairOfSomeYears) {
    // The years cover both ends of the range and the leap rules: 1900 and 2023 have no 29
    // February, 2000 and 2024 do. Months and days run from 00 to 99 to include every two-digit
    // value.
    for (int year : {1, 1900, 2000, 2023, 2024, 9999})
        for (int month = 0; month < 100; ++month)
            for (int day = 0; day < 100; ++day) {
                char text[32];
                std::snprintf(text, sizeof text, "%02d/%02d/%04d 12:30:45", month, day, year);
                ASSERT_EQ(Registry::ParsePauseDate(text).has_value(), IsAcceptablePauseDate(text)) << text;
            }
}

}  // namespace
}  // namespace game
