#pragma once
// The World owns every scene object and runs the frame.
//
// Frame order (docs/ARCHITECTURE.md has the full rules):
//   1. platform events: input, pause/resume, focus, quit
//   2. pending scene activations; Start of scripts not yet started
//   3. zero or more physics steps: FixedUpdate, simulation, contacts, physics-step routines
//   4. OnUpdate, then routines (next frame, delays, conditions, operations), then
//      asynchronous-operation hooks, then OnLateUpdate
//   5. animation and hand-goal pass
//   6. rendering (cameras, UI) and the immediate-mode GUI pass (OnGUI)
//   7. end-of-frame routines
//   8. deferred destruction

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/coroutine/Coroutine.h"
#include "engine/event/Event.h"
#include "engine/object/Object.h"

namespace engine {

class Object;
class GameObject;
class Component;
class Script;

enum class FramePhase : std::uint8_t {
    PlatformEvents,  // after input was applied and app events dispatched
    FixedStep,       // once per physics step, after OnFixedUpdate: simulate and dispatch contacts
    AsyncOperations, // after routines of phase 4, before LateUpdate
    Animation,
    Render,
    Gui,
    EndOfFrame,      // after end-of-frame routines
    Count
};

// Supplies each frame's delta (real clock in a window, fixed in headless runs).
class FrameClock {
public:
    virtual ~FrameClock() = default;
    // Seconds since the previous frame (scaled by nothing).
    virtual double NextFrameDelta() = 0;
    // Seconds since the current frame began (Time::realtimeNow); 0 for clocks that stand still.
    virtual double SinceFrameStart() const { return 0.0; }
};

// Headless and test clock: every frame lasts dt. Within a frame it stands
// still unless Advance moves it (tests timing code that reads the clock twice).
class FixedFrameClock final : public FrameClock {
public:
    explicit FixedFrameClock(double dt) : dt_(dt) {}
    double NextFrameDelta() override {
        inFrame_ = 0.0;
        return dt_;
    }
    double SinceFrameStart() const override { return inFrame_; }
    void SetDelta(double dt) { dt_ = dt; }
    // Moves the in-frame clock on; the next frame starts from its own beginning again.
    void Advance(double seconds) {
        if (seconds > 0.0) inFrame_ += seconds;
    }

private:
    double dt_;
    double inFrame_ = 0.0;
};

enum class AppEvent : std::uint8_t { Pause, Resume, FocusLost, FocusGained, Quit };

class World {
public:
    static World& Get();

    // Starts a fresh world. The clock decides each frame's delta.
    void Init(std::unique_ptr<FrameClock> clock);
    bool IsInitialised() const { return initialised_; }
    // Runs one whole frame.
    void Step();
    // Quit callbacks, then destruction of every object. Safe to call twice.
    void Shutdown();

    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { QueueAppEvent(AppEvent::Quit); }
    void QueueAppEvent(AppEvent ev) { pendingAppEvents_.push_back(ev); }

    // Registers a system hook for one frame phase; hooks run in registration order.
    // The FixedStep hooks receive the fixed delta.
    int AddHook(FramePhase phase, std::string name, std::function<void(float)> fn);
    void RemoveHook(int id);

    // Raised with each app event after scripts have seen it.
    Event<AppEvent> appEvent;
    // Raised at the start of Shutdown, before the quit callbacks.
    Event<> shuttingDown;

    // ---- construction batching: Awake of objects made in between runs at the end ----
    void BeginConstruction();
    void EndConstruction();
    // Objects created while building a template asset belong to no scene and never run callbacks.
    void BeginTemplateBuild(const std::string& templateName);
    void EndTemplateBuild();
    bool buildingTemplate() const { return templateDepth_ > 0; }

    // ---- object registry (used by GameObject, scenes, resources) ----
    GameObject* NewGameObject(std::string name);
    const std::vector<GameObject*>& objects() const { return objectList_; }
    int constructionScene() const;
    void constructionScene(int sceneHandle) { constructionScene_ = sceneHandle; }

    // ---- lifecycle, driven by GameObject and Behaviour ----
    void OnComponentAttached(GameObject* go, Component* comp);
    void OnActiveChanged(GameObject* go);
    void OnEnabledChanged(Component* comp);

    void Destroy(Object* obj, float delay);
    void DestroyImmediate(Object* obj);
    // Destroys every object of a scene now (scene unload and replacement).
    void DestroySceneObjects(int sceneHandle);
    void MoveToScene(GameObject* root, int sceneHandle);

    // ---- routines and delayed calls ----
    CoroutineHandle StartRoutine(Script* owner, Coroutine routine);
    void StopRoutine(const CoroutineHandle& h);
    void StopRoutinesOf(Script* owner);
    void AddInvoke(Script* owner, const std::string& name, std::function<void()> fn, float delay, float rate);
    void CancelInvokes(Script* owner, const std::string* name);
    bool HasInvoke(const Script* owner, const std::string* name) const;

    // Runs OnGUI of every live script; the immediate-mode GUI module calls this
    // inside its frame (without one, the loop calls it directly).
    void DispatchOnGUI();
    // Routine resume passes so far; a routine resumes only in a later pass than the one it waited in.
    std::uint64_t resumeTick() const { return resumeTick_; }

    // Per-frame callback lists; a script leaves one when its base (empty) callback runs.
    enum CallbackList { kFixedUpdateList = 0, kUpdateList, kLateUpdateList, kGuiList, kCallbackListCount };
    void DropCallback(Script* s, CallbackList list);

    // Number of live scripts (for reports and tests).
    std::size_t scriptCount() const;
    // Bumps when a component is attached or destroyed, an object is destroyed or an
    // object's active-in-hierarchy changes: what a system derived about which
    // objects have which live components stays true while this number does.
    std::uint64_t structureVersion() const { return structureVersion_; }

    static void ResetForTests();

private:
    World() = default;
    friend class Script;
    struct Hook {
        int id;
        FramePhase phase;
        std::string name;
        std::function<void(float)> fn;
    };
    struct Invocation {
        Script* owner;
        std::string name;
        std::function<void()> fn;
        double due;
        float rate;  // < 0: once
        bool cancelled = false;
    };
    struct QueuedDestroy {
        std::shared_ptr<detail::Liveness> life;  // the pointer is only read while this says alive
        Object* obj;
        double due;
    };

    void RunHooks(FramePhase phase, float dt);
    void ProcessAppEvents();
    void RunStarts();
    void FixedStepOnce(float dt);
    void ResumeRoutines(WaitKind kind);
    void ResumeOne(const std::shared_ptr<detail::RoutineState>& st);
    bool WaitSatisfied(const Coroutine::promise_type& p, WaitKind phaseKind) const;
    void RunInvokes();
    void ProcessDestroyQueue();
    void Compact();

    void Awaken(Script* s);
    void RefreshHierarchy(GameObject* go, bool parentActive);
    void SetLive(Script* s, bool live);
    void RegisterScript(Script* s);
    void DestroyObjectNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void TearDownHierarchy(GameObject* go);  // OnDisable/OnDestroy, no memory release
    void ReleaseObject(GameObject* go);

    bool initialised_ = false;
    bool quitRequested_ = false;
    bool shutDown_ = false;
    std::unique_ptr<FrameClock> clock_;
    double fixedAccumulator_ = 0.0;

    std::vector<std::unique_ptr<GameObject>> owned_;
    std::vector<GameObject*> objectList_;  // creation order, no nulls
    std::vector<Script*> scripts_;         // creation order; nulls compacted at frame end
    std::vector<Script*> callbackLists_[4];  // subsets of scripts_, same order
    // Beside each list: 1 where the script is live and started. Dense, so the per-frame
    // walk reads the script object only to call it.
    std::vector<std::uint8_t> callbackActive_[4];
    void RefreshCallbackFlags(Script* s);
    template <typename F>
    [[gnu::noinline]] void ForEachLive(CallbackList list, F&& f);
    void UnregisterScript(Script* s);
    std::vector<Script*> pendingStart_;
    std::vector<Script*> pendingAwake_;
    std::vector<std::shared_ptr<detail::RoutineState>> routines_;
    std::vector<Invocation> invokes_;
    std::vector<QueuedDestroy> destroyQueue_;
    std::vector<QueuedDestroy> delayedDestroys_;
    std::vector<QueuedDestroy> destroyScratch_;
    std::vector<Script*> startScratch_;
    std::vector<std::unique_ptr<Component>> graveyard_;
    std::vector<std::shared_ptr<detail::RoutineState>> routineScratch_;
    std::vector<AppEvent> pendingAppEvents_;
    std::vector<Hook> hooks_;
    int nextHookId_ = 1;
    int constructionDepth_ = 0;
    int templateDepth_ = 0;
    int constructionScene_ = -1;
    std::string templateName_;
    bool needsCompact_ = false;
    std::uint64_t listsVersion_ = 0;
    std::uint64_t structureVersion_ = 0;  // bumps whenever a callback list may have moved or grown
    std::uint64_t resumeTick_ = 1;
    bool inGuiDispatch_ = false;
};

}  // namespace engine
