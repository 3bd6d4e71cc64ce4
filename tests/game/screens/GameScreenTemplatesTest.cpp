// The game's screen templates as the facade loads them, the front end's Play
// button, the HUD's controls container and the front-end camera rig.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/scene/SceneManager.h"
#include "engine/transform/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/controls/UIKestrixControl.h"
#include "game/screens/FrontEndSceneController.h"
#include "game/screens/ScreenFrontEnd.h"
#include "game/screens/ScreenHUD.h"
#include "game/screens/ScreenInitialLoading.h"
#include "game/screens/ScreenLayerTaskComplete.h"
#include "game/screens/ScreenLayerTaskStart.h"
#include "game/screens/TaskCompleteTrigger.h"
#include "game/screens/TaskStartTrigger.h"
#include "tests/game/screens/GameScreensTestSupport.h"

using engine::Vector3;

namespace gamescreens_test {
namespace {

// Loads screen templates through the facade and checks that what comes out is wired up: classes,
// canvas groups, buttons and containers. Tests that load a screen call MakeFacade first, since
// Load goes through the facade pointer it sets. They then press buttons through onClick, as a tap
// would, and step frames to let fades and scene loads run. The last two tests need no facade: they
// build a camera rig and trigger volumes directly and compare transforms and task data.
class GameScreenTemplatesTest : public GameScreensFixture {};

// Each instantiation is a plain function, so its address fits the isRightClass pointer in the
// table below. The cast also accepts subclasses of T, and gives false for null.
template <typename T>
bool IsA(TrelkEngine::ScreenBase* s) {
    return dynamic_cast<T*>(s) != nullptr;
}

TEST_F(GameScreenTemplatesTest, EachTemplateLoadsAsItsScreenWithItsOwnCanvasGroupAndSafeArea) {
    struct Case {
        const char* name;
        bool (*isRightClass)(TrelkEngine::ScreenBase*);
        bool isLayer;
        // The _pInstance calls return different screen types. Wrapping each in a lambda converts
        // the result to the common base, so one table can hold them all.
        std::function<TrelkEngine::ScreenBase*()> instance;
    };
    const Case cases[] = {
        {content::kScreenFrontEndTemplate, IsA<game::ScreenFrontEnd>, false,
         [] { return game::ScreenFrontEnd::_pInstance(); }},
        {content::kScreenHUDTemplate, IsA<game::ScreenHUD>, false, [] { return game::ScreenHUD::_pInstance(); }},
        {content::kScreenInitialLoadingTemplate, IsA<game::ScreenInitialLoading>, false,
         [] { return game::ScreenInitialLoading::_pInstance(); }},
        {content::kScreenLayerTaskStartTemplate, IsA<game::ScreenLayerTaskStart>, true,
         [] { return game::ScreenLayerTaskStart::_pInstance(); }},
        {content::kScreenLayerTaskCompleteTemplate, IsA<game::ScreenLayerTaskComplete>, true,
         [] { return game::ScreenLayerTaskComplete::_pInstance(); }},
    };
    MakeFacade();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loaded as the base class on purpose: a template carrying the wrong screen class then
        // fails the class check below, not the null check.
        auto* screen = Load<TrelkEngine::ScreenBase>(c.name);
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(c.isRightClass(screen));
        // Called only now because the instance is looked up at the moment of the call, after the
        // screen has been loaded.
        EXPECT_EQ(c.instance(), screen) << "reachable through its class";
        EXPECT_EQ(screen->gameObject()->name(), c.name);
        EXPECT_EQ(facade->FindScreen(c.name), screen);
        EXPECT_EQ(screen->_pIsLayer(), c.isLayer);
        EXPECT_NE(screen->gameObject()->GetComponent<engine::Canvas>(), nullptr);
        EXPECT_NE(screen->gameObject()->GetComponent<engine::CanvasGroup>(), nullptr);
        // Asserted, not expected, because the next line dereferences it.
        ASSERT_NE(screen->_pScreenSafeRect(), nullptr);
        EXPECT_TRUE(screen->_pScreenSafeRect()->IsChildOf(screen->transform()));
        EXPECT_FALSE(screen->gameObject()->activeSelf()) << "loaded hidden";
    }
    auto* start = game::ScreenLayerTaskStart::_pInstance();
    auto* complete = game::ScreenLayerTaskComplete::_pInstance();
    // The layers must fade the group on their own root object. A group linked from a child would
    // leave the rest of the popup visible.
    EXPECT_EQ(start->_canvasGroup.get(), start->gameObject()->GetComponent<engine::CanvasGroup>());
    EXPECT_EQ(complete->_canvasGroup.get(), complete->gameObject()->GetComponent<engine::CanvasGroup>());
    // With raycast blocking off, touches pass through the popup to whatever lies beneath it.
    EXPECT_FALSE(start->_canvasGroup->blocksRaycasts()) << "the start popup shows during play";
    for (auto* t : {start->_txtNumber.get(), start->_txtDescLine1.get(), start->_txtDescLine2.get(),
                    complete->_txtNumber.get()})
        EXPECT_NE(t, nullptr);
    EXPECT_NE(complete->_btnContinue.get(), nullptr);
    EXPECT_GT(complete->_pDepth(), start->_pDepth()) << "the complete popup draws over the start popup";
    // Checked after all five templates, so a complaint logged while loading any of them fails the
    // test.
    EXPECT_EQ(CountLogs(engine::LogType::Error), 0);
    EXPECT_EQ(CountLogs(engine::LogType::Warning), 0);
}

TEST_F(GameScreenTemplatesTest, ContinueButtonIsBoundToTheLayer) {
    MakeFacade();
    auto* complete = Load<game::ScreenLayerTaskComplete>(content::kScreenLayerTaskCompleteTemplate);
    int continued = 0;
    // The callback captures a local by reference, so the press has to happen while this test is
    // still running.
    complete->Configure(1, [&] { ++continued; });
    facade->ShowPopupOverlay(complete);
    // Lets the fade-in of about one second finish before the press.
    StepSeconds(1.1);
    // Goes through the button's own event and does not call the layer's handler, so it fails if
    // the template leaves the button unbound.
    complete->_btnContinue->onClick.Invoke();
    EXPECT_EQ(continued, 1);
    EXPECT_TRUE(complete->_pIsContinuePressed());
}

TEST_F(GameScreenTemplatesTest, PlayLoadsTheFirstLevelOnceForADoubleTap) {
    int builds = 0;
    // Registers a stand-alone builder under the level's name that counts how often the scene is
    // built. It has to be in the build list before Play asks for the scene.
    engine::SceneManager::AddToBuildList(game::ScreenFrontEnd::LEVEL_SCENE_NAME, [&](engine::Scene) { ++builds; });
    MakeFacade();
    auto* frontEnd = Load<game::ScreenFrontEnd>(content::kScreenFrontEndTemplate);
    facade->ShowScreen(frontEnd);
    Step();
    engine::Transform* play = frontEnd->transform()->Find("SafeArea/BtnPlay");
    ASSERT_NE(play, nullptr);
    auto* button = play->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    button->onClick.Invoke();
    // No frame passes between the two presses, so the second arrives while the first load is still
    // pending and must be ignored.
    button->onClick.Invoke();
    // Waits for the asynchronous load plus ten spare frames, which gives a second build time to
    // show up in the count.
    Step(engine::SceneManager::kAsyncLoadFrames + 10);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), game::ScreenFrontEnd::LEVEL_SCENE_NAME);
}

TEST_F(GameScreenTemplatesTest, HudContainerHoldsTheTouchControlAndHidesIt) {
    MakeFacade();
    auto* hud = Load<game::ScreenHUD>(content::kScreenHUDTemplate);
    facade->ShowScreen(hud);
    Step();
    engine::GameObject* container = hud->_controlsContainer.get();
    ASSERT_NE(container, nullptr);
    // The search covers the container's children, so the control may sit at any depth below it.
    auto* control = container->GetComponentInChildren<game::UIKestrixControl>();
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->isActiveAndEnabled());
    // The HUD switches the container, not the control. The control stops because an object above
    // it in the hierarchy is inactive.
    hud->SetControlsEnabledState(false);
    EXPECT_FALSE(container->activeSelf());
    EXPECT_FALSE(control->isActiveAndEnabled());
    hud->SetControlsEnabledState(true);
    EXPECT_TRUE(control->isActiveAndEnabled());
    // The container fills the screen, so a finger anywhere reaches the control.
    auto* rect = static_cast<engine::RectTransform*>(container->transform());
    EXPECT_EQ(rect->anchorMin(), engine::Vector2(0.0f, 0.0f));
    EXPECT_EQ(rect->anchorMax(), engine::Vector2(1.0f, 1.0f));
    // With the link gone the call must log a warning and return without touching the null
    // container.
    hud->_controlsContainer = nullptr;
    hud->SetControlsEnabledState(false);
    EXPECT_TRUE(HasLogContaining(engine::LogType::Warning, "no controls container"));
}

TEST_F(GameScreenTemplatesTest, CameraRigTurnsAboutWorldUpAtTwoDegreesASecond) {
    engine::GameObject* rig = engine::GameObject::Create("Rig");
    // The tilt tells the two possible axes apart: turning about the rig's own up would change
    // pitch and roll, while turning about world up changes the yaw alone.
    rig->transform()->eulerAngles(Vector3{20.0f, 350.0f, 0.0f});  // tilted, and about to wrap
    auto* controller = engine::GameObject::Create("FrontEnd")->AddComponent<game::FrontEndSceneController>();
    controller->_cameraRig = rig->transform();
    Step();  // the first frame's update runs with the rig linked
    const Vector3 before = rig->transform()->eulerAngles();
    StepSeconds(10.0);
    const Vector3 after = rig->transform()->eulerAngles();
    EXPECT_NEAR(after.x, before.x, 1e-3);
    EXPECT_NEAR(after.z, before.z, 1e-3);
    // Ten seconds at two degrees a second turn the rig from about 350 through 360 to about 10. The
    // raw difference is -340; adding 360 and taking the remainder gives the real turn of 20.
    EXPECT_NEAR(std::fmod(after.y - before.y + 360.0f, 360.0f), 10.0f * game::FrontEndSceneController::CAM_ROTATE_SPEED,
                0.01f);
    controller->_cameraRig = nullptr;
    Step();  // no rig: nothing to turn
}

TEST_F(GameScreenTemplatesTest, VolumeFactoriesBuildTriggerBoxesWithTheirTasks) {
    engine::GameObject* parent = engine::GameObject::Create("Level");
    // The parent is moved off the origin so that local and world positions differ. A local x of 1
    // must come out as 11 in the world.
    parent->transform()->position(Vector3{10.0f, 0.0f, 0.0f});
    engine::GameObject* s = content::MakeTaskStartVolume(parent->transform(), Vector3{1.0f, 2.0f, 0.0f},
                                                         Vector3{3.0f, 4.0f, 2.0f}, 7, "first", "second");
    engine::GameObject* c =
        content::MakeTaskCompleteVolume(parent->transform(), Vector3{-1.0f, 0.0f, 0.0f}, Vector3{1.0f, 1.0f, 1.0f}, 7);
    auto* start = s->GetComponent<game::TaskStartTrigger>();
    auto* complete = c->GetComponent<game::TaskCompleteTrigger>();
    ASSERT_NE(start, nullptr);
    ASSERT_NE(complete, nullptr);
    EXPECT_TRUE(s->activeSelf());
    EXPECT_EQ(s->transform()->parent(), parent->transform());
    EXPECT_EQ(s->transform()->position(), (Vector3{11.0f, 2.0f, 0.0f}));
    EXPECT_EQ(start->_pCollider()->size(), (Vector3{3.0f, 4.0f, 2.0f}));
    // Both colliders have to be triggers; solid boxes would block the player at the volume's edge.
    EXPECT_TRUE(start->_pCollider()->isTrigger());
    EXPECT_TRUE(complete->_pCollider()->isTrigger());
    EXPECT_EQ(start->_taskNumber, 7);
    EXPECT_EQ(start->_descLine1, "first");
    EXPECT_EQ(start->_descLine2, "second");
    EXPECT_EQ(complete->_taskNumber, 7);
    // A new volume starts untriggered, so its first contact still counts.
    EXPECT_FALSE(start->_pIsTriggered());
    EXPECT_FALSE(complete->_pIsTriggered());
}

}  // namespace
}  // namespace gamescreens_test
