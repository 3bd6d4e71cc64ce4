#pragma once
// Every audio source and listener that exists, in creation order. Audio module use only.

#include <vector>

namespace engine {
class AudioSource;
class AudioListener;
}  // namespace engine

namespace engine::audio_detail {

void AddSource(AudioSource* s);
void RemoveSource(AudioSource* s);
void AddListener(AudioListener* l);
void RemoveListener(AudioListener* l);
const std::vector<AudioListener*>& Listeners();
bool AppPaused();

}  // namespace engine::audio_detail
