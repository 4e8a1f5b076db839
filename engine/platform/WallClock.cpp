/*
 * Supplies the local date and time, either from the system or from a fixed value, and does
 * calendar arithmetic on such values. Differences are found by turning both dates into seconds
 * from the same epoch and subtracting. The fixed value is one process-wide variable without a
 * lock, which the registered static reset clears.
 */
#include "engine/platform/WallClock.h"

#include <cstdint>
#include <ctime>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"

namespace engine {
namespace {

std::optional<LocalDateTime> g_Fixed;

const StaticReset s_wallClockReset{"engine.WallClock", [] { WallClock::UseSystem(); }};

// 2000 is a leap year through the 400 rule, while 1900 is not.
bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Days since 1970-01-01 of a proleptic Gregorian date (Hinnant's days_from_civil); valid for any
// year, including ones before the epoch.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Counts years from March, so the leap day falls at the end. For 1970-01-01, y becomes 1969,
    // era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 gives 0.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted by 399 to round down.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

int64_t SecondsSinceEpoch(const LocalDateTime& t) {
    return DaysFromCivil(t.year, t.month, t.day) * 86400 + int64_t{t.hour} * 3600 + int64_t{t.minute} * 60 +
           t.second;
}

}  // namespace

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// The month is checked before DaysInMonth is asked, and the day limit depends on the year: 29
// February passes only in leap years.
bool IsValid(const LocalDateTime& v) {
    return v.year >= 1 && v.year <= 9999 && v.month >= 1 && v.month <= 12 && v.day >= 1 &&
           v.day <= DaysInMonth(v.year, v.month) && v.hour >= 0 && v.hour <= 23 && v.minute >= 0 &&
           v.minute <= 59 && v.second >= 0 && v.second <= 59;
}

// Negative when `to` is earlier. The subtraction is done in integers, so whole seconds stay exact.
double SecondsBetween(const LocalDateTime& from, const LocalDateTime& to) {
    return static_cast<double>(SecondsSinceEpoch(to) - SecondsSinceEpoch(from));
}

double HoursBetween(const LocalDateTime& from, const LocalDateTime& to) {
    return SecondsBetween(from, to) / 3600.0;
}

LocalDateTime WallClock::Now() {
    if (g_Fixed) return *g_Fixed;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) {
        Debug::LogError("WallClock: the system's local time is unavailable; using 01/01/1970 00:00:00");
        return LocalDateTime{1970, 1, 1, 0, 0, 0};
    }
    // A leap second (tm_sec 60) is folded into the minute so the value stays valid.
    return LocalDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                         local.tm_hour,        local.tm_min,     local.tm_sec > 59 ? 59 : local.tm_sec};
}

// A refused value leaves an earlier fixed time in force.
void WallClock::SetFixed(const LocalDateTime& now) {
    if (!IsValid(now)) {
        Debug::LogError("WallClock: refused to fix an invalid date and time; the clock is unchanged");
        return;
    }
    g_Fixed = now;
}

void WallClock::UseSystem() {
    g_Fixed.reset();
}

bool WallClock::IsFixed() {
    return g_Fixed.has_value();
}

}  // namespace engine
