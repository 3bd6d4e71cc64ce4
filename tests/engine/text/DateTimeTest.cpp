/*
 * Checks dates and time spans, both held as whole ticks of 100 nanoseconds: calendar fields,
 * arithmetic, conversion between UTC and local time, and reading and writing text. The date tests
 * run on a fixture that replaces the process-wide clock and local offset and puts them back
 * afterwards; the time span tests need neither and use plain tests. Expected hours therefore
 * follow from a local time two hours ahead of UTC, unless a test changes the offset. Where bad
 * input is meant to be logged, a log capture counts the errors, so a call that logs too much or
 * too little fails as well.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/text/DateTime.h"
#include "tests/engine/platform/PlatformTestUtil.h"

using namespace engine;

namespace {

// Ticks in one hour, for writing local offsets.
constexpr int64_t kHour = TimeSpan::TicksPerHour;

// A fixed clock and a fixed local offset, so every run reads the same "now".
class DateTimeTest : public ::testing::Test {
protected:
    // Both hooks read the fixture's members at each call, so a test can move the clock or change
    // the zone by assigning to them. The offset hook ignores the instant it is given, so there is
    // no daylight saving time here.
    void SetUp() override {
        DateTime::SetLocalOffsetForTests([this](int64_t) { return offset; });
        DateTime::SetClockForTests([this] { return clockTicks; });
    }
    // The hooks hold a pointer to this fixture and must be gone before it is destroyed. The
    // culture is reset too, because one test switches it for the whole process.
    void TearDown() override {
        DateTime::ResetForTests();
        Culture::ResetForTests();
    }
    // Local time is UTC+2, so 12:00 UTC reads as 14:00.
    int64_t offset = 2 * kHour;
    // 14:07:09.123 UTC, which is 16:07:09.123 local time on the same day.
    int64_t clockTicks = DateTime(2024, 3, 5, 14, 7, 9, 123, DateTimeKind::Utc).Ticks();
};

TEST_F(DateTimeTest, CalendarFieldsRoundTrip) {
    struct Case {
        int y, mo, d, h, mi, s, ms;
        DayOfWeek dow;
        int dayOfYear;
    };
    // The rows cover both ends of the range and the leap year rules. 29 February 2000 is day 31 +
    // 29 = 60, while 1900 has no leap day, so its 28 February is day 59 and the last of the month.
    // 2024 ends on day 366.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0, DayOfWeek::Monday, 1},
        {1970, 1, 1, 0, 0, 0, 0, DayOfWeek::Thursday, 1},
        {2000, 2, 29, 12, 30, 45, 500, DayOfWeek::Tuesday, 60},
        {1900, 2, 28, 23, 59, 59, 999, DayOfWeek::Wednesday, 59},
        {2024, 12, 31, 1, 2, 3, 4, DayOfWeek::Tuesday, 366},
        {9999, 12, 31, 23, 59, 59, 999, DayOfWeek::Friday, 365},
    };
    for (const auto& c : cases) {
        DateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms);
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.mo);
        EXPECT_EQ(t.Day(), c.d);
        EXPECT_EQ(t.Hour(), c.h);
        EXPECT_EQ(t.Minute(), c.mi);
        EXPECT_EQ(t.Second(), c.s);
        EXPECT_EQ(t.Millisecond(), c.ms);
        EXPECT_EQ(t.DayOfWeek(), c.dow) << c.y << "-" << c.mo << "-" << c.d;
        EXPECT_EQ(t.DayOfYear(), c.dayOfYear);
    }
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
}

TEST_F(DateTimeTest, ConsecutiveDaysWalkTheCalendar) {
    // 365 * 202 = 73730 steps lead from the end of 1899 into 2101, past 1900 and 2100, which are
    // not leap years, and 2000, which is.
    DateTime t(1899, 12, 31);
    for (int i = 0; i < 365 * 202; ++i) {
        DateTime next = t.AddDays(1);
        bool newMonth = t.Day() == DateTime::DaysInMonth(t.Year(), t.Month());
        if (newMonth) {
            // Assertions that stop the test, since one wrong day would make thousands of later
            // steps fail too.
            ASSERT_EQ(next.Day(), 1);
            ASSERT_EQ(next.Month(), t.Month() == 12 ? 1 : t.Month() + 1);
        } else {
            ASSERT_EQ(next.Day(), t.Day() + 1);
            ASSERT_EQ(next.Month(), t.Month());
        }
        // Weekdays run from 0 to 6, and the remainder takes 6 back to 0.
        ASSERT_EQ(static_cast<int>(next.DayOfWeek()), (static_cast<int>(t.DayOfWeek()) + 1) % 7);
        t = next;
    }
    EXPECT_EQ(DateTime::DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2000, 2), 29);
    // A month that does not exist has 0 days.
    EXPECT_EQ(DateTime::DaysInMonth(2000, 13), 0);
}

TEST_F(DateTimeTest, InvalidFieldsAreRefusedNotUndefined) {
    kelvo_test::LogCapture log;
    DateTime out;
    // TryCreate reports through its result alone. The constructors further down cannot, so they
    // log an error and become MinValue; the final count of 2 shows that the three TryCreate calls
    // logged nothing.
    EXPECT_FALSE(DateTime::TryCreate(2001, 2, 29, 0, 0, 0, 0, DateTimeKind::Utc, out));
    EXPECT_FALSE(DateTime::TryCreate(2001, 1, 1, 24, 0, 0, 0, DateTimeKind::Utc, out));
    EXPECT_FALSE(DateTime::TryCreate(0, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc, out));
    EXPECT_EQ(DateTime(2001, 13, 1), DateTime::MinValue());
    EXPECT_EQ(DateTime(int64_t{-5}), DateTime::MinValue());
    EXPECT_EQ(log.Count(LogType::Error), 2);
}

TEST_F(DateTimeTest, ClockIsInjectable) {
    EXPECT_EQ(DateTime::UtcNow().Ticks(), clockTicks);
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::Now().Ticks(), clockTicks + offset);
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::Today(), DateTime(2024, 3, 5));
    // The clock hook is asked again on each call, so second 9 becomes 10 without installing it
    // anew.
    clockTicks += TimeSpan::TicksPerSecond;
    EXPECT_EQ(DateTime::UtcNow().Second(), 10);

    // With the hooks removed the system clock is read, so only a lower bound can be checked.
    DateTime::ResetForTests();
    DateTime real = DateTime::UtcNow();
    EXPECT_GT(real.Year(), 2020);
}

TEST_F(DateTimeTest, ArithmeticAndComparison) {
    DateTime t(2024, 1, 31, 10, 0, 0);
    // 1.5 s * 10,000,000 ticks; on the next line, 0.25 ms * 10,000.
    EXPECT_EQ(t.AddSeconds(1.5).Ticks() - t.Ticks(), 15'000'000);
    EXPECT_EQ(t.AddMilliseconds(0.25).Ticks() - t.Ticks(), 2'500);
    // A day that the target month lacks becomes that month's last day: 31 January turns into 29
    // February, and two months back into 30 November.
    EXPECT_EQ(t.AddMonths(1), DateTime(2024, 2, 29, 10, 0, 0));
    EXPECT_EQ(t.AddMonths(-2), DateTime(2023, 11, 30, 10, 0, 0));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    // Two days and not one, because 29 February 2024 lies between.
    EXPECT_EQ((DateTime(2024, 3, 1) - DateTime(2024, 2, 28)).TotalDays(), 2.0);
    EXPECT_EQ(t + TimeSpan(1, 0, 0), DateTime(2024, 1, 31, 11, 0, 0));
    EXPECT_EQ(t - TimeSpan(10, 0, 0), DateTime(2024, 1, 31));
    // Comparisons look at ticks only, as the kind does not change the wall time.
    EXPECT_EQ(DateTime(5, DateTimeKind::Utc), DateTime(5, DateTimeKind::Local));
    EXPECT_LT(DateTime(2020, 1, 1), DateTime(2020, 1, 2));

    kelvo_test::LogCapture log;
    // Adding NaN leaves the time as it was. The three results out of range stop at the nearest
    // limit. Each of the four calls logs one error.
    EXPECT_EQ(t.AddDays(std::nan("")), t);
    EXPECT_EQ(t.AddYears(20000), DateTime::MaxValue());
    EXPECT_EQ(t.AddDays(-1e9), DateTime::MinValue());
    EXPECT_EQ(DateTime::MaxValue().AddTicks(1), DateTime::MaxValue());
    EXPECT_EQ(log.Count(LogType::Error), 4);

    // Past 2^53 ticks whole units are added exactly, not through a double product.
    EXPECT_EQ(DateTime(0).AddSeconds(315537897599.0).Ticks(), 3155378975990000000);
    // Doubles of this size lie 512 apart and this count is no multiple of 512, so no double could
    // hold it.
    EXPECT_EQ(DateTime(0).AddMilliseconds(315537897599999.0).Ticks(), 3155378975999990000);
    // MaxValue is one tick short of a full second, so 9,999,999 ticks remain.
    EXPECT_EQ(DateTime::MaxValue().AddSeconds(-315537897599.0).Ticks(), 9999999);
    EXPECT_EQ(t.AddDays(-1.5), DateTime(2024, 1, 29, 22, 0, 0));
}

TEST_F(DateTimeTest, DigitRunsPastWhatAFieldHoldsAreRefused) {
    DateTime t;
    // Twenty nines do not fit in 64 bits, and the eleven on the next line do not fit in 32.
    EXPECT_FALSE(DateTime::TryParseExact("99999999999999999999", "yyyyyyyyyyyyyyyyyyyy", t, Culture::Current()));
    EXPECT_FALSE(DateTime::TryParseExact("2024-03-05 99999999999", "yyyy-MM-dd yyyyyyyyyyy", t, Culture::Current()));
    // Just as many digits as the first text, but the value is only 2024: length alone is no reason
    // to refuse.
    ASSERT_TRUE(DateTime::TryParseExact("00000000000000002024", "yyyyyyyyyyyyyyyyyyyy", t, Culture::Current()));
    EXPECT_EQ(t.Year(), 2024);
}

TEST_F(DateTimeTest, KindConversionsUseTheLocalOffset) {
    DateTime utc(2024, 6, 1, 12, 0, 0, DateTimeKind::Utc);
    DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local.Hour(), 14);
    // Equality ignores the kind, so the next line checks it separately.
    EXPECT_EQ(local.ToUniversalTime(), utc);
    EXPECT_EQ(local.ToUniversalTime().Kind(), DateTimeKind::Utc);
    // Unspecified is taken as local going to UTC, and as UTC going to local.
    EXPECT_EQ(DateTime(2024, 6, 1, 12, 0, 0).ToUniversalTime().Hour(), 10);
    EXPECT_EQ(DateTime(2024, 6, 1, 12, 0, 0).ToLocalTime().Hour(), 14);
    // SpecifyKind changes the label only; the hour stays 12.
    EXPECT_EQ(DateTime::SpecifyKind(utc, DateTimeKind::Local).Hour(), 12);
}

TEST_F(DateTimeTest, BinaryFormKeepsKindAndInstant) {
    DateTime utc(2024, 6, 1, 12, 0, 0, 5, DateTimeKind::Utc);
    DateTime unspecified(2024, 6, 1, 12, 0, 0, 5);
    DateTime local(2024, 6, 1, 12, 0, 0, 5, DateTimeKind::Local);
    // The offset stays the same within this loop, so local times must come back with equal ticks
    // as well.
    for (DateTime t : {utc, unspecified, local, DateTime::MinValue(), DateTime::MaxValue()}) {
        DateTime back = DateTime::FromBinary(t.ToBinary());
        EXPECT_EQ(back.Ticks(), t.Ticks());
        EXPECT_EQ(back.Kind(), t.Kind());
    }
    // The kind sits in the top two bits and UTC sets bit 62. The largest tick count, about
    // 3.16e18, is below 2^62, so the two never mix.
    EXPECT_EQ(utc.ToBinary(), static_cast<int64_t>(static_cast<uint64_t>(utc.Ticks()) | 0x4000000000000000ULL));
    // Read in another time zone, a local time keeps its instant.
    int64_t bin = local.ToBinary();
    // 12:00 at +2 is 10:00 UTC, which reads as 15:00 once the offset is +5.
    offset = 5 * kHour;
    DateTime moved = DateTime::FromBinary(bin);
    EXPECT_EQ(moved.Hour(), 15);
    EXPECT_EQ(moved.Kind(), DateTimeKind::Local);

    kelvo_test::LogCapture log;
    // All 62 tick bits are set, which is more than MaxValue holds.
    EXPECT_EQ(DateTime::FromBinary(0x3FFFFFFFFFFFFFFFLL), DateTime::MinValue());
    EXPECT_EQ(log.Count(LogType::Error), 1);
}

TEST_F(DateTimeTest, StandardAndCustomTexts) {
    DateTime t(2024, 3, 5, 14, 7, 9, 123);
    struct Case {
        const char* format;
        const char* text;
    };
    // A single letter names a standard format, so "%d" is needed to get the day number alone.
    // Quotes and backslashes keep letters as plain text, and a longer run of y pads the year with
    // zeros.
    const Case cases[] = {
        {"dd-MM-yy_HH.mm.ss", "05-03-24_14.07.09"},
        {"yyyy-MM-dd HH:mm:ss", "2024-03-05 14:07:09"},
        {"o", "2024-03-05T14:07:09.1230000"},
        {"r", "Tue, 05 Mar 2024 14:07:09 GMT"},
        {"ddd, dd MMM yyyy HH:mm:ss 'GMT'", "Tue, 05 Mar 2024 14:07:09 GMT"},
        {"G", "03/05/2024 14:07:09"},
        {"", "03/05/2024 14:07:09"},
        {"d", "03/05/2024"},
        {"D", "Tuesday, 05 March 2024"},
        {"s", "2024-03-05T14:07:09"},
        {"t", "14:07"},
        {"hh:mm tt", "02:07 PM"},
        {"h:m:s t", "2:7:9 P"},
        {"%d", "5"},
        {"d/M/yyyy", "5/3/2024"},
        {"ss.FFF", "09.123"},
        {"ss.fffffff", "09.1230000"},
        {"'day' d \\a\\t HH", "day 5 at 14"},
        {"MMMM dddd", "March Tuesday"},
        {"yyyyy", "02024"},
    };
    for (const auto& c : cases) EXPECT_EQ(t.ToString(c.format), c.text) << c.format;
    EXPECT_EQ(t.ToString(), "03/05/2024 14:07:09");
    // F drops trailing zeros; when no digit is left, the point before it goes as well.
    EXPECT_EQ(DateTime(2024, 3, 5, 14, 7, 9).ToString("ss.FFF"), "09");
    // The "o" form shows the kind: Z for UTC, the offset for local and, as in the table, nothing
    // for unspecified.
    EXPECT_EQ(DateTime(2024, 3, 5, 14, 7, 9, 123, DateTimeKind::Utc).ToString("o"), "2024-03-05T14:07:09.1230000Z");
    EXPECT_EQ(DateTime(2024, 3, 5, 14, 7, 9, 123, DateTimeKind::Local).ToString("o"), "2024-03-05T14:07:09.1230000+02:00");
    EXPECT_EQ(DateTime(2024, 3, 5, 0, 0, 0, DateTimeKind::Local).ToString("zzz z"), "+02:00 +2");
}

TEST_F(DateTimeTest, TextsFollowTheCultureExceptTheInvariantForms) {
    // This changes the culture for the whole process; TearDown restores it.
    Culture::SetCurrent(CultureInfo::CommaDecimal());
    DateTime t(2024, 3, 5, 14, 7, 9);
    EXPECT_EQ(t.ToString(), "05.03.2024 14:07:09");
    EXPECT_EQ(t.ToString("ddd d MMM"), "Di 5 Mär");
    EXPECT_EQ(t.ToString("r"), "Tue, 05 Mar 2024 14:07:09 GMT");
    // The slash stands for the culture's date separator, here a full stop.
    EXPECT_EQ(t.ToString("dd/MM"), "05.03");
    DateTime back;
    // Parsing follows the current culture too, so the day comes first.
    ASSERT_TRUE(DateTime::TryParse("05.03.2024 14:07:09", back));
    EXPECT_EQ(back, t);
}

TEST_F(DateTimeTest, GeneralTextReadsBack) {
    for (DateTime t : {DateTime(2024, 3, 5, 14, 7, 9), DateTime(1, 1, 1), DateTime(9999, 12, 31, 23, 59, 59)}) {
        DateTime back;
        ASSERT_TRUE(DateTime::TryParse(t.ToString(), back)) << t.ToString();
        EXPECT_EQ(back, t);
        // The general text carries no kind, so none comes back.
        EXPECT_EQ(back.Kind(), DateTimeKind::Unspecified);
    }
    DateTime back;
    ASSERT_TRUE(DateTime::TryParse(" 3/5/2024 ", back));
    EXPECT_EQ(back, DateTime(2024, 3, 5));
    ASSERT_TRUE(DateTime::TryParse("03/05/2024 02:07 PM", back));
    EXPECT_EQ(back, DateTime(2024, 3, 5, 14, 7, 0));
    // "13/01/2024" fails because the invariant order puts the month first.
    for (const char* bad : {"", "abc", "13/01/2024", "02/30/2024", "2024-03-05 25:00:00", "03/05/2024 14:07:09 junk"})
        EXPECT_FALSE(DateTime::TryParse(bad, back)) << bad;
}

TEST_F(DateTimeTest, RoundTripFormKeepsEveryTickAndTheKind) {
    for (DateTimeKind kind : {DateTimeKind::Utc, DateTimeKind::Unspecified, DateTimeKind::Local}) {
        // 1,234,567 ticks are 0.1234567 s, which needs all seven decimals of the "o" form; a value
        // kept in milliseconds would lose the end.
        DateTime t = DateTime(2024, 3, 5, 14, 7, 9, kind).AddTicks(1234567);
        DateTime back;
        // Without RoundtripKind a text with a zone is converted to local time, as the next test
        // shows.
        ASSERT_TRUE(DateTime::TryParseExact(t.ToString("o"), "o", back, Culture::Current(), DateTimeStyles::RoundtripKind))
            << t.ToString("o");
        EXPECT_EQ(back.Ticks(), t.Ticks());
        EXPECT_EQ(back.Kind(), kind);
    }
}

TEST_F(DateTimeTest, ZonedTextsConvertToLocalUnlessAskedForUniversal) {
    DateTime t;
    ASSERT_TRUE(DateTime::TryParse("2024-03-05T14:07:09Z", t));
    EXPECT_EQ(t.Kind(), DateTimeKind::Local);
    // 14:07 UTC + 2 hours.
    EXPECT_EQ(t.Hour(), 16);
    ASSERT_TRUE(DateTime::TryParse("2024-03-05T14:07:09+05:00", t, Culture::Current(), DateTimeStyles::AdjustToUniversal));
    EXPECT_EQ(t.Kind(), DateTimeKind::Utc);
    // 14:07 at +05:00 is 09:07 UTC.
    EXPECT_EQ(t.Hour(), 9);
    // The text names no zone. AssumeUniversal takes it as UTC, and AdjustToUniversal keeps it from
    // being turned into local time.
    ASSERT_TRUE(DateTime::TryParseExact("2024-03-05 14:07", "yyyy-MM-dd HH:mm", t, Culture::Current(),
                                        DateTimeStyles::AssumeUniversal | DateTimeStyles::AdjustToUniversal));
    EXPECT_EQ(t.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(t.Hour(), 14);
}

TEST_F(DateTimeTest, HeaderDateParsesToUtc) {
    DateTime t;
    ASSERT_TRUE(DateTime::TryParseHttpDate("Tue, 15 Nov 1994 08:12:31 GMT", t));
    EXPECT_EQ(t, DateTime(1994, 11, 15, 8, 12, 31));
    EXPECT_EQ(t.Kind(), DateTimeKind::Utc);
    // Names may be in lower case, and white space around the date is ignored.
    ASSERT_TRUE(DateTime::TryParseHttpDate(" tue, 15 nov 1994 08:12:31 GMT\r\n", t));
    EXPECT_EQ(t.Hour(), 8);
    ASSERT_TRUE(DateTime::TryParseExact("Tue, 15 Nov 1994 08:12:31 GMT", "ddd, dd MMM yyyy HH:mm:ss 'GMT'", t,
                                        CultureInfo::Invariant()));
    EXPECT_EQ(t.Kind(), DateTimeKind::Local);  // a zoned text, read as local time by default
    EXPECT_EQ(t.Hour(), 10);
    // In order: a weekday that does not match the date, a day that November lacks, no zone, text
    // after the zone, a one-digit day, an unknown month, and no text.
    for (const char* bad : {"Mon, 15 Nov 1994 08:12:31 GMT", "Tue, 31 Nov 1994 08:12:31 GMT",
                            "Tue, 15 Nov 1994 08:12:31", "Tue, 15 Nov 1994 08:12:31 GMT x", "Tue, 5 Nov 1994 08:12:31 GMT",
                            "Tue, 15 Foo 1994 08:12:31 GMT", ""})
        EXPECT_FALSE(DateTime::TryParseHttpDate(bad, t)) << bad;

    DateTime local(2024, 3, 5, 10, 0, 0, DateTimeKind::Local);
    // The header form is in GMT, so 10:00 local becomes 08:00.
    EXPECT_EQ(local.ToHttpDate(), "Tue, 05 Mar 2024 08:00:00 GMT");
    DateTime back;
    ASSERT_TRUE(DateTime::TryParseHttpDate(local.ToHttpDate(), back));
    EXPECT_EQ(back, local.ToUniversalTime());
}

TEST_F(DateTimeTest, UnixTime) {
    EXPECT_EQ(DateTime(1970, 1, 2, 0, 0, 0, DateTimeKind::Utc).ToUnixTimeSeconds(), 86400);
    // Half a second before the epoch is rounded down to -1, not cut to 0.
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc).ToUnixTimeSeconds(), -1);
    EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(1500).Ticks(), DateTime::UnixEpochTicks + 15'000'000);
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(0).Kind(), DateTimeKind::Utc);
}

TEST(TimeSpanTest, ConstantTextForm) {
    struct Case {
        TimeSpan value;
        const char* text;
    };
    // The days and the fraction are written only when they are not zero, and the fraction then has
    // seven digits. MinValue has no positive counterpart in 64 bits, so it tests writing and
    // reading the sign without plain negation.
    const Case cases[] = {
        {TimeSpan(1, 2, 3, 4, 5), "1.02:03:04.0050000"},
        {TimeSpan(0, 0, 5), "00:00:05"},
        {TimeSpan::FromSeconds(-1.5), "-00:00:01.5000000"},
        {TimeSpan(), "00:00:00"},
        {TimeSpan(1), "00:00:00.0000001"},
        {TimeSpan::MaxValue(), "10675199.02:48:05.4775807"},
        {TimeSpan::MinValue(), "-10675199.02:48:05.4775808"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.ToString(), c.text);
        TimeSpan back;
        ASSERT_TRUE(TimeSpan::TryParse(c.text, back)) << c.text;
        EXPECT_EQ(back, c.value) << c.text;
    }
    TimeSpan t(1, 2, 3, 4, 500);
    // "g" leaves out padding and trailing zeros; "G" keeps both.
    EXPECT_EQ(t.ToString("g"), "1:2:03:04.5");
    EXPECT_EQ(t.ToString("G"), "1:02:03:04.5000000");
    EXPECT_EQ(t.ToString("hh\\:mm\\:ss"), "02:03:04");
    EXPECT_EQ(t.ToString("mm':'ss'.'ff"), "03:04.50");
    EXPECT_EQ(t.ToString("%d"), "1");
}

TEST(TimeSpanTest, PartsAndTotals) {
    TimeSpan t(1, 2, 3, 4, 5);
    EXPECT_EQ(t.Days(), 1);
    EXPECT_EQ(t.Hours(), 2);
    EXPECT_EQ(t.Minutes(), 3);
    EXPECT_EQ(t.Seconds(), 4);
    EXPECT_EQ(t.Milliseconds(), 5);
    EXPECT_DOUBLE_EQ(TimeSpan::FromSeconds(1.5).TotalMilliseconds(), 1500.0);
    // Totals express the whole span in one unit, 36 / 24 = 1.5 days, while Days and Hours above
    // return single parts.
    EXPECT_DOUBLE_EQ(TimeSpan::FromHours(36).TotalDays(), 1.5);
    EXPECT_EQ(TimeSpan::FromMilliseconds(0.5).Ticks(), 5000);
    EXPECT_EQ(TimeSpan(-5).Duration(), TimeSpan(5));
    EXPECT_LT(TimeSpan(1), TimeSpan(2));
}

TEST(TimeSpanTest, OutOfRangeDoublesAndSumsSaturateWithAnError) {
    kelvo_test::LogCapture log;
    EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")), TimeSpan::Zero());
    EXPECT_EQ(TimeSpan::FromDays(1e20), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan::FromDays(-1e20), TimeSpan::MinValue());
    EXPECT_EQ(TimeSpan::FromSeconds(std::numeric_limits<double>::infinity()), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan::MaxValue() + TimeSpan(1), TimeSpan::MaxValue());
    // Negating the smallest 64-bit value overflows, so the result stops at MaxValue; it is one of
    // the six logged errors.
    EXPECT_EQ(-TimeSpan::MinValue(), TimeSpan::MaxValue());
    EXPECT_EQ(log.Count(LogType::Error), 6);
}

TEST(TimeSpanTest, Parsing) {
    struct Case {
        const char* text;
        bool ok;
        int64_t ticks;
    };
    // A single number means days, two parts are hours and minutes, and four start with days. Hours
    // end at 23, minutes and seconds at 59. A fraction needs a seconds part and has at most seven
    // digits. 99999999 days is beyond the largest span of 10675199 days.
    const Case cases[] = {
        {"5", true, 5 * TimeSpan::TicksPerDay},
        {" 01:02 ", true, TimeSpan(1, 2, 0).Ticks()},
        {"1:2:3", true, TimeSpan(1, 2, 3).Ticks()},
        {"-00:01", true, -TimeSpan::TicksPerMinute},
        {"1:02:03:04.5", true, TimeSpan(1, 2, 3, 4, 500).Ticks()},
        {"23:59:59", true, TimeSpan(23, 59, 59).Ticks()},
        {"24:00:00", false, 0},
        {"00:60:00", false, 0},
        {"00:00:60", false, 0},
        {"00:00:00.12345678", false, 0},
        {"00:00.5", false, 0},
        {"abc", false, 0},
        {"", false, 0},
        {"1:", false, 0},
        {"99999999", false, 0},
        {"1.2.3", false, 0},
    };
    for (const auto& c : cases) {
        TimeSpan t;
        EXPECT_EQ(TimeSpan::TryParse(c.text, t), c.ok) << c.text;
        // The ticks of a refused text are left unchecked; its 0 in the table is only a filler.
        if (c.ok) {
            EXPECT_EQ(t.Ticks(), c.ticks) << c.text;
        }
    }
}

}  // namespace
