// The ring of log entries: the length limit, dropping the oldest, stamps,
// wrap-around, the ZERO size; and the pooled line store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devtools/logging/LogBuffer.h"
#include "devtools/logging/LogData.h"
#include "devtools/logging/NoDebugLogger.h"
#include "tests/support/EngineFixture.h"

using TrelkEngine::LogBuffer;
using TrelkEngine::LogData;
using engine::LogType;

namespace {

class LogBufferTest : public testing_support::EngineFixture {};

TEST_F(LogBufferTest, ATestBufferTakesTwentyEightUnitsAndRefusesTwentyNine) {
    LogBuffer buffer(LogBuffer::EBufferSize::TEST, false);
    ASSERT_EQ(buffer._pLength(), 32);
    buffer.Log(std::string(29, 'x'));
    EXPECT_TRUE(HasLog(LogType::Error, "[LogBuffer] message too long"));
    EXPECT_EQ(buffer.ToString(), "");
    EXPECT_EQ(buffer._pNextEntryPos(), 0);
    buffer.Log(std::string(28, 'y'));
    EXPECT_EQ(buffer.ToString(), std::string(28, 'y') + "\n");
    EXPECT_EQ(buffer._pNextEntryPos(), 31);
    // Any further entry drops it.
    buffer.LogError("z");
    EXPECT_EQ(buffer._pDropCount(), 1);
    EXPECT_EQ(buffer.ToString(), "ERROR: z\n");
}

TEST_F(LogBufferTest, StampsCarryTheRealTimeSinceStartUp) {
    SetFrameTime(0.5);
    Step(3);  // 1.5 s of real time
    LogBuffer buffer(LogBuffer::EBufferSize::_1K, true);
    buffer.Log("abc");
    EXPECT_EQ(buffer.ToString(), "@1.5: abc\n");
    EXPECT_EQ(buffer._pNextEntryPos() - buffer._pFirstEntryPos(), 3 + 9);  // L = 9
}

TEST_F(LogBufferTest, AfterWrappingEntriesStillReadOldestFirst) {
    LogBuffer buffer(LogBuffer::EBufferSize::TEST, false);
    buffer.Log("aaaaaaaaaa");         // units 0..12
    buffer.LogWarning("bbbbbbbbbb");  // 13..25
    buffer.LogError("cccccccccc");    // 26..38: drops a, straddles the end
    EXPECT_EQ(buffer._pDropCount(), 1);
    EXPECT_EQ(buffer._pFirstEntryPos(), 13);
    EXPECT_EQ(buffer._pNextEntryPos(), 39);  // past the array length, masked when read
    EXPECT_EQ(buffer.ToString(), "WARN: bbbbbbbbbb\nERROR: cccccccccc\n");
    std::vector<std::string> errors;
    buffer.ForEachEntry(nullptr, nullptr, [&](std::string_view t) { errors.emplace_back(t); });
    EXPECT_EQ(errors, std::vector<std::string>{"cccccccccc"});
}

TEST_F(LogBufferTest, UnitsAreUtf16CodeUnits) {
    LogBuffer buffer(LogBuffer::EBufferSize::TEST, false);
    const std::string text = "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";  // é € and one emoji: 4 units
    buffer.Log(text);
    EXPECT_EQ(buffer._pNextEntryPos(), 3 + 4);
    EXPECT_EQ(buffer.ToString(), text + "\n");
}

TEST_F(LogBufferTest, AZeroBufferRefusesEverything) {
    LogBuffer buffer(LogBuffer::EBufferSize::ZERO, true);
    buffer.Log("");
    EXPECT_EQ(CountLogs(LogType::Error), 1);
    EXPECT_EQ(buffer.ToString(), "");
}

TEST_F(LogBufferTest, DumpingReEmitsAtEachLevelAndMayClear) {
    LogBuffer buffer(LogBuffer::EBufferSize::_1K, false);
    buffer.Log("one");
    buffer.LogWarning("two");
    buffer.LogError("three");
    ClearLogs();
    buffer.DumpToKelvoLog(std::string("[Old] "), false);
    EXPECT_TRUE(HasLog(LogType::Log, "[Old] one"));
    EXPECT_TRUE(HasLog(LogType::Warning, "[Old] two"));
    EXPECT_TRUE(HasLog(LogType::Error, "[Old] three"));
    buffer.DumpToKelvoLog(std::nullopt, true);
    EXPECT_TRUE(HasLog(LogType::Log, "one"));
    EXPECT_EQ(buffer.ToString(), "");
    TrelkEngine::NoDebugLogger::LogError("never", nullptr);
    EXPECT_FALSE(HasLog(LogType::Error, "never"));
}

class LogDataTest : public testing_support::EngineFixture {
protected:
    static std::vector<std::string> Messages(const LogData& data) {
        std::vector<std::string> out;
        for (const LogData::ILine* line : data) out.push_back(line->_pFullMessage());
        return out;
    }
};

TEST_F(LogDataTest, AFullStoreGivesUpItsOldestLine) {
    LogData data(2, 100);
    std::vector<std::string> removed, added;
    data._pOnLineRemoved.Add([&](const LogData::ILine& l) { removed.push_back(l._pFullMessage()); });
    data._pOnLineAdded.Add([&](const LogData::ILine& l) { added.push_back(l._pFullMessage()); });
    data.OnLog("first", "t1", LogType::Log);
    data.OnLog("second", "t2", LogType::Warning);
    data.OnLog("third", "t3", LogType::Error);
    EXPECT_EQ(removed, std::vector<std::string>{"first"});  // with its old content
    EXPECT_EQ(added, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(Messages(data), (std::vector<std::string>{"second", "third"}));
    ASSERT_NE(data._pLastLine(), nullptr);
    EXPECT_EQ(data._pLastLine()->_pFullMessage(), "third");
    EXPECT_EQ(data._pLastLine()->_pStackTrace(), "t3");
    EXPECT_EQ(data._pLastLine()->_pLogType(), LogType::Error);
    data.Reset();
    EXPECT_EQ(removed, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(data._pLastLine(), nullptr);
}

TEST_F(LogDataTest, PausedOrFilteredLinesAreNotKept) {
    LogData data(4, 100);
    data._pIsLoggingPaused(true);
    data.OnLog("paused", "", LogType::Log);
    data._pIsLoggingPaused(false);
    data._pLineFilter([](const std::string&, const std::string&, LogType t) { return t != LogType::Log; });
    data.OnLog("info", "", LogType::Log);
    data.OnLog("warn", "", LogType::Warning);
    EXPECT_EQ(Messages(data), std::vector<std::string>{"warn"});
}

TEST_F(LogDataTest, ThePartMessageIsCutInUtf16Units) {
    struct Case {
        std::string message;
        std::string part;
    };
    LogData data(8, 3);
    for (const Case& c : {Case{"abcdef", "abc"}, Case{"ab", "ab"}, Case{"ab\xF0\x9F\x98\x80", "ab"},
                          Case{"a\xF0\x9F\x98\x80", "a\xF0\x9F\x98\x80"}, Case{"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9\xC3\xA9"}}) {
        data.OnLog(c.message, "", LogType::Log);
        EXPECT_EQ(data._pLastLine()->_pPartMessage(), c.part) << c.message;
    }
}

}  // namespace
