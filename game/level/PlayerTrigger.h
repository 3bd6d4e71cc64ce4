#pragma once
// A trigger fired by the player's body entering its box: the torso or either
// hand. It counts the player colliders inside, so torso and hand entering
// together fire it once, and it fires again only after every one of them has
// left and one comes back (and the re-trigger time has passed).

#include "engine/object/Ref.h"
#include "game/level/Trigger.h"

namespace engine {
class BoxCollider;
class GameObject;
}  // namespace engine

namespace game {

class PlayerTrigger : public Trigger {
public:

    // Player colliders inside the box now.
    int _pNumPlayerColliders() const { return _numPlayerColliders; }
    bool _pIsPlayerInside() const { return _numPlayerColliders > 0; }

    // The box of this volume, found on the same object on first use.
    engine::BoxCollider* _pCollider();

    // Entry points for code that decides for itself that the player arrived
    // or left; the volume's own contacts do not go through them.
    void OnPlayerEntered();
    void OnPlayerExited();

    // The torso and the hands (objects carrying a Torso or an Arm) are the
    // player's parts that count.
    static bool IsPlayerPart(const engine::GameObject* obj);

protected:
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    // Switched off, the volume forgets who was inside: the physics reports
    // every part again as it enters once the volume is back.
    void OnDisable() override;

private:
    int _numPlayerColliders = 0;
    engine::Ref<engine::BoxCollider> _collider;
};

}  // namespace game
