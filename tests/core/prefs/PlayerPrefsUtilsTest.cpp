/*
 * Checks that typed values written through PlayerPrefsUtils are stored in a definite form and come
 * back intact, and that unusable entries give the caller's default. Many tests write through one
 * layer and look through the other: a setter is checked against the raw PlayerPrefs entry, and a
 * getter is fed raw text, so matching mistakes in both directions cannot hide each other. Booleans
 * are kept as ints, while the numbers and dates are kept as text shaped by the current culture.
 * That culture is shared state which some tests switch, so the fixture resets it after each one.
 */
#include "core/prefs/PlayerPrefsUtils.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Culture.h"
#include "engine/text/DateTime.h"
#include "engine/text/Decimal.h"
#include "tests/engine/platform/PlatformTestUtil.h"

namespace TrelkEngine {
namespace {

using engine::PlayerPrefs;

class PlayerPrefsUtilsTest : public kelvo_test::DataDirTest {
protected:
    void TearDown() override {
        // A test may leave the comma culture in force, and the next test would then write "1,5"
        // where it expects "1.5".
        engine::Culture::ResetForTests();
        DataDirTest::TearDown();
    }
};

TEST_F(PlayerPrefsUtilsTest, StoredFormsOfEveryType) {
    PlayerPrefsUtils::SetBool("b1", true);
    PlayerPrefsUtils::SetBool("b0", false);
    // The default of -1 is neither stored form, so a key that was never written cannot pass for
    // true or false.
    EXPECT_EQ(PlayerPrefs::GetInt("b1", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("b0", -1), 0);

    // Each row carries its write as a callable, since the setters differ in name and argument
    // type. The key appears twice in a row and must match.
    struct TextCase {
        const char* key;
        std::function<void()> write;
        const char* stored;
    };
    const TextCase cases[] = {
        {"l", [] { PlayerPrefsUtils::SetLong("l", -42); }, "-42"},
        {"lmax", [] { PlayerPrefsUtils::SetLong("lmax", std::numeric_limits<std::int64_t>::max()); },
         "9223372036854775807"},
        {"lmin", [] { PlayerPrefsUtils::SetLong("lmin", std::numeric_limits<std::int64_t>::min()); },
         "-9223372036854775808"},
        {"u", [] { PlayerPrefsUtils::SetULong("u", std::numeric_limits<std::uint64_t>::max()); },
         "18446744073709551615"},
        {"d1", [] { PlayerPrefsUtils::SetDouble("d1", 0.1); }, "0.1"},
        {"d2", [] { PlayerPrefsUtils::SetDouble("d2", 1.0 / 3.0); }, "0.3333333333333333"},
        {"d3", [] { PlayerPrefsUtils::SetDouble("d3", 1e20); }, "1E+20"},
        {"d4", [] { PlayerPrefsUtils::SetDouble("d4", -2.5); }, "-2.5"},
        {"s", [] { PlayerPrefsUtils::SetValueAsString("s", std::string("text")); }, "text"},
        {"f", [] { PlayerPrefsUtils::SetValueAsString("f", 0.1f); }, "0.1"},
        {"t", [] { PlayerPrefsUtils::SetValueAsString("t", true); }, "True"},
        {"i", [] { PlayerPrefsUtils::SetValueAsString("i", 7); }, "7"},
        {"m", [] { PlayerPrefsUtils::SetDecimal("m", engine::Decimal::FromDouble(1.5)); }, "1.5"},
        {"dt", [] { PlayerPrefsUtils::SetDateTime("dt", engine::DateTime(2024, 3, 9, 14, 5, 7)); },
         "03/09/2024 14:05:07"},
        {"da", [] { PlayerPrefsUtils::SetDate("da", engine::DateTime(2024, 3, 9, 14, 5, 7)); }, "03/09/2024"},
    };
    for (const auto& c : cases) {
        c.write();
        // The default text sets a missing key apart from one that holds a wrong or empty text.
        EXPECT_EQ(PlayerPrefs::GetString(c.key, "<missing>"), c.stored) << c.key;
    }
}

TEST_F(PlayerPrefsUtilsTest, DoublesRoundTripExactly) {
    // Picks values that a fixed number of digits would lose: fractions with no exact binary form,
    // the smallest positive double (5e-324), the largest one, and negative zero.
    const double values[] = {0.1, 1.0 / 3.0, 123456789.123456789, 1e-300, -0.0, 5e-324,
                             std::numeric_limits<double>::max(), 2.718281828459045};
    for (double v : values) {
        PlayerPrefsUtils::SetDouble("d", v);
        // The default of 42 is not among the values, so a text that fails to parse shows up as a
        // mismatch.
        const double back = PlayerPrefsUtils::GetDouble("d", 42.0);
        EXPECT_EQ(back, v) << PlayerPrefs::GetString("d");
        // Negative zero compares equal to zero, so the check above would miss a lost sign.
        EXPECT_EQ(std::signbit(back), std::signbit(v));
    }
}

TEST_F(PlayerPrefsUtilsTest, TextsFollowTheCultureServiceNotTheDeviceLocale) {
    // A device locale with a decimal comma changes nothing.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // Copied because a later setlocale call may overwrite the text that the returned pointer
    // refers to.
    const std::string saved = previous ? previous : "C";
    // (Without a de_DE locale installed this half runs under the C locale.)
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    PlayerPrefsUtils::SetDouble("d", 1.5);
    EXPECT_EQ(PlayerPrefs::GetString("d"), "1.5");
    EXPECT_EQ(PlayerPrefsUtils::GetDouble("d", 0.0), 1.5);
    // The locale belongs to the whole process, so it is put back before going on. The expectations
    // above do not leave the function when they fail, so this line is still reached.
    std::setlocale(LC_ALL, saved.c_str());

    // The culture service decides, for writing and reading alike.
    engine::Culture::SetCurrent(engine::CultureInfo::CommaDecimal());
    PlayerPrefsUtils::SetDouble("c", 1.5);
    EXPECT_EQ(PlayerPrefs::GetString("c"), "1,5");
    EXPECT_EQ(PlayerPrefsUtils::GetDouble("c", 0.0), 1.5);
}

TEST_F(PlayerPrefsUtilsTest, DecimalsAndDatesRoundTrip) {
    engine::Decimal price;
    ASSERT_TRUE(engine::Decimal::TryParse("19.990", price));
    PlayerPrefsUtils::SetDecimal("price", price);
    EXPECT_EQ(PlayerPrefs::GetString("price"), "19.990");  // the scale is kept
    EXPECT_EQ(PlayerPrefsUtils::GetDecimal("price", engine::Decimal(0)).ToString(), "19.990");

    const engine::DateTime when(2031, 12, 31, 23, 59, 58);
    PlayerPrefsUtils::SetDateTime("when", when);
    EXPECT_EQ(PlayerPrefsUtils::GetDateTime("when", engine::DateTime()), when);
    PlayerPrefsUtils::SetDate("day", when);
    // SetDate drops the time, so the same moment reads back as midnight of that day.
    EXPECT_EQ(PlayerPrefsUtils::GetDateTime("day", engine::DateTime()), engine::DateTime(2031, 12, 31));

    // Under another culture, written and read alike.
    engine::Culture::SetCurrent(engine::CultureInfo::CommaDecimal());
    PlayerPrefsUtils::SetDateTime("when2", when);
    PlayerPrefsUtils::SetDecimal("price2", price);
    EXPECT_EQ(PlayerPrefs::GetString("price2"), "19,990");
    EXPECT_EQ(PlayerPrefsUtils::GetDateTime("when2", engine::DateTime()), when);
    EXPECT_EQ(PlayerPrefsUtils::GetDecimal("price2", engine::Decimal(0)), price);
}

// A missing key, an empty text and a text that is no date give the same result, the caller's
// default. The decimal with two points does likewise.
TEST_F(PlayerPrefsUtilsTest, DatesFallBackToTheDefault) {
    const engine::DateTime fallback(2000, 1, 1);
    EXPECT_EQ(PlayerPrefsUtils::GetDateTime("missing", fallback), fallback);
    PlayerPrefs::SetString("empty", "");
    EXPECT_EQ(PlayerPrefsUtils::GetDateTime("empty", fallback), fallback);
    PlayerPrefs::SetString("junk", "yesterday-ish");
    EXPECT_EQ(PlayerPrefsUtils::GetDateTime("junk", fallback), fallback);
    PlayerPrefs::SetString("money", "1.2.3");
    EXPECT_EQ(PlayerPrefsUtils::GetDecimal("money", engine::Decimal(7)), engine::Decimal(7));
}

TEST_F(PlayerPrefsUtilsTest, ReadsFallBackToTheDefault) {
    EXPECT_FALSE(PlayerPrefsUtils::GetBool("missing", false));
    EXPECT_TRUE(PlayerPrefsUtils::GetBool("missing", true));
    PlayerPrefs::SetInt("seven", 7);
    // Any value other than 0 would do as true here: 7 is neither stored form, and the default of
    // false shows that the result comes from the entry.
    EXPECT_TRUE(PlayerPrefsUtils::GetBool("seven", false));

    struct LongCase {
        const char* stored;
        std::int64_t expected;
    };
    // Here -1 is the default and means refused. Spaces around a number and a leading sign are
    // accepted; a space inside, a fraction and an empty text are not. The run of twenty nines
    // exceeds the 64-bit maximum of 9223372036854775807 and is refused, not clamped.
    const LongCase longs[] = {{"abc", -1}, {" 42 ", 42}, {"", -1}, {"4 2", -1}, {"99999999999999999999", -1},
                              {"-7", -7}, {"+8", 8}, {"1.5", -1}};
    for (const auto& c : longs) {
        PlayerPrefs::SetString("l", c.stored);
        EXPECT_EQ(PlayerPrefsUtils::GetLong("l", -1), c.expected) << '"' << c.stored << '"';
    }
    PlayerPrefs::SetString("u", "-1");
    // A negative text is refused for an unsigned value; wrapping it round would give
    // 18446744073709551615 instead of the default 5.
    EXPECT_EQ(PlayerPrefsUtils::GetULong("u", 5u), 5u);
    PlayerPrefs::SetString("d", "not a number");
    EXPECT_EQ(PlayerPrefsUtils::GetDouble("d", 2.5), 2.5);
    EXPECT_EQ(PlayerPrefsUtils::GetLong("never", 9), 9);
}

TEST_F(PlayerPrefsUtilsTest, GetStringAsValue) {
    int calls = 0;
    std::string seen = "<none>";
    // Turns a text into its length and refuses the empty one, while noting how often it was called
    // and with what.
    const PlayerPrefsUtils::TryParseValue<int> parse = [&](std::string_view text, int& v) {
        ++calls;
        seen = std::string(text);
        v = static_cast<int>(text.size());
        return !text.empty();
    };
    EXPECT_EQ(PlayerPrefsUtils::GetStringAsValue("missing", 5, parse), 5);
    EXPECT_EQ(calls, 0);  // a missing key is not parsed
    PlayerPrefs::SetInt("number", 3);
    // The parser sets its output to 0 before refusing the empty text. The result must still be 5,
    // so a refused parse may not leak its output.
    EXPECT_EQ(PlayerPrefsUtils::GetStringAsValue("number", 5, parse), 5);
    EXPECT_EQ(seen, "");  // a key holding no text reads as the empty text
    PlayerPrefs::SetString("text", "abcd");
    EXPECT_EQ(PlayerPrefsUtils::GetStringAsValue("text", 5, parse), 4);
}

TEST_F(PlayerPrefsUtilsTest, NullValuesAreProgrammingErrors) {
    const std::optional<std::string> none;
    const char* nullText = nullptr;
    // An empty optional and a null char pointer both count as null. The exception comes before
    // anything is stored, as the key is still absent afterwards.
    EXPECT_THROW(PlayerPrefsUtils::SetValueAsString("k", none), std::invalid_argument);
    EXPECT_THROW(PlayerPrefsUtils::SetValueAsString("k", nullText), std::invalid_argument);
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    // An optional that holds a value is stored as its content, with no trace of the wrapper.
    PlayerPrefsUtils::SetValueAsString("k", std::optional<std::string>("x"));
    EXPECT_EQ(PlayerPrefs::GetString("k"), "x");
}

}  // namespace
}  // namespace TrelkEngine
