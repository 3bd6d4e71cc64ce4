#pragma once
// An eased blend of a camera from one state to another over a duration. The
// owner calls Update each frame and drops the blend once it completes: the
// completion callback runs on the update that reaches the end and on every
// later one. A duration of 0 or less applies the target at the first update.

#include <functional>

#include "core/components/CameraState.h"
#include "core/maths/Easing.h"
#include "engine/object/Ref.h"

namespace engine {
class Camera;
}

namespace TrelkEngine {

class CameraBlend {
public:
    static constexpr const char* LOG_TAG = "[CameraBlend] ";
    using DOnComplete = std::function<void()>;

    // Keeps copies of both states and applies the start to the camera at once.
    CameraBlend(engine::Camera* blendCamera, const CameraState& start, const CameraState& target, float duration,
                Easing::EaseType easeType = Easing::EaseType::Linear, DOnComplete onComplete = nullptr);

    void Update(float dt);
    // Re-reads the target from a camera first, so the blend can chase it.
    void Update(const engine::Camera* target, float dt);

    const CameraState& _pBlendState() const { return _blendState; }
    float _pClock() const { return _clock; }
    bool _pIsComplete() const { return !(_duration > 0.0f) || _clock >= _duration; }

private:
    engine::Ref<engine::Camera> _blendCamera;
    float _duration;
    Easing::EaseType _easeType;
    DOnComplete _onComplete;
    CameraState _startState;
    CameraState _targetState;
    CameraState _blendState;
    float _clock = 0.0f;
};

}  // namespace TrelkEngine
