#include "core/components/SmoothedTransform.h"

#include <cmath>

#include "core/maths/MathHelperScalar.h"
#include "engine/loop/Time.h"
#include "engine/transform/Transform.h"

namespace TrelkEngine {

void SmoothedTransform::SetTarget(engine::Transform* newTarget) {
    if (_targetTransform.get() != newTarget) _targetTransform = newTarget;
}

float SmoothedTransform::SmoothValue(const SmoothingSpec& spec, float own, float target, float dt) {
    switch (spec._type) {
        case ESmoothingType::IGNORE: return own;
        case ESmoothingType::NO_SMOOTH: return target;
        case ESmoothingType::EXP: return own - (own - target) * spec._param;
        case ESmoothingType::LAMBDA: return MathHelper::LambdaApproach(own, target, spec._param, dt);
    }
    return own;
}

float SmoothedTransform::SmoothAngle(const SmoothingSpec& spec, float own, float target, float dt) {
    if (spec._type == ESmoothingType::IGNORE) return own;
    float d = own - target;
    // Not a loop: a huge or non-finite angle would spin it for ever.
    if (d > 180.0f || d < -180.0f) d -= 360.0f * std::floor((d + 180.0f) / 360.0f);
    return SmoothValue(spec, d, 0.0f, dt) + target;
}

void SmoothedTransform::DoSmoothing(float dt) {
    engine::Transform* target = _targetTransform.get();
    if (target == nullptr) return;
    engine::Transform* own = transform();
    const engine::Vector3 tp = target->position();
    const engine::Vector3 op = own->position();
    own->position(engine::Vector3{SmoothValue(_smoothingSpecPosX, op.x, tp.x, dt),
                                  SmoothValue(_smoothingSpecPosY, op.y, tp.y, dt),
                                  SmoothValue(_smoothingSpecPosZ, op.z, tp.z, dt)});
    const engine::Vector3 te = target->eulerAngles();
    const engine::Vector3 oe = own->eulerAngles();
    own->eulerAngles(engine::Vector3{SmoothAngle(_smoothingSpecRotX, oe.x, te.x, dt),
                                     SmoothAngle(_smoothingSpecRotY, oe.y, te.y, dt),
                                     SmoothAngle(_smoothingSpecRotZ, oe.z, te.z, dt)});
}

void SmoothedTransform::OnUpdate() {
    if (_updateType == EUpdateType::UPDATE) DoSmoothing(engine::Time::deltaTime());
}
void SmoothedTransform::OnFixedUpdate() {
    if (_updateType == EUpdateType::FIXED_UPDATE) DoSmoothing(engine::Time::fixedDeltaTime());
}
void SmoothedTransform::OnLateUpdate() {
    if (_updateType == EUpdateType::LATE_UPDATE) DoSmoothing(engine::Time::deltaTime());
}

}  // namespace TrelkEngine
