/*
 * Pulses the light on each update and carries the ball, once, onto a receiver's anchor.
 * AttractToReceiver sets a flag that is not cleared again, frees the body in depth, queues the
 * release of the hands and starts the Attract coroutine. That coroutine moves the body in fixed
 * steps, seats it and calls back after a delay; without a body, or with the receiver gone, it ends
 * silently.
 */
#include "game/level/PowerCoreBall.h"

#include <cmath>
#include <utility>

#include "core/extensions/ExtensionsEngineObjects.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/transform/Transform.h"
#include "game/level/PowerCoreReceiver.h"
#include "game/player/Arm.h"
#include "game/player/Holdable.h"
#include "game/player/KeepRigidbodyAtZeroZ.h"
#include "game/player/Player.h"

namespace game {

void PowerCoreBall::Awake() {
    // Kept as the centre of the pulse, since OnUpdate overwrites the light's own value.
    if (_light) _initLightIntensity = _light->intensity();
}

void PowerCoreBall::OnUpdate() {
    engine::Light* light = _light.get();
    if (light == nullptr) return;
    // At 1 s and a frequency of 0.25 the phase is PI / 2, the sine is 1 and the light is at 1.5
    // times its first intensity.
    const float phase = static_cast<float>(engine::Time::timeAsDouble() * 2.0 * engine::Mathf::PI * LIGHT_PULSE_FREQ);
    light->intensity(_initLightIntensity * (std::sin(phase) * LIGHT_PULSE_AMOUNT + 1.0f));
}

void PowerCoreBall::AttractToReceiver(PowerCoreReceiver* receiver, DOnComplete onComplete) {
    if (_isAttracted || !engine::IsAlive(receiver)) return;
    _isAttracted = true;
    if (_keepRigidbodyAtZeroZ) _keepRigidbodyAtZeroZ->enabled(false);
    if (engine::Rigidbody* body = _rigidbody.get())
        body->constraints(body->constraints() & ~engine::RigidbodyConstraints::FreezePositionZ);
    TrelkEngine::Extensions::DoAtEndOfFrame(this, [this] { LetGoOfHands(); });
    StartCoroutine(Attract(receiver, std::move(onComplete)));
}

void PowerCoreBall::LetGoOfHands() {
    // Both hands may hold the ball: each lets go, or the second would stay
    // joined to a seated kinematic ball.
    if (Player* player = Player::_pInstance()) {
        for (Arm* arm : {player->_pArmLeft(), player->_pArmRight()})
            if (arm && _holdable && arm->_pHeldObject() == _holdable.get()) arm->ReleaseHeldObject();
    }
    // Destroyed only after both arms have been compared with it and told to let go.
    if (_holdable) engine::Object::Destroy(_holdable.get());
}

// Parameters are taken by value because the coroutine outlives the call; the Ref lets it notice a
// receiver destroyed during a wait.
engine::Coroutine PowerCoreBall::Attract(engine::Ref<PowerCoreReceiver> receiver, DOnComplete onComplete) {
    engine::Rigidbody* body = _rigidbody.get();
    if (body == nullptr) co_return;
    float t = 0.0f;
    for (;;) {
        engine::Transform* anchor = receiver ? receiver->_pBallAnchor() : nullptr;
        if (anchor == nullptr) co_return;
        const engine::Vector3 p = body->position();
        const engine::Vector3 a = anchor->position();
        // Each step starts from the body's current position, so the pull tightens as t grows: at
        // 0.5 it covers half of the remaining x and y but a quarter of the remaining z. At 1 the
        // target is the anchor itself.
        body->MovePosition(engine::Vector3{engine::Mathf::LerpUnclamped(p.x, a.x, t),
                                           engine::Mathf::LerpUnclamped(p.y, a.y, t),
                                           engine::Mathf::LerpUnclamped(p.z, a.z, t * t)});
        if (t >= 1.0f) break;
        co_await engine::WaitForFixedUpdate{};
        // The rate 2 is 1 / ATTRACT_TO_RECEIVER_DURATION (0.5 s), so the two must change together.
        t = std::min(t + 2.0f * engine::Time::fixedDeltaTime(), 1.0f);
    }
    engine::Transform* anchor = receiver ? receiver->_pBallAnchor() : nullptr;
    if (anchor == nullptr) co_return;
    body->isKinematic(true);
    body->position(anchor->position());
    _isSeated = true;
    co_await engine::WaitForSeconds(SEATED_DELAY);
    if (receiver && onComplete) onComplete();
}

}  // namespace game
