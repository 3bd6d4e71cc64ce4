#pragma once
#include <gtest/gtest.h>

#include "engine/math/Math.h"

// Component-wise comparison with a tolerance, printing both values on failure.
inline ::testing::AssertionResult Near3(const engine::Vector3& a, const engine::Vector3& b, float tol = 1e-4f) {
    if (std::abs(a.x - b.x) <= tol && std::abs(a.y - b.y) <= tol && std::abs(a.z - b.z) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a.ToString(5) << " vs " << b.ToString(5);
}

// Same rotation (q and -q are the same rotation).
inline ::testing::AssertionResult SameRotation(const engine::Quaternion& a, const engine::Quaternion& b,
                                               float tol = 1e-4f) {
    float d = std::abs(engine::Quaternion::Dot(a.normalized(), b.normalized()));
    if (d > 1.0f - tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a.ToString() << " vs " << b.ToString();
}
