/*
 * Table-driven checks of the string, texture and XML-escaping helpers. Each table pairs an input
 * with its exact expected text, and the loop prints the input when a row fails. The tests are
 * independent of one another, except that the size test switches the process-wide culture and has
 * to reset it before it ends.
 */
#include "core/io/Utils.h"

#include <gtest/gtest.h>

#include <string>

#include "core/extensions/ExtensionsText.h"
#include "engine/text/Culture.h"

namespace TrelkEngine {
namespace {

TEST(Utils, MakeSafeIDStr) {
    struct Case {
        std::string in;
        std::string out;
    };
    // The split literals matter: in "\x80b" the b would be read as another hex digit of the
    // escape. The row with an embedded NUL needs the explicit length 3, since a plain literal
    // would end at the NUL and test only "a".
    const Case cases[] = {
        {"my timer/1", "my_timer_1"},
        {"\xC3\xA9", "_"},                  // one accented letter, one code unit
        {"a\xF0\x9F\x98\x80" "b", "a__b"},  // outside the basic plane: two code units
        {"\xE2\x9C\x93x", "_x"},
        {"", ""},
        {"Already_Safe_09", "Already_Safe_09"},
        {"a.b-c", "a_b_c"},
        {std::string("a\0b", 3), "a_b"},
        {"\xFF" "z", "_z"},  // a stray byte
    };
    for (const auto& c : cases) EXPECT_EQ(Utils::MakeSafeIDStr(c.in), c.out) << c.in;
}

TEST(Utils, FormatLikeInspectorVariable) {
    struct Case {
        const char* in;
        const char* out;
    };
    // In the first row the leading underscore goes, the first letter is raised, and a run of
    // capitals stays together until the capital that starts the next word: my, XML, Reader2, Name.
    // A digit stays attached to the word before it.
    const Case cases[] = {
        {"_myXMLReader2Name", "My XML Reader2 Name"},
        {"speed", "Speed"},
        {"maxSpeed", "Max Speed"},
        {"m", "M"},
        {"___", ""},
        {"", ""},
        {"__hp", "Hp"},
        {"my_value", "My_value"},  // underscores inside stay, no split around them
        {"HTTPServer", "HTTP Server"},
        {"playerID", "Player ID"},
        {"x2Y", "X2Y"},  // an upper-case letter at the end after a digit starts no word
    };
    for (const auto& c : cases) EXPECT_EQ(Utils::FormatLikeInspectorVariable(c.in), c.out) << c.in;
}

TEST(ExtensionsText, ToStringOrdinal) {
    struct Case {
        int num;
        const char* text;
    };
    // The last two digits decide before the last one does: 111 ends in 11 and takes "th", while
    // 101 and 21 take "st". Zero and negative numbers get no suffix.
    const Case cases[] = {{0, "0"},     {1, "1st"},     {2, "2nd"},     {3, "3rd"},   {4, "4th"},
                          {11, "11th"}, {12, "12th"},   {13, "13th"},   {21, "21st"}, {22, "22nd"},
                          {101, "101st"}, {111, "111th"}, {112, "112th"}, {113, "113th"}, {-1, "-1"}};
    for (const auto& c : cases) EXPECT_EQ(Extensions::ToStringOrdinal(c.num), c.text) << c.num;
}

TEST(Utils, MemSizeToString) {
    struct Case {
        std::int64_t bytes;
        const char* text;
    };
    // Units step by 1024 and stop at TB, so larger values just grow: 2^62 / 2^40 = 4194304.
    // INT64_MIN is here because its absolute value does not fit in int64_t.
    const Case cases[] = {
        {1023, "1023.0 B "},       {1536, "1.5 KB"},    {-2048, "-2.0 KB"},     {0, "0.0 B "},
        {1LL << 50, "1024.0 TB"},  {1LL << 62, "4194304.0 TB"}, {3221225472LL, "3.0 GB"},
        {1048576, "1.0 MB"},       {INT64_MIN, "-8388608.0 TB"},
    };
    // The last argument is the minimum width of the unit: with 2, "B" gets one trailing space so
    // that it lines up with "KB".
    for (const auto& c : cases) EXPECT_EQ(Utils::MemSizeToString(c.bytes, "0.0", 2), c.text) << c.bytes;
    EXPECT_EQ(Utils::MemSizeToString(1536, "0.00", 0), "1.50 KB");
    EXPECT_EQ(Utils::MemSizeToString(5, "0", 4), "5 B   ");
    // The number follows the culture service.
    engine::Culture::SetCurrent(engine::CultureInfo::CommaDecimal());
    EXPECT_EQ(Utils::MemSizeToString(1536, "0.0", 2), "1,5 KB");
    // A failed EXPECT does not leave the test, so this reset is still reached and later tests
    // don't see comma decimals.
    engine::Culture::ResetForTests();
}

TEST(Utils, GetSolidTexture) {
    const engine::Color teal(0.0f, 0.5f, 0.5f, 1.0f);
    const auto texture = Utils::GetSolidTexture(teal, 3, 2);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->height(), 2);
    // A fresh texture of the same size gives the baseline, so the check doesn't depend on the
    // number at which versions start.
    const std::uint64_t blank = engine::Texture2D(3, 2).version();
    EXPECT_GT(texture->version(), blank);  // marked for upload
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            const engine::Color c = texture->GetPixel(x, y);
            // One 8-bit step of tolerance: 0.5 falls between 127/255 and 128/255 and may not
            // survive storage exactly.
            EXPECT_NEAR(c.r, teal.r, 1.0f / 255.0f);
            EXPECT_NEAR(c.g, teal.g, 1.0f / 255.0f);
            EXPECT_NEAR(c.b, teal.b, 1.0f / 255.0f);
            EXPECT_NEAR(c.a, teal.a, 1.0f / 255.0f);
        }
    EXPECT_NE(Utils::GetSolidTexture(teal, 1, 1), texture);  // a new one each time
}

TEST(ExtensionsText, StringJoin) {
    const std::vector<int> ints{1, 2, 3};
    const std::vector<float> floats{0.1f, 2.0f};
    const std::vector<std::string> none;
    const std::vector<bool> flags{true, false};
    // A null element adds no text but keeps its separators, hence "a--c". A null container is
    // different from an empty one: it gives "NULL", not "".
    const std::vector<const char*> withNull{"a", nullptr, "c"};
    EXPECT_EQ(Extensions::StringJoin(ints, ", "), "1, 2, 3");
    EXPECT_EQ(Extensions::StringJoin(floats, ";"), "0.1;2");
    EXPECT_EQ(Extensions::StringJoin(none, ","), "");
    EXPECT_EQ(Extensions::StringJoin(flags, "|"), "True|False");
    EXPECT_EQ(Extensions::StringJoin(withNull, "-"), "a--c");
    EXPECT_EQ(Extensions::StringJoin(static_cast<const std::vector<int>*>(nullptr), ","), "NULL");
    EXPECT_EQ(Extensions::StringJoin(&ints, ""), "123");
}

TEST(ExtensionsText, PrintFormatXML) {
    // Only the angle brackets change here; the double quotes stay as they are.
    EXPECT_EQ(Extensions::PrintFormatXML("<a x=\"1\">t</a>"), "&lt;a x=\"1\"&gt;t&lt;/a&gt;");
    EXPECT_EQ(Extensions::PrintFormatXML(""), "");
}

}  // namespace
}  // namespace TrelkEngine
