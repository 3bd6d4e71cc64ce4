#include "shell/startup/InitialisationObject.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "shell/startup/InitialisationFacade.h"

namespace TrelkEngine {

void InitialisationObject::AddInitialisationDependency(InitialisationObject* newDep) {
    if (std::find(_initDepends.begin(), _initDepends.end(), newDep) != _initDepends.end()) return;
    if (_currentState == InitialisationState::FINISHED)
        engine::Log::Warning(
            "[InitialisationObject] Adding dependency: New dependency will have no effect because initialisaion has "
            "already finished",
            this);
    _initDepends.push_back(newDep);
}

std::string InitialisationObject::_pName() const { return gameObject() ? gameObject()->name() : name(); }

bool InitialisationObject::Start() {
    startInitialising();
    return _currentState != InitialisationState::WAITING_TO_START;
}

void InitialisationObject::Update() { _currentState = updateInitialisation(); }

void InitialisationObject::Awake() {
    if (InitialisationFacade* facade = InitialisationFacade::_pInstance()) facade->addToQueue(this);
    // A step the facade already started (it sat on an inactive child) keeps its progress.
}

void InitialisationObject::OnDestroy() {
    _currentState = InitialisationState::FINISHED;
    if (_queued && InitialisationFacade::_pExists()) InitialisationFacade::_pInstance()->removeFromQueue(this);
}

void InitialisationObject::OnDetaching() {
    // Steps that never woke get no destroy callback; they must still leave the queue.
    if (_queued && InitialisationFacade::_pExists()) InitialisationFacade::_pInstance()->removeFromQueue(this);
    _queued = false;
}

}  // namespace TrelkEngine
