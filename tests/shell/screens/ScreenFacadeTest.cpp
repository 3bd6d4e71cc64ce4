// The screen facade: registration and depth order, the main flow, the popup
// pool, current screen and location, the back key, overlay requests, and the
// content test set with its fading popup on the engine's tween module.
#include <gtest/gtest.h>

#include "content/screens/ScreenFadeTweener.h"
#include "content/screens/ScreenTemplates.h"
#include "content/screens/TestScreens.h"
#include "core/patterns/Facades.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/transform/Transform.h"
#include "shell/input/BackButtonHandler.h"
#include "shell/screens/ScreenFacade.h"
#include "shell/screens/ScreenOverlayRequests.h"
#include "tests/shell/screens/ScreenTestSupport.h"

using TrelkEngine::BackButtonHandler;
using TrelkEngine::Facades;
using TrelkEngine::ScreenBase;
using TrelkEngine::ScreenFacade;
using TrelkEngine::ScreenFlow;
using TrelkEngine::ScreenOverlayRequests;
using engine::LogType;

namespace screens_test {
namespace {

// Counts the registration notices.
class CountingScreen : public TraceScreen {
public:
    // Goes up once per finished batch, whichever screens were in it, while registrations goes up
    // only when this screen itself is registered.
    int newScreensNotices = 0;
    int registrations = 0;
    void OnNewScreensRegistered() override {
        TraceScreen::OnNewScreensRegistered();
        ++newScreensNotices;
    }
    void OnRegisterScreen() override {
        TraceScreen::OnRegisterScreen();
        ++registrations;
    }
};

// Each test gets a facade made from its template and started by one frame. Load brings in content
// screens as instances of a template, Registered builds bare trace screens, and the two counters
// record the static change events.
class ScreenFacadeTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        content::RegisterScreenTemplates();
        engine::GameObject* go = engine::Instantiate(engine::Resources::LoadTemplate(content::kScreenFacadeTemplate));
        // A fatal failure in SetUp keeps the test body from running, so the tests can use facade
        // without checking it.
        ASSERT_NE(go, nullptr);
        facade = go->GetComponent<ScreenFacade>();
        ASSERT_NE(facade, nullptr);
        // Added before the facade's first frame, so changes raised while it starts would be
        // counted too. The tests expect 1 after the first show, which means that starting raises
        // none.
        ScreenFacade::_pOnCurrentScreenChanged().Add([this] { ++screenChanges; });
        ScreenFacade::_pOnCurrentLocationChanged().Add([this] { ++locationChanges; });
        Step();  // the facade starts
    }

    template <typename T>
    T* Load(const char* templateName) {
        // The facade returns the base type; the cast gives null if the template holds a screen of
        // another class.
        return dynamic_cast<T*>(facade->LoadScreenPrefab(engine::Resources::Load<ScreenBase>(templateName)));
    }
    // A registered screen under the facade.
    template <typename T = TraceScreen>
    T* Registered(const std::string& name, int depth, bool isLayer = false, bool withTweener = false) {
        // The screens share the facade as parent, which makes their sibling indices comparable in
        // the depth tests.
        T* s = MakeScreen<T>(name, withTweener, depth, isLayer, facade->transform());
        facade->RegisterScreen(s);
        return s;
    }
    // Keeps a location that was never computed apart from an empty one, which is what showing no
    // screen gives.
    std::string Location() const { return facade->_pCurrentLocation().value_or("<null>"); }

    ScreenFacade* facade = nullptr;
    int screenChanges = 0;
    int locationChanges = 0;
};

TEST_F(ScreenFacadeTest, RegistersInTheLocatorAndKeepsItsObjectAcrossLoads) {
    EXPECT_EQ(Facades<ScreenFacade>::Instance(), facade);
    EXPECT_EQ(facade->gameObject()->sceneHandle(), engine::SceneManager::persistentScene().handle());
    ASSERT_NE(facade->_pMainScreenFlow(), nullptr);
    EXPECT_EQ(facade->_pActiveScreenFlows().size(), 1u);
    // The size counts flows in use as well as free ones. The main flow takes one of the four,
    // which leaves three for popups.
    EXPECT_EQ(facade->_pScreenFlowPool()->Size(), 4);
    EXPECT_FALSE(facade->_pCurrentLocation().has_value());  // null until first computed
}

TEST_F(ScreenFacadeTest, LoadedScreensAreInactiveRegisteredAndNamedAsTheirTemplate) {
    auto* main = Load<content::MainScreen>(content::kMainScreenTemplate);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->gameObject()->name(), "MainScreen");
    EXPECT_FALSE(main->gameObject()->activeSelf());
    EXPECT_FALSE(main->hasAwoken());  // its creation hook waits for the first show
    EXPECT_EQ(facade->FindScreen("MainScreen"), main);
    // The instance is known although the screen has not awoken, so it is set by loading and
    // registering and not by the creation hook.
    EXPECT_EQ(content::MainScreen::_pInstance(), main);
    EXPECT_EQ(facade->GetScreenInstance<content::MainScreen>(), main);
    EXPECT_EQ(facade->GetScreenInstance<content::SecondScreen>(), nullptr);
    facade->ShowScreen("MainScreen");
    EXPECT_TRUE(main->hasAwoken());
    EXPECT_EQ(facade->_pCurrentScreen(), main);
}

TEST_F(ScreenFacadeTest, StartRegistersTheScreensBelowIt) {
    auto* go = engine::GameObject::Create("Facade2");
    // Kept inactive while it is put together, so that the facade does not come up before its
    // screen is below it.
    go->SetActive(false);
    auto* second = go->AddComponent<ScreenFacade>();
    CountingScreen* below = MakeScreen<CountingScreen>("Below", false, 0, false, go->transform());
    go->SetActive(true);  // a second facade takes over the locator, with a warning
    EXPECT_TRUE(HasLogContaining(LogType::Warning, "Overwritten pre-existing singleton reference for "));
    EXPECT_EQ(Facades<ScreenFacade>::Instance(), second);
    // Taking over the locator happens on activation, but the screens below are registered only
    // when the facade starts, in the next frame.
    Step();
    EXPECT_EQ(second->FindScreen("Below"), below);
    EXPECT_EQ(below->registrations, 1);
    EXPECT_EQ(below->newScreensNotices, 1);
}

TEST_F(ScreenFacadeTest, ABatchOrdersAndNotifiesOnceAtItsEnd) {
    facade->BeginRegisteringScreens();
    CountingScreen* top = Registered<CountingScreen>("Top", 20);
    CountingScreen* bottom = Registered<CountingScreen>("Bottom", 5);
    EXPECT_EQ(top->newScreensNotices, 0);
    // Inside the batch the siblings stay in creation order, Top before Bottom. Ending it sorts by
    // rising depth, so Bottom with 5 goes before Top with 20.
    EXPECT_LT(top->transform()->GetSiblingIndex(), bottom->transform()->GetSiblingIndex());  // not yet ordered
    facade->EndRegisteringScreens();
    EXPECT_EQ(top->newScreensNotices, 1);
    EXPECT_EQ(bottom->newScreensNotices, 1);
    EXPECT_LT(bottom->transform()->GetSiblingIndex(), top->transform()->GetSiblingIndex());

    // Going from 5 to 30 puts Bottom above Top's 20, so the two swap places again.
    bottom->_pDepth(30);  // outside a batch: re-ordered at once
    EXPECT_LT(top->transform()->GetSiblingIndex(), bottom->transform()->GetSiblingIndex());
    // A registration outside a batch counts as a batch of its own and raises Top's count from 1 to
    // 2. The depth change above sends no notice, or the count would be 3.
    Registered<CountingScreen>("Late", 0);
    EXPECT_EQ(top->newScreensNotices, 2);  // every registered screen hears of each batch
}

TEST_F(ScreenFacadeTest, ASecondScreenOfAClassIsReportedAndTheMapKeepsTheFirst) {
    auto* first = Load<content::MainScreen>(content::kMainScreenTemplate);
    auto* second = Load<content::MainScreen>(content::kMainScreenTemplate);
    EXPECT_TRUE(HasLog(LogType::Error, "[ScreenFacade] Different content.MainScreen singleton already registered!"));
    // The two lookups part ways here: the facade's map by class keeps the first screen, while the
    // class's own instance pointer follows the last one registered. Both screens are in the
    // facade's list.
    EXPECT_EQ(facade->GetScreenInstance<content::MainScreen>(), first);
    EXPECT_EQ(content::MainScreen::_pInstance(), second);
    EXPECT_EQ(facade->_pScreens().size(), 2u);
    facade->RegisterScreen(first);  // again: still listed once, no error
    EXPECT_EQ(facade->_pScreens().size(), 2u);
    EXPECT_EQ(CountLogs(LogType::Error), 1);
}

TEST_F(ScreenFacadeTest, ShowScreenByName) {
    // An empty name is ignored without a log entry, unlike an unknown name, which is an error.
    // Neither changes the current screen.
    facade->ShowScreen(std::string());
    EXPECT_TRUE(logs().empty());
    facade->ShowScreen("Nope");
    EXPECT_TRUE(HasLog(LogType::Error, "ScreenFacade: Failed to find screen: Nope"));
    EXPECT_EQ(facade->_pCurrentScreen(), nullptr);
}

TEST_F(ScreenFacadeTest, CurrentScreenAndLocationFollowTheFlows) {
    auto* main = Load<content::MainScreen>(content::kMainScreenTemplate);
    auto* popup = Load<content::PopupScreen>(content::kPopupScreenTemplate);
    facade->ShowScreen(main);
    EXPECT_EQ(facade->_pCurrentScreen(), main);
    EXPECT_EQ(Location(), "MainScreen");
    EXPECT_EQ(screenChanges, 1);
    EXPECT_EQ(locationChanges, 1);

    int shown = 0, ended = 0;
    facade->ShowPopupOverlay(popup, [&] { ++shown; }, [&] { ++ended; });
    EXPECT_TRUE(facade->_pIsAnyScreenTweening());  // fading in
    // The extra 0.05 seconds carries the clock past the end of the fade. The shown callback waits
    // for that end, and so does the ended callback further down.
    StepSeconds(content::kPopupFadeSeconds + 0.05);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(facade->_pIsAnyScreenTweening());
    EXPECT_EQ(facade->_pCurrentScreen(), main);  // a layer never becomes current
    EXPECT_EQ(Location(), "MainScreen.PopupScreen");
    EXPECT_EQ(*facade->_pPreviousLocation(), "MainScreen");
    EXPECT_EQ(screenChanges, 1);
    EXPECT_TRUE(facade->IsScreenOnTop(popup));
    // Being current and being on top are separate: the popup covers the main screen, which stays
    // current because the popup is a layer.
    EXPECT_FALSE(facade->IsScreenOnTop(main));
    EXPECT_TRUE(facade->_pMoreThanOneFlowActive());
    EXPECT_EQ(facade->FindActiveScreenOfType<content::PopupScreen>(), popup);

    popup->EndFlow();
    EXPECT_EQ(ended, 0);  // fading out
    StepSeconds(content::kPopupFadeSeconds + 0.05);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(popup->_pIsShowing());
    EXPECT_EQ(Location(), "MainScreen");
    EXPECT_EQ(facade->_pActiveScreenFlows().size(), 1u);
    // The three changes are to MainScreen, to MainScreen.PopupScreen and back to MainScreen.
    EXPECT_EQ(locationChanges, 3);
}

TEST_F(ScreenFacadeTest, APopupOfHigherDepthThatIsNoLayerBecomesCurrent) {
    TraceScreen* main = Registered("Main", 0);
    // Registered without the layer flag, which is what lets this popup become current. It has no
    // tweener either, so showing and ending it take effect within the call.
    TraceScreen* dialog = Registered("Dialog", 50);
    facade->ShowScreen(main);
    facade->ShowPopupOverlay(dialog);
    EXPECT_EQ(facade->_pCurrentScreen(), dialog);
    EXPECT_EQ(Location(), "Main.Dialog");
    dialog->EndFlow();
    EXPECT_EQ(facade->_pCurrentScreen(), main);
}

TEST_F(ScreenFacadeTest, FlowsAreOrderedByTheDepthOfTheirScreens) {
    TraceScreen* main = Registered("Main", 10);
    TraceScreen* under = Registered("Under", 5, true);
    facade->ShowScreen(main);
    facade->ShowPopupOverlay(under);
    // The popup opened last but has depth 5 against 10, so its flow sorts before the main flow.
    // Code must not take the front of the active flows to be the main one.
    EXPECT_EQ(Location(), "Under.Main");
    EXPECT_EQ(facade->_pActiveScreenFlows().front()->_pCurrentScreen(), under);
    EXPECT_TRUE(facade->IsScreenOnTop(main));
}

TEST_F(ScreenFacadeTest, PoolOfFourLetsThreePopupsOpenAndTheFourthFails) {
    Registered("Main", 0);
    facade->ShowScreen("Main");
    std::vector<TraceScreen*> popups;
    // The depths 100 to 103 rise in opening order, so the location lists the popups in that same
    // order.
    for (int i = 0; i < 4; ++i) popups.push_back(Registered("P" + std::to_string(i), 100 + i, true));
    int shown = 0, ended = 0;
    for (int i = 0; i < 3; ++i) facade->ShowPopupOverlay(popups[static_cast<std::size_t>(i)], [&] { ++shown; }, [&] { ++ended; });
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(facade->_pActiveScreenFlows().size(), 4u);
    // The main flow and three popups hold all four flows. With none left the call logs an error
    // and runs neither callback, so the counts stay at 3 and 0.
    facade->ShowPopupOverlay(popups[3], [&] { ++shown; }, [&] { ++ended; });
    EXPECT_TRUE(HasLog(LogType::Error, "ScreenFacade: ShowScreenInNewFlow: Failed to create new flow"));
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(ended, 0);
    EXPECT_FALSE(popups[3]->_pIsShowing());
    EXPECT_EQ(Location(), "Main.P0.P1.P2");
    // Ending the middle popup gives back its flow, and P3 can then open. Its depth of 103 puts it
    // after P2, whatever place the freed flow had before.
    popups[1]->EndFlow();
    EXPECT_EQ(ended, 1);
    facade->ShowPopupOverlay(popups[3]);
    EXPECT_TRUE(popups[3]->_pIsShowing());
    EXPECT_EQ(Location(), "Main.P0.P2.P3");
}

TEST_F(ScreenFacadeTest, AnEndedPopupsFlowServesTheNextAndALatePressCannotEndIt) {
    Registered("Main", 0);
    facade->ShowScreen("Main");
    std::vector<TraceScreen*> p;
    for (int i = 0; i < 4; ++i) p.push_back(Registered("P" + std::to_string(i), 100 + i, true));
    int firstEnded = 0, reuseEnded = 0;
    facade->ShowPopupOverlay(p[0], nullptr, [&] { ++firstEnded; });
    // Kept before the popup ends, to recognise the same flow when it is handed out again.
    ScreenFlow* firstFlow = p[0]->_pScreenFlow();
    p[0]->EndFlow();
    EXPECT_EQ(firstEnded, 1);
    // The freed flow goes to the back of the pool: the third popup from now gets it.
    facade->ShowPopupOverlay(p[1]);
    facade->ShowPopupOverlay(p[2]);
    facade->ShowPopupOverlay(p[3], nullptr, [&] { ++reuseEnded; });
    // When P0 ends, the free flows are the two never used, followed by its own; P1 and P2 take the
    // first two and P3 gets the third. The rest of the test means nothing unless the flow was
    // really reused, hence the assertion.
    ASSERT_EQ(p[3]->_pScreenFlow(), firstFlow);
    EXPECT_TRUE(firstFlow->_pScreenHistory().empty());  // reset on the way back: nothing of P0 is left
    EXPECT_TRUE(firstFlow->_pOnEnd().Empty());

    p[0]->EndFlow();  // a second press on the ended popup's button
    // Going back from the ended popup is refused in the same way. Acting on the flow would close
    // P3 and run a callback that belongs to another caller.
    p[0]->NavigateBack();
    EXPECT_TRUE(p[3]->_pIsShowing());
    EXPECT_EQ(firstEnded, 1);
    EXPECT_EQ(reuseEnded, 0);
    EXPECT_TRUE(HasLog(LogType::Warning, "P0: EndFlow: its flow has been handed on since; ignored"));
    // The flow still works for the screen that holds it now, and only P3's callback runs.
    p[3]->EndFlow();
    EXPECT_EQ(reuseEnded, 1);
    EXPECT_EQ(firstEnded, 1);
}

TEST_F(ScreenFacadeTest, ALatePressAfterThePopupEndedRunsNothingTwice) {
    TraceScreen* p = Registered("P", 100, true);
    int ended = 0;
    facade->ShowPopupOverlay(p, nullptr, [&] { ++ended; });
    p->EndFlow();
    p->EndFlow();  // its flow is back in the pool, not yet reused
    EXPECT_EQ(ended, 1);
    // The second call must not give the flow back again either; one active flow shows that the
    // pool's count is still right.
    EXPECT_EQ(facade->_pScreenFlowPool()->ActiveCount(), 1);  // only the main flow
}

TEST_F(ScreenFacadeTest, OpeningAShowingPopupAgainTakesNoFlow) {
    TraceScreen* p = Registered("P", 100, true);
    int shown = 0;
    facade->ShowPopupOverlay(p, [&] { ++shown; });
    facade->ShowPopupOverlay(p, [&] { ++shown; });  // a double tap on the button that opens it
    facade->ShowPopupOverlay(nullptr);
    EXPECT_TRUE(HasLog(LogType::Error, "ScreenFacade: ShowPopupOverlay: 'P' is already showing in a flow"));
    EXPECT_TRUE(HasLog(LogType::Error, "ScreenFacade: ShowPopupOverlay: Null screen"));
    // Only the first opening runs its shown callback. The refused ones drop theirs.
    EXPECT_EQ(shown, 1);
    // Four flows less the main one and the one P holds. Had the second opening taken a flow before
    // being refused, only one would be free.
    EXPECT_EQ(facade->_pScreenFlowPool()->FreeCount(), 2);
    EXPECT_EQ(facade->_pActiveScreenFlows().size(), 2u);
}

TEST_F(ScreenFacadeTest, TheMainFlowIsNeverReleased) {
    // The main flow comes from the same pool as the popups' flows, so without this check it could
    // be released and handed to a popup.
    facade->DestroyScreenFlow(facade->_pMainScreenFlow());
    EXPECT_TRUE(HasLog(LogType::Error, "[ScreenFacade] DestroyScreenFlow: the main flow is never released"));
    EXPECT_EQ(facade->_pActiveScreenFlows().size(), 1u);
}

TEST_F(ScreenFacadeTest, MainFlowNavigation) {
    TraceScreen* a = Registered("A", 0);
    TraceScreen* b = Registered("B", 0);
    facade->ShowScreen("A");
    facade->ShowScreen(b);
    // The flow's history holds A and then B, so going back shows A.
    facade->ShowPreviousScreen();
    EXPECT_EQ(facade->_pCurrentScreen(), a);
    facade->ShowNoScreen();
    EXPECT_EQ(facade->_pCurrentScreen(), nullptr);
    // Empty and not null: the location has been computed, but there is no screen to name.
    EXPECT_EQ(Location(), "");
    EXPECT_EQ(*facade->_pPreviousLocation(), "A");
}

TEST_F(ScreenFacadeTest, LookupsOverTheActiveScreens) {
    TraceScreen* main = Registered("Main", 0);
    TraceScreen* layer = Registered("Layer", 5, true);
    TraceScreen* popup = Registered("Popup", 100, true);
    // Added before its parent is shown; it becomes active along with Main, in the same flow.
    main->AddLayer(layer);
    // The predicate accepts everything, so null shows that registered screens are not searched
    // until they are showing.
    EXPECT_EQ(facade->FindActiveScreen([](ScreenBase*) { return true; }), nullptr);
    facade->ShowScreen(main);
    facade->ShowPopupOverlay(popup);
    std::vector<std::string> seen;
    facade->ForEachActiveScreen([&](ScreenBase* s) { seen.push_back(s->_pScreenName()); });
    // Flows are visited in depth order, and within a flow the screen comes before its layers.
    EXPECT_EQ(seen, (std::vector<std::string>{"Main", "Layer", "Popup"}));
    // Layer and Popup both match; the first in visiting order is returned.
    EXPECT_EQ(facade->FindActiveScreen([](ScreenBase* s) { return s->_pIsLayer(); }), layer);
    // A null predicate matches nothing and is not called.
    EXPECT_EQ(facade->FindActiveScreen(nullptr), nullptr);
    EXPECT_EQ(facade->FindActiveScreenOfType<CountingScreen>(), nullptr);
}

TEST_F(ScreenFacadeTest, IsScreenOnTopOfMissingOrHiddenScreens) {
    TraceScreen* hidden = Registered("Hidden", 0);
    // A screen that is merely hidden is an ordinary false without a log entry, while a null screen
    // is reported as an error.
    EXPECT_FALSE(facade->IsScreenOnTop(hidden));
    EXPECT_EQ(CountLogs(LogType::Error), 0);
    EXPECT_FALSE(facade->IsScreenOnTop(nullptr));
    EXPECT_TRUE(HasLog(LogType::Error, "[ScreenFacade] IsScreenOnTop: Null screen"));
}

TEST_F(ScreenFacadeTest, BackKeyReachesTheCurrentScreenThenItsLayers) {
    TraceScreen* a = Registered("A", 0);
    TraceScreen* b = Registered("B", 0);
    TraceScreen* layer = Registered("Layer", 5, true);
    TraceScreen* popup = Registered("Popup", 100, true);
    facade->ShowScreen(a);
    facade->ShowScreen(b);
    b->AddLayer(layer);
    facade->ShowPopupOverlay(popup);
    b->handleBack = false;  // passes it on to its layers
    bool handled = false;
    // The event is raised directly, without the key handler. The flag goes in by reference, so a
    // listener can mark the press as taken and the caller can see it.
    BackButtonHandler::_pOnDeviceBackButtonPressed()(handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(b->backPresses, 1);
    EXPECT_EQ(layer->goBacks, 1);  // a layer ends its flow: here the main flow's move to nothing
    EXPECT_EQ(popup->backPresses, 0);  // popups hear of it only as layers of the current screen

    b->handleBack = true;
    // The layer's going back left the main flow with no screen. A and then B are shown again so
    // that B has a screen to return to.
    facade->ShowScreen(a, true);
    facade->ShowScreen(b);
    handled = false;
    BackButtonHandler::_pOnDeviceBackButtonPressed()(handled);
    EXPECT_EQ(b->goBacks, 1);
    EXPECT_EQ(facade->_pCurrentScreen(), a);  // a full screen goes back on the main flow

    // A press that comes in already marked as handled is left alone, so A, now the current screen,
    // does not even count it.
    handled = true;
    BackButtonHandler::_pOnDeviceBackButtonPressed()(handled);
    EXPECT_EQ(a->backPresses, 0);
}

TEST_F(ScreenFacadeTest, EscapeGoesBackThroughTheHandlerAndTheFacade) {
    // This component turns the key into the static event that the facade listens to, so the whole
    // path from input to flow is covered.
    engine::GameObject::Create("BackKey")->AddComponent<BackButtonHandler>();
    auto* main = Load<content::MainScreen>(content::kMainScreenTemplate);
    auto* second = Load<content::SecondScreen>(content::kSecondScreenTemplate);
    facade->ShowScreen(main);
    facade->ShowScreen(second);
    // Press and release each get a frame of their own, so the result does not depend on which of
    // them the handler reacts to.
    engine::Input::QueueKey(engine::KeyCode::Escape, true);
    Step();
    engine::Input::QueueKey(engine::KeyCode::Escape, false);
    Step();
    EXPECT_EQ(facade->_pCurrentScreen(), main);
    EXPECT_EQ(Location(), "MainScreen");
}

TEST_F(ScreenFacadeTest, DestroyedFacadeLeavesNoHandlerOnTheStaticEvents) {
    // The single handler on each event belongs to the fixture's facade, so the counts must fall to
    // zero with it.
    EXPECT_EQ(BackButtonHandler::_pOnDeviceBackButtonPressed().Count(), 1u);
    EXPECT_EQ(ScreenBase::_pOnScreenDepthChanged().Count(), 1u);
    TraceScreen* a = Registered("A", 0);
    engine::Object::DestroyImmediate(facade->gameObject());
    EXPECT_EQ(BackButtonHandler::_pOnDeviceBackButtonPressed().Count(), 0u);
    EXPECT_EQ(ScreenBase::_pOnScreenDepthChanged().Count(), 0u);
    // Raising the event now would call into a destroyed object if a handler had been left behind.
    // With no listener the flag stays false.
    bool handled = false;
    BackButtonHandler::_pOnDeviceBackButtonPressed()(handled);
    EXPECT_FALSE(handled);
    (void)a;
    EXPECT_EQ(Facades<ScreenFacade>::Instance(), nullptr);
}

TEST_F(ScreenFacadeTest, OverlayRequestsShowAndEndThePopup) {
    TraceScreen* main = Registered("Main", 0);
    TraceScreen* overlay = Registered("Overlay", 100, true);
    facade->ShowScreen(main);
    ScreenOverlayRequests requests(overlay);
    int a = 0, b = 0;
    // Requests are kept apart by the address given, and the overlay shows as long as one of them
    // asks for it. Here a asks, then b; a withdraws and the overlay stays, and only when b
    // withdraws too does it end.
    requests.RequestState(true, &a, 0, true);
    EXPECT_TRUE(overlay->_pIsShowing());
    EXPECT_EQ(Location(), "Main.Overlay");
    requests.RequestState(true, &b, 0, true);
    requests.RequestState(false, &a, 0, true);
    EXPECT_TRUE(overlay->_pIsShowing());
    requests.RequestState(false, &b, 0, true);
    EXPECT_FALSE(overlay->_pIsShowing());
    EXPECT_EQ(Location(), "Main");
    // A null screen is accepted by both static functions: setting does nothing visible, and
    // reading gives false.
    ScreenOverlayRequests::SetOverlayState(nullptr, true);
    EXPECT_FALSE(ScreenOverlayRequests::GetOverlayState(nullptr));
}

TEST_F(ScreenFacadeTest, PopupOverlayThroughAScreenUsesTheRegisteredFacade) {
    TraceScreen* main = Registered("Main", 0);
    TraceScreen* popup = Registered("Popup", 100, true);
    facade->ShowScreen(main);
    int ended = 0;
    // The screen is not handed a facade; it reaches the one in the locator, so a facade must be
    // registered before this call.
    main->ShowPopupOverlay(popup, nullptr, [&] { ++ended; });
    EXPECT_TRUE(popup->_pIsShowing());
    bool handled = false;
    popup->NotifyDeviceBackButtonPressed(handled);  // a layer goes back by ending its flow
    EXPECT_EQ(ended, 1);
}

}  // namespace
}  // namespace screens_test
