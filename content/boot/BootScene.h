#pragma once
// The boot scene: the initialisation facade with the start-up steps as its
// children. Its finished callback logs "Start-up finished".

#include "engine/scene/SceneManager.h"
#include "shell/startup/InitialisationObject.h"

namespace content {

inline constexpr const char* kBootSceneName = "Boot";
inline constexpr const char* kStartupFinishedText = "Start-up finished";

void BuildBootScene(engine::Scene scene);

// An authored step that stands for work spread over frames (loading a service, say).
class FrameDelayStep : public TrelkEngine::InitialisationObject {
public:
    int _frames = 1;  // frames of work after the step starts

protected:
    void startInitialising() override;
    TrelkEngine::InitialisationState updateInitialisation() override;

private:
    int _left = 0;
};

// Logs the start-up line once every queued step has finished.
class StartupReporter : public engine::Script {
protected:
    void Awake() override;
};

}  // namespace content
