#pragma once
// What a feature implements to own a timed event; events are matched by id
// (exact, case-sensitive).

#include <functional>
#include <string>

namespace TrelkEngine {

class ITimedEvent {
public:
    virtual ~ITimedEvent() = default;
    virtual std::string _pTimedEventId() const = 0;
    virtual void StartTimedEvent(ITimedEvent* timedEvent, double duration) = 0;
    virtual void RegisterTimedEvent(ITimedEvent* timedEvent, std::function<void()> onComplete) = 0;
    virtual void UnRegisterTimedEvent(ITimedEvent* timedEvent) = 0;
};

}  // namespace TrelkEngine
