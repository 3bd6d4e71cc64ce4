#pragma once
// The ears of the scene: the device hears from the transform of the enabled
// listener on an active object (the first one made when several are), taken
// at the frame's audio sync. Without one the device listens from the origin,
// facing +z.

#include "engine/object/Component.h"

namespace engine {

class AudioListener final : public Behaviour {
public:
    ~AudioListener() override;
    // The listener the device hears through this frame, or null.
    static AudioListener* current();

protected:
    void OnAttached() override;
    void OnDetaching() override;
};

}  // namespace engine
