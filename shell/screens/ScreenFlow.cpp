/*
 * Runs the moves of one navigation stack, each through the flow's single transition. The public
 * calls choose the order and the history handling, DoScreenTransition stores the target and
 * completion and then starts or redirects the transition, and OnTransitionComplete settles on the
 * target and runs the callbacks. While a move runs the resting screen is empty, and several
 * branches depend on that. Handles compare lease numbers to tell whether the flow is still in the
 * use they were taken for.
 */
#include "shell/screens/ScreenFlow.h"

#include <string>

#include "engine/log/Log.h"
#include "shell/screens/ScreenBase.h"

namespace TrelkEngine {

// ---------------------------------------------------------------------------
// Handle
// ---------------------------------------------------------------------------

ScreenFlowHandle::ScreenFlowHandle(ScreenFlow* flow)
    : _flow(flow), _alive(flow ? flow->_alive : nullptr), _lease(flow ? flow->_lease : 0) {}

ScreenFlow* ScreenFlowHandle::GetIfSameLease() const {
    ScreenFlow* flow = get();
    return flow && flow->_lease == _lease ? flow : nullptr;
}

// False also when the flow is destroyed or the handle is empty, so false alone does not mean that
// the flow can be used.
bool ScreenFlowHandle::IsStaleLease() const {
    ScreenFlow* flow = get();
    return flow && flow->_lease != _lease;
}

// ---------------------------------------------------------------------------
// Flow
// ---------------------------------------------------------------------------

ScreenFlow::ScreenFlow() {
    _screenHistory.reserve(16);
    _screenTransition._ownerFlow = this;
    Reset();
}

// Destroying _alive expires the weak pointers in the handles, which makes their get() return null.
ScreenFlow::~ScreenFlow() = default;

void ScreenFlow::Reset() {
    _onEnd.Clear();
    _currentScreen.Reset();
    _screenHistory.clear();
    _screenTransition.Reset();
    _pendingScreen.Reset();
    _pendingOnComplete = nullptr;
    _pendingIsEnd = false;
    _leaseOnFlowEnd = nullptr;
    _leaseRelease = nullptr;
    // The constructor's Reset makes the lease 1, CreateScreenFlow makes it 2 and DestroyScreenFlow
    // 3. A handle taken at 2 is therefore stale as soon as the flow is released, before anyone
    // leases it again.
    ++_lease;
}

void ScreenFlow::SetLeaseEndCallbacks(Callback onFlowEnd, Callback release) {
    _leaseOnFlowEnd = std::move(onFlowEnd);
    _leaseRelease = std::move(release);
}

ScreenBase* ScreenFlow::_pCurrentScreen() const {
    if (ScreenBase* current = _currentScreen.get()) return current;
    return _screenTransition._pCurrentScreen();
}

void ScreenFlow::ShowScreen(ScreenBase* nextScreen, bool doClearHistory, bool doAddCurrentScreenToHistory,
                            Callback onComplete) {
    if (!nextScreen) {
        engine::Log::Error(std::string(LOG_TAG) + "Null nextScreen");
        return;
    }
    const EOrder order = nextScreen->_pIsShowPreviousScreenWhileTweeningIn() ? EOrder::IN_OUT : EOrder::OUT_IN;
    DoScreenTransition(doClearHistory, doAddCurrentScreenToHistory && !doClearHistory, nextScreen, order,
                       std::move(onComplete), false);
}

void ScreenFlow::ShowPreviousScreen(Callback onComplete) {
    ScreenBase* current = _currentScreen.get();
    // During a move the resting screen is empty, so going back then starts nothing and completes
    // at once, as it does with an empty history.
    if (!current || _screenHistory.empty()) {
        if (onComplete) onComplete();
        return;
    }
    engine::Ref<ScreenBase> prev = _screenHistory.back();
    _screenHistory.pop_back();
    if (!prev.get()) {
        engine::Log::Error(std::string(LOG_TAG) + "Null prevScreen");
        return;
    }
    // The order is asked of the screen being left, where ShowScreen asks the one being entered.
    const EOrder order = current->_pIsShowPreviousScreenWhileTweeningIn() ? EOrder::IN_OUT : EOrder::OUT_IN;
    DoScreenTransition(false, false, prev.get(), order, std::move(onComplete), false);
}

void ScreenFlow::ShowNoScreen(bool doClearHistory, bool doAddCurrentScreenToHistory, Callback onComplete) {
    DoScreenTransition(doClearHistory, doAddCurrentScreenToHistory && !doClearHistory, nullptr, EOrder::OUT_IN,
                       std::move(onComplete), false);
}

void ScreenFlow::End(Callback onComplete) {
    DoScreenTransition(false, true, nullptr, EOrder::OUT_IN, std::move(onComplete), true);
}

void ScreenFlow::DoScreenTransition(bool doClearHistory, bool doAddCurrScreenToHistory, ScreenBase* nextScreen,
                                    EOrder transitionOrder, Callback onComplete, bool isEnd) {
    if (doClearHistory) _screenHistory.clear();
    // The completion of this move; a redirect below replaces the one of the move it redirects.
    _pendingScreen = nextScreen;
    _pendingOnComplete = std::move(onComplete);
    _pendingIsEnd = isEnd;
    auto wrapped = [this] { OnTransitionComplete(); };

    ScreenTransition& t = _screenTransition;
    if (t._pCurrentStage() != ScreenTransition::EStage::NULL_) {
        // The old screen is still leaving and nothing has come in yet, so only the target is
        // replaced. The history flag plays no part here: the first move already dealt with the
        // screen it left.
        if (t._pCurrentStage() == ScreenTransition::EStage::OUT && t._pOrder() == EOrder::OUT_IN) {
            t.Modify(nextScreen, wrapped);
            return;
        }
        t.Cancel();  // succeeds only in stage IN
    }

    if (ScreenBase* current = _currentScreen.get()) {
        if (doAddCurrScreenToHistory) _screenHistory.push_back(current);
        // Emptied for the whole move, so _pCurrentScreen falls through to the transition.
        _currentScreen.Reset();
        t.Init(current, nextScreen, transitionOrder, wrapped);
        return;
    }
    _currentScreen.Reset();
    // Reached when the flow rests on no screen or a move was interrupted. There is no resting
    // screen to put on the history.
    t.Init(this, nextScreen, wrapped);
}

void ScreenFlow::OnTransitionComplete() {
    // Taken first: the handlers below may start the next move on this flow.
    engine::Ref<ScreenBase> next = std::move(_pendingScreen);
    _pendingScreen.Reset();
    Callback onComplete = std::move(_pendingOnComplete);
    _pendingOnComplete = nullptr;
    const bool isEnd = _pendingIsEnd;
    _pendingIsEnd = false;

    _currentScreen = next;
    _onScreenChanged();
    if (isEnd) {
        // Moved into locals because release resets the flow and clears these members, which would
        // otherwise destroy the callback while it runs.
        Callback onFlowEnd = std::move(_leaseOnFlowEnd);
        Callback release = std::move(_leaseRelease);
        _leaseOnFlowEnd = nullptr;
        _leaseRelease = nullptr;
        if (onFlowEnd) onFlowEnd();
        _onEnd();
        // Last: releasing a pooled flow resets it, which would clear _onEnd before it ran.
        if (release) release();
    }
    // Runs last, also after an end, when a popup's flow may already be back in the pool under a
    // new lease.
    if (onComplete) onComplete();
}

}  // namespace TrelkEngine
