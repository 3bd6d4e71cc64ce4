#pragma once
// The static entry to timed events, and the hidden object "TimedEventManager"
// (kept across scene loads) that checks expiry every frame and keeps the
// events in save data: string "D" of group "TEC", read once when the object
// is made and written at every save.
//
//   TimedEventController::StartEvent(&chest, 3600);               // one hour
//   TimedEventController::RegisterTimedEvent(&chest, [] { Open(); });
//   std::string left = TimedEventController::GetRemainingTimeFormatted(&chest);  // "59m 58s"
//
// A second controller logs an error and destroys itself. A stored record that
// is not JSON or has the wrong shape is logged and the events start empty.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Script.h"
#include "engine/text/DateTime.h"
#include "engine/text/TimeSpan.h"
#include "persistence/time/ITimedEvent.h"
#include "persistence/time/TimedEventSystem.h"

namespace TrelkEngine {

class ISaveDataGroup;

class TimedEventController : public engine::Script {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[TimedEventController] ";
    static constexpr const char* SAVE_DATA_GROUP_ID = "TEC";
    static constexpr const char* SAVE_DATA_KEY = "D";
    // An unreadable record is kept here, since the next save writes over "D".
    static constexpr const char* UNREADABLE_SAVE_DATA_KEY = "D_UNREADABLE";
    static constexpr const char* OBJECT_NAME = "TimedEventManager";

    struct Stats {
        int _registered = 0;
        int _expired = 0;
        int _active = 0;
    };

    static void StartEvent(ITimedEvent* timedEvent, double duration);
    static void AddToEventTime(ITimedEvent* timedEvent, double additionalTime);
    static void DeductFromEventTime(ITimedEvent* timedEvent, double deductedTime);
    static void RegisterTimedEvent(ITimedEvent* timedEvent, std::function<void()> onComplete);
    static void UnRegisterTimedEvent(ITimedEvent* timedEvent);
    static void ForceEventFinished(ITimedEvent* timedEvent, bool invokeComplete = true);
    static bool IsEventActive(ITimedEvent* timedEvent);
    static engine::TimeSpan GetRemaingEventTime(ITimedEvent* timedEvent);
    static std::string GetRemainingTimeFormatted(ITimedEvent* timedEvent);
    static std::string TimeSpanToFormattedStringStrippedMinimised(engine::TimeSpan span);
    static std::vector<TimedEventSystem::EventItem> GetAllActiveEvents();
    static Stats EditorGetStats();
    static std::optional<std::string> EditorGetEventIdByIndex(int eventIndex);
    static engine::DateTime EditorGetEventExpiryByIndex(int eventIndex);

    static TimedEventController* _pInstance();
    static TimedEventSystem& _pEventSystem();
    static std::shared_ptr<ISaveDataGroup> _pSaveDataGroup();

protected:
    void Awake() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    static void EnsureInstance();
    void Initialise();
    static void Load();
    static void Save();
};

}  // namespace TrelkEngine
