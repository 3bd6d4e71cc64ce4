/*
 * Keeps the registered screens and the active flows in depth order and derives the current screen
 * and location from them. Registration runs inside counted jobs, and the end of a batch reorders
 * the siblings and then notifies the screens. Navigation calls go to the main flow, while a popup
 * leases a flow from the pool and gives it back through the release callback when it ends. Every
 * completed move of a flow comes back through OnScreenChanged, which sorts the flows before the
 * current screen and the location are read from that order. Awake must run before any navigation,
 * because it creates the pool and the main flow.
 */
#include "shell/screens/ScreenFacade.h"

#include <algorithm>
#include <string>

#include "core/patterns/Facades.h"
#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeName.h"
#include "engine/transform/Transform.h"
#include "shell/input/BackButtonHandler.h"

namespace TrelkEngine {

namespace {
// Scratch list of the depth ordering, reused between orderings.
std::vector<engine::Ref<ScreenBase>>& SortedScreens() {
    // Emptied after each ordering, so it holds no screen references in between but keeps its
    // capacity. Being shared, it must not be used by two orderings at once.
    static std::vector<engine::Ref<ScreenBase>> list;
    KELVO_REGISTER_STATIC_RESET("ScreenFacade._sSortedScreens", [] { list = {}; });
    return list;
}
}  // namespace

// The counter calls back when a registration batch ends, which is where the postponed ordering and
// notices happen.
ScreenFacade::ScreenFacade() : _screenRegistrationJobs([this] { OnEndScreenRegistrationJobs(); }) {}

ScreenFacade::~ScreenFacade() = default;

// A function-local static exists from its first use, so listeners can subscribe before any facade
// has been created. The same holds for the two events below.
engine::Event<ScreenBase*>& ScreenFacade::_pOnRegisterScreen() {
    static engine::Event<ScreenBase*> event;
    KELVO_REGISTER_STATIC_RESET("ScreenFacade._pOnRegisterScreen", [] { event.Clear(); });
    return event;
}

engine::Event<>& ScreenFacade::_pOnCurrentScreenChanged() {
    static engine::Event<> event;
    KELVO_REGISTER_STATIC_RESET("ScreenFacade._pOnCurrentScreenChanged", [] { event.Clear(); });
    return event;
}

engine::Event<>& ScreenFacade::_pOnCurrentLocationChanged() {
    static engine::Event<> event;
    KELVO_REGISTER_STATIC_RESET("ScreenFacade._pOnCurrentLocationChanged", [] { event.Clear(); });
    return event;
}

// ---------------------------------------------------------------------------
// Life cycle
// ---------------------------------------------------------------------------

void ScreenFacade::Awake() {
    Facades<ScreenFacade>::Register(this);
    ScreenBase::_pOnScreenDepthChanged().Add(this, &ScreenFacade::OnScreenDepthChanged);
    // This event is unsubscribed by handle, so the handle has to be kept until OnDestroy.
    _backKeyHandle = BackButtonHandler::_pOnDeviceBackButtonPressed().Add(this, &ScreenFacade::OnDeviceBackButtonPressed);
    _subscribed = true;
    _currentLocationBuilder.reserve(64);
    InitScreenFlows();
    engine::Object::DontDestroyOnLoad(gameObject());
}

void ScreenFacade::OnStart() {
    // The outer job keeps the jobs that RegisterScreen opens from ending the batch: ten screens
    // found here cause one ordering and one round of notices, not ten.
    BeginScreenRegistrationJob();
    std::vector<ScreenBase*> found;
    GetComponentsInChildren<ScreenBase>(found, true);
    for (ScreenBase* s : found) RegisterScreen(s);
    EndScreenRegistrationJob();
}

void ScreenFacade::OnDestroy() {
    // The static events outlive the facade: leave no handler bound to it behind.
    if (_subscribed) {
        ScreenBase::_pOnScreenDepthChanged().Remove(this, &ScreenFacade::OnScreenDepthChanged);
        BackButtonHandler::_pOnDeviceBackButtonPressed().Remove(_backKeyHandle);
        _subscribed = false;
    }
}

void ScreenFacade::InitScreenFlows() {
    // The main flow comes out of the same pool, so a configured count of 0 or less is raised to 1.
    const std::int32_t count = std::max<std::int32_t>(1, _screenFlowCountMax);
    _screenFlowPool = std::make_unique<ObjectPool<ScreenFlow>>(
        count,
        [this] {
            auto* flow = new ScreenFlow();
            // Subscribed once, when the flow is created. ScreenFlow::Reset leaves this event
            // alone, so the subscription holds through every later lease of the flow.
            flow->_pOnScreenChanged().Add([this, flow] { OnScreenChanged(flow); });
            return flow;
        },
        [](ScreenFlow* flow) { delete flow; });
    _activeScreenFlows.clear();
    // Room for the whole pool, so opening a popup does not reallocate the list.
    _activeScreenFlows.reserve(static_cast<std::size_t>(count));
    _mainScreenFlow = _screenFlowPool->Allocate();
    _activeScreenFlows.push_back(_mainScreenFlow);
}

// ---------------------------------------------------------------------------
// Registration
// ---------------------------------------------------------------------------

void ScreenFacade::BeginScreenRegistrationJob() { _screenRegistrationJobs.BeginJob(); }

void ScreenFacade::EndScreenRegistrationJob() { _screenRegistrationJobs.EndJob(); }

// Lists the screen once, records it under its type, then runs its own hook before the public
// event. Calling it again for a listed screen adds no second entry but repeats the hook and the
// event. The job around the body gives a lone registration the same ordering and notices as a
// batch.
void ScreenFacade::RegisterScreen(ScreenBase* screen) {
    if (!engine::IsAlive(screen)) {
        engine::Log::Error("[ScreenFacade] RegisterScreen: Null screen", this);
        return;
    }
    BeginScreenRegistrationJob();
    const bool listed = std::any_of(_screens.begin(), _screens.end(), [screen](const auto& s) { return s.get() == screen; });
    if (!listed) _screens.emplace_back(screen);
    // The key is the dynamic type, so GetScreenInstance finds a screen by its exact class and not
    // by a base class.
    const std::type_index type(typeid(*screen));
    auto it = _screenSingletons.find(type);
    if (it == _screenSingletons.end()) {
        _screenSingletons.emplace(type, screen);
    } else if (it->second.get() != screen) {
        // The first instance keeps the singleton entry. The second one stays in _screens and is
        // still registered, so FindScreen can reach it by name.
        engine::Log::Error("[ScreenFacade] Different " + engine::FullTypeName(typeid(*screen)) +
                               " singleton already registered!",
                           this);
    }
    screen->OnRegisterScreen();
    _pOnRegisterScreen()(screen);
    EndScreenRegistrationJob();
}

void ScreenFacade::OnEndScreenRegistrationJobs() {
    CheckRefreshScreenOrder();
    // Walked by index with the size reread, because a notified screen may register more screens
    // and make the vector reallocate.
    for (std::size_t i = 0; i < _screens.size(); ++i)
        if (ScreenBase* s = _screens[i].get()) s->OnNewScreensRegistered();
}

void ScreenFacade::CheckRefreshScreenOrder() {
    // While a batch is open nothing is ordered. Its end calls this again, so depth changes made
    // during the batch are covered too.
    if (_screenRegistrationJobs._pHasJobs()) return;
    RefreshScreenOrder(_screens);
}

void ScreenFacade::RefreshScreenOrder(const std::vector<engine::Ref<ScreenBase>>& screens) {
    auto& sorted = SortedScreens();
    sorted.clear();
    for (const auto& s : screens)
        if (s.get()) sorted.push_back(s);
    // Stable, so screens of equal depth keep their registration order. Depths 10, 0, 10 registered
    // as A, B, C become B, A, C with sibling indices 0, 1, 2.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a->_uguiScreenDepth < b->_uguiScreenDepth; });
    // Later siblings draw over earlier ones.
    for (std::size_t i = 0; i < sorted.size(); ++i) sorted[i]->transform()->SetSiblingIndex(static_cast<int>(i));
    sorted.clear();
}

void ScreenFacade::OnScreenDepthChanged(ScreenBase*) { CheckRefreshScreenOrder(); }

// ---------------------------------------------------------------------------
// Lookup
// ---------------------------------------------------------------------------

ScreenBase* ScreenFacade::FindScreen(const std::string& screenName) const {
    // Compares the game object's name, which LoadScreenPrefab sets to the template's name. If two
    // screens share a name, the one registered first is found.
    for (const auto& s : _screens)
        if (ScreenBase* screen = s.get(); screen && screen->gameObject()->name() == screenName) return screen;
    return nullptr;
}

// Searches from the lowest flow up, and in each flow the current screen before its layers, so the
// first match is not necessarily the topmost one. The predicate must not change the flows or
// layers being iterated.
ScreenBase* ScreenFacade::FindActiveScreen(const ScreenPredicate& pred) const {
    if (!pred) return nullptr;
    for (ScreenFlow* flow : _activeScreenFlows) {
        ScreenBase* current = flow ? flow->_pCurrentScreen() : nullptr;
        if (!current) continue;
        if (pred(current)) return current;
        if (ScreenBase::LayerList* layers = current->_pLayers()) {
            for (const auto& l : *layers)
                if (ScreenBase* layer = l.get(); layer && pred(layer)) return layer;
        }
    }
    return nullptr;
}

void ScreenFacade::ForEachActiveScreen(const ScreenAction& action) const {
    if (!action) return;
    for (ScreenFlow* flow : _activeScreenFlows) {
        ScreenBase* current = flow ? flow->_pCurrentScreen() : nullptr;
        if (!current) continue;
        action(current);
        if (ScreenBase::LayerList* layers = current->_pLayers()) {
            // The size is reread on each pass, so layers that an action appends to this list are
            // visited as well.
            for (std::size_t i = 0; i < layers->size(); ++i)
                if (ScreenBase* layer = (*layers)[i].get()) action(layer);
        }
    }
}

bool ScreenFacade::IsScreenOnTop(const ScreenBase* screen) const {
    if (!screen) {
        engine::Log::Error("[ScreenFacade] IsScreenOnTop: Null screen", this);
        return false;
    }
    if (_activeScreenFlows.empty()) {
        engine::Log::Error("[ScreenFacade] IsScreenOnTop: No active screen flow", this);
        return false;
    }
    ScreenFlow* flow = screen->_pScreenFlow();
    return flow && flow == _activeScreenFlows.back();
}

bool ScreenFacade::_pIsAnyScreenTweening() const {
    for (ScreenFlow* flow : _activeScreenFlows)
        if (flow && flow->_pIsTransitioning()) return true;
    return false;
}

// ---------------------------------------------------------------------------
// Main-flow navigation
// ---------------------------------------------------------------------------

void ScreenFacade::ShowScreen(const std::string& screenName, bool doClearHistory, bool doAddCurrentScreenToHistory,
                              Callback onComplete) {
    // An empty name is ignored without an error, and onComplete does not run. An unknown name is
    // logged and also drops onComplete.
    if (screenName.empty()) return;
    ScreenBase* screen = FindScreen(screenName);
    if (!screen) {
        engine::Log::Error("ScreenFacade: Failed to find screen: " + screenName, this);
        return;
    }
    ShowScreen(screen, doClearHistory, doAddCurrentScreenToHistory, std::move(onComplete));
}

void ScreenFacade::ShowScreen(ScreenBase* screen, bool doClearHistory, bool doAddCurrentScreenToHistory,
                              Callback onComplete) {
    if (!_mainScreenFlow) {
        engine::Log::Error("ScreenFacade: ShowScreen: Null _mainScreenFlow", this);
        return;
    }
    _mainScreenFlow->ShowScreen(screen, doClearHistory, doAddCurrentScreenToHistory, std::move(onComplete));
}

void ScreenFacade::ShowPreviousScreen(Callback onComplete) {
    if (!_mainScreenFlow) {
        engine::Log::Error("ScreenFacade: ShowPreviousScreen: Null _mainScreenFlow", this);
        return;
    }
    _mainScreenFlow->ShowPreviousScreen(std::move(onComplete));
}

void ScreenFacade::ShowNoScreen(bool doClearHistory, bool doAddCurrentScreenToHistory, Callback onComplete) {
    if (!_mainScreenFlow) {
        engine::Log::Error("ScreenFacade: ShowNoScreen: Null _mainScreenFlow", this);
        return;
    }
    _mainScreenFlow->ShowNoScreen(doClearHistory, doAddCurrentScreenToHistory, std::move(onComplete));
}

// ---------------------------------------------------------------------------
// Popups
// ---------------------------------------------------------------------------

ScreenFlow* ScreenFacade::CreateScreenFlow(Callback onFlowEnd) {
    if (!_screenFlowPool) return nullptr;
    ScreenFlow* flow = _screenFlowPool->Allocate();
    if (!flow) return nullptr;
    // Must come before SetLeaseEndCallbacks, since Reset drops both callbacks. It also starts the
    // lease that this popup's screens will remember.
    flow->Reset();
    // The release callback is what returns the flow to the pool, so whoever creates a flow only
    // has to end it.
    flow->SetLeaseEndCallbacks(std::move(onFlowEnd), [this, flow] { DestroyScreenFlow(flow); });
    if (std::find(_activeScreenFlows.begin(), _activeScreenFlows.end(), flow) == _activeScreenFlows.end())
        _activeScreenFlows.push_back(flow);
    return flow;
}

// Normally reached from the flow's own release callback, after its end handlers have run. The flow
// leaves the active list before it is reset, so no lookup meets it while it is in the pool.
void ScreenFacade::DestroyScreenFlow(ScreenFlow* flow) {
    if (!flow) return;
    if (flow == _mainScreenFlow) {
        engine::Log::Error("[ScreenFacade] DestroyScreenFlow: the main flow is never released", this);
        return;
    }
    auto it = std::find(_activeScreenFlows.begin(), _activeScreenFlows.end(), flow);
    if (it != _activeScreenFlows.end()) _activeScreenFlows.erase(it);
    // Back in the pool it starts a new lease, so late calls from its last screens are refused.
    flow->Reset();
    if (_screenFlowPool) _screenFlowPool->Free(flow);
}

void ScreenFacade::ShowPopupOverlay(ScreenBase* screen, Callback onShowComplete, Callback onFlowEnd) {
    // Refused before a flow is taken: a flow whose screen can never arrive would wait in
    // its first move for good, and the pool would be one flow short from then on.
    if (!engine::IsAlive(screen)) {
        engine::Log::Error("ScreenFacade: ShowPopupOverlay: Null screen", this);
        return;
    }
    if (screen->_pScreenFlow()) {
        engine::Log::Error("ScreenFacade: ShowPopupOverlay: '" + screen->_pScreenName() + "' is already showing in a flow",
                           this);
        return;
    }
    ScreenFlow* flow = CreateScreenFlow(std::move(onFlowEnd));
    if (!flow) {
        engine::Log::Error("ScreenFacade: ShowScreenInNewFlow: Failed to create new flow", this);
        return;
    }
    flow->ShowScreen(screen, false, true, std::move(onShowComplete));
}

// ---------------------------------------------------------------------------
// Current screen and location
// ---------------------------------------------------------------------------

bool ScreenFacade::_sCompareScreenFlowDepth(const ScreenFlow* a, const ScreenFlow* b) {
    const ScreenBase* sa = a ? a->_pCurrentScreen() : nullptr;
    const ScreenBase* sb = b ? b->_pCurrentScreen() : nullptr;
    // Two flows without screens compare as equal, which keeps this a strict ordering. Depths 10,
    // none, 5 sort to 5, 10, none.
    if (!sa || !sb) return sa && !sb;  // a flow without a screen sorts after one with a screen
    return sa->_uguiScreenDepth < sb->_uguiScreenDepth;
}

void ScreenFacade::SortActiveScreenFlows() {
    // Insertion sort: a handful of flows, stable, and no scratch memory.
    auto& v = _activeScreenFlows;
    for (std::size_t i = 1; i < v.size(); ++i) {
        ScreenFlow* f = v[i];
        std::size_t j = i;
        // Moves only past strictly greater entries, so at equal depth the flow opened later stays
        // on top. For depths 0, 20, 10 the last flow shifts 20 up once and stops at 0, giving 0,
        // 10, 20.
        for (; j > 0 && _sCompareScreenFlowDepth(f, v[j - 1]); --j) v[j] = v[j - 1];
        v[j] = f;
    }
}

void ScreenFacade::OnScreenChanged(ScreenFlow*) {
    // Sorting comes first: the current screen is searched from the end of the list, and the
    // location is joined from its start.
    SortActiveScreenFlows();
    RefreshCurrentScreen();
    RefreshCurrentLocation();
}

void ScreenFacade::RefreshCurrentScreen() {
    ScreenBase* found = nullptr;
    // Takes the topmost flow whose screen is not a layer. With Home in the main flow and a layer
    // screen in a popup above it, the current screen stays Home.
    for (std::size_t i = _activeScreenFlows.size(); i-- > 0;) {
        ScreenFlow* flow = _activeScreenFlows[i];
        ScreenBase* current = flow ? flow->_pCurrentScreen() : nullptr;
        if (current && !current->_pIsLayer()) {
            found = current;
            break;
        }
    }
    if (found == _currentScreen.get()) return;
    // Stored before the event is raised, so listeners that ask for the current screen get the new
    // one. An unchanged screen raises nothing.
    _currentScreen = found;
    _pOnCurrentScreenChanged()();
}

void ScreenFacade::RefreshCurrentLocation() {
    std::string& b = _currentLocationBuilder;
    b.clear();
    for (std::size_t i = 0; i < _activeScreenFlows.size(); ++i) {
        ScreenFlow* flow = _activeScreenFlows[i];
        ScreenBase* current = flow ? flow->_pCurrentScreen() : nullptr;
        if (!current) continue;
        // Testing the index is enough because flows without a screen sort last: if any flow has a
        // screen, the first one does. Home below Shop gives "Home.Shop". Unlike the current
        // screen, the location includes layers.
        if (i > 0) b.push_back('.');
        b.append(current->_pScreenName());
    }
    if (_currentLocation && *_currentLocation == b) return;
    // The two texts trade buffers, so a steady back-and-forth does not allocate.
    std::swap(_previousLocation, _currentLocation);
    // After the swap this holds the older previous text, which is overwritten. Going from "Home"
    // to "Home.Shop" for the first time leaves "Home" as previous and an empty optional here,
    // hence the emplace.
    if (_currentLocation) _currentLocation->assign(b);
    else _currentLocation.emplace(b);
    _pOnCurrentLocationChanged()();
}

// ---------------------------------------------------------------------------
// Back key and debug
// ---------------------------------------------------------------------------

void ScreenFacade::OnDeviceBackButtonPressed(bool& isHandled) {
    // The flag is shared by the event's handlers, so a press already handled elsewhere goes no
    // further. Without a current screen it is left false.
    if (isHandled) return;
    if (ScreenBase* current = _currentScreen.get()) current->NotifyDeviceBackButtonPressed(isHandled);
}

}  // namespace TrelkEngine
