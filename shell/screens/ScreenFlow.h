#pragma once
// One navigation stack of screens: the screen the flow rests on, a history of
// earlier screens, and the one transition every move goes through. The screen
// facade owns a main flow and a pool of flows for popups.
//
// Pooled flows are leased: Reset starts a new lease, and screens remember the
// lease they were shown under, so a late EndFlow or NavigateBack from a
// screen of an earlier lease (a second press on an ended popup's button) is
// refused instead of ending whatever the flow shows now.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/event/Event.h"
#include "engine/object/Ref.h"
#include "shell/screens/ScreenTransition.h"

namespace TrelkEngine {

class ScreenBase;
class ScreenFlow;

// A screen's handle to a flow: reads null once the flow is destroyed, and knows the lease it was taken under.
class ScreenFlowHandle {
public:
    ScreenFlowHandle() = default;
    explicit ScreenFlowHandle(ScreenFlow* flow);
    ScreenFlow* get() const { return _alive.expired() ? nullptr : _flow; }
    // The flow, only while it is still under the lease the handle was taken in.
    ScreenFlow* GetIfSameLease() const;
    bool IsStaleLease() const;
    void Reset() { *this = ScreenFlowHandle(); }

private:
    ScreenFlow* _flow = nullptr;
    std::weak_ptr<const bool> _alive;
    std::uint32_t _lease = 0;
};

class ScreenFlow {
public:
    static constexpr const char* LOG_TAG = "[ScreenFlow] ";
    using Callback = std::function<void()>;
    using EOrder = ScreenTransition::EOrder;

    ScreenFlow();
    ~ScreenFlow();
    ScreenFlow(const ScreenFlow&) = delete;
    ScreenFlow& operator=(const ScreenFlow&) = delete;

    // Clears _pOnEnd (not _pOnScreenChanged), the current screen, the history and the
    // transition, and starts a new lease.
    void Reset();

    void ShowScreen(ScreenBase* nextScreen, bool doClearHistory = false, bool doAddCurrentScreenToHistory = true,
                    Callback onComplete = nullptr);
    void ShowPreviousScreen(Callback onComplete = nullptr);
    void ShowNoScreen(bool doClearHistory = false, bool doAddCurrentScreenToHistory = true,
                      Callback onComplete = nullptr);
    // Moves to no screen (the current one goes onto the history), then raises _pOnEnd and runs onComplete.
    void End(Callback onComplete = nullptr);

    // The resting screen, or during a move the screen the transition stands on.
    ScreenBase* _pCurrentScreen() const;
    bool _pIsTransitioning() const { return _screenTransition._pCurrentStage() != ScreenTransition::EStage::NULL_; }
    bool _pIsTransitioningIn() const { return _screenTransition._pCurrentStage() == ScreenTransition::EStage::IN; }
    bool _pIsTransitioningOut() const { return _screenTransition._pCurrentStage() == ScreenTransition::EStage::OUT; }
    ScreenTransition* _pTransitionManager() { return &_screenTransition; }
    const ScreenTransition* _pTransitionManager() const { return &_screenTransition; }
    // Oldest first; the last entry is where going back returns to.
    const std::vector<engine::Ref<ScreenBase>>& _pScreenHistory() const { return _screenHistory; }

    // Raised each time a move completes, after the current screen is set.
    engine::Event<>& _pOnScreenChanged() { return _onScreenChanged; }
    // Raised when the flow is ended through End.
    engine::Event<>& _pOnEnd() { return _onEnd; }

    // ---- pool leases (used by the screen facade) ----
    std::uint32_t _pLease() const { return _lease; }
    // Run when this lease's End completes: onFlowEnd before the _pOnEnd subscribers, release
    // after them (it may reset the flow). Both are dropped by Reset.
    void SetLeaseEndCallbacks(Callback onFlowEnd, Callback release);

    // Boxes in the immediate-mode GUI: the moving or current screen, then the history newest first.
    void DebugRender(int leftX, int topY, int columnWidth, int lineHeight);

private:
    friend class ScreenFlowHandle;
    void DoScreenTransition(bool doClearHistory, bool doAddCurrScreenToHistory, ScreenBase* nextScreen,
                            EOrder transitionOrder, Callback onComplete, bool isEnd);
    void OnTransitionComplete();

    engine::Ref<ScreenBase> _currentScreen;
    std::vector<engine::Ref<ScreenBase>> _screenHistory;
    ScreenTransition _screenTransition;
    engine::Event<> _onScreenChanged;
    engine::Event<> _onEnd;

    // The move in progress: where it goes and what runs when it arrives. Kept here rather
    // than captured, so a move allocates nothing.
    engine::Ref<ScreenBase> _pendingScreen;
    Callback _pendingOnComplete;
    bool _pendingIsEnd = false;
    Callback _leaseOnFlowEnd;
    Callback _leaseRelease;

    std::uint32_t _lease = 0;
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

}  // namespace TrelkEngine
