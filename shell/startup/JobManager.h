#pragma once
// Runs jobs with dependencies between them, one pass per call of Update:
// starts jobs whose dependencies have finished, updates running ones,
// finishes those that report completion, and announces when all are done.

#include <map>
#include <string>
#include <vector>

#include "engine/event/Event.h"

namespace TrelkEngine {

class JobManager {
public:
    static constexpr const char* LOG_TAG = "[JobManager] ";

    enum class EJobState : std::int32_t { NULL_ = 0, WAITING_TO_START = 1, RUNNING = 2, WAITING_TO_FINISH = 3, FINISHED = 4 };

    class IOwner {
    public:
        virtual ~IOwner() = default;
        virtual std::string _pName() const = 0;
        virtual bool _pCanStartJobs() const = 0;
    };

    class IJob {
    public:
        virtual ~IJob() = default;
        virtual std::string _pName() const = 0;
        // True when the job has actually started; false tries again next pass.
        virtual bool Start() = 0;
        virtual void Update() = 0;
        virtual bool _pIsFinished() const = 0;
    };

    struct JobData {
        EJobState _state = EJobState::NULL_;
        std::vector<JobData*> _dependencies;
        bool _pHasUnfinishedDependencies() const;
    };

    JobManager() = default;
    explicit JobManager(IOwner* owner);
    JobManager(const JobManager&) = delete;
    JobManager& operator=(const JobManager&) = delete;

    void RegisterJob(IJob* job, bool enable);
    void EnableJob(IJob* job);
    void UnregisterJob(IJob* job);
    void AddDependency(IJob* job, IJob* dep);
    void RemoveDependency(IJob* job, IJob* dep);
    void RemoveDependency(IJob* dep);
    void Update();

    bool _pHasAllJobsFinished() const { return _numUnfinishedJobs == 0; }
    std::string _pOwnerName() const;
    std::string _pLogTag() const { return "[JobManager:" + _pOwnerName() + "] "; }

    engine::Event<IJob*>& _pOnJobStarting() { return _onJobStarting; }
    engine::Event<IJob*>& _pOnJobStarted() { return _onJobStarted; }
    engine::Event<IJob*>& _pOnJobFinished() { return _onJobFinished; }
    engine::Event<>& _pOnAllJobsFinished() { return _onAllJobsFinished; }

    // Read-only views for reports and tests.
    const std::vector<IJob*>& jobs() const { return _jobs; }
    const JobData* FindJobData(IJob* job) const;
    int numUnfinishedJobs() const { return _numUnfinishedJobs; }

private:
    JobData* FindJobData(IJob* job);
    void UpdateJobs();
    void UpdateJob(IJob* job, JobData& data);
    void CheckStartJob(IJob* job, JobData& data);
    bool CanJobStart(const JobData& data) const;
    void CheckFinishJob(IJob* job, JobData& data);
    bool CanJobFinish(const JobData& data) const;

    IOwner* _owner = nullptr;
    std::vector<IJob*> _jobs;
    // Per-job bookkeeping; node-based, so JobData addresses stay put for dependency lists.
    std::map<IJob*, JobData> _jobDataDict;
    engine::Event<IJob*> _onJobStarting;
    engine::Event<IJob*> _onJobStarted;
    engine::Event<IJob*> _onJobFinished;
    engine::Event<> _onAllJobsFinished;
    std::int32_t _numUnfinishedJobs = 0;
};

}  // namespace TrelkEngine
