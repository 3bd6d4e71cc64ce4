/*
 * Samples planar velocity from position changes on each fixed step into a ring buffer that Awake
 * sizes and zero-fills. The maximum and average are computed from the whole ring on request, in
 * slot order, not time order.
 */
#include "game/player/CalculateVelocityFromDeltaPos.h"

#include <cmath>

#include "engine/loop/Time.h"
#include "engine/transform/Transform.h"

namespace game {

namespace {
// A step so short that the history would be absurdly long is capped here.
constexpr float kMaxHistorySlots = 10000.0f;
}  // namespace

void CalculateVelocityFromDeltaPos::Awake() {
    // A 0.02 s step gives 5 slots; a zero step gives infinity, which falls back to 1 below.
    const float slots = HISTORY_LENGTH_SECONDS / engine::Time::fixedDeltaTime();
    // Truncation, at least one slot; a ratio out of int range must not be converted as is.
    const std::int32_t length =
        std::isfinite(slots) ? static_cast<std::int32_t>(std::fmin(std::fmax(slots, 1.0f), kMaxHistorySlots)) : 1;
    _velocityHistory.assign(static_cast<std::size_t>(length), engine::Vector2::zero());
    _historyIdx = 0;
    _prevPos = transform()->position();
}

void CalculateVelocityFromDeltaPos::OnFixedUpdate() {
    // An unsized ring would make the index and the modulo below invalid.
    if (_velocityHistory.empty()) return;
    const engine::Vector3 pos = transform()->position();
    const float dt = engine::Time::deltaTime();
    const engine::Vector3 v = dt > 0.0f ? (pos - _prevPos) / dt : engine::Vector3::zero();
    _prevPos = pos;
    _velocityHistory[static_cast<std::size_t>(_historyIdx)] = engine::Vector2{v.x, v.y};
    _historyIdx = (_historyIdx + 1) % static_cast<std::int32_t>(_velocityHistory.size());
}

engine::Vector2 CalculateVelocityFromDeltaPos::GetMaxVelocityFromHistory() const {
    engine::Vector2 best = engine::Vector2::zero();
    float bestSq = 0.0f;
    // Going backwards with a strict comparison lets the higher slot win a tie.
    for (std::size_t i = _velocityHistory.size(); i-- > 0;) {
        const float sq = _velocityHistory[i].sqrMagnitude();
        if (sq > bestSq) {
            bestSq = sq;
            best = _velocityHistory[i];
        }
    }
    return best;
}

engine::Vector2 CalculateVelocityFromDeltaPos::GetAverageVelocityFromHistory() const {
    if (_velocityHistory.empty()) return engine::Vector2::zero();
    engine::Vector2 sum = engine::Vector2::zero();
    for (const engine::Vector2& v : _velocityHistory) sum += v;
    // Slots not yet written count as zero: two steps at 1 m/s in a ring of 5 average 0.4.
    return sum / static_cast<float>(_velocityHistory.size());
}

}  // namespace game
