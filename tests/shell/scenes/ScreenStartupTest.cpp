// Levels through the default scene loader, and the start-up steps that load and show screens.
#include <gtest/gtest.h>

#include "content/screens/ScreenTemplates.h"
#include "content/screens/TestScreens.h"
#include "core/patterns/Facades.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "shell/scenes/DefaultSceneLoader.h"
#include "shell/scenes/ScreenFlowInit.h"
#include "shell/scenes/ScreenLoader.h"
#include "shell/scenes/ShowScreen.h"
#include "shell/screens/ScreenFacade.h"
#include "shell/startup/InitialisationFacade.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using namespace TrelkEngine;

namespace {

// Exercises level loading by name together with the start-up steps that bring screens up in the
// new scene. The fixture puts two scenes in the build list; the builder of Level1 counts its runs
// and, if a test asks for it, creates a step that shows the second screen. Tests start a load,
// step frames until the load and the steps have run, and then look at the build count, the
// completion callback and the facade's current screen. Suppression of steps, the loaded-scene list
// and the facade locator are static state shared by the classes under test.
class ScreenStartupTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        content::RegisterScreenTemplates();
        levelBuilds = 0;
        SceneManager::AddToBuildList("Level1", [this](Scene) {
            ++levelBuilds;
            // The flag is read when the scene is built, not when it is listed, so a test can set
            // it after SetUp and before the load.
            if (levelShowsScreen) {
                auto* step = GameObject::Create("ShowSecond")->AddComponent<ScreenFlowInit>();
                step->_screenName = content::kSecondScreenTemplate;
            }
        });
        SceneManager::AddToBuildList("Empty", [](Scene) {});
    }
    ScreenFacade* MakeFacadeWithScreens() {
        // The facade object has to exist before the locator is asked for it, because the pointer
        // is used straight away without a null check.
        Instantiate(Resources::LoadTemplate(content::kScreenFacadeTemplate));
        ScreenFacade* facade = Facades<ScreenFacade>::Instance();
        facade->BeginScreenRegistrationJob();
        facade->LoadScreenPrefab(Resources::Load<ScreenBase>(content::kMainScreenTemplate));
        facade->LoadScreenPrefab(Resources::Load<ScreenBase>(content::kSecondScreenTemplate));
        facade->EndScreenRegistrationJob();
        return facade;
    }
    int levelBuilds = 0;
    bool levelShowsScreen = false;
};

TEST_F(ScreenStartupTest, LoadLevelChecksItsNameAgainstTheBuildList) {
    EXPECT_FALSE(DefaultSceneLoader::LoadLevel(""));
    EXPECT_TRUE(HasLog(LogType::Error, "[DefaultSceneLoader] LoadLevel() - sceneName is null or empty"));
    EXPECT_FALSE(DefaultSceneLoader::LoadLevel("Level2"));
    EXPECT_TRUE(HasLog(LogType::Error, "[DefaultSceneLoader] LoadLevel() - Scene \"Level2\" is not in build settings"));
    // Both names are turned down before the loader object is created, so a rejected call leaves
    // nothing behind in the scene.
    EXPECT_EQ(GameObject::Find("DefaultSceneLoader"), nullptr);
}

TEST_F(ScreenStartupTest, LoadLevelReplacesTheScenesOnceAndARepeatLoadsNothing) {
    int completions = 0;
    EXPECT_TRUE(DefaultSceneLoader::LoadLevel("Level1", true, false, false, [&] { ++completions; }));
    EXPECT_TRUE(DefaultSceneLoader::LoadLevel("Level1"));  // a double tap: replaces the first
    Step(8);
    EXPECT_EQ(levelBuilds, 1);
    EXPECT_EQ(completions, 1);  // the superseded callback still runs (with failure)
    EXPECT_EQ(SceneLoader::loadedSceneNames(), (std::vector<std::string>{"Level1"}));
    ASSERT_NE(GameObject::Find("DefaultSceneLoader"), nullptr);
    int again = 0;
    // As with the loader itself, false means that nothing was started. The callback still runs,
    // and does so before the call returns, as no frame passes before the check.
    EXPECT_FALSE(DefaultSceneLoader::LoadLevel("Level1", true, false, false, [&] { ++again; }));
    EXPECT_EQ(again, 1);
    Step(8);
    EXPECT_EQ(levelBuilds, 1);
    // A reload gets past the check that stopped the repeat above, so the count goes from 1 to 2.
    EXPECT_TRUE(DefaultSceneLoader::ReloadLevel());
    Step(8);
    EXPECT_EQ(levelBuilds, 2);
}

TEST_F(ScreenStartupTest, IgnoringScreenStartUpSuppressesTheNewScenesStepsUntilCompletion) {
    ScreenFacade* facade = MakeFacadeWithScreens();
    levelShowsScreen = true;
    // Starts as true so that the false expected later can only come from the callback having run
    // after the suppression was lifted.
    bool suppressedAtCompletion = true;
    // Of the two flags after the callback, the last asks for the suppression; the test that waits
    // for scene initialisation sets the other one.
    DefaultSceneLoader::LoadLevel("Level1", true, false, false,
                                  [&] { suppressedAtCompletion = ScreenFlowInit::_pIsDisableAll(); }, false, true);
    // The suppression is already in force when LoadLevel returns, before any frame, so it covers
    // the new scene's steps from their creation.
    EXPECT_TRUE(ScreenFlowInit::_pIsDisableAll());
    Step(10);
    EXPECT_EQ(levelBuilds, 1);
    EXPECT_FALSE(suppressedAtCompletion);  // lifted just before the callback
    EXPECT_FALSE(ScreenFlowInit::_pIsDisableAll());
    EXPECT_EQ(facade->_pCurrentScreen(), nullptr);  // the step finished without showing
    EXPECT_TRUE(HasLogContaining(LogType::Log, "[ScreenFlowInit] DisableAll: DefaultSceneLoader"));
}

TEST_F(ScreenStartupTest, EachSuppressionIsLiftedOnlyByItsOwnCall) {
    int a = 0, b = 0;
    // The suppressions are told apart by the address passed in; the values of a and b are not
    // used. Lifting the one for a leaves the one for b in force, and steps run again only when
    // both are gone.
    ScreenFlowInit::DisableAll(&a, nullptr);
    ScreenFlowInit::DisableAll(&b, nullptr);
    ScreenFlowInit::ReenableAll(&a, nullptr);
    EXPECT_TRUE(ScreenFlowInit::_pIsDisableAll());
    ScreenFlowInit::ReenableAll(&b, nullptr);
    EXPECT_FALSE(ScreenFlowInit::_pIsDisableAll());
}

TEST_F(ScreenStartupTest, WaitingForSceneInitRunsTheCallbackAfterTheNewStepsFinish) {
    MakeFacadeWithScreens();
    levelShowsScreen = true;
    bool done = false;
    DefaultSceneLoader::LoadLevel("Level1", true, false, false, [&] { done = true; }, true, false);
    // Stops at the frame in which the callback runs, so the checks below see the state at that
    // moment. The limit of 20 turns a callback that never comes into a failed assertion and not an
    // endless loop.
    for (int i = 0; i < 20 && !done; ++i) Step();
    ASSERT_TRUE(done);
    EXPECT_TRUE(InitialisationFacade::_pInstance()->_pHasFinished());
    EXPECT_EQ(Facades<ScreenFacade>::Instance()->_pCurrentScreen()->gameObject()->name(),
              content::kSecondScreenTemplate);
}

TEST_F(ScreenStartupTest, ScreenFlowInitWithoutAFacadeLogsAndNeverFinishes) {
    auto* step = GameObject::Create("ShowMain")->AddComponent<ScreenFlowInit>();
    step->_screenName = content::kMainScreenTemplate;
    // No facade is made in this test. The step logs its error and stays in INITIALISING, and one
    // step that never finishes keeps the whole initialisation from finishing.
    Step(5);
    EXPECT_TRUE(HasLog(LogType::Error, "[ScreenFlowInit] Screen Facade not found!"));
    EXPECT_EQ(step->_pInitialisationState(), InitialisationState::INITIALISING);
    EXPECT_FALSE(InitialisationFacade::_pInstance()->_pHasFinished());
}

TEST_F(ScreenStartupTest, ScreenLoaderLoadsOneScreenPerFrameThenShowsTheMarkedOne) {
    Instantiate(Resources::LoadTemplate(content::kScreenFacadeTemplate));
    ScreenFacade* facade = Facades<ScreenFacade>::Instance();
    World::Get().BeginConstruction();
    auto* loader = GameObject::Create("Screens")->AddComponent<ScreenLoader>();
    loader->screensToLoad.emplace_back(Resources::Load<ScreenBase>(content::kMainScreenTemplate));
    loader->screensToLoad.emplace_back(Resources::Load<ScreenBase>(content::kSecondScreenTemplate));
    // back() is the entry just added, so the flag must be set before the next emplace_back; after
    // that it would mark the layer screen.
    loader->screensToLoad.back().immediatelyShowOnLoad = true;
    loader->screensToLoad.emplace_back(Resources::Load<ScreenBase>(content::kLayerScreenTemplate));
    World::Get().EndConstruction();
    std::vector<std::size_t> registered;
    for (int i = 0; i < 4; ++i) {
        Step();
        registered.push_back(facade->_pScreens().size());
    }
    // registered[0] is the count after the first frame and registered[2] the count two frames
    // later. Comparing the two leaves out whatever number was registered before.
    EXPECT_EQ(registered[0] + 2, registered[2]);  // one per frame
    ASSERT_NE(facade->FindScreen(content::kSecondScreenTemplate), nullptr);
    Step(2);
    EXPECT_EQ(loader->_pInitialisationState(), InitialisationState::FINISHED);
    ASSERT_NE(facade->_pCurrentScreen(), nullptr);
    // The marked screen is the second of three, so neither the first nor the last loaded is shown
    // by default.
    EXPECT_EQ(facade->_pCurrentScreen()->gameObject()->name(), content::kSecondScreenTemplate);
}

TEST_F(ScreenStartupTest, ShowScreenWithoutAFacadeBringsOneUpWithTheLoadingLoader) {
    // Supplies the loader template that comes up along with the facade. It loads the same screen
    // that the ShowScreen component asks for, so that screen can be found once loading is done.
    Resources::RegisterTemplate("ScreenLoader_Loading", [] {
        auto* go = GameObject::Create("ScreenLoader_Loading");
        auto* loader = go->AddComponent<ScreenLoader>();
        loader->screensToLoad.emplace_back(Resources::Load<ScreenBase>(content::kMainScreenTemplate));
        return go;
    });
    World::Get().BeginConstruction();
    auto* show = GameObject::Create("Show")->AddComponent<ShowScreen>();
    // Set before construction ends, because the component acts then: the facade is already there
    // on the next check, without a Step.
    show->_screen = Resources::Load<ScreenBase>(content::kMainScreenTemplate);
    World::Get().EndConstruction();
    ASSERT_NE(Facades<ScreenFacade>::Instance(), nullptr);
    for (int i = 0; i < 10; ++i) Step();
    ScreenBase* current = Facades<ScreenFacade>::Instance()->_pCurrentScreen();
    ASSERT_NE(current, nullptr);
    // Compared by name and not by pointer, since _screen is the template while the facade shows an
    // instance loaded from it.
    EXPECT_EQ(current->gameObject()->name(), content::kMainScreenTemplate);
}

}  // namespace
