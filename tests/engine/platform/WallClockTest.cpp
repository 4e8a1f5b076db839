/*
 * Checks calendar dates and the clock that supplies them. Validity and differences are tested with
 * hand-picked edge cases, then against the calendar in std::chrono over a wide range of years. The
 * clock tests replace the current time with a fixed one and go back to system time in two ways.
 * The fixed time is shared state, so the fixture resets the statics before and after each test to
 * keep it from leaking into the next.
 */
#include "engine/platform/WallClock.h"

#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"

namespace engine {
namespace {

class WallClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetSink(nullptr);
        Statics::ResetAll();
    }
    void TearDown() override {
        Statics::ResetAll();
        Debug::UseStderr();
    }
};

TEST_F(WallClockTest, ValidityFollowsTheGregorianCalendar) {
    struct Case {
        LocalDateTime value;
        bool valid;
    };
    // 1900 is divisible by 100 but not by 400, so it has no 29 February, while 2000 has one.
    // Second 60 is refused, so leap seconds cannot be expressed, and the accepted years run from 1
    // to 9999.
    const Case cases[] = {
        {{2024, 2, 29, 12, 0, 0}, true},  {{2023, 2, 29, 12, 0, 0}, false},
        {{1900, 2, 29, 12, 0, 0}, false}, {{2000, 2, 29, 12, 0, 0}, true},
        {{2023, 4, 31, 0, 0, 0}, false},  {{2023, 12, 31, 23, 59, 59}, true},
        {{2023, 13, 1, 0, 0, 0}, false},  {{2023, 0, 1, 0, 0, 0}, false},
        {{2023, 1, 0, 0, 0, 0}, false},   {{2023, 1, 1, 24, 0, 0}, false},
        {{2023, 1, 1, 0, 60, 0}, false},  {{2023, 1, 1, 0, 0, 60}, false},
        {{2023, 1, 1, -1, 0, 0}, false},  {{0, 1, 1, 0, 0, 0}, false},
        {{1, 1, 1, 0, 0, 0}, true},       {{9999, 12, 31, 23, 59, 59}, true},
        {{10000, 1, 1, 0, 0, 0}, false},
    };
    for (const auto& c : cases) {
        const auto& v = c.value;
        EXPECT_EQ(IsValid(v), c.valid) << v.year << "-" << v.month << "-" << v.day << " " << v.hour << ":"
                                       << v.minute << ":" << v.second;
    }
}

TEST_F(WallClockTest, DifferencesCountCalendarSeconds) {
    struct Case {
        LocalDateTime from, to;
        double seconds;
    };
    // The sign follows the order of the arguments: an end two hours before the start gives -7200.
    // The last case spans the whole range, 3,652,059 days of 86,400 seconds less one second, which
    // a double still holds exactly.
    const Case cases[] = {
        {{2024, 3, 7, 18, 5, 9}, {2024, 3, 7, 18, 5, 9}, 0},
        {{2023, 12, 31, 23, 59, 59}, {2024, 1, 1, 0, 0, 0}, 1},
        {{2024, 2, 28, 12, 0, 0}, {2024, 3, 1, 12, 0, 0}, 2 * 86400.0},  // leap day counted
        {{2023, 2, 28, 12, 0, 0}, {2023, 3, 1, 12, 0, 0}, 86400.0},
        {{2024, 1, 1, 0, 0, 0}, {2023, 12, 31, 22, 0, 0}, -7200.0},
        // A daylight-saving change in most zones: the fields alone decide.
        {{2024, 3, 31, 1, 30, 0}, {2024, 3, 31, 3, 30, 0}, 7200.0},
        {{1, 1, 1, 0, 0, 0}, {9999, 12, 31, 23, 59, 59}, 315537897599.0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(SecondsBetween(c.from, c.to), c.seconds);
        EXPECT_DOUBLE_EQ(HoursBetween(c.from, c.to), c.seconds / 3600.0);
    }
}

TEST_F(WallClockTest, DifferencesAgreeWithTheChronoCalendarAcrossCenturies) {
    using namespace std::chrono;
    const LocalDateTime origin{2000, 1, 1, 0, 0, 0};
    const sys_days originDays = year{2000} / January / 1;
    int checked = 0;
    // The steps give 271 years, the months 1, 6 and 11, and four days in each. The 31st does not
    // exist in June or November, which leaves 10 valid dates a year, 2710 in all.
    for (int y = 1; y <= 9999; y += 37)
        for (int m = 1; m <= 12; m += 5)
            for (int d : {1, 28, 29, 31}) {
                const year_month_day ymd{year{y}, month{unsigned(m)}, day{unsigned(d)}};
                const LocalDateTime v{y, m, d, 13, 14, 15};
                // Both calendars must also agree on which dates do not exist, so invalid ones are
                // compared before being skipped.
                ASSERT_EQ(IsValid(v), ymd.ok()) << y << "-" << m << "-" << d;
                if (!ymd.ok()) continue;
                // The origin is midnight, so the time of day, 47,655 seconds, is simply added to
                // the whole days, also for dates before 2000, where the day count is negative.
                const auto expected =
                    duration_cast<seconds>(sys_days(ymd) - originDays).count() + 13 * 3600 + 14 * 60 + 15;
                ASSERT_DOUBLE_EQ(SecondsBetween(origin, v), double(expected)) << y << "-" << m << "-" << d;
                ++checked;
            }
    // Guards against a loop that skips nearly everything and passes without having compared much.
    EXPECT_GT(checked, 2000);
}

TEST_F(WallClockTest, ComparisonIsChronological) {
    const LocalDateTime a{2023, 12, 31, 23, 59, 59};
    const LocalDateTime b{2024, 1, 1, 0, 0, 0};
    EXPECT_LT(a, b);
    EXPECT_GT(b, a);
    // The extra parentheses keep the preprocessor from splitting the braced value at its commas
    // into several macro arguments.
    EXPECT_EQ(a, (LocalDateTime{2023, 12, 31, 23, 59, 59}));
    // Here and in the next line the later moment has the smaller value in a lesser field, so an
    // ordering that looked at seconds before minutes, or days before months, would fail.
    EXPECT_LT((LocalDateTime{2024, 1, 1, 0, 0, 1}), (LocalDateTime{2024, 1, 1, 0, 1, 0}));
    EXPECT_LT((LocalDateTime{2024, 1, 31, 0, 0, 0}), (LocalDateTime{2024, 2, 1, 0, 0, 0}));
}

TEST_F(WallClockTest, FixedTimeUntilUseSystemOrReset) {
    EXPECT_FALSE(WallClock::IsFixed());
    // The system time differs on each run, so only its validity can be checked.
    EXPECT_TRUE(IsValid(WallClock::Now()));

    const LocalDateTime fixed{2024, 3, 7, 18, 5, 9};
    WallClock::SetFixed(fixed);
    EXPECT_TRUE(WallClock::IsFixed());
    EXPECT_EQ(WallClock::Now(), fixed);

    WallClock::UseSystem();
    EXPECT_FALSE(WallClock::IsFixed());

    // Fixed again, so that ResetAll has something to undo.
    WallClock::SetFixed(fixed);
    Statics::ResetAll();
    EXPECT_FALSE(WallClock::IsFixed());
}

TEST_F(WallClockTest, AnInvalidFixedTimeIsRefused) {
    const LocalDateTime fixed{2024, 3, 7, 18, 5, 9};
    WallClock::SetFixed(fixed);
    // There is no 30 February, so this call must leave the earlier fixed time in force instead of
    // falling back to the system clock.
    WallClock::SetFixed({2023, 2, 30, 0, 0, 0});
    EXPECT_EQ(WallClock::Now(), fixed);
    EXPECT_TRUE(Debug::Contains("WallClock: refused"));
}

}  // namespace
}  // namespace engine
