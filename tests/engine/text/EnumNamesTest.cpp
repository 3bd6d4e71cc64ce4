/*
 * Declares sample enums, registers their enumerators through macros and checks the conversions
 * between value, name and number in both directions. The samples cover a scoped enum, an unscoped
 * one with gaps and a one-byte type, and a private nested one.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/text/EnumNames.h"

namespace sample {

// NULL is a standard macro, so the enumerator needs the trailing underscore; the tests expect it
// to be gone from the text.
enum class EValueType { NULL_, INT, STRING, DATE_TIME };
KELVO_ENUM_NAMES(EValueType, NULL_, INT, STRING, DATE_TIME)

struct Holder {
    // The values have gaps, and 200 would not fit a signed byte, so neither position nor sign can
    // be assumed.
    enum eMusicState : uint8_t { STOPPED = 1, PLAYING = 5, FADING = 200 };

private:
    enum class Hidden { A, B };
    // Hidden is private, so it has to be registered inside the class; code at namespace scope
    // can't name it.
    KELVO_ENUM_NAMES_IN_CLASS(Hidden, A, B)

public:
    static std::string HiddenName(int i) { return engine::EnumToString(static_cast<Hidden>(i)); }
};
KELVO_ENUM_NAMES(Holder::eMusicState, STOPPED, PLAYING, FADING)

}  // namespace sample

namespace {

using sample::EValueType;
using sample::Holder;

TEST(EnumNamesTest, NamesComeFromTheEnumeratorsWithNullSpelledPlainly) {
    EXPECT_EQ(engine::EnumToString(EValueType::NULL_), "NULL");
    EXPECT_EQ(engine::EnumToString(EValueType::DATE_TIME), "DATE_TIME");
    EXPECT_EQ(engine::EnumToString(Holder::PLAYING), "PLAYING");
    EXPECT_EQ(Holder::HiddenName(1), "B");
    EXPECT_EQ(engine::EnumNames<EValueType>().Names(), (std::vector<std::string>{"NULL", "INT", "STRING", "DATE_TIME"}));
    // Lists just the registered values 1, 5 and 200, in the order given to the macro.
    EXPECT_EQ(engine::EnumValues<Holder::eMusicState>(),
              (std::vector<Holder::eMusicState>{Holder::STOPPED, Holder::PLAYING, Holder::FADING}));
}

TEST(EnumNamesTest, ParsingByNameCaseAndNumber) {
    EValueType v = EValueType::INT;
    EXPECT_TRUE(engine::EnumTryParse("NULL", v));
    EXPECT_EQ(v, EValueType::NULL_);
    // Only the printed spelling is read back, not the name used in the source.
    EXPECT_FALSE(engine::EnumTryParse("NULL_", v));
    EXPECT_FALSE(engine::EnumTryParse("string", v));
    EXPECT_TRUE(engine::EnumTryParse("string", v, true));
    EXPECT_EQ(v, EValueType::STRING);
    // Digits are read as the underlying number, so "1" gives INT.
    EXPECT_TRUE(engine::EnumTryParse("1", v));
    EXPECT_EQ(v, EValueType::INT);
    EXPECT_FALSE(engine::EnumTryParse("", v));
    EXPECT_TRUE(engine::EnumTryParse(" STRING ", v));
    EXPECT_EQ(v, EValueType::STRING);
    EXPECT_FALSE(engine::EnumTryParse("INTX", v));

    Holder::eMusicState m = Holder::STOPPED;
    EXPECT_TRUE(engine::EnumTryParse("FADING", m));
    EXPECT_EQ(m, Holder::FADING);
    // 300 doesn't fit uint8_t. A plain cast would wrap it to 44 and report success.
    EXPECT_FALSE(engine::EnumTryParse("300", m));  // beyond the underlying type
    EXPECT_EQ(engine::EnumParse<Holder::eMusicState>("PLAYING"), Holder::PLAYING);
    EXPECT_EQ(engine::EnumParse<Holder::eMusicState>("nope"), std::nullopt);
}

TEST(EnumNamesTest, ValuesOutsideTheTablePrintAsNumbers) {
    EXPECT_EQ(engine::EnumToString(static_cast<EValueType>(42)), "42");
    EXPECT_FALSE(engine::EnumIsDefined(static_cast<EValueType>(42)));
    EXPECT_TRUE(engine::EnumIsDefined(EValueType::STRING));
    // 3 fits the type but belongs to no enumerator, so it prints as a number.
    EXPECT_EQ(engine::EnumToString(static_cast<Holder::eMusicState>(3)), "3");
}

}  // namespace
