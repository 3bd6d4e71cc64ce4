/*
 * Keeps one process-wide list of animation drivers and, on each pass, steps those that ask for it.
 * The first registration in an initialised world hooks the pass into the frame; until then drivers
 * are only listed. Registering appends and unregistering erases, but a removal made during a pass
 * only blanks the slot, and the list is compacted when the pass ends.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/loop/detail/Guarded.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "engine/loop/Time.h"
#include "engine/loop/World.h"

namespace engine {
namespace {

struct State {
    std::vector<AnimationDriver*> drivers;  // enrolment order; null when gone during a pass
    int passDepth = 0;
    bool needsCompact = false;
};

State& S() {
    static State s;
    return s;
}

// The first driver of a running world hooks the pass into the frame's animation phase.
void EnsureInstalled() {
    KELVO_REGISTER_STATIC_RESET("AnimationSystem", [] { AnimationSystem::ResetForTests(); });
    static int hookedEpoch = -1;
    // The epoch is stored only once the hook is in place, so a registration made before the world
    // is initialised leaves it unset and the next one tries again.
    if (hookedEpoch == StaticsEpoch()) return;
    World& world = World::Get();
    if (!world.IsInitialised()) return;
    world.AddHook(FramePhase::Animation, "Animation",
                  [](float dt) { AnimationSystem::Update(dt, Time::unscaledDeltaTime()); });
    hookedEpoch = StaticsEpoch();
}

void Compact() {
    auto& d = S().drivers;
    d.erase(std::remove(d.begin(), d.end(), nullptr), d.end());
    S().needsCompact = false;
}

}  // namespace

void AnimationSystem::Register(AnimationDriver* driver) {
    if (!driver) return;
    EnsureInstalled();
    auto& d = S().drivers;
    if (std::find(d.begin(), d.end(), driver) == d.end()) d.push_back(driver);
}

void AnimationSystem::Unregister(AnimationDriver* driver) {
    auto& d = S().drivers;
    auto it = std::find(d.begin(), d.end(), driver);
    if (it == d.end()) return;
    // Erasing during a pass would shift later slots: with the loop at 2, dropping slot 1 moves
    // slot 3 to 2 and the loop goes on past it.
    if (S().passDepth > 0) {
        *it = nullptr;
        S().needsCompact = true;
    } else {
        d.erase(it);
    }
}

void AnimationSystem::Update(float scaledDelta, float unscaledDelta) {
    State& s = S();
    if (s.passDepth > 0) return;  // a handler stepping the pass again would re-enter every player
    ++s.passDepth;
    // By index with the size re-read: a handler may register drivers and reallocate the vector,
    // and those appended are stepped in this same pass.
    for (std::size_t i = 0; i < s.drivers.size(); ++i) {
        AnimationDriver* d = s.drivers[i];
        if (!d || !d->WantsAnimationPass()) continue;
        // A throwing handler ends that driver's step only.
        detail::Guarded(nullptr, [&] { d->AnimationPass(scaledDelta, unscaledDelta); }, "[Animation] ");
    }
    --s.passDepth;
    if (s.needsCompact) Compact();
}

int AnimationSystem::driverCount() {
    int n = 0;
    for (auto* d : S().drivers) n += d != nullptr;
    return n;
}

void AnimationSystem::ResetForTests() {
    S().drivers.clear();
    S().passDepth = 0;
    S().needsCompact = false;
}

}  // namespace engine
