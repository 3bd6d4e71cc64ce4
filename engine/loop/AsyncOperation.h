#pragma once
// An operation that completes over several frames (scene loads, web requests).
// Polled by the loop; `completed` is raised once, at the frame point where the
// operation finishes.

#include <memory>

#include "engine/event/Event.h"

namespace engine {

class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
public:
    virtual ~AsyncOperation() = default;

    bool isDone() const { return done_; }
    float progress() const { return progress_; }
    bool allowSceneActivation() const { return allowActivation_; }
    void allowSceneActivation(bool v) { allowActivation_ = v; }
    int priority() const { return priority_; }
    void priority(int v) { priority_ = v; }

    Event<AsyncOperation*> completed;

    // Called by owners of the operation.
    void SetProgress(float p) { progress_ = p; }
    void Finish() {
        if (done_) return;
        done_ = true;
        progress_ = 1.0f;
        completed.Invoke(this);
    }

private:
    bool done_ = false;
    bool allowActivation_ = true;
    float progress_ = 0.0f;
    int priority_ = 0;
};

}  // namespace engine
