// The log file: records with and without a caller line, the component's own
// notes, the closing record, one writer at a time and the file's mode.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "devtools/logging/DebugLogSerializer.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Application.h"
#include "tests/support/EngineFixture.h"

using TrelkEngine::DebugLogSerializer;
using engine::LogType;

namespace {

class DebugLogSerializerTest : public testing_support::EngineFixture {
protected:
    DebugLogSerializer* MakeWriter(const char* name = "DeveloperTools") {
        return engine::GameObject::Create(name)->AddComponent<DebugLogSerializer>();
    }
    std::string Path() const { return engine::Application::persistentDataPath() + "/KelvoLog.txt"; }
    std::string File() const {
        std::ifstream in(Path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};

TEST_F(DebugLogSerializerTest, EachRecordIsTheMessageItsCallerAndAnEmptyLine) {
    MakeWriter();
    EXPECT_EQ(DebugLogSerializer::_sLogFilePath(), Path());
    EXPECT_TRUE(HasLog(LogType::Log, "[DebugLogSerializer] Log file path: " + Path()));
    engine::Log::Info("hello");
    engine::Log::MessageReceived()("plain", "only one line", LogType::Log);
    engine::Log::MessageReceived()("three", "call\ncaller (at x.cpp:1)\nfurther", LogType::Warning);
    Step();  // flushed after the frame
    const std::string file = File();
    EXPECT_EQ(file.find("Log file path"), std::string::npos);  // written before it listened
    const auto hello = file.find("hello\r\n");
    ASSERT_EQ(hello, 0u);
    const auto callerEnd = file.find("\r\n\r\n", hello);
    const std::string caller = file.substr(7, callerEnd - 7);
    EXPECT_NE(caller.find("(at tests/devtools/logging/DebugLogSerializerTest.cpp:"), std::string::npos) << caller;
    EXPECT_NE(file.find("\r\n\r\nplain\r\n\r\nthree\r\ncaller (at x.cpp:1)\r\n\r\n"), std::string::npos) << file;
}

TEST_F(DebugLogSerializerTest, ExceptionsAndLostFocusAddTheirNotes) {
    MakeWriter();
    engine::Log::MessageReceived()("boom", "", LogType::Exception);
    EXPECT_NE(File().find("boom\r\n\r\nException detected! Flushing log file!\r\n\r\n"), std::string::npos);
    engine::World::Get().QueueAppEvent(engine::AppEvent::FocusLost);
    Step();
    EXPECT_NE(File().find("Application was paused!\r\n\r\n"), std::string::npos);
}

TEST_F(DebugLogSerializerTest, QuittingWritesTheClosingRecordLast) {
    DebugLogSerializer* writer = MakeWriter();
    engine::Log::Info("before quit");
    engine::World::Get().Shutdown();  // quit, then every object is destroyed
    EXPECT_FALSE(writer == nullptr);
    const std::string file = File();
    const std::string closing = "External Message Handler destroyed [OnApplicationQuit]\r\n\r\n";
    ASSERT_GE(file.size(), closing.size());
    EXPECT_EQ(file.substr(file.size() - closing.size()), closing);
    EXPECT_EQ(file.find("OnDestroy"), std::string::npos);
}

TEST_F(DebugLogSerializerTest, DestroyingClosesTheFileAndStopsListening) {
    DebugLogSerializer* writer = MakeWriter();
    engine::Object::DestroyImmediate(writer->gameObject());
    engine::Log::Info("after");
    const std::string file = File();
    EXPECT_NE(file.find("External Message Handler destroyed [OnDestroy]\r\n\r\n"), std::string::npos);
    EXPECT_EQ(file.find("after"), std::string::npos);
}

TEST_F(DebugLogSerializerTest, ASecondWriterStaysIdle) {
    DebugLogSerializer* first = MakeWriter("First");
    DebugLogSerializer* second = MakeWriter("Second");
    EXPECT_TRUE(HasLogContaining(LogType::Warning, "[DebugLogSerializer] Another log writer holds"));
    EXPECT_TRUE(first->_pIsOpen());
    EXPECT_FALSE(second->_pIsOpen());
    engine::Log::Info("once");
    Step();
    const std::string file = File();
    EXPECT_EQ(file.find("once"), file.rfind("once"));  // one record, not two
    EXPECT_NE(file.find("once"), std::string::npos);
}

TEST_F(DebugLogSerializerTest, TheFileIsPrivateAndReplacedEachStart) {
    std::filesystem::create_directories(engine::Application::persistentDataPath());
    { std::ofstream(Path()) << "old run"; }
    ::chmod(Path().c_str(), 0644);
    MakeWriter();
    struct stat st {};
    ASSERT_EQ(::stat(Path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(File().find("old run"), std::string::npos);
}

TEST_F(DebugLogSerializerTest, ALinkInPlaceOfTheFileIsNotFollowed) {
    std::filesystem::create_directories(engine::Application::persistentDataPath());
    const std::string target = engine::Application::persistentDataPath() + "/elsewhere.txt";
    { std::ofstream(target) << "keep"; }
    std::filesystem::create_symlink(target, Path());
    DebugLogSerializer* writer = MakeWriter();
    EXPECT_FALSE(writer->_pIsOpen());
    EXPECT_TRUE(HasLogContaining(LogType::Warning, "[DebugLogSerializer] Cannot create"));
    std::ifstream in(target);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "keep");
}

}  // namespace
