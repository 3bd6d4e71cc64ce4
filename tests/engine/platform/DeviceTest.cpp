/*
 * Checks the screen, machine information, device identifier and quality level, which are all
 * static state shared by the whole process. The tests therefore reset a module before using it and
 * again when done. Two patterns recur: setting a value that is already in place raises no event,
 * and a refused value logs an error and leaves the old one standing. The identifier tests also
 * need a data folder, because an identifier can be stored there and must survive a reset of the
 * in-memory state.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "engine/platform/QualitySettings.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"
#include "engine/text/Md5.h"
#include "tests/engine/platform/PlatformTestUtil.h"

using namespace engine;

namespace {

TEST(ScreenTest, SizeSafeAreaAndEvents) {
    Screen::ResetForTests();
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1280, 720}));
    int raised = 0;
    // The handler refers to the local counter, so the reset further down has to drop it before
    // this test returns.
    Screen::SizeChanged().Add([&] { ++raised; });
    Screen::SetSize(800, 600);
    Screen::SetSize(800, 600);  // unchanged: no event
    EXPECT_EQ(raised, 1);
    Screen::SetSafeAreaInsets(10, 20, 30, 40);
    // The first two insets become the origin. The width loses 10 and 30, 800 - 40 = 760, and the
    // height loses 20 and 40, 600 - 60 = 540.
    EXPECT_EQ(Screen::safeArea(), (Rect{10, 20, 760, 540}));
    Screen::SetSize(1000, 700);  // insets follow the new size
    EXPECT_EQ(Screen::safeArea(), (Rect{10, 20, 960, 640}));
    // An explicit rectangle replaces the one worked out from the insets.
    Screen::SetSafeArea(Rect{0, 50, 1000, 600});
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 50, 1000, 600}));

    kelvo_test::LogCapture log;
    // A zero width and a negative density are each refused with one error, and the width stays at
    // 1000.
    Screen::SetSize(0, 100);
    Screen::SetDpi(-1);
    EXPECT_EQ(Screen::width(), 1000);
    EXPECT_EQ(log.Count(LogType::Error), 2);
    Screen::sleepTimeout(SleepTimeout::NeverSleep);
    EXPECT_EQ(Screen::sleepTimeout(), -1);
    Screen::ResetForTests();
    EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::SystemSetting);
    Screen::SetSize(10, 10);
    EXPECT_EQ(raised, 2);  // the resize to 1000x700 only: subscribers were dropped by the reset
    Screen::ResetForTests();
}

TEST(SystemInfoTest, ReadsTheMachine) {
    SystemInfo::ResetForTests();
    EXPECT_GE(SystemInfo::processorCount(), 1);
    EXPECT_GT(SystemInfo::systemMemorySize(), 0);
    EXPECT_FALSE(SystemInfo::operatingSystem().empty());
    // rfind with start position 0 can only match at the beginning, so this is a prefix test.
    EXPECT_EQ(SystemInfo::operatingSystem().rfind("Linux", 0), 0u);
    EXPECT_EQ(SystemInfo::deviceType(), DeviceType::Desktop);
    EXPECT_EQ(SystemInfo::graphicsDeviceType(), GraphicsDeviceType::Null);

    GraphicsInfo g;
    g.graphicsDeviceName = "Test GPU";
    g.graphicsMemorySize = 2048;
    SystemInfo::SetGraphicsInfo(g);
    EXPECT_EQ(SystemInfo::graphicsDeviceName(), "Test GPU");
    EXPECT_EQ(SystemInfo::graphicsMemorySize(), 2048);
    // Starting from the current information keeps the other fields as they are, so just the
    // processor count changes.
    DeviceInfo d = SystemInfo::device();
    d.processorCount = 8;
    SystemInfo::SetDeviceInfo(d);
    EXPECT_EQ(SystemInfo::processorCount(), 8);
    SystemInfo::ResetForTests();
    EXPECT_EQ(SystemInfo::graphicsDeviceName(), "Null Device");
}

TEST(SystemInfoTest, MemoryTotalParsing) {
    // Kilobytes are divided by 1024 and rounded down: 16314664 / 1024 is about 15932.3.
    EXPECT_EQ(SystemInfo::ParseMemTotalMB("MemTotal:       16314664 kB\nMemFree: 1 kB\n"), 15932);
    // The entry need not come first or end with a newline. An amount that is not a number, or no
    // entry at all, gives 0.
    EXPECT_EQ(SystemInfo::ParseMemTotalMB("MemFree: 1 kB\nMemTotal: 2048 kB"), 2);
    EXPECT_EQ(SystemInfo::ParseMemTotalMB("MemTotal: lots kB"), 0);
    EXPECT_EQ(SystemInfo::ParseMemTotalMB(""), 0);
}

// The data folder is set up first and torn down last, so SystemInfo is reset while the paths are
// still in place.
class DeviceIdTest : public kelvo_test::DataDirTest {
protected:
    void SetUp() override {
        DataDirTest::SetUp();
        SystemInfo::ResetForTests();
    }
    void TearDown() override {
        SystemInfo::ResetForTests();
        DataDirTest::TearDown();
    }
};

TEST_F(DeviceIdTest, DerivedFromTheMachineIdAndStable) {
    std::ofstream(DataFile("machine-id")) << "0123456789abcdef0123456789abcdef\n";
    SystemInfo::SetMachineIdPathForTests(DataFile("machine-id"));
    std::string id = SystemInfo::deviceUniqueIdentifier();
    // The hash covers the machine id, a colon and the application identifier. The newline that
    // ends the file is not part of it.
    EXPECT_EQ(id, Md5::HexDigest("0123456789abcdef0123456789abcdef:" + Application::identifier()));
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find("0123456789abcdef"), std::string::npos);  // the raw id does not show through
    // Another application on the same machine gets a different identifier.
    EXPECT_NE(SystemInfo::IdentifierFromMachineId("0123456789abcdef0123456789abcdef", "other.app"), id);

    SystemInfo::ResetForTests();
    // The value now depends on the machine running the test, so it is only checked for being
    // present and repeatable.
    EXPECT_FALSE(SystemInfo::deviceUniqueIdentifier().empty());
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), SystemInfo::deviceUniqueIdentifier());
}

TEST_F(DeviceIdTest, WithoutAMachineIdAStoredIdIsKept) {
    // With no machine id to read, an identifier is made up and written to "device-id", readable by
    // its owner alone.
    SystemInfo::SetMachineIdPathForTests(DataFile("no-such-file"));
    std::string first = SystemInfo::deviceUniqueIdentifier();
    EXPECT_EQ(first.size(), 32u);
    struct stat st {};
    ASSERT_EQ(::stat(DataFile("device-id").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // The reset forgets the identifier in memory, so an equal value can only have come from the
    // stored file. The path must be set again after each reset.
    SystemInfo::ResetForTests();
    SystemInfo::SetMachineIdPathForTests(DataFile("no-such-file"));
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), first);

    // Stored text that does not look like an identifier is not handed out; a new one takes its
    // place.
    std::ofstream(DataFile("device-id")) << "garbage";
    SystemInfo::ResetForTests();
    SystemInfo::SetMachineIdPathForTests(DataFile("no-such-file"));
    std::string fresh = SystemInfo::deviceUniqueIdentifier();
    EXPECT_NE(fresh, first);
    EXPECT_EQ(fresh.size(), 32u);
}

TEST(QualitySettingsTest, LevelsAndChanges) {
    QualitySettings::ResetForTests();
    EXPECT_EQ(QualitySettings::names().size(), 6u);
    EXPECT_EQ(QualitySettings::currentName(), "High");
    std::vector<int> seen;
    QualitySettings::LevelChanged().Add([&](int level) { seen.push_back(level); });
    QualitySettings::SetQualityLevel(0);
    // Setting the same level again raises no event, so seen holds a single 0.
    QualitySettings::SetQualityLevel(0);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(seen, std::vector<int>{0});

    kelvo_test::LogCapture log;
    // With six names the valid levels are 0 to 5. Both neighbours of that range and an empty name
    // list are refused, one error each.
    QualitySettings::SetQualityLevel(6);
    QualitySettings::SetQualityLevel(-1);
    QualitySettings::SetNames({});
    EXPECT_EQ(log.Count(LogType::Error), 3);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);

    // Level 5 does not exist in the shorter list, so it is pulled down to the last one, index 1.
    QualitySettings::SetQualityLevel(5);
    QualitySettings::SetNames({"Fast", "Nice"});
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    EXPECT_EQ(QualitySettings::currentName(), "Nice");
    QualitySettings::ResetForTests();
}

}  // namespace
