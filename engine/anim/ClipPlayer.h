#pragma once
// The clip player: a component that plays one named clip at a time over the
// properties bound on it, and calls the handlers of the clip's events.
//
//   player->AddClip(showClip);
//   player->BindProperty("alpha", [group](float a) { group->alpha(a); });
//   player->Play("Show");
//
// Stepped by the animation pass (AnimationSystem). Play on a clip that is
// already playing keeps its time; Play after it ended starts it over. A Once
// (or Default) clip samples its last frame and stops at its end, Loop and
// PingPong repeat, ClampForever holds the last frame and keeps playing.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationBindings.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/object/Component.h"

namespace engine {

class ClipPlayer : public Behaviour, public AnimationDriver {
public:
    ClipPlayer();
    ~ClipPlayer() override;

    // Adds a clip under `name` (its own name when empty), replacing one of that name.
    void AddClip(std::shared_ptr<AnimationClip> clip, const std::string& name = {});
    void RemoveClip(const std::string& name);
    std::shared_ptr<AnimationClip> GetClip(const std::string& name) const;
    int GetClipCount() const { return static_cast<int>(clips_.size()); }

    // The default clip (also added to the clips), played by Play() and automatically.
    const std::shared_ptr<AnimationClip>& clip() const { return defaultClip_; }
    void clip(std::shared_ptr<AnimationClip> value);
    bool playAutomatically() const { return playAutomatically_; }
    void playAutomatically(bool value) { playAutomatically_ = value; }

    // False, with a warning, when there is no such clip.
    bool Play();
    bool Play(const std::string& name);
    // Stops and rewinds; the properties keep their last sampled values.
    void Stop();
    void Stop(const std::string& name);
    bool isPlaying() const { return playing_ != nullptr; }
    bool IsPlaying(const std::string& name) const;
    // Name of the clip playing, "" when none.
    const std::string& playingClipName() const;

    // Writes the playing clip's values at its current time.
    void Sample();
    // Writes a clip's values at `time` seconds (wrapped by the clip's mode);
    // false when there is no such clip. Fires no events.
    bool Sample(const std::string& name, float time);

    // Seconds into the playing clip (unwrapped for looping clips); setting
    // jumps without firing the events in between.
    float time() const { return static_cast<float>(time_); }
    void time(float seconds);
    float normalizedTime() const;
    float speed() const { return speed_; }
    void speed(float value) { speed_ = value; }
    AnimatorUpdateMode updateMode() const { return updateMode_; }
    void updateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }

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

    // Advances the playing clip by dt seconds of its clock; the pass calls it.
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
    struct NamedClip {
        std::string name;
        std::shared_ptr<AnimationClip> clip;
    };
    const NamedClip* Find(const std::string& name) const;
    void SampleAt(const AnimationClip& clip, double localTime);

    std::vector<NamedClip> clips_;
    std::shared_ptr<AnimationClip> defaultClip_;
    std::shared_ptr<AnimationClip> playing_;
    std::string playingName_;
    double time_ = 0.0;
    bool firstStep_ = false;
    float speed_ = 1.0f;
    bool playAutomatically_ = true;
    bool pendingAutoPlay_ = false;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    std::uint32_t serial_ = 0;  // bumped by Play and Stop, so a handler's change is seen
    AnimationBindings bindings_;
    AnimationEventHandlers handlers_;
    detail::ClipBindingCache cache_;
};

}  // namespace engine
