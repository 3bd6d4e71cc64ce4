#include "persistence/time/TimedEventSystem.h"

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/text/Culture.h"
#include "engine/text/NumberText.h"
#include "persistence/time/InternetTime.h"

namespace TrelkEngine {

namespace {

// The record is an object holding an array of flat objects: three levels.
constexpr int kRecordDepth = 3;

engine::DateTime UtcNow() { return InternetTime::_pFallbackUtcNow(); }

std::string Text(engine::DateTime utc) { return utc.ToString("G", engine::Culture::Invariant()); }

engine::DateTime Parse(std::string_view text) {
    engine::DateTime result;
    if (!engine::DateTime::TryParse(text, result, engine::Culture::Invariant())) return engine::DateTime::MinValue();
    return engine::DateTime::SpecifyKind(result, engine::DateTimeKind::Utc);
}

}  // namespace

// ---- items ----

void TimedEventSystem::EventItem::SetExpiryDateTime(engine::DateTime utc) {
    _expiryDateTimeStr = Text(utc);
    _expiryDate = Parse(_expiryDateTimeStr);
}

void TimedEventSystem::EventItem::Initialise() {
    if (!_expiryDateTimeStr.empty()) _expiryDate = Parse(_expiryDateTimeStr);
}

int TimedEventSystem::_pNumActiveEvents() const {
    int n = 0;
    for (const auto& e : _eventItems) n += e._isActive;
    return n;
}

int TimedEventSystem::_pNumExpiredEvents() const {
    int n = 0;
    for (const auto& e : _eventItems) n += e._hasExpired;
    return n;
}

TimedEventSystem::EventItem& TimedEventSystem::FindOrAdd(const std::string& id) {
    if (EventItem* item = TryGetEventItem(id)) return *item;
    _eventItems.emplace_back();
    _eventItems.back()._id = id;
    return _eventItems.back();
}

TimedEventSystem::EventItem* TimedEventSystem::TryGetEventItem(const std::string& id) {
    for (auto& e : _eventItems)
        if (e._id == id) return &e;
    return nullptr;
}

const TimedEventSystem::EventItem* TimedEventSystem::TryGetEventItem(const std::string& id) const {
    for (const auto& e : _eventItems)
        if (e._id == id) return &e;
    return nullptr;
}

TimedEventSystem::EventItem* TimedEventSystem::GetEventByIndex(int index) {
    if (index < 0 || index >= _pNumEvents()) return nullptr;
    return &_eventItems[static_cast<std::size_t>(index)];
}

// ---- operations ----

void TimedEventSystem::StartEvent(const std::string& id, double duration) {
    engine::Log::Info(std::string(DEBUG_LOG_PREFIX) + " StartEvent - id: " + id + ", duration: " +
                      engine::DoubleToString(duration) + " secs");
    EventItem& item = FindOrAdd(id);
    item.SetExpiryDateTime(UtcNow().AddSeconds(duration));
    item._hasExpired = false;
    item._isActive = true;
    _onAnyEventStart.Invoke(id);
}

void TimedEventSystem::RegisterEvent(ITimedEvent* timedEvent, std::function<void()> onComplete) {
    if (!timedEvent) return;
    const std::string id = timedEvent->_pTimedEventId();
    engine::Log::Info(std::string(DEBUG_LOG_PREFIX) + " RegisterEvent - id: " + id);
    FindOrAdd(id)._onComplete = std::move(onComplete);
}

void TimedEventSystem::UnRegisterEvent(ITimedEvent* timedEvent) {
    if (!timedEvent) return;
    const std::string id = timedEvent->_pTimedEventId();
    engine::Log::Info(std::string(DEBUG_LOG_PREFIX) + " UnRegisterEvent - id: " + id);
    if (EventItem* item = TryGetEventItem(id)) item->_onComplete = nullptr;
}

void TimedEventSystem::ForceEventFinished(ITimedEvent* timedEvent, bool invokeComplete) {
    if (!timedEvent) return;
    EventItem& item = FindOrAdd(timedEvent->_pTimedEventId());
    if (!item._isActive) return;
    item.SetExpiryDateTime(UtcNow());
    item._hasExpired = true;
    item._isActive = false;
    if (invokeComplete && item._onComplete) {
        auto cb = item._onComplete;  // the callback may start events: the list may grow
        cb();
    }
}

bool TimedEventSystem::HasEventExpired(const std::string& id) const {
    const EventItem* item = TryGetEventItem(id);
    return item && item->_hasExpired;
}

bool TimedEventSystem::IsEventActive(const std::string& id) const {
    const EventItem* item = TryGetEventItem(id);
    return item && item->_isActive;
}

engine::DateTime TimedEventSystem::GetEventExpiryDateTime(const std::string& id) const {
    const EventItem* item = TryGetEventItem(id);
    return item ? item->GetExpiryDateTime().ToLocalTime() : engine::DateTime();
}

std::vector<TimedEventSystem::EventItem> TimedEventSystem::GetAllActiveEvents() const {
    std::vector<EventItem> out;
    for (const auto& e : _eventItems)
        if (e._isActive) out.push_back(e);
    return out;
}

void TimedEventSystem::Initialise() {
    for (auto& e : _eventItems) e.Initialise();
}

void TimedEventSystem::Update() {
    const engine::DateTime now = UtcNow();
    // By index: a callback may start new events.
    for (std::size_t i = 0; i < _eventItems.size(); ++i) {
        EventItem& item = _eventItems[i];
        if (!item._onComplete || item._hasExpired || !item._isActive || now < item.GetExpiryDateTime()) continue;
        auto cb = item._onComplete;
        const std::string id = item._id;
        cb();
        EventItem& after = _eventItems[i];  // the list may have grown
        after._hasExpired = true;
        after._isActive = false;
        _onAnyEventEnd.Invoke(id);
    }
}

// ---- the record ----

namespace {

// A JSON string literal, escaped as the standard asks (quotes, backslashes, control characters).
void AppendJsonString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            out += "\\u00";
            out += kHex[u >> 4];
            out += kHex[u & 15];
        } else {
            out += c;
        }
    }
    out += '"';
}

}  // namespace

std::string TimedEventSystem::ToJson() const {
    std::string out;
    out.reserve(32 + _eventItems.size() * 96);
    out += "{\"_eventItems\":[";
    for (std::size_t i = 0; i < _eventItems.size(); ++i) {
        const EventItem& e = _eventItems[i];
        if (i > 0) out += ',';
        out += "{\"_id\":";
        AppendJsonString(out, e._id);
        out += ",\"_expiryDateTimeStr\":";
        AppendJsonString(out, e._expiryDateTimeStr);
        out += ",\"_hasExpired\":";
        out += e._hasExpired ? "true" : "false";
        out += ",\"_isActive\":";
        out += e._isActive ? "true" : "false";
        out += '}';
    }
    out += "]}";
    return out;
}

bool TimedEventSystem::FromJson(std::string_view text) {
    const std::string tag = std::string(DEBUG_LOG_PREFIX) + "FromJson: ";
    if (text.size() > kMaxRecordBytes) {
        engine::Log::Error(tag + "the record is over " + std::to_string(kMaxRecordBytes) + " bytes; starting empty");
        return false;
    }
    bool tooDeep = false;
    const auto limit = [&tooDeep](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        if ((event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start) &&
            depth + 1 > kRecordDepth)
            tooDeep = true;
        return !tooDeep;
    };
    const nlohmann::json doc = nlohmann::json::parse(text, limit, false);
    if (tooDeep || doc.is_discarded() || !doc.is_object()) {
        engine::Log::Error(tag + (tooDeep ? "the record is nested too deep" : "the record is not a JSON object"));
        return false;
    }
    const auto items = doc.find("_eventItems");
    if (items == doc.end() || !items->is_array()) {
        engine::Log::Error(tag + "the record has no _eventItems array");
        return false;
    }
    std::vector<EventItem> read;
    read.reserve(items->size());
    for (const auto& j : *items) {
        const auto id = j.is_object() ? j.find("_id") : j.end();
        const auto expiry = j.is_object() ? j.find("_expiryDateTimeStr") : j.end();
        const auto expired = j.is_object() ? j.find("_hasExpired") : j.end();
        const auto active = j.is_object() ? j.find("_isActive") : j.end();
        if (!j.is_object() || id == j.end() || !id->is_string() || expiry == j.end() || !expiry->is_string() ||
            expired == j.end() || !expired->is_boolean() || active == j.end() || !active->is_boolean()) {
            engine::Log::Error(tag + "an event item has the wrong shape");
            return false;
        }
        EventItem item;
        item._id = id->get<std::string>();
        item._expiryDateTimeStr = expiry->get<std::string>();
        item._hasExpired = expired->get<bool>();
        item._isActive = active->get<bool>();
        read.push_back(std::move(item));
    }
    _eventItems = std::move(read);
    return true;
}

}  // namespace TrelkEngine
