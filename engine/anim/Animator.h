#pragma once
// The state-machine animator: a component that runs an AnimatorController.
//
// Each step (the animation pass calls Update with the frame's scaled or
// unscaled time) every layer, in order:
//   1. enters its default state the first time (OnStateEnter);
//   2. applies a Play or CrossFade asked for since the last step;
//   3. advances its state (and the state it is blending into) and calls the
//      handlers of the clip events crossed;
//   4. ends a transition whose time is up (OnStateExit of the state left);
//   5. when not in a transition, takes the first transition whose conditions
//      and exit time hold, any-state transitions first (OnStateEnter of the
//      destination; triggers the transition tests are consumed). A transition
//      of zero duration ends at once;
//   6. calls OnStateUpdate of the states it evaluates.
// Then the clip curves are written to the bound properties (blended across a
// transition, later layers over earlier ones by weight), the hand-goal pass
// runs for layers with iKPass (OnAnimatorIK of the scripts on the same object
// and the onAnimatorIK event) and goals bound to transforms are applied.
//
// Parameter changes take effect at the next step. An animator that is
// disabled or deactivated goes back to its controller's defaults (states and
// parameters) unless keepAnimatorStateOnDisable is set.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationBindings.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/event/Event.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {

class Transform;

enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };

class Animator : public Behaviour, public AnimationDriver {
public:
    Animator();
    explicit Animator(std::shared_ptr<AnimatorController> controller);
    ~Animator() override;

    // Replacing the controller starts over from its defaults (deferred to the
    // end of the step when done from inside one).
    const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const { return controller_; }
    void runtimeAnimatorController(std::shared_ptr<AnimatorController> controller);

    static std::int32_t StringToHash(const std::string& name);

    // ---- parameters: a missing name or a wrong type logs a warning (once
    // per name) and is ignored; getters then read the default ----
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    // A trigger stays set until a transition that tests it is taken.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsParameterControlledByCurve(const std::string&) const { return false; }
    int parameterCount() const;

    // ---- layers and states ----
    int layerCount() const;
    std::string GetLayerName(int layerIndex) const;
    int GetLayerIndex(const std::string& layerName) const;
    float GetLayerWeight(int layerIndex) const;
    void SetLayerWeight(int layerIndex, float weight);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex) const;
    // The state being blended into; an empty info when not in a transition.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layerIndex) const;
    bool IsInTransition(int layerIndex) const;
    AnimatorTransitionInfo GetAnimatorTransitionInfo(int layerIndex) const;
    bool HasState(int layerIndex, std::int32_t stateNameHash) const;

    // Jumps to a state at the next step (layer -1: the first layer that has it).
    void Play(const std::string& stateName, int layer = -1, float normalizedTime = 0.0f);
    // Blends into a state over seconds / a fraction of the current state's length.
    void CrossFadeInFixedTime(const std::string& stateName, float seconds, int layer = -1, float normalizedTimeOffset = 0.0f);
    void CrossFade(const std::string& stateName, float normalizedDuration, int layer = -1, float normalizedTimeOffset = 0.0f);
    // Back to the controller's defaults now, without exit callbacks.
    void Rebind();

    float speed() const { return speed_; }
    void speed(float value) { speed_ = value; }
    AnimatorUpdateMode updateMode() const { return updateMode_; }
    void updateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
    bool keepAnimatorStateOnDisable() const { return keepStateOnDisable_; }
    void keepAnimatorStateOnDisable(bool value) { keepStateOnDisable_ = value; }

    // ---- hand and foot goals, set from OnAnimatorIK ----
    void SetIKPosition(AvatarIKGoal goal, const Vector3& position);
    Vector3 GetIKPosition(AvatarIKGoal goal) const;
    void SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation);
    Quaternion GetIKRotation(AvatarIKGoal goal) const;
    // Weights are clamped to [0, 1].
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    float GetIKPositionWeight(AvatarIKGoal goal) const;
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    float GetIKRotationWeight(AvatarIKGoal goal) const;
    // The transform (a model's hand) a goal moves: after the goal pass it sits
    // between its own pose and the goal by the goal's weights. Null unbinds.
    void BindIKGoal(AvatarIKGoal goal, Transform* bone);
    // Raised with the layer index in the goal pass, after the scripts' OnAnimatorIK.
    Event<int> onAnimatorIK;

    // ---- what clips animate and whom their events call ----
    AnimationBindings& bindings() { return bindings_; }
    void BindProperty(const std::string& property, AnimationBindings::Setter setter) {
        bindings_.Bind(property, std::move(setter));
    }
    AnimationEventHandlers& eventHandlers() { return handlers_; }
    EventHandle AddEventHandler(const std::string& functionName, std::function<void()> handler) {
        return handlers_.Add(functionName, std::move(handler));
    }
    // Skipped once `owner` (usually the script whose method it calls) is destroyed.
    EventHandle AddEventHandler(const std::string& functionName, const Object* owner, std::function<void()> handler) {
        return handlers_.Add(functionName, owner, std::move(handler));
    }

    // The behaviour instances of this animator, over all states.
    template <typename T>
    T* GetBehaviour() const {
        for (const auto& layer : layers_)
            for (const auto& st : layer.states)
                for (const auto& b : st.behaviours)
                    if (auto* t = dynamic_cast<T*>(b.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetBehaviours() const {
        std::vector<T*> out;
        for (const auto& layer : layers_)
            for (const auto& st : layer.states)
                for (const auto& b : st.behaviours)
                    if (auto* t = dynamic_cast<T*>(b.get())) out.push_back(t);
        return out;
    }

    // One step of dt seconds (times speed); the animation pass calls it.
    void Update(float dt);

    // AnimationDriver
    bool WantsAnimationPass() const override;
    void AnimationPass(float scaledDelta, float unscaledDelta) override;

protected:
    void OnAttached() override;
    void OnDetaching() override;
    void OnHierarchyActiveChanged(bool active) override;
    void OnEnabledChanged() override;

private:
    struct ParamValue {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct StateRuntime {
        std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
        detail::ClipBindingCache cache;
        std::int32_t shortHash = 0, fullHash = 0, tagHash = 0;
        // Parameter index of each condition of each transition (-1: missing).
        std::vector<std::vector<int>> conditionParams;
    };
    struct Request {
        int state = -1;
        float normalizedTime = 0.0f;
        float seconds = -1.0f;  // < 0: jump; else blend time
        float normalizedDuration = -1.0f;
    };
    struct LayerRuntime {
        std::vector<StateRuntime> states;
        bool entered = false;
        int current = -1;
        double curTime = 0.0;  // seconds of the state's clock, unwrapped
        bool curFirst = true;  // next advance also fires events at its start
        int next = -1;
        double nextTime = 0.0;
        bool nextFirst = true;
        bool inTransition = false;
        bool transAny = false;
        double transTime = 0.0;
        double transDuration = 0.0;
        float weight = 1.0f;
        Request request;
        std::vector<std::vector<int>> anyConditionParams;
    };
    struct Goal {
        Vector3 position = Vector3::zero();
        Quaternion rotation = Quaternion::identity();
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
        Ref<Transform> bone;
        Vector3 restLocalPosition = Vector3::zero();
        Quaternion restLocalRotation = Quaternion::identity();
    };

    void Build();
    void ResetRuntime();
    void RequestReset();
    int ParamIndex(const std::string& name, AnimatorControllerParameterType type, bool triggerOk = false) const;
    void Warn(const std::string& message) const;
    bool ConditionsHold(const AnimatorStateTransition& t, const std::vector<int>& params) const;
    void ConsumeTriggers(const std::vector<int>& params);
    bool ExitTimeReached(const AnimatorStateTransition& t, double n0, double n1, bool loops, bool first) const;
    // The transition to take now, and the parameter indices of its conditions.
    const AnimatorStateTransition* ChooseTransition(int layerIndex, double prevTime, bool first, bool& anyState,
                                                    const std::vector<int>*& params) const;
    AnimatorStateInfo MakeInfo(int layerIndex, int state, double time) const;
    bool StepLayer(int layerIndex, float dt);  // false when the animator died during the step
    void StartTransition(int layerIndex, int dest, double seconds, float offset, bool anyState);
    void FinishTransition(int layerIndex);
    void JumpTo(int layerIndex, int dest, float normalizedTime);
    bool FireEvents(int layerIndex, int state, double from, double to, bool first);
    enum class Callback { Enter, Update, Exit };
    void CallBehaviours(int layerIndex, int state, double time, Callback which);
    void Accumulate(int layerIndex, int state, double time, float weight);
    void ApplyCurves();
    bool RunIKPass();
    void ApplyGoals();
    // Callbacks may destroy the animator; the step goes on only while it lives.
    bool StillRunning() const { return IsAlive() && controller_ != nullptr; }

    std::shared_ptr<AnimatorController> controller_;
    std::shared_ptr<AnimatorController> pendingController_;
    bool hasPendingController_ = false;
    std::vector<ParamValue> params_;
    std::vector<LayerRuntime> layers_;
    float speed_ = 1.0f;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    bool keepStateOnDisable_ = false;
    bool updating_ = false;
    bool pendingReset_ = false;  // a reset asked for inside a step waits for its end
    Goal goals_[4];
    AnimationBindings bindings_;
    AnimationEventHandlers handlers_;
    std::vector<float> blendValue_;   // per binding, reused every step
    std::vector<float> blendWeight_;
    std::vector<float> layerValue_;
    std::vector<float> layerWeight_;
    mutable std::vector<std::string> warnedNames_;
};

}  // namespace engine
