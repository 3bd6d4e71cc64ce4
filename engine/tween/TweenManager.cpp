// Tween records, their timing and the handle operations.
//
// Index
//   1. Records and the pool
//   2. Callbacks
//   3. Timing (Goto) and sequences
//   4. Kill and complete
//   5. TweenManager
//   6. Tween and Sequence handles

#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "engine/loop/Time.h"
#include "engine/loop/World.h"
#include "engine/object/Object.h"
#include "engine/tween/detail/TweenValue.h"

namespace engine {
namespace {

constexpr const char* kLogTag = "[Tweens] ";
constexpr std::uint32_t kNone = 0xffffffffu;
// Frame deltas are floats summed over many frames; a tween whose frames add up
// to its duration but for rounding ends on that frame, not one frame later.
constexpr double kTimeEpsilon = 1e-5;

// ============================================================================
// 1. Records and the pool
// ============================================================================

struct Item {
    bool isCallback = false;
    double at = 0.0;
    std::uint32_t child = kNone;
    TweenCallback callback;
    bool fired = false;
};

struct Record {
    // Bumped when the record dies, so handles to the old life read dead.
    std::uint32_t generation = 1;
    bool inUse = false;
    bool alive = false;
    bool isSequence = false;
    bool paused = false;
    bool unscaled = false;
    bool started = false;
    bool completed = false;
    bool fresh = false;  // created during the running tick: first advance on the next
    std::uint32_t parent = kNone;
    const void* target = nullptr;
    std::shared_ptr<detail::Liveness> link;  // the target object's, when it is one
    Ease ease = Ease::OutQuad;
    double delay = 0.0;
    double duration = 0.0;
    int loops = 1;  // -1: for ever
    LoopType loopType = LoopType::Restart;
    double raw = 0.0;  // position on its own clock, delay included
    std::int64_t loopIndex = 0;
    TweenCallback onStart, onUpdate, onComplete, onKill;
    std::unique_ptr<detail::TweenValueDriver> driver;
    std::vector<Item> items;  // sequences only; capacity kept across reuse
    double lastStart = 0.0;
};

struct State {
    // Records stay in place while callbacks create new ones and the pool grows.
    std::vector<std::unique_ptr<Record>> records;
    std::vector<std::uint32_t> freeSlots;
    // Top-level records in creation order; dead and adopted entries leave at compaction.
    std::vector<std::uint32_t> active;
    Ease defaultEase = Ease::OutQuad;
    bool updating = false;
};

// A namespace-scope object rather than a function-local static: the tick reads
// it for every tween and must not pay a guard check each time. Nothing creates
// tweens from static initialisers.
State g_state;

inline State& S() { return g_state; }

inline Record& R(std::uint32_t slot) { return *g_state.records[slot]; }

bool Alive(std::uint32_t slot, std::uint32_t generation) {
    const State& s = S();
    if (generation == 0 || slot >= s.records.size()) return false;
    const Record& r = *s.records[slot];
    return r.alive && r.generation == generation;
}

Record* Live(std::uint32_t slot, std::uint32_t generation) {
    return Alive(slot, generation) ? &R(slot) : nullptr;
}

// The first tween of a running world hooks the tick into the frame, among the
// asynchronous operations; the statics reset of the test fixture clears the pool.
void EnsureInstalled() {
    KELVO_REGISTER_STATIC_RESET("TweenManager", [] { TweenManager::ResetForTests(); });
    static int hookedEpoch = -1;
    if (hookedEpoch == StaticsEpoch()) return;
    World& world = World::Get();
    if (!world.IsInitialised()) return;
    world.AddHook(FramePhase::AsyncOperations, "Tweens",
                  [](float dt) { TweenManager::Update(dt, Time::unscaledDeltaTime()); });
    hookedEpoch = StaticsEpoch();
}

std::uint32_t Allocate() {
    EnsureInstalled();
    State& s = S();
    std::uint32_t slot;
    if (!s.freeSlots.empty()) {
        slot = s.freeSlots.back();
        s.freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(s.records.size());
        s.records.push_back(std::make_unique<Record>());
    }
    Record& r = *s.records[slot];
    r.inUse = true;
    r.alive = true;
    r.isSequence = false;
    r.paused = false;
    r.unscaled = false;
    r.started = false;
    r.completed = false;
    r.fresh = s.updating;
    r.parent = kNone;
    r.target = nullptr;
    r.link.reset();
    r.ease = s.defaultEase;
    r.delay = 0.0;
    r.duration = 0.0;
    r.loops = 1;
    r.loopType = LoopType::Restart;
    r.raw = 0.0;
    r.loopIndex = 0;
    r.lastStart = 0.0;
    s.active.push_back(slot);
    return slot;
}

void NextGeneration(Record& r) {
    if (++r.generation == 0) r.generation = 1;
}

// Back to the pool, with its children. Only while no callback of it can run.
void Release(std::uint32_t slot) {
    Record& r = R(slot);
    if (!r.inUse) return;
    for (const Item& it : r.items)
        if (!it.isCallback && it.child != kNone) Release(it.child);
    if (r.alive) NextGeneration(r);
    r.inUse = false;
    r.alive = false;
    r.onStart = nullptr;
    r.onUpdate = nullptr;
    r.onComplete = nullptr;
    r.onKill = nullptr;
    r.driver.reset();
    r.items.clear();
    r.link.reset();
    r.parent = kNone;
    S().freeSlots.push_back(slot);
}

void Compact() {
    State& s = S();
    std::size_t w = 0;
    for (std::size_t i = 0; i < s.active.size(); ++i) {
        const std::uint32_t slot = s.active[i];
        Record& r = *s.records[slot];
        if (!r.inUse) continue;
        if (r.parent != kNone) continue;  // adopted by a sequence, which drives it now
        if (!r.alive) {
            Release(slot);
            continue;
        }
        r.fresh = false;
        s.active[w++] = slot;
    }
    s.active.resize(w);
}

// ============================================================================
// 2. Callbacks
// ============================================================================

void LogCallbackFailure(const char* what) {
    Log::Exception(std::string(kLogTag) + "A tween callback threw: " + what);
}

// Runs a stored callback and tells whether its tween is still alive. The
// callback is moved out while it runs, so it may replace itself or kill its
// own tween; it goes back only if nothing took its place.
bool Fire(std::uint32_t slot, std::uint32_t generation, TweenCallback Record::*member) {
    Record& r = R(slot);
    if (!(r.*member)) return Alive(slot, generation);
    TweenCallback fn = std::move(r.*member);
    r.*member = nullptr;
    fn();
    Record& after = R(slot);
    if (after.alive && after.generation == generation && !(after.*member)) after.*member = std::move(fn);
    return Alive(slot, generation);
}

// Kills a record and its children; runs the OnKill callbacks, children first.
void KillInternal(std::uint32_t slot);

void MarkDead(std::uint32_t slot, std::vector<std::uint32_t>& order) {
    Record& r = R(slot);
    if (!r.alive) return;
    r.alive = false;
    NextGeneration(r);
    for (std::size_t i = 0; i < R(slot).items.size(); ++i) {
        const Item& it = R(slot).items[i];
        if (!it.isCallback && it.child != kNone) MarkDead(it.child, order);
    }
    order.push_back(slot);
}

void KillInternal(std::uint32_t slot) {
    if (!R(slot).alive) return;
    // Small and rare (a kill); the usual case is a single record.
    std::vector<std::uint32_t> order;
    MarkDead(slot, order);
    for (std::uint32_t dead : order) {
        TweenCallback fn = std::move(R(dead).onKill);
        R(dead).onKill = nullptr;
        if (fn) fn();
    }
}

// ============================================================================
// 3. Timing (Goto) and sequences
// ============================================================================

double FullLength(const Record& r) {
    return r.delay + r.duration * static_cast<double>(std::max(1, r.loops));
}

bool Goto(std::uint32_t slot, double raw);

// Puts every started child back to its start, last first, so values shared by
// several children end at the first one's start (a restarting loop).
bool RewindChildren(std::uint32_t slot, std::uint32_t generation) {
    for (std::size_t k = R(slot).items.size(); k-- > 0;) {
        Item& it = R(slot).items[k];
        it.fired = false;
        if (it.isCallback) continue;
        Record& c = R(it.child);
        c.completed = false;
        c.loopIndex = 0;
        if (c.started && c.raw != 0.0) Goto(it.child, 0.0);
        if (!Alive(slot, generation)) return false;
    }
    return true;
}

void ResetChildFlags(std::uint32_t slot) {
    for (Item& it : R(slot).items) {
        it.fired = false;
        if (!it.isCallback) R(it.child).completed = false;
    }
}

// Moves the children to timeline time `at`. Forwards, in the order they were
// added; backwards (second half of a yoyo loop), in reverse order and without
// callbacks. A child is touched only when its own position changes, so a
// finished child does not overwrite a later one on the same value.
bool UpdateSequence(std::uint32_t slot, std::uint32_t generation, double at, bool backwards) {
    for (std::size_t k = 0; k < R(slot).items.size(); ++k) {
        const std::size_t i = backwards ? R(slot).items.size() - 1 - k : k;
        Item& it = R(slot).items[i];
        if (it.isCallback) {
            if (!backwards && !it.fired && at >= it.at) {
                it.fired = true;
                // The timeline is locked once started and its records are
                // released only after the tick, so the callback stays in place
                // even if it kills the sequence.
                if (it.callback) it.callback();
                if (!Alive(slot, generation)) return false;
            }
            continue;
        }
        const Record& c = R(it.child);
        const double childRaw = std::clamp(at - it.at, 0.0, FullLength(c));
        const bool touch = c.started ? childRaw != c.raw : at >= it.at;
        if (!touch) continue;
        Goto(it.child, childRaw);
        if (!Alive(slot, generation)) return false;
    }
    return true;
}

// Moves a record to `raw` on its own clock (delay included), writes the value
// or the children for that position and runs the callbacks it passes.
// Returns false once the record is dead (completed or killed on the way).
bool Goto(std::uint32_t slot, double raw) {
    const std::uint32_t generation = R(slot).generation;
    if (R(slot).link && !R(slot).link->alive) {
        // Its object is gone: nothing may be read or written through it any more.
        if (R(slot).parent != kNone) return true;
        KillInternal(slot);
        return false;
    }
    {
        Record& r = R(slot);
        r.raw = raw;
        if (!r.started) {
            if (raw < r.delay - kTimeEpsilon) return true;
            r.started = true;
            if (r.driver) r.driver->Capture();
            if (!Fire(slot, generation, &Record::onStart)) return false;
        }
    }
    Record& r = R(slot);
    const double t = std::max(0.0, r.raw - r.delay);
    bool done = false;
    std::int64_t loopIndex = 0;
    double p = 1.0;
    if (!(r.duration > 0.0)) {
        done = true;
        loopIndex = r.loops > 0 ? r.loops - 1 : 0;
    } else if (r.loops > 0 && t >= r.duration * r.loops - kTimeEpsilon) {
        done = true;
        loopIndex = r.loops - 1;
    } else {
        // Guarded so a very long infinite loop cannot overflow the conversion.
        const double q = std::min(t / r.duration, 9.0e15);
        loopIndex = static_cast<std::int64_t>(std::floor(q));
        p = std::clamp(q - static_cast<double>(loopIndex), 0.0, 1.0);
    }
    const bool backwards = r.loopType == LoopType::Yoyo && (loopIndex & 1) != 0;
    if (backwards) p = 1.0 - p;
    if (loopIndex != r.loopIndex) {
        if (r.isSequence) {
            // Finish the loop we were in first, so its children end and its
            // callbacks (one at the very end too) run before the next loop.
            const bool wasBackwards = r.loopType == LoopType::Yoyo && (r.loopIndex & 1) != 0;
            if (!UpdateSequence(slot, generation, wasBackwards ? 0.0 : R(slot).duration, wasBackwards)) return false;
        }
        Record& r2 = R(slot);
        r2.loopIndex = loopIndex;
        if (r2.isSequence) {
            if (r.loopType == LoopType::Restart) {
                if (!RewindChildren(slot, generation)) return false;
            } else {
                ResetChildFlags(slot);
            }
        }
    }
    const float eased = EaseEvaluate(R(slot).ease, static_cast<float>(p));
    if (R(slot).driver) {
        R(slot).driver->Apply(eased);
        if (!Alive(slot, generation)) return false;  // a setter may kill its tween
    } else if (R(slot).isSequence) {
        const double at = std::clamp(static_cast<double>(eased) * R(slot).duration, 0.0, R(slot).duration);
        if (!UpdateSequence(slot, generation, at, backwards)) return false;
    }
    if (!Fire(slot, generation, &Record::onUpdate)) return false;
    if (done && !R(slot).completed) {
        R(slot).completed = true;
        if (!Fire(slot, generation, &Record::onComplete)) return false;
        if (R(slot).parent == kNone) {
            KillInternal(slot);
            return false;
        }
    }
    return true;
}

// A throwing callback or setter is a bug in its owner: it is logged and ends
// that tween only, so the rest of the tick and the pool stay sound.
void SafeGoto(std::uint32_t slot, double raw) {
    try {
        Goto(slot, raw);
    } catch (const std::exception& e) {
        LogCallbackFailure(e.what());
        KillInternal(slot);
    } catch (...) {
        LogCallbackFailure("unknown exception");
        KillInternal(slot);
    }
}

// ============================================================================
// 4. Kill and complete
// ============================================================================

void CompleteInternal(std::uint32_t slot) {
    Record& r = R(slot);
    if (r.loops < 0)  // ends at the end of the loop it is in
        r.loops = static_cast<int>(std::min<std::int64_t>(r.loopIndex + 1, INT_MAX));
    SafeGoto(slot, FullLength(r));
}

void KillHandle(std::uint32_t slot, std::uint32_t generation, bool complete) {
    Record* r = Live(slot, generation);
    if (!r) return;
    if (r->parent != kNone) {
        Log::Warning(std::string(kLogTag) + "A tween inside a sequence can't be killed or completed on its own; kill its sequence");
        return;
    }
    if (complete) {
        CompleteInternal(slot);
        if (!Alive(slot, generation)) return;
    }
    try {
        KillInternal(slot);
    } catch (const std::exception& e) {
        LogCallbackFailure(e.what());
    } catch (...) {
        LogCallbackFailure("unknown exception");
    }
}

float SanitiseSeconds(float seconds) { return seconds > 0.0f && std::isfinite(seconds) ? seconds : 0.0f; }

// A child must be a fresh top-level tween, and the timeline must not have started.
bool CanAdopt(std::uint32_t seqSlot, std::uint32_t seqGen, std::uint32_t childSlot, std::uint32_t childGen) {
    Record* seq = Live(seqSlot, seqGen);
    if (!seq) return false;
    if (seq->started || seq->raw > 0.0) {
        Log::Warning(std::string(kLogTag) + "A sequence can't be changed once it has started");
        return false;
    }
    Record* c = Live(childSlot, childGen);
    if (!c) {
        Log::Warning(std::string(kLogTag) + "Can't add a dead tween to a sequence");
        return false;
    }
    if (childSlot == seqSlot || c->parent != kNone) {
        Log::Warning(std::string(kLogTag) + "A tween can belong to one sequence only");
        return false;
    }
    if (c->started || c->raw > 0.0) {
        Log::Warning(std::string(kLogTag) + "Can't add a tween that has already started to a sequence");
        return false;
    }
    return true;
}

void Adopt(std::uint32_t seqSlot, std::uint32_t childSlot, double at) {
    Record& c = R(childSlot);
    if (c.loops < 0) {
        Log::Warning(std::string(kLogTag) + "Infinite loops inside a sequence play once");
        c.loops = 1;
    }
    c.parent = seqSlot;
    c.paused = false;
    Record& s = R(seqSlot);
    Item it;
    it.at = at;
    it.child = childSlot;
    s.items.push_back(std::move(it));
    s.lastStart = at;
    s.duration = std::max(s.duration, at + FullLength(c));
}

}  // namespace

// ============================================================================
// 5. TweenManager
// ============================================================================

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
    State& s = S();
    if (s.updating) {
        Log::Error(std::string(kLogTag) + "TweenManager::Update called from inside a tween callback; ignored");
        return;
    }
    const double scaled = scaledDelta > 0.0f && std::isfinite(scaledDelta) ? scaledDelta : 0.0;
    const double unscaled = unscaledDelta > 0.0f && std::isfinite(unscaledDelta) ? unscaledDelta : 0.0;
    s.updating = true;
    // By index, re-reading the size: callbacks append new tweens as we go.
    for (std::size_t i = 0; i < s.active.size(); ++i) {
        const std::uint32_t slot = s.active[i];
        const Record& r = *s.records[slot];
        if (!r.alive || r.parent != kNone || r.paused || r.fresh) continue;
        SafeGoto(slot, r.raw + (r.unscaled ? unscaled : scaled));
    }
    s.updating = false;
    Compact();
}

int TweenManager::ActiveCount() {
    int n = 0;
    for (std::uint32_t slot : S().active) {
        const Record& r = R(slot);
        if (r.alive && r.parent == kNone) ++n;
    }
    return n;
}

int TweenManager::PoolSize() { return static_cast<int>(S().records.size()); }

void TweenManager::Reserve(int records) {
    State& s = S();
    s.active.reserve(static_cast<std::size_t>(std::max(records, 0)));
    s.freeSlots.reserve(static_cast<std::size_t>(std::max(records, 0)));
    while (static_cast<int>(s.records.size()) < records) {
        s.records.push_back(std::make_unique<Record>());
        // Free slots are taken from the back; keep low slots first.
        s.freeSlots.insert(s.freeSlots.begin(), static_cast<std::uint32_t>(s.records.size() - 1));
    }
}

Ease TweenManager::DefaultEase() { return S().defaultEase; }
void TweenManager::SetDefaultEase(Ease ease) { S().defaultEase = ease; }

void TweenManager::ResetForTests() {
    State& s = S();
    s.records.clear();
    s.freeSlots.clear();
    s.active.clear();
    s.defaultEase = Ease::OutQuad;
    s.updating = false;
}

Tween TweenManager::Create(std::unique_ptr<detail::TweenValueDriver> driver, float duration) {
    const std::uint32_t slot = Allocate();
    Record& r = R(slot);
    r.driver = std::move(driver);
    r.duration = SanitiseSeconds(duration);
    return Tween(slot, r.generation);
}

Sequence TweenManager::CreateSequence() {
    const std::uint32_t slot = Allocate();
    Record& r = R(slot);
    r.isSequence = true;
    r.ease = Ease::Linear;
    return Sequence(slot, r.generation);
}

int TweenManager::KillTarget(const void* target, bool complete) {
    State& s = S();
    int n = 0;
    for (std::size_t i = 0; i < s.active.size(); ++i) {
        const std::uint32_t slot = s.active[i];
        const Record& r = *s.records[slot];
        if (!r.alive || r.parent != kNone || r.target != target) continue;
        KillHandle(slot, r.generation, complete);
        ++n;
    }
    return n;
}

int TweenManager::KillAll(bool complete) {
    State& s = S();
    int n = 0;
    for (std::size_t i = 0; i < s.active.size(); ++i) {
        const std::uint32_t slot = s.active[i];
        const Record& r = *s.records[slot];
        if (!r.alive || r.parent != kNone) continue;
        KillHandle(slot, r.generation, complete);
        ++n;
    }
    return n;
}

bool TweenManager::IsTweening(const void* target) {
    for (std::uint32_t slot : S().active) {
        const Record& r = R(slot);
        if (r.alive && r.parent == kNone && r.target == target && !r.paused) return true;
    }
    return false;
}

// ============================================================================
// 6. Tween and Sequence handles
// ============================================================================

bool Tween::IsActive() const { return Alive(slot_, generation_); }

bool Tween::IsPlaying() const {
    const Record* r = Live(slot_, generation_);
    return r && !r->paused;
}

Tween Tween::SetEase(Ease ease) const {
    if (Record* r = Live(slot_, generation_)) r->ease = ease;
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    if (Record* r = Live(slot_, generation_)) r->delay = SanitiseSeconds(seconds);
    return *this;
}

Tween Tween::SetUpdate(bool unscaled) const {
    if (Record* r = Live(slot_, generation_)) r->unscaled = unscaled;
    return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
    if (Record* r = Live(slot_, generation_)) {
        r->loops = loops < 0 ? -1 : std::max(loops, 1);
        r->loopType = type;
    }
    return *this;
}

Tween Tween::SetTarget(const void* target) const {
    if (Record* r = Live(slot_, generation_)) {
        r->target = target;
        r->link.reset();
    }
    return *this;
}

Tween Tween::SetTarget(const Object* target) const {
    if (Record* r = Live(slot_, generation_)) {
        r->target = target;
        r->link = target ? target->liveness() : nullptr;
    }
    return *this;
}

Tween Tween::OnStart(TweenCallback callback) const {
    if (Record* r = Live(slot_, generation_)) r->onStart = std::move(callback);
    return *this;
}

Tween Tween::OnUpdate(TweenCallback callback) const {
    if (Record* r = Live(slot_, generation_)) r->onUpdate = std::move(callback);
    return *this;
}

Tween Tween::OnComplete(TweenCallback callback) const {
    if (Record* r = Live(slot_, generation_)) r->onComplete = std::move(callback);
    return *this;
}

Tween Tween::OnKill(TweenCallback callback) const {
    if (Record* r = Live(slot_, generation_)) r->onKill = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) const { KillHandle(slot_, generation_, complete); }

void Tween::Complete() const { KillHandle(slot_, generation_, true); }

void Tween::Pause() const {
    if (Record* r = Live(slot_, generation_)) r->paused = true;
}

void Tween::Play() const {
    if (Record* r = Live(slot_, generation_)) r->paused = false;
}

float Tween::Duration() const {
    const Record* r = Live(slot_, generation_);
    return r ? static_cast<float>(r->duration) : 0.0f;
}

float Tween::Elapsed() const {
    const Record* r = Live(slot_, generation_);
    return r ? static_cast<float>(r->raw) : 0.0f;
}

int Tween::CompletedLoops() const {
    const Record* r = Live(slot_, generation_);
    if (!r || !r->started) return 0;
    return static_cast<int>(std::min<std::int64_t>(r->loopIndex, INT_MAX));
}

const void* Tween::Target() const {
    const Record* r = Live(slot_, generation_);
    return r ? r->target : nullptr;
}

Sequence& Sequence::Append(Tween tween) {
    if (CanAdopt(slot_, generation_, tween.slot_, tween.generation_))
        Adopt(slot_, tween.slot_, R(slot_).duration);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (CanAdopt(slot_, generation_, tween.slot_, tween.generation_))
        Adopt(slot_, tween.slot_, R(slot_).lastStart);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    if (CanAdopt(slot_, generation_, tween.slot_, tween.generation_))
        Adopt(slot_, tween.slot_, SanitiseSeconds(atSeconds));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    Record* r = Live(slot_, generation_);
    if (!r) return *this;
    if (r->started || r->raw > 0.0) {
        Log::Warning(std::string(kLogTag) + "A sequence can't be changed once it has started");
        return *this;
    }
    r->duration += SanitiseSeconds(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
    Record* r = Live(slot_, generation_);
    if (!r) return *this;
    return InsertCallback(static_cast<float>(r->duration), std::move(callback));
}

Sequence& Sequence::InsertCallback(float atSeconds, TweenCallback callback) {
    Record* r = Live(slot_, generation_);
    if (!r) return *this;
    if (r->started || r->raw > 0.0) {
        Log::Warning(std::string(kLogTag) + "A sequence can't be changed once it has started");
        return *this;
    }
    const double at = SanitiseSeconds(atSeconds);
    Item it;
    it.isCallback = true;
    it.at = at;
    it.callback = std::move(callback);
    r->items.push_back(std::move(it));
    r->duration = std::max(r->duration, at);
    return *this;
}

}  // namespace engine
