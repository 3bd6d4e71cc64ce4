// Timed events: start, lengthen, shorten and force; expiry only with a
// callback; the stored record across a restart; malformed records; a second
// controller; the remaining-time texts; and the network clock keeping the
// device clock out.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/DateTime.h"
#include "engine/loop/BootClock.h"
#include "persistence/savedata/SaveDataFacade.h"
#include "persistence/time/InternetTime.h"
#include "persistence/time/TimedEventController.h"
#include "tests/engine/net/LocalServer.h"
#include "tests/support/EngineFixture.h"

using engine::DateTime;
using engine::LogType;
using engine::TimeSpan;
using TrelkEngine::ITimedEvent;
using TrelkEngine::SaveDataFacade;
using TrelkEngine::TimedEventController;
using TrelkEngine::TimedEventSystem;

namespace {

// Drives TimedEventController through a minimal event, with the device clock a number that Advance
// moves, and checks both the live state and the JSON record kept in PlayerPrefs. A frame ends an
// event once its expiry has passed and a callback is registered, so the tests register and Step
// before they look for a completion. Saves go through SaveDataFacade; records are read back either
// by a separate TimedEventSystem or by the controller when its object is made. The last fixture
// adds a synced network clock, after which boot ticks decide expiry in place of the device clock.
constexpr std::int64_t kSecond = 10'000'000;

// The smallest event: an id, with the calls passed on to the static controller. The stored record
// holds that id and no pointer, so after a relaunch the id is what ties an object to its event.
class Chest final : public ITimedEvent {
public:
    explicit Chest(std::string id) : id_(std::move(id)) {}
    std::string _pTimedEventId() const override { return id_; }
    void StartTimedEvent(ITimedEvent* e, double d) override { TimedEventController::StartEvent(e, d); }
    void RegisterTimedEvent(ITimedEvent* e, std::function<void()> cb) override {
        TimedEventController::RegisterTimedEvent(e, std::move(cb));
    }
    void UnRegisterTimedEvent(ITimedEvent* e) override { TimedEventController::UnRegisterTimedEvent(e); }

private:
    std::string id_;
};

class TimedEventTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        DateTime::SetClockForTests([this] { return deviceUtc.load(); });
    }
    // Moves the clock without running a frame, so an event that falls due stays active until the
    // next Step. A fraction of a tick is cut off.
    void Advance(double seconds) { deviceUtc += static_cast<std::int64_t>(seconds * kSecond); }
    // A day above 12 and an hour past noon make the stored text show its form: month first, on a
    // 24-hour clock.
    std::atomic<std::int64_t> deviceUtc{DateTime(2026, 12, 29, 15, 0, 0, engine::DateTimeKind::Utc).Ticks()};
    Chest chest{"chest"};
};

TEST_F(TimedEventTest, AnEventExpiresOnceWithItsCallbackAndNotWithoutOne) {
    int completed = 0;
    std::vector<std::string> ended;
    TimedEventController::StartEvent(&chest, 60);
    TimedEventController::_pEventSystem()._OnAnyEventEnd().Add([&](const std::string& id) { ended.push_back(id); });
    // The event is now 60 s overdue, so the missing callback is the one thing that holds it back.
    Advance(120);
    Step();
    EXPECT_TRUE(TimedEventController::IsEventActive(&chest));  // no callback: it waits past its expiry
    TimedEventController::RegisterTimedEvent(&chest, [&] { ++completed; });
    // Two frames, so a count of one also shows that the second frame does not run the callback
    // again.
    Step(2);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(TimedEventController::IsEventActive(&chest));
    EXPECT_EQ(ended, (std::vector<std::string>{"chest"}));
    // The test never makes this object; the static calls create it when needed.
    EXPECT_NE(engine::GameObject::Find("TimedEventManager"), nullptr);
}

TEST_F(TimedEventTest, StartAddDeductAndForce) {
    TimedEventController::StartEvent(&chest, 100);
    TimedEventController::StartEvent(&chest, 5);  // already active: unchanged
    EXPECT_NEAR(TimedEventController::GetRemaingEventTime(&chest).TotalSeconds(), 100, 1);
    TimedEventController::AddToEventTime(&chest, 50);
    EXPECT_NEAR(TimedEventController::GetRemaingEventTime(&chest).TotalSeconds(), 150, 1);
    // 150 s less 200 s puts the expiry 50 s in the past. The event is not ended here but by the
    // check in the next frame.
    TimedEventController::DeductFromEventTime(&chest, 200);  // below zero: due next frame
    int completed = 0;
    TimedEventController::RegisterTimedEvent(&chest, [&] { ++completed; });
    Step();
    EXPECT_EQ(completed, 1);

    Chest other("other");
    TimedEventController::AddToEventTime(&other, 30);  // inactive: starts with the added time alone
    EXPECT_NEAR(TimedEventController::GetRemaingEventTime(&other).TotalSeconds(), 30, 1);
    int forced = 0;
    TimedEventController::RegisterTimedEvent(&other, [&] { ++forced; });
    // With false the event ends at once, without a frame, and its callback is not run although one
    // is registered.
    TimedEventController::ForceEventFinished(&other, false);
    EXPECT_EQ(forced, 0);
    EXPECT_FALSE(TimedEventController::IsEventActive(&other));
    // Both totals go on counting ended events: chest and other were registered, one ran out and
    // one was forced.
    EXPECT_EQ(TimedEventController::EditorGetStats()._registered, 2);
    EXPECT_EQ(TimedEventController::EditorGetStats()._expired, 2);
}

TEST_F(TimedEventTest, RemainingTimeTexts) {
    struct Case {
        TimeSpan span;
        const char* text;
    };
    // Parts that are zero are left out, so 2 h 0 m 5 s gives "2h 5s", and a span of nothing still
    // gives "0s". Beside days, hours and minutes the seconds are dropped, and a negative span
    // carries its sign on each part.
    const Case cases[] = {
        {TimeSpan(1, 2, 3, 4), "1d 2h 3m"},
        {TimeSpan(0, 2, 0, 5), "2h 5s"},
        {TimeSpan(0, 0, 59, 0), "59m"},
        {TimeSpan(0), "0s"},
        {TimeSpan(0, 0, -3, -2), "-3m -2s"},
    };
    for (const Case& c : cases) EXPECT_EQ(TimedEventController::TimeSpanToFormattedStringStrippedMinimised(c.span), c.text);

    TimedEventController::StartEvent(&chest, 3600);
    EXPECT_EQ(TimedEventController::GetRemainingTimeFormatted(&chest), "1h");
    // The event is 3 min 2 s overdue, which the formatter alone would show as "-3m -2s", as in the
    // table above. The "0s" below shows that the remaining time is held at zero first.
    Advance(3600 + 182);  // overdue, not yet checked (no callback)
    EXPECT_EQ(TimedEventController::GetRemainingTimeFormatted(&chest), "0s");
    // An id that was never started reads the same as an overdue one, so this text cannot tell them
    // apart.
    Chest never("never");
    EXPECT_EQ(TimedEventController::GetRemainingTimeFormatted(&never), "0s");
}

TEST_F(TimedEventTest, TheRecordIsCompactJsonInMemberOrderAndReadsBack) {
    TimedEventController::StartEvent(&chest, 10);
    SaveDataFacade::Save();
    const auto stored = engine::PlayerPrefs::GetString("TEC_D", "");
    // Compares the whole text, so a changed member order, added white space or another date form
    // fails here. The expiry is the fixture's 15:00:00 plus 10 s.
    EXPECT_EQ(stored,
              "{\"_eventItems\":[{\"_id\":\"chest\",\"_expiryDateTimeStr\":\"12/29/2026 15:00:10\","
              "\"_hasExpired\":false,\"_isActive\":true}]}");
    // A separate system reads the text, so the controller's live events cannot make the check
    // pass.
    TimedEventSystem copy;
    ASSERT_TRUE(copy.FromJson(stored));
    copy.Initialise();
    EXPECT_TRUE(copy.IsEventActive("chest"));
}

TEST_F(TimedEventTest, TheRecordReaderTakesTheLastOfARepeatedMemberAndSkipsOthers) {
    TimedEventSystem system;
    // The second _eventItems replaces the first, so "old" is gone. Inside the item the number 3 is
    // replaced by "b", so an early value of the wrong type does no harm. The unknown members "v"
    // and "note" are passed over.
    ASSERT_TRUE(system.FromJson(
        "{\"v\":[{\"x\":1}],\"_eventItems\":[{\"_id\":\"old\",\"_expiryDateTimeStr\":\"\",\"_hasExpired\":false,"
        "\"_isActive\":true}],\"_eventItems\":[{\"_isActive\":false,\"_id\":3,\"_id\":\"b\",\"note\":null,"
        "\"_expiryDateTimeStr\":\"12/29/2026 15:00:10\",\"_hasExpired\":true}]}"));
    ASSERT_EQ(system._pNumEvents(), 1);
    EXPECT_EQ(system.GetEventByIndex(0)->_id, "b");
    // The flags come from the record, not from the clock: the expiry is still 10 s ahead, yet the
    // event reads as expired.
    EXPECT_TRUE(system.HasEventExpired("b"));
    EXPECT_FALSE(system.IsEventActive("b"));
    // The last of a repeated member decides against an item too.
    EXPECT_FALSE(system.FromJson("{\"_eventItems\":[{\"_id\":\"a\",\"_id\":3,\"_expiryDateTimeStr\":\"\","
                                 "\"_hasExpired\":false,\"_isActive\":true}]}"));
    EXPECT_TRUE(HasLog(LogType::Error, "[TimedEventSystem] FromJson: an event item has the wrong shape"));
    // Here the later member is an object, and it decides even though the first was a valid array.
    EXPECT_FALSE(system.FromJson("{\"_eventItems\":[],\"_eventItems\":{}}"));
    EXPECT_TRUE(HasLog(LogType::Error, "[TimedEventSystem] FromJson: the record has no _eventItems array"));
    // Text left over after a complete object refuses the whole record.
    EXPECT_FALSE(system.FromJson("{\"_eventItems\":[]} trailing"));
    EXPECT_TRUE(HasLog(LogType::Error, "[TimedEventSystem] FromJson: the record is not a JSON object"));
    EXPECT_EQ(system._pNumEvents(), 1);  // every refusal left the events as they were
}

TEST_F(TimedEventTest, AnEventStoredByAnEarlierRunCompletesTheFrameAfterItsCallbackIsRegistered) {
    // Must be stored before the first controller call, because the controller loads when its
    // object is made. The expiry is an hour before the fixture's clock.
    engine::PlayerPrefs::SetString(
        "TEC_D", "{\"_eventItems\":[{\"_id\":\"chest\",\"_expiryDateTimeStr\":\"12/29/2026 14:00:00\","
                 "\"_hasExpired\":false,\"_isActive\":true}]}");
    int completed = 0;
    TimedEventController::RegisterTimedEvent(&chest, [&] { ++completed; });  // makes the object, which loads
    // Registering never runs the callback inside the call, even for an overdue event, so a caller
    // can finish its own set-up first.
    EXPECT_EQ(completed, 0);
    Step();
    EXPECT_EQ(completed, 1);
}

TEST_F(TimedEventTest, AnEventRunsItsCallbackTheFrameAfterItIsRegisteredInTheNextLaunch) {
    TimedEventController::StartEvent(&chest, 60);
    SaveDataFacade::Save();  // as the app's close does
    Relaunch();
    // Installed again after the relaunch and before the controller is first used, so the new
    // launch reads the test's time.
    DateTime::SetClockForTests([this] { return deviceUtc.load(); });
    Advance(120);  // it expired while the app was closed
    int completed = 0;
    TimedEventController::RegisterTimedEvent(&chest, [&] { ++completed; });
    // 60 s past its expiry and still active: expiry is settled by the frame's check, not by
    // asking.
    EXPECT_TRUE(TimedEventController::IsEventActive(&chest));
    EXPECT_EQ(completed, 0);
    Step();
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(TimedEventController::IsEventActive(&chest));
}

TEST_F(TimedEventTest, MalformedRecordsAreLoggedAndStartEmpty) {
    // Ten thousand nested arrays: a reader that recursed without a depth limit could run out of
    // stack instead of returning false.
    const std::string deep = std::string(10000, '[') + std::string(10000, ']');
    const char* records[] = {"not json", "[1,2]", "{\"_eventItems\":5}", "{\"_eventItems\":[{\"_id\":3}]}",
                             "{\"_eventItems\":[[[[[]]]]]}", deep.c_str()};
    for (const char* record : records) {
        SCOPED_TRACE(record);
        TimedEventSystem system;
        ClearLogs();
        EXPECT_FALSE(system.FromJson(record));
        EXPECT_EQ(system._pNumEvents(), 0);
        // Exactly one error per record: a failure deep inside must not be logged again on the way
        // out.
        EXPECT_EQ(CountLogs(LogType::Error), 1);
    }
    engine::PlayerPrefs::SetString("TEC_D", "{broken");
    TimedEventController::StartEvent(&chest, 10);  // the object loads, logs, and goes on empty
    EXPECT_TRUE(HasLog(LogType::Error, "[TimedEventController] Load: the stored timed events could not be read; starting with none"));
    EXPECT_TRUE(TimedEventController::IsEventActive(&chest));
    // The next save writes a fresh record; the unreadable one is not lost.
    SaveDataFacade::Save();
    // The unreadable text is kept under a key of its own before the fresh record takes its place.
    EXPECT_EQ(engine::PlayerPrefs::GetString("TEC_D_UNREADABLE", ""), "{broken");
    EXPECT_NE(engine::PlayerPrefs::GetString("TEC_D", ""), "{broken");
}

TEST_F(TimedEventTest, ASecondControllerLogsAndLeavesTheEventsAlone) {
    TimedEventController::StartEvent(&chest, 100);
    TimedEventController* first = TimedEventController::_pInstance();
    engine::GameObject::Create("Another")->AddComponent<TimedEventController>();
    Step();
    EXPECT_TRUE(HasLog(LogType::Error, "[TimedEventController] Singleton instance already exists"));
    // The second component gives way, so static calls go on reaching the controller that holds the
    // running event.
    EXPECT_EQ(TimedEventController::_pInstance(), first);
    EXPECT_TRUE(TimedEventController::IsEventActive(&chest));  // not thrown away by a reload
}

// With the clock synced to a local server, moving the device clock expires nothing.
class TimedEventClockTest : public TimedEventTest {
protected:
    void SetUp() override {
        ::setenv("no_proxy", "127.0.0.1,localhost", 1);
        // The base set-up installs the device clock, and the boot clock is added below, so this
        // fixture moves two clocks independently.
        TimedEventTest::SetUp();
        ::unsetenv(TrelkEngine::InternetTime::SERVER_ADDRESS_ENV);  // this clock names its own local server
        engine::BootClock::SetClockForTests([this] { return bootTicks.load(); });
        server.routes().Get("/", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Date", "Fri, 01 Jan 2027 12:00:00 GMT");
            res.set_content("ok", "text/plain");
        });
        server.Start();
    }
    net_test::LocalServer server;
    std::atomic<std::int64_t> bootTicks{1000 * kSecond};
};

TEST_F(TimedEventClockTest, MovingTheDeviceClockForwardExpiresNothing) {
    engine::GameObject* go = engine::GameObject::Create("InternetTime");
    go->SetActive(false);
    auto* clock = go->AddComponent<TrelkEngine::InternetTime>();
    clock->_serverAddress = server.Url("/");
    go->SetActive(true);
    clock->GetInternetTime();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Checks before it steps, so it relies on GetInternetTime having raised the count before
    // returning.
    while (clock->_pSyncsInFlight() > 0 && std::chrono::steady_clock::now() < deadline) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Without a sync the controller would run on device time, and the day's jump below would
    // rightly expire the event.
    ASSERT_TRUE(TrelkEngine::InternetTime::_pHasInternetTime());
    int completed = 0;
    // Started after the sync, so the expiry is in server time: 12:10:00 on 1 January 2027.
    TimedEventController::StartEvent(&chest, 600);
    TimedEventController::RegisterTimedEvent(&chest, [&] { ++completed; });
    Advance(3600 * 24);  // the user moves the device clock a day ahead
    // The callback is registered and frames run, so only the choice of clock keeps the event from
    // ending.
    Step(3);
    EXPECT_EQ(completed, 0);
    // One second more than the event's 600, which takes server time to 12:10:01.
    bootTicks += 601 * kSecond;  // real time passes
    Step();
    EXPECT_EQ(completed, 1);
}

}  // namespace
