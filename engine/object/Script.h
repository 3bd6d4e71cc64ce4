#pragma once
// The scripted base: every game and framework component derives from it and
// overrides the callbacks it needs. Order and rules: docs/ARCHITECTURE.md.

#include <functional>
#include <string>
#include <vector>

#include "engine/coroutine/Coroutine.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"

namespace engine {

class Collider;
class Collision;

class Script : public Behaviour {
public:
    ~Script() override;

    // ---- lifecycle (all optional) ----
    virtual void Awake() {}      // creation: first time the object is active
    virtual void OnEnable() {}
    virtual void OnStart() {}    // once, before the first OnUpdate
    // The four per-frame callbacks below are empty in this base, and running the base
    // version takes the script off that callback's list for good, so scripts that do
    // not override them cost nothing per frame. Overrides must not call them.
    virtual void OnFixedUpdate();
    virtual void OnUpdate();
    virtual void OnLateUpdate();
    virtual void OnGUI();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}

    // ---- physics (raised after each physics step) ----
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionStay(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
    virtual void OnTriggerEnter(Collider* other) {}
    virtual void OnTriggerStay(Collider* other) {}
    virtual void OnTriggerExit(Collider* other) {}

    // ---- animation ----
    virtual void OnAnimatorIK(int layerIndex) {}

    // ---- routines ----
    CoroutineHandle StartCoroutine(Coroutine routine);
    void StopCoroutine(const CoroutineHandle& routine);
    void StopAllCoroutines();

    // ---- delayed calls by name (game time; cancelled with the owner) ----
    void Invoke(const std::string& name, std::function<void()> fn, float delaySeconds);
    void InvokeRepeating(const std::string& name, std::function<void()> fn, float delaySeconds, float repeatRate);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;
    bool IsInvoking() const;

    bool hasAwoken() const { return awoken_; }
    bool hasStarted() const { return started_; }

private:
    friend class World;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool live_ = false;        // awoken, enabled and active in hierarchy: receives callbacks
    bool enabledNotified_ = false;  // OnEnable ran and OnDisable has not yet
    int index_ = -1;           // slot in the World's script list
    int listIndex_[4] = {-1, -1, -1, -1};  // slots in the per-callback lists
};

}  // namespace engine
