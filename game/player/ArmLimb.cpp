/*
 * Stretches a mesh between the arm's shoulder point and its hand on each late update, hiding it
 * when the two nearly coincide.
 */
#include "game/player/ArmLimb.h"

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "game/player/Arm.h"

namespace game {

using engine::Vector3;

void ArmLimb::OnLateUpdate() {
    engine::Transform* limb = _limb.get();
    if (!limb || !_arm) return;
    const engine::Vector2 s = _arm->_pWorldShoulderPos();
    // The shoulder is planar, so z is taken as 0.
    const Vector3 shoulder{s.x, s.y, 0.0f};
    const Vector3 hand = _arm->transform()->position();
    const Vector3 along = hand - shoulder;
    const float length = along.magnitude();

    const bool shown = length >= MIN_LENGTH;
    if (limb->gameObject()->activeSelf() != shown) limb->gameObject()->SetActive(shown);
    if (!shown) return;
    limb->position((shoulder + hand) * 0.5f);
    limb->rotation(engine::Quaternion::FromToRotation(Vector3::up(), along));
    // The parent's scale is taken as 1: limbs hang from the unscaled player root.
    limb->localScale(Vector3{_thickness, length * 0.5f, _thickness});
}

}  // namespace game
