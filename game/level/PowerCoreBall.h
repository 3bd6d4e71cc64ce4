#pragma once
// A glowing ball the hands can carry. Brought into a power-core receiver's
// volume it is attracted: it leaves every hand holding it at the end of that
// frame and can never be held again, is drawn onto the receiver's anchor over
// ATTRACT_TO_RECEIVER_DURATION seconds (free in depth meanwhile), seated there
// as a kinematic body, and 0.25 s later the receiver is told.
//
// The light pulses between half and one and a half times its first
// intensity, once every 1 / LIGHT_PULSE_FREQ seconds of game time.

#include <functional>

#include "engine/object/Ref.h"
#include "game/level/LevelElement.h"

namespace engine {
class Light;
class Rigidbody;
}  // namespace engine

namespace game {

class Holdable;
class KeepRigidbodyAtZeroZ;
class PowerCoreReceiver;

class PowerCoreBall : public LevelElement {
public:
    static constexpr const char* LOG_TAG = "[PowerCoreBall] ";
    static constexpr float ATTRACT_TO_RECEIVER_DURATION = 0.5f;
    static constexpr float LIGHT_PULSE_AMOUNT = 0.5f;
    static constexpr float LIGHT_PULSE_FREQ = 0.25f;
    // How long a seated ball waits before the receiver is told.
    static constexpr float SEATED_DELAY = 0.25f;
    using DOnComplete = std::function<void()>;

    // ---- editor links ----
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<KeepRigidbodyAtZeroZ> _keepRigidbodyAtZeroZ;
    engine::Ref<Holdable> _holdable;
    engine::Ref<engine::Light> _light;

    // A ball is attracted once: a later call (another receiver, or the same
    // one again) is ignored. A receiver destroyed on the way ends the
    // attraction where the ball is, without calling back.
    void AttractToReceiver(PowerCoreReceiver* receiver, DOnComplete onComplete = nullptr);

    bool _pIsAttracted() const { return _isAttracted; }
    bool _pIsSeated() const { return _isSeated; }

protected:
    void Awake() override;
    void OnUpdate() override;

private:
    engine::Coroutine Attract(engine::Ref<PowerCoreReceiver> receiver, DOnComplete onComplete);
    void LetGoOfHands();

    float _initLightIntensity = 1.0f;
    bool _isAttracted = false;
    bool _isSeated = false;
};

}  // namespace game
