// App open/close, sessions and first launch: one close per pause-and-focus
// pair, the skipped first step, the session gap limit, lengths over three
// launches (this open's time only), and the first-launch flag.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/loop/StartupHooks.h"
#include "engine/loop/World.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/DateTime.h"
#include "persistence/session/AppOpenCloseEvents.h"
#include "persistence/session/AppSessionEvents.h"
#include "persistence/session/FirstLaunchChecker.h"
#include "tests/persistence/PersistenceTestSupport.h"
#include "tests/support/EngineFixture.h"

using engine::AppEvent;
using engine::LogType;
using engine::PlayerPrefs;
using TrelkEngine::AppOpenCloseEvents;
using TrelkEngine::AppSessionEvents;
using TrelkEngine::FirstLaunchChecker;

namespace {

constexpr std::int64_t kSecond = 10'000'000;

class AppOpenCloseEventsTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SetFrameTime(0.25);
        Launch();
    }
    // The hooks kelvo runs before its first scene, a device clock we move by hand, then the first frame.
    void Launch() {
        SetDeviceClock();
        content::RegisterStartupHooks();
        engine::StartupHooks::RunBeforeFirstScene();
    }
    void SetDeviceClock() {
        engine::DateTime::SetClockForTests([this] { return deviceUtcTicks_; });
    }
    void Send(AppEvent ev) {
        engine::World::Get().QueueAppEvent(ev);
        Step();
    }
    void AwaySeconds(std::int64_t seconds) { deviceUtcTicks_ += seconds * kSecond; }
    int Count(const std::string& exact) const {
        int n = 0;
        for (const auto& l : logs()) n += l.message == exact;
        return n;
    }

    // 2027-01-01 12:00:00 UTC, in whole seconds (the stored close time has seconds).
    std::int64_t deviceUtcTicks_ = engine::DateTime(2027, 1, 1, 12, 0, 0).Ticks();
};

TEST_F(AppOpenCloseEventsTest, APauseAndAFocusLossAreOneClose) {
    Step();
    EXPECT_EQ(Count("[AppOpenCloseEvents] OnAppOpened"), 1);
    Send(AppEvent::Pause);
    Send(AppEvent::FocusLost);
    EXPECT_EQ(Count("[AppOpenCloseEvents] OnAppClosed"), 1);
    Send(AppEvent::Resume);
    Send(AppEvent::FocusGained);
    EXPECT_EQ(Count("[AppOpenCloseEvents] OnAppOpened"), 2);
    EXPECT_EQ(engine::GameObject::Find("AppOpenCloseEvents") != nullptr, true);
}

TEST_F(AppOpenCloseEventsTest, TheFirstStepAfterEveryOpenIsNotCounted) {
    Step(5);  // the open's own frame is skipped
    EXPECT_DOUBLE_EQ(AppOpenCloseEvents::_pAppOpenLength(), 1.0);
    EXPECT_TRUE(HasLog(LogType::Log,
                       "[AppOpenCloseEvents] UpdateAppOpenLength: Ignoring first time step after app resume: 0.25"));
    Send(AppEvent::Pause);  // this frame counts: closed, but frames still come
    Send(AppEvent::Resume);
    EXPECT_DOUBLE_EQ(AppOpenCloseEvents::_pAppOpenLength(), 1.25);
    Step(2);
    EXPECT_DOUBLE_EQ(AppOpenCloseEvents::_pAppOpenLength(), 1.75);
}

TEST_F(AppOpenCloseEventsTest, TheSaveMovesOpenSecondsIntoTheStoredFloat) {
    Step(9);
    Send(AppEvent::Pause);  // close: save
    EXPECT_EQ(persistence_test::SavedEntry("AOCE_SAOL"), (nlohmann::json{{"type", "float"}, {"value", 2.0}}));
    EXPECT_TRUE(HasLog(LogType::Log, "[AppOpenCloseEvents] OnAppClosed: Open for 2 secs"));
}

TEST_F(AppOpenCloseEventsTest, TheCloseTimeIsStoredAsAUtcInstant) {
    Step();
    engine::DateTime::SetLocalOffsetForTests([](std::int64_t) { return 5 * 3600 * kSecond; });
    Send(AppEvent::Pause);
    EXPECT_EQ(persistence_test::SavedText("AOCE_ACT"), "01/01/2027 12:00:00");
    AwaySeconds(30);
    // A zone change while away does not move the gap.
    engine::DateTime::SetLocalOffsetForTests([](std::int64_t) { return -3 * 3600 * kSecond; });
    Send(AppEvent::Resume);
    EXPECT_TRUE(HasLog(LogType::Log, "[AppOpenCloseEvents] OnAppOpened: Closed for 30 secs"));
}

TEST_F(AppOpenCloseEventsTest, AThrowingCloseListenerDoesNotStopTheSave) {
    AppOpenCloseEvents::_pOnAppClose().Add([] { throw std::runtime_error("listener failed"); }, nullptr);
    Step();
    Send(AppEvent::Pause);
    EXPECT_TRUE(HasLog(LogType::Exception, "[AppOpenCloseEvents] Exception: listener failed"));
    // The save that ran before it flushed the store; the close still completed.
    EXPECT_TRUE(AppOpenCloseEvents::_pHasHandledAppClose());
    EXPECT_NE(persistence_test::SavedEntry("AOCE_ACT"), nullptr);
}

// ---- sessions

class AppSessionEventsTest : public AppOpenCloseEventsTest {
protected:
    void Launch() {
        AppOpenCloseEventsTest::Launch();
        engine::GameObject::Create("Sessions")->AddComponent<AppSessionEvents>();
    }
    void SetUp() override {
        EngineFixture::SetUp();
        SetFrameTime(0.25);
        Launch();
    }
};

TEST_F(AppSessionEventsTest, ACloseOf600SecondsResumesAnd601Begins) {
    Step();
    EXPECT_EQ(Count("[AppSessionEvents] OnAppOpened: No app-closed time"), 1);
    EXPECT_EQ(Count("[AppSessionEvents] BeginSession"), 1);
    Step(4);
    Send(AppEvent::Pause);
    AwaySeconds(600);
    Send(AppEvent::Resume);
    EXPECT_EQ(Count("[AppSessionEvents] ResumeSession"), 1);
    EXPECT_TRUE(AppSessionEvents::_pHasAlreadyResumedOldSession());
    Step(3);
    Send(AppEvent::Pause);
    AwaySeconds(601);
    Send(AppEvent::Resume);
    EXPECT_EQ(Count("[AppSessionEvents] EndSession"), 1);
    EXPECT_EQ(Count("[AppSessionEvents] BeginSession"), 2);
    EXPECT_TRUE(AppSessionEvents::_pHasAlreadyBegunNewSession());
    // The begin moved the ended session's length (1 s, then 0.75 s of opens) into the previous sessions.
    EXPECT_EQ(PlayerPrefs::GetFloat("SSFC_PSLN"), 1.75f);
    EXPECT_EQ(PlayerPrefs::GetFloat("SSFC_CSLN"), 0.0f);
}

TEST_F(AppSessionEventsTest, SessionLengthsAddEachOpenOnceOverThreeLaunches) {
    Step(5);  // 1 s counted
    Relaunch();
    Launch();
    AwaySeconds(10);
    Step(9);  // 2 s counted, same session
    EXPECT_EQ(Count("[AppSessionEvents] ResumeSession"), 1);
    EXPECT_DOUBLE_EQ(AppSessionEvents::_pSessionLength(), 3.0);
    Relaunch();
    Launch();
    AwaySeconds(10);
    Step(3);  // 0.5 s
    Send(AppEvent::Pause);
    // Each close adds the open that ended (1 + 2 + 0.5), never the all-launch total again.
    EXPECT_EQ(PlayerPrefs::GetFloat("SSFC_CSLN"), 3.5f);
    EXPECT_DOUBLE_EQ(AppSessionEvents::_pSessionLength(), 3.5);
    EXPECT_EQ(PlayerPrefs::GetFloat("SSFC_PSLN"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("AOCE_SAOL"), 3.5f);
}

TEST_F(AppSessionEventsTest, AnInstanceThatSubscribedBeforeTheFirstOpenHandlesItOnce) {
    Step(3);  // it heard the open and then started: no second begin
    EXPECT_EQ(Count("[AppSessionEvents] BeginSession"), 1);
    engine::GameObject::Create("Second")->AddComponent<AppSessionEvents>();
    EXPECT_TRUE(HasLog(LogType::Error, "[AppSessionEvents] Singleton instance already exists"));
}

TEST_F(AppOpenCloseEventsTest, ASessionInstanceMadeAfterTheOpenCatchesUpOnIt) {
    Step();
    EXPECT_EQ(AppSessionEvents::_pSessionLength(), 0.0);  // no instance yet
    engine::GameObject::Create("Sessions")->AddComponent<AppSessionEvents>();
    Step(2);
    EXPECT_EQ(Count("[AppSessionEvents] BeginSession"), 1);
}

// ---- first launch

class FirstLaunchCheckerTest : public testing_support::EngineFixture {};

TEST_F(FirstLaunchCheckerTest, TheFirstLaunchIsStoredAndTheSecondIsNotFirst) {
    engine::GameObject::Create("FLC")->AddComponent<FirstLaunchChecker>();
    EXPECT_TRUE(FirstLaunchChecker::_pIsFirstLaunch());
    EXPECT_TRUE(HasLog(LogType::Log, "[FirstLaunchChecker] SetFirstLaunchValue: _isFirstLaunch=True"));
    EXPECT_EQ(persistence_test::SavedEntry("FLC_HDFL"), (nlohmann::json{{"type", "int"}, {"value", 1}}));
    Relaunch();
    engine::GameObject::Create("FLC")->AddComponent<FirstLaunchChecker>();
    EXPECT_FALSE(FirstLaunchChecker::_pIsFirstLaunch());
}

TEST_F(FirstLaunchCheckerTest, AnAlternativeKeyCountsAsAnEarlierLaunch) {
    PlayerPrefs::SetInt("LegacyInstall", 1);
    engine::GameObject* go = engine::GameObject::Create("FLC");
    go->SetActive(false);
    go->AddComponent<FirstLaunchChecker>()->_altCheckPlayerPrefsKey = "LegacyInstall";
    go->SetActive(true);
    EXPECT_FALSE(FirstLaunchChecker::_pIsFirstLaunch());
    EXPECT_FALSE(PlayerPrefs::HasKey("FLC_HDFL"));
}

TEST_F(FirstLaunchCheckerTest, AQueryWithoutACheckerStillDecides) {
    EXPECT_TRUE(FirstLaunchChecker::_pIsFirstLaunch());
    EXPECT_TRUE(HasLog(LogType::Error,
                       "[FirstLaunchChecker] Missing singleton instance.  Please ensure placement in Main scene."));
    EXPECT_TRUE(FirstLaunchChecker::_pIsFirstLaunch());  // the same answer for the rest of the launch
}

}  // namespace
