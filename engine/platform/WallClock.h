#pragma once
// The local calendar date and time of the device (the pause date, offline time). Process-wide: the
// system clock unless a test fixes it; the static reset goes back to the system clock.
#include <compare>

namespace engine {

// A local date and time without a time zone, as the player's device shows it.
struct LocalDateTime {
    int year = 1;
    int month = 1;  // 1-12
    int day = 1;    // 1-31
    int hour = 0;   // 0-23
    int minute = 0;
    int second = 0;

    // Field order makes the member-wise comparison chronological for valid values.
    friend auto operator<=>(const LocalDateTime&, const LocalDateTime&) = default;
};

int DaysInMonth(int year, int month);  // 0 for a month outside 1-12
// Years 1-9999 of the proleptic Gregorian calendar, every field in range (no Feb 30, no 24:00).
bool IsValid(const LocalDateTime& value);

// `to` minus `from`, counted on the calendar fields alone: no time zone, no daylight-saving jumps.
double SecondsBetween(const LocalDateTime& from, const LocalDateTime& to);
double HoursBetween(const LocalDateTime& from, const LocalDateTime& to);

class WallClock {
public:
    // The fixed time when one is set, else the system's local time.
    static LocalDateTime Now();
    // An invalid value is refused with a log line.
    static void SetFixed(const LocalDateTime& now);
    static void UseSystem();
    static bool IsFixed();
};

}  // namespace engine
