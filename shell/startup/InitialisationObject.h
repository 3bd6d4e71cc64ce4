#pragma once
// Base of a start-up step. A step queues itself with the initialisation facade
// when it is created, names the steps it waits for in _initDepends, and is run
// as a job: startInitialising once its dependencies have finished, then
// updateInitialisation every frame until it returns FINISHED.

#include <string>
#include <vector>

#include "engine/object/Script.h"
#include "shell/startup/InitialisationState.h"
#include "shell/startup/JobManager.h"

namespace TrelkEngine {

class InitialisationObject : public engine::Script, public JobManager::IJob {
public:
    // Editor-set: the steps this one waits for.
    std::vector<InitialisationObject*> _initDepends;

    void AddInitialisationDependency(InitialisationObject* newDep);
    InitialisationState _pInitialisationState() const { return _currentState; }

    // ---- JobManager::IJob ----
    std::string _pName() const override;
    bool Start() override;
    void Update() override;
    bool _pIsFinished() const override { return _currentState == InitialisationState::FINISHED; }

protected:
    // Creation and destruction hooks: overrides call these first.
    void Awake() override;
    void OnDestroy() override;
    void OnDetaching() override;

    virtual void startInitialising() {}
    virtual InitialisationState updateInitialisation() { return _currentState; }

    InitialisationState _currentState = InitialisationState::WAITING_TO_START;

private:
    friend class InitialisationFacade;
    bool _queued = false;  // known to the facade's job manager
};

}  // namespace TrelkEngine
