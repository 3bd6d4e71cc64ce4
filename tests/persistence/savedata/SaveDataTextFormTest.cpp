// The text form of save-data groups: entry texts both ways, their parse
// errors, the group text, and the extremes.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "persistence/savedata/SaveDataFacade.h"
#include "persistence/savedata/SaveDataGroup.h"
#include "tests/support/EngineFixture.h"

using engine::LogType;
using TrelkEngine::SaveDataFacade;
using TrelkEngine::SaveDataGroup;

namespace {

// Checks the text form of groups by writing typed values and comparing the exact text, then by
// feeding text back and reading typed values. SetUp fetches group "G" through the facade and casts
// it to SaveDataGroup, which the tests use for the serialize and deserialize calls. Refused input
// is checked from two sides: the exact error in the captured log, and the key that must not appear
// in the group.
class SaveDataTextFormTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        group = std::dynamic_pointer_cast<SaveDataGroup>(SaveDataFacade::FindOrCreateSaveDataGroup("G"));
        // A fatal failure in SetUp makes gtest skip the test body, so no test dereferences a null
        // group.
        ASSERT_TRUE(group);
    }
    std::shared_ptr<SaveDataGroup> group;
};

TEST_F(SaveDataTextFormTest, EntriesWriteAndReadBack) {
    group->SetInt("lives", 3);
    group->SetString("k", "a|b");
    group->SetULong("big", std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(group->SerializeEntry("lives"), "lives|INT|3");
    // The value holds the separator itself. Only the first two bars split an entry, so
    // "k|STRING|a|b" is key k, type STRING, value "a|b".
    EXPECT_EQ(group->SerializeEntry("k"), "k|STRING|a|b");
    EXPECT_EQ(group->SerializeEntry("big"), "big|ULONG|18446744073709551615");
    // The key list is a listed key of its own.
    EXPECT_EQ(group->Serialize(),
              "lives|INT|3\nSDGKLK|STRING|lives:INT;SDGKLK:STRING;k:STRING;big:ULONG\nk|STRING|a|b\n"
              "big|ULONG|18446744073709551615\n");

    auto other = std::dynamic_pointer_cast<SaveDataGroup>(SaveDataFacade::FindOrCreateSaveDataGroup("H"));
    // Uses \r\n, \r and \n as line ends in one text, and the entry before and after each must
    // still be read.
    other->Deserialize("lives|INT|3\r\nk|STRING|a|b\rbig|ULONG|18446744073709551615\n");
    EXPECT_EQ(other->GetInt("lives", 0), 3);
    EXPECT_EQ(other->GetString("k", std::nullopt), "a|b");
    EXPECT_EQ(other->GetULong("big", 0), std::numeric_limits<std::uint64_t>::max());
    EXPECT_TRUE(other->DeserializeEntry("f|FLOAT|0.25"));
    // 0.25 is exact in binary, so plain equality holds for the float.
    EXPECT_EQ(other->GetFloat("f", 0), 0.25f);
}

TEST_F(SaveDataTextFormTest, BadEntriesAreRefusedWithTheirErrors) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The cases go from a missing key, through a missing or unknown type, to values that do not
    // parse and keys that are refused. "k|INT" has no second bar, so it counts as lacking its type
    // even though INT is there. Errors from SetValue carry the group's name; those from
    // DeserializeEntry do not.
    const Case cases[] = {
        {"|INT|3", "[SaveDataGroup] DeserializeEntry: Failed to find key string in entry: |INT|3"},
        {"k||3", "[SaveDataGroup] DeserializeEntry: Failed to find value type string in entry: k||3"},
        {"k|INT", "[SaveDataGroup] DeserializeEntry: Failed to find value type string in entry: k|INT"},
        {"k|NUMBER|3", "[SaveDataGroup] DeserializeEntry: Failed to find value type: 'NUMBER' for entry 'k|NUMBER|3'"},
        {"k|INT|three", "[SaveDataGroup(G)] SetValue: Failed to parse value as int: three"},
        {"k|BOOL|yes", "[SaveDataGroup(G)] SetValue: Failed to parse value as bool: yes"},
        {"k|ULONG|-1", "[SaveDataGroup(G)] SetValue: Failed to parse value as ulong: -1"},
        // Keys the key list cannot hold: an error line, not the typed write's exception.
        {"k:x|INT|1", "[SaveDataGroup(G)] SetValue: Invalid save data key: k:x"},
        {"k;x|STRING|a", "[SaveDataGroup(G)] SetValue: Invalid save data key: k;x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Without this, a line logged by an earlier case could satisfy the check below.
        ClearLogs();
        EXPECT_FALSE(group->DeserializeEntry(c.text));
        EXPECT_TRUE(HasLog(LogType::Error, c.error));
        // For "k:x" and "k;x" this also rules out a key cut short at the separator.
        EXPECT_FALSE(group->HasKey("k"));
    }
}

TEST_F(SaveDataTextFormTest, AGroupTextOverTheLimitIsRefusedWhole) {
    std::string text = "a|STRING|";
    // Appends 8,388,608 characters to the 9 of "a|STRING|", all as one entry of a valid form, so
    // its size is what gets it refused.
    text.append(8u << 20, 'x');
    group->Deserialize(text);
    EXPECT_FALSE(group->HasKey("a"));
    EXPECT_TRUE(HasLogContaining(LogType::Error, "[SaveDataGroup(G)] Deserialize: text of "));
}

TEST_F(SaveDataTextFormTest, AKeyWithoutAValueIsLeftOutOfTheGroupText) {
    group->SetInt("a", 1);
    // A missing key gives no text and an ordinary log line, not an error.
    EXPECT_EQ(group->SerializeEntry("missing"), std::nullopt);
    EXPECT_TRUE(HasLog(LogType::Log, "[SaveDataGroup(G)] SerializeEntry: Failed to find key: missing"));
}

}  // namespace
