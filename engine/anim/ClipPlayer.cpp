/*
 * Plays one clip at a time by advancing a clock, writing the curve values to bound properties and
 * then dispatching the events the clock crossed. Attaching, enabling or activating only sets a
 * flag, and the next animation pass turns it into an automatic Play. Play and Stop bump a serial
 * number, which lets Update notice that an event handler changed the playback under it.
 */
#include "engine/anim/ClipPlayer.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"

namespace engine {

ClipPlayer::ClipPlayer() = default;

ClipPlayer::~ClipPlayer() { AnimationSystem::Unregister(this); }

void ClipPlayer::OnAttached() {
    AnimationSystem::Register(this);
    // Starting waits for the first pass, so clips and bindings added after attaching are still
    // picked up.
    pendingAutoPlay_ = true;
}

void ClipPlayer::OnDetaching() { AnimationSystem::Unregister(this); }

void ClipPlayer::OnHierarchyActiveChanged(bool active) {
    if (active) pendingAutoPlay_ = true;
}

void ClipPlayer::OnEnabledChanged() {
    if (enabled()) pendingAutoPlay_ = true;
}

bool ClipPlayer::WantsAnimationPass() const {
    return IsAlive() && gameObject() && isActiveAndEnabled() && !gameObject()->isTemplateAsset();
}

void ClipPlayer::AnimationPass(float scaledDelta, float unscaledDelta) {
    if (pendingAutoPlay_) {
        // Cleared even if nothing starts, so a default clip set after this pass waits for the next
        // enable or activation, or an explicit Play.
        pendingAutoPlay_ = false;
        if (playAutomatically_ && defaultClip_ && !playing_) Play();
    }
    Update(updateMode_ == AnimatorUpdateMode::UnscaledTime ? unscaledDelta : scaledDelta);
}

const ClipPlayer::NamedClip* ClipPlayer::Find(const std::string& name) const {
    for (const auto& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

void ClipPlayer::AddClip(std::shared_ptr<AnimationClip> clip, const std::string& name) {
    if (!clip) {
        Log::Warning("[ClipPlayer] AddClip: no clip given", this);
        return;
    }
    const std::string key = name.empty() ? clip->name() : name;
    for (auto& c : clips_) {
        if (c.name == key) {
            // A clip that is already playing is not swapped: playing_ holds its own reference, and
            // the replacement is used from the next Play that really starts.
            c.clip = std::move(clip);
            return;
        }
    }
    clips_.push_back(NamedClip{key, std::move(clip)});
}

void ClipPlayer::RemoveClip(const std::string& name) {
    if (name == playingName_) Stop();
    for (std::size_t i = 0; i < clips_.size(); ++i) {
        if (clips_[i].name != name) continue;
        // Compares the clip object, not the name, so the default is cleared even if the same clip
        // is also listed under another name.
        if (clips_[i].clip == defaultClip_) defaultClip_.reset();
        clips_.erase(clips_.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

std::shared_ptr<AnimationClip> ClipPlayer::GetClip(const std::string& name) const {
    const NamedClip* c = Find(name);
    return c ? c->clip : nullptr;
}

void ClipPlayer::clip(std::shared_ptr<AnimationClip> value) {
    defaultClip_ = value;
    if (value && !Find(value->name())) AddClip(value);
}

bool ClipPlayer::Play() {
    if (!defaultClip_) {
        Log::Warning("[ClipPlayer] Play: no default clip", this);
        return false;
    }
    // Searches by clip object first, because the default clip may be listed under a name other
    // than its own.
    for (const auto& c : clips_)
        if (c.clip == defaultClip_) return Play(c.name);
    return Play(defaultClip_->name());
}

bool ClipPlayer::Play(const std::string& name) {
    const NamedClip* c = Find(name);
    if (!c) {
        Log::Warning("[ClipPlayer] The clip '" + name + "' could not be played because it was not found", this);
        return false;
    }
    if (playing_ && playingName_ == name) return true;  // keeps its time
    ++serial_;
    playing_ = c->clip;
    playingName_ = name;
    time_ = 0.0;
    // Lets the first Update include events placed exactly at the start time, which a crossing test
    // from there would otherwise leave out.
    firstStep_ = true;
    return true;
}

void ClipPlayer::Stop() {
    ++serial_;
    playing_.reset();
    playingName_.clear();
    time_ = 0.0;
}

void ClipPlayer::Stop(const std::string& name) {
    if (playing_ && playingName_ == name) Stop();
}

bool ClipPlayer::IsPlaying(const std::string& name) const { return playing_ && playingName_ == name; }

const std::string& ClipPlayer::playingClipName() const { return playingName_; }

void ClipPlayer::time(float seconds) {
    // A negative time is kept here and is only clamped to 0 by the next Update.
    time_ = std::isfinite(seconds) ? seconds : 0.0;
    firstStep_ = false;
}

float ClipPlayer::normalizedTime() const {
    if (!playing_) return 0.0f;
    const double len = playing_->length();
    // Not wrapped: 3 s into a 2 s looping clip gives 1.5. A clip without length reads as finished.
    return len > 0.0 ? static_cast<float>(time_ / len) : 1.0f;
}

void ClipPlayer::SampleAt(const AnimationClip& clip, double localTime) {
    cache_.Refresh(&clip, bindings_);
    const auto& curves = clip.curves();
    const float t = static_cast<float>(localTime);
    // Slots run parallel to the curves; a negative slot marks a curve with nothing to write to,
    // which is skipped.
    for (std::size_t i = 0; i < curves.size() && i < cache_.slots.size(); ++i)
        if (cache_.slots[i] >= 0) bindings_.Set(cache_.slots[i], curves[i].curve.Evaluate(t));
}

void ClipPlayer::Sample() {
    if (playing_) SampleAt(*playing_, detail::WrapClipTime(*playing_, time_));
}

bool ClipPlayer::Sample(const std::string& name, float time) {
    const NamedClip* c = Find(name);
    if (!c) return false;
    SampleAt(*c->clip, detail::WrapClipTime(*c->clip, std::isfinite(time) ? time : 0.0));
    return true;
}

void ClipPlayer::Update(float dt) {
    if (!playing_) return;
    // The negated test also catches NaN. A zero step still samples the clip and can fire its start
    // events.
    if (!(dt > 0.0f) || !std::isfinite(dt)) dt = 0.0f;
    const std::shared_ptr<AnimationClip> clip = playing_;  // alive while handlers run
    const std::uint32_t serial = serial_;
    const double from = time_;
    const bool includeStart = firstStep_;
    firstStep_ = false;
    time_ = std::max(0.0, time_ + static_cast<double>(dt) * speed_);
    const double len = clip->length();
    // With a 1 s Once clip at 0.9 s and a step of 0.2 s, the clock reaches 1.1, so the last frame
    // is sampled at 1.0 and events are taken up to 1.0. ClampForever never stops here.
    const bool stops = !clip->isLooping() && clip->wrapMode() != WrapMode::ClampForever && time_ >= len;
    SampleAt(*clip, stops ? len : detail::WrapClipTime(*clip, time_));
    const double to = stops ? len : time_;
    const std::string& clipName = playingName_;
    detail::ForEachCrossedEvent(*clip, from, to, includeStart, [&](const AnimationEvent& e) {
        handlers_.Dispatch(e, clipName);
        return serial_ == serial;  // a handler played or stopped something: stop here
    });
    // If a handler started another clip, stopping now would end that new clip instead of the
    // finished one.
    if (serial_ != serial) return;
    if (stops) Stop();
}

}  // namespace engine
