#include "core/components/CameraBlend.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/Camera.h"

namespace TrelkEngine {

CameraBlend::CameraBlend(engine::Camera* blendCamera, const CameraState& start, const CameraState& target,
                         float duration, Easing::EaseType easeType, DOnComplete onComplete)
    : _blendCamera(blendCamera),
      _duration(duration),
      _easeType(easeType),
      _onComplete(std::move(onComplete)),
      _startState(start),
      _targetState(target),
      _blendState(start) {
    _blendState.CopyTo(_blendCamera.get());
}

void CameraBlend::Update(float dt) {
    float t = 1.0f;
    // A blend with no length (or a non-finite one) is at its end: no 0 / 0.
    const bool hasLength = std::isfinite(_duration) && _duration > 0.0f;
    if (hasLength) {
        _clock = std::min(_clock + dt, _duration);
        t = Easing::Ease(_easeType, _clock, _duration, 0.0f, 1.0f);
    }
    _blendState.Lerp(_startState, _targetState, t);
    _blendState.CopyTo(_blendCamera.get());
    if ((!hasLength || _clock >= _duration) && _onComplete) _onComplete();
}

void CameraBlend::Update(const engine::Camera* target, float dt) {
    _targetState.CopyFrom(target);
    Update(dt);
}

}  // namespace TrelkEngine
