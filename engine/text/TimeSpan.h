#pragma once
// A signed time interval in 100-nanosecond ticks.
//
// Texts: "c" (the default) is [-][d.]hh:mm:ss[.fffffff], the fraction only
// when there is one; "g" is [-][d:]h:mm:ss[.FFFFFFF] and "G" is
// [-]d:hh:mm:ss.fffffff, both with the culture's decimal separator. Custom
// patterns take d..dddddddd, h/hh, m/mm, s/ss, f..fffffff, F..FFFFFFF,
// quoted literals and '\' escapes; other characters are copied.
//
// The From* functions take doubles: NaN gives zero and a value beyond the
// range gives MinValue/MaxValue, each with an error logged, never undefined
// conversions.

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/text/Culture.h"

namespace engine {

class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 600'000'000;
    static constexpr int64_t TicksPerHour = 36'000'000'000;
    static constexpr int64_t TicksPerDay = 864'000'000'000;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
    TimeSpan(int hours, int minutes, int seconds);
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    static constexpr TimeSpan Zero() { return TimeSpan(); }
    static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }
    static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }

    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
    static TimeSpan FromDays(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMilliseconds(double value);

    constexpr int64_t Ticks() const { return ticks_; }
    constexpr int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>((ticks_ / TicksPerHour) % 24); }
    constexpr int Minutes() const { return static_cast<int>((ticks_ / TicksPerMinute) % 60); }
    constexpr int Seconds() const { return static_cast<int>((ticks_ / TicksPerSecond) % 60); }
    constexpr int Milliseconds() const { return static_cast<int>((ticks_ / TicksPerMillisecond) % 1000); }

    constexpr double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }

    // Saturating: an interval beyond the range becomes MinValue/MaxValue (with an error logged).
    TimeSpan Add(TimeSpan other) const;
    TimeSpan Subtract(TimeSpan other) const;
    TimeSpan Negate() const;
    TimeSpan Duration() const;

    std::string ToString() const;
    std::string ToString(std::string_view format, const CultureInfo& culture = Culture::Current()) const;

    // [blanks][-]{ d | [d.]hh:mm[:ss[.fffffff]] | d:hh:mm[:ss[.fffffff]] }[blanks],
    // hours below 24, minutes and seconds below 60, at most 7 fraction digits.
    static bool TryParse(std::string_view text, TimeSpan& result, const CultureInfo& culture = Culture::Current());

    friend constexpr bool operator==(TimeSpan a, TimeSpan b) { return a.ticks_ == b.ticks_; }
    friend constexpr auto operator<=>(TimeSpan a, TimeSpan b) { return a.ticks_ <=> b.ticks_; }
    friend TimeSpan operator+(TimeSpan a, TimeSpan b) { return a.Add(b); }
    friend TimeSpan operator-(TimeSpan a, TimeSpan b) { return a.Subtract(b); }
    TimeSpan operator-() const { return Negate(); }
    TimeSpan& operator+=(TimeSpan o) { return *this = Add(o); }
    TimeSpan& operator-=(TimeSpan o) { return *this = Subtract(o); }

    // Ticks of an interval in units, guarded against NaN and overflow.
    static TimeSpan FromUnits(double value, int64_t ticksPerUnit);

private:
    int64_t ticks_ = 0;
};

}  // namespace engine
