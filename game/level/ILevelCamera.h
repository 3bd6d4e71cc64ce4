#pragma once
// What level pieces ask of the game camera. The level's camera rig
// implements it: IsInView is the camera's view test with the view not
// widened (Extensions::IsInView with no padding), TemporarilyLookAt turns
// the rig to the piece for a while and then back to the player.

namespace engine {
class Transform;
struct Vector3;
}  // namespace engine

namespace game {

class ILevelCamera {
public:
    virtual ~ILevelCamera() = default;

    // The world point is in front of the camera and inside its viewport.
    virtual bool IsInView(const engine::Vector3& worldPoint) const = 0;
    // Looks at target for `duration` seconds, then goes back to the player.
    virtual void TemporarilyLookAt(engine::Transform* target, float duration) = 0;
};

}  // namespace game
