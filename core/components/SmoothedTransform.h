#pragma once
// Makes its object follow a target transform: world position and Euler
// angles, each axis smoothed on its own, in the step _updateType names (the
// frame's delta time for UPDATE and LATE_UPDATE, the physics step for
// FIXED_UPDATE; MANUAL never runs). Angles take the short way round. With no
// target the object stays where it is.

#include <cstdint>

#include "core/components/EUpdateType.h"
#include "engine/object/Ref.h"
#include "engine/object/Script.h"

namespace engine {
class Transform;
}

namespace TrelkEngine {

class SmoothedTransform : public engine::Script {
public:
    static constexpr const char* LOG_TAG = "[SmoothedTransform] ";

    enum class ESmoothingType : int32_t {
        IGNORE = 0,     // the component is left as it is
        NO_SMOOTH = 1,  // snaps to the target
        EXP = 2,        // moves _param of the way per step
        LAMBDA = 3,     // half-life approach, _param the half-life in seconds
    };
    struct SmoothingSpec {
        ESmoothingType _type = ESmoothingType::NO_SMOOTH;
        float _param = 0.0f;
    };

    // ---- editor values ----
    engine::Ref<engine::Transform> _targetTransform;
    EUpdateType _updateType = EUpdateType::UPDATE;
    SmoothingSpec _smoothingSpecPosX, _smoothingSpecPosY, _smoothingSpecPosZ;
    SmoothingSpec _smoothingSpecRotX, _smoothingSpecRotY, _smoothingSpecRotZ;

    void SetTarget(engine::Transform* newTarget);

    // One smoothing step of dt seconds; the update step calls it, a MANUAL owner may.
    void DoSmoothing(float dt);

    // The rules on one component, exposed for their own sake.
    static float SmoothValue(const SmoothingSpec& spec, float own, float target, float dt);
    static float SmoothAngle(const SmoothingSpec& spec, float own, float target, float dt);

protected:
    void OnUpdate() override;
    void OnFixedUpdate() override;
    void OnLateUpdate() override;
};

}  // namespace TrelkEngine
