/*
 * Checks where the application layer puts its data and cache folders, how it creates them, how it
 * opens web addresses and how it keeps run state. All of this is process-wide: environment
 * variables, the current directory and the static Application. The fixture therefore resets
 * Application around each test, and ScopedEnv puts variables back when its scope ends. Files go
 * into a temporary folder owned by the fixture, and its log capture lets a refused call be checked
 * by its message as well as its return value.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "engine/platform/Application.h"
#include "tests/engine/platform/PlatformTestUtil.h"

using engine::Application;
using engine::LogType;

namespace {

// Sets an environment variable for one scope and restores it after.
class ScopedEnv {
public:
    // A null value means the variable is unset for the scope. old_ stays empty if there was
    // nothing before, which lets the destructor tell an unset variable from an empty one.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old text is copied before setenv runs, because the pointer from getenv may not
        // survive a change to the environment.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // Guards unwind in reverse order, so two on the same variable may share a scope: the later one
    // restores what the earlier one set, and the earlier one restores the value from before the
    // scope.
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_.c_str(), old_->c_str(), 1);
        else
            ::unsetenv(name_.c_str());
    }

private:
    std::string name_;
    std::optional<std::string> old_;
};

// Gives only the permission bits. A path that cannot be examined gives 0, so a missing folder
// fails a comparison with 0700.
unsigned Mode(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return 0;
    return st.st_mode & 0777;
}

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override { Application::ResetForTests(); }
    void TearDown() override { Application::ResetForTests(); }
    kelvo_test::TempDir dir;
    kelvo_test::LogCapture log;
};

TEST_F(ApplicationTest, DataFolderComesFromTheOverrideThenTheEnvironmentThenXdg) {
    // HOME points into the temporary folder too, so the last fallback cannot touch the real home
    // folder.
    ScopedEnv home("HOME", (dir.path + "/home").c_str());
    {
        ScopedEnv env("KELVO_DATA_DIR", (dir.path + "/env").c_str());
        ScopedEnv xdg("XDG_DATA_HOME", (dir.path + "/xdg").c_str());
        // All three sources are set here, and the argument wins. The cache then sits inside the
        // data folder instead of following the XDG variables.
        ASSERT_TRUE(Application::InitPaths(dir.path + "/flag/data"));
        EXPECT_EQ(Application::persistentDataPath(), dir.path + "/flag/data");
        EXPECT_EQ(Application::temporaryCachePath(), dir.path + "/flag/data/Cache");

        ASSERT_TRUE(Application::InitPaths());
        EXPECT_EQ(Application::persistentDataPath(), dir.path + "/env");

        // Hides the value set by env above, which leaves XDG_DATA_HOME as the next source. The XDG
        // folders are shared by programs, so "kelvo" is appended to both paths.
        ScopedEnv noEnv("KELVO_DATA_DIR", nullptr);
        ScopedEnv cache("XDG_CACHE_HOME", (dir.path + "/cache").c_str());
        ASSERT_TRUE(Application::InitPaths());
        EXPECT_EQ(Application::persistentDataPath(), dir.path + "/xdg/kelvo");
        EXPECT_EQ(Application::temporaryCachePath(), dir.path + "/cache/kelvo");
    }
    {
        ScopedEnv noEnv("KELVO_DATA_DIR", nullptr);
        ScopedEnv relativeXdg("XDG_DATA_HOME", "relative/path");  // not absolute: ignored
        ASSERT_TRUE(Application::InitPaths());
        EXPECT_EQ(Application::persistentDataPath(), dir.path + "/home/.local/share/kelvo");
    }
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(ApplicationTest, NewFoldersArePrivateAndTheOverrideIsMadeAbsolute) {
    ASSERT_TRUE(Application::InitPaths(dir.path + "/a/b/c"));
    // The parents made on the way are as private as the last folder, not just the last one.
    EXPECT_EQ(Mode(dir.path + "/a"), 0700u);
    EXPECT_EQ(Mode(dir.path + "/a/b/c"), 0700u);
    std::string cache = Application::temporaryCachePath();
    EXPECT_EQ(Mode(cache), 0700u);

    // The current directory belongs to the whole process. It is restored before ASSERT_TRUE, since
    // a failing assert returns at once and would leave later tests in a deleted folder.
    auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir.path);
    bool ok = Application::InitPaths("rel/./data/");
    std::filesystem::current_path(cwd);
    ASSERT_TRUE(ok);
    EXPECT_EQ(Application::persistentDataPath(), dir.path + "/rel/data");
}

TEST_F(ApplicationTest, AFolderThatCannotBeMadeIsAClearError) {
    // A plain file stands where a parent folder is needed, so the first call cannot create
    // anything below it. The second call names the file itself and gets a different message.
    std::ofstream(dir.path + "/file") << "x";
    EXPECT_FALSE(Application::InitPaths(dir.path + "/file/data"));
    EXPECT_FALSE(Application::pathsReady());
    EXPECT_TRUE(log.Contains(dir.path + "/file/data cannot be used", LogType::Error));
    EXPECT_FALSE(Application::InitPaths(dir.path + "/file"));
    EXPECT_TRUE(log.Contains("not a folder", LogType::Error));
}

TEST_F(ApplicationTest, OpenUrlOnlyHandsHttpAddressesToTheOpener) {
    std::vector<std::vector<std::string>> calls;
    // The lambda holds calls by reference and must not outlive this test. The launcher set further
    // down replaces it while calls still exists.
    Application::SetLauncherForTests([&](const std::vector<std::string>& argv) {
        calls.push_back(argv);
        return true;
    });
    EXPECT_TRUE(Application::OpenURL("https://example.com/a?b=c;d&e=$(f)"));
    // The scheme is matched without regard to case.
    EXPECT_TRUE(Application::OpenURL("HTTP://example.com"));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], (std::vector<std::string>{"xdg-open", "https://example.com/a?b=c;d&e=$(f)"}));

    // Eleven addresses are refused, each with one error: other schemes, a missing host, white
    // space, or text before the scheme. The call count staying at 2 shows that none reached the
    // launcher.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.com", "https://", "http:///x",
                            "https://a b", "https://a\nb", "-https://x", "", "mailto:a@b.c", "httpx://a"})
        EXPECT_FALSE(Application::OpenURL(bad)) << bad;
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(log.Count(LogType::Error), 11);

    Application::SetLauncherForTests([](const std::vector<std::string>&) { return false; });
    EXPECT_FALSE(Application::OpenURL("https://example.com"));
    EXPECT_TRUE(log.Contains("could not start xdg-open", LogType::Error));
}

TEST_F(ApplicationTest, OpenUrlRunsTheOpenerWithTheAddressAsOneArgument) {
    // A stand-in opener on PATH records the arguments it was given.
    const std::string bin = dir.path + "/bin";
    std::filesystem::create_directories(bin);
    const std::string record = dir.path + "/args.txt";
    {
        // The inner scope closes the script before it is run; Linux refuses to execute a file that
        // is still open for writing.
        std::ofstream script(bin + "/xdg-open");
        // printf repeats its format, so the record is the argument count and then each argument,
        // all ended by a bar. Writing to a .part file and renaming it means the loop below never
        // sees half a record.
        script << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"" << record << ".part\"\nmv \"" << record << ".part\" \""
               << record << "\"\n";
    }
    ::chmod((bin + "/xdg-open").c_str(), 0755);
    // The system folders stay on PATH because the script itself needs mv.
    ScopedEnv path("PATH", (bin + ":/usr/bin:/bin").c_str());

    // The address is full of shell syntax. If a shell parsed it, the text would change or the file
    // "pwned" would appear; passed as a single argument, it arrives unchanged.
    const std::string url = "https://example.com/?q=1;touch${IFS}" + dir.path + "/pwned&x=`id`";
    ASSERT_TRUE(Application::OpenURL(url));
    // The opener may still be running when OpenURL returns, so wait up to 200 times 10 ms, about 2
    // seconds.
    for (int i = 0; i < 200 && !std::filesystem::exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(record);
    std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(got, "1|" + url + "|");
    EXPECT_FALSE(std::filesystem::exists(dir.path + "/pwned"));

    // No opener can be found on this PATH, so the failure to start must show in the return value
    // and the log.
    ScopedEnv nowhere("PATH", (dir.path + "/empty").c_str());
    EXPECT_FALSE(Application::OpenURL("https://example.com"));
    EXPECT_TRUE(log.Contains("could not start xdg-open", LogType::Error));
}

TEST_F(ApplicationTest, RunStateAndIdentity) {
    EXPECT_FALSE(Application::quitRequested());
    Application::Quit(3);
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(Application::exitCode(), 3);
    Application::version("2.0.1");
    EXPECT_EQ(Application::version(), "2.0.1");
    EXPECT_EQ(Application::platform(), engine::RuntimePlatform::Linux);
    EXPECT_EQ(engine::EnumToString(Application::platform()), "Linux");
    Application::platform(engine::RuntimePlatform::Android);
    EXPECT_TRUE(Application::isMobilePlatform());
    EXPECT_EQ(Application::targetFrameRate(), -1);
    EXPECT_FALSE(Application::dataPath().empty());
    EXPECT_EQ(Application::streamingAssetsPath(), Application::dataPath() + "/StreamingAssets");
    // The reset must drop both the quit request and the platform override, or they would leak into
    // the next test.
    Application::ResetForTests();
    EXPECT_FALSE(Application::quitRequested());
    EXPECT_EQ(Application::platform(), engine::RuntimePlatform::Linux);
}

}  // namespace
