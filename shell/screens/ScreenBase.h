#pragma once
// The base of every screen: a UI panel on a canvas of its own, shown in a
// screen flow and moved by its transition.
//
// Life cycle: hidden (object inactive) -> showing (ShowScreen: object active,
// TweenIn while automatic animations run) -> shown (hard show completion) ->
// exiting (ExitScreen: TweenOut while animations run) -> hidden (exit
// completion: flags and flow cleared, object inactive).
//
// Hard completion: every automatic animation of the direction has ended.
// Soft completion: the blocking ones have; it runs only for a screen that
// held back its transition's second stage, and releases it.
//
// Index: events and editor values / show, exit, cancel / per-frame tween
// tracking / layers / navigation wrappers / back key / depth, safe area, alpha
// / static helpers.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/object/Script.h"
#include "shell/screens/IScreenTweener.h"
#include "shell/screens/ScreenFlow.h"
#include "shell/screens/detail/OneShotCallbacks.h"

namespace engine {
class Canvas;
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace TrelkEngine {

class JobCounter;
class ScreenTransition;

class ScreenBase : public engine::Script {
public:
    static constexpr const char* LOG_TAG = "[ScreenBase] ";
    enum class ScreenTweenType : std::int32_t { Idle = 0, TweenIn = 1, TweenOut = 2 };
    static const char* TweenTypeName(ScreenTweenType type);  // "Idle", "TweenIn", "TweenOut"

    using Callback = std::function<void()>;
    using ScreenAction = std::function<void(ScreenBase*)>;
    // The action calls `done` once the screen's work is over.
    using ScreenAsyncAction = std::function<void(ScreenBase*, Callback done)>;
    using ScreenPredicate = std::function<bool(ScreenBase*)>;
    using LayerList = std::vector<engine::Ref<ScreenBase>>;

    ScreenBase();
    ~ScreenBase() override;

    // ---- editor values (set by scene and template builders before the screen wakes) ----
    bool _isManualShow = false;  // cleared when the screen has exited
    engine::Ref<engine::Canvas> _canvas;  // else the canvas on the screen's own object
    std::int32_t _uguiScreenDepth = 0;    // the canvas sorting order; change it through _pDepth
    bool _isLayer = false;                // a layer (popup) rather than a full screen
    bool _isUseSecondaryRootCanvas = false;
    bool _isShowPreviousScreenWhileTweeningIn = false;  // moves to and back from this screen use IN_OUT
    engine::Ref<engine::RectTransform> _screenSafeRect;  // fitted to the device safe area when set

    // ---- events ----
    engine::Event<>& _pOnShowScreen() { return _onShowScreen; }
    engine::Event<>& _pOnShowComplete() { return _onShowComplete; }
    engine::Event<>& _pOnExitScreen() { return _onExitScreen; }
    engine::Event<>& _pOnExitComplete() { return _onExitComplete; }
    engine::Event<bool>& _pOnLayoutChanged() { return _onLayoutChanged; }
    // Raised when any screen's depth changes.
    static engine::Event<ScreenBase*>& _pOnScreenDepthChanged();

    // ---- called by the facade and flows ----
    void RegisterScreen() { OnRegisterScreen(); }
    virtual void OnNewScreensRegistered() {}
    virtual void OnRegisterScreen() {}
    void Initialise();
    void ShowScreen(ScreenFlow* screenFlow, bool isScreenTransition, Callback onComplete = nullptr);
    void ExitScreen(bool isScreenTransition, bool isForceExitImmediate = false, Callback onComplete = nullptr);
    // While visible: drops the pending show callbacks and exits at once.
    void CancelShowScreen();
    void NotifyDeviceBackButtonPressed(bool& isHandled);

    // ---- layers ----
    void AddLayer(ScreenBase* layer);
    void RemoveLayer(ScreenBase* layer);
    void RemoveAllLayers();
    void SetLayers(const std::vector<ScreenBase*>& layers);
    void ForEachLayer(bool includeSelf, const ScreenAction& action, const ScreenPredicate& layerMatch = nullptr);
    // The counter while jobs are outstanding, else null (onComplete has then run).
    std::shared_ptr<JobCounter> ForEachLayerAsync(bool includeSelf, const ScreenAsyncAction& asyncAction,
                                                  Callback onComplete = nullptr,
                                                  const ScreenPredicate& layerMatch = nullptr);
    ScreenBase* FindLayer(bool includeSelf, const ScreenPredicate& pred) const;

    // ---- navigation through the flow the screen was last shown in ----
    void Navigate(ScreenBase* nextScreen, bool doClearHistory = false, bool doAddCurrentScreenToHistory = true,
                  Callback onComplete = nullptr);
    void NavigateBack(Callback onComplete = nullptr);
    void EndFlow(Callback onComplete = nullptr);
    // Through the registered screen facade.
    void ShowPopupOverlay(ScreenBase* popupOverlay, Callback onShowComplete = nullptr,
                          Callback onPopupOverlayEnd = nullptr);

    // ---- tweening ----
    void EndTweenIn();
    void EndTweenOut();
    std::int32_t CountActiveTweeners(std::int32_t& autoTweenInCountOut, std::int32_t& autoTweenOutCountOut,
                                     std::int32_t& autoTweenInBlockingCountOut,
                                     std::int32_t& autoTweenOutBlockingCountOut) const;

    void NotifyLayoutChanged(bool hasContentChanged = false) { _onLayoutChanged(hasContentChanged); }

    // ---- safe area ----
    // The device safe area in pixels.
    engine::Rect GetSafeArea() const;
    void ApplySafeArea(const engine::Rect& rect);
    void RefeshScreenSafe();

    std::string Localise(const std::string& key) const;

    // ---- properties ----
    bool _pIsShowing() const { return _isShowing; }
    bool _pIsManualShow() const { return _isManualShow; }
    ScreenTweenType _pCurrentTweenType() const { return _tweenType; }
    bool _pIsTweening() const { return _tweenType != ScreenTweenType::Idle; }
    bool _pIsShowPreviousScreenWhileTweeningIn() const { return _isShowPreviousScreenWhileTweeningIn; }
    engine::Canvas* _pCanvas() const;
    float _pAlpha() const;
    void _pAlpha(float value);
    std::int32_t _pDepth() const { return _uguiScreenDepth; }
    void _pDepth(std::int32_t value);
    const std::string& _pScreenName() const;
    bool _pIsLayer() const { return _isLayer; }
    ScreenFlow* _pScreenFlow() const { return _screenFlow.get(); }
    LayerList* _pLayers() { return _layers.get(); }
    bool _pIsUseSecondaryRootCanvas() const { return _isUseSecondaryRootCanvas; }
    bool _pUseSafeArea() const { return _screenSafeRect.get() != nullptr; }
    engine::RectTransform* _pScreenSafeRect() const;
    bool _pIsInitialised() const { return _initialised; }
    const engine::Rect& _pLastSafeArea() const { return _lastSafeArea; }

    // ---- static helpers ----
    // "mainMenu" -> "Main Menu": a blank before every later character that is its own upper case.
    static std::string formatCamelCaseForDebug(const std::string& camelCase);
    // Blends along the colours by progress in [0, 1); the last segment blends back to the first.
    static engine::Color getColourFromArray(const std::vector<engine::Color>& colours, float decimalProgress);

protected:
    void Awake() override;     // creation hook: canvas and canvas group
    void OnUpdate() override;  // per-frame hook: tween ends, soft completion, safe area

    virtual void OnInitialise() {}
    virtual void OnShowScreen();  // overrides call the base first
    virtual void OnExitScreen();
    virtual void OnScreenShowComplete();
    virtual void OnScreenSoftShowComplete() {}
    virtual void OnScreenExitComplete();
    virtual void OnScreenSoftExitComplete() {}
    virtual void OnDeviceBackButtonPressed(bool& isHandled) {}

    void CheckScreenSoftShowComplete();
    void CheckScreenSoftExitComplete();

    bool _isVisible = false;
    engine::Ref<engine::CanvasGroup> _panel;

private:
    // The first-stage test of show and exit: when it holds, this screen blocks the second stage.
    void BlockTransitionIfFirstStage(bool isScreenTransition, detail::OneShotCallbacks& releaseList);
    void ApplyCanvasDepth();

    engine::Event<> _onShowScreen;
    engine::Event<> _onShowComplete;
    engine::Event<> _onExitScreen;
    engine::Event<> _onExitComplete;
    engine::Event<bool> _onLayoutChanged;
    detail::OneShotCallbacks _onNextHardShowComplete;
    detail::OneShotCallbacks _onNextSoftShowComplete;
    detail::OneShotCallbacks _onNextHardExitComplete;
    detail::OneShotCallbacks _onNextSoftExitComplete;
    std::vector<engine::Ref<IScreenTweener>> _tweeners;
    bool _isShowing = false;
    bool _initialised = false;
    ScreenFlowHandle _screenFlow;
    ScreenFlowHandle _screenFlowForNavigateEndFlow;
    std::unique_ptr<LayerList> _layers;
    engine::Rect _lastSafeArea;
    ScreenTweenType _tweenType = ScreenTweenType::Idle;
};

}  // namespace TrelkEngine
