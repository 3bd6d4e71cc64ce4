/*
 * Holds timed events as a list of items found by id, each with an expiry, two state flags and an
 * optional completion callback. StartEvent sets the expiry, and Update later finds the items that
 * are due, runs their callbacks and marks them expired. The callbacks are not part of the JSON
 * record, so after a load they have to be registered again before Update can complete anything.
 * Reading goes through a streaming parser handler that accepts or refuses the record as a whole;
 * Initialise must follow a successful FromJson to rebuild the dates from their texts.
 */
#include "persistence/time/TimedEventSystem.h"

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/text/JsonLimits.h"
#include "engine/text/Culture.h"
#include "engine/text/NumberText.h"
#include "persistence/time/InternetTime.h"

namespace TrelkEngine {

namespace {

// Expiries are stored and compared in UTC, so a change of time zone or daylight saving does not
// move them.
engine::DateTime UtcNow() { return InternetTime::_pFallbackUtcNow(); }

std::string Text(engine::DateTime utc) { return utc.ToString("G", engine::Culture::Invariant()); }

// Unreadable text becomes the minimum date, which makes an active event due at once instead of
// never.
engine::DateTime Parse(std::string_view text) {
    engine::DateTime result;
    if (!engine::DateTime::TryParse(text, result, engine::Culture::Invariant())) return engine::DateTime::MinValue();
    // The text was written from a UTC time, so the result is only marked as UTC; converting it
    // would shift the hours.
    return engine::DateTime::SpecifyKind(result, engine::DateTimeKind::Utc);
}

}  // namespace

// ---- items ----

void TimedEventSystem::EventItem::SetExpiryDateTime(engine::DateTime utc) {
    _expiryDateTimeStr = Text(utc);
    // The date is read back from the text just written, so memory holds exactly what a reload
    // would give, including any precision the text drops.
    _expiryDate = Parse(_expiryDateTimeStr);
}

void TimedEventSystem::EventItem::Initialise() {
    // An item that was registered but never started has no expiry text, and its date is left as it
    // is.
    if (!_expiryDateTimeStr.empty()) _expiryDate = Parse(_expiryDateTimeStr);
}

int TimedEventSystem::_pNumActiveEvents() const {
    int n = 0;
    // Each flag adds 0 or 1. An item that was only registered has neither flag set by that, so the
    // active and expired counts need not add up to the number of items.
    for (const auto& e : _eventItems) n += e._isActive;
    return n;
}

int TimedEventSystem::_pNumExpiredEvents() const {
    int n = 0;
    for (const auto& e : _eventItems) n += e._hasExpired;
    return n;
}

// The reference points into the list and may dangle once another item is added, so finish with it
// before calling anything that could add one.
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
    // An existing item is reused with its callback, so registering before or after the start both
    // work. A running event simply gets the new expiry.
    EventItem& item = FindOrAdd(id);
    item.SetExpiryDateTime(UtcNow().AddSeconds(duration));
    item._hasExpired = false;
    item._isActive = true;
    // Listeners are told last, when the item already reads as active; they may add items, so the
    // reference is not used after this.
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
    // Only the callback goes. The event keeps its expiry and flags, but Update will not complete
    // it until a callback is registered again.
    if (EventItem* item = TryGetEventItem(id)) item->_onComplete = nullptr;
}

void TimedEventSystem::ForceEventFinished(ITimedEvent* timedEvent, bool invokeComplete) {
    if (!timedEvent) return;
    EventItem& item = FindOrAdd(timedEvent->_pTimedEventId());
    if (!item._isActive) return;
    item.SetExpiryDateTime(UtcNow());
    // The flags change before the callback runs, so a callback that starts this same event again
    // finds it inactive, and the new run stands. This path does not raise _onAnyEventEnd, even
    // when the callback is invoked.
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
    // The time is taken once, so every item in this pass, including those added by callbacks, is
    // measured against the same moment.
    const engine::DateTime now = UtcNow();
    // By index: a callback may start new events.
    for (std::size_t i = 0; i < _eventItems.size(); ++i) {
        EventItem& item = _eventItems[i];
        // An overdue event without a callback is passed over and stays active. That is how an
        // event that ran out while the program was closed still completes after a load: it waits
        // here until its owner registers.
        if (!item._onComplete || item._hasExpired || !item._isActive || now < item.GetExpiryDateTime()) continue;
        // The callback and the id are copied because the call may grow the list and leave item
        // dangling, or may unregister the very function that is running.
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
        // Where char is signed, bytes of 0x80 and above are negative and would pass the control
        // character test below; as unsigned they are copied through unchanged.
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
    // A rough size to save reallocations; longer ids only make the string grow.
    out.reserve(32 + _eventItems.size() * 96);
    out += "{\"_eventItems\":[";
    for (std::size_t i = 0; i < _eventItems.size(); ++i) {
        const EventItem& e = _eventItems[i];
        if (i > 0) out += ',';
        // These four member names must match those in RecordReader::key, which refuses an item
        // lacking any of them. Items without an expiry are written too, with an empty text.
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

namespace {

// Reads the record straight into items as the parser walks it (no document is
// built). It keeps the rules of a document read: the last of a repeated member
// wins, members it does not know are skipped, and every problem is kept until
// the end, so a text is judged as a whole.
class RecordReader {
public:
    using Item = TimedEventSystem::EventItem;
    using Json = nlohmann::json;

    std::vector<Item> items;   // of the last "_eventItems" array
    bool tooDeep = false;
    bool topIsObject = false;
    bool hasItems = false;     // the last "_eventItems" member was an array
    bool badItem = false;      // an element of that array was not an item

    bool null() { return Scalar(Kind::Other); }
    bool boolean(bool v) {
        flag_ = v;
        return Scalar(Kind::Bool);
    }
    bool number_integer(Json::number_integer_t) { return Scalar(Kind::Other); }
    bool number_unsigned(Json::number_unsigned_t) { return Scalar(Kind::Other); }
    bool number_float(Json::number_float_t, const Json::string_t&) { return Scalar(Kind::Other); }
    bool string(Json::string_t& v) {
        text_ = &v;
        return Scalar(Kind::String);
    }
    bool binary(Json::binary_t&) { return Scalar(Kind::Other); }

    bool start_object(std::size_t) {
        // The depth is still that of the parent here, so 0 means the top value. ContainerValue
        // relies on this too and must run before Enter.
        if (depth_.depth() == 0) topIsObject = true;
        else ContainerValue(true);
        if (!depth_.Enter()) return TooDeep();
        return true;
    }
    bool end_object() {
        // An item is judged only when its object closes, since its members may come in any order
        // and may repeat.
        if (depth_.depth() == kItemDepth && inItem_) {
            inItem_ = false;
            if (seen_ == kAllFields) items.push_back(std::move(item_));
            else badItem = true;
        }
        depth_.Leave();
        return true;
    }
    bool start_array(std::size_t) {
        if (depth_.depth() > 0) ContainerValue(false);
        if (!depth_.Enter()) return TooDeep();
        return true;
    }
    bool end_array() {
        if (depth_.depth() == kItemDepth - 1 && inItems_) inItems_ = false;
        depth_.Leave();
        return true;
    }
    bool key(Json::string_t& k) {
        if (depth_.depth() == 1 && topIsObject) {
            // Only a member of the top object counts; the same name deeper down is ignored. A
            // repeat discards what the earlier array gave, its bad items included.
            itemsKey_ = k == "_eventItems";
            if (itemsKey_) {
                items.clear();
                hasItems = badItem = false;
            }
        } else if (depth_.depth() == kItemDepth && inItem_) {
            // The number is also the bit position in seen_, and Scalar relies on the two texts
            // coming before the two flags.
            field_ = k == "_id"                   ? 0
                     : k == "_expiryDateTimeStr" ? 1
                     : k == "_hasExpired"        ? 2
                     : k == "_isActive"          ? 3
                                                 : -1;
        }
        return true;
    }
    // Returning false makes sax_parse report failure, so malformed text ends in FromJson's error
    // path and not in an exception.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    // The record's levels: the object, its items array, one item.
    static constexpr int kItemDepth = 3;
    // One bit for each of the four fields: 1 + 2 + 4 + 8.
    static constexpr unsigned kAllFields = 15;
    enum class Kind { Bool, String, Other };

    bool TooDeep() {
        tooDeep = true;
        return false;
    }
    // A container opening as a value: of "_eventItems", or of an element of it.
    void ContainerValue(bool isObject) {
        if (depth_.depth() == 1 && itemsKey_) {
            // The key's value has now been met, so the mark is cleared. An object in place of the
            // array leaves hasItems false.
            itemsKey_ = false;
            hasItems = inItems_ = !isObject;
        } else if (depth_.depth() == kItemDepth - 1 && inItems_) {
            if (isObject) {
                inItem_ = true;
                // Starting from a new item keeps a field of the previous one from filling a gap in
                // this one.
                item_ = Item{};
                seen_ = 0;
            } else {
                badItem = true;
            }
        }
    }
    bool Scalar(Kind kind) {
        if (depth_.depth() == 1 && itemsKey_) {
            itemsKey_ = false;
            hasItems = false;
        } else if (depth_.depth() == kItemDepth - 1 && inItems_) {
            badItem = true;
        } else if (depth_.depth() == kItemDepth && inItem_ && field_ >= 0) {
            const unsigned bit = 1u << field_;
            const bool wantsText = field_ < 2;
            if (kind != (wantsText ? Kind::String : Kind::Bool)) {
                // For example, "_id":"a" followed by "_id":5 clears bit 1, and a complete item
                // would end with 14 instead of 15 and be refused. A later "_id" with a string sets
                // the bit again.
                seen_ &= ~bit;  // the last of a repeated member decides
                return true;
            }
            seen_ |= bit;
            switch (field_) {
                // The text belongs to the parser and is only good during this call, so it is moved
                // out at once.
                case 0: item_._id = std::move(*text_); break;
                case 1: item_._expiryDateTimeStr = std::move(*text_); break;
                case 2: item_._hasExpired = flag_; break;
                default: item_._isActive = flag_; break;
            }
        }
        return true;
    }

    // The limit equals the depth of an item, so an object or array inside an item is refused as
    // too deep, even under a member name that is not known.
    engine::JsonDepth depth_{kItemDepth};
    bool itemsKey_ = false;  // the top-level member being read is "_eventItems"
    bool inItems_ = false;   // inside that array
    bool inItem_ = false;    // inside one of its objects
    int field_ = -1;
    unsigned seen_ = 0;      // fields of the item read with the right type
    Item item_;
    bool flag_ = false;
    Json::string_t* text_ = nullptr;
};

}  // namespace

bool TimedEventSystem::FromJson(std::string_view text) {
    const std::string tag = std::string(DEBUG_LOG_PREFIX) + "FromJson: ";
    // The size is checked before parsing, so an oversized record costs no parsing work.
    if (text.size() > kMaxRecordBytes) {
        engine::Log::Error(tag + "the record is over " + std::to_string(kMaxRecordBytes) + " bytes; starting empty");
        return false;
    }
    RecordReader reader;
    const bool parsed = nlohmann::json::sax_parse(text, &reader);
    // Stopping at the depth limit also makes sax_parse return false, so tooDeep is looked at first
    // to log the right reason.
    if (reader.tooDeep || !parsed || !reader.topIsObject) {
        engine::Log::Error(tag + (reader.tooDeep ? "the record is nested too deep" : "the record is not a JSON object"));
        return false;
    }
    if (!reader.hasItems) {
        engine::Log::Error(tag + "the record has no _eventItems array");
        return false;
    }
    if (reader.badItem) {
        engine::Log::Error(tag + "an event item has the wrong shape");
        return false;
    }
    // The list is replaced only after every check has passed, so a refused record leaves the
    // present events as they were. The new items carry no callbacks.
    _eventItems = std::move(reader.items);
    return true;
}

}  // namespace TrelkEngine
