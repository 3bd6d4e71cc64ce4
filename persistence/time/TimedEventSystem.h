#pragma once
// The timed events: named countdowns to a wall-clock instant measured with
// the network clock's fallback "now", so moving the device clock does not
// shorten them once a server time is known. Items are never removed.
//
// Expiries are UTC instants written as the invariant culture's general
// date-time text (whole seconds), so a zone, daylight-saving or culture
// change cannot shift or lose them; they are local only at the API edge.
// Update checks every active item against now without parsing any text.
//
// The record (ToJson/FromJson) is compact JSON in member order:
//   {"_eventItems":[{"_id":"a","_expiryDateTimeStr":"12/29/2026 15:00:00","_hasExpired":false,"_isActive":true}]}
// FromJson refuses, with an error and no change, a text over kMaxRecordBytes,
// nested deeper than the record, or of another shape.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event/Event.h"
#include "engine/text/DateTime.h"
#include "persistence/time/ITimedEvent.h"

namespace TrelkEngine {

class TimedEventSystem {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[TimedEventSystem] ";
    static constexpr std::size_t kMaxRecordBytes = 8u << 20;

    class EventItem {
    public:
        std::string _id;
        std::string _expiryDateTimeStr;
        bool _hasExpired = false;
        bool _isActive = false;
        std::function<void()> _onComplete;

        // Stores the instant's text (UTC, whole seconds) and keeps it parsed back.
        void SetExpiryDateTime(engine::DateTime utc);
        // The expiry in UTC.
        engine::DateTime GetExpiryDateTime() const { return _expiryDate; }
        void Initialise();

    private:
        engine::DateTime _expiryDate;
    };

    int _pNumEvents() const { return static_cast<int>(_eventItems.size()); }
    int _pNumActiveEvents() const;
    int _pNumExpiredEvents() const;

    void StartEvent(const std::string& id, double duration);
    void RegisterEvent(ITimedEvent* timedEvent, std::function<void()> onComplete);
    void UnRegisterEvent(ITimedEvent* timedEvent);
    void ForceEventFinished(ITimedEvent* timedEvent, bool invokeComplete = true);
    bool HasEventExpired(const std::string& id) const;
    bool IsEventActive(const std::string& id) const;
    // Local at this edge; the default date-time when no item has the id.
    engine::DateTime GetEventExpiryDateTime(const std::string& id) const;
    EventItem* TryGetEventItem(const std::string& id);
    const EventItem* TryGetEventItem(const std::string& id) const;
    EventItem* GetEventByIndex(int index);
    std::vector<EventItem> GetAllActiveEvents() const;
    void Initialise();
    void Update();

    engine::Event<const std::string&>& _OnAnyEventStart() { return _onAnyEventStart; }
    engine::Event<const std::string&>& _OnAnyEventEnd() { return _onAnyEventEnd; }

    std::string ToJson() const;
    // False (logged, nothing changed) when the text is not a record.
    bool FromJson(std::string_view text);

private:
    EventItem& FindOrAdd(const std::string& id);

    std::vector<EventItem> _eventItems;
    engine::Event<const std::string&> _onAnyEventStart;
    engine::Event<const std::string&> _onAnyEventEnd;
};

}  // namespace TrelkEngine
