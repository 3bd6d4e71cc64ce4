/*
 * Runs small services for scripts, clip players and hierarchy objects. The delayed calls wrap the
 * caller's function in a coroutine body started on the given script; three of them first require
 * an active object. The clip poses share one name lookup that logs failures, then drive the player
 * through Stop, Play and Sample in a fixed order. The hierarchy helpers walk transforms upward for
 * names and downward for layer, tag and search. No state is kept between calls.
 */
#include "core/extensions/ExtensionsEngineObjects.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"

namespace TrelkEngine::Extensions {

namespace {
// Routine bodies take their arguments by value: they live in the routine's frame.
engine::Coroutine DelayRoutine(DInvokedFunction action, float delay) {
    co_await engine::WaitForSecondsRealtime(delay);
    action();
}

engine::Coroutine EndOfFrameRoutine(DInvokedFunction action) {
    co_await engine::WaitForEndOfFrame();
    action();
}

engine::Coroutine NextFrameRoutine(DInvokedFunction action) {
    co_await engine::WaitForNextFrame();
    action();
}

engine::Coroutine RealTimeRoutine(DInvokedFunction method, float time) {
    const double start = engine::Time::realtimeSinceStartupAsDouble();
    for (;;) {
        // Tested before the first wait, so a zero or negative time calls method without yielding.
        if (engine::Time::realtimeSinceStartupAsDouble() >= start + time) {
            method();
            co_return;
        }
        co_await engine::WaitForNextFrame();
    }
}

engine::Coroutine FramesRoutine(DInvokedFunction method, int32_t frames) {
    const int64_t start = engine::Time::frameCount();
    for (;;) {
        // Started at frame 100 with frames 3, this calls method when the count reaches 103. The
        // 64-bit start keeps the sum from overflowing.
        if (engine::Time::frameCount() >= start + frames) {
            method();
            co_return;
        }
        co_await engine::WaitForNextFrame();
    }
}

// targ must not be null; only a missing game object is answered with false.
bool ActiveInHierarchy(const engine::Script* targ) {
    return targ->gameObject() != nullptr && targ->gameObject()->activeInHierarchy();
}
}  // namespace

engine::CoroutineHandle DoWithDelay(engine::Script* targ, DInvokedFunction action, float delay) {
    if (!ActiveInHierarchy(targ)) return {};
    return targ->StartCoroutine(DelayRoutine(std::move(action), delay));
}

engine::CoroutineHandle DoAtEndOfFrame(engine::Script* targ, DInvokedFunction action) {
    if (!ActiveInHierarchy(targ)) return {};
    return targ->StartCoroutine(EndOfFrameRoutine(std::move(action)));
}

engine::CoroutineHandle DoOnNextFrame(engine::Script* targ, DInvokedFunction action) {
    if (!ActiveInHierarchy(targ)) return {};
    return targ->StartCoroutine(NextFrameRoutine(std::move(action)));
}

void StopCoroutine(engine::Script* targ, engine::CoroutineHandle& routine) {
    // The handle is emptied even if targ is already gone, so the caller is not left holding a
    // stale routine.
    if (engine::IsAlive(targ) && routine) targ->StopCoroutine(routine);
    routine = {};
}

engine::CoroutineHandle Invoke_TimeScaleIndependent(engine::Script* mb, DInvokedFunction method, float time) {
    return mb->StartCoroutine(RealTimeRoutine(std::move(method), time));
}

engine::CoroutineHandle Invoke_AfterFrames(engine::Script* mb, DInvokedFunction method, int32_t frames) {
    return mb->StartCoroutine(FramesRoutine(std::move(method), frames));
}

namespace {
// The registered name of the clip meant, or none (logged). A copy: the caller
// may have passed the player's own playing-clip name, which Stop clears.
std::optional<std::string> ClipName(const engine::ClipPlayer* anim, const std::string& animName, const char* what) {
    if (!engine::IsAlive(anim)) {
        engine::Log::Error(std::string("[Extensions] ") + what + " needs a clip player");
        return std::nullopt;
    }
    if (animName.empty()) {
        if (anim->clip()) return anim->clip()->name();
        engine::Log::Error(std::string("[Extensions] ") + what + ": the clip player has no default clip", anim);
        return std::nullopt;
    }
    if (anim->GetClip(animName)) return animName;
    engine::Log::Error(std::string("[Extensions] ") + what + ": no clip named \"" + animName + "\"", anim);
    return std::nullopt;
}
}  // namespace

void SetToFirstFrameOfAnim(engine::ClipPlayer* anim, const std::string& animName) {
    const std::optional<std::string> name = ClipName(anim, animName, "SetToFirstFrameOfAnim");
    if (!name) return;
    anim->Stop(*name);  // rewinds it when it was playing, so Play starts at 0
    anim->Play(*name);
    // Sample applies the pose within this call, while the clip is still playing; the Stop below
    // must come after it.
    anim->Sample();
    anim->Stop(*name);
}

void SetToLastFrameOfAnim(engine::ClipPlayer* anim, const std::string& animName) {
    const std::optional<std::string> name = ClipName(anim, animName, "SetToLastFrameOfAnim");
    if (!name) return;
    // No Stop is needed first: the time is set outright on the next line, whatever position the
    // clip had.
    anim->Play(*name);
    anim->time(anim->GetClip(*name)->length());  // the end of a looping clip shows its end, not its start
    anim->Sample();
    anim->Stop(*name);
}

void RewindAndPlay(engine::ClipPlayer* anim, const std::string& animName) {
    const std::optional<std::string> name = ClipName(anim, animName, "RewindAndPlay");
    if (!name) return;
    // The name is resolved before this, so a failed lookup leaves whatever is playing untouched.
    anim->Stop();
    anim->Play(*name);
}

void hardDestroyGameObject(engine::GameObject*& objectToDestroy) {
    if (objectToDestroy != nullptr) engine::Object::Destroy(objectToDestroy);
    // Only this one variable is cleared; other pointers to the object keep their value.
    objectToDestroy = nullptr;
}

std::string GetFullName(const engine::GameObject* gob, char separator) {
    const engine::Transform* parent = gob->transform()->parent();
    // For Child under Root this is "/Child", and the recursive call puts "/Root" in front. An
    // object without a parent ends the recursion.
    std::string own = separator + gob->name();
    if (parent == nullptr) return own;
    return GetFullName(parent->gameObject(), separator) + own;
}

std::string GetFullName(const engine::Component* bhv, char separator) {
    return GetFullName(bhv->gameObject(), separator);
}

namespace {
// targ first, then everything below it (inactive too), depth first.
std::vector<engine::Transform*> AllBelow(engine::GameObject* targ) {
    std::vector<engine::Transform*> all;
    targ->GetComponentsInChildren(all, true);
    return all;
}
}  // namespace

void SetLayerRecursively(engine::GameObject* targ, int32_t layer) {
    if (layer < 0 || layer > 31) engine::Log::Info("Layer: " + std::to_string(layer));
    std::vector<engine::Transform*> all = AllBelow(targ);
    // Goes backwards over a parent-first list, so an object is set after everything below it and
    // targ comes last.
    for (auto it = all.rbegin(); it != all.rend(); ++it) (*it)->gameObject()->layer(layer);
}

void SetTagRecursively(engine::GameObject* targ, const std::string& tag) {
    std::vector<engine::Transform*> all = AllBelow(targ);
    for (auto it = all.rbegin(); it != all.rend(); ++it) (*it)->gameObject()->tag(tag);
}

engine::Transform* FindChildDeep(const engine::Transform* targ, const std::string& name) {
    // A direct hit wins over a deeper one, even one in an earlier child's subtree.
    if (engine::Transform* direct = targ->Find(name)) return direct;
    for (int i = 0; i < targ->childCount(); ++i)
        if (engine::Transform* found = FindChildDeep(targ->GetChild(i), name)) return found;
    return nullptr;
}

std::string ToRGBHash(const engine::Color& color) {
    // Truncation toward zero, saturated so an out-of-range channel cannot overflow.
    auto channel = [](float c) {
        // 0.5 gives 127.5, cut to 127, which prints as 7F.
        float scaled = c * 255.0f;  // single precision, so halves truncate as the colour maths expects
        return static_cast<uint32_t>(engine::Mathf::ToIntSaturated(static_cast<double>(scaled)));
    };
    // %02X sets only a minimum width: 1.5 gives 382 and prints as 17E, and a negative channel
    // takes eight digits. The longest text is 25 characters plus the terminator, which fits.
    char buf[32];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", channel(color.r), channel(color.g), channel(color.b));
    return buf;
}

bool IsInfrontOf(const engine::Transform* targ, const engine::Transform* other, float distanceOffset) {
    // With other at the origin facing (0,0,1) and targ at (5,0,3) the product is 3: true for an
    // offset of 2, false for 3. The sideways 5 does not count.
    return engine::Vector3::Dot(other->forward(), targ->position() - other->position()) > distanceOffset;
}

void ForEachCorner(const engine::Bounds& bounds, const std::function<void(const engine::Vector3&)>& action) {
    // Neighbouring rows differ in a single sign, so the corners are visited along the edges of the
    // box.
    static constexpr float kSigns[8][3] = {{1, 1, 1},   {-1, 1, 1}, {-1, -1, 1}, {1, -1, 1},
                                           {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, -1}};
    const engine::Vector3& c = bounds.center;
    const engine::Vector3& e = bounds.extents;
    // A centre of (1,0,0) with extents (2,1,1) gives (3,1,1) first, then (-1,1,1). An empty action
    // throws std::bad_function_call here.
    for (const auto& s : kSigns) action({c.x + s[0] * e.x, c.y + s[1] * e.y, c.z + s[2] * e.z});
}

}  // namespace TrelkEngine::Extensions
