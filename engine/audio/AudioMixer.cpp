/*
 * Turns decibel settings into linear gains. SetFloat looks up an exposed name and sets its group's
 * decibels; the group caches the linear gain at once, and chainGain multiplies the cached gains
 * along the parent links on each call.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"

namespace engine {
namespace {
constexpr const char* LOG_TAG = "[AudioMixer] ";
}

float DecibelsToGain(float db) {
    // The negated comparison makes NaN give silence too, as -80 dB and below do.
    if (!(db > AudioMixer::kMinDb)) return 0.0f;
    // Every 20 dB is a factor of ten: -6 dB gives 10^-0.3, about 0.5, and the 20 dB cap gives 10.
    return std::pow(10.0f, std::min(db, AudioMixer::kMaxDb) / 20.0f);
}

float AudioMixerGroup::chainGain() const {
    float g = gain_;
    // One silent ancestor makes the whole product 0; a 0.5 group under a 0.5 parent and a master
    // at 1 gives 0.25.
    for (const AudioMixerGroup* p = parent_.get(); p; p = p->parent_.get()) g *= p->gain_;
    return g;
}

void AudioMixerGroup::SetVolumeDb(float db) {
    volumeDb_ = std::clamp(db, AudioMixer::kMinDb, AudioMixer::kMaxDb);
    gain_ = DecibelsToGain(volumeDb_);
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
    return std::make_shared<AudioMixer>(PassKey{}, std::move(name));
}

AudioMixer::AudioMixer(PassKey, std::string name) : Asset(std::move(name)) {
    // master() returns the front of the list, so this group must be added first; it alone has no
    // parent here.
    groups_.push_back(std::make_shared<AudioMixerGroup>("Master", nullptr, this));
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(const std::string& name,
                                                      std::shared_ptr<AudioMixerGroup> parent) {
    if (!parent) parent = master();
    if (parent->audioMixer() != this) {
        Log::Error(std::string(LOG_TAG) + "AddGroup: the parent of \"" + name + "\" belongs to another mixer");
        return nullptr;
    }
    groups_.push_back(std::make_shared<AudioMixerGroup>(name, std::move(parent), this));
    return groups_.back();
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(const std::string& name) const {
    std::vector<std::shared_ptr<AudioMixerGroup>> out;
    for (const auto& g : groups_)
        if (name.empty() || g->name() == name) out.push_back(g);
    return out;
}

bool AudioMixer::ExposeVolume(const std::string& name, const std::shared_ptr<AudioMixerGroup>& group) {
    // A taken name is refused because Find stops at the first match, so a second entry would never
    // be reached.
    if (name.empty() || !group || group->audioMixer() != this || Find(name)) {
        Log::Error(std::string(LOG_TAG) + "ExposeVolume: cannot expose \"" + name + "\"");
        return false;
    }
    parameters_.push_back(Parameter{name, group});
    return true;
}

const AudioMixer::Parameter* AudioMixer::Find(std::string_view name) const {
    for (const auto& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    const Parameter* p = Find(name);
    if (!p || std::isnan(value)) return false;
    p->group->SetVolumeDb(value);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    const Parameter* p = Find(name);
    if (!p) return false;
    value = p->group->volumeDb();
    return true;
}

std::int64_t AudioMixer::memoryBytes() const {
    // Counts the fixed-size records only; text that names hold on the heap is left out.
    return static_cast<std::int64_t>(sizeof(AudioMixer) + groups_.size() * sizeof(AudioMixerGroup) +
                                     parameters_.size() * sizeof(Parameter));
}

}  // namespace engine
