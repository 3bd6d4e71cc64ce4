/*
 * Keeps a list that fixes the order of a pass and a map that holds each job's state and dependency
 * links. A job moves from NULL_ through waiting and running to finished, and one pass can take it
 * through several of these stages. Callbacks may unregister the job being handled, so its record
 * is looked up again after them. The unfinished count rises when a job is enabled and is recounted
 * by each pass.
 */
#include "shell/startup/JobManager.h"

#include <algorithm>

namespace TrelkEngine {

bool JobManager::JobData::_pHasUnfinishedDependencies() const {
    for (const JobData* d : _dependencies)
        if (d->_state != EJobState::FINISHED) return true;
    return false;
}

JobManager::JobManager(IOwner* owner) : _owner(owner) {}

std::string JobManager::_pOwnerName() const { return _owner ? _owner->_pName() : "[no owner]"; }

JobManager::JobData* JobManager::FindJobData(IJob* job) {
    auto it = _jobDataDict.find(job);
    return it == _jobDataDict.end() ? nullptr : &it->second;
}

const JobManager::JobData* JobManager::FindJobData(IJob* job) const {
    auto it = _jobDataDict.find(job);
    return it == _jobDataDict.end() ? nullptr : &it->second;
}

void JobManager::RegisterJob(IJob* job, bool enable) {
    if (!job) return;
    if (!FindJobData(job)) {
        _jobs.push_back(job);
        _jobDataDict.emplace(job, JobData{});
    }
    if (enable) EnableJob(job);
}

void JobManager::EnableJob(IJob* job) {
    JobData* data = FindJobData(job);
    if (!data || data->_state != EJobState::NULL_) return;
    data->_state = EJobState::WAITING_TO_START;
    ++_numUnfinishedJobs;
}

void JobManager::UnregisterJob(IJob* job) {
    if (!job) return;
    JobData* data = FindJobData(job);
    if (!data) return;
    // Dependency lists hold raw pointers into the map, so they must let go of this record before
    // its node is erased; jobs that waited only for it can then start.
    for (auto& [other, od] : _jobDataDict) {
        if (other == job) continue;
        auto& deps = od._dependencies;
        deps.erase(std::remove(deps.begin(), deps.end(), data), deps.end());
    }
    _jobs.erase(std::remove(_jobs.begin(), _jobs.end(), job), _jobs.end());
    _jobDataDict.erase(job);
}

void JobManager::AddDependency(IJob* job, IJob* dep) {
    if (!job || !dep) return;
    if (!FindJobData(job)) return;
    // A dependency not yet registered enters disabled, in NULL_, and holds the job back until it
    // is enabled and has finished.
    if (!FindJobData(dep)) RegisterJob(dep, false);
    JobData* jd = FindJobData(job);
    JobData* dd = FindJobData(dep);
    if (std::find(jd->_dependencies.begin(), jd->_dependencies.end(), dd) == jd->_dependencies.end())
        jd->_dependencies.push_back(dd);
}

void JobManager::RemoveDependency(IJob* job, IJob* dep) {
    JobData* jd = FindJobData(job);
    JobData* dd = FindJobData(dep);
    if (!jd || !dd) return;
    auto& deps = jd->_dependencies;
    deps.erase(std::remove(deps.begin(), deps.end(), dd), deps.end());
}

void JobManager::RemoveDependency(IJob* dep) {
    for (std::size_t i = 0; i < _jobs.size(); ++i)
        if (_jobs[i] != dep) RemoveDependency(_jobs[i], dep);
}

void JobManager::Update() { UpdateJobs(); }

void JobManager::UpdateJobs() {
    const std::int32_t before = _numUnfinishedJobs;
    std::int32_t unfinished = 0;
    // By index, re-reading the size: jobs registered during the pass join it.
    for (std::size_t i = 0; i < _jobs.size(); ++i) {
        IJob* job = _jobs[i];
        JobData* data = FindJobData(job);
        if (!data || data->_state == EJobState::FINISHED) continue;
        // List order matters: if A waits for B and stands before it, B can finish in this pass but
        // A starts in the next at the earliest; with B first, both can run in one pass.
        UpdateJob(job, *data);
        // The job may have been unregistered by its own callbacks.
        data = FindJobData(job);
        if (data && data->_state != EJobState::FINISHED) ++unfinished;
    }
    _numUnfinishedJobs = unfinished;
    // Needs a drop from above zero, so passes over an already finished list stay silent.
    if (before > 0 && unfinished == 0) _onAllJobsFinished.Invoke();
}

void JobManager::UpdateJob(IJob* job, JobData& data) {
    CheckStartJob(job, data);
    JobData* d = FindJobData(job);
    if (!d) return;
    // A job started just above gets its first Update in the same pass, while one in
    // WAITING_TO_FINISH skips Update and only has its dependencies checked again.
    if (d->_state == EJobState::RUNNING) {
        job->Update();
        d = FindJobData(job);
        if (!d || !job->_pIsFinished()) return;
    }
    if (d->_state == EJobState::RUNNING || d->_state == EJobState::WAITING_TO_FINISH) CheckFinishJob(job, *d);
}

bool JobManager::CanJobStart(const JobData& data) const {
    return data._state == EJobState::WAITING_TO_START && !data._pHasUnfinishedDependencies();
}

void JobManager::CheckStartJob(IJob* job, JobData& data) {
    if (_owner && !_owner->_pCanStartJobs()) return;
    if (!CanJobStart(data)) return;
    _onJobStarting.Invoke(job);
    JobData* d = FindJobData(job);
    if (!d) return;
    if (job->Start()) {
        if ((d = FindJobData(job)) == nullptr) return;
        d->_state = EJobState::RUNNING;
        _onJobStarted.Invoke(job);
    }
}

bool JobManager::CanJobFinish(const JobData& data) const {
    return (data._state == EJobState::RUNNING || data._state == EJobState::WAITING_TO_FINISH) &&
           !data._pHasUnfinishedDependencies();
}

void JobManager::CheckFinishJob(IJob* job, JobData& data) {
    if (CanJobFinish(data)) {
        data._state = EJobState::FINISHED;
        _onJobFinished.Invoke(job);
    } else {
        // A dependency added while the job was running can still be open here; the job then parks
        // and tries again next pass.
        data._state = EJobState::WAITING_TO_FINISH;
    }
}

}  // namespace TrelkEngine
