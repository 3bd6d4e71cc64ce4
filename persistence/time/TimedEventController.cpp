/*
 * Keeps one program-wide set of timed events behind static calls, with a hidden object driving it.
 * The calls that start, change or register events make that object first, because its Load puts a
 * newly read system in place of the current one and would drop whatever an earlier call had added.
 * After that each frame runs the system's Update, and each save writes its JSON. To change a
 * running event's time, the code ends it without its callback and starts it again with the new
 * duration.
 */
#include "persistence/time/TimedEventController.h"

#include <cstdlib>

#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "persistence/savedata/ISaveDataGroup.h"
#include "persistence/savedata/SaveDataFacade.h"
#include "persistence/time/InternetTime.h"

namespace TrelkEngine {

namespace {

struct State {
    engine::Ref<TimedEventController> instance;
    std::unique_ptr<TimedEventSystem> eventSystem;
    std::shared_ptr<ISaveDataGroup> saveDataGroup;
    engine::EventHandle saveHandle = 0;
    bool subscribed = false;
};

State& S() {
    // The state is built on first use, so after a reset the next call starts with no instance, no
    // events and subscribed false.
    static std::unique_ptr<State> s;
    KELVO_REGISTER_STATIC_RESET("TimedEventController.state", [] { s.reset(); });
    if (!s) s = std::make_unique<State>();
    return *s;
}

std::string Tag(std::string_view text) { return std::string(TimedEventController::DEBUG_LOG_PREFIX) + std::string(text); }

}  // namespace

TimedEventController* TimedEventController::_pInstance() { return S().instance.get(); }

// The reference holds only until Load replaces the system, so fetch it again for each use rather
// than keeping it.
TimedEventSystem& TimedEventController::_pEventSystem() {
    if (!S().eventSystem) S().eventSystem = std::make_unique<TimedEventSystem>();
    return *S().eventSystem;
}

std::shared_ptr<ISaveDataGroup> TimedEventController::_pSaveDataGroup() {
    if (!S().saveDataGroup) S().saveDataGroup = SaveDataFacade::FindOrCreateSaveDataGroup(SAVE_DATA_GROUP_ID);
    return S().saveDataGroup;
}

// ---- the object ----

void TimedEventController::EnsureInstance() {
    if (_pInstance()) return;
    engine::GameObject::Create(OBJECT_NAME)->AddComponent<TimedEventController>();
}

void TimedEventController::Awake() {
    if (TimedEventController* existing = _pInstance(); existing && existing != this) {
        // Subscribing and loading again would throw away events started since the last save.
        engine::Log::Error(Tag("Singleton instance already exists"), this);
        engine::Object::Destroy(this);
        return;
    }
    engine::Object::DontDestroyOnLoad(gameObject());
    Initialise();
}

void TimedEventController::Initialise() {
    S().instance = this;
    // The flag lives in the shared state and not in the object, so an object made after an earlier
    // one was destroyed does not add a second save handler.
    if (!S().subscribed) {
        S().saveHandle = SaveDataFacade::_pOnSave().Add([] { Save(); });
        S().subscribed = true;
    }
    Load();
}

void TimedEventController::OnDestroy() {
    // A duplicate that Awake turned away also ends up here, and it must not clear the reference to
    // the real instance.
    if (_pInstance() != this) return;
    S().instance.Reset();
}

void TimedEventController::OnUpdate() { _pEventSystem().Update(); }

void TimedEventController::Load() {
    _pEventSystem();  // an empty system stands when nothing is stored
    const std::optional<std::string> text = SaveDataFacade::GetString(SAVE_DATA_KEY, "", _pSaveDataGroup().get());
    if (!text || text->empty()) return;
    // The text is read into a separate system, so a failed read leaves the current one untouched.
    auto read = std::make_unique<TimedEventSystem>();
    if (!read->FromJson(*text)) {
        engine::Log::Error(Tag("Load: the stored timed events could not be read; starting with none"));
        SaveDataFacade::SetString(UNREADABLE_SAVE_DATA_KEY, *text, _pSaveDataGroup().get());
        engine::Log::Warning(Tag("Load: the unreadable text is kept under \"") + UNREADABLE_SAVE_DATA_KEY + "\"");
        return;
    }
    // FromJson fills in only the expiry texts; this turns them into the dates that Update
    // compares, so it must run before the swap.
    read->Initialise();
    S().eventSystem = std::move(read);
}

void TimedEventController::Save() {
    if (!S().eventSystem) return;
    SaveDataFacade::SetString(SAVE_DATA_KEY, S().eventSystem->ToJson(), _pSaveDataGroup().get());
}

// ---- operations ----

void TimedEventController::StartEvent(ITimedEvent* timedEvent, double duration) {
    if (!timedEvent) return;
    EnsureInstance();
    // An event already running keeps its expiry, since the system's own StartEvent would overwrite
    // it.
    if (_pEventSystem().IsEventActive(timedEvent->_pTimedEventId())) return;
    _pEventSystem().StartEvent(timedEvent->_pTimedEventId(), duration);
}

void TimedEventController::AddToEventTime(ITimedEvent* timedEvent, double additionalTime) {
    if (!timedEvent) return;
    EnsureInstance();
    if (IsEventActive(timedEvent)) {
        // With 600 s left and 300 s added, the event restarts with 900 s. An event that is not
        // active starts with the added time alone.
        additionalTime += GetRemaingEventTime(timedEvent).TotalSeconds();
        _pEventSystem().ForceEventFinished(timedEvent, false);
    }
    StartEvent(timedEvent, additionalTime);
}

void TimedEventController::DeductFromEventTime(ITimedEvent* timedEvent, double deductedTime) {
    if (!timedEvent) return;
    EnsureInstance();
    if (!IsEventActive(timedEvent)) return;
    // With 100 s left and 130 s deducted this is -30, so the event restarts with an expiry 30 s in
    // the past and completes at the next Update that finds a callback for it.
    const double remaining = GetRemaingEventTime(timedEvent).TotalSeconds() - deductedTime;
    // The event has to be inactive before StartEvent, which ignores active ones; false keeps its
    // completion callback from running for a mere change of time.
    _pEventSystem().ForceEventFinished(timedEvent, false);
    StartEvent(timedEvent, remaining);
}

void TimedEventController::RegisterTimedEvent(ITimedEvent* timedEvent, std::function<void()> onComplete) {
    if (!timedEvent) return;
    EnsureInstance();
    _pEventSystem().RegisterEvent(timedEvent, std::move(onComplete));
}

void TimedEventController::UnRegisterTimedEvent(ITimedEvent* timedEvent) { _pEventSystem().UnRegisterEvent(timedEvent); }

void TimedEventController::ForceEventFinished(ITimedEvent* timedEvent, bool invokeComplete) {
    _pEventSystem().ForceEventFinished(timedEvent, invokeComplete);
}

bool TimedEventController::IsEventActive(ITimedEvent* timedEvent) {
    return timedEvent && _pEventSystem().IsEventActive(timedEvent->_pTimedEventId());
}

engine::TimeSpan TimedEventController::GetRemaingEventTime(ITimedEvent* timedEvent) {
    const TimedEventSystem::EventItem* item =
        timedEvent ? _pEventSystem().TryGetEventItem(timedEvent->_pTimedEventId()) : nullptr;
    // With no such event the expiry is the minimum date, which makes the result a large negative
    // span. Callers that need to tell this from an overdue event must check IsEventActive.
    const engine::DateTime expiry = item ? item->GetExpiryDateTime() : engine::DateTime::MinValue();
    return expiry - InternetTime::_pFallbackUtcNow();
}

std::string TimedEventController::GetRemainingTimeFormatted(ITimedEvent* timedEvent) {
    const TimedEventSystem::EventItem* item =
        timedEvent ? _pEventSystem().TryGetEventItem(timedEvent->_pTimedEventId()) : nullptr;
    if (!item || item->_hasExpired || !item->_isActive || item->_expiryDateTimeStr.empty()) return "0s";
    const engine::TimeSpan remaining = GetRemaingEventTime(timedEvent);
    // An overdue event that has not been checked yet reads as done, not as a negative time.
    if (remaining.Ticks() <= 0) return "0s";
    return TimeSpanToFormattedStringStrippedMinimised(remaining);
}

std::string TimedEventController::TimeSpanToFormattedStringStrippedMinimised(engine::TimeSpan span) {
    // The absolute span decides which units appear, while the printed numbers keep their sign: -90
    // s gives "-1m -30s".
    const engine::TimeSpan a = span.Duration();
    std::string out;
    if (a.Days() > 0) out += std::to_string(span.Days()) + "d ";
    if (a.Hours() > 0) out += std::to_string(span.Hours()) + "h ";
    if (a.Minutes() > 0) out += std::to_string(span.Minutes()) + "m ";
    // Seconds are dropped once there is a whole day: 1 day 2 h 3 min 4 s gives "1d 2h 3m". Units
    // that are zero are left out, so 3600 s gives "1h" after the trailing space is removed.
    if (a.Seconds() > 0 && a.Days() == 0) out += std::to_string(span.Seconds()) + "s";
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out.empty() ? "0s" : out;
}

std::vector<TimedEventSystem::EventItem> TimedEventController::GetAllActiveEvents() {
    return _pEventSystem().GetAllActiveEvents();
}

TimedEventController::Stats TimedEventController::EditorGetStats() {
    const TimedEventSystem& s = _pEventSystem();
    return Stats{s._pNumEvents(), s._pNumExpiredEvents(), s._pNumActiveEvents()};
}

std::optional<std::string> TimedEventController::EditorGetEventIdByIndex(int eventIndex) {
    if (TimedEventSystem::EventItem* item = _pEventSystem().GetEventByIndex(eventIndex)) return item->_id;
    return std::nullopt;
}

engine::DateTime TimedEventController::EditorGetEventExpiryByIndex(int eventIndex) {
    if (TimedEventSystem::EventItem* item = _pEventSystem().GetEventByIndex(eventIndex))
        return item->GetExpiryDateTime().ToLocalTime();
    return engine::DateTime();
}

}  // namespace TrelkEngine
