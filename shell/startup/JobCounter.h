#pragma once
// Counts outstanding asynchronous jobs and calls back when the count returns to zero.

#include <functional>

#include "engine/event/Event.h"

namespace TrelkEngine {

class JobCounter {
public:
    using Callback = std::function<void()>;

    JobCounter(Callback onBegin, Callback onEnd) : _onBegin(std::move(onBegin)), _onEnd(std::move(onEnd)) {}
    explicit JobCounter(Callback onEnd) : _onEnd(std::move(onEnd)) {}
    JobCounter() = default;

    // At count 0: drops stale one-shot callbacks, then calls onBegin. Then queues `onEnd` and counts one up.
    void BeginJob(Callback onEnd = nullptr);
    // Never below 0; on reaching 0 runs the one-shot callbacks (taken first), then onEnd.
    void EndJob();
    bool _pHasJobs() const { return _count > 0; }
    std::int32_t count() const { return _count; }

private:
    std::int32_t _count = 0;
    Callback _onBegin;
    Callback _onEnd;
    std::vector<Callback> _onNextEnd;
};

}  // namespace TrelkEngine
