// Registration blocks of the engine's own components: what an inspector shows of them.

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/object/Script.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/transform/Transform.h"

using namespace engine;

// Value records: their parts can be walked and written in place (a.position.x).
KELVO_REFLECT(Vector2) {
    // A field is borrowed by address, so a write through it lands in that very vector, and the
    // borrowed value must not outlive it. Lookups compare these names exactly, and members() lists
    // them in this order.
    r.Field("x", &Vector2::x);
    r.Field("y", &Vector2::y);
}
KELVO_REFLECT(Vector3) {
    r.Field("x", &Vector3::x);
    r.Field("y", &Vector3::y);
    r.Field("z", &Vector3::z);
}
KELVO_REFLECT(Vector4) {
    r.Field("x", &Vector4::x);
    r.Field("y", &Vector4::y);
    r.Field("z", &Vector4::z);
    r.Field("w", &Vector4::w);
}
KELVO_REFLECT(Quaternion) {
    // Each part is stored alone and nothing here renormalises, so code that needs a unit
    // quaternion must write parts that fit together.
    r.Field("x", &Quaternion::x);
    r.Field("y", &Quaternion::y);
    r.Field("z", &Quaternion::z);
    r.Field("w", &Quaternion::w);
}
KELVO_REFLECT(Color) {
    r.Field("r", &Color::r);
    r.Field("g", &Color::g);
    r.Field("b", &Color::b);
    r.Field("a", &Color::a);
}

// An empty block still matters: Register marks the type as registered. With no Base call, base()
// stays null, and walks up from the classes below end here.
KELVO_REFLECT(Component) {}

KELVO_REFLECT(Behaviour) {
    r.Base<Component>();
    // Getter and setter share one name. Property's parameter shapes pick the overload: a const
    // method without arguments to read, a void method with one argument to write.
    r.Property("enabled", &Behaviour::enabled, &Behaviour::enabled);
}

// The local pose: what the transform holds (the world pose is derived).
KELVO_REFLECT(Script) { r.Base<Behaviour>(); }

KELVO_REFLECT(Transform) {
    r.Base<Component>();
    // A property yields a copy. To change only x, read the whole vector, say (1, 2, 3), edit it to
    // (5, 2, 3) and set it back; editing the copy alone leaves the transform as it was.
    r.Property("localPosition", &Transform::localPosition, &Transform::localPosition);
    r.Property("localRotation", &Transform::localRotation, &Transform::localRotation);
    r.Property("localScale", &Transform::localScale, &Transform::localScale);
}

KELVO_REFLECT(Rigidbody) {
    r.Base<Component>();
    // Setting needs a value of exactly the property's type and does not convert: for a float
    // property, an int value 2 returns false and the setter is not called.
    r.Property("mass", &Rigidbody::mass, &Rigidbody::mass);
    r.Property("drag", &Rigidbody::drag, &Rigidbody::drag);
    r.Property("angularDrag", &Rigidbody::angularDrag, &Rigidbody::angularDrag);
    r.Property("useGravity", &Rigidbody::useGravity, &Rigidbody::useGravity);
    r.Property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::isKinematic);
    r.Property("detectCollisions", &Rigidbody::detectCollisions, &Rigidbody::detectCollisions);
    r.Property("constraints", &Rigidbody::constraints, &Rigidbody::constraints);
    r.Property("maxAngularVelocity", &Rigidbody::maxAngularVelocity, &Rigidbody::maxAngularVelocity);
    r.Property("centerOfMass", &Rigidbody::centerOfMass, &Rigidbody::centerOfMass);
    r.Property("interpolation", &Rigidbody::interpolation, &Rigidbody::interpolation);
    r.Property("velocity", &Rigidbody::velocity, &Rigidbody::velocity);
    r.Property("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::angularVelocity);
    r.Property("position", &Rigidbody::position, &Rigidbody::position);
    r.Property("rotation", &Rigidbody::rotation, &Rigidbody::rotation);
    r.Property("sleepThreshold", &Rigidbody::sleepThreshold, &Rigidbody::sleepThreshold);
}

KELVO_REFLECT(Collider) {
    r.Base<Behaviour>();
    r.Property("isTrigger", &Collider::isTrigger, &Collider::isTrigger);
    r.Property("center", &Collider::center, &Collider::center);
    // With a getter alone the member's set stays empty, so callers must test it before use;
    // calling an empty std::function throws std::bad_function_call.
    r.Property("attachedRigidbody", &Collider::attachedRigidbody);
}

KELVO_REFLECT(BoxCollider) {
    r.Base<Collider>();
    r.Property("size", &BoxCollider::size, &BoxCollider::size);
}

KELVO_REFLECT(SphereCollider) {
    r.Base<Collider>();
    r.Property("radius", &SphereCollider::radius, &SphereCollider::radius);
}

KELVO_REFLECT(CapsuleCollider) {
    r.Base<Collider>();
    // Declared per shape and not on Collider, so a search for radius that starts at Collider finds
    // nothing.
    r.Property("radius", &CapsuleCollider::radius, &CapsuleCollider::radius);
    r.Property("height", &CapsuleCollider::height, &CapsuleCollider::height);
    r.Property("direction", &CapsuleCollider::direction, &CapsuleCollider::direction);
}

KELVO_REFLECT(Camera) {
    r.Base<Behaviour>();
    r.Property("fieldOfView", &Camera::fieldOfView, &Camera::fieldOfView);
    r.Property("nearClipPlane", &Camera::nearClipPlane, &Camera::nearClipPlane);
    r.Property("farClipPlane", &Camera::farClipPlane, &Camera::farClipPlane);
    r.Property("orthographic", &Camera::orthographic, &Camera::orthographic);
    r.Property("orthographicSize", &Camera::orthographicSize, &Camera::orthographicSize);
    r.Property("depth", &Camera::depth, &Camera::depth);
    r.Property("clearFlags", &Camera::clearFlags, &Camera::clearFlags);
    r.Property("backgroundColor", &Camera::backgroundColor, &Camera::backgroundColor);
    r.Property("cullingMask", &Camera::cullingMask, &Camera::cullingMask);
}

KELVO_REFLECT(Light) {
    r.Base<Behaviour>();
    r.Property("type", &Light::type, &Light::type);
    r.Property("color", &Light::color, &Light::color);
    r.Property("intensity", &Light::intensity, &Light::intensity);
    r.Property("range", &Light::range, &Light::range);
    r.Property("spotAngle", &Light::spotAngle, &Light::spotAngle);
    r.Property("cullingMask", &Light::cullingMask, &Light::cullingMask);
}

KELVO_REFLECT(Renderer) {
    r.Base<Behaviour>();
    r.Property("isVisible", &Renderer::isVisible);
    r.Property("sortingOrder", &Renderer::sortingOrder);
}

// Declares nothing of its own. FindDeclaredProperty does not climb, so reaching sortingOrder from
// here takes one step through base(), and enabled takes two.
KELVO_REFLECT(MeshRenderer) { r.Base<Renderer>(); }

namespace engine::reflect::detail {
void RegisterEngineTypesOnce() {
    static bool done = false;
    if (done) return;
    // Set before the calls below because they come back here: Register calls TypeOf, which can
    // call Acquire, which calls this function. With the flag still false, the registrations would
    // start again inside themselves.
    done = true;
    Register<Vector2>();
    Register<Vector3>();
    Register<Vector4>();
    Register<Quaternion>();
    Register<Color>();
    // Bases are listed before derived classes, and All() reports types in the order they were
    // created. Base<B>() itself creates a base's description on demand if it is not there yet.
    Register<Component>();
    Register<Behaviour>();
    Register<Script>();
    Register<Transform>();
    Register<Rigidbody>();
    Register<Collider>();
    Register<BoxCollider>();
    Register<SphereCollider>();
    Register<CapsuleCollider>();
    Register<Camera>();
    Register<Light>();
    Register<Renderer>();
    Register<MeshRenderer>();
}
}  // namespace engine::reflect::detail
