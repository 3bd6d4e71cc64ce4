// Conversions to an enumeration from the text form of any value: names with
// their exact case, lists of names, numbers (in range or an overflow), and
// the lookup map and value list built on the name table.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/generic/EnumUtils.h"
#include "tests/support/EngineFixture.h"

namespace EnumUtils = TrelkEngine::EnumUtils;

namespace enumutils_test {

// RED, GREEN and BLUE are separate bits, so a list of names has a distinct value: RED with BLUE is
// 1 and 4, giving 5.
enum class EFlags : int32_t { NULL_ = 0, RED = 1, GREEN = 2, BLUE = 4 };
// Fills the name table the conversions read. NULL_ is listed with its underscore but known by the
// text "NULL", as the cases below show.
KELVO_ENUM_NAMES(EFlags, NULL_, RED, GREEN, BLUE)

enum class ESmall : uint8_t { ZERO = 0, ONE = 1 };
// The unsigned 8-bit base narrows the accepted numbers to 0 to 255.
KELVO_ENUM_NAMES(ESmall, ZERO, ONE)

}  // namespace enumutils_test

using enumutils_test::EFlags;
using enumutils_test::ESmall;

namespace {

class EnumUtilsTest : public testing_support::EngineFixture {};

// A text is read as a name, a list of names or a whole number. Spaces around names are ignored,
// and one bad or empty part fails the whole list: "RED," gives nothing, not RED.
TEST_F(EnumUtilsTest, ToEnumReadsNamesListsOfNamesAndNumbers) {
    struct Case {
        const char* text;
        bool ok;
        int32_t value;  // the result, or the untouched start value (77) when not ok
    };
    const Case cases[] = {
        {"GREEN", true, 2},
        {"NULL", true, 0},
        {"  BLUE ", true, 4},
        {"RED, BLUE", true, 5},
        {"RED,GREEN , BLUE", true, 7},
        {"3", true, 3},  // a number that names no member still converts
        {"-1", true, -1},
        {"+4", true, 4},
        {"-2147483648", true, INT32_MIN},
        {"green", false, 77},  // letter case counts
        {"NULL_", false, 77},
        {"RED, purple", false, 77},
        {"RED,", false, 77},
        {"", false, 77},
        {"   ", false, 77},
        {"1.5", false, 77},
        {"2x", false, 77},
        {"-", false, 77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // 77 is not the result of any case, so finding it afterwards proves that a failed
        // conversion left the target alone.
        auto value = static_cast<EFlags>(77);
        EXPECT_EQ(EnumUtils::ToEnum(c.text, value), c.ok);
        EXPECT_EQ(static_cast<int32_t>(value), c.value);
    }
}

// Numbers that parse but do not fit are reported by an exception, unlike malformed text, which
// only returns false.
TEST_F(EnumUtilsTest, ANumberOutsideTheUnderlyingTypeIsAnOverflow) {
    auto flags = EFlags::RED;
    // One above the largest 32-bit value, one below the smallest, and one too long even for 64
    // bits, which an intermediate wide integer could not hold either.
    for (const char* text : {"2147483648", "-2147483649", "99999999999999999999999999"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(EnumUtils::ToEnum(text, flags), std::overflow_error);
        EXPECT_EQ(flags, EFlags::RED);
    }
    auto small = ESmall::ONE;
    // The limit is that of the enumeration's underlying type: 256 is one too many for uint8_t, and
    // -1 does not wrap round to 255.
    EXPECT_THROW(EnumUtils::ToEnum("256", small), std::overflow_error);
    EXPECT_THROW(EnumUtils::ToEnum("-1", small), std::overflow_error);
    // 255 names no member but fits, so it converts. "-0" is accepted for an unsigned type because
    // its value is zero.
    EXPECT_TRUE(EnumUtils::ToEnum("255", small));
    EXPECT_EQ(static_cast<int>(small), 255);
    EXPECT_TRUE(EnumUtils::ToEnum("-0", small));
    EXPECT_EQ(small, ESmall::ZERO);
}

TEST_F(EnumUtilsTest, AnyValueIsReadThroughItsTextFormAndMustBePresent) {
    auto flags = EFlags::NULL_;
    // The integer becomes the text "4" and is then read as a number, which is BLUE.
    EXPECT_TRUE(EnumUtils::ToEnum(4, flags));
    EXPECT_EQ(flags, EFlags::BLUE);
    // An enumerator turns into its name, not its number. As a number, ONE would have been RED.
    EXPECT_FALSE(EnumUtils::ToEnum(ESmall::ONE, flags));  // "ONE" is no name of EFlags
    EXPECT_EQ(flags, EFlags::BLUE);
    EXPECT_TRUE(EnumUtils::ToEnum(std::optional<std::string>("GREEN"), flags));
    EXPECT_EQ(flags, EFlags::GREEN);
    // A null pointer or an empty optional has no text at all and throws, whereas an empty string
    // merely fails to convert.
    const char* none = nullptr;
    EXPECT_THROW(EnumUtils::ToEnum(none, flags), TrelkEngine::NullReferenceError);
    EXPECT_THROW(EnumUtils::EnumHasValue<EFlags>(std::optional<std::string>()), TrelkEngine::NullReferenceError);
}

// Stricter than ToEnum: no trimming, no lists and no numbers, so "4" and " BLUE" convert there but
// are not values here.
TEST_F(EnumUtilsTest, HasValueOnlyForAnExactMemberName) {
    struct Case {
        const char* text;
        bool has;
    };
    for (const Case c : {Case{"BLUE", true}, Case{"NULL", true}, Case{"blue", false}, Case{"Blue", false},
                         Case{"4", false}, Case{" BLUE", false}, Case{"RED, BLUE", false}, Case{"NULL_", false}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(EnumUtils::EnumHasValue<EFlags>(c.text), c.has);
    }
    EXPECT_TRUE(EnumUtils::EnumHasValue<EFlags>(EFlags::GREEN));
    // 3 combines RED and GREEN but has no name of its own, so it is not a member.
    EXPECT_FALSE(EnumUtils::EnumHasValue<EFlags>(static_cast<EFlags>(3)));
}

TEST_F(EnumUtilsTest, ValueArrayAndLookupMapComeFromTheNameTable) {
    // The values come in the order of the name table, not sorted by name.
    EXPECT_EQ(EnumUtils::CreateValueArray<EFlags>(),
              (std::vector<EFlags>{EFlags::NULL_, EFlags::RED, EFlags::GREEN, EFlags::BLUE}));
    // The optional argument lists members to leave out; the rest keep their order.
    const EFlags ignored[] = {EFlags::NULL_, EFlags::GREEN};
    EXPECT_EQ(EnumUtils::CreateValueArray<EFlags>(ignored), (std::vector<EFlags>{EFlags::RED, EFlags::BLUE}));

    // The first argument is what Lookup returns when nothing matches, here RED for "purple"; false
    // switches off case matching.
    const EnumUtils::FromStringMap<EFlags> anyCase(EFlags::RED, false);
    EXPECT_EQ(anyCase.Lookup("bLuE"), EFlags::BLUE);
    EXPECT_EQ(anyCase.Lookup("null"), EFlags::NULL_);
    EXPECT_EQ(anyCase.Lookup("purple"), EFlags::RED);
    // Built without arguments, the map matches case and falls back to the enumeration's zero
    // value.
    const EnumUtils::FromStringMap<EFlags> exact;
    EFlags value = EFlags::GREEN;
    // TryLookup leaves the target untouched on a miss, where Lookup returns the fallback.
    EXPECT_FALSE(exact.TryLookup("blue", value));
    EXPECT_EQ(value, EFlags::GREEN);
    EXPECT_TRUE(exact.TryLookup("BLUE", value));
    EXPECT_EQ(value, EFlags::BLUE);
    EXPECT_EQ(exact.Lookup("blue"), EFlags::NULL_);
    EXPECT_TRUE(HasLogContaining(engine::LogType::Warning, "[EnumUtils] FromStringMap: "));
}

}  // namespace
