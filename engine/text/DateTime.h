#pragma once
// A date and time in 100-nanosecond ticks since 0001-01-01 00:00:00, with a
// kind (Unspecified, Utc, Local), in the proleptic Gregorian calendar.
//
// Clock: UtcNow reads an injectable clock (the system clock by default) and
// Now converts it with the local offset (the C library's time zone by
// default); tests replace both.
//
// Texts go through the culture service. Standard formats: "d" "D" "f" "F" "g"
// "G" (the default) "M" "o" (round trip, always invariant) "r" (the web
// header date "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'", invariant, the value as
// it is) "s" "t" "T" "u" "U" "Y". Custom patterns: d dd ddd dddd, M MM MMM
// MMMM, y yy yyy yyyy, h hh H HH, m mm, s ss, f..fffffff, F..FFFFFFF, t tt,
// z zz zzz, K, ':' and '/' (the culture's separators), quoted literals, '\'
// escapes and '%' before a single letter.
//
// Parsing matches the same letters. A text that carries a zone ("Z", an
// offset, or the literal 'GMT' of the header date) is converted to local time
// unless the styles ask for universal time or the round-trip kind. Out of
// range values are logged errors answered with MinValue/MaxValue or false,
// never exceptions.

#include <compare>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/text/Culture.h"
#include "engine/text/EnumNames.h"
#include "engine/text/TimeSpan.h"

namespace engine {

enum class DateTimeKind { Unspecified, Utc, Local };
KELVO_ENUM_NAMES(DateTimeKind, Unspecified, Utc, Local)

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };
KELVO_ENUM_NAMES(DayOfWeek, Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday)

enum class DateTimeStyles : unsigned {
    None = 0,
    AdjustToUniversal = 1,
    AssumeLocal = 2,
    AssumeUniversal = 4,
    RoundtripKind = 8,
    AllowWhiteSpaces = 16,
};
constexpr DateTimeStyles operator|(DateTimeStyles a, DateTimeStyles b) {
    return static_cast<DateTimeStyles>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasStyle(DateTimeStyles set, DateTimeStyles flag) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) != 0;
}

class DateTime {
public:
    static constexpr int64_t MinTicks = 0;
    static constexpr int64_t MaxTicks = 3155378975999999999;       // 9999-12-31 23:59:59.9999999
    static constexpr int64_t UnixEpochTicks = 621355968000000000;  // 1970-01-01

    constexpr DateTime() = default;
    // Ticks outside the range log an error and give MinValue.
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Fields outside their ranges log an error and give MinValue.
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    // False (nothing logged) when a field is out of range.
    static bool TryCreate(int year, int month, int day, int hour, int minute, int second, int millisecond,
                          DateTimeKind kind, DateTime& result);

    static DateTime UtcNow();
    static DateTime Now();
    static DateTime Today();
    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks, DateTimeKind::Unspecified); }
    static DateTime UnixEpoch() { return DateTime(UnixEpochTicks, DateTimeKind::Utc); }
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind);

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);  // 0 for an invalid month or year

    constexpr int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerHour) % 24); }
    int Minute() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMinute) % 60); }
    int Second() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerSecond) % 60); }
    int Millisecond() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMillisecond) % 1000); }
    engine::DayOfWeek DayOfWeek() const;
    int DayOfYear() const;
    DateTime Date() const;
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

    // Results beyond the range clamp to MinValue/MaxValue with an error logged;
    // a NaN amount logs an error and changes nothing.
    DateTime Add(TimeSpan value) const;
    DateTime AddTicks(int64_t value) const;
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;
    TimeSpan Subtract(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
    DateTime Subtract(TimeSpan value) const;

    // Unspecified counts as local for ToUniversalTime and as UTC for ToLocalTime.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    // The 64-bit form that keeps the kind; a local time is stored as UTC and
    // comes back in the reader's time zone.
    int64_t ToBinary() const;
    static DateTime FromBinary(int64_t data);

    int64_t ToUnixTimeSeconds() const;  // of the UTC instant
    int64_t ToUnixTimeMilliseconds() const;
    static DateTime FromUnixTimeSeconds(int64_t seconds);  // Utc
    static DateTime FromUnixTimeMilliseconds(int64_t milliseconds);

    std::string ToString() const;  // "G"
    std::string ToString(std::string_view format, const CultureInfo& culture = Culture::Current()) const;
    // The web header date of the UTC instant: "Tue, 15 Nov 1994 08:12:31 GMT".
    std::string ToHttpDate() const;

    // The culture's general, short and ISO 8601 forms and the header date, leniently.
    static bool TryParse(std::string_view text, DateTime& result, const CultureInfo& culture = Culture::Current(),
                         DateTimeStyles styles = DateTimeStyles::None);
    static bool TryParseExact(std::string_view text, std::string_view format, DateTime& result,
                              const CultureInfo& culture = Culture::Current(),
                              DateTimeStyles styles = DateTimeStyles::None);
    // "ddd, dd MMM yyyy HH:mm:ss 'GMT'" with invariant English names; a Utc result.
    static bool TryParseHttpDate(std::string_view text, DateTime& result);

    friend bool operator==(DateTime a, DateTime b) { return a.ticks_ == b.ticks_; }
    friend std::strong_ordering operator<=>(DateTime a, DateTime b) { return a.ticks_ <=> b.ticks_; }
    friend DateTime operator+(DateTime a, TimeSpan b) { return a.Add(b); }
    friend DateTime operator-(DateTime a, TimeSpan b) { return a.Subtract(b); }
    friend TimeSpan operator-(DateTime a, DateTime b) { return a.Subtract(b); }
    DateTime& operator+=(TimeSpan b) { return *this = Add(b); }
    DateTime& operator-=(TimeSpan b) { return *this = Subtract(b); }

    // The clock: UTC ticks now. The local offset: ticks to add to a UTC time.
    using Clock = std::function<int64_t()>;
    using LocalOffset = std::function<int64_t(int64_t utcTicks)>;
    static void SetClockForTests(Clock clock);
    static void SetLocalOffsetForTests(LocalOffset offset);
    static int64_t LocalOffsetTicks(int64_t utcTicks);
    static void ResetForTests();

private:
    struct Unchecked {};
    constexpr DateTime(Unchecked, int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {}
    DateTime WithTicks(int64_t ticks) const;  // clamped, same kind

    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
