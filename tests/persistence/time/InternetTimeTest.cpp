// The network clock against a server on 127.0.0.1: server date plus boot-clock
// time elapsed, the midpoint stamp, a moved device clock, every refused
// answer, the start-up step's time-out, and re-syncs.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/loop/BootClock.h"
#include "engine/loop/World.h"
#include "engine/object/GameObject.h"
#include "persistence/time/InternetTime.h"
#include "tests/engine/net/LocalServer.h"
#include "tests/support/EngineFixture.h"

using engine::DateTime;
using engine::LogType;
using TrelkEngine::EInitializeType;
using TrelkEngine::InitialisationState;
using TrelkEngine::InternetTime;

namespace {

// Runs InternetTime against an HTTP server on this machine, with the boot clock and the device
// clock replaced by numbers that the tests move by hand. SetUp installs both clocks and the routes
// before the server starts. A test then makes a clock for one route, syncs it by stepping frames,
// and compares the static readings with the server date plus the boot ticks added since. Neither
// clock runs by itself, so readings can be compared exactly, tick for tick. Times are in DateTime
// ticks, ten million to the second.
constexpr std::int64_t kSecond = 10'000'000;
// Lies months after the device clock's 1 June 2026, so a reading that fell back to device time
// cannot pass for a synced one.
constexpr const char* kDate = "Fri, 01 Jan 2027 12:00:00 GMT";

class InternetTimeTest : public testing_support::EngineFixture {
protected:
    net_test::LocalServer server;
    // Atomic because the /slow handler adds to it on the server's side while the test steps
    // frames.
    std::atomic<std::int64_t> bootTicks{1000 * kSecond};
    // Raised only by the handlers that dated() makes; /slow, /500, /nodate, /redirect and /hang
    // leave it alone. The re-sync tests use "/", where one sync adds one.
    std::atomic<int> requests{0};
    // A plain integer is enough here: no route handler touches it.
    std::int64_t deviceUtc = DateTime(2026, 6, 1, 8, 0, 0).Ticks();  // the device's own idea of now

    void SetUp() override {
        ::setenv("no_proxy", "127.0.0.1,localhost", 1);
        EngineFixture::SetUp();
        ::unsetenv(InternetTime::SERVER_ADDRESS_ENV);  // these clocks name their own local server
        // The lambda reads the member at each call, so a later change to bootTicks counts at once
        // without installing the clock again.
        engine::BootClock::SetClockForTests([this] { return bootTicks.load(); });
        DateTime::SetClockForTests([this] { return deviceUtc; });
        auto& r = server.routes();
        // The handler keeps the bare pointer, so the date text must outlive the server. Callers
        // pass kDate or a literal, which do.
        const auto dated = [this](const char* date) {
            return [this, date](const httplib::Request&, httplib::Response& res) {
                ++requests;
                res.set_header("Date", date);
                res.set_content("ok", "text/plain");
            };
        };
        r.Get("/", dated(kDate));
        // The handler moves the boot clock itself, so the two seconds fall between sending and
        // answer without any real waiting.
        r.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            bootTicks += 2 * kSecond;  // the round trip takes two boot-clock seconds
            res.set_header("Date", kDate);
        });
        // Sends a good date along with the failure, so only the status can be the reason for
        // refusing it.
        r.Get("/500", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_header("Date", kDate);
        });
        r.Get("/nodate", [](const httplib::Request&, httplib::Response& res) { res.set_content("x", "text/plain"); });
        r.Get("/baddate", dated("Friday, 1 Jan 2027 12:00:00 GMT"));
        // A well-formed date, so it gets through parsing and is refused for its age.
        r.Get("/early", dated("Mon, 01 Jan 2018 00:00:00 GMT"));
        // The target would give a good answer, and so does this one's own header. A client that
        // followed the redirect or read the date anyway would sync, and the refusal test would
        // fail.
        r.Get("/redirect", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Date", kDate);
            res.set_redirect("/");
        });
        r.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
            server.Hold();
            res.set_header("Date", kDate);
        });
        // Starting comes last because httplib reads its route table from its own threads without a
        // lock.
        server.Start();
    }

    // A clock object with its editor values set before it wakes.
    InternetTime* MakeClock(const std::string& address, EInitializeType initType = EInitializeType::MANUAL) {
        engine::GameObject* go = engine::GameObject::Create("InternetTime");
        // While the object is inactive the new component does not wake. Were it active,
        // AddComponent would wake it before the address and start-up type below are set.
        go->SetActive(false);
        auto* clock = go->AddComponent<InternetTime>();
        clock->_serverAddress = address;
        clock->_initType = initType;
        go->SetActive(true);
        return clock;
    }
    // Steps frames until the clock has no sync in flight (real time passes for the server).
    void WaitForSyncs(InternetTime* clock, double limitSeconds = 10) {
        // The limit is real time, apart from both test clocks. Reaching it just ends the loop
        // without a failure, so callers must check the result themselves.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
        // The body runs before the first check, so at least one frame passes even when no sync is
        // in flight yet.
        do {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } while (clock->_pSyncsInFlight() > 0 && std::chrono::steady_clock::now() < deadline);
    }
    void Sync(InternetTime* clock) {
        clock->GetInternetTime();
        WaitForSyncs(clock);
    }
    static std::int64_t ServerTicks() {
        DateTime d;
        // A date that did not parse fails the test here instead of quietly giving the ticks of a
        // default DateTime.
        EXPECT_TRUE(DateTime::TryParseHttpDate(kDate, d));
        return d.Ticks();
    }
};

TEST_F(InternetTimeTest, NowIsTheServerDatePlusBootTimeElapsed) {
    InternetTime* clock = MakeClock(server.Url("/"));
    Sync(clock);
    EXPECT_TRUE(HasLog(LogType::Log, std::string("[InternetTime] GetInternetTime: Date from header: ") + kDate));
    EXPECT_TRUE(InternetTime::_pHasInternetTime());
    // The boot clock stood still during the sync, so the date's stamp is the present reading and
    // 90 s more gives exactly 12:01:30.
    bootTicks += 90 * kSecond;
    EXPECT_EQ(InternetTime::_pFallbackUtcNow().Ticks(), ServerTicks() + 90 * kSecond);
    EXPECT_EQ(InternetTime::_pInternetNow().Ticks(), InternetTime::_pFallbackNow().Ticks());
}

TEST_F(InternetTimeTest, ASlowAnswerIsStampedAtTheMiddleOfTheRoundTrip) {
    InternetTime* clock = MakeClock(server.Url("/slow"));
    Sync(clock);
    // Stops here without a sync, since the next reading would then come from the device clock.
    ASSERT_TRUE(clock->_pHasValidCachedTimeData());
    // Sent at t, answered at t + 2 s: the date belongs to t + 1 s, so now reads one second later.
    EXPECT_EQ(InternetTime::_pFallbackUtcNow().Ticks(), ServerTicks() + 1 * kSecond);
}

TEST_F(InternetTimeTest, MovingTheDeviceClockChangesNothing) {
    InternetTime* clock = MakeClock(server.Url("/"));
    Sync(clock);
    const std::int64_t before = InternetTime::_pFallbackUtcNow().Ticks();
    deviceUtc += 3600 * kSecond;
    EXPECT_EQ(InternetTime::_pFallbackUtcNow().Ticks(), before);
    // Shows that the unchanged reading above was not just a frozen one: it still follows the boot
    // clock.
    bootTicks += 5 * kSecond;
    EXPECT_EQ(InternetTime::_pFallbackUtcNow().Ticks(), before + 5 * kSecond);
}

TEST_F(InternetTimeTest, AnswersThatCannotBeTrustedLeaveTheDeviceFallback) {
    struct Case {
        std::string address;
        const char* warning;
    };
    // The rows fail at different stages: status, missing header, parsing, age, redirect,
    // connection, and the scheme and host of the address. The connection row relies on nothing
    // listening on port 1.
    const Case cases[] = {
        {server.Url("/500"), "[InternetTime] GetInternetTime: Error: HTTP/1.1 500 Internal Server Error"},
        {server.Url("/nodate"), "[InternetTime] GetInternetTime: Error: no date header"},
        {server.Url("/baddate"), "[InternetTime] GetInternetTime: Error: unreadable date header"},
        {server.Url("/early"), "[InternetTime] GetInternetTime: Error: date header before this program was built"},
        {server.Url("/redirect"), "[InternetTime] GetInternetTime: Error: redirect not followed (HTTP 302)"},
        {"http://127.0.0.1:1/", "[InternetTime] GetInternetTime: Error: Cannot connect to destination host"},
        {"http://time.example.org/", "[InternetTime] GetInternetTime: Error: plain http is only trusted on this "
                                     "machine: http://time.example.org/"},
        {"ftp://time.example.org/", "[InternetTime] GetInternetTime: Error: not an https address: ftp://time.example.org/"},
    };
    for (const Case& c : cases) {
        // Cleared for each row, so a match can only come from this row's clock.
        ClearLogs();
        InternetTime* clock = MakeClock(c.address);
        Sync(clock);
        EXPECT_TRUE(HasLog(LogType::Warning, c.warning)) << c.address;
        EXPECT_FALSE(InternetTime::_pHasInternetTime()) << c.address;
        EXPECT_EQ(InternetTime::_pFallbackUtcNow().Ticks(), deviceUtc) << c.address;
        // The static readings go through the current instance, so the old clock must be gone
        // before the next row makes its own.
        engine::Object::DestroyImmediate(clock->gameObject());
    }
}

TEST_F(InternetTimeTest, AServerSlowerThanTheRequestTimeOutEndsInTheWarning) {
    InternetTime* clock = MakeClock(server.Url("/hang"), EInitializeType::INIT_FACADE);
    clock->_requestTimeoutSecs = 0.3f;
    clock->_initWaitTimeout = 0;  // the step waits for the sync, which the time-out ends
    clock->OnStartInitialising();
    WaitForSyncs(clock);
    // A sync that failed still finishes the step, so start-up is not held up by a missing server.
    EXPECT_EQ(clock->OnUpdateInitialising(), InitialisationState::FINISHED);
    EXPECT_TRUE(HasLog(LogType::Warning, "[InternetTime] GetInternetTime: Error: Request timeout"));
    EXPECT_TRUE(clock->_pIsInitialised());
}

TEST_F(InternetTimeTest, TheStartUpStepGivesUpAfterItsWaitTimeOut) {
    InternetTime* clock = MakeClock(server.Url("/hang"), EInitializeType::INIT_FACADE);
    clock->_initWaitTimeout = 5;
    clock->OnStartInitialising();
    // The two checks fall at 4.9 s and 5.1 s, on either side of the five-second limit.
    StepSeconds(4.9);
    EXPECT_EQ(clock->OnUpdateInitialising(), InitialisationState::INITIALISING);
    StepSeconds(0.2);
    EXPECT_EQ(clock->OnUpdateInitialising(), InitialisationState::FINISHED);
    EXPECT_TRUE(HasLog(LogType::Warning, "[InternetTime] Initialization timed out after 5 seconds"));
    // Giving up ended the wait, not the request, which is still open and can now be answered.
    server.Release();
    WaitForSyncs(clock);
    EXPECT_TRUE(clock->_pHasValidCachedTimeData());  // a late answer still fills the cache
}

TEST_F(InternetTimeTest, ResumesAndForceSyncReSyncEvenWithNoPeriod) {
    InternetTime* clock = MakeClock(server.Url("/"));
    clock->Init(nullptr);
    WaitForSyncs(clock);
    EXPECT_EQ(requests.load(), 1);
    Step(200);
    EXPECT_EQ(requests.load(), 1);  // period 0: no periodic re-sync
    // App events are queued and take effect in a frame, so pause and resume get a Step of their
    // own.
    engine::World::Get().QueueAppEvent(engine::AppEvent::Pause);
    Step();
    engine::World::Get().QueueAppEvent(engine::AppEvent::Resume);
    Step();
    WaitForSyncs(clock);
    EXPECT_EQ(requests.load(), 2);
    clock->RequestServerTimeSync();
    Step();
    WaitForSyncs(clock);
    EXPECT_EQ(requests.load(), 3);
}

TEST_F(InternetTimeTest, APeriodReSyncsOnUnscaledTime) {
    InternetTime* clock = MakeClock(server.Url("/"));
    clock->_serverTimeSyncPeriodSecs = 2;
    clock->Init(nullptr);
    WaitForSyncs(clock);
    EXPECT_EQ(requests.load(), 1);
    // With a period of 2 s, nothing is due at 1.9 s and a sync is due at 2.1 s.
    StepSeconds(1.9);
    EXPECT_EQ(requests.load(), 1);
    StepSeconds(0.2);
    WaitForSyncs(clock);
    EXPECT_EQ(requests.load(), 2);
}

TEST_F(InternetTimeTest, WithoutAClockObjectTheDeviceTimeIsUsedWithAWarning) {
    EXPECT_EQ(InternetTime::_pFallbackUtcNow().Ticks(), deviceUtc);
    EXPECT_TRUE(HasLog(LogType::Warning, "[InternetTime] No InternetTime instance"));
    EXPECT_FALSE(InternetTime::_pHasInternetTime());
}

TEST_F(InternetTimeTest, DeviceTimeModeCountsAsInternetTime) {
    InternetTime* clock = MakeClock(server.Url("/"));
    clock->_useDeviceTime = true;
    EXPECT_TRUE(InternetTime::_pHasInternetTime());
    EXPECT_EQ(InternetTime::_pFallbackUtcNow().Ticks(), deviceUtc);
    // Converted back to UTC, so the check does not depend on the machine's time zone.
    EXPECT_EQ(clock->GetNow(false).ToUniversalTime().Ticks(), deviceUtc);
}

TEST_F(InternetTimeTest, TheEnvironmentOverridesTheAddress) {
    // The variable is set after the clock is made, so it has to be read at the sync. The cache can
    // fill only if it wins over this address.
    InternetTime* clock = MakeClock("https://time.example.org/");
    ::setenv(InternetTime::SERVER_ADDRESS_ENV, server.Url("/").c_str(), 1);
    Sync(clock);
    ::unsetenv(InternetTime::SERVER_ADDRESS_ENV);
    EXPECT_TRUE(clock->_pHasValidCachedTimeData());
}

}  // namespace
