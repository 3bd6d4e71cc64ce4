// The job manager's passes and the job counter.
#include <gtest/gtest.h>

#include "shell/startup/JobCounter.h"
#include "shell/startup/JobManager.h"

using TrelkEngine::JobCounter;
using TrelkEngine::JobManager;
using State = JobManager::EJobState;

namespace {

// Drives the job manager by calling Update by hand, one call being one pass over its job list, and
// then reads the job states and the events raised. The fake jobs are scripted through counters for
// refused starts and needed updates, so a test can work out in which pass a job starts or
// finishes. Jobs are handed over as pointers to local objects and must stay alive until the last
// pass that can reach them. The last test checks the job counter by itself, through the order in
// which its callbacks run.
struct FakeJob : JobManager::IJob {
    explicit FakeJob(std::string n) : name(std::move(n)) {}
    std::string name;
    int refuseStarts = 0;   // Start() returns false this many times
    int updatesToFinish = 0;
    int starts = 0, updates = 0;
    bool finished = false;
    std::string _pName() const override { return name; }
    // The attempt is counted even when it is refused: with refuseStarts at 3, attempts 1 to 3
    // return false and the fourth returns true.
    bool Start() override { return ++starts > refuseStarts; }
    void Update() override {
        // The comparison comes after the increment, so 0 finishes on the first update and 2 on the
        // third.
        if (++updates > updatesToFinish) finished = true;
    }
    bool _pIsFinished() const override { return finished; }
};

struct FakeOwner : JobManager::IOwner {
    bool canStart = true;
    std::string _pName() const override { return "Owner"; }
    bool _pCanStartJobs() const override { return canStart; }
};

// Attach captures this object by address, so it must neither move nor be destroyed while the
// manager can still raise events.
struct Counts {
    int starting = 0, started = 0, finished = 0, all = 0;
    void Attach(JobManager& m) {
        m._pOnJobStarting().Add([this](JobManager::IJob*) { ++starting; });
        m._pOnJobStarted().Add([this](JobManager::IJob*) { ++started; });
        m._pOnJobFinished().Add([this](JobManager::IJob*) { ++finished; });
        m._pOnAllJobsFinished().Add([this] { ++all; });
    }
};

// The job must be known to the manager, since the lookup result is used without a check. Being
// named in AddDependency is enough for that, as the ghost job below shows.
State StateOf(const JobManager& m, JobManager::IJob* j) { return m.FindJobData(j)->_state; }

TEST(JobManagerTest, EmptyManagerNeverAnnouncesCompletion) {
    JobManager m;
    Counts c;
    c.Attach(m);
    m.Update();
    m.Update();
    EXPECT_EQ(c.all, 0);
    // An empty manager counts as finished but raises no event, because the announcement belongs to
    // the count falling to zero and here it was zero from the start.
    EXPECT_TRUE(m._pHasAllJobsFinished());
    EXPECT_EQ(m._pOwnerName(), "[no owner]");
    EXPECT_EQ(m._pLogTag(), "[JobManager:[no owner]] ");
}

TEST(JobManagerTest, JobStartsUpdatesAndFinishesInOnePass) {
    JobManager m;
    Counts c;
    c.Attach(m);
    FakeJob a("a");
    m.RegisterJob(&a, true);
    m.Update();
    EXPECT_EQ(StateOf(m, &a), State::FINISHED);
    EXPECT_EQ(c.all, 1);
    m.Update();
    EXPECT_EQ(c.all, 1);  // once per fall to zero
    EXPECT_EQ(a.updates, 1);
}

TEST(JobManagerTest, RefusedStartIsRetriedEachPass) {
    JobManager m;
    Counts c;
    c.Attach(m);
    FakeJob a("a");
    a.refuseStarts = 3;
    m.RegisterJob(&a, true);
    for (int i = 0; i < 3; ++i) m.Update();
    EXPECT_EQ(StateOf(m, &a), State::WAITING_TO_START);
    m.Update();
    // The starting event is raised for each attempt, refused or not, and the started event just
    // for the one that succeeds: four against one.
    EXPECT_EQ(c.starting, 4);
    EXPECT_EQ(c.started, 1);
    EXPECT_EQ(StateOf(m, &a), State::FINISHED);
}

// A pass walks the jobs in the order they were registered. A dependent placed after its dependency
// sees it finished in that same pass; one placed before it has already been passed over and waits
// for the next.
TEST(JobManagerTest, DependencyOrderInTheListDecidesSamePassOrNext) {
    {  // dependency listed first: both finish in one pass
        JobManager m;
        FakeJob a("a"), b("b");
        m.RegisterJob(&a, true);
        m.RegisterJob(&b, true);
        m.AddDependency(&b, &a);
        m.Update();
        EXPECT_EQ(StateOf(m, &b), State::FINISHED);
    }
    {  // dependent listed first: it starts one pass later
        JobManager m;
        FakeJob a("a"), b("b");
        m.RegisterJob(&b, true);
        m.RegisterJob(&a, true);
        m.AddDependency(&b, &a);
        m.Update();
        EXPECT_EQ(StateOf(m, &a), State::FINISHED);
        EXPECT_EQ(StateOf(m, &b), State::WAITING_TO_START);
        m.Update();
        EXPECT_EQ(StateOf(m, &b), State::FINISHED);
    }
}

TEST(JobManagerTest, JobDoneBeforeItsDependencyWaitsToFinishWithoutMoreUpdates) {
    JobManager m;
    FakeJob dep("dep"), job("job");
    dep.updatesToFinish = 2;
    job.updatesToFinish = 1;
    m.RegisterJob(&dep, true);
    m.RegisterJob(&job, true);
    m.Update();  // both running
    // Added after both jobs have started, so the dependency can no longer hold back the start and
    // holds back the finish instead. The job is done on its second update in pass 2, while dep
    // needs a third update in pass 3.
    m.AddDependency(&job, &dep);
    m.Update();  // job reports finished, dep still running
    EXPECT_EQ(StateOf(m, &job), State::WAITING_TO_FINISH);
    const int updatesBefore = job.updates;
    m.Update();  // dep finishes; job follows in the same pass, without another Update
    EXPECT_EQ(StateOf(m, &job), State::FINISHED);
    EXPECT_EQ(job.updates, updatesBefore);
}

TEST(JobManagerTest, NeverEnabledDependencyBlocksForGood) {
    JobManager m;
    Counts c;
    c.Attach(m);
    FakeJob a("a"), ghost("ghost");
    m.RegisterJob(&a, true);
    // The ghost job becomes known to the manager through this call alone and is not registered, so
    // it stays in NULL_ and the job that depends on it is not even asked to start.
    m.AddDependency(&a, &ghost);
    for (int i = 0; i < 5; ++i) m.Update();
    EXPECT_EQ(a.starts, 0);
    EXPECT_EQ(c.all, 0);
    EXPECT_EQ(StateOf(m, &ghost), State::NULL_);
    m.UnregisterJob(&ghost);  // removing it frees the dependent
    m.Update();
    EXPECT_EQ(StateOf(m, &a), State::FINISHED);
    EXPECT_EQ(c.all, 1);
}

TEST(JobManagerTest, ClosedOwnerBlocksStartsButRunningJobsGoOn) {
    FakeOwner owner;
    JobManager m(&owner);
    FakeJob running("r"), later("l");
    // One extra update keeps this job running past the first pass, so the owner closes while it is
    // under way.
    running.updatesToFinish = 1;
    m.RegisterJob(&running, true);
    m.Update();
    owner.canStart = false;
    m.RegisterJob(&later, true);
    m.Update();
    EXPECT_EQ(StateOf(m, &running), State::FINISHED);
    EXPECT_EQ(StateOf(m, &later), State::WAITING_TO_START);
    EXPECT_EQ(m._pLogTag(), "[JobManager:Owner] ");
}

TEST(JobManagerTest, NewJobAfterCompletionAnnouncesAgainAndJobsAddedInAPassRunInIt) {
    JobManager m;
    Counts c;
    c.Attach(m);
    FakeJob a("a"), b("b");
    m.RegisterJob(&a, true);
    m.Update();
    FakeJob a2("a2");
    m.RegisterJob(&a2, true);
    // Registers b from inside the pass, while a2 is being finished. The test on a2 keeps b from
    // being registered again when b itself finishes. Both end in one pass and share one
    // announcement, which makes two with the earlier one for a.
    m._pOnJobFinished().Add([&](JobManager::IJob* j) {
        if (j == &a2) m.RegisterJob(&b, true);
    });
    m.Update();
    EXPECT_EQ(StateOf(m, &b), State::FINISHED);  // walked in the same pass
    EXPECT_EQ(c.all, 2);
}

TEST(JobCounterTest, OneShotCallbacksRunBeforeTheEndCallbackAndCountNeverGoesNegative) {
    std::vector<std::string> order;
    JobCounter counter([&] { order.push_back("begin"); }, [&] { order.push_back("end"); });
    counter.EndJob();  // at zero: nothing
    counter.BeginJob();
    // The count goes from 1 to 2 here, so "begin" is not called again; it belongs to the step from
    // 0 to 1. The one-shot callback waits until the count is back at 0, not for the end of the job
    // it was passed with.
    counter.BeginJob([&] { order.push_back("once"); });
    counter.EndJob();
    EXPECT_TRUE(counter._pHasJobs());
    counter.EndJob();
    EXPECT_EQ(order, (std::vector<std::string>{"begin", "once", "end"}));
    counter.BeginJob();
    counter.EndJob();
    EXPECT_EQ(order, (std::vector<std::string>{"begin", "once", "end", "begin", "end"}));  // once ran only once
}

}  // namespace
