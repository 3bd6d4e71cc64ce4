#pragma once
// The engine's shared pseudo-random source (xorshift128). Seeded with a fixed
// value at start-up and again by every static reset, so runs and tests repeat
// unless InitState picks another seed.

#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Random {
public:
    static void InitState(int32_t seed);

    // Uniform in [0, 1], both ends included.
    static float value();
    // Uniform in [min, max] (either order).
    static float Range(float min, float max);
    // Uniform in [min, max); when max < min, in (max, min]; min when equal.
    static int32_t Range(int32_t min, int32_t max);

    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Quaternion rotation();

    static constexpr int32_t kDefaultSeed = 0x5EED;

private:
    static uint32_t Next();
};

}  // namespace engine
