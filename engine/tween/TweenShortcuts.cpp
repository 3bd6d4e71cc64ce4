// Tweens::Move, Scale and friends: a getter and setter on a Transform, with
// the transform as target and link, so a destroyed transform is never touched.

#include "engine/log/Log.h"
#include "engine/transform/Transform.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// A dead tween for a missing transform: callers may still chain settings on it.
bool Usable(const Transform* t) {
    if (IsAlive(t)) return true;
    Log::Warning("[Tweens] Tween shortcut on a missing transform ignored");
    return false;
}

template <typename T, typename Get, typename Set>
Tween On(Transform* t, Get get, Set set, const T& end, float duration) {
    return Tweens::ToValue<T>(get, set, end, duration).SetTarget(static_cast<const Object*>(t));
}

}  // namespace

Tween Tweens::Move(Transform* t, const Vector3& end, float duration) {
    if (!Usable(t)) return Tween();
    return On<Vector3>(t, [t] { return t->position(); }, [t](const Vector3& v) { t->position(v); }, end, duration);
}

Tween Tweens::LocalMove(Transform* t, const Vector3& end, float duration) {
    if (!Usable(t)) return Tween();
    return On<Vector3>(t, [t] { return t->localPosition(); }, [t](const Vector3& v) { t->localPosition(v); }, end,
                       duration);
}

Tween Tweens::LocalMoveX(Transform* t, float end, float duration) {
    if (!Usable(t)) return Tween();
    return On<float>(t, [t] { return t->localPosition().x; },
                     [t](float x) {
                         Vector3 p = t->localPosition();
                         p.x = x;
                         t->localPosition(p);
                     },
                     end, duration);
}

Tween Tweens::LocalMoveY(Transform* t, float end, float duration) {
    if (!Usable(t)) return Tween();
    return On<float>(t, [t] { return t->localPosition().y; },
                     [t](float y) {
                         Vector3 p = t->localPosition();
                         p.y = y;
                         t->localPosition(p);
                     },
                     end, duration);
}

Tween Tweens::LocalMoveZ(Transform* t, float end, float duration) {
    if (!Usable(t)) return Tween();
    return On<float>(t, [t] { return t->localPosition().z; },
                     [t](float z) {
                         Vector3 p = t->localPosition();
                         p.z = z;
                         t->localPosition(p);
                     },
                     end, duration);
}

Tween Tweens::Scale(Transform* t, const Vector3& end, float duration) {
    if (!Usable(t)) return Tween();
    return On<Vector3>(t, [t] { return t->localScale(); }, [t](const Vector3& v) { t->localScale(v); }, end, duration);
}

Tween Tweens::Scale(Transform* t, float end, float duration) { return Scale(t, Vector3{end, end, end}, duration); }

Tween Tweens::Rotate(Transform* t, const Quaternion& end, float duration) {
    if (!Usable(t)) return Tween();
    return On<Quaternion>(t, [t] { return t->rotation(); }, [t](const Quaternion& q) { t->rotation(q); }, end,
                          duration);
}

Tween Tweens::LocalRotate(Transform* t, const Quaternion& end, float duration) {
    if (!Usable(t)) return Tween();
    return On<Quaternion>(t, [t] { return t->localRotation(); }, [t](const Quaternion& q) { t->localRotation(q); },
                          end, duration);
}

}  // namespace engine
