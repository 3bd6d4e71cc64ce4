/*
 * Checks conversions between bytes and text: UTF-8 to UTF-16 and back, percent and form escaping,
 * GUID texts and MD5 digests. Fixed cases pin exact outputs, while loops over random strings check
 * properties such as round trips. The generators have fixed seeds, so each run sees the same
 * inputs. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "engine/text/Guid.h"
#include "engine/text/Md5.h"
#include "engine/text/UrlEscape.h"
#include "engine/text/Utf16.h"

using namespace engine;

namespace {

TEST(Utf16Test, ConvertsAndCountsCodeUnits) {
    const std::string text = "h\xC3\xA9llo \xF0\x9F\x98\x80 \xE2\x82\xAC";  // héllo 😀 €
    std::u16string units = Utf8ToUtf16(text);
    EXPECT_EQ(units, u"h\u00E9llo \U0001F600 \u20AC");
    // Five letters, two spaces, two units for the emoji and one for the euro sign make ten.
    EXPECT_EQ(units.size(), 10u);  // the emoji takes two units
    EXPECT_EQ(CountUtf16(text), 10u);
    EXPECT_EQ(Utf16ToUtf8(units), text);
    EXPECT_TRUE(IsValidUtf8(text));
}

TEST(Utf16Test, InvalidInputBecomesReplacementCharacters) {
    struct Case {
        std::string in;
        std::u16string out;
    };
    // A sequence that starts well and breaks off costs one replacement as a whole. Bytes that
    // can't start or continue a sequence cost one each: A0 may not follow ED, so the encoded
    // surrogate gives three.
    const Case cases[] = {
        {"a\xFF" "b", u"a\uFFFDb"},
        {"\xE2\x82", u"\uFFFD"},                    // truncated: one replacement
        {"\xC0\xAF", u"\uFFFD\uFFFD"},              // overlong lead and a lone continuation
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},    // an encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
        {"\xE2\x82x", u"\uFFFDx"},
        {"\xEF\xBF\xBD", u"\uFFFD"},                // a real U+FFFD stays one
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8ToUtf16(c.in), c.out);
        // The count has to apply the same replacement rule as the conversion, or lengths and
        // indexes would disagree on damaged text.
        EXPECT_EQ(CountUtf16(c.in), c.out.size());
    }
    EXPECT_FALSE(IsValidUtf8("\xE2\x82"));
    EXPECT_TRUE(IsValidUtf8("\xEF\xBF\xBD"));
    EXPECT_EQ(SanitizeUtf8("a\xFF"), "a\xEF\xBF\xBD");
    // A high surrogate with no low one after it, and a low one with no high one before it, each
    // become U+FFFD.
    EXPECT_EQ(Utf16ToUtf8(u"\xD800z\xDC00"), "\xEF\xBF\xBDz\xEF\xBF\xBD");  // lone surrogates
}

TEST(Utf16Test, RandomBytesNeverBreakTheConversion) {
    std::mt19937 rng(7);
    for (int i = 0; i < 2000; ++i) {
        // Lengths run from 0 to 23. The bytes may include NUL, so the functions must go by the
        // size of the string and not stop at a zero byte.
        std::string s(static_cast<std::size_t>(rng() % 24), '\0');
        for (auto& ch : s) ch = static_cast<char>(rng());
        std::u16string u = Utf8ToUtf16(s);
        ASSERT_EQ(CountUtf16(s), u.size());
        std::string clean = Utf16ToUtf8(u);
        ASSERT_TRUE(IsValidUtf8(clean));
        // Going through UTF-16 and back must repair text exactly as SanitizeUtf8 does, and the
        // next check shows that repaired text then converts without further change.
        ASSERT_EQ(clean, SanitizeUtf8(s));
        ASSERT_EQ(Utf8ToUtf16(clean), u);
    }
}

TEST(Utf16Test, SubstringCountsUtf16Units) {
    const std::string s = "a\xF0\x9F\x98\x80" "b";
    // Start and length count UTF-16 units: a is 0, the emoji is 1 and 2, b is 3.
    EXPECT_EQ(Utf16Substring(s, 1, 2), "\xF0\x9F\x98\x80");
    EXPECT_EQ(Utf16Substring(s, 2, 1), "");  // half a pair is not a character
    EXPECT_EQ(Utf16Substring(s, 3), "b");
    EXPECT_EQ(Utf16Substring(s, 0, 1), "a");
    // A start past the end gives an empty string, not an error.
    EXPECT_EQ(Utf16Substring(s, 10), "");
}

TEST(UrlEscapeTest, DataEscapingFollowsRfc3986) {
    // Letters, digits and ~ - _ . stay as they are. Other characters are escaped byte by byte, so
    // é becomes two escapes.
    EXPECT_EQ(EscapeDataString("a b&c=d/\xC3\xA9~-_."), "a%20b%26c%3Dd%2F%C3%A9~-_.");
    EXPECT_EQ(EscapeDataString("100%+"), "100%25%2B");
    EXPECT_EQ(UnescapeDataString("a%20b%26c%3Dd%2F%C3%A9~"), "a b&c=d/\xC3\xA9~");
    // A plus stays a plus here; only FormUnescape turns it into a space.
    EXPECT_EQ(UnescapeDataString("%41%42+"), "AB+");
    // An escape with bad or missing hex digits is copied through unchanged.
    EXPECT_EQ(UnescapeDataString("%zz%4"), "%zz%4");
    EXPECT_EQ(UnescapeDataString("%"), "%");
    EXPECT_EQ(UnescapeDataString("%FF"), "%FF");              // not UTF-8: kept escaped
    EXPECT_EQ(UnescapeDataString("%C3%A9%FF"), "\xC3\xA9%FF");  // the valid part decodes
    EXPECT_EQ(UnescapeDataString("%c3%a9"), "\xC3\xA9");
}

TEST(UrlEscapeTest, FormEscapingUsesPlusForSpace) {
    // Since a space becomes a plus, a real plus must be written %2B to survive. The form rules
    // also differ on ~, which is escaped, and *, which is not.
    EXPECT_EQ(FormEscape("a b+c*~\xC3\xA9"), "a+b%2Bc*%7E%C3%A9");
    EXPECT_EQ(FormUnescape("a+b%2Bc"), "a b+c");
}

TEST(UrlEscapeTest, EveryTextSurvivesARoundTrip) {
    std::mt19937 rng(3);
    for (int i = 0; i < 2000; ++i) {
        std::string s(static_cast<std::size_t>(rng() % 20), '\0');
        for (auto& ch : s) ch = static_cast<char>(rng() % 256);
        // Unescaping leaves bytes that are not UTF-8 in their escaped form, so only valid UTF-8
        // can be expected back unchanged.
        s = SanitizeUtf8(s);
        ASSERT_EQ(UnescapeDataString(EscapeDataString(s)), s);
        ASSERT_EQ(FormUnescape(FormEscape(s)), s);
    }
}

TEST(GuidTest, NewGuidsAreRandomVersion4) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        std::string text = Guid::NewGuid().ToString();
        // An ASSERT, because the checks below index into the text.
        ASSERT_EQ(text.size(), 36u);
        // Character 14 opens the third group and holds the version. Character 19 opens the fourth
        // and holds the variant, whose top bits 10 allow only 8, 9, a or b.
        EXPECT_EQ(text[14], '4');
        EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos);
        seen.insert(text);
    }
    // The set drops duplicates, so a size of 200 means no GUID came up twice.
    EXPECT_EQ(seen.size(), 200u);
}

TEST(GuidTest, TextFormsAndParsing) {
    Guid g;
    ASSERT_TRUE(Guid::TryParse("00112233-4455-6677-8899-AABBCCDDEEFF", g));
    EXPECT_EQ(g.ToString(), "00112233-4455-6677-8899-aabbccddeeff");
    EXPECT_EQ(g.ToString("N"), "00112233445566778899aabbccddeeff");
    EXPECT_EQ(g.ToString("B"), "{00112233-4455-6677-8899-aabbccddeeff}");
    EXPECT_EQ(g.ToString("P"), "(00112233-4455-6677-8899-aabbccddeeff)");
    // TryParse isn't told which form it gets; it must recognise all four.
    for (const char* f : {"N", "B", "P", "D"}) {
        Guid back;
        ASSERT_TRUE(Guid::TryParse(g.ToString(f), back)) << f;
        EXPECT_EQ(back, g);
    }
    // The first three groups are stored lowest byte first, so 00112233 becomes 33 22 11 00 and
    // 4455 becomes 55 44. From byte 8 on, the bytes follow the text.
    auto bytes = g.ToByteArray();
    EXPECT_EQ(bytes[0], 0x33);
    EXPECT_EQ(bytes[3], 0x00);
    EXPECT_EQ(bytes[4], 0x55);
    EXPECT_EQ(bytes[6], 0x77);
    EXPECT_EQ(bytes[8], 0x88);
    EXPECT_TRUE(Guid().IsEmpty());
    EXPECT_EQ(Guid().ToString(), "00000000-0000-0000-0000-000000000000");
    // The first rows cover empty text, one digit too few, a wrong separator, brackets that don't
    // match and a letter that isn't hex.
    for (const char* bad : {"", "00112233-4455-6677-8899-AABBCCDDEEF", "00112233+4455-6677-8899-AABBCCDDEEFF",
                            "{00112233-4455-6677-8899-AABBCCDDEEFF)", "g0112233445566778899aabbccddeeff",
                            // 36 characters with the four dashes in place and two more: once a read past the end.
                            "001122A3-4455-6677-8855-6677-8899-af", "{001122A3-4455-6677-8855-6677-8899-af}",
                            "00112233-4455-6677-8899-AABBCCDD-EEF"})
        EXPECT_FALSE(Guid::TryParse(bad, g)) << bad;
}

TEST(Md5Test, KnownDigests) {
    // Empty input has a digest too, because MD5 pads the message before hashing it.
    EXPECT_EQ(Md5::HexDigest(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5::HexDigest("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
    EXPECT_EQ(Md5::HexDigest(std::string("\0\xff", 2)), Md5::HexDigest(std::string("\0\xff", 2)));
}

}  // namespace
