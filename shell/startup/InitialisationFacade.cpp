#include "shell/startup/InitialisationFacade.h"

#include <algorithm>
#include <climits>

#include "engine/loop/Time.h"
#include "engine/transform/Transform.h"
#include "shell/startup/InitialisationObject.h"

namespace TrelkEngine {

void InitialisationFacade::OnInitialise() {
    _jobManager = std::make_unique<JobManager>(this);
    // Progress reporting is silent (DO_DEBUG is off); only completion is acted on.
    _jobManager->_pOnAllJobsFinished().Add([this] { OnAllJobsFinished(); });
    _objects.clear();
}

void InitialisationFacade::OnStart() {
    _queueStartTime = engine::Time::realtimeSinceStartup();
    _hasStarted = true;
    // Queue the direct children again, so chain links added by re-ordering reach the
    // job manager before any job starts, and steps on inactive children join too.
    engine::Transform* t = transform();
    for (std::size_t i = 0; i < t->children().size(); ++i) {
        if (auto* step = t->children()[i]->gameObject()->GetComponent<InitialisationObject>()) addToQueue(step);
    }
}

void InitialisationFacade::OnUpdate() {
    if (_jobManager) _jobManager->Update();
}

void InitialisationFacade::addToQueue(InitialisationObject* obj) {
    if (!obj) return;
    if (std::find(_objects.begin(), _objects.end(), obj) == _objects.end()) {
        _objects.push_back(obj);
        if (_orderByNumberPrefix) DoOrderByNumberPrefix();
    }
    if (!_jobManager) return;
    _jobManager->RegisterJob(obj, false);
    obj->_queued = true;
    for (InitialisationObject* dep : obj->_initDepends)
        if (dep) _jobManager->AddDependency(obj, dep);
    _jobManager->EnableJob(obj);
}

void InitialisationFacade::removeFromQueue(InitialisationObject* obj) {
    if (!obj) return;
    if (_jobManager) _jobManager->UnregisterJob(obj);
    _objects.erase(std::remove(_objects.begin(), _objects.end(), obj), _objects.end());
    // Other steps must not keep waiting on a step that is gone.
    for (InitialisationObject* o : _objects)
        o->_initDepends.erase(std::remove(o->_initDepends.begin(), o->_initDepends.end(), obj), o->_initDepends.end());
    obj->_queued = false;
}

void InitialisationFacade::OnAllJobsFinished() {
    // The elapsed time would be reported here when debugging; the list is taken before it runs,
    // so callbacks added meanwhile wait for the next completion.
    auto taken = std::move(_onFinished);
    _onFinished = std::make_unique<engine::Event<>>();
    taken->Invoke();
}

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The run of digits at `pos` (0 when none), saturating instead of overflowing.
std::int32_t ReadNumber(const std::string& s, std::size_t& pos) {
    std::int64_t v = 0;
    while (pos < s.size() && IsDigit(s[pos])) {
        v = std::min<std::int64_t>(v * 10 + (s[pos] - '0'), INT32_MAX);
        ++pos;
    }
    return static_cast<std::int32_t>(v);
}
}  // namespace

int InitialisationFacade::CompareByNumberPrefix(const std::string& a, const std::string& b) {
    const bool na = !a.empty() && IsDigit(a[0]);
    const bool nb = !b.empty() && IsDigit(b[0]);
    if (!na && !nb) return 0;
    if (!na) return -1;
    if (!nb) return 1;
    std::size_t pa = 0, pb = 0;
    for (;;) {
        const std::int32_t va = ReadNumber(a, pa);
        const std::int32_t vb = ReadNumber(b, pb);
        if (va != vb) return va < vb ? -1 : 1;
        if (pa < a.size() && a[pa] == '.') {
            ++pa;
            if (pb < b.size() && b[pb] == '.') ++pb;
        } else if (pb < b.size() && b[pb] == '.') {
            ++pb;
        } else {
            return 0;
        }
    }
}

void InitialisationFacade::DoOrderByNumberPrefix() {
    // Stable, so steps that compare equal keep their order and re-sorting never reverses a link.
    std::stable_sort(_objects.begin(), _objects.end(), [](InitialisationObject* x, InitialisationObject* y) {
        return CompareByNumberPrefix(x->gameObject()->name(), y->gameObject()->name()) < 0;
    });
    bool numbered = false;
    for (std::size_t i = 0; i < _objects.size(); ++i) {
        InitialisationObject* cur = _objects[i];
        const std::string& name = cur->gameObject()->name();
        if (!numbered && !name.empty() && IsDigit(name[0])) {
            numbered = true;
            continue;
        }
        if (!numbered) continue;
        InitialisationObject* prev = _objects[i - 1];
        auto& deps = cur->_initDepends;
        if (std::find(deps.begin(), deps.end(), prev) == deps.end()) deps.push_back(prev);
    }
}

}  // namespace TrelkEngine
