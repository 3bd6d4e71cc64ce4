#pragma once
// The persistent start-up facade. Steps queue themselves with it; its job
// manager runs them once the facade has started, one pass per frame, and the
// one-shot finished callbacks run when every step has finished.

#include <memory>
#include <vector>

#include "core/patterns/TrelkMonoSingleton.h"
#include "engine/event/Event.h"
#include "shell/startup/JobManager.h"

namespace TrelkEngine {

class InitialisationObject;

class InitialisationFacade : public TrelkMonoSingleton<InitialisationFacade>, public JobManager::IOwner {
public:
    static constexpr bool DO_DEBUG = false;

    // Editor setting: numbered steps run in the numeric order of their names, as a chain.
    bool _orderByNumberPrefix = false;

    // One-shot: cleared when they have run.
    engine::Event<>& _pOnFinished() { return *_onFinished; }
    bool _pHasFinished() const { return !_jobManager || _jobManager->_pHasAllJobsFinished(); }

    void addToQueue(InitialisationObject* obj);
    void removeFromQueue(InitialisationObject* obj);

    // ---- JobManager::IOwner ----
    std::string _pName() const override { return "InitialisationFacade"; }
    bool _pCanStartJobs() const override { return _hasStarted; }

    const std::vector<InitialisationObject*>& objects() const { return _objects; }
    JobManager* jobManager() const { return _jobManager.get(); }
    float _pQueueStartTime() const { return _queueStartTime; }

    // Orders two step names by their dot-separated number prefixes (<0, 0, >0).
    static int CompareByNumberPrefix(const std::string& a, const std::string& b);

protected:
    void OnInitialise() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void DoOrderByNumberPrefix();
    void OnAllJobsFinished();

    float _queueStartTime = 0.0f;
    // Separate from the start time, which may read 0 on a clock that starts at 0.
    bool _hasStarted = false;
    std::unique_ptr<JobManager> _jobManager;
    std::vector<InitialisationObject*> _objects;
    std::unique_ptr<engine::Event<>> _onFinished = std::make_unique<engine::Event<>>();
};

}  // namespace TrelkEngine
