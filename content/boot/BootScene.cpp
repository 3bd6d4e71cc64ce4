/*
 * Builds a small scene that runs start-up as a chain of steps and logs one line when the chain is
 * done. The steps are children of the object that holds the facade, and each FrameDelayStep counts
 * down frames to imitate work. The content step depends on the services step, and StartupReporter
 * hooks the facade's finished event in its Awake.
 */
#include "content/boot/BootScene.h"

#include "engine/log/Log.h"
#include "engine/transform/Transform.h"
#include "shell/startup/InitialisationFacade.h"
#include "shell/startup/StartupComponents.h"

namespace content {

using TrelkEngine::InitialisationState;

namespace {
// Tuning: how many frames each stand-in service takes to come up.
constexpr int kServicesFrames = 3;
constexpr int kContentFrames = 2;
}  // namespace

void FrameDelayStep::startInitialising() {
    _left = _frames;
    _currentState = _left <= 0 ? InitialisationState::FINISHED : InitialisationState::INITIALISING;
}

InitialisationState FrameDelayStep::updateInitialisation() {
    // The count drops only while the step is initialising. A start value of 3 gives INITIALISING
    // on two calls and FINISHED on the third; a value of 0 or less was already FINISHED at the
    // start.
    if (_currentState == InitialisationState::INITIALISING && --_left <= 0) return InitialisationState::FINISHED;
    return _currentState;
}

void StartupReporter::Awake() {
    if (auto* facade = TrelkEngine::InitialisationFacade::_pInstance())
        facade->_pOnFinished().Add([] { engine::Log::Info(kStartupFinishedText); });
}

void BuildBootScene(engine::Scene) {
    auto* root = engine::GameObject::Create("InitialisationFacade");
    root->AddComponent<TrelkEngine::InitialisationFacade>();
    root->AddComponent<TrelkEngine::RunFromMain>();
    root->AddComponent<StartupReporter>();

    auto* boot = engine::GameObject::Create("BootParams", root->transform());
    boot->AddComponent<TrelkEngine::WebGLBootParams>();

    auto* services = engine::GameObject::Create("Services", root->transform())->AddComponent<FrameDelayStep>();
    services->_frames = kServicesFrames;
    auto* contentStep = engine::GameObject::Create("Content", root->transform())->AddComponent<FrameDelayStep>();
    contentStep->_frames = kContentFrames;
    contentStep->_initDepends.push_back(services);
}

}  // namespace content
