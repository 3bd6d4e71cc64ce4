#pragma once
// Makes the sound facade's listener follow this object's transform (position
// and rotation) from its creation on; the following ends when it is destroyed.

#include "engine/object/Script.h"

namespace TrelkEngine {

class MakeAudioListenerFollowThisOnAwake : public engine::Script {
protected:
    void Awake() override;
};

}  // namespace TrelkEngine
