/*
 * Overlapping jobs share one begin callback and one end callback.
 */
#include "shell/startup/JobCounter.h"

namespace TrelkEngine {

void JobCounter::BeginJob(Callback onEnd) {
    if (_count == 0) {
        _onNextEnd.clear();
        if (_onBegin) _onBegin();
    }
    if (onEnd) _onNextEnd.push_back(std::move(onEnd));
    ++_count;
}

void JobCounter::EndJob() {
    if (_count == 0) return;
    if (--_count > 0) return;
    std::vector<Callback> once;
    // The swap keeps this loop valid when a callback begins another job, which alters _onNextEnd.
    once.swap(_onNextEnd);
    for (auto& cb : once) cb();
    if (_onEnd) _onEnd();
}

}  // namespace TrelkEngine
