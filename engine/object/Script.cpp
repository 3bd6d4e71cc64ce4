/*
 * Hands a script's coroutines, delayed calls and per-frame list removals to the World, mostly with
 * the script itself as the owner key. No queue or timer is kept here.
 */
#include "engine/object/Script.h"

#include "engine/loop/World.h"

namespace engine {

Script::~Script() = default;

// Each of these four names its own list, so a script without OnFixedUpdate gives up that callback
// alone.
void Script::OnFixedUpdate() { World::Get().DropCallback(this, World::kFixedUpdateList); }
void Script::OnUpdate() { World::Get().DropCallback(this, World::kUpdateList); }
void Script::OnLateUpdate() { World::Get().DropCallback(this, World::kLateUpdateList); }
void Script::OnGUI() { World::Get().DropCallback(this, World::kGuiList); }

CoroutineHandle Script::StartCoroutine(Coroutine routine) { return World::Get().StartRoutine(this, std::move(routine)); }
void Script::StopCoroutine(const CoroutineHandle& routine) { World::Get().StopRoutine(routine); }
void Script::StopAllCoroutines() { World::Get().StopRoutinesOf(this); }

void Script::Invoke(const std::string& name, std::function<void()> fn, float delaySeconds) {
    // The negative rate tells a single call from a repeating one.
    World::Get().AddInvoke(this, name, std::move(fn), delaySeconds, -1.0f);
}
void Script::InvokeRepeating(const std::string& name, std::function<void()> fn, float delaySeconds, float repeatRate) {
    // Clamped so that a rate of -0.5 becomes 0 and cannot pass for a single call.
    World::Get().AddInvoke(this, name, std::move(fn), delaySeconds, repeatRate < 0.0f ? 0.0f : repeatRate);
}
// A name pointer limits the request to that name; the overloads without a name pass nullptr.
void Script::CancelInvoke(const std::string& name) { World::Get().CancelInvokes(this, &name); }
void Script::CancelInvoke() { World::Get().CancelInvokes(this, nullptr); }
bool Script::IsInvoking(const std::string& name) const { return World::Get().HasInvoke(this, &name); }
bool Script::IsInvoking() const { return World::Get().HasInvoke(this, nullptr); }

}  // namespace engine
