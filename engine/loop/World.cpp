// World: object registry, lifecycle and the frame loop.
//
// Index
//   1. Helpers (guarded callbacks)
//   2. Setup and shutdown
//   3. Frame
//   4. Construction batching and the registry
//   5. Lifecycle transitions
//   6. Destruction
//   7. Routines and delayed calls

#include "engine/loop/World.h"

#include <algorithm>
#include <exception>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "engine/loop/detail/Guarded.h"
#include "engine/object/GameObject.h"
#include "engine/object/Script.h"
#include "engine/scene/SceneManager.h"
#include "engine/transform/Transform.h"

namespace engine {

// ---------------------------------------------------------------------------
// 1. Helpers
// ---------------------------------------------------------------------------
namespace {

using detail::Guarded;

constexpr std::size_t kPrefetchAhead = 8;

// Held by pointer so that ResetForTests can delete the world and the next Get can build another.
std::unique_ptr<World>& Instance() {
    static std::unique_ptr<World> world;
    return world;
}

}  // namespace

// A world made here is not yet initialised, and Step does nothing until Init has run.
World& World::Get() {
    auto& w = Instance();
    if (!w) w.reset(new World());
    return *w;
}

void World::ResetForTests() {
    auto& w = Instance();
    // Shutdown runs while the instance is still in place, so a callback that calls World::Get
    // reaches this world and does not create a second one.
    if (w) w->Shutdown();
    w.reset();
    // The clock belonged to the world just deleted, and Time::realtimeNow would otherwise follow a
    // dangling pointer.
    Time::S().clock = nullptr;
}

// ---------------------------------------------------------------------------
// 2. Setup and shutdown
// ---------------------------------------------------------------------------

void World::Init(std::unique_ptr<FrameClock> clock) {
    clock_ = std::move(clock);
    // Time only borrows the clock, so this pointer has to be renewed whenever clock_ is replaced.
    Time::S().clock = clock_.get();
    initialised_ = true;
    quitRequested_ = false;
    shutDown_ = false;
    fixedAccumulator_ = 0.0;
}

// Quit callbacks come first, while all objects still exist; then the objects are torn down, then
// the leftovers in the queues are dropped. The flag is set before any callback runs, so a nested
// call returns at once.
void World::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    shuttingDown.Invoke();
    // Quit reaches every awoken script on an active object.
    for (std::size_t i = 0; i < scripts_.size(); ++i) {
        Script* s = scripts_[i];
        if (s && s->IsAlive() && s->awoken_ && s->gameObject()->activeInHierarchy())
            Guarded(s, [s] { s->OnApplicationQuit(); });
    }
    // Then every object goes, roots first in creation order (children with them).
    for (int pass = 0; pass < 4; ++pass) {
        // Collected before anything is destroyed, because callbacks can add objects to
        // objectList_. Objects made by OnDestroy are caught by the next pass; four passes bound
        // the case where destroying keeps making new ones.
        std::vector<GameObject*> roots;
        for (GameObject* go : objectList_)
            if (go->IsAlive() && !go->transform()->parent()) roots.push_back(go);
        if (roots.empty()) break;
        for (GameObject* go : roots)
            if (go->IsAlive()) DestroyObjectNow(go);
    }
    for (auto& r : routines_)
        if (!r->finished && r->handle) {
            r->handle.destroy();
            r->handle = nullptr;
            r->finished = true;
        }
    routines_.clear();
    invokes_.clear();
    destroyQueue_.clear();
    delayedDestroys_.clear();
    pendingStart_.clear();
    pendingAwake_.clear();
    // Comes after the queues are emptied, since they hold raw pointers to objects that are freed
    // here.
    Compact();
    SceneManager::UnloadAll();
    initialised_ = false;
}

// ---------------------------------------------------------------------------
// 3. Frame
// ---------------------------------------------------------------------------

int World::AddHook(FramePhase phase, std::string name, std::function<void(float)> fn) {
    // Hooks are appended, so those of one phase run in the order they were added.
    const int id = nextHookId_++;
    hooks_.push_back(Hook{id, phase, std::move(name), std::move(fn)});
    return id;
}

void World::RemoveHook(int id) {
    hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [id](const Hook& h) { return h.id == id; }),
                 hooks_.end());
}

void World::RunHooks(FramePhase phase, float dt) {
    for (std::size_t i = 0; i < hooks_.size(); ++i) {
        if (hooks_[i].phase != phase) continue;
        auto& fn = hooks_[i].fn;
        Guarded(nullptr, [&] { fn(dt); });
    }
}

// Advances the world by one frame in a fixed order: clocks, platform events, scene changes and
// OnStart, fixed steps, updates, rendering, destruction. Later stages rely on earlier ones;
// OnStart, for example, runs before the first update a script gets.
void World::Step() {
    if (!initialised_ || shutDown_) return;
    double raw = clock_ ? clock_->NextFrameDelta() : 0.0;
    if (!(raw >= 0.0)) raw = 0.0;  // also catches NaN

    Time::State& t = Time::S();
    t.frameCount += 1;
    t.unscaledDeltaTime = static_cast<float>(raw);
    // The cap applies before the scale. A stall of 0.5 s with a maximum of 1/3 and a scale of 0.5
    // gives about 0.167, while realtime and unscaledTime still move by the full 0.5.
    t.deltaTime = static_cast<float>(std::min<double>(raw, t.maximumDeltaTime) * t.timeScale);
    t.realtime += raw;
    t.unscaledTime += raw;
    t.time += t.deltaTime;

    // 1. platform events: input the backend queued is applied now, after the clocks moved
    Input::BeginFrame();
    RunHooks(FramePhase::PlatformEvents, t.deltaTime);
    ProcessAppEvents();

    // 2. scene activations, first-activation callbacks
    SceneManager::ProcessPending();
    RunStarts();

    // 3. physics steps
    fixedAccumulator_ += t.deltaTime;
    // Read once, so a callback that changes the fixed step affects the next frame and not this
    // loop.
    const double fixedDt = t.fixedDeltaTime;
    // Runs as many whole steps as the accumulated time covers and keeps the rest: 0.05 s at a step
    // of 0.02 gives two steps and leaves 0.01. The small tolerance stops rounding from pushing a
    // step that is just due into the next frame. With the default cap, scale and step a frame runs
    // at most 17 steps.
    while (fixedAccumulator_ + 1e-9 >= fixedDt) {
        fixedAccumulator_ -= fixedDt;
        FixedStepOnce(static_cast<float>(fixedDt));
    }

    // 4. per-frame callbacks, routines, asynchronous operations, after-update callbacks
    ForEachLive(kUpdateList, [](Script* s) { s->OnUpdate(); });
    RunInvokes();
    ResumeRoutines(WaitKind::NextFrame);
    RunHooks(FramePhase::AsyncOperations, t.deltaTime);
    ForEachLive(kLateUpdateList, [](Script* s) { s->OnLateUpdate(); });

    // 5. animation and hand goals
    RunHooks(FramePhase::Animation, t.deltaTime);

    // 6. rendering, then the immediate-mode GUI pass
    RunHooks(FramePhase::Render, t.deltaTime);
    // A Gui hook takes over the whole pass. With one registered, scripts get OnGUI only when
    // something calls DispatchOnGUI.
    bool guiHook = false;
    for (const auto& h : hooks_) guiHook |= h.phase == FramePhase::Gui;
    if (guiHook) RunHooks(FramePhase::Gui, t.deltaTime);
    else DispatchOnGUI();

    // 7. end of frame
    ResumeRoutines(WaitKind::EndOfFrame);
    RunHooks(FramePhase::EndOfFrame, t.deltaTime);

    // 8. deferred destruction
    ProcessDestroyQueue();
    // Last in the frame, when none of the walks above is under way: it shifts list entries and
    // frees destroyed objects.
    Compact();
}

void World::DispatchOnGUI() {
    // An OnGUI callback that leads back here would otherwise start a second walk inside the first.
    if (inGuiDispatch_) return;
    inGuiDispatch_ = true;
    ForEachLive(kGuiList, [](Script* s) { s->OnGUI(); });
    inGuiDispatch_ = false;
}

// The fixed clock moves before the callbacks, so they read the time of their own step. Between
// setting and clearing inFixedStep, Time::deltaTime and Time::time answer with fixed values.
// Scripts run first, then the FixedStep hooks, then routines waiting for a fixed update, which
// therefore see what the hooks did.
void World::FixedStepOnce(float dt) {
    Time::State& t = Time::S();
    t.fixedTime += dt;
    t.inFixedStep = true;
    ForEachLive(kFixedUpdateList, [](Script* s) { s->OnFixedUpdate(); });
    RunHooks(FramePhase::FixedStep, dt);
    ResumeRoutines(WaitKind::FixedUpdate);
    t.inFixedStep = false;
}

void World::ProcessAppEvents() {
    if (pendingAppEvents_.empty()) return;
    std::vector<AppEvent> events;
    // Swapped out, so events queued by the callbacks below wait for the next frame.
    events.swap(pendingAppEvents_);
    for (AppEvent ev : events) {
        if (ev == AppEvent::Quit) {
            // Only records the request. Scripts hear of quitting through OnApplicationQuit, which
            // Shutdown calls.
            quitRequested_ = true;
        } else {
            for (std::size_t i = 0; i < scripts_.size(); ++i) {
                // Walked by index because a callback may add scripts; a slot is null when its
                // script was destroyed and the list is not yet compacted.
                Script* s = scripts_[i];
                if (!s || !s->awoken_ || !s->gameObject()->activeInHierarchy()) continue;
                Guarded(s, [s, ev] {
                    switch (ev) {
                        case AppEvent::Pause: s->OnApplicationPause(true); break;
                        case AppEvent::Resume: s->OnApplicationPause(false); break;
                        case AppEvent::FocusLost: s->OnApplicationFocus(false); break;
                        case AppEvent::FocusGained: s->OnApplicationFocus(true); break;
                        case AppEvent::Quit: break;
                    }
                });
            }
        }
        // Raised after the scripts have been told, and for Quit as well.
        appEvent.Invoke(ev);
    }
}

void World::RunStarts() {
    // Starts queued by Start itself run in the same pass (they come before any Update).
    for (int guard = 0; guard < 64 && !pendingStart_.empty(); ++guard) {
        // startScratch_ is a member and not a local so that UnregisterScript can null entries in
        // the batch being walked. After 64 rounds, whatever is still queued stays in pendingStart_
        // for the next frame.
        startScratch_.clear();
        startScratch_.swap(pendingStart_);
        for (std::size_t i = 0; i < startScratch_.size(); ++i) {
            Script* s = startScratch_[i];
            if (!s || !s->IsAlive()) continue;
            s->startQueued_ = false;
            // A script disabled since it was queued does not start now. Its queued mark is already
            // cleared, so SetLive can queue it again when it is next enabled.
            if (!s->live_ || s->started_) continue;
            // Set before OnStart runs, and the flags with it, so the script takes part in the
            // updates of this same frame.
            s->started_ = true;
            RefreshCallbackFlags(s);
            Guarded(s, [s] { s->OnStart(); });
        }
    }
}

// ---------------------------------------------------------------------------
// 4. Construction batching and the registry
// ---------------------------------------------------------------------------

void World::BeginConstruction() { ++constructionDepth_; }

// Batches nest, and only the outermost end wakes the scripts. An end without a matching begin is
// ignored.
void World::EndConstruction() {
    if (constructionDepth_ == 0) return;
    if (--constructionDepth_ > 0) return;
    // Awake and OnEnable in creation order; objects made by these callbacks wake at once.
    for (std::size_t i = 0; i < pendingAwake_.size(); ++i) {
        // Conditions are tested again because an earlier callback may have destroyed the script,
        // woken it or switched its object off. One that is skipped for being inactive wakes later,
        // through RefreshHierarchy.
        Script* s = pendingAwake_[i];
        if (s && s->IsAlive() && !s->awoken_ && s->gameObject()->activeInHierarchy()) Awaken(s);
    }
    pendingAwake_.clear();
}

void World::BeginTemplateBuild(const std::string& templateName) {
    ++templateDepth_;
    templateName_ = templateName;
}

void World::EndTemplateBuild() {
    if (templateDepth_ > 0) --templateDepth_;
}

// A template build wins over an explicitly set scene, and that wins over the active scene. A
// negative constructionScene_ means none is set.
int World::constructionScene() const {
    if (templateDepth_ > 0) return SceneManager::kTemplateSceneHandle;
    if (constructionScene_ >= 0) return constructionScene_;
    return SceneManager::EnsureActiveScene().handle();
}

GameObject* World::NewGameObject(std::string name) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    go->scene_ = constructionScene();
    owned_.push_back(std::move(owned));
    objectList_.push_back(go);
    // Set directly, since there are no components yet that would need to be told. A template asset
    // stays inactive whatever its own switch says.
    go->activeInHierarchy_ = !go->isTemplateAsset() && go->activeSelf_;
    go->everActive_ = go->activeInHierarchy_;
    go->AddComponent<Transform>();
    return go;
}

// Skips the holes that destroyed scripts leave until the next Compact.
std::size_t World::scriptCount() const {
    std::size_t n = 0;
    for (Script* s : scripts_) n += s != nullptr;
    return n;
}

// Puts the script into every callback list at once, with its flags at zero. Enabling and disabling
// then only flip flags, so a script keeps its place in the order for life. The stored indices let
// it be removed later without a search.
void World::RegisterScript(Script* s) {
    s->index_ = static_cast<int>(scripts_.size());
    scripts_.push_back(s);
    for (int l = 0; l < kCallbackListCount; ++l) {
        s->listIndex_[l] = static_cast<int>(callbackLists_[l].size());
        callbackLists_[l].push_back(s);
        callbackActive_[l].push_back(0);
    }
    // The appends may have moved the arrays, and this tells a running ForEachLive to fetch its
    // pointers again.
    ++listsVersion_;
}

// Copies the script's state into the flags that ForEachLive tests, so it must follow every change
// of live_ or started_. Both are needed: an enabled script that has not started gets no updates.
void World::RefreshCallbackFlags(Script* s) {
    const std::uint8_t on = s->live_ && s->started_;
    for (int l = 0; l < kCallbackListCount; ++l)
        if (s->listIndex_[l] >= 0) callbackActive_[l][static_cast<std::size_t>(s->listIndex_[l])] = on;
}

void World::UnregisterScript(Script* s) {
    // Pending lists hold raw pointers: the memory may be released before they run.
    // Nulled, not erased: these lists may be walked right now.
    if (s->startQueued_) {
        std::replace(pendingStart_.begin(), pendingStart_.end(), s, static_cast<Script*>(nullptr));
        std::replace(startScratch_.begin(), startScratch_.end(), s, static_cast<Script*>(nullptr));
        s->startQueued_ = false;
    }
    if (!s->awoken_) std::replace(pendingAwake_.begin(), pendingAwake_.end(), s, static_cast<Script*>(nullptr));
    if (s->index_ >= 0) scripts_[static_cast<std::size_t>(s->index_)] = nullptr;
    s->index_ = -1;
    for (int l = 0; l < kCallbackListCount; ++l) DropCallback(s, static_cast<CallbackList>(l));
    needsCompact_ = true;
}

// Pointer and flag are cleared together, because ForEachLive looks only at the flag before it uses
// the pointer. The index of -1 turns a second call into a no-op.
void World::DropCallback(Script* s, CallbackList list) {
    int& idx = s->listIndex_[list];
    if (idx < 0) return;
    callbackLists_[list][static_cast<std::size_t>(idx)] = nullptr;
    callbackActive_[list][static_cast<std::size_t>(idx)] = 0;
    idx = -1;
    needsCompact_ = true;
}

// Not inlined into Step: on its own the walk has the registers to keep its
// pointers in across the calls instead of reloading them from the stack.
template <typename F>
void World::ForEachLive(CallbackList list, F&& f) {
    // Only a callback that grows a list (a new script) bumps listsVersion_, and then
    // the pointers are read again. Removal writes nulls and zero flags in place,
    // which the walk sees as it goes.
    auto& v = callbackLists_[list];
    auto& active = callbackActive_[list];
    Script* const* scripts = v.data();
    const std::uint8_t* flags = active.data();
    std::size_t n = v.size();
    std::uint64_t version = listsVersion_;
    for (std::size_t i = 0; i < n; ++i) {
        // Scripts are scattered on the heap: ask for one a few places ahead while this one runs.
        if (i + kPrefetchAhead < n) __builtin_prefetch(scripts[i + kPrefetchAhead]);
        // The flag array is tested first, so idle scripts cost no access to their own memory. A
        // script added during the walk has a zero flag and is passed over unless it has already
        // started.
        if (!flags[i]) continue;
        Script* s = scripts[i];
        Guarded(s, [&f, s] { f(s); });
        if (listsVersion_ != version) {
            version = listsVersion_;
            scripts = v.data();
            flags = active.data();
            n = v.size();
        }
    }
}

// ---------------------------------------------------------------------------
// 5. Lifecycle transitions
// ---------------------------------------------------------------------------

void World::OnComponentAttached(GameObject* go, Component* comp) {
    // Scripts are registered even on an inactive object, but such a script wakes only when
    // RefreshHierarchy finds the object active for the first time. On an active object it wakes at
    // once, or at the end of the construction batch if one is open.
    ++structureVersion_;
    auto* s = dynamic_cast<Script*>(comp);
    if (!s) return;
    RegisterScript(s);
    if (go->isTemplateAsset() || !go->activeInHierarchy()) return;
    if (constructionDepth_ > 0) pendingAwake_.push_back(s);
    else Awaken(s);
}

void World::Awaken(Script* s) {
    // Marked before the callback, so an Awake that switches its object off and on does not wake
    // the script a second time.
    s->awoken_ = true;
    Guarded(s, [s] { s->Awake(); });
    // Awake may have destroyed or disabled the script, or switched its object off, so all three
    // are checked afresh.
    if (s->IsAlive() && s->enabled() && s->gameObject()->activeInHierarchy()) SetLive(s, true);
}

// The single place where a script goes in or out of service. The new state is stored before any
// callback, so a nested call with the same value returns at once and one with the opposite value
// works from the right state.
void World::SetLive(Script* s, bool live) {
    if (s->live_ == live) return;
    s->live_ = live;
    RefreshCallbackFlags(s);
    if (live) {
        // Remembers that OnEnable was sent, so that each OnDisable answers one OnEnable.
        s->enabledNotified_ = true;
        Guarded(s, [s] { s->OnEnable(); });
        // OnEnable may have disabled the script again, hence the fresh look at live_. The other
        // two tests make OnStart happen once in a script's life and keep it from being queued
        // twice.
        if (!s->started_ && !s->startQueued_ && s->live_) {
            s->startQueued_ = true;
            pendingStart_.push_back(s);
        }
    } else if (s->enabledNotified_) {
        s->enabledNotified_ = false;
        Guarded(s, [s] { s->OnDisable(); });
    }
}

void World::OnActiveChanged(GameObject* go) {
    // A root has no parent to hold it back, so it counts as having an active one.
    Transform* p = go->transform() ? go->transform()->parent() : nullptr;
    RefreshHierarchy(go, p ? p->gameObject()->activeInHierarchy() : true);
}

void World::RefreshHierarchy(GameObject* go, bool parentActive) {
    // An object is active only if its parent is and its own switch is on. With the parent off, a
    // child whose switch is on still works out as inactive. One already queued for destruction
    // cannot be activated any more.
    const bool active = parentActive && go->activeSelf_ && !go->isTemplateAsset() && !go->destroyQueued_;
    // Nothing changed here, so nothing below this object can have changed through it either, and
    // the whole branch is skipped.
    if (active == go->activeInHierarchy_) return;
    go->activeInHierarchy_ = active;
    ++structureVersion_;
    if (active) go->everActive_ = true;
    // Components by index: callbacks may add components.
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (auto* s = dynamic_cast<Script*>(c)) {
            if (active) {
                if (!s->awoken_) {
                    if (constructionDepth_ > 0) pendingAwake_.push_back(s);
                    else Awaken(s);
                } else if (s->enabled()) {
                    SetLive(s, true);
                }
            } else {
                SetLive(s, false);
                // Switching the object off ends its routines for good. Disabling just the script
                // goes through OnEnabledChanged, which leaves them running.
                StopRoutinesOf(s);
            }
        } else {
            c->OnHierarchyActiveChanged(active);
        }
        // The nested call has already brought the remaining components and the children up to
        // date, and going on would undo its work.
        if (go->activeInHierarchy_ != active) return;  // a callback switched it back
    }
    Transform* t = go->transform();
    for (std::size_t i = 0; t && i < t->children().size(); ++i)
        RefreshHierarchy(t->children()[i]->gameObject(), active);
}

void World::OnEnabledChanged(Component* comp) {
    auto* s = dynamic_cast<Script*>(comp);
    // A script that has not woken needs nothing here, since Awaken reads enabled() itself.
    if (!s || !s->awoken_ || !s->IsAlive()) return;
    SetLive(s, s->enabled() && s->gameObject()->activeInHierarchy());
}

// ---------------------------------------------------------------------------
// 6. Destruction
// ---------------------------------------------------------------------------

void World::Destroy(Object* obj, float delay) {
    // Only queues the work: the object stays alive, and its scripts keep getting callbacks, until
    // ProcessDestroyQueue runs at the end of the frame.
    if (!IsAlive(obj)) return;
    if (delay > 0.0f) {
        // The liveness record is kept beside the pointer because the object may be gone before the
        // delay ends. The delay is in scaled time: asked for at 10.0 with a delay of 2.5, it falls
        // due in the first frame whose time reaches 12.5.
        delayedDestroys_.push_back(QueuedDestroy{obj->liveness(), obj, Time::timeAsDouble() + delay});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        if (go->destroyQueued_) return;
        go->destroyQueued_ = true;
    } else if (dynamic_cast<Transform*>(obj)) {
        Log::Error("Destroying the transform component is not allowed; destroy its game object instead.", obj);
        return;
    }
    destroyQueue_.push_back(QueuedDestroy{obj->liveness(), obj, 0.0});
}

void World::DestroyImmediate(Object* obj) {
    if (!IsAlive(obj)) return;
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        // Callbacks run before this returns, but the memory stays until the next Compact.
        DestroyObjectNow(go);
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("Destroying the transform component is not allowed; destroy its game object instead.", obj);
            return;
        }
        DestroyComponentNow(c);
    } else {
        obj->MarkDead();
    }
}

void World::ProcessDestroyQueue() {
    const double now = Time::timeAsDouble();
    for (std::size_t i = 0; i < delayedDestroys_.size();) {
        if (delayedDestroys_[i].due <= now) {
            QueuedDestroy d = delayedDestroys_[i];
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
            // With no delay this lands in destroyQueue_, so the loop below handles it in the same
            // frame.
            if (d.life->alive) Destroy(d.obj, 0.0f);
        } else {
            ++i;
        }
    }
    // OnDestroy may destroy more: loop until nothing is queued.
    for (int guard = 0; guard < 32 && !destroyQueue_.empty(); ++guard) {
        destroyScratch_.clear();
        // Requests made by callbacks go to the emptied destroyQueue_ and not into the batch being
        // walked. What is left after 32 rounds waits for the next frame.
        destroyScratch_.swap(destroyQueue_);
        for (auto& d : destroyScratch_) {
            // An entry may have died with its parent earlier in the batch, or have been queued
            // twice.
            if (!d.life->alive) continue;
            if (auto* go = dynamic_cast<GameObject*>(d.obj)) DestroyObjectNow(go);
            else if (auto* c = dynamic_cast<Component*>(d.obj)) DestroyComponentNow(c);
        }
    }
    destroyScratch_.clear();
}

// Disables this object's scripts, tears the children down completely, then sends OnDestroy here.
// For a parent P with a child C the calls are P OnDisable, C OnDisable, C OnDestroy, P OnDestroy.
void World::TearDownHierarchy(GameObject* go) {
    // Makes Destroy calls from the callbacks below do nothing for this object, and keeps
    // RefreshHierarchy from switching it on again.
    go->destroyQueued_ = true;
    // Disable first (children included), then destroy callbacks.
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
        if (auto* s = dynamic_cast<Script*>(go->components_[i].get())) {
            SetLive(s, false);
            StopRoutinesOf(s);
            CancelInvokes(s, nullptr);
        }
    }
    Transform* t = go->transform();
    for (std::size_t i = 0; t && i < t->children().size(); ++i) {
        GameObject* child = t->children()[i]->gameObject();
        if (child->IsAlive()) TearDownHierarchy(child);
    }
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (auto* s = dynamic_cast<Script*>(c); s && s->awoken_) Guarded(s, [s] { s->OnDestroy(); });
    }
    // A pass of its own, so that during OnDestroy the other components of the object are still
    // alive and registered.
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        c->OnDetaching();
        if (auto* s = dynamic_cast<Script*>(c)) UnregisterScript(s);
        c->MarkDead();
    }
    go->activeInHierarchy_ = false;
    go->MarkDead();
    needsCompact_ = true;
}

void World::DestroyObjectNow(GameObject* go) {
    ++structureVersion_;
    if (!go->IsAlive()) return;
    TearDownHierarchy(go);
    // Only the top object is unhooked, since the children go with it. Without this the parent
    // would keep a pointer to memory that Compact frees.
    if (Transform* t = go->transform(); t && t->parent()) t->parent()->RemoveChild(t);
}

void World::DestroyComponentNow(Component* c) {
    ++structureVersion_;
    GameObject* go = c->gameObject();
    if (auto* s = dynamic_cast<Script*>(c)) {
        SetLive(s, false);
        StopRoutinesOf(s);
        CancelInvokes(s, nullptr);
        if (s->awoken_) Guarded(s, [s] { s->OnDestroy(); });
        UnregisterScript(s);
    }
    c->OnDetaching();
    c->MarkDead();
    auto& comps = go->components_;
    for (std::size_t i = 0; i < comps.size(); ++i) {
        if (comps[i].get() == c) {
            // Moved aside and not deleted, because one of the component's own callbacks may still
            // be on the call stack. Compact frees it.
            graveyard_.push_back(std::move(comps[i]));
            comps.erase(comps.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    needsCompact_ = true;
}

void World::DestroySceneObjects(int sceneHandle) {
    // Roots are enough, as each takes its children along. They are gathered first because destroy
    // callbacks can change objectList_.
    std::vector<GameObject*> roots;
    for (GameObject* go : objectList_)
        if (go->IsAlive() && go->scene_ == sceneHandle && !go->transform()->parent()) roots.push_back(go);
    for (GameObject* go : roots)
        if (go->IsAlive()) DestroyObjectNow(go);
    // Frees the objects now, so raw pointers to them are invalid once this returns.
    Compact();
}

// Each object stores its own scene, so the whole branch has to be rewritten.
void World::MoveToScene(GameObject* root, int sceneHandle) {
    root->scene_ = sceneHandle;
    Transform* t = root->transform();
    for (std::size_t i = 0; t && i < t->children().size(); ++i) MoveToScene(t->children()[i]->gameObject(), sceneHandle);
}

void World::Compact() {
    // Emptied before the early return, so removed components are freed on each call.
    graveyard_.clear();
    if (!needsCompact_) return;
    needsCompact_ = false;
    // Closes the holes without changing the order. With [a, null, b], b moves from place 2 to
    // place 1 and its stored index follows; a stale index would make a later removal hit another
    // script.
    std::size_t w = 0;
    for (std::size_t r = 0; r < scripts_.size(); ++r) {
        if (Script* s = scripts_[r]) {
            s->index_ = static_cast<int>(w);
            scripts_[w++] = s;
        }
    }
    scripts_.resize(w);
    for (int l = 0; l < kCallbackListCount; ++l) {
        auto& v = callbackLists_[l];
        auto& active = callbackActive_[l];
        std::size_t n = 0;
        for (std::size_t r = 0; r < v.size(); ++r) {
            if (Script* s = v[r]) {
                s->listIndex_[l] = static_cast<int>(n);
                // The flag travels with its pointer, because both arrays are read with the same
                // index.
                active[n] = active[r];
                v[n++] = s;
            }
        }
        v.resize(n);
        active.resize(n);
    }
    ++listsVersion_;
    // Must come before owned_ is trimmed: this test reads each object, and trimming owned_ frees
    // the dead ones.
    objectList_.erase(std::remove_if(objectList_.begin(), objectList_.end(),
                                     [](GameObject* go) { return !go->IsAlive(); }),
                      objectList_.end());
    owned_.erase(std::remove_if(owned_.begin(), owned_.end(),
                                [](const std::unique_ptr<GameObject>& go) { return !go->IsAlive(); }),
                 owned_.end());
}

// ---------------------------------------------------------------------------
// 7. Routines and delayed calls
// ---------------------------------------------------------------------------

CoroutineHandle World::StartRoutine(Script* owner, Coroutine routine) {
    if (!IsAlive(owner) || !owner->gameObject()->activeInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the the game object '" +
                       (owner ? owner->gameObject()->name() : std::string("null")) + "' is inactive!",
                   owner);
        return {};
    }
    auto st = std::make_shared<detail::RoutineState>();
    // From here on the world owns the coroutine frame and has to destroy it by hand.
    st->handle = routine.Release();
    st->owner = owner;
    if (!st->handle) {
        st->finished = true;
        return CoroutineHandle(st);
    }
    // Listed before the first resume, so StopRoutinesOf can find it even while it runs its opening
    // stretch. That stretch runs now, up to the first wait, before the caller gets the handle.
    routines_.push_back(st);
    ResumeOne(st);
    return CoroutineHandle(st);
}

void World::StopRoutine(const CoroutineHandle& h) {
    const auto& st = h.state();
    if (!st || st->finished) return;
    // A frame cannot be destroyed while its code is executing. The request is noted, and ResumeOne
    // carries it out when the routine next suspends.
    if (st->running) {
        st->stopRequested = true;
        return;
    }
    st->handle.destroy();
    st->handle = nullptr;
    // Only marked: the entry stays in routines_ until ResumeRoutines sweeps it out, so walks by
    // index are not disturbed.
    st->finished = true;
}

void World::StopRoutinesOf(Script* owner) {
    for (std::size_t i = 0; i < routines_.size(); ++i)
        if (routines_[i]->owner == owner) StopRoutine(CoroutineHandle(routines_[i]));
}

void World::ResumeOne(const std::shared_ptr<detail::RoutineState>& st) {
    if (st->finished || !st->handle) return;
    auto& p = st->handle.promise();
    // The old wait is wiped before the code goes on, which also lets go of the operation or
    // routine it was holding.
    p.wait = WaitKind::None;
    p.predicate = nullptr;
    p.operation.reset();
    p.awaited.reset();
    st->running = true;
    st->handle.resume();
    st->running = false;
    const bool done = st->handle.done();
    // An exception that ended the routine is kept in its promise; it is logged here against the
    // owner and goes no further.
    if (done && p.error) {
        try {
            std::rethrow_exception(p.error);
        } catch (const std::exception& e) {
            Log::Exception(std::string("Exception in routine: ") + e.what(), st->owner);
        } catch (...) {
            Log::Exception("Exception in routine: unknown", st->owner);
        }
    }
    if (done || st->stopRequested) {
        st->handle.destroy();
        st->handle = nullptr;
        st->finished = true;
        // Routines waiting on this one go on at once.
        for (std::size_t i = 0; i < routines_.size(); ++i) {
            // Copied, since resuming a routine may start others and move the list's storage. If A
            // waits for B and B ends in this pass, A goes on in the same call and not a frame
            // later.
            auto r = routines_[i];
            if (!r->finished && !r->running && r->handle && r->handle.promise().wait == WaitKind::Routine &&
                r->handle.promise().awaited == st)
                ResumeOne(r);
        }
    }
}

// Tells whether a waiting routine may go on in the given pass. Most waits are looked at only in
// the NextFrame pass; a wait for another routine is accepted in whichever pass comes first.
// Seconds follows scaled time and stands still at a time scale of 0, while RealSeconds keeps
// counting. A missing predicate, operation or routine counts as fulfilled.
bool World::WaitSatisfied(const Coroutine::promise_type& p, WaitKind pass) const {
    switch (p.wait) {
        case WaitKind::None: return false;
        case WaitKind::EndOfFrame: return pass == WaitKind::EndOfFrame;
        case WaitKind::FixedUpdate: return pass == WaitKind::FixedUpdate;
        case WaitKind::NextFrame: return pass == WaitKind::NextFrame && Time::frameCount() > p.waitFrame;
        case WaitKind::Seconds: return pass == WaitKind::NextFrame && Time::timeAsDouble() >= p.waitUntil;
        case WaitKind::RealSeconds:
            return pass == WaitKind::NextFrame && Time::realtimeSinceStartupAsDouble() >= p.waitUntil;
        case WaitKind::Until: return pass == WaitKind::NextFrame && (!p.predicate || p.predicate());
        case WaitKind::Operation: return pass == WaitKind::NextFrame && (!p.operation || p.operation->isDone());
        case WaitKind::Routine: return !p.awaited || p.awaited->finished;
    }
    return false;
}

void World::ResumeRoutines(WaitKind pass) {
    const std::uint64_t tick = ++resumeTick_;
    // Routines started during this pass have a newer tick and wait for the next pass.
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        // Read through the list's own reference; a strong copy only for the routine that runs.
        const detail::RoutineState* st = routines_[i].get();
        if (st->finished || st->running || !st->handle) continue;
        const auto& p = st->handle.promise();
        if (static_cast<std::uint64_t>(p.waitTick) >= tick) continue;
        bool ok = false;
        // The condition may be a script's own predicate, so it runs guarded; if it throws, ok
        // stays false and the routine goes on waiting.
        Guarded(st->owner, [&] { ok = WaitSatisfied(p, pass); });
        // (A shutdown inside the condition empties the list and finishes every routine.)
        if (ok && i < routines_.size() && routines_[i].get() == st)
            ResumeOne(std::shared_ptr<detail::RoutineState>(routines_[i]));
    }
    // Finished entries leave the list here, after the walk, and not at the moment they finish.
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const std::shared_ptr<detail::RoutineState>& r) { return r->finished; }),
                    routines_.end());
}

void World::AddInvoke(Script* owner, const std::string& name, std::function<void()> fn, float delay, float rate) {
    // A negative delay counts as zero. A negative rate marks a call that runs once.
    invokes_.push_back(Invocation{owner, name, std::move(fn), Time::timeAsDouble() + std::max(0.0f, delay), rate});
}

// A null name matches all calls of the owner. Entries are flagged and not erased, because
// RunInvokes may be in the middle of the list.
void World::CancelInvokes(Script* owner, const std::string* name) {
    for (auto& inv : invokes_)
        if (inv.owner == owner && (!name || inv.name == *name)) inv.cancelled = true;
}

bool World::HasInvoke(const Script* owner, const std::string* name) const {
    for (const auto& inv : invokes_)
        if (!inv.cancelled && inv.owner == owner && (!name || inv.name == *name)) return true;
    return false;
}

void World::RunInvokes() {
    if (invokes_.empty()) return;
    const double now = Time::timeAsDouble();
    for (std::size_t i = 0; i < invokes_.size(); ++i) {
        // The cancelled flag is tested before the owner is touched: tearing a script down cancels
        // its calls, and its memory may be gone since.
        if (invokes_[i].cancelled || invokes_[i].due > now) continue;
        Script* owner = invokes_[i].owner;
        if (!owner->IsAlive()) {
            invokes_[i].cancelled = true;
            continue;
        }
        // Rescheduled before the call, so the function can cancel its own repetition. The rate is
        // added to the old due time and not to now, which keeps the rhythm: due at 1.0 with a rate
        // of 0.1 and now at 1.25, it runs once, becomes due at 1.1 and catches up by one call a
        // frame. A rate of 0 is raised to 0.0001 so that the due time still moves.
        if (invokes_[i].rate >= 0.0f) invokes_[i].due += std::max(invokes_[i].rate, 1e-4f);
        else invokes_[i].cancelled = true;
        auto fn = invokes_[i].fn;  // the list may grow while it runs
        Guarded(owner, [&] { fn(); });
    }
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](const Invocation& v) { return v.cancelled; }),
                   invokes_.end());
}

}  // namespace engine
