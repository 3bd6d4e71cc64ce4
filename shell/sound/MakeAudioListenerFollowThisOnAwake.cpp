/*
 * Hands its transform to SoundFacade on Awake; the latest such call wins.
 */
#include "shell/sound/MakeAudioListenerFollowThisOnAwake.h"

#include "shell/sound/SoundFacade.h"

namespace TrelkEngine {

void MakeAudioListenerFollowThisOnAwake::Awake() { SoundFacade::MakeAudioListenerTrackTransform(transform()); }

}  // namespace TrelkEngine
