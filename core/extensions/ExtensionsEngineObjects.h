#pragma once
// Extensions, engine-object family: actions run later on a script's routines,
// delayed calls by name, template instantiation returning a component,
// ensuring a component, hierarchy names, recursive layer and tag, deep child
// search, destruction, colour hash text, simple placement tests and clip
// poses.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/coroutine/Coroutine.h"
#include "engine/log/Log.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/object/GameObject.h"
#include "engine/object/Script.h"
#include "engine/object/TypeName.h"
#include "engine/resources/Resources.h"
#include "engine/transform/Transform.h"

namespace engine {
class ClipPlayer;
}

namespace TrelkEngine::Extensions {

using DInvokedFunction = std::function<void()>;

// ---- actions on the script's routines ----
// Each returns the started routine, or a null handle (and never runs the
// action) when targ's object is not active in the hierarchy. The routine dies
// with targ, so a pending action is dropped on deactivation or destruction.

// After delay seconds of real time (not slowed or stopped by the time scale).
engine::CoroutineHandle DoWithDelay(engine::Script* targ, DInvokedFunction action, float delay);
// At the end of the current frame.
engine::CoroutineHandle DoAtEndOfFrame(engine::Script* targ, DInvokedFunction action);
// On the next frame.
engine::CoroutineHandle DoOnNextFrame(engine::Script* targ, DInvokedFunction action);
// Stops the routine on targ when both exist; always clears the handle.
void StopCoroutine(engine::Script* targ, engine::CoroutineHandle& routine);

// ---- delayed calls by name (scaled game time), cancelled by the same name ----
inline void Invoke(engine::Script* mb, const std::string& methodName, DInvokedFunction method, float time) {
    mb->Invoke(methodName, std::move(method), time);
}
inline void InvokeRepeating(engine::Script* mb, const std::string& methodName, DInvokedFunction method, float time,
                            float repeatRate) {
    mb->InvokeRepeating(methodName, std::move(method), time, repeatRate);
}
inline void InvokeRepeating(engine::Script* mb, const std::string& methodName, DInvokedFunction method,
                            float interval) {
    mb->InvokeRepeating(methodName, std::move(method), interval, interval);
}
inline void CancelInvoke(engine::Script* mb, const std::string& methodName) { mb->CancelInvoke(methodName); }

// Calls method once time seconds of real time have passed (inside this call
// when time <= 0). No activity test.
engine::CoroutineHandle Invoke_TimeScaleIndependent(engine::Script* mb, DInvokedFunction method, float time);
// Calls method once frames frames have passed (inside this call when frames <= 0).
engine::CoroutineHandle Invoke_AfterFrames(engine::Script* mb, DInvokedFunction method, int32_t frames);

// ---- clip poses ----
// An empty animName means the player's default clip. A missing player or clip
// is logged as an error and nothing changes.

// Shows the clip's first frame; afterwards nothing plays.
void SetToFirstFrameOfAnim(engine::ClipPlayer* anim, const std::string& animName = {});
// Shows the clip's last frame; afterwards nothing plays.
void SetToLastFrameOfAnim(engine::ClipPlayer* anim, const std::string& animName = {});
// Stops every clip, then plays this one from its start.
void RewindAndPlay(engine::ClipPlayer* anim, const std::string& animName = {});

// ---- objects and hierarchy ----

// Clones original (no parent, its own placement) and returns the clone's T;
// logs an error and returns null when the clone has none (the clone stays).
template <typename T>
T* Instantiate(const engine::Object* /*o*/, engine::GameObject* original) {
    engine::GameObject* clone = engine::Instantiate(original);
    if (clone == nullptr) return nullptr;
    T* component = clone->GetComponent<T>();
    if (component == nullptr)
        engine::Log::Error("Object \"" + clone->ToString() + "\" does not have component \"" +
                           engine::FullTypeNameOf<T>() + "\" attached");
    return component;
}
// The same from the resources template named prefabName; logs an error and
// returns null when there is no such template.
template <typename T>
T* Instantiate(const engine::Object* o, const std::string& prefabName) {
    engine::GameObject* original = engine::Resources::LoadTemplate(prefabName);
    if (original == nullptr) {
        engine::Log::Error("Couldn't load prefab \"" + prefabName + "\" from resources");
        return nullptr;
    }
    return Instantiate<T>(o, original);
}

// obj's T; when it has none, one is added, passed to onNewComponent and returned.
template <typename T>
T* EnsureComponent(engine::GameObject* obj, const std::function<void(T*)>& onNewComponent = nullptr) {
    if (T* existing = obj->GetComponent<T>()) return existing;
    T* added = obj->AddComponent<T>();
    if (onNewComponent) onNewComponent(added);
    return added;
}
template <typename T>
T* EnsureComponent(engine::Component* bhv, const std::function<void(T*)>& onNewComponent = nullptr) {
    return EnsureComponent<T>(bhv->gameObject(), onNewComponent);
}

// Destroys the object (deferred to the end of the frame) and clears the reference.
void hardDestroyGameObject(engine::GameObject*& objectToDestroy);

// The hierarchy path with every level preceded by separator: "/Root/Child".
std::string GetFullName(const engine::GameObject* gob, char separator = '/');
std::string GetFullName(const engine::Component* bhv, char separator = '/');

// Sets layer (or tag) on targ and every object below it, inactive ones too.
// A layer outside 0..31 is logged and still applied.
void SetLayerRecursively(engine::GameObject* targ, int32_t layer);
void SetTagRecursively(engine::GameObject* targ, const std::string& tag);

// The first transform below targ named name: the direct lookup (which also
// takes "a/b" paths) first, then each child's subtree in child order.
engine::Transform* FindChildDeep(const engine::Transform* targ, const std::string& name);

// "#RRGGBB" of the channels times 255, truncated; alpha is not written.
std::string ToRGBHash(const engine::Color& color);

// targ lies more than distanceOffset ahead of other along other's forward axis.
bool IsInfrontOf(const engine::Transform* targ, const engine::Transform* other, float distanceOffset = 0.0f);

// The eight corners of the box: (+,+,+), (-,+,+), (-,-,+), (+,-,+), (+,-,-),
// (+,+,-), (-,+,-), (-,-,-) times the extents, about the centre.
void ForEachCorner(const engine::Bounds& bounds, const std::function<void(const engine::Vector3&)>& action);

}  // namespace TrelkEngine::Extensions
