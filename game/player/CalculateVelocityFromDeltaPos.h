#pragma once
// A velocity measured from how far the object moved each physics step, kept
// as a short history so a release can use the fastest recent motion.

#include <cstdint>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Script.h"

namespace game {

class CalculateVelocityFromDeltaPos : public engine::Script {
public:
    // Span of the history, seconds.
    static constexpr float HISTORY_LENGTH_SECONDS = 0.1f;

    engine::Vector2 _pVelocitySmoothed() const { return GetMaxVelocityFromHistory(); }
    // The entry of greatest magnitude (the later slot on a tie; zero when all are zero).
    engine::Vector2 GetMaxVelocityFromHistory() const;
    // The mean of the whole history.
    engine::Vector2 GetAverageVelocityFromHistory() const;

    engine::Vector3 _prevPos;
    std::vector<engine::Vector2> _velocityHistory;  // one planar velocity per physics step, a ring
    std::int32_t _historyIdx = 0;                   // next slot to write

protected:
    void Awake() override;
    void OnFixedUpdate() override;
};

}  // namespace game
