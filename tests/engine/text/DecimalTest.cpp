/*
 * Pins what Decimal does by way of its text: a literal is parsed under the invariant culture, an
 * operation runs, and ToString shows both the value and the number of decimals kept. Equality
 * between two Decimals ignores trailing zeros, so tests that care about the scale compare strings
 * instead. The current culture is shared state that the last test changes, and the fixture resets
 * it after each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/text/Decimal.h"
#include "tests/engine/platform/PlatformTestUtil.h"

namespace engine {
// GoogleTest finds this by argument-dependent lookup, so it has to sit in the namespace of
// Decimal. The invariant culture keeps failure messages the same whatever culture a test has set.
inline void PrintTo(const Decimal& d, std::ostream* os) { *os << d.ToString(CultureInfo::Invariant()); }
}  // namespace engine

using engine::Decimal;
using engine::LogType;

namespace {

// EXPECT is used because ASSERT returns without a value and would not compile here. A bad literal
// therefore fails the test, names the text and lets the test carry on.
Decimal D(const char* text) {
    Decimal d;
    EXPECT_TRUE(Decimal::TryParse(text, d, engine::CultureInfo::Invariant())) << text;
    return d;
}

class DecimalTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT ends a test early, so a comma culture can't leak into later tests.
    void TearDown() override { engine::Culture::ResetForTests(); }
};

TEST_F(DecimalTest, TextKeepsTheScaleAndRoundTrips) {
    // The 29-digit value is 2^96 - 1, the largest magnitude. The last entry has the same digits
    // with 28 of them after the point, so both limits are reached at once.
    for (const char* text : {"0", "1.50", "-0.1", "123456789.000000001", "79228162514264337593543950335",
                             "-79228162514264337593543950335", "0.0000000000000000000000000001", "7.9228162514264337593543950335"})
        EXPECT_EQ(D(text).ToString(), text);
    EXPECT_EQ(D(" +7 ").ToString(), "7");
    EXPECT_EQ(D("1,234.5").ToString(), "1234.5");
    EXPECT_EQ(D("00012.30").ToString(), "12.30");
    // Beyond 28 decimals the text is rounded, half to even.
    EXPECT_EQ(D("0.00000000000000000000000000015").ToString(), "0.0000000000000000000000000002");
    // An exact tie of 2.5 units in the 28th place goes to the even 2. The next line is just over
    // the tie and gives 3, so digits far behind the cut must still count.
    EXPECT_EQ(D("0.00000000000000000000000000025").ToString(), "0.0000000000000000000000000002");
    EXPECT_EQ(D("0.000000000000000000000000000250001").ToString(), "0.0000000000000000000000000003");
}

TEST_F(DecimalTest, ParsingRefusesGarbageAndOverflow) {
    Decimal d;
    // The first long number is 2^96, one past the maximum. Exponents, hex and blanks between
    // digits are refused too.
    for (const char* bad : {"", " ", "-", "1.2.3", "1e5", "0x10", "12a", "79228162514264337593543950336",
                            "100000000000000000000000000000", "--1", "1 2"})
        EXPECT_FALSE(Decimal::TryParse(bad, d)) << bad;
}

TEST_F(DecimalTest, ArithmeticIsExactDecimal) {
    EXPECT_EQ(D("0.1") + D("0.2"), D("0.3"));
    // A sum keeps the larger scale, here three decimals. A product adds the scales, so 1.5 * 2.0
    // has 1 + 1 decimals and prints 3.00.
    EXPECT_EQ((D("1.10") + D("2.205")).ToString(), "3.305");
    EXPECT_EQ((D("1.5") * D("2.0")).ToString(), "3.00");
    EXPECT_EQ((D("5") - D("7.25")).ToString(), "-2.25");
    // A quotient that never ends is carried to 28 decimals and rounded, hence the final 7 for 2/3.
    // One that ends stops early, as 10/4 does at 2.5, while 2.50/1 keeps the two decimals of the
    // dividend.
    EXPECT_EQ((Decimal(1) / Decimal(3)).ToString(), "0.3333333333333333333333333333");
    EXPECT_EQ((Decimal(2) / Decimal(3)).ToString(), "0.6666666666666666666666666667");
    EXPECT_EQ((Decimal(10) / Decimal(4)).ToString(), "2.5");
    EXPECT_EQ((Decimal(1) / D("0.01")).ToString(), "100");
    EXPECT_EQ((D("2.50") / Decimal(1)).ToString(), "2.50");
    EXPECT_EQ((D("-7.5") / D("2.5")).ToString(), "-3");
    EXPECT_EQ((D("7.5") % Decimal(2)).ToString(), "1.5");
    // The remainder takes the sign of the dividend: -7.5 = -3 * 2 - 1.5.
    EXPECT_EQ((D("-7.5") % Decimal(2)).ToString(), "-1.5");

    Decimal sum;
    // 0.01 has no exact binary form, so a double would drift over 10000 additions. Here the sum is
    // exact and its scale stays at two.
    for (int i = 0; i < 10000; ++i) sum += D("0.01");
    EXPECT_EQ(sum.ToString(), "100.00");

    // A product needing more than 28 decimals is rounded to fit.
    Decimal p = D("0.1234567890123456789012345678") * D("0.1234567890123456789012345678");
    // The exact product has 56 decimals, twice what fits.
    EXPECT_EQ(p.ToString(), "0.0152415787532388367504953515");
}

TEST_F(DecimalTest, OverflowAndDivisionByZeroAreLoggedNotUndefined) {
    // The capture has to exist before the first failing operation, or that error would not be
    // counted.
    kelvo_test::LogCapture log;
    // Overflow is clamped to the limit on the side of the true result, so MaxValue * -2 gives
    // MinValue. Division by zero, NaN and a double out of range give zero instead.
    EXPECT_EQ(Decimal::MaxValue() + Decimal(1), Decimal::MaxValue());
    EXPECT_EQ(Decimal::MaxValue() * Decimal(-2), Decimal::MinValue());
    EXPECT_EQ(Decimal(1) / Decimal(0), Decimal(0));
    EXPECT_EQ(Decimal::MaxValue() / D("0.1"), Decimal::MaxValue());
    EXPECT_EQ(Decimal::FromDouble(std::nan("")), Decimal(0));
    EXPECT_EQ(Decimal::FromDouble(1e30), Decimal(0));
    // One error for each of the six operations above: a silent failure or a double report would
    // change the count.
    EXPECT_EQ(log.Count(LogType::Error), 6);
}

TEST_F(DecimalTest, ComparisonIsByValue) {
    EXPECT_EQ(D("1.5"), D("1.50"));
    EXPECT_LT(D("-1"), D("0.5"));
    EXPECT_LT(D("0.5"), D("0.50001"));
    // 28 nines stay below the limit of about 7.9e28, so this value is held exactly and is still
    // less than 10.
    EXPECT_GT(D("10"), D("9.999999999999999999999999999"));
    EXPECT_EQ(D("9.9999999999999999999999999999"), D("10"));  // 29 digits do not fit: rounded
    EXPECT_EQ(D("-0"), D("0"));
    EXPECT_EQ(D("1.500").Normalized().ToString(), "1.5");
}

TEST_F(DecimalTest, ConversionsAndRounding) {
    EXPECT_EQ(Decimal::FromDouble(0.1).ToString(), "0.1");
    // The conversion keeps 15 significant digits, which is also why 0.1 arrives as 0.1 and not
    // with the tail of its binary form.
    EXPECT_EQ(Decimal::FromDouble(1.0 / 3.0).ToString(), "0.333333333333333");
    EXPECT_EQ(Decimal::FromDouble(-12345.678).ToString(), "-12345.678");
    EXPECT_EQ(Decimal::FromDouble(1e20).ToString(), "100000000000000000000");
    EXPECT_EQ(Decimal::FromFloat(0.1f).ToString(), "0.1");
    EXPECT_EQ(D("0.1").ToDouble(), 0.1);
    EXPECT_EQ(D("-2.75").ToInt64(), -2);
    // Round sends ties to the even neighbour, 2.5 to 2 and 3.5 to 4, while RoundAwayFromZero takes
    // 2.5 to 3.
    EXPECT_EQ(Decimal::Round(D("2.5")).ToString(), "2");
    EXPECT_EQ(Decimal::Round(D("3.5")).ToString(), "4");
    EXPECT_EQ(Decimal::Round(D("1.2345"), 2).ToString(), "1.23");
    EXPECT_EQ(Decimal::RoundAwayFromZero(D("2.5")).ToString(), "3");
    // Floor goes down, so -1.5 becomes -2; Truncate only drops the fraction, so -1.9 becomes -1.
    EXPECT_EQ(Decimal::Floor(D("-1.5")).ToString(), "-2");
    EXPECT_EQ(Decimal::Ceiling(D("1.2")).ToString(), "2");
    EXPECT_EQ(Decimal::Truncate(D("-1.9")).ToString(), "-1");
}

TEST_F(DecimalTest, FormatsAndCulture) {
    // Formatting sends ties away from zero, unlike Round. 1.005 is held exactly, so it is a true
    // tie and gives 1.01.
    EXPECT_EQ(D("1.005").ToString("F2"), "1.01");
    EXPECT_EQ(D("1234567.891").ToString("N2"), "1,234,567.89");
    EXPECT_EQ(D("2.5").ToString("0"), "3");
    EXPECT_EQ(D("0.5").ToString("0.00"), "0.50");
    // A negative value that rounds to zero has no sign.
    EXPECT_EQ(D("-0.001").ToString("F2"), "0.00");
    EXPECT_EQ(D("-0.4").ToString("F0"), "0");
    EXPECT_EQ(D("-0.004").ToString("N2"), "0.00");
    // This tie rounds away from zero and leaves a digit that isn't zero, so the sign stays.
    EXPECT_EQ(D("-0.005").ToString("F2"), "-0.01");
    EXPECT_EQ(D("1.5").ToString("N1000"), "1.5");  // past the precision bound: refused, default text
    engine::Culture::SetCurrent(engine::CultureInfo::CommaDecimal());
    Decimal d;
    // In this culture the point groups and the comma marks the decimals. Without a culture
    // argument both parsing and printing follow the current one; an explicit argument overrides
    // it.
    ASSERT_TRUE(Decimal::TryParse("1.234,5", d));
    EXPECT_EQ(d.ToString(), "1234,5");
    EXPECT_EQ(d.ToString(engine::CultureInfo::Invariant()), "1234.5");
}

}  // namespace
