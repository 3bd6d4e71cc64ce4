#pragma once
// Small value types shared by the physics module: force modes, freeze flags,
// joint settings and query options.

#include <cstdint>
#include <limits>

namespace engine {

// How a force or torque is applied.
//   Force          continuous, in newtons: integrated over the step, divided by the mass (or inertia)
//   Acceleration   continuous, ignores the mass (or inertia): the value is the change per second
//   Impulse        instant, in newton seconds: divided by the mass (or inertia)
//   VelocityChange instant, ignores the mass (or inertia)
enum class ForceMode : std::uint8_t { Force, Acceleration, Impulse, VelocityChange };

// Axes a body may not move along or turn about (world axes).
enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezePosition = (1 << 1) | (1 << 2) | (1 << 3),
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezeRotation = (1 << 4) | (1 << 5) | (1 << 6),
    FreezeAll = (1 << 1) | (1 << 2) | (1 << 3) | (1 << 4) | (1 << 5) | (1 << 6),
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<std::uint32_t>(a) &
                                             static_cast<std::uint32_t>(RigidbodyConstraints::FreezeAll));
}
constexpr RigidbodyConstraints& operator|=(RigidbodyConstraints& a, RigidbodyConstraints b) { return a = a | b; }
constexpr RigidbodyConstraints& operator&=(RigidbodyConstraints& a, RigidbodyConstraints b) { return a = a & b; }
// True when every flag of `flags` is set in `value`.
constexpr bool HasFlags(RigidbodyConstraints value, RigidbodyConstraints flags) {
    return (static_cast<std::uint32_t>(value) & static_cast<std::uint32_t>(flags)) ==
           static_cast<std::uint32_t>(flags);
}

// Accepted for compatibility; the engine writes poses once per physics step and never interpolates.
enum class RigidbodyInterpolation : std::uint8_t { None, Interpolate, Extrapolate };

// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction : std::uint8_t { UseGlobal, Ignore, Collide };

// ---- joints ----

enum class ConfigurableJointMotion : std::uint8_t { Locked, Limited, Free };

// Slerp drives every angular axis towards the target rotation at once; XYAndZ
// uses the X drive for the joint's x axis and the YZ drive for the other two.
enum class RotationDriveMode : std::uint8_t { XYAndZ, Slerp };

// Projection teleports the body that is farther from the world along the joint
// graph, so the error left on the locked axes after the solve stays within
// projectionDistance (metres) and projectionAngle (degrees).
enum class JointProjectionMode : std::uint8_t { None, PositionAndRotation, PositionOnly };

// A spring towards a target: force = positionSpring x error - positionDamper x
// speed, capped at maximumForce. A drive with spring and damper 0 is off.
struct JointDrive {
    float positionSpring = 0.0f;
    float positionDamper = 0.0f;
    float maximumForce = std::numeric_limits<float>::max();
};

// One limit of a joint axis: metres for linear limits, degrees for angular ones.
struct SoftJointLimit {
    float limit = 0.0f;
    float bounciness = 0.0f;
    float contactDistance = 0.0f;
};

}  // namespace engine
