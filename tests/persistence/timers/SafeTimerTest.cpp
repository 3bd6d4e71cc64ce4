// Persistent timers: paused at birth, keys shared through the safe id, the
// skipped step after a resume, Reset, unsaved seconds moved by a save, and a
// total that survives the store being read again at the next launch.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/loop/StartupHooks.h"
#include "engine/loop/World.h"
#include "engine/object/GameObject.h"
#include "persistence/savedata/SaveDataFacade.h"
#include "persistence/timers/SafeTimer.h"
#include "tests/persistence/PersistenceTestSupport.h"
#include "tests/support/EngineFixture.h"

using engine::AppEvent;
using engine::LogType;
using persistence_test::SavedEntry;
using TrelkEngine::SafeTimer;
using TrelkEngine::SaveDataFacade;

namespace {

class SafeTimerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SetFrameTime(0.25);
        Launch();
    }
    void Launch() {
        content::RegisterStartupHooks();
        engine::StartupHooks::RunBeforeFirstScene();
    }
    void Send(AppEvent ev) {
        engine::World::Get().QueueAppEvent(ev);
        Step();
    }
};

TEST_F(SafeTimerTest, StaticInitMakesOneUpdater) {
    EXPECT_TRUE(HasLog(LogType::Log, "[SafeTimer] StaticInit"));
    ASSERT_NE(engine::GameObject::Find("SafeTimersUpdater"), nullptr);
    engine::GameObject::Create("Another")->AddComponent<SafeTimer::Updater>();
    EXPECT_TRUE(HasLog(LogType::Error, "[SafeTimer] Updater: Singleton instance already exists"));
}

TEST_F(SafeTimerTest, UnsavedSecondsJoinTheTotalAtASaveAndSurviveARelaunch) {
    {
        SafeTimer played("played time", false, false);
        Step(5);  // the open's own step is ignored
        EXPECT_DOUBLE_EQ(played._pTimeSecs(), 1.0);
        EXPECT_EQ(played._pSavedTime(), 0.0f);
        SaveDataFacade::Save();
        EXPECT_DOUBLE_EQ(played._pTimeSecs(), 1.0);
        EXPECT_EQ(played._pSavedTime(), 1.0f);
        EXPECT_EQ(SavedEntry("SAFETIMER_played_time"), (nlohmann::json{{"type", "float"}, {"value", 1.0}}));
        Step(2);
        Relaunch();  // the close at quit saves the last half second
    }
    Launch();
    SafeTimer played("played time", false, false);
    EXPECT_DOUBLE_EQ(played._pTimeSecs(), 1.5);
    EXPECT_FALSE(played._pIsPaused());
}

TEST_F(SafeTimerTest, ATimerBornPausedStaysAtZeroUntilResumed) {
    SafeTimer timer("t", true, false);
    Step(8);
    EXPECT_EQ(timer._pTimeSecs(), 0.0);
    timer.Resume();
    Step(2);
    EXPECT_DOUBLE_EQ(timer._pTimeSecs(), 0.5);
    SaveDataFacade::Save();
    EXPECT_EQ(SavedEntry("SAFETIMER_t_PAUSED"), (nlohmann::json{{"type", "int"}, {"value", 0}}));
}

TEST_F(SafeTimerTest, IdsThatDifferOnlyInUnsafeCharactersShareTheirKeys) {
    SafeTimer blank("my timer", false, false);
    Step(3);
    SaveDataFacade::Save();
    SafeTimer hyphen("my-timer", false, false);
    EXPECT_EQ(hyphen._pSavedTime(), blank._pSavedTime());
    EXPECT_EQ(hyphen._pSavedTime(), 0.5f);
}

TEST_F(SafeTimerTest, TheFirstStepAfterAResumeIsNotCounted) {
    SafeTimer timer("t", false, false);
    Step(3);
    Send(AppEvent::Pause);  // frames still come while closed, and count
    SetFrameTime(120);      // the long step that spans the time away
    Send(AppEvent::Resume);
    EXPECT_TRUE(HasLog(LogType::Log, "[SafeTimer] IncrementTimers: Ignoring first time step after app resume: 120"));
    SetFrameTime(0.25);
    Step();
    EXPECT_DOUBLE_EQ(timer._pTimeSecs(), 1.0);
}

TEST_F(SafeTimerTest, ResetAndPauseWritesZeroAtTheNextSave) {
    SafeTimer timer("t", false, false);
    Step(5);
    SaveDataFacade::Save();
    timer.Reset(true);
    EXPECT_EQ(timer._pTimeSecs(), 0.0);
    Step(4);
    EXPECT_EQ(timer._pTimeSecs(), 0.0);
    SaveDataFacade::Save();
    EXPECT_EQ(SavedEntry("SAFETIMER_t"), (nlohmann::json{{"type", "float"}, {"value", 0.0}}));
    EXPECT_EQ(SavedEntry("SAFETIMER_t_PAUSED"), (nlohmann::json{{"type", "int"}, {"value", 1}}));
    EXPECT_TRUE(HasLog(LogType::Log, "[SafeTimer:t] Reset"));
}

TEST_F(SafeTimerTest, SecondsAddUpInDoubleBeforeTheSave) {
    SafeTimer timer("t", false, false);
    // A float total would stop growing by a 60th once it passes a few days' worth of seconds.
    timer._pSavedTime(0.0f);
    for (int i = 0; i < 100000; ++i) timer.AddTime(0.01f);
    EXPECT_NEAR(timer._pTimeSecs(), 1000.0, 1e-3);
}

}  // namespace
