/*
 * Pins down the scrambled text format of BasicEncryption and its round trip. Digit turns a
 * scrambled letter back into its place in the key, so the layout tests can read hex digits, while
 * Utf16Length works out how many 16-bit units a UTF-8 text holds, from which the expected output
 * size follows. The refusal tests set up a LogCapture before the calls and compare the whole error
 * list, so the wording and number of messages count as well as the empty result.
 */
#include "core/serialization/BasicEncryption.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/core/io/LogCapture.h"

namespace TrelkEngine {
namespace {

constexpr std::string_view kOtherKey = "zyxwvutsrqponmlk";

// Digit value of a scrambled letter under key.
int Digit(std::string_view key, char letter) {
    // A key of 16 letters gives places 0 to 15, one hex digit each. The -1 marks a letter that is
    // not in the key, which is why filler letters are checked with >= 0.
    const auto p = key.find(letter);
    return p == std::string_view::npos ? -1 : static_cast<int>(p);
}

// Counts UTF-8 lead bytes and skips continuation bytes (10xxxxxx). A lead byte of 0xF0 or more
// starts a four-byte character, which takes a surrogate pair in UTF-16 and so adds 2: the emoji
// text below gives 6 + 2 + 5 = 13. Expects well-formed UTF-8.
std::size_t Utf16Length(const std::string& utf8) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if ((b & 0xC0) != 0x80) n += (b >= 0xF0) ? 2 : 1;
    }
    return n;
}

TEST(BasicEncryption, SingleCharacterLayout) {
    // "A" is 0x41; with the offset the group is 021D, so the reversed stream
    // reads D, 1, filler, 2, 0.
    for (std::string_view key : {BasicEncryption::keyDefault, kOtherKey}) {
        const std::string s = BasicEncryption::EncryptImmediateFast("A", key);
        ASSERT_EQ(s.size(), 5u);
        EXPECT_EQ(Digit(key, s[0]), 0xD);
        EXPECT_EQ(Digit(key, s[1]), 0x1);
        EXPECT_GE(Digit(key, s[2]), 0);
        EXPECT_EQ(Digit(key, s[3]), 0x2);
        EXPECT_EQ(Digit(key, s[4]), 0x0);
    }
}

// Length 7 gives 28 digits and 28 / 3 = 9 fillers, 37 letters in all. The input is scrambled twice
// and compared at digit positions alone, since filler letters may differ from run to run.
TEST(BasicEncryption, LengthRuleAndFillerPositions) {
    for (std::size_t length : {1u, 2u, 3u, 4u, 7u, 50u, 201u}) {
        const std::string input(length, 'q');
        const std::string a = BasicEncryption::EncryptImmediateFast(input);
        const std::string b = BasicEncryption::EncryptImmediateFast(input);
        const std::size_t expected = 4 * length + (4 * length) / 3;
        ASSERT_EQ(a.size(), expected) << length;
        ASSERT_EQ(b.size(), expected);
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_GE(Digit(BasicEncryption::keyDefault, a[i]), 0);
            // Counted from the end, stream position s = n - 1 - i is a filler when s % 4 == 2.
            const std::size_t s = a.size() - 1 - i;
            if (s % 4 != 2) {
                EXPECT_EQ(a[i], b[i]) << "length " << length << " position " << i;
            }
        }
    }
    EXPECT_EQ(BasicEncryption::EncryptImmediateFast(""), "");
    EXPECT_EQ(BasicEncryption::DecryptImmediateFast(""), "");
}

TEST(BasicEncryption, RoundTripsForEveryKeyAndText) {
    std::string longText;
    for (int i = 0; i < 1000; ++i) longText += static_cast<char>('a' + i % 26);
    std::string topOfRange;
    for (int i = 0; i < 300; ++i) topOfRange += "\xEF\xBF\xBF";  // U+FFFF: its sum passes 0xFFFF
    const std::vector<std::string> texts = {
        "A", "hello world", "key=value&other=1", "h\xC3\xA9llo w\xC3\xB6rld \xE2\x9C\x93",
        "emoji \xF0\x9F\x98\x80 pair", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", longText, topOfRange,
    };
    for (std::string_view key : {std::string_view{}, BasicEncryption::keyDefault, kOtherKey,
                                 std::string_view("abcdefghijklmnop")}) {
        for (const auto& text : texts) {
            SCOPED_TRACE(std::string(key) + " / " + text.substr(0, 20));
            const std::string scrambled = BasicEncryption::EncryptImmediateFast(text, key);
            // The size follows the UTF-16 units and not the bytes: topOfRange has 900 bytes but
            // 300 units, so 1200 digits and 400 fillers.
            EXPECT_EQ(scrambled.size(), 4 * Utf16Length(text) + (4 * Utf16Length(text)) / 3);
            EXPECT_EQ(BasicEncryption::DecryptImmediateFast(scrambled, key), text);
        }
    }
    BasicEncryption component;
    EXPECT_EQ(BasicEncryption::DecryptImmediateFast(component.encryptImmediate("form value")), "form value");
}

TEST(BasicEncryption, LongTextsWrapTheirIndexAndStillRoundTrip) {
    // Past 0x10000 characters the index part of each sum wraps.
    std::string text;
    // The characters run from '!' to 'z', one byte each, so the last 4464 of the 70000 lie past
    // index 65535.
    for (int i = 0; i < 70000; ++i) text += static_cast<char>('!' + i % 90);
    EXPECT_EQ(BasicEncryption::DecryptImmediateFast(BasicEncryption::EncryptImmediateFast(text)), text);
}

TEST(BasicEncryption, MalformedTextsAreRefused) {
    testing::LogCapture log;
    const std::string good = BasicEncryption::EncryptImmediateFast("abc");
    // For three characters the good text has 12 + 4 = 16 letters. The letter replaced at place 3
    // is 12 from the end, a digit place and not a filler, and the blanks keep the right length, so
    // length alone cannot turn these down. Eleven letters would hold 8 digits and 3 fillers, but
    // two characters give 10.
    const std::vector<std::string> bad = {
        good.substr(1),                      // a letter short
        good + good[0],                      // a letter too many
        "ABCDE",                             // digits that are not key letters
        good.substr(0, 3) + "1" + good.substr(4),
        std::string(good.size(), ' '),
        "mmmmmmmmmmm",                       // 11 letters: whole groups but a stray filler
    };
    for (const auto& text : bad) {
        // The error list is compared whole, so the message of the previous text must go first.
        log.Clear();
        EXPECT_EQ(BasicEncryption::DecryptImmediateFast(text), "") << text;
        EXPECT_EQ(log.Errors(), (std::vector<std::string>{"[BasicEncryption] DecryptImmediateFast: not a scrambled text"}))
            << text;
    }
}

TEST(BasicEncryption, InvalidKeyOverridesAreRefused) {
    testing::LogCapture log;
    EXPECT_EQ(BasicEncryption::EncryptImmediateFast("abc", "tooshort"), "");
    // This key has 16 letters but holds 'a' twice, so 'a' would stand for two digits and the text
    // could not be read back.
    EXPECT_EQ(BasicEncryption::DecryptImmediateFast("mmmmm", "aabcdefghijklmno"), "");
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"[BasicEncryption] EncryptImmediateFast: invalid key override",
                                                      "[BasicEncryption] DecryptImmediateFast: invalid key override"}));
}

// A valid key has 16 different lowercase letters, one for each hex digit. The false cases break
// that by length, a capital, a digit or a repeated letter.
TEST(BasicEncryption, KeyValidity) {
    struct Case {
        std::string_view key;
        bool valid;
    };
    const Case cases[] = {
        {"abcdefghijklmnop", true},   {"abcdefghijklmno", false},   {"abcdefghijklmnopq", false},
        {"Abcdefghijklmnop", false},  {"abcdefghijklmno1", false},  {"abcdefghijklmnoa", false},
        {"", false},                  {BasicEncryption::keyDefault, true},
    };
    for (const auto& c : cases) EXPECT_EQ(BasicEncryption::IsEncryptionKeyValid(c.key), c.valid) << c.key;
}

}  // namespace
}  // namespace TrelkEngine
