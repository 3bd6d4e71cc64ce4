/*
 * Keeps one shared four-word generator state and derives every random value from it through Next.
 * Each draw advances that state, so adding, removing or reordering draws changes all later results
 * for the same seed.
 */
#include "engine/math/Random.h"

#include <cmath>

#include "engine/loop/Statics.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {
struct State {
    uint32_t x, y, z, w;
};

State Seeded(int32_t seed) {
    State s{};
    s.x = static_cast<uint32_t>(seed);
    s.y = s.x * 1812433253u + 1u;
    s.z = s.y * 1812433253u + 1u;
    s.w = s.z * 1812433253u + 1u;
    // xorshift must not start from all zeros.
    if ((s.x | s.y | s.z | s.w) == 0u) s.w = 1u;
    return s;
}

State& S() {
    static State s = Seeded(Random::kDefaultSeed);
    KELVO_REGISTER_STATIC_RESET("engine::Random", [] { S() = Seeded(Random::kDefaultSeed); });
    return s;
}
}  // namespace

void Random::InitState(int32_t seed) { S() = Seeded(seed); }

uint32_t Random::Next() {
    State& s = S();
    uint32_t t = s.x ^ (s.x << 11);
    s.x = s.y;
    s.y = s.z;
    s.z = s.w;
    s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
    return s.w;
}

// The low 23 bits fit a float exactly, and dividing by 2^23 - 1 lets the top value reach 1.
float Random::value() { return static_cast<float>(Next() & 0x7FFFFFu) / 8388607.0f; }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int32_t Random::Range(int32_t min, int32_t max) {
    if (min == max) return min;
    if (min < max) {
        // Widened to 64 bits because the full int32 range spans 4294967295.
        auto span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
        return static_cast<int32_t>(min + static_cast<int64_t>(Next() % span));
    }
    // Counts down from min: Range(5, 2) has span 3 and yields 5, 4 or 3.
    auto span = static_cast<uint64_t>(static_cast<int64_t>(min) - max);
    return static_cast<int32_t>(min - static_cast<int64_t>(Next() % span));
}

Vector2 Random::insideUnitCircle() {
    float angle = value() * 2.0f * Mathf::PI;
    // Area grows with r², so the root keeps points from crowding the centre.
    float r = std::sqrt(value());
    return {std::cos(angle) * r, std::sin(angle) * r};
}

Vector3 Random::onUnitSphere() {
    // Equal height bands of a sphere have equal area, so a uniform z spreads points evenly.
    float z = Range(-1.0f, 1.0f);
    float angle = value() * 2.0f * Mathf::PI;
    float r = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
    return {std::cos(angle) * r, std::sin(angle) * r, z};
}

// Volume grows with the cube of the radius: a draw of 0.125 gives radius 0.5.
Vector3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(value()); }

Quaternion Random::rotation() {
    // Uniform over rotations (Shoemake).
    float u1 = value(), u2 = value() * 2.0f * Mathf::PI, u3 = value() * 2.0f * Mathf::PI;
    float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return Quaternion::Normalize({a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)});
}

}  // namespace engine
