// The serialized save buffer: its text both ways, the refused keys, header and
// pair errors, extremes that round-trip, and reads of another kind.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include "persistence/savedata/SaveDataBuffer.h"
#include "tests/support/EngineFixture.h"

using engine::LogType;
using TrelkEngine::SaveDataBuffer;

namespace {

// Runs one SaveDataBuffer through its setters, Serialize, Deserialize and typed getters, and
// compares the exact text and log messages. The text is the header "SaveDataBuffer:SIMPLE:"
// followed by key=TYPE~value pairs joined with &. Round trips are read into a second buffer, so a
// value cannot pass merely because the first one still held it. The table-driven error tests clear
// the log before each case, so that an earlier case's message cannot satisfy a later check.
class SaveDataBufferTest : public testing_support::EngineFixture {
protected:
    SaveDataBuffer buffer{"b", nullptr};
};

TEST_F(SaveDataBufferTest, TheTextKeepsFirstSetOrderAndReadsBack) {
    buffer.SetInt("lives", 3);
    buffer.SetString("name", "Ann");
    buffer.SetBool("on", true);
    buffer.SetInt("lives", 4);  // replaced in place
    // lives was set first and replaced last, yet it stays in front and carries 4. The bool is
    // written as "True", with a capital.
    EXPECT_EQ(buffer.Serialize(), "SaveDataBuffer:SIMPLE:lives=INT~4&name=STRING~Ann&on=BOOL~True");
    EXPECT_EQ(buffer._pSaveDataBackendId(), "SaveDataBuffer:b");
    SaveDataBuffer other("o", nullptr);
    EXPECT_TRUE(other.Deserialize(buffer.Serialize()));
    EXPECT_EQ(other.GetInt("lives", 0), 4);
    EXPECT_EQ(other.GetString("name", std::nullopt), "Ann");
    EXPECT_TRUE(other.GetBool("on", false));
    // With no keys the header is still written, and a header alone is a text that Deserialize
    // accepts.
    EXPECT_EQ(SaveDataBuffer("e", nullptr).Serialize(), "SaveDataBuffer:SIMPLE:");
}

TEST_F(SaveDataBufferTest, SeparatorsInsideStringsRoundTripAndKeysHoldingThemAreRefused) {
    // The value holds &, = and ~, the three separators of the text form, and a % and a line break,
    // so it would be cut apart if it were written raw.
    buffer.SetString("s", "a&b=c~%\n");
    SaveDataBuffer other("o", nullptr);
    other.Deserialize(buffer.Serialize());
    EXPECT_EQ(other.GetString("s", std::nullopt), "a&b=c~%\n");
    // Bytes that are not UTF-8 read back as they were set, as does text that looks escaped.
    const std::string bytes = "\xc3\xbd\xb0\xb0 %C3%BD %zz %";
    // The literal %C3%BD must not turn into the two bytes that open the string, and %zz and the
    // lone % at the end must survive although they are not valid escapes.
    buffer.SetString("raw", bytes);
    SaveDataBuffer third("t", nullptr);
    third.Deserialize(buffer.Serialize());
    EXPECT_EQ(third.GetString("raw", std::nullopt), bytes);
    // What is allowed in a value is refused in a key: SetInt stores nothing and logs one error for
    // each of the two keys. The count of 2 below also shows that the round trips above logged
    // none.
    for (const char* key : {"a&b", "a=b"}) {
        buffer.SetInt(key, 1);
        EXPECT_FALSE(buffer.HasKey(key));
    }
    EXPECT_EQ(CountLogs(LogType::Error), 2);
}

TEST_F(SaveDataBufferTest, ExtremesRoundTripExactly) {
    buffer.SetFloat("fmax", FLT_MAX);
    buffer.SetFloat("fmin", FLT_TRUE_MIN);
    // 0.1f, like 1.0 / 3.0 below, has no exact short decimal form, so it compares equal only if
    // enough digits are written. In general 9 significant digits are needed for a float and 17 for
    // a double.
    buffer.SetFloat("tenth", 0.1f);
    buffer.SetDouble("dmax", DBL_MAX);
    buffer.SetDouble("third", 1.0 / 3.0);
    // The magnitude of the smallest int64_t is one more than the largest, so a reader that parsed
    // the digits as a positive number and then negated it would overflow.
    buffer.SetLong("lmin", std::numeric_limits<int64_t>::min());
    buffer.SetULong("umax", std::numeric_limits<uint64_t>::max());
    SaveDataBuffer other("o", nullptr);
    other.Deserialize(buffer.Serialize());
    EXPECT_EQ(other.GetFloat("fmax", 0), FLT_MAX);
    EXPECT_EQ(other.GetFloat("fmin", 0), FLT_TRUE_MIN);
    EXPECT_EQ(other.GetFloat("tenth", 0), 0.1f);
    EXPECT_EQ(other.GetDouble("dmax", 0), DBL_MAX);
    EXPECT_EQ(other.GetDouble("third", 0), 1.0 / 3.0);
    EXPECT_EQ(other.GetLong("lmin", 0), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(other.GetULong("umax", 0), std::numeric_limits<uint64_t>::max());
}

TEST_F(SaveDataBufferTest, AReadOfAnotherKindGivesTheDefault) {
    buffer.SetFloat("f", 1.0f);
    // The stored 1.0f would convert exactly to a double or an int. The defaults 5.0 and 7 differ
    // from 1, so a silent conversion would show.
    EXPECT_EQ(buffer.GetDouble("f", 5.0), 5.0);
    EXPECT_EQ(buffer.GetInt("f", 7), 7);
    // The bare word null after STRING~ marks a missing string, while nothing after it is a real
    // empty string. So s is present but reads as the default, and e reads as "".
    buffer.Deserialize("SaveDataBuffer:SIMPLE:s=STRING~null&e=STRING~");
    EXPECT_EQ(buffer.GetString("s", "dflt"), "dflt");  // a missing string
    EXPECT_TRUE(buffer.HasKey("s"));
    EXPECT_EQ(buffer.GetString("e", "dflt"), "");
}

TEST_F(SaveDataBufferTest, HeaderErrorsLeaveTheBufferUnchanged) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"Nope:SIMPLE:a=INT~1", "[SaveDataBuffer] StripSerializedDataHeader: Failed to find start of data header: Nope:SIMPLE:a=INT~1"},
        {"SaveDataBuffer:SIMPLE", "[SaveDataBuffer] StripSerializedDataHeader: Failed to find end of data header: SaveDataBuffer:SIMPLE"},
        {"SaveDataBuffer:XML:a", "[SaveDataBuffer] StripSerializedDataHeader: Failed to parse serialize type: XML"},
        {"SaveDataBuffer:JSON:x", "[SaveDataBuffer] Deserialize: Unexpected serialized type: JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        buffer.SetInt("kept", 1);
        ClearLogs();
        // The header is checked before the old content is dropped, so a refusal returns false and
        // leaves kept at 1.
        EXPECT_FALSE(buffer.Deserialize(c.text));
        EXPECT_TRUE(HasLog(LogType::Error, c.error));
        EXPECT_EQ(buffer.GetInt("kept", 0), 1);
    }
    EXPECT_TRUE(buffer.Deserialize("SaveDataBuffer:SIMPLE:"));  // an empty body clears
    EXPECT_EQ(buffer._pCount(), 0u);
    EXPECT_TRUE(buffer.Deserialize("SaveDataBuffer:1:a=INT~2"));  // the type by number
    EXPECT_EQ(buffer.GetInt("a", 0), 2);
}

TEST_F(SaveDataBufferTest, BadPairsAreSkippedWithTheirErrors) {
    struct Case {
        const char* pair;
        const char* error;
    };
    // 99999999999 is above the int maximum of 2147483647 and is reported, not wrapped. The empty
    // value is caught before the type is judged: "NULL~" gets the empty-value message, and
    // "NULL~1" gets as far as the type error.
    const Case cases[] = {
        {"a=WHAT~1", "[SaveDataBuffer] DeserializeTypeAndValue: Failed to parse type string: WHAT"},
        {"a=INT", "[SaveDataBuffer] DeserializeTypeAndValue: Unexpected no value string for type: INT"},
        {"a=INT~", "[SaveDataBuffer] DeserializeTypeAndValue: Null or empty valueStr"},
        {"a=INT~x", "[SaveDataBuffer] DeserializeTypeAndValue: Failed to parse int value string: x"},
        {"a=INT~99999999999", "[SaveDataBuffer] DeserializeTypeAndValue: Failed to parse int value string: 99999999999"},
        {"a=BOOL~yes", "[SaveDataBuffer] DeserializeTypeAndValue: Failed to parse bool value string: yes"},
        {"a=NULL~1", "[SaveDataBuffer] DeserializeTypeAndValue: Unexpected value type: NULL"},
        {"a=NULL~", "[SaveDataBuffer] DeserializeTypeAndValue: Null or empty valueStr"},
        {"a=", "[SaveDataBuffer] DeserializeTypeAndValue: Null or empty typeAndValueStr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pair);
        ClearLogs();
        // The good pair stands before the bad one in the same text: one broken pair costs its own
        // key and leaves ok at 5.
        buffer.Deserialize(std::string("SaveDataBuffer:SIMPLE:ok=INT~5&") + c.pair);
        EXPECT_TRUE(HasLog(LogType::Error, c.error));
        EXPECT_FALSE(buffer.HasKey("a"));
        EXPECT_EQ(buffer.GetInt("ok", 0), 5);
    }
}

TEST_F(SaveDataBufferTest, ManyKeysKeepTheirOrderThroughGrowthDeletesAndRepeats) {
    for (int i = 0; i < 100; ++i) buffer.SetInt("k" + std::to_string(i), i);  // the index grows several times
    // Removes k0, k3 and so on up to k99, 34 keys in all, which leaves 66 to be found and listed
    // in their old order.
    for (int i = 0; i < 100; i += 3) buffer.DeleteKey("k" + std::to_string(i));
    buffer.DeleteKey("absent");
    std::string expected = "SaveDataBuffer:SIMPLE:";
    for (int i = 0; i < 100; ++i) {
        SCOPED_TRACE(i);
        const std::string key = "k" + std::to_string(i);
        EXPECT_EQ(buffer.HasKey(key), i % 3 != 0);
        EXPECT_EQ(buffer.GetInt(key, -1), i % 3 != 0 ? i : -1);
        // The header ends in ':', so the first surviving key gets no &. The text begins
        // "SaveDataBuffer:SIMPLE:k1=INT~1&k2=INT~2&k4=INT~4".
        if (i % 3 != 0) expected += (expected.back() == ':' ? "" : "&") + key + "=INT~" + std::to_string(i);
    }
    EXPECT_EQ(buffer.Serialize(), expected);
    buffer.SetInt("k0", 7);  // set again after its delete: it goes to the end
    EXPECT_EQ(buffer.Serialize(), expected + "&k0=INT~7");

    // A key repeated in a text keeps its first place and its last value.
    EXPECT_TRUE(buffer.Deserialize("SaveDataBuffer:SIMPLE:a=INT~1&b=INT~2&a=STRING~x&b=INT~bad"));
    // The later STRING replaces a's INT in its first place. "bad" does not parse as an int, so b
    // keeps the 2 read earlier in the same text.
    EXPECT_EQ(buffer.Serialize(), "SaveDataBuffer:SIMPLE:a=STRING~x&b=INT~2");
    EXPECT_EQ(buffer.GetInt("a", 0), 0);
}

TEST_F(SaveDataBufferTest, ATextOverTheLimitIsRefusedWhole) {
    buffer.SetInt("kept", 1);
    std::string big = "SaveDataBuffer:SIMPLE:a=STRING~";
    // The filler alone is as long as the limit, so the header and key in front push the text over
    // it whatever the limit's value is.
    big.append(SaveDataBuffer::kMaxSerializedBytes, 'x');
    EXPECT_FALSE(buffer.Deserialize(big));
    EXPECT_EQ(buffer.GetInt("kept", 0), 1);
}

}  // namespace
