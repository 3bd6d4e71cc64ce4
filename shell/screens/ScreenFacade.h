#pragma once
// The one component that owns the app's screens: it registers them (those
// placed under it and those loaded from templates), keeps them ordered by
// depth, holds the main flow and a fixed pool of flows for popups, works out
// the current screen and the dotted location across the active flows, hands
// the back key to the current screen, and holds the UI camera and canvases of
// UI-space conversions. Reached through Facades<ScreenFacade>; kept across
// scene loads.
//
// The pool never grows: with the default of four flows, three popups can be
// open beside the main flow; a fourth fails with an error and no callback.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/pools/ObjectPool.h"
#include "engine/event/Event.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/object/Script.h"
#include "shell/screens/ScreenBase.h"
#include "shell/screens/ScreenFlow.h"
#include "shell/startup/JobCounter.h"

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

namespace TrelkEngine {

class ScreenFacade : public engine::Script {
public:
    static constexpr bool DO_DEBUG = true;
    static constexpr std::int32_t DEFAULT_SCREEN_FLOW_COUNT_MAX = 4;
    using Callback = std::function<void()>;
    using ScreenPredicate = std::function<bool(ScreenBase*)>;
    using ScreenAction = std::function<void(ScreenBase*)>;

    ScreenFacade();
    ~ScreenFacade() override;

    // ---- editor values (set before the facade wakes) ----
    engine::Ref<engine::Canvas> _uguiMainCanvas;  // parent of loaded screens; default canvas of conversions
    engine::Ref<engine::Camera> _uguiUICamera;    // renders the UI
    engine::Ref<engine::Canvas> _secondaryCanvas;  // parent of screens that ask for the secondary canvas
    std::int32_t _screenFlowCountMax = DEFAULT_SCREEN_FLOW_COUNT_MAX;  // main flow included

    // ---- events ----
    static engine::Event<ScreenBase*>& _pOnRegisterScreen();
    static engine::Event<>& _pOnCurrentScreenChanged();
    static engine::Event<>& _pOnCurrentLocationChanged();

    // ---- registration ----
    void RegisterScreen(ScreenBase* screen);
    // An inactive, registered instance of a screen template, named as the template.
    ScreenBase* LoadScreenPrefab(ScreenBase* prefab);
    // A batch defers the depth ordering and the new-screens notice to its end.
    void BeginRegisteringScreens() { BeginScreenRegistrationJob(); }
    void EndRegisteringScreens() { EndScreenRegistrationJob(); }
    void BeginScreenRegistrationJob();
    void EndScreenRegistrationJob();

    // ---- lookup ----
    ScreenBase* FindScreen(const std::string& screenName) const;
    template <typename T>
    T* GetScreenInstance() const {
        auto it = _screenSingletons.find(std::type_index(typeid(T)));
        return it == _screenSingletons.end() ? nullptr : dynamic_cast<T*>(it->second.get());
    }
    ScreenBase* FindActiveScreen(const ScreenPredicate& pred) const;
    template <typename T>
    T* FindActiveScreenOfType() const {
        return dynamic_cast<T*>(FindActiveScreen([](ScreenBase* s) { return dynamic_cast<T*>(s) != nullptr; }));
    }
    void ForEachActiveScreen(const ScreenAction& action) const;
    // The screen's flow is the last active flow (the one with the highest depth).
    bool IsScreenOnTop(const ScreenBase* screen) const;

    // ---- main-flow navigation ----
    void ShowScreen(const std::string& screenName, bool doClearHistory = false,
                    bool doAddCurrentScreenToHistory = true, Callback onComplete = nullptr);
    void ShowScreen(ScreenBase* screen, bool doClearHistory = false, bool doAddCurrentScreenToHistory = true,
                    Callback onComplete = nullptr);
    void ShowPreviousScreen(Callback onComplete = nullptr);
    void ShowNoScreen(bool doClearHistory = false, bool doAddCurrentScreenToHistory = true,
                      Callback onComplete = nullptr);

    // ---- popups ----
    // Shows the screen in a flow of its own; onFlowEnd runs once when that flow ends.
    void ShowPopupOverlay(ScreenBase* screen, Callback onShowComplete = nullptr, Callback onFlowEnd = nullptr);
    ScreenFlow* CreateScreenFlow(Callback onFlowEnd);
    void DestroyScreenFlow(ScreenFlow* flow);

    // ---- conversions ----
    bool ScreenToCanvasWorldPoint(const engine::Vector2& screenPoint, engine::Vector3& worldPoint) const;
    bool ScreenToCanvasWorldPoint(const engine::Vector2& screenPoint, const engine::Canvas* screenCanvas,
                                  engine::Vector3& worldPoint) const;

    // Subscribed to the back-key handler's event.
    void OnDeviceBackButtonPressed(bool& isHandled);

    void DebugRender();

    // ---- properties ----
    engine::Camera* _pMainUICamera() const;
    ScreenBase* _pCurrentScreen() const { return _currentScreen.get(); }
    // Null until first computed.
    const std::optional<std::string>& _pCurrentLocation() const { return _currentLocation; }
    const std::optional<std::string>& _pPreviousLocation() const { return _previousLocation; }
    ScreenFlow* _pMainScreenFlow() const { return _mainScreenFlow; }
    bool _pMoreThanOneFlowActive() const { return _activeScreenFlows.size() > 1; }
    bool _pIsAnyScreenTweening() const;
    const std::vector<ScreenFlow*>& _pActiveScreenFlows() const { return _activeScreenFlows; }
    const std::vector<engine::Ref<ScreenBase>>& _pScreens() const { return _screens; }
    const ObjectPool<ScreenFlow>* _pScreenFlowPool() const { return _screenFlowPool.get(); }

    // The flow order: flows with a current screen first, by that screen's depth, ascending.
    static bool _sCompareScreenFlowDepth(const ScreenFlow* a, const ScreenFlow* b);

protected:
    void Awake() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void InitScreenFlows();
    void OnEndScreenRegistrationJobs();
    void CheckRefreshScreenOrder();
    static void RefreshScreenOrder(const std::vector<engine::Ref<ScreenBase>>& screens);
    void OnScreenDepthChanged(ScreenBase* screen);
    void OnScreenChanged(ScreenFlow* flow);
    void SortActiveScreenFlows();
    void RefreshCurrentScreen();
    void RefreshCurrentLocation();

    std::vector<engine::Ref<ScreenBase>> _screens;
    std::unordered_map<std::type_index, engine::Ref<ScreenBase>> _screenSingletons;
    JobCounter _screenRegistrationJobs;
    std::unique_ptr<ObjectPool<ScreenFlow>> _screenFlowPool;
    ScreenFlow* _mainScreenFlow = nullptr;
    std::vector<ScreenFlow*> _activeScreenFlows;
    engine::Ref<ScreenBase> _currentScreen;
    std::string _currentLocationBuilder;
    std::optional<std::string> _currentLocation;
    std::optional<std::string> _previousLocation;
    bool _subscribed = false;
    engine::EventHandle _backKeyHandle = 0;
};

}  // namespace TrelkEngine
