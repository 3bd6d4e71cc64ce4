/*
 * Pins how numbers and bools are written as text and read back. A value can take the default text,
 * a standard format such as F2 or a custom pattern such as 0.##. These routes round differently,
 * so each has its own table. Calls without a culture use the current one, which is shared state
 * that the fixture resets after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "engine/text/NumberText.h"
#include "tests/engine/platform/PlatformTestUtil.h"

using namespace engine;

namespace {

class NumberTextTest : public ::testing::Test {
protected:
    // Without this, a test that stops under the comma culture would make the later ones expect
    // points and get commas.
    void TearDown() override { Culture::ResetForTests(); }
};

struct DoubleCase {
    double value;
    const char* text;
};

TEST_F(NumberTextTest, DoubleShortestTextMatchesTheRuntimeForm) {
    // The default text is the shortest one that reads back to the same value. In this table the
    // exponent form starts at 1E+17 and below 0.0001, with at least two exponent digits. Negative
    // zero keeps its sign.
    const DoubleCase cases[] = {
        {1.0, "1"},
        {0.1, "0.1"},
        {-60.0, "-60"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e20, "1E+20"},
        {1e17, "1E+17"},
        {1e16, "10000000000000000"},
        {1e15, "1000000000000000"},
        {123456789012345680.0, "1.2345678901234568E+17"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {1.5e-300, "1.5E-300"},
        {-0.0, "-0"},
        {0.0, "0"},
        {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
        {std::numeric_limits<double>::denorm_min(), "5E-324"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(DoubleToString(c.value), c.text) << c.text;
}

TEST_F(NumberTextTest, FloatShortestTextUsesFloatDigits) {
    // The digits must be chosen for float: widened to double first, 0.1f would print as
    // 0.10000000149011612.
    EXPECT_EQ(FloatToString(0.1f), "0.1");
    EXPECT_EQ(FloatToString(0.3f), "0.3");
    EXPECT_EQ(FloatToString(1.0f), "1");
    EXPECT_EQ(FloatToString(1e20f), "1E+20");
    EXPECT_EQ(FloatToString(16777216.0f), "16777216");
    // Floats change to the exponent form earlier than doubles: 16777216 is still plain, 1e9 is
    // not.
    EXPECT_EQ(FloatToString(1e9f), "1E+09");
    EXPECT_EQ(FloatToString(std::numeric_limits<float>::max()), "3.4028235E+38");
    EXPECT_EQ(FloatToString(-2.5f), "-2.5");
    EXPECT_EQ(FloatToString(std::numeric_limits<float>::quiet_NaN()), "NaN");
}

TEST_F(NumberTextTest, ShortestTextsReadBackBitForBitInEveryCulture) {
    std::mt19937_64 rng(1234);
    const CultureInfo comma = CultureInfo::CommaDecimal();
    for (const CultureInfo* c : {&CultureInfo::Invariant(), &comma}) {
        for (int i = 0; i < 20000; ++i) {
            // Random bits reach every kind of exponent, which random values from a range would
            // not.
            uint64_t bits = rng();
            double d;
            std::memcpy(&d, &bits, sizeof d);
            // NaN has many bit patterns but one text, so the bit comparison below could not hold
            // for it.
            if (std::isnan(d)) continue;
            double back = 0;
            std::string text = DoubleToString(d, *c);
            ASSERT_TRUE(TryParseDouble(text, back, *c)) << text;
            // Compares bits because == would accept 0 for -0.
            ASSERT_EQ(std::memcmp(&d, &back, sizeof d), 0) << text;

            // Takes 32 bits from the middle of the same draw as a float.
            uint32_t fbits = static_cast<uint32_t>(bits >> 17);
            float f;
            std::memcpy(&f, &fbits, sizeof f);
            if (std::isnan(f)) continue;
            float fback = 0;
            std::string ftext = FloatToString(f, *c);
            ASSERT_TRUE(TryParseFloat(ftext, fback, *c)) << ftext;
            ASSERT_EQ(std::memcmp(&f, &fback, sizeof f), 0) << ftext;
        }
    }
}

struct FormatCase {
    double value;
    const char* format;
    const char* text;
};

TEST_F(NumberTextTest, StandardFormatsOfDoubles) {
    // Standard formats round the exact binary value. 1.005 is stored slightly below the tie and
    // gives 1.00, while true ties go to the even digit: 2.5 to 2, 3.5 to 4. E writes at least
    // three exponent digits and G two. P multiplies by 100 first, so 0.1234 becomes 12.3 %.
    const FormatCase cases[] = {
        {3.14159, "F2", "3.14"},
        {1.005, "F2", "1.00"},  // 1.00499999999999989...
        {0.125, "F2", "0.12"},  // exact tie: to the even digit
        {2.5, "F0", "2"},
        {3.5, "F0", "4"},
        {7.0, "F", "7.00"},
        {1234567.891, "N2", "1,234,567.89"},
        {-1234.5, "N0", "-1,234"},
        {0.5, "N1", "0.5"},
        {12345.6789, "E2", "1.23E+004"},
        {0.000123, "e1", "1.2e-004"},
        {12345.0, "G3", "1.23E+04"},
        {0.1, "G", "0.1"},
        {1.0 / 3.0, "G15", "0.333333333333333"},
        {0.1 + 0.2, "R", "0.30000000000000004"},
        {0.1234, "P1", "12.3 %"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatDouble(c.value, c.format), c.text) << c.format << " " << c.text;
}

// In a pattern, 0 forces a digit and # shows one only if needed. Each comma at the end of the
// digits divides by 1000, so 1234567 with two of them gives 1. Semicolons separate the positive,
// negative and zero sections; a negative section gets no minus of its own, hence (5). Quotes and
// backslashes make the next text literal.
TEST_F(NumberTextTest, CustomPatternsOfDoubles) {
    // Custom patterns first reduce the value to 15 significant digits and then round a 5 away from
    // zero. 2.675 is stored slightly low, but at 15 digits it is 2.67500000000000 and so gives
    // 2.68. The same step turns 0.1 + 0.2 into 0.3.
    const FormatCase cases[] = {
        {3.14159, "0.##", "3.14"},
        {3.0, "0.##", "3"},
        {0.5, "0.##", "0.5"},
        {0.5, "#.##", ".5"},
        {2.5, "0", "3"},  // custom patterns round a dropped 5 up
        {0.125, "0.00", "0.13"},
        {2.675, "0.00", "2.68"},  // seen through 15 significant digits first
        {1.0, "0.0", "1.0"},
        {-1.25, "0.0", "-1.3"},
        {-0.001, "0.##", "0"},  // no sign on a value that rounds to zero
        {1234567.0, "#,##0", "1,234,567"},
        {0.0, "#,##0", "0"},
        {-1234.5, "#,##0.0", "-1,234.5"},
        {0.1 + 0.2, "0.#################", "0.3"},
        {12.0, "00.000", "12.000"},
        {5.0, "00", "05"},
        {123.0, "0", "123"},
        {0.456, "0%", "46%"},
        {1234567.0, "0,,", "1"},
        {-5.0, "0;(0)", "(5)"},
        {0.0, "0;(0);'zero'", "zero"},
        {12345.0, "0.00E+00", "1.23E+04"},
        {0.00012, "0.0E+0", "1.2E-4"},
        {42.0, "'#'0", "#42"},
        {7.0, "\\[0\\]", "[7]"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatDouble(c.value, c.format), c.text) << c.format << " " << c.text;
}

TEST_F(NumberTextTest, FloatPatternsSeeSevenSignificantDigits) {
    // Seven digits cut off the binary tail of 0.1f; with the 15 used for doubles it would show as
    // 0.100000001.
    EXPECT_EQ(FormatFloat(0.1f, "0.000000000"), "0.100000000");
    EXPECT_EQ(FormatFloat(2.675f, "0.00"), "2.68");
    EXPECT_EQ(FormatFloat(59.94f, "F1"), "59.9");
    EXPECT_EQ(FormatFloat(1.5f, "0.0"), "1.5");
}

TEST_F(NumberTextTest, IntegerFormats) {
    EXPECT_EQ(FormatInt64(42, "D5"), "00042");
    // The precision counts digits only, so the minus comes on top of the five.
    EXPECT_EQ(FormatInt64(-42, "D5"), "-00042");
    EXPECT_EQ(FormatInt64(255, "X"), "FF");
    EXPECT_EQ(FormatInt64(255, "x4"), "00ff");
    // Hex shows the two's complement bits of the 64-bit value, hence sixteen Fs.
    EXPECT_EQ(FormatInt64(-1, "X"), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(FormatInt64(1234567, "N0"), "1,234,567");
    EXPECT_EQ(FormatInt64(5, "F2"), "5.00");
    EXPECT_EQ(FormatInt64(1234, "#,##0"), "1,234");
    EXPECT_EQ(FormatInt64(5, "00"), "05");
    EXPECT_EQ(FormatInt64(12345, "G2"), "1.2E+04");
    // The minimum has no positive counterpart in int64_t, so negating it to print the digits would
    // overflow.
    EXPECT_EQ(FormatInt64(std::numeric_limits<int64_t>::min(), ""), "-9223372036854775808");
    // 2^64 - 1 doesn't fit int64_t, so the unsigned route must not pass through it.
    EXPECT_EQ(FormatUInt64(std::numeric_limits<uint64_t>::max(), "N0"), "18,446,744,073,709,551,615");
    EXPECT_EQ(Int64ToString(-7), "-7");
}

TEST_F(NumberTextTest, AnInvalidStandardFormatLogsAndGivesTheDefaultText) {
    kelvo_test::LogCapture log;
    EXPECT_EQ(FormatDouble(1.5, "Q"), "1.5");
    // X is a valid letter, but only for integers.
    EXPECT_EQ(FormatDouble(1.5, "X2"), "1.5");
    EXPECT_EQ(log.Count(LogType::Error), 2);
    // Precisions past the bound would build texts of millions of characters.
    EXPECT_EQ(FormatDouble(1.5, "E99999999"), "1.5");
    EXPECT_EQ(FormatFloat(1.5f, "F1000"), "1.5");
    EXPECT_EQ(FormatInt64(7, "D999999999"), "7");
    // The count runs on from the check above: two unknown formats and three precisions past the
    // bound.
    EXPECT_EQ(log.Count(LogType::Error), 5);
    // 999 is still accepted, where F1000 above was not. The length is one digit, the separator and
    // 999 decimals.
    EXPECT_EQ(FormatDouble(1.5, "F999").size(), 1001u);
}

TEST_F(NumberTextTest, TextsFollowTheCurrentCulture) {
    Culture::SetCurrent(CultureInfo::CommaDecimal());
    EXPECT_EQ(DoubleToString(0.5), "0,5");
    EXPECT_EQ(FormatDouble(1234.5, "N2"), "1.234,50");
    // Comma and point in a pattern are placeholders. The culture decides which characters are
    // written for them.
    EXPECT_EQ(FormatDouble(1234.5, "#,##0.00"), "1.234,50");
    double d = 0;
    EXPECT_TRUE(TryParseDouble("1.234,5", d));
    EXPECT_EQ(d, 1234.5);
    EXPECT_TRUE(TryParseDouble(" -0,25 ", d));
    EXPECT_EQ(d, -0.25);

    // Resetting in the middle shows that the texts follow the culture at the time of each call.
    Culture::ResetForTests();
    EXPECT_EQ(DoubleToString(0.5), "0.5");
    EXPECT_TRUE(TryParseDouble("0.25", d));
    EXPECT_EQ(d, 0.25);
}

TEST_F(NumberTextTest, BoolTexts) {
    EXPECT_STREQ(BoolToString(true), "True");
    EXPECT_STREQ(BoolToString(false), "False");
    bool b = false;
    for (const char* t : {"True", "true", " TRUE\t"}) {
        // Cleared for each text, so a parser that reports success without writing the value is
        // caught.
        b = false;
        EXPECT_TRUE(TryParseBool(t, b)) << t;
        EXPECT_TRUE(b);
    }
    EXPECT_TRUE(TryParseBool("false ", b));
    EXPECT_FALSE(b);
    // Numbers, other words and blanks inside the word are refused; blanks around it were accepted
    // above.
    for (const char* t : {"", "yes", "1", "Truth", "T rue"}) EXPECT_FALSE(TryParseBool(t, b)) << t;
}

TEST_F(NumberTextTest, IntegerParsingAcceptsBlanksAndRefusesGarbageAndOverflow) {
    struct Case {
        const char* text;
        bool ok;
        int32_t value;
    };
    // The limits of int32_t are tested on both sides: the last value that fits and the first that
    // doesn't. Group commas and decimals are refused, even in 1.0.
    const Case cases[] = {
        {" 42 ", true, 42},     {"\t\n12\r", true, 12},  {"+7", true, 7},
        {"-2147483648", true, INT32_MIN}, {"2147483647", true, INT32_MAX},
        {"2147483648", false, 0}, {"-2147483649", false, 0}, {"99999999999999999999999", false, 0},
        {"4 2", false, 0},      {"42abc", false, 0},     {"", false, 0},
        {" ", false, 0},        {"-", false, 0},         {"0x10", false, 0},
        {"1.0", false, 0},      {"1,000", false, 0},     {"--1", false, 0},
    };
    for (const auto& c : cases) {
        // No row expects -99, so a success that leaves the value unwritten shows up. After a
        // refusal the value isn't checked.
        int32_t v = -99;
        EXPECT_EQ(TryParseInt32(c.text, v), c.ok) << "'" << c.text << "'";
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    int64_t l = 0;
    EXPECT_TRUE(TryParseInt64("9223372036854775807", l));
    EXPECT_EQ(l, INT64_MAX);
    EXPECT_TRUE(TryParseInt64(" -9223372036854775808 ", l));
    EXPECT_EQ(l, INT64_MIN);
    // One more than INT64_MAX, which must be refused and not wrap to a negative number.
    EXPECT_FALSE(TryParseInt64("9223372036854775808", l));
    uint64_t u = 0;
    EXPECT_TRUE(TryParseUInt64("18446744073709551615", u));
    EXPECT_EQ(u, UINT64_MAX);
    EXPECT_FALSE(TryParseUInt64("18446744073709551616", u));
    EXPECT_FALSE(TryParseUInt64("-1", u));
    // A minus alone is no reason to refuse; -1 fails because its value is out of range, while -0
    // is zero.
    EXPECT_TRUE(TryParseUInt64("-0", u));
    EXPECT_EQ(u, 0u);
}

TEST_F(NumberTextTest, FloatingParsing) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // The two ends of the range differ: 1e-400 is too small and becomes 0, but 1e400 is too large
    // and is refused. Group commas are accepted here, unlike for integers. An exponent needs
    // digits before and after the e.
    const Case cases[] = {
        {" 1.5 ", true, 1.5},  {"1e3", true, 1000.0},   {"1.5E-3", true, 0.0015},
        {".5", true, 0.5},     {"5.", true, 5.0},        {"1,234.5", true, 1234.5},
        {"+2", true, 2.0},     {"1e-400", true, 0.0},    {"1e400", false, 0},
        {"1.5x", false, 0},    {"e5", false, 0},         {"1e", false, 0},
        {"", false, 0},        {"0x1p3", false, 0},      {"inf", false, 0},
        {".", false, 0},       {"1 .5", false, 0},       {"1e+", false, 0},
    };
    for (const auto& c : cases) {
        double v = -99;
        EXPECT_EQ(TryParseDouble(c.text, v), c.ok) << "'" << c.text << "'";
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    double v = 0;
    EXPECT_TRUE(TryParseDouble("-0", v));
    // -0 == 0 holds, so only the sign bit shows that the minus was kept.
    EXPECT_TRUE(std::signbit(v));
    // The special words are read in any case and with blanks around them, but only in full: the
    // table refuses inf.
    EXPECT_TRUE(TryParseDouble("nan", v));
    EXPECT_TRUE(std::isnan(v));
    EXPECT_TRUE(TryParseDouble("-Infinity", v));
    EXPECT_EQ(v, -std::numeric_limits<double>::infinity());
    EXPECT_TRUE(TryParseDouble(" infinity ", v));
    EXPECT_EQ(v, std::numeric_limits<double>::infinity());

    float f = 0;
    EXPECT_TRUE(TryParseFloat("3.4028235e38", f));
    EXPECT_EQ(f, std::numeric_limits<float>::max());
    // 3.5e38 fits a double, so the limit has to be checked for float; 1e-50 is below the float
    // range and becomes 0.
    EXPECT_FALSE(TryParseFloat("3.5e38", f));
    EXPECT_TRUE(TryParseFloat("1e-50", f));
    EXPECT_EQ(f, 0.0f);
    EXPECT_TRUE(TryParseFloat("0.1", f));
    EXPECT_EQ(f, 0.1f);
}

}  // namespace
