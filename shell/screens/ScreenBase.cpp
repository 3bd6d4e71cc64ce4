/*
 * Runs the life of a screen: show, exit, their animations, layers, depth and the back key.
 * ShowScreen and ExitScreen start the auto tweeners and set _tweenType; OnUpdate counts those
 * still running and ends the direction when none is left. If no tweener starts, completion happens
 * inside the call itself. Completion has two levels: hard callbacks run when the whole animation
 * is over, while soft ones may run earlier, once the blocking tweeners are done, and let the
 * flow's transition go on to its second stage.
 */
#include "shell/screens/ScreenBase.h"

#include <cctype>
#include <cmath>

#include "core/patterns/Facades.h"
#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "engine/object/GameObject.h"
#include "shell/screens/ScreenFacade.h"
#include "shell/screens/ScreenTransition.h"
#include "shell/startup/JobCounter.h"

namespace TrelkEngine {

using EOrder = ScreenTransition::EOrder;

const char* ScreenBase::TweenTypeName(ScreenTweenType type) {
    switch (type) {
        case ScreenTweenType::Idle: return "Idle";
        case ScreenTweenType::TweenIn: return "TweenIn";
        case ScreenTweenType::TweenOut: return "TweenOut";
    }
    return "?";
}

ScreenBase::ScreenBase() = default;
ScreenBase::~ScreenBase() = default;

engine::Event<ScreenBase*>& ScreenBase::_pOnScreenDepthChanged() {
    static engine::Event<ScreenBase*> event;
    KELVO_REGISTER_STATIC_RESET("ScreenBase._pOnScreenDepthChanged", [] { event.Clear(); });
    return event;
}

const std::string& ScreenBase::_pScreenName() const { return gameObject()->name(); }

// ---------------------------------------------------------------------------
// Show, exit, cancel
// ---------------------------------------------------------------------------

void ScreenBase::Initialise() {
    // ShowScreen runs this while _initialised is false, so tweeners added after the first show are
    // not picked up unless it is run again.
    _tweeners.clear();
    std::vector<IScreenTweener*> found;
    GetComponentsInChildren<IScreenTweener>(found, true);
    _tweeners.reserve(found.size());
    for (IScreenTweener* t : found) _tweeners.emplace_back(t);
    _initialised = true;
    OnInitialise();
}

// Holds back the flow's second stage until releaseList runs. Callers pass their soft-complete
// list, so the stage is released when the blocking part of the show or exit is done. Outside a
// transition, without a flow or past the first stage, nothing is blocked.
void ScreenBase::BlockTransitionIfFirstStage(bool isScreenTransition, detail::OneShotCallbacks& releaseList) {
    ScreenFlow* flow = _screenFlow.get();
    if (!flow || !isScreenTransition) return;
    ScreenTransition* t = flow->_pTransitionManager();
    if (!t->_pIsInFirstStage()) return;
    t->BlockSecondStage();
    // Tied to this stage: once the move is abandoned, or the flow is gone, it does nothing.
    const ScreenTransition::StageRef stage = t->_pStageRef();
    releaseList.Add([stage] { ScreenTransition::UnblockSecondStage(stage); });
}

void ScreenBase::ShowScreen(ScreenFlow* screenFlow, bool isScreenTransition, Callback onComplete) {
    if (!_initialised) Initialise();
    ScreenFlow* current = _screenFlow.get();
    // A screen belongs to one flow at a time, until OnScreenExitComplete empties _screenFlow. A
    // refused call leaves flow and visibility as they were and does not keep onComplete.
    if (current && current != screenFlow) {
        engine::Log::Error("ShowScreen: '" + gameObject()->name() +
                               "' already has a different screen flow set, ie already shown in a different flow!",
                           this);
        return;
    }
    _screenFlow = ScreenFlowHandle(screenFlow);
    // OnScreenExitComplete does not clear this second handle, so Navigate, NavigateBack and
    // EndFlow can still reach the flow after the screen has exited.
    _screenFlowForNavigateEndFlow = ScreenFlowHandle(screenFlow);
    gameObject()->SetActive(true);
    _isVisible = true;
    // Tells a fresh show from a repeated one, which starts no tween and completes at once. It must
    // be read before _isShowing is set below.
    const bool wasShowing = _isShowing;
    OnShowScreen();
    _isShowing = true;
    _onNextHardShowComplete.Add(std::move(onComplete));

    // Must come before the completion below, which runs the soft list and with it this release.
    BlockTransitionIfFirstStage(isScreenTransition, _onNextSoftShowComplete);

    if (!wasShowing) {
        bool began = false;
        for (std::size_t i = 0; i < _tweeners.size(); ++i) {
            IScreenTweener* t = _tweeners[i].get();
            if (t && t->_pIsAutoTweenIn()) {
                t->BeginAutoTweenIn();
                began = true;
            }
        }
        if (began) {
            _tweenType = ScreenTweenType::TweenIn;
            return;
        }
    }
    OnScreenShowComplete();
}

void ScreenBase::OnShowScreen() {
    _onShowScreen();
    if (_screenSafeRect.get()) RefeshScreenSafe();
}

// The screen stays active, visible and tied to its flow while the exit animation runs;
// OnScreenExitComplete clears all that. When the exit is forced or no tweener takes part, this
// happens inside the call, so onComplete can run before it returns.
void ScreenBase::ExitScreen(bool isScreenTransition, bool isForceExitImmediate, Callback onComplete) {
    OnExitScreen();
    _onNextHardExitComplete.Add(std::move(onComplete));
    BlockTransitionIfFirstStage(isScreenTransition, _onNextSoftExitComplete);
    bool began = false;
    if (!isForceExitImmediate) {
        for (std::size_t i = 0; i < _tweeners.size(); ++i) {
            IScreenTweener* t = _tweeners[i].get();
            if (t && t->_pIsAutoTweenOut()) {
                t->BeginAutoTweenOut();
                began = true;
            }
        }
    }
    if (!began) {
        OnScreenExitComplete();
        return;
    }
    _tweenType = ScreenTweenType::TweenOut;
}

void ScreenBase::OnExitScreen() { _onExitScreen(); }

void ScreenBase::CancelShowScreen() {
    if (!_isVisible) return;
    // Dropped before the exit, so those waiting for the show are not told that it completed. The
    // exit is immediate and, not being a transition, adds no new block.
    _onNextHardShowComplete.Clear();
    _onNextSoftShowComplete.Clear();
    ExitScreen(false, true);
}

// Reached from EndTweenIn, or straight from ShowScreen when no tween was started. In the second
// case tweeners may still be running from an earlier show, hence the forced end.
void ScreenBase::OnScreenShowComplete() {
    for (std::size_t i = 0; i < _tweeners.size(); ++i) {
        IScreenTweener* t = _tweeners[i].get();
        if (t && t->_pIsAutoTweenIn() && t->_pIsTweeningIn()) t->ForceEndTween();
    }
    _onNextHardShowComplete.Run();
    CheckScreenSoftShowComplete();
    _onShowComplete();
}

void ScreenBase::CheckScreenSoftShowComplete() {
    // OnUpdate can come here on many frames of one tween, and completion comes here once more, so
    // the hook is called just when Run reports true.
    if (_onNextSoftShowComplete.Run()) OnScreenSoftShowComplete();
}

void ScreenBase::OnScreenExitComplete() {
    for (std::size_t i = 0; i < _tweeners.size(); ++i) {
        IScreenTweener* t = _tweeners[i].get();
        if (t && t->_pIsAutoTweenOut() && t->_pIsTweeningOut()) t->ForceEndTween();
    }
    // The state is reset before the callbacks, so one that shows the screen again, even in another
    // flow, passes the check in ShowScreen and is not undone here.
    _isVisible = false;
    _isShowing = false;
    _isManualShow = false;
    _screenFlow.Reset();
    // Needed for a cancelled show, which arrives with _tweenType still at TweenIn: left so, a
    // later OnUpdate would complete a show that was called off.
    _tweenType = ScreenTweenType::Idle;
    gameObject()->SetActive(false);
    _onExitComplete();
    _onNextHardExitComplete.Run();
    CheckScreenSoftExitComplete();
}

void ScreenBase::CheckScreenSoftExitComplete() {
    if (_onNextSoftExitComplete.Run()) OnScreenSoftExitComplete();
}

// ---------------------------------------------------------------------------
// Per-frame tween tracking
// ---------------------------------------------------------------------------

std::int32_t ScreenBase::CountActiveTweeners(std::int32_t& autoTweenInCountOut, std::int32_t& autoTweenOutCountOut,
                                             std::int32_t& autoTweenInBlockingCountOut,
                                             std::int32_t& autoTweenOutBlockingCountOut) const {
    // Just the direction in _tweenType is counted, so the other pair stays 0. While tweening in,
    // with two auto tweeners still running and one of them blocking, the in count is 2, its
    // blocking count 1 and the result 2.
    autoTweenInCountOut = autoTweenOutCountOut = autoTweenInBlockingCountOut = autoTweenOutBlockingCountOut = 0;
    for (const auto& ref : _tweeners) {
        const IScreenTweener* t = ref.get();
        if (!t) continue;
        if (_tweenType == ScreenTweenType::TweenIn && t->_pIsAutoTweenIn() && t->_pIsTweeningIn()) {
            ++autoTweenInCountOut;
            if (t->_pIsAutoTweenInBlocking()) ++autoTweenInBlockingCountOut;
        } else if (_tweenType == ScreenTweenType::TweenOut && t->_pIsAutoTweenOut() && t->_pIsTweeningOut()) {
            ++autoTweenOutCountOut;
            if (t->_pIsAutoTweenOutBlocking()) ++autoTweenOutBlockingCountOut;
        }
    }
    if (_tweenType == ScreenTweenType::TweenIn) return autoTweenInCountOut;
    if (_tweenType == ScreenTweenType::TweenOut) return autoTweenOutCountOut;
    return 0;
}

void ScreenBase::OnUpdate() {
    std::int32_t in = 0, out = 0, inBlocking = 0, outBlocking = 0;
    const std::int32_t active = CountActiveTweeners(in, out, inBlocking, outBlocking);
    ScreenFlow* flow = _screenFlow.get();
    // Without a flow the order is NULL_, so the soft list waits for the end of the tween.
    const EOrder order = flow ? flow->_pTransitionManager()->_pOrder() : EOrder::NULL_;
    if (_tweenType == ScreenTweenType::TweenOut) {
        // With OUT_IN the leaving screen goes first: if just a non-blocking tweener is left
        // (active 1, outBlocking 0), the soft exit runs now and the next screen need not wait for
        // it. IN_OUT does the same for an arriving screen.
        if (active == 0) EndTweenOut();
        else if (order == EOrder::OUT_IN && outBlocking == 0) CheckScreenSoftExitComplete();
    } else if (_tweenType == ScreenTweenType::TweenIn) {
        if (active == 0) EndTweenIn();
        else if (order == EOrder::IN_OUT && inBlocking == 0) CheckScreenSoftShowComplete();
    }
    if (_screenSafeRect.get()) RefeshScreenSafe();
}

void ScreenBase::EndTweenIn() {
    if (_tweenType != ScreenTweenType::TweenIn) {
        engine::Log::Error(std::string(LOG_TAG) + "EndTweenIn - Tween state = " + TweenTypeName(_tweenType), this);
        return;
    }
    // Set before completing, because a callback may call ExitScreen, whose TweenOut would be lost
    // if Idle were written afterwards.
    _tweenType = ScreenTweenType::Idle;
    OnScreenShowComplete();
}

void ScreenBase::EndTweenOut() {
    if (_tweenType != ScreenTweenType::TweenOut) {
        engine::Log::Error(std::string(LOG_TAG) + "EndTweenOut - Tween state = " + TweenTypeName(_tweenType), this);
        return;
    }
    _tweenType = ScreenTweenType::Idle;
    OnScreenExitComplete();
}

// ---------------------------------------------------------------------------
// Layers
// ---------------------------------------------------------------------------

namespace {
// An entry whose screen is gone reads as null and would match a null screen, so both callers rule
// out null first.
bool Listed(const ScreenBase::LayerList& list, const ScreenBase* screen) {
    for (const auto& l : list)
        if (l.get() == screen) return true;
    return false;
}
}  // namespace

void ScreenBase::AddLayer(ScreenBase* layer) {
    if (!layer) return;
    if (!_layers) _layers = std::make_unique<LayerList>();
    if (!Listed(*_layers, layer)) _layers->emplace_back(layer);
    // The layer joins this screen's flow but not as a transition, so it holds back no stage. One
    // added from OnShowScreen on a fresh show is listed without being shown here, since _isShowing
    // is set after that hook.
    if (_isShowing && !layer->_pIsShowing()) layer->ShowScreen(_screenFlow.get(), false);
}

void ScreenBase::RemoveLayer(ScreenBase* layer) {
    if (!layer || !_layers || !Listed(*_layers, layer)) return;
    if (_isShowing && layer->_pIsShowing()) layer->ExitScreen(false);
    // Searched afresh after the exit, whose callbacks may have changed the list.
    for (std::size_t i = 0; i < _layers->size(); ++i)
        if ((*_layers)[i].get() == layer) {
            _layers->erase(_layers->begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
}

void ScreenBase::RemoveAllLayers() {
    if (!_layers) return;
    if (_isShowing) {
        for (std::size_t i = 0; i < _layers->size(); ++i) {
            ScreenBase* layer = (*_layers)[i].get();
            if (layer && layer->_pIsShowing()) layer->ExitScreen(false);
        }
    }
    _layers->clear();
}

void ScreenBase::SetLayers(const std::vector<ScreenBase*>& layers) {
    RemoveAllLayers();
    for (ScreenBase* l : layers) AddLayer(l);
}

// layerMatch filters the layers, not the screen itself. The size is read again on each pass, so
// layers that an action adds at the end are visited too.
void ScreenBase::ForEachLayer(bool includeSelf, const ScreenAction& action, const ScreenPredicate& layerMatch) {
    if (!action) return;
    if (includeSelf) action(this);
    for (std::size_t i = 0; _layers && i < _layers->size(); ++i) {
        ScreenBase* layer = (*_layers)[i].get();
        if (layer && (!layerMatch || layerMatch(layer))) action(layer);
    }
}

std::shared_ptr<JobCounter> ScreenBase::ForEachLayerAsync(bool includeSelf, const ScreenAsyncAction& asyncAction,
                                                          Callback onComplete, const ScreenPredicate& layerMatch) {
    if (!asyncAction) {
        if (onComplete) onComplete();
        return nullptr;
    }
    auto counter = std::make_shared<JobCounter>(std::move(onComplete));
    // This extra job keeps the count above zero while actions are being started. If two layers
    // signal at once, the count goes 1, 2, 1, 2, 1 and reaches 0 at the EndJob after the loop, not
    // after the first layer.
    counter->BeginJob();  // guard
    auto run = [&](ScreenBase* screen) {
        counter->BeginJob();
        // The signal keeps the counter alive, so a caller may drop the returned handle.
        asyncAction(screen, [counter] { counter->EndJob(); });
    };
    if (includeSelf) run(this);
    for (std::size_t i = 0; _layers && i < _layers->size(); ++i) {
        ScreenBase* layer = (*_layers)[i].get();
        if (layer && (!layerMatch || layerMatch(layer))) run(layer);
    }
    counter->EndJob();
    // Null tells the caller that no job is left to wait for.
    return counter->_pHasJobs() ? counter : nullptr;
}

// Without a predicate the answer is the screen itself or the first layer, which is null if that
// layer is gone. With one, the screen is tested before its layers, and these in list order.
ScreenBase* ScreenBase::FindLayer(bool includeSelf, const ScreenPredicate& pred) const {
    ScreenBase* self = const_cast<ScreenBase*>(this);
    if (!pred) {
        if (includeSelf) return self;
        return _layers && !_layers->empty() ? (*_layers)[0].get() : nullptr;
    }
    if (includeSelf && pred(self)) return self;
    for (std::size_t i = 0; _layers && i < _layers->size(); ++i) {
        ScreenBase* layer = (*_layers)[i].get();
        if (layer && pred(layer)) return layer;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// Navigation wrappers
// ---------------------------------------------------------------------------

void ScreenBase::Navigate(ScreenBase* nextScreen, bool doClearHistory, bool doAddCurrentScreenToHistory,
                          Callback onComplete) {
    // A flow that has been handed on is left alone with a warning, while a handle that yields no
    // flow is an error. In neither case is onComplete run. NavigateBack and EndFlow follow the
    // same rule.
    if (_screenFlowForNavigateEndFlow.IsStaleLease()) {
        engine::Log::Warning(_pScreenName() + ": Navigate: its flow has been handed on since; ignored", this);
        return;
    }
    ScreenFlow* flow = _screenFlowForNavigateEndFlow.get();
    if (!flow) {
        engine::Log::Error(_pScreenName() + ": Navigate: Null _screenFlowForNavigateEndFlow", this);
        return;
    }
    flow->ShowScreen(nextScreen, doClearHistory, doAddCurrentScreenToHistory, std::move(onComplete));
}

void ScreenBase::NavigateBack(Callback onComplete) {
    if (_screenFlowForNavigateEndFlow.IsStaleLease()) {
        engine::Log::Warning(_pScreenName() + ": NavigateBack: its flow has been handed on since; ignored", this);
        return;
    }
    ScreenFlow* flow = _screenFlowForNavigateEndFlow.get();
    if (!flow) {
        engine::Log::Error(_pScreenName() + ": NavigateBack: Null _screenFlowForNavigateEndFlow", this);
        return;
    }
    flow->ShowPreviousScreen(std::move(onComplete));
}

void ScreenBase::EndFlow(Callback onComplete) {
    if (_screenFlowForNavigateEndFlow.IsStaleLease()) {
        engine::Log::Warning(_pScreenName() + ": EndFlow: its flow has been handed on since; ignored", this);
        return;
    }
    ScreenFlow* flow = _screenFlowForNavigateEndFlow.get();
    if (!flow) {
        engine::Log::Error(_pScreenName() + ": EndFlow: Null _screenFlowForNavigateEndFlow", this);
        return;
    }
    flow->End(std::move(onComplete));
}

void ScreenBase::ShowPopupOverlay(ScreenBase* popupOverlay, Callback onShowComplete, Callback onPopupOverlayEnd) {
    ScreenFacade* facade = Facades<ScreenFacade>::Instance();
    if (!facade) {
        engine::Log::Error(std::string(LOG_TAG) + "ShowPopupOverlay: No screen facade registered", this);
        return;
    }
    facade->ShowPopupOverlay(popupOverlay, std::move(onShowComplete), std::move(onPopupOverlayEnd));
}

// ---------------------------------------------------------------------------
// Back key
// ---------------------------------------------------------------------------

void ScreenBase::NotifyDeviceBackButtonPressed(bool& isHandled) {
    // The screen gets the key before its layers, and the first to set isHandled ends the round.
    // Layers are asked through OnDeviceBackButtonPressed directly, so the layers of a layer are
    // not reached from here.
    if (isHandled) return;
    OnDeviceBackButtonPressed(isHandled);
    for (std::size_t i = 0; !isHandled && _layers && i < _layers->size(); ++i) {
        ScreenBase* layer = (*_layers)[i].get();
        if (layer && layer->_pIsShowing()) layer->OnDeviceBackButtonPressed(isHandled);
    }
}

// ---------------------------------------------------------------------------
// Depth
// ---------------------------------------------------------------------------

void ScreenBase::_pDepth(std::int32_t value) {
    // An unchanged value raises no event. Otherwise the canvas is updated first, so listeners find
    // the new depth applied.
    if (value == _uguiScreenDepth) return;
    _uguiScreenDepth = value;
    ApplyCanvasDepth();
    _pOnScreenDepthChanged()(this);
}

// ---------------------------------------------------------------------------
// Static helpers
// ---------------------------------------------------------------------------

std::string ScreenBase::Localise(const std::string& key) const {
    engine::Log::Error(std::string(LOG_TAG) + "Localisation not supported!", this);
    return key;
}

// Turns "mainMenu2" into "Main Menu 2". An ASCII character that upper-casing leaves unchanged gets
// a blank before it, so digits and runs of capitals are split too: "loadHUD" gives "Load H U D".
std::string ScreenBase::formatCamelCaseForDebug(const std::string& camelCase) {
    if (camelCase.empty()) {
        engine::Log::Warning(std::string(LOG_TAG) + "formatCamelCaseForDebug: empty text");
        return {};
    }
    std::string out;
    out.reserve(camelCase.size() * 2);
    // toupper is undefined for negative values other than EOF, so the byte is made unsigned first.
    const auto first = static_cast<unsigned char>(camelCase[0]);
    out.push_back(first < 0x80 ? static_cast<char>(std::toupper(first)) : camelCase[0]);
    for (std::size_t i = 1; i < camelCase.size(); ++i) {
        const auto c = static_cast<unsigned char>(camelCase[i]);
        // Only ASCII has a case here; bytes of multi-byte characters are copied as they are,
        // so no blank lands inside a character.
        if (c < 0x80 && std::toupper(c) == c) out.push_back(' ');
        out.push_back(static_cast<char>(c));
    }
    return out;
}

// Splits 0 to 1 into as many equal bands as there are colours and blends across each band to the
// next colour, the last one back to the first. With four colours step is 0.25: progress 0.6 lies
// in the third band and blends colours[2] to colours[3] at 0.4, and 0.9 blends colours[3] to
// colours[0] at 0.6. Progress 1 is below no edge there, so the result is white.
engine::Color ScreenBase::getColourFromArray(const std::vector<engine::Color>& colours, float decimalProgress) {
    const std::size_t count = colours.size();
    if (count < 2) {
        engine::Log::Info("ScreenBase: Must have at least 2 colours in order to use 'getColourFromArray'!");
        return engine::Color::white();
    }
    const float step = 1.0f / static_cast<float>(count);
    float edge = 0.0f;
    for (std::size_t i = 1; i <= count; ++i) {
        edge += step;
        if (edge > decimalProgress) {
            const float fraction = std::fmod(decimalProgress, step) / step;
            return engine::Color::Lerp(colours[i - 1], colours[i % count], fraction);
        }
    }
    return engine::Color::white();
}

}  // namespace TrelkEngine
