// The network clock's "TIME" page pressed through the headless GUI, against a
// server on 127.0.0.1: its texts before and after a sync, the device-clock
// switch, "Force Sync", and its listing while the clock lives.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/loop/BootClock.h"
#include "engine/object/GameObject.h"
#include "persistence/time/InternetTime.h"
#include "persistence/time/InternetTimeDebugMenu.h"
#include "tests/engine/net/LocalServer.h"
#include "tests/persistence/PagesTestSupport.h"

using engine::DateTime;
using TrelkEngine::EInitializeType;
using TrelkEngine::InternetTime;
using TrelkEngine::TrelkDebugMenuManager;

namespace {

// Drives the "TIME" page by pressing its buttons and comparing its labels and text, with every
// source of time under the test's control. The local server answers with a fixed Date header,
// while the boot clock and the device clock are plain tick counts that a test moves by hand. SetUp
// installs the clocks, starts the server and makes the menu manager before it creates the
// InternetTime component. Tests that need a synced clock call Init and then WaitForSyncs, which
// steps frames until no request is in flight.
constexpr std::int64_t kSecond = 10'000'000;

class InternetTimeDebugMenuTest : public persistence_test::PagesFixture {
protected:
    net_test::LocalServer server;
    // Atomic because the server's handler adds to it while the test thread reads it.
    std::atomic<int> requests{0};
    std::atomic<std::int64_t> bootTicks{1000 * kSecond};
    // This is UTC; with the one-hour offset set below, the page shows 09:00:00.
    std::int64_t deviceUtc = DateTime(2026, 6, 1, 8, 0, 0).Ticks();

    void SetUp() override {
        ::setenv("no_proxy", "127.0.0.1,localhost", 1);
        PagesFixture::SetUp();
        ::unsetenv(InternetTime::SERVER_ADDRESS_ENV);
        engine::BootClock::SetClockForTests([this] { return bootTicks.load(); });
        DateTime::SetClockForTests([this] { return deviceUtc; });
        DateTime::SetLocalOffsetForTests([](std::int64_t) { return 3600 * kSecond; });  // the device is an hour east
        server.routes().Get("/", [this](const httplib::Request&, httplib::Response& res) {
            ++requests;
            res.set_header("Date", "Fri, 01 Jan 2027 12:00:00 GMT");
        });
        server.Start();
        MakeManager();
        clock = engine::GameObject::Create("InternetTime")->AddComponent<InternetTime>();
        // Set before any frame runs, so that the first sync comes from a test's own Init call and
        // goes to the local server.
        clock->_initType = EInitializeType::MANUAL;
        clock->_serverAddress = server.Url("/");
    }
    void WaitForSyncs() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Steps at least once before looking at the count, because a forced sync starts only at
        // the next frame and the count may still be zero. After ten seconds the loop just ends,
        // and the caller's own checks then fail.
        do {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } while (clock->_pSyncsInFlight() > 0 && std::chrono::steady_clock::now() < deadline);
    }
    InternetTime* clock = nullptr;
};

TEST_F(InternetTimeDebugMenuTest, ThePageIsListedWhileItsClockLives) {
    EXPECT_TRUE(TrelkDebugMenuManager::HasRootDebugMenu("TIME"));
    OpenWithF12();
    EXPECT_GE(IndexOf("TIME"), 0);
    Press("...");
    // The page must go with its clock at once: no frame is stepped before the next check.
    engine::Object::DestroyImmediate(clock->gameObject());
    EXPECT_FALSE(TrelkDebugMenuManager::HasRootDebugMenu("TIME"));
    OpenWithF12();
    EXPECT_EQ(IndexOf("TIME"), -1);
}

TEST_F(InternetTimeDebugMenuTest, TheInfoTextShowsTheCachedPairAndBothNows) {
    Open({"TIME"});
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Refresh Info", "Use Internet [X]", "Force Sync"}));
    EXPECT_EQ(Top()->_pDebugText(),
              "Cached:\n\tDevice: 01/01/0001 00:00:00\n\tInternet: <none>\n"
              "Now:\n\tDevice: 06/01/2026 09:00:00\n\tInternet: <none>");
    // Showing the page before any sync must not log an error for the missing time.
    EXPECT_FALSE(HasLogContaining(engine::LogType::Error, "GetNow"));

    clock->Init(nullptr);
    WaitForSyncs();
    // The two clocks move by different amounts to show which one carries internet time. The
    // server's 12:00:00 GMT is 13:00:00 local, and 90 seconds of boot time make it 13:01:30, while
    // the device line moves only from 09:00:00 to 09:00:05.
    bootTicks += 90 * kSecond;
    deviceUtc += 5 * kSecond;
    Press("Refresh Info");
    EXPECT_EQ(Top()->_pDebugText(),
              "Cached:\n\tDevice: 06/01/2026 09:00:00\n\tInternet: 01/01/2027 13:00:00\n"
              "Now:\n\tDevice: 06/01/2026 09:00:05\n\tInternet: 01/01/2027 13:01:30");
}

TEST_F(InternetTimeDebugMenuTest, UseInternetSwitchesToTheDeviceClockAndBack) {
    clock->Init(nullptr);
    WaitForSyncs();
    Open({"TIME"});
    Press("Use Internet [X]");
    EXPECT_TRUE(clock->_useDeviceTime);
    // The button keeps its index and changes only its label, so the next press must use the new
    // text.
    EXPECT_EQ(IndexOf("Use Internet [  ]"), 2);
    Press("Refresh Info");
    // Both lines now show the device's time, although a synced time in 2027 is cached.
    EXPECT_TRUE(Top()->_pDebugText().ends_with("Now:\n\tDevice: 06/01/2026 09:00:00\n\tInternet: 06/01/2026 09:00:00"));
    Press("Use Internet [  ]");
    EXPECT_FALSE(clock->_useDeviceTime);
    EXPECT_EQ(IndexOf("Use Internet [X]"), 2);
}

TEST_F(InternetTimeDebugMenuTest, ForceSyncAsksTheServerAgainAtTheNextFrame) {
    clock->Init(nullptr);
    WaitForSyncs();
    // Fixes the starting count, so the second request can only come from the button.
    ASSERT_EQ(requests.load(), 1);
    Open({"TIME"});
    Press("Force Sync");
    WaitForSyncs();
    EXPECT_EQ(requests.load(), 2);
}

}  // namespace
