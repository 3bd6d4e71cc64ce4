// The stack trace every log message carries: two lines, the log call itself
// and then its caller as "function (at file:line)", for every level.
#include <gtest/gtest.h>

#include <string>

#include "engine/log/Log.h"
#include "tests/support/EngineFixture.h"

namespace {

class StackTraceTest : public testing_support::EngineFixture {};

// Serves as the known caller: its name and the line stored in the out parameter are what the test
// looks for in the trace. Moving a call to another source line than its __LINE__ would make the
// expected position wrong.
void LogFromHere(engine::LogType type, int& line) {
    // Each call and its line number on one line.
    switch (type) {
        case engine::LogType::Log: line = __LINE__; engine::Log::Info("m"); break;
        case engine::LogType::Warning: line = __LINE__; engine::Log::Warning("m"); break;
        case engine::LogType::Error: line = __LINE__; engine::Log::Error("m"); break;
        default: line = __LINE__; engine::Log::Exception("m"); break;
    }
}

TEST_F(StackTraceTest, TheLogCallThenItsCallerWithFileAndLine) {
    const struct {
        engine::LogType type;
        const char* call;
    } cases[] = {{engine::LogType::Log, "engine::Log::Info"},
                 {engine::LogType::Warning, "engine::Log::Warning"},
                 {engine::LogType::Error, "engine::Log::Error"},
                 {engine::LogType::Exception, "engine::Log::Exception"}};
    for (const auto& c : cases) {
        // Leaves each case with just its own message, so logs()[0] is the right one.
        ClearLogs();
        int line = 0;
        LogFromHere(c.type, line);
        ASSERT_EQ(logs().size(), 1u);
        const std::string& trace = logs()[0].stackTrace;
        const std::size_t nl = trace.find('\n');
        ASSERT_NE(nl, std::string::npos) << trace;
        // The first line is the bare function name, with no position after it.
        EXPECT_EQ(trace.substr(0, nl), c.call);
        const std::string caller = trace.substr(nl + 1);
        EXPECT_EQ(caller.find('\n'), std::string::npos) << "more than two lines: " << trace;
        EXPECT_NE(caller.find("LogFromHere"), std::string::npos) << caller;
        // Only the end of the caller line is compared exactly, as the text before it is checked
        // just for containing the function name.
        const std::string at = " (at tests/engine/log/StackTraceTest.cpp:" + std::to_string(line) + ")";
        // Guards the subtraction below, which is unsigned and would wrap for a short line.
        ASSERT_GE(caller.size(), at.size());
        EXPECT_EQ(caller.substr(caller.size() - at.size()), at) << caller;
    }
}

}  // namespace
