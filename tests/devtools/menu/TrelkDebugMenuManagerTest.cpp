// The developer-menu manager: the root registry, the opening gesture, the
// main page, navigation, layout and the one-instance rule.
#include <gtest/gtest.h>

#include "devtools/profiling/MainProfiler.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/InputModule.h"
#include "tests/devtools/menu/MenuTestSupport.h"

using namespace menu_test;
using engine::LogType;

namespace {

class TrelkDebugMenuManagerTest : public MenuFixture {
protected:
    void HoldTouches(int count) {
        for (int f = 0; f < count; ++f) engine::Input::QueueTouch(f, engine::TouchPhase::Began, {100.0f + 50 * f, 100});
    }
    void LiftTouches(int count) {
        for (int f = 0; f < count; ++f) engine::Input::QueueTouch(f, engine::TouchPhase::Ended, {100.0f + 50 * f, 100});
    }
    static std::vector<std::string> MainLabels() {
        std::vector<std::string> labels;
        for (const auto& b : Manager()->_pMainMenu()->_pButtons()) labels.push_back(b->_buttonText);
        return labels;
    }
};

TEST_F(TrelkDebugMenuManagerTest, PagesRegisteredEarlyComeBeforeTheBuiltInOnes) {
    auto early = std::make_shared<TrelkDebugMenu>("EARLY", false);
    TrelkDebugMenuManager::RegisterRootDebugMenu(early);
    TrelkDebugMenuManager::RegisterRootDebugMenu(early);  // once only
    MakeManager();
    const auto& roots = TrelkDebugMenuManager::_pRootMenus();
    ASSERT_GE(roots.size(), 6u);
    EXPECT_EQ(roots[0], early);
    const char* builtIn[] = {"SYSTEM INFO", "BUILD INFO", "SCENE HIERARCHY", "SCENE LOADER", "ASSET REPORT"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(roots[static_cast<std::size_t>(i + 1)]->_debugMenuName, builtIn[i]);
    EXPECT_TRUE(TrelkDebugMenuManager::HasRootDebugMenu("EARLY"));
    TrelkDebugMenuManager::UnregisterRootDebugMenu("NOT THERE");
    TrelkDebugMenuManager::UnregisterRootDebugMenu("EARLY");
    EXPECT_FALSE(TrelkDebugMenuManager::HasRootDebugMenu("EARLY"));
    TrelkDebugMenuManager::UnregisterRootDebugMenu(early);  // not registered: nothing
}

TEST_F(TrelkDebugMenuManagerTest, TheMainPageListsTheRootsOfEachOpening) {
    MakeManager();
    OpenWithF12();
    ASSERT_TRUE(Manager()->_pIsShowing());
    EXPECT_EQ(Top(), Manager()->_pMainMenu());
    EXPECT_EQ(Top()->_debugMenuName, "MAIN DEBUG MENU");
    EXPECT_EQ(MainLabels(), (std::vector<std::string>{"...", "PROFILER [ ]", "SYSTEM INFO", "BUILD INFO",
                                                       "SCENE HIERARCHY", "SCENE LOADER", "ASSET REPORT"}));
    // Registered while open: listed from the next opening.
    TrelkDebugMenuManager::RegisterRootDebugMenu(std::make_shared<TrelkDebugMenu>("LATE", false));
    EXPECT_EQ(MainLabels().size(), 7u);
    ClickButton(0);  // the main page's back button closes the menu
    EXPECT_FALSE(Manager()->_pIsShowing());
    OpenWithF12();
    EXPECT_EQ(MainLabels().back(), "LATE");
}

TEST_F(TrelkDebugMenuManagerTest, TheProfilerToggleSwitchesTheMainProfiler) {
    MakeManager();
    OpenWithF12();
    EXPECT_EQ(Label(*Top(), 1), "PROFILER [ ]");
    ASSERT_NE(TrelkEngine::MainProfiler::_pInstance(), nullptr);
    EXPECT_EQ(TrelkEngine::MainProfiler::_pInstance()->gameObject()->name(), "TrelkEngine.MainProfiler");
    ClickButton(1);
    EXPECT_TRUE(TrelkEngine::MainProfiler::_pInstance()->_pIsEnabled());
    EXPECT_EQ(Label(*Top(), 1), "PROFILER [X]");
    ClickButton(1);
    EXPECT_FALSE(TrelkEngine::MainProfiler::_pInstance()->_pIsEnabled());
    EXPECT_EQ(Label(*Top(), 1), "PROFILER [ ]");
}

TEST_F(TrelkDebugMenuManagerTest, ThreeTouchesOpenTheMenuOnlyOnceHeldPastTheHoldTime) {
    SetFrameTime(0.25);  // 0.5 s hold: two frames reach it, the third passes it
    MakeManager();
    HoldTouches(3);
    Step(2);
    EXPECT_FALSE(Manager()->_pIsShowing());  // held for exactly the hold time
    EXPECT_FLOAT_EQ(Manager()->_pMenuTimer(), 0.5f);
    Step();
    EXPECT_TRUE(Manager()->_pIsShowing());
    Step();
    EXPECT_EQ(Manager()->_pMenuTimer(), 0.0f);  // stays 0 while open
    LiftTouches(3);
    Manager()->ExitAllMenus();
    Step(3);
    EXPECT_FALSE(Manager()->_pIsShowing());
}

TEST_F(TrelkDebugMenuManagerTest, OtherTouchCountsOrALiftedFingerRestartTheCount) {
    SetFrameTime(0.25);
    MakeManager();
    for (int count : {2, 4}) {
        HoldTouches(count);
        Step(4);
        EXPECT_FALSE(Manager()->_pIsShowing()) << count;
        EXPECT_EQ(Manager()->_pMenuTimer(), 0.0f);
        LiftTouches(count);
        Step(2);
    }
    HoldTouches(3);
    Step();
    engine::Input::QueueTouch(2, engine::TouchPhase::Ended, {200, 100});
    Step();  // the ended touch still counts in its frame: 0.5 s, not past it
    EXPECT_FALSE(Manager()->_pIsShowing());
    Step();  // two fingers: the count restarts
    EXPECT_EQ(Manager()->_pMenuTimer(), 0.0f);
    engine::Input::QueueTouch(2, engine::TouchPhase::Began, {200, 100});
    Step(2);
    EXPECT_FALSE(Manager()->_pIsShowing());
    Step();
    EXPECT_TRUE(Manager()->_pIsShowing());
}

TEST_F(TrelkDebugMenuManagerTest, HoldingF12OpensTheMenuToo) {
    SetFrameTime(0.25);
    MakeManager();
    engine::Input::QueueKey(engine::KeyCode::F12, true);
    Step(2);
    EXPECT_FALSE(Manager()->_pIsShowing());
    Step();
    EXPECT_TRUE(Manager()->_pIsShowing());
}

TEST_F(TrelkDebugMenuManagerTest, TheUiGetsNoTouchesWhileTheMenuShows) {
    MakeManager();
    auto* input = engine::GameObject::Create("EventSystem")->AddComponent<engine::BaseInput>();
    engine::Input::QueueTouch(0, engine::TouchPhase::Began, {10, 10});
    Step();
    EXPECT_EQ(input->touchCount(), 1);
    Manager()->NavigateTo(std::make_shared<TrelkDebugMenu>("P", false));
    EXPECT_EQ(input->touchCount(), 0);
    EXPECT_TRUE(engine::GuiSystem::wantsPointer());
    Manager()->ExitAllMenus();
    EXPECT_EQ(input->touchCount(), 1);
}

TEST_F(TrelkDebugMenuManagerTest, NavigationKeepsTheFirstDepthOfAPage) {
    MakeManager();
    auto a = std::make_shared<TrelkDebugMenu>("A", false);
    auto b = std::make_shared<TrelkDebugMenu>("B", false);
    Manager()->NavigateTo(a);
    Manager()->NavigateTo(b);
    Manager()->NavigateTo(a);
    EXPECT_EQ(a->_pMenuDepth(), 0);
    EXPECT_EQ(Manager()->_pNavigationStack().size(), 3u);
    Manager()->ExitAllMenus();
    EXPECT_FALSE(Manager()->_pIsShowing());
    EXPECT_FALSE(a->_pIsShowing());
    Manager()->NavigateToPrevious();  // empty: nothing
    TrelkDebugMenuManager::NavigateBack();
}

TEST_F(TrelkDebugMenuManagerTest, TheSceneLoaderLoadsItsScene) {
    int built = 0;
    engine::SceneManager::AddToBuildList("Alpha", [](engine::Scene) {});
    engine::SceneManager::AddToBuildList("Beta", [&built](engine::Scene) { ++built; });
    MakeManager();
    OpenWithF12();
    ClickButton(5);  // SCENE LOADER
    ASSERT_EQ(Top()->_debugMenuName, "SCENE LOADER");
    EXPECT_EQ(Label(*Top(), 1), "Alpha");
    EXPECT_EQ(Label(*Top(), 2), "Beta");
    ClickButton(2);
    Step(2);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Beta");
    EXPECT_TRUE(Manager()->_pIsShowing());  // the menu lives on across the load
}

TEST_F(TrelkDebugMenuManagerTest, LayoutScalesWithTheScreenHeight) {
    struct Case {
        int height;
        int scrollBar, infoFont;
    };
    for (const Case c : {Case{1536, 40, 28}, Case{1000, 26, 18}, Case{768, 20, 14}}) {
        engine::Screen::SetSize(1024, c.height);
        Step();
        MakeManager();
        EXPECT_EQ(Manager()->_pScrollBarWidth(), c.scrollBar) << c.height;
        EXPECT_EQ(Manager()->_infoTextStyle.fontSize, c.infoFont);
        EXPECT_FLOAT_EQ(Manager()->_debugMenuSkin->verticalScrollbar.fixedWidth, static_cast<float>(c.scrollBar));
        EXPECT_FLOAT_EQ(Manager()->_debugMenuSkin->horizontalScrollbarThumb.fixedHeight,
                        static_cast<float>(c.scrollBar));
        EXPECT_FLOAT_EQ(Manager()->_menuButtonArea().y, c.height * 0.5f);
        engine::Object::DestroyImmediate(Manager()->gameObject());
    }
}

TEST_F(TrelkDebugMenuManagerTest, GridCellsFillTheButtonAreaWithSpacing) {
    MakeManager();
    // 1024 x 384 area, 6 x 4 cells, 5 pixels between and around.
    const float w = (1024.0f - 5.0f * 7) / 6.0f, h = (384.0f - 5.0f * 5) / 4.0f;
    struct Case {
        int index;
        float x, y;
    };
    for (const Case c : {Case{0, 5, 5}, Case{5, 5 + 5 * (w + 5), 5}, Case{6, 5, 5 + h + 5}, Case{25, 5 + w + 5, 5 + 4 * (h + 5)}}) {
        const engine::Rect r = Manager()->GetButtonPosition(c.index, nullptr);
        EXPECT_FLOAT_EQ(r.x, c.x) << c.index;
        EXPECT_FLOAT_EQ(r.y, c.y) << c.index;
        EXPECT_FLOAT_EQ(r.width, w);
        EXPECT_FLOAT_EQ(r.height, h);
    }
    auto single = std::make_shared<TrelkDebugMenu>("ONE", false);
    single->_pIsSingleColumn(true);
    EXPECT_FLOAT_EQ(Manager()->GetButtonPosition(1, single.get()).y, 5 + h + 5);
    EXPECT_FLOAT_EQ(Manager()->GetButtonPosition(1, single.get()).width, 1024.0f - 10.0f);
}

TEST_F(TrelkDebugMenuManagerTest, AResizeWhileOpenRelaysTheMenuAndResetsScrolling) {
    MakeManager();
    OpenWithF12();
    engine::Screen::SetSize(640, 1536);
    Step();
    EXPECT_FLOAT_EQ(Manager()->_menuButtonArea().width, 640.0f);
    EXPECT_FLOAT_EQ(Manager()->_menuButtonArea().y, 768.0f);
    EXPECT_EQ(Manager()->_infoTextStyle.fontSize, 28);
    EXPECT_FLOAT_EQ(Manager()->_infoTextDisplayArea.width, 630.0f);
}

TEST_F(TrelkDebugMenuManagerTest, ASecondManagerRemovesItselfAndBuildsNothing) {
    TrelkDebugMenuManager* first = MakeManager();
    const std::size_t roots = TrelkDebugMenuManager::_pRootMenus().size();
    TrelkDebugMenuManager* second = MakeManager(false, "Other");
    EXPECT_TRUE(HasLog(LogType::Error, "[TrelkDebugMenuManager] Singleton instance already exists"));
    engine::Ref<TrelkDebugMenuManager> secondRef(second);
    engine::Ref<engine::GameObject> secondObject(second->gameObject());
    Step(2);
    EXPECT_EQ(secondRef.get(), nullptr);
    EXPECT_NE(secondObject.get(), nullptr);  // the component only
    EXPECT_EQ(TrelkDebugMenuManager::_pInstance(), first);
    EXPECT_EQ(TrelkDebugMenuManager::_pRootMenus().size(), roots);
}

TEST_F(TrelkDebugMenuManagerTest, ManagerGoneMeansNoInstanceAndNoPointerHeld) {
    MakeManager();
    OpenWithF12();
    EXPECT_TRUE(engine::GuiSystem::pointerExclusive());
    engine::Object::DestroyImmediate(Manager()->gameObject());
    EXPECT_EQ(TrelkDebugMenuManager::_pInstance(), nullptr);
    EXPECT_FALSE(engine::GuiSystem::pointerExclusive());
    TrelkDebugMenuManager::NavigateBack();  // without a manager: nothing
}

}  // namespace
