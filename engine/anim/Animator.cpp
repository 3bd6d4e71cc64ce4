// Animator: the run-time side of an AnimatorController.
//
// Index
//   1. Helpers
//   2. Life cycle and the animation pass
//   3. Controller, build and reset
//   4. Parameters
//   5. Layers, state info, Play and CrossFade
//   6. The step: layers, transitions, events, behaviours
//   7. Curves
//   8. Hand goals

#include "engine/anim/Animator.h"

#include "engine/loop/detail/Guarded.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Script.h"
#include "engine/transform/Transform.h"

namespace engine {

// ============================================================================
// 1. Helpers
// ============================================================================
namespace {

constexpr const char* kLogTag = "[Animator] ";

// A throwing callback ends that callback only; the step goes on.
template <typename F>
void Guarded(const Object* context, F&& f) {
    detail::Guarded(context, std::forward<F>(f), kLogTag);
}

bool ValidState(const AnimatorControllerLayer& layer, int index) {
    return index >= 0 && index < static_cast<int>(layer.states.size());
}

// A zero, negative or NaN length all come out as 0, so callers need only test len > 0 before
// dividing.
double SafeLength(const AnimatorState& s) {
    const double len = s.length();
    return len > 0.0 ? len : 0.0;
}

// Normalised time; a state of no length counts as played through at once.
double Normalised(double time, double len, bool first) {
    if (len > 0.0) return time / len;
    // On its first step such a state runs from 0 to 1, so an exit time of 0.5 is crossed then; on
    // later steps both ends are 1 and nothing new is crossed.
    return first ? 0.0 : 1.0;
}

// Turns the enum into an index for goals_. A value cast from outside 0 to 3 gives -1, on which the
// setters do nothing and the getters return a neutral value.
int GoalIndex(AvatarIKGoal goal) {
    const int i = static_cast<int>(goal);
    return i >= 0 && i < 4 ? i : -1;
}

}  // namespace

std::int32_t Animator::StringToHash(const std::string& name) {
    // FNV-1a: stable across runs and platforms.
    std::uint32_t h = 2166136261u;
    // Read as unsigned char, so bytes above 127 are not sign-extended and give the same hash
    // whether plain char is signed or not. The multiplication wraps modulo 2^32, which is well
    // defined for unsigned types.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<std::int32_t>(h);
}

// Accepts the bare state name or "Layer.State", compared in place without building a joined
// string. An info without a state matches nothing.
bool AnimatorStateInfo::IsName(const std::string& name) const {
    if (!state) return false;
    if (name == state->name) return true;
    if (!layerName) return false;
    const std::string& l = *layerName;
    const std::string& s = state->name;
    // The size test comes first and keeps the index of the dot in range: for "Base.Run" it asks
    // for 4 + 1 + 3 = 8 characters, then checks the dot at index 4 and the state name from index
    // 5.
    return name.size() == l.size() + 1 + s.size() && name.compare(0, l.size(), l) == 0 && name[l.size()] == '.' &&
           name.compare(l.size() + 1, s.size(), s) == 0;
}

bool AnimatorStateInfo::IsTag(const std::string& tag) const { return state && state->tag == tag; }

// ============================================================================
// 2. Life cycle and the animation pass
// ============================================================================

Animator::Animator() = default;

// Goes through the setter, so the run-time tables are built just as for a controller assigned
// later.
Animator::Animator(std::shared_ptr<AnimatorController> controller) { runtimeAnimatorController(std::move(controller)); }

// Unregistering again after OnDetaching does no harm, since an unknown driver is ignored; it
// covers an animator destroyed without being detached, whose pointer would otherwise stay in the
// pass.
Animator::~Animator() { AnimationSystem::Unregister(this); }

void Animator::OnAttached() { AnimationSystem::Register(this); }

void Animator::OnDetaching() { AnimationSystem::Unregister(this); }

// Going inactive drops parameters and layer progress, so the animator starts from its default
// states when it comes back, unless keepStateOnDisable_ is set. OnEnabledChanged follows the same
// rule.
void Animator::OnHierarchyActiveChanged(bool active) {
    if (!active && !keepStateOnDisable_) RequestReset();
}

void Animator::OnEnabledChanged() {
    if (!enabled() && !keepStateOnDisable_) RequestReset();
}

// The order of the tests matters: gameObject() is checked for null before isTemplateAsset() is
// asked of it. Objects that are template assets are never stepped by the pass.
bool Animator::WantsAnimationPass() const {
    return IsAlive() && gameObject() && isActiveAndEnabled() && !gameObject()->isTemplateAsset();
}

void Animator::AnimationPass(float scaledDelta, float unscaledDelta) {
    Update(updateMode_ == AnimatorUpdateMode::UnscaledTime ? unscaledDelta : scaledDelta);
}

// ============================================================================
// 3. Controller, build and reset
// ============================================================================

void Animator::runtimeAnimatorController(std::shared_ptr<AnimatorController> controller) {
    // Behaviours and event handlers may swap the controller while the step still holds references
    // into the old one, so the swap is parked until Update ends. Of several swaps in one step the
    // last wins. Null is a valid value here and clears the animator, hence the separate flag.
    if (updating_) {
        pendingController_ = std::move(controller);
        hasPendingController_ = true;
        return;
    }
    controller_ = std::move(controller);
    Build();
}

// Rebuilds the tables that run parallel to the controller: layers_[i] belongs to its layer i, and
// states[j] to that layer's state j. Without a controller both tables stay empty, so layerCount()
// is 0 and the index checks elsewhere also protect controller_ from being used while null.
void Animator::Build() {
    layers_.clear();
    params_.clear();
    if (!controller_) return;
    const AnimatorController& c = *controller_;
    // Resolves the condition names of a transition to parameter indexes once, so that stepping
    // compares no strings. The result has one entry per condition, in the same order, with a
    // negative entry for a parameter that does not exist.
    auto paramsOf = [&](const AnimatorStateTransition& t) {
        std::vector<int> out;
        for (const auto& cond : t.conditions) out.push_back(c.FindParameter(cond.parameter));
        return out;
    };
    layers_.resize(c.layers.size());
    for (std::size_t li = 0; li < c.layers.size(); ++li) {
        const AnimatorControllerLayer& cl = c.layers[li];
        LayerRuntime& L = layers_[li];
        L.states.resize(cl.states.size());
        for (std::size_t si = 0; si < cl.states.size(); ++si) {
            const AnimatorState& st = cl.states[si];
            StateRuntime& sr = L.states[si];
            // Each animator makes its own behaviour instances from the factories, so animators
            // sharing a controller do not share these objects. A missing factory, or one that
            // returns null, adds nothing.
            for (const auto& factory : st.behaviours) {
                if (!factory) continue;
                if (auto b = factory()) sr.behaviours.push_back(std::move(b));
            }
            sr.shortHash = StringToHash(st.name);
            sr.fullHash = StringToHash(cl.name + "." + st.name);
            sr.tagHash = StringToHash(st.tag);
            // One entry per transition, pushed in list order, because ChooseTransition uses the
            // same index for the transition and its parameters.
            for (const auto& t : st.transitions) sr.conditionParams.push_back(paramsOf(t));
        }
        for (const auto& t : cl.anyStateTransitions) L.anyConditionParams.push_back(paramsOf(t));
    }
    ResetRuntime();
}

// Puts parameters, layers and goal weights back to their starting values but keeps the behaviour
// instances and hashes made by Build. Pending Play and CrossFade requests are dropped as well.
// Goal positions, rotations and bound bones stay, but have no pull until a weight is set again.
void Animator::ResetRuntime() {
    params_.clear();
    if (controller_) {
        for (const auto& p : controller_->parameters) {
            ParamValue v;
            v.f = p.defaultFloat;
            v.i = p.defaultInt;
            // A trigger always starts unset, whatever default the controller gives, or a
            // transition waiting for it could fire on the first step.
            v.b = p.type == AnimatorControllerParameterType::Trigger ? false : p.defaultBool;
            params_.push_back(v);
        }
    }
    for (std::size_t li = 0; li < layers_.size(); ++li) {
        LayerRuntime& L = layers_[li];
        // With entered false, the next step picks the default state and sends its Enter callback
        // again. No Exit is sent for the state dropped here.
        L.entered = false;
        L.current = -1;
        L.curTime = 0.0;
        L.curFirst = true;
        L.next = -1;
        L.nextTime = 0.0;
        L.inTransition = false;
        L.transAny = false;
        L.transTime = 0.0;
        L.transDuration = 0.0;
        L.request = Request{};
        L.weight = li == 0 ? 1.0f : std::clamp(controller_->layers[li].defaultWeight, 0.0f, 1.0f);
    }
    for (Goal& g : goals_) {
        g.positionWeight = 0.0f;
        g.rotationWeight = 0.0f;
    }
}

// During a step the layers are in use further up the call stack, so the reset is only noted and
// Update carries it out at the end.
void Animator::RequestReset() {
    if (updating_) pendingReset_ = true;
    else ResetRuntime();
}

void Animator::Rebind() { RequestReset(); }

// ============================================================================
// 4. Parameters
// ============================================================================

void Animator::Warn(const std::string& message) const {
    // Each distinct message is logged once per animator, so a wrong name used every frame does not
    // flood the log. The list is not cleared by a reset or a new controller.
    if (std::find(warnedNames_.begin(), warnedNames_.end(), message) != warnedNames_.end()) return;
    warnedNames_.push_back(message);
    Log::Warning(kLogTag + message, this);
}

// Looks a parameter up by name and checks its type; on failure it warns and returns -1, so setters
// do nothing and getters return zero or false. The index also fits params_, which ResetRuntime
// fills in the controller's order. With triggerOk, a trigger passes where a bool was asked for.
int Animator::ParamIndex(const std::string& name, AnimatorControllerParameterType type, bool triggerOk) const {
    const int i = controller_ ? controller_->FindParameter(name) : -1;
    if (i < 0) {
        Warn("Parameter '" + name + "' does not exist.");
        return -1;
    }
    const auto actual = controller_->parameters[static_cast<std::size_t>(i)].type;
    if (actual != type && !(triggerOk && actual == AnimatorControllerParameterType::Trigger)) {
        Warn("Parameter '" + name + "' is not of the type asked for.");
        return -1;
    }
    return i;
}

void Animator::SetFloat(const std::string& name, float value) {
    const int i = ParamIndex(name, AnimatorControllerParameterType::Float);
    if (i >= 0) params_[static_cast<std::size_t>(i)].f = value;
}

float Animator::GetFloat(const std::string& name) const {
    const int i = ParamIndex(name, AnimatorControllerParameterType::Float);
    return i >= 0 ? params_[static_cast<std::size_t>(i)].f : 0.0f;
}

void Animator::SetInteger(const std::string& name, int value) {
    const int i = ParamIndex(name, AnimatorControllerParameterType::Int);
    if (i >= 0) params_[static_cast<std::size_t>(i)].i = value;
}

int Animator::GetInteger(const std::string& name) const {
    const int i = ParamIndex(name, AnimatorControllerParameterType::Int);
    return i >= 0 ? params_[static_cast<std::size_t>(i)].i : 0;
}

void Animator::SetBool(const std::string& name, bool value) {
    // Triggers are accepted here: true arms one just as SetTrigger does, and false disarms it.
    const int i = ParamIndex(name, AnimatorControllerParameterType::Bool, true);
    if (i >= 0) params_[static_cast<std::size_t>(i)].b = value;
}

bool Animator::GetBool(const std::string& name) const {
    // On a trigger this tells whether it is still armed; reading does not consume it.
    const int i = ParamIndex(name, AnimatorControllerParameterType::Bool, true);
    return i >= 0 && params_[static_cast<std::size_t>(i)].b;
}

void Animator::SetTrigger(const std::string& name) {
    const int i = ParamIndex(name, AnimatorControllerParameterType::Trigger);
    if (i >= 0) params_[static_cast<std::size_t>(i)].b = true;
}

void Animator::ResetTrigger(const std::string& name) {
    const int i = ParamIndex(name, AnimatorControllerParameterType::Trigger);
    if (i >= 0) params_[static_cast<std::size_t>(i)].b = false;
}

int Animator::parameterCount() const { return static_cast<int>(params_.size()); }

// ============================================================================
// 5. Layers, state info, Play and CrossFade
// ============================================================================

int Animator::layerCount() const { return static_cast<int>(layers_.size()); }

std::string Animator::GetLayerName(int layerIndex) const {
    // A valid index implies a controller, because layers_ is empty without one.
    if (layerIndex < 0 || layerIndex >= layerCount()) return {};
    return controller_->layers[static_cast<std::size_t>(layerIndex)].name;
}

int Animator::GetLayerIndex(const std::string& layerName) const {
    for (int i = 0; i < layerCount(); ++i)
        if (controller_->layers[static_cast<std::size_t>(i)].name == layerName) return i;
    return -1;
}

float Animator::GetLayerWeight(int layerIndex) const {
    if (layerIndex < 0 || layerIndex >= layerCount()) return 0.0f;
    return layers_[static_cast<std::size_t>(layerIndex)].weight;
}

// Weights are held within 0 to 1. NaN is turned away beforehand because std::clamp would let it
// through and it would spoil each value blended with it. The weight set here lasts until the next
// reset, which restores the controller's default.
void Animator::SetLayerWeight(int layerIndex, float weight) {
    // The base layer always counts fully.
    if (layerIndex <= 0 || layerIndex >= layerCount() || std::isnan(weight)) return;
    layers_[static_cast<std::size_t>(layerIndex)].weight = std::clamp(weight, 0.0f, 1.0f);
}

// Describes a state at a given time, or returns an empty info when the layer or state index is out
// of range; a current of -1 ends up there too. The state and layer name are pointers into the
// controller, so an info should not be kept after the controller has been replaced.
AnimatorStateInfo Animator::MakeInfo(int layerIndex, int state, double time) const {
    AnimatorStateInfo info;
    if (!controller_ || layerIndex < 0 || layerIndex >= layerCount()) return info;
    const AnimatorControllerLayer& cl = controller_->layers[static_cast<std::size_t>(layerIndex)];
    if (!ValidState(cl, state)) return info;
    const AnimatorState& st = cl.states[static_cast<std::size_t>(state)];
    const StateRuntime& sr = layers_[static_cast<std::size_t>(layerIndex)].states[static_cast<std::size_t>(state)];
    const double len = SafeLength(st);
    info.state = &st;
    info.layerName = &cl.name;
    info.shortNameHash = sr.shortHash;
    info.fullPathHash = sr.fullHash;
    info.tagHash = sr.tagHash;
    info.length = static_cast<float>(len);
    // Time is not wrapped, so the whole part counts the loops done: 5.0 seconds in a 2.0 second
    // state gives 2.5, halfway through the third round. A state without length reports 1.
    info.normalizedTime = static_cast<float>(len > 0.0 ? time / len : 1.0);
    info.speed = st.speed;
    info.loop = st.loops();
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const {
    if (layerIndex < 0 || layerIndex >= layerCount()) {
        Warn("Invalid layer index " + std::to_string(layerIndex));
        return {};
    }
    const LayerRuntime& L = layers_[static_cast<std::size_t>(layerIndex)];
    if (!L.entered) {
        // Not stepped yet: the default state at its start.
        return MakeInfo(layerIndex, controller_->layers[static_cast<std::size_t>(layerIndex)].defaultState, 0.0);
    }
    return MakeInfo(layerIndex, L.current, L.curTime);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layerIndex) const {
    if (layerIndex < 0 || layerIndex >= layerCount()) return {};
    const LayerRuntime& L = layers_[static_cast<std::size_t>(layerIndex)];
    // Outside a transition next holds no state, so the caller gets an empty info, for which IsName
    // and IsTag return false.
    if (!L.inTransition) return {};
    return MakeInfo(layerIndex, L.next, L.nextTime);
}

bool Animator::IsInTransition(int layerIndex) const {
    if (layerIndex < 0 || layerIndex >= layerCount()) return false;
    return layers_[static_cast<std::size_t>(layerIndex)].inTransition;
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layerIndex) const {
    AnimatorTransitionInfo info;
    if (!IsInTransition(layerIndex)) return info;
    const LayerRuntime& L = layers_[static_cast<std::size_t>(layerIndex)];
    info.duration = static_cast<float>(L.transDuration);
    // Capped at 1, and a duration of 0 counts as complete rather than dividing by it. A transition
    // 0.1 seconds into 0.25 gives 0.4.
    info.normalizedTime = L.transDuration > 0.0 ? static_cast<float>(std::min(1.0, L.transTime / L.transDuration)) : 1.0f;
    info.anyState = L.transAny;
    return info;
}

// Matches either hash, so callers may pass StringToHash of "State" or of "Layer.State".
bool Animator::HasState(int layerIndex, std::int32_t stateNameHash) const {
    if (layerIndex < 0 || layerIndex >= layerCount()) return false;
    for (const auto& sr : layers_[static_cast<std::size_t>(layerIndex)].states)
        if (sr.shortHash == stateNameHash || sr.fullHash == stateNameHash) return true;
    return false;
}

namespace {
// Layer and state of a name ("State" or "Layer.State"); false when not found.
bool FindStateIn(const AnimatorController& c, const std::string& name, int& layer, int& state) {
    for (int li = 0; li < static_cast<int>(c.layers.size()); ++li) {
        // A negative layer searches all layers in order and the first match wins, so a bare name
        // shared by two layers finds the lower one. A layer past the end matches nothing and the
        // search fails. On success layer is overwritten with the one found.
        if (layer >= 0 && li != layer) continue;
        const AnimatorControllerLayer& cl = c.layers[static_cast<std::size_t>(li)];
        for (int si = 0; si < static_cast<int>(cl.states.size()); ++si) {
            const std::string& sn = cl.states[static_cast<std::size_t>(si)].name;
            if (sn == name || name == cl.name + "." + sn) {
                layer = li;
                state = si;
                return true;
            }
        }
    }
    return false;
}
}  // namespace

// Only records the request; StepLayer acts on it when the layer is next stepped, so the state info
// does not change at once. A later Play or CrossFade on the same layer replaces a request not yet
// taken.
void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    int state = -1;
    if (!controller_ || !FindStateIn(*controller_, stateName, layer, state)) {
        Warn("Play could not find state '" + stateName + "'");
        return;
    }
    Request& r = layers_[static_cast<std::size_t>(layer)].request;
    // Starting from a fresh Request leaves both durations at their defaults. StepLayer reads two
    // negative durations as a jump and anything else as a fade.
    r = Request{};
    r.state = state;
    r.normalizedTime = std::isfinite(normalizedTime) ? normalizedTime : 0.0f;
}

void Animator::CrossFadeInFixedTime(const std::string& stateName, float seconds, int layer, float offset) {
    int state = -1;
    if (!controller_ || !FindStateIn(*controller_, stateName, layer, state)) {
        Warn("CrossFade could not find state '" + stateName + "'");
        return;
    }
    Request& r = layers_[static_cast<std::size_t>(layer)].request;
    r = Request{};
    r.state = state;
    r.normalizedTime = std::isfinite(offset) ? offset : 0.0f;
    // Bad or negative times become 0, not a negative number, so the request still counts as a
    // fade, one that completes at once.
    r.seconds = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
}

void Animator::CrossFade(const std::string& stateName, float normalizedDuration, int layer, float offset) {
    int state = -1;
    if (!controller_ || !FindStateIn(*controller_, stateName, layer, state)) {
        Warn("CrossFade could not find state '" + stateName + "'");
        return;
    }
    Request& r = layers_[static_cast<std::size_t>(layer)].request;
    r = Request{};
    r.state = state;
    r.normalizedTime = std::isfinite(offset) ? offset : 0.0f;
    // Kept as a fraction, since the state it is measured against is known only when the step takes
    // the request.
    r.normalizedDuration = std::isfinite(normalizedDuration) && normalizedDuration > 0.0f ? normalizedDuration : 0.0f;
}

// ============================================================================
// 6. The step: layers, transitions, events, behaviours
// ============================================================================

void Animator::Update(float dt) {
    // Order of a step: all layers advance from the base up, then curves are written from the final
    // times, then the hand goals run on top of the posed result. Controller swaps and resets asked
    // for meanwhile are carried out last.
    if (!controller_) return;
    if (updating_) {
        Log::Error(std::string(kLogTag) + "Update called from inside its own step; ignored", this);
        return;
    }
    // Written as a negated test so that NaN fails it too. A step of 0 still does the rest of the
    // work: requests are taken, conditions are tested and Update callbacks are sent.
    if (!(dt > 0.0f) || !std::isfinite(dt)) dt = 0.0f;
    // Zero, negative or non-finite speed freezes time instead of playing backwards.
    const float step = speed_ > 0.0f && std::isfinite(speed_) ? dt * speed_ : 0.0f;
    updating_ = true;
    bool alive = true;
    // StepLayer returns false once a callback has stopped the animator, and the remaining layers
    // are then left alone.
    for (int li = 0; alive && li < layerCount(); ++li) alive = StepLayer(li, step);
    if (alive) {
        Guarded(this, [this] { ApplyCurves(); });
        alive = StillRunning() && RunIKPass();
    }
    if (!IsAlive()) return;  // destroyed by a callback: touch nothing more
    updating_ = false;
    // A swap takes precedence over a reset, because Build ends in ResetRuntime and so already
    // includes one.
    if (hasPendingController_) {
        hasPendingController_ = false;
        pendingReset_ = false;
        controller_ = std::move(pendingController_);
        Build();
    } else if (pendingReset_) {
        pendingReset_ = false;
        ResetRuntime();
    }
}

// Sends one callback to each behaviour of a state, in the controller's order. The reference to the
// state stays good across the calls because Build waits while updating_ is set. An exception ends
// only the behaviour that threw it.
void Animator::CallBehaviours(int layerIndex, int state, double time, Callback which) {
    StateRuntime& sr = layers_[static_cast<std::size_t>(layerIndex)].states[static_cast<std::size_t>(state)];
    if (sr.behaviours.empty()) return;
    // Taken once before the loop, so each behaviour gets the same state and time even if an
    // earlier one changes the animator.
    const AnimatorStateInfo info = MakeInfo(layerIndex, state, time);
    // Instances live until the end of the step (rebuilds wait for it).
    for (std::size_t i = 0; i < sr.behaviours.size(); ++i) {
        StateMachineBehaviour* b = sr.behaviours[i].get();
        Guarded(this, [&] {
            switch (which) {
                case Callback::Enter: b->OnStateEnter(*this, info, layerIndex); break;
                case Callback::Update: b->OnStateUpdate(*this, info, layerIndex); break;
                case Callback::Exit: b->OnStateExit(*this, info, layerIndex); break;
            }
        });
        // Tested after each call, since a behaviour may have stopped or destroyed the animator;
        // callers repeat the test before they touch a layer again.
        if (!StillRunning()) return;
    }
}

// Dispatches the clip events passed between two unwrapped times of a state. The return value is
// about the animator, not the events: false means a handler stopped it and the step must end,
// while a state without a clip or events returns true.
bool Animator::FireEvents(int layerIndex, int state, double from, double to, bool first) {
    const AnimatorState& st =
        controller_->layers[static_cast<std::size_t>(layerIndex)].states[static_cast<std::size_t>(state)];
    if (!st.motion || st.motion->events().empty()) return true;
    const AnimationClip& clip = *st.motion;
    detail::ForEachCrossedEvent(clip, from, to, first, [&](const AnimationEvent& e) {
        Guarded(this, [&] { handlers_.Dispatch(e, clip.name()); });
        // Handing the answer back to the walk lets it stop between two events, so a handler that
        // ends the animator gets no further ones from this step.
        return StillRunning();
    });
    return StillRunning();
}

// True when all conditions hold, and so also for an empty list; ChooseTransition deals with that
// case itself. params runs parallel to t.conditions.
bool Animator::ConditionsHold(const AnimatorStateTransition& t, const std::vector<int>& params) const {
    for (std::size_t i = 0; i < t.conditions.size(); ++i) {
        const int pi = i < params.size() ? params[i] : -1;
        if (pi < 0) return false;  // a condition on a missing parameter never holds
        const AnimatorCondition& c = t.conditions[i];
        const ParamValue& v = params_[static_cast<std::size_t>(pi)];
        const auto type = controller_->parameters[static_cast<std::size_t>(pi)].type;
        const bool isBool = type == AnimatorControllerParameterType::Bool || type == AnimatorControllerParameterType::Trigger;
        const bool isInt = type == AnimatorControllerParameterType::Int;
        // Both kinds are widened to double, so an int is compared exactly with a fractional
        // threshold: 3 is greater than 2.5, and 2 is not.
        const double x = isInt ? static_cast<double>(v.i) : static_cast<double>(v.f);
        bool ok = false;
        switch (c.mode) {
            // A mode that does not suit the parameter's type fails rather than being converted: If
            // and IfNot need a bool or trigger, the comparisons need a number. IfNot on a float is
            // therefore false even when the float is 0.
            case AnimatorConditionMode::If: ok = isBool && v.b; break;
            case AnimatorConditionMode::IfNot: ok = isBool && !v.b; break;
            case AnimatorConditionMode::Greater: ok = !isBool && x > c.threshold; break;
            case AnimatorConditionMode::Less: ok = !isBool && x < c.threshold; break;
            case AnimatorConditionMode::Equals: ok = !isBool && x == static_cast<double>(c.threshold); break;
            case AnimatorConditionMode::NotEqual: ok = !isBool && x != static_cast<double>(c.threshold); break;
        }
        if (!ok) return false;
    }
    return true;
}

// Clears just the triggers named by the transition being taken. Triggers used by other transitions
// stay armed until one of those is taken or ResetTrigger is called.
void Animator::ConsumeTriggers(const std::vector<int>& params) {
    for (int pi : params)
        if (pi >= 0 && controller_->parameters[static_cast<std::size_t>(pi)].type == AnimatorControllerParameterType::Trigger)
            params_[static_cast<std::size_t>(pi)].b = false;
}

// Tells whether the exit point e has come, given the normalised times before (n0) and after (n1)
// this step. Take e = 0.9 in a looping state: from 1.85 to 1.95 the next such point is 1 + 0.9 =
// 1.9, so it is reached; from 0.95 to 1.05 the next is again 1.9, so it is not.
bool Animator::ExitTimeReached(const AnimatorStateTransition& t, double n0, double n1, bool loops, bool first) const {
    const double e = t.exitTime;
    // Here the test stays true once the point is passed, so a condition met later can still let
    // the transition go. For a looping state with an exit time below 1 the condition must hold in
    // the very step that crosses the point.
    if (!loops || e >= 1.0) return n1 >= e;
    // A looping state leaves at that point of whichever loop passes it now.
    double at = std::max(0.0, std::ceil(n0 - e)) + e;
    // A point exactly at n0 belonged to the previous step, so the next loop's is used: with n0 =
    // 0.9 and e = 0.9 it becomes 1.9. On the first step there was no previous one, which lets an
    // exit time of 0 count at once.
    if (!first && at <= n0) at += 1.0;
    return at <= n1;
}

// Returns the first eligible transition, trying the any-state list before the current state's own,
// each in list order. It changes no state; it hands back the matching parameter indexes so that
// the caller can consume the triggers.
const AnimatorStateTransition* Animator::ChooseTransition(int layerIndex, double prevTime, bool first, bool& anyState,
                                                          const std::vector<int>*& params) const {
    const AnimatorControllerLayer& cl = controller_->layers[static_cast<std::size_t>(layerIndex)];
    const LayerRuntime& L = layers_[static_cast<std::size_t>(layerIndex)];
    const AnimatorState& cur = cl.states[static_cast<std::size_t>(L.current)];
    const double len = SafeLength(cur);
    const double n0 = Normalised(prevTime, len, first);
    const double n1 = Normalised(L.curTime, len, false);
    auto eligible = [&](const AnimatorStateTransition& t, const std::vector<int>& ps, bool any) {
        const int dest = t.isExit ? cl.defaultState : t.destinationState;
        if (!ValidState(cl, dest)) return false;
        // Without this test an any-state transition whose condition stays true would restart its
        // own target on every step.
        if (any && !t.canTransitionToSelf && dest == L.current) return false;
        if (!t.hasExitTime && t.conditions.empty()) return false;  // would fire every step
        if (!ConditionsHold(t, ps)) return false;
        // Exit time comes on top of the conditions: with both present, both must be met.
        return !t.hasExitTime || ExitTimeReached(t, n0, n1, cur.loops(), first);
    };
    for (std::size_t i = 0; i < cl.anyStateTransitions.size(); ++i) {
        if (eligible(cl.anyStateTransitions[i], L.anyConditionParams[i], true)) {
            anyState = true;
            params = &L.anyConditionParams[i];
            return &cl.anyStateTransitions[i];
        }
    }
    const StateRuntime& sr = L.states[static_cast<std::size_t>(L.current)];
    for (std::size_t i = 0; i < cur.transitions.size(); ++i) {
        if (eligible(cur.transitions[i], sr.conditionParams[i], false)) {
            anyState = false;
            params = &sr.conditionParams[i];
            return &cur.transitions[i];
        }
    }
    return nullptr;
}

// Makes dest the next state and sends its Enter callback; the current state stays current, and
// gets its Exit only in FinishTransition. During a fade both states are therefore live. The fields
// are set before the callback, so code in OnStateEnter already sees the transition.
void Animator::StartTransition(int layerIndex, int dest, double seconds, float offset, bool anyState) {
    const AnimatorControllerLayer& cl = controller_->layers[static_cast<std::size_t>(layerIndex)];
    LayerRuntime& L = layers_[static_cast<std::size_t>(layerIndex)];
    L.next = dest;
    // The offset is a fraction of the destination's length, with negatives taken as 0: 0.25 into a
    // 2.0 second state starts at 0.5 seconds.
    L.nextTime = std::max(0.0f, offset) * SafeLength(cl.states[static_cast<std::size_t>(dest)]);
    L.nextFirst = true;
    L.transTime = 0.0;
    L.transDuration = std::isfinite(seconds) && seconds > 0.0 ? seconds : 0.0;
    L.transAny = anyState;
    L.inTransition = true;
    CallBehaviours(layerIndex, dest, L.nextTime, Callback::Enter);
    if (!StillRunning()) return;
    // A transition without duration is completed here, so the new state is already current when
    // the step goes on to its Update callbacks. In this case Enter of the new state comes before
    // Exit of the old one.
    if (layers_[static_cast<std::size_t>(layerIndex)].transDuration <= 0.0) FinishTransition(layerIndex);
}

// Promotes the next state to current and sends Exit to the one left behind. There is no Enter
// here, since StartTransition has sent it. Does nothing when no transition is running.
void Animator::FinishTransition(int layerIndex) {
    LayerRuntime& L = layers_[static_cast<std::size_t>(layerIndex)];
    if (!L.inTransition) return;
    const int left = L.current;
    const double leftTime = L.curTime;
    L.current = L.next;
    L.curTime = L.nextTime;
    // Carried over so the promoted state keeps its history: true if it has not been advanced yet,
    // false if it already ran during the fade.
    L.curFirst = L.nextFirst;
    L.next = -1;
    L.nextTime = 0.0;
    L.inTransition = false;
    L.transAny = false;
    L.transTime = 0.0;
    L.transDuration = 0.0;
    // Sent last, so a behaviour that asks for the current state sees the new one, while its own
    // info still describes the old state at the time it was left.
    CallBehaviours(layerIndex, left, leftTime, Callback::Exit);
}

// Switches to a state at once, without a fade. The order is Exit first and then Enter, and jumping
// to the state already playing sends both, which restarts it.
void Animator::JumpTo(int layerIndex, int dest, float normalizedTime) {
    const AnimatorControllerLayer& cl = controller_->layers[static_cast<std::size_t>(layerIndex)];
    LayerRuntime& L = layers_[static_cast<std::size_t>(layerIndex)];
    const int left = L.current;
    const double leftTime = L.curTime;
    // The target of an interrupted transition has already had its Enter, so it must get an Exit as
    // well to keep the two paired.
    const int leftNext = L.inTransition ? L.next : -1;
    const double leftNextTime = L.nextTime;
    L.current = dest;
    // Normalised time becomes seconds: 0.5 in a 3.0 second state gives 1.5. Negative values start
    // at 0, and in a state without length the result is 0.
    L.curTime = std::max(0.0f, normalizedTime) * SafeLength(cl.states[static_cast<std::size_t>(dest)]);
    L.curFirst = true;
    L.next = -1;
    L.inTransition = false;
    L.transTime = 0.0;
    L.transDuration = 0.0;
    if (left >= 0) CallBehaviours(layerIndex, left, leftTime, Callback::Exit);
    if (!StillRunning()) return;
    if (leftNext >= 0) CallBehaviours(layerIndex, leftNext, leftNextTime, Callback::Exit);
    if (!StillRunning()) return;
    CallBehaviours(layerIndex, dest, layers_[static_cast<std::size_t>(layerIndex)].curTime, Callback::Enter);
}

// Advances one layer by dt, which Update has already scaled by the animator's speed. Returns false
// as soon as a callback has stopped the animator; the test follows each group of callbacks, and
// nothing of the layer may be touched after it fails.
bool Animator::StepLayer(int li, float dt) {
    const AnimatorControllerLayer& cl = controller_->layers[static_cast<std::size_t>(li)];
    if (cl.states.empty()) return true;
    const auto L = [this, li]() -> LayerRuntime& { return layers_[static_cast<std::size_t>(li)]; };

    // 1. first step: the default state
    if (!L().entered) {
        L().entered = true;
        // An invalid default falls back to the first state, which exists because layers without
        // states have returned above.
        L().current = ValidState(cl, cl.defaultState) ? cl.defaultState : 0;
        L().curTime = 0.0;
        L().curFirst = true;
        CallBehaviours(li, L().current, 0.0, Callback::Enter);
        if (!StillRunning()) return false;
    }

    // 2. Play / CrossFade asked for since the last step
    if (L().request.state >= 0) {
        const Request r = L().request;
        // Cleared before acting on the copy, so that a Play called from an Exit or Enter callback
        // below is kept for the next step instead of being wiped.
        L().request = Request{};
        if (r.seconds < 0.0f && r.normalizedDuration < 0.0f) {
            JumpTo(li, r.state, r.normalizedTime);
        } else {
            // A fade asked for in the middle of another completes that one first, so it starts
            // from the state being entered, and the state before it gets its Exit now.
            if (L().inTransition) FinishTransition(li);
            if (!StillRunning()) return false;
            // A normalised duration is measured in the current state's length, read after any
            // running transition was finished: 0.25 in a 2.0 second state fades for 0.5 seconds.
            const double secs = r.seconds >= 0.0f
                                    ? r.seconds
                                    : r.normalizedDuration * SafeLength(cl.states[static_cast<std::size_t>(L().current)]);
            StartTransition(li, r.state, secs, r.normalizedTime, false);
        }
        if (!StillRunning()) return false;
    }

    // 3. advance and fire the events crossed
    const double prevCur = L().curTime;
    const bool curFirst = L().curFirst;
    L().curFirst = false;
    // A state with negative speed stands still. Time keeps growing past the clip's length and is
    // wrapped only when curves are sampled, so loops can still be told apart.
    L().curTime += dt * std::max(0.0f, cl.states[static_cast<std::size_t>(L().current)].speed);
    double prevNext = 0.0;
    bool nextFirst = false;
    if (L().inTransition) {
        prevNext = L().nextTime;
        nextFirst = L().nextFirst;
        L().nextFirst = false;
        L().nextTime += dt * std::max(0.0f, cl.states[static_cast<std::size_t>(L().next)].speed);
        // The fade runs on the animator's time alone; the speeds of the two states do not shorten
        // or stretch it.
        L().transTime += dt;
    }
    const int cur = L().current;
    const int nxt = L().inTransition ? L().next : -1;
    if (!FireEvents(li, cur, prevCur, L().curTime, curFirst)) return false;
    // Handlers of the current state have run by now, so the target is checked again before its own
    // events are sent.
    if (nxt >= 0 && L().inTransition && L().next == nxt && !FireEvents(li, nxt, prevNext, L().nextTime, nextFirst))
        return false;

    // 4. a transition whose time is up ends
    bool finished = false;
    // Comes after the events, so both states have sent theirs for this span before one of them is
    // left.
    if (L().inTransition && L().transTime >= L().transDuration) {
        FinishTransition(li);
        if (!StillRunning()) return false;
        finished = true;
    }

    // 5. the next transition
    if (!L().inTransition) {
        bool any = false;
        const std::vector<int>* params = nullptr;
        // If a transition has just ended, the current state is the former next one, so its own
        // start time and first flag are needed. The old state's values would put its exit point in
        // the wrong place.
        const AnimatorStateTransition* t =
            ChooseTransition(li, finished ? prevNext : prevCur, finished ? nextFirst : curFirst, any, params);
        if (t) {
            const int dest = t->isExit ? cl.defaultState : t->destinationState;
            const double secs = t->hasFixedDuration
                                    ? t->duration
                                    : t->duration * SafeLength(cl.states[static_cast<std::size_t>(L().current)]);
            // Done before the transition starts, so that a trigger set again from an Enter or Exit
            // callback survives for a later transition.
            ConsumeTriggers(*params);
            StartTransition(li, dest, secs, t->offset, any);
            if (!StillRunning()) return false;
        }
    }

    // 6. state updates
    CallBehaviours(li, L().current, L().curTime, Callback::Update);
    if (!StillRunning()) return false;
    if (L().inTransition) {
        CallBehaviours(li, L().next, L().nextTime, Callback::Update);
        if (!StillRunning()) return false;
    }
    return true;
}

// ============================================================================
// 7. Curves
// ============================================================================

void Animator::Accumulate(int layerIndex, int state, double time, float weight) {
    // Adds one state's curves to the layer's sums: value times weight in layerValue_, and the
    // weight itself in layerWeight_, which ApplyCurves divides by.
    if (weight <= 0.0f || state < 0) return;
    const AnimatorState& st =
        controller_->layers[static_cast<std::size_t>(layerIndex)].states[static_cast<std::size_t>(state)];
    if (!st.motion) return;
    StateRuntime& sr = layers_[static_cast<std::size_t>(layerIndex)].states[static_cast<std::size_t>(state)];
    // Supplies the binding slot for each curve of the clip, indexed like the clip's curve list.
    sr.cache.Refresh(st.motion.get(), bindings_);
    const float local = static_cast<float>(detail::WrapClipTime(*st.motion, time));
    const auto& curves = st.motion->curves();
    for (std::size_t i = 0; i < curves.size() && i < sr.cache.slots.size(); ++i) {
        const int slot = sr.cache.slots[i];
        // A curve with a negative slot has no target and is passed over.
        if (slot < 0) continue;
        layerValue_[static_cast<std::size_t>(slot)] += curves[i].curve.Evaluate(local) * weight;
        layerWeight_[static_cast<std::size_t>(slot)] += weight;
    }
}

// Blends in two stages: first the two states of a transition within a layer, then the layers from
// the base up. Only the final value of each slot is written out, so targets do not see the steps
// in between.
void Animator::ApplyCurves() {
    const std::size_t n = static_cast<std::size_t>(bindings_.count());
    if (n == 0) return;
    blendValue_.assign(n, 0.0f);  // within capacity after the first step: no allocation
    blendWeight_.assign(n, 0.0f);
    layerValue_.resize(n);
    layerWeight_.resize(n);
    for (int li = 0; li < layerCount(); ++li) {
        const LayerRuntime& L = layers_[static_cast<std::size_t>(li)];
        if (!L.entered || L.current < 0) continue;
        const float layerW = li == 0 ? 1.0f : L.weight;
        if (layerW <= 0.0f) continue;
        std::fill(layerValue_.begin(), layerValue_.end(), 0.0f);
        std::fill(layerWeight_.begin(), layerWeight_.end(), 0.0f);
        // Share of the next state, with the current one getting the rest: 0.1 seconds into a 0.4
        // second fade gives 0.25 and 0.75. Without a running fade it is 0 and the current state
        // counts fully.
        const float w = L.inTransition && L.transDuration > 0.0
                            ? static_cast<float>(std::clamp(L.transTime / L.transDuration, 0.0, 1.0))
                            : 0.0f;
        Accumulate(li, L.current, L.curTime, 1.0f - w);
        if (L.inTransition) Accumulate(li, L.next, L.nextTime, w);
        for (std::size_t s = 0; s < n; ++s) {
            if (layerWeight_[s] <= 0.0f) continue;
            // Dividing by the summed weight matters when only one of the two states has a curve
            // for the slot: a value of 10 at weight 0.25 adds 2.5, and 2.5 / 0.25 gives back 10
            // instead of sinking toward zero.
            const float v = layerValue_[s] / layerWeight_[s];
            // Moves the result of the lower layers toward this layer's value by its weight: from 2
            // toward 10 at 0.5 gives 6. When no lower layer drove the slot there is nothing to
            // blend from, so the value is taken whole, whatever the layer's weight.
            blendValue_[s] = blendWeight_[s] > 0.0f ? blendValue_[s] + (v - blendValue_[s]) * layerW : v;
            blendWeight_[s] = 1.0f;
        }
    }
    // Slots that no layer drove are not written and keep the value they have.
    for (std::size_t s = 0; s < n; ++s)
        if (blendWeight_[s] > 0.0f) bindings_.Set(static_cast<int>(s), blendValue_[s]);
}

// ============================================================================
// 8. Hand goals
// ============================================================================

void Animator::SetIKPosition(AvatarIKGoal goal, const Vector3& position) {
    if (const int i = GoalIndex(goal); i >= 0) goals_[i].position = position;
}

Vector3 Animator::GetIKPosition(AvatarIKGoal goal) const {
    const int i = GoalIndex(goal);
    return i >= 0 ? goals_[i].position : Vector3::zero();
}

void Animator::SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation) {
    if (const int i = GoalIndex(goal); i >= 0) goals_[i].rotation = rotation;
}

Quaternion Animator::GetIKRotation(AvatarIKGoal goal) const {
    const int i = GoalIndex(goal);
    return i >= 0 ? goals_[i].rotation : Quaternion::identity();
}

void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
    // The weight is used as a blend factor in ApplyGoals, so it is held to 0 to 1, with NaN taken
    // as 0 because clamping would not remove it.
    if (const int i = GoalIndex(goal); i >= 0) goals_[i].positionWeight = std::isnan(weight) ? 0.0f : std::clamp(weight, 0.0f, 1.0f);
}

float Animator::GetIKPositionWeight(AvatarIKGoal goal) const {
    const int i = GoalIndex(goal);
    return i >= 0 ? goals_[i].positionWeight : 0.0f;
}

void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
    if (const int i = GoalIndex(goal); i >= 0) goals_[i].rotationWeight = std::isnan(weight) ? 0.0f : std::clamp(weight, 0.0f, 1.0f);
}

float Animator::GetIKRotationWeight(AvatarIKGoal goal) const {
    const int i = GoalIndex(goal);
    return i >= 0 ? goals_[i].rotationWeight : 0.0f;
}

void Animator::BindIKGoal(AvatarIKGoal goal, Transform* bone) {
    const int i = GoalIndex(goal);
    if (i < 0) return;
    goals_[i].bone = bone;
    // Records the bone's local pose at the moment of binding, which ApplyGoals uses as its base;
    // bind while the bone is in the pose it should rest in. Without a live bone the old rest pose
    // is left as it was.
    if (engine::IsAlive(bone)) {
        goals_[i].restLocalPosition = bone->localPosition();
        goals_[i].restLocalRotation = bone->localRotation();
    }
}

// For each layer marked for it, calls OnAnimatorIK on the object's scripts and then the
// onAnimatorIK event, where goals and weights can be set. Returns false if a callback stopped the
// animator, in which case no goal is applied.
bool Animator::RunIKPass() {
    bool any = false;
    for (int li = 0; li < layerCount(); ++li) {
        if (!controller_->layers[static_cast<std::size_t>(li)].iKPass) continue;
        any = true;
        if (GameObject* go = gameObject()) {
            // By index, re-reading the count: a script may add components.
            for (std::size_t i = 0; i < go->components().size(); ++i) {
                auto* s = dynamic_cast<Script*>(go->components()[i].get());
                // Scripts that are destroyed, not yet awake, or inactive are passed over, so the
                // callback never comes ahead of a script's awakening.
                if (!s || !s->IsAlive() || !s->hasAwoken() || !s->isActiveAndEnabled()) continue;
                Guarded(s, [&] { s->OnAnimatorIK(li); });
                if (!StillRunning()) return false;
            }
        }
        Guarded(this, [&] { onAnimatorIK.Invoke(li); });
        if (!StillRunning()) return false;
    }
    // Applied once, after the callbacks of all layers, so if several layers set the same goal the
    // last value counts. With no layer marked, the bones are not touched at all.
    if (any) ApplyGoals();
    return true;
}

// Places each bound bone between its rest pose and its goal. A weight of 0 still writes the rest
// pose, so the bone returns there once its goal is released.
void Animator::ApplyGoals() {
    for (Goal& g : goals_) {
        Transform* bone = g.bone.get();
        if (!bone) continue;
        // From the bone's own pose (as bound) toward the goal, by the weights.
        Transform* parent = bone->parent();
        // The base is worked out anew from the recorded local pose under the parent's present
        // transform, not from where the bone is now. Otherwise results would pile up: with rest 0,
        // goal 10 and weight 0.5, the bone would go to 5, then 7.5, instead of staying at 5.
        // Without a parent, local and world pose are the same.
        const Vector3 basePos = parent ? parent->TransformPoint(g.restLocalPosition) : g.restLocalPosition;
        const Quaternion baseRot = parent ? parent->rotation() * g.restLocalRotation : g.restLocalRotation;
        bone->SetPositionAndRotation(Vector3::Lerp(basePos, g.position, g.positionWeight),
                                     Quaternion::Slerp(baseRot, g.rotation, g.rotationWeight));
    }
}

}  // namespace engine
