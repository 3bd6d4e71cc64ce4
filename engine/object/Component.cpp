/*
 * Answers a component's transform, tag and name queries from the owning GameObject, falling back
 * to null, empty or its own name while no owner is set, and passes enabled changes on to the
 * World.
 */
#include "engine/object/Component.h"

#include "engine/loop/World.h"
#include "engine/object/GameObject.h"

namespace engine {

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::tag() const {
    // Static because a reference is returned; a local string would dangle.
    static const std::string kNone;
    return gameObject_ ? gameObject_->tag() : kNone;
}

bool Component::CompareTag(const std::string& t) const { return gameObject_ && gameObject_->CompareTag(t); }

// A component shows its object's name, as the object does.
std::string Component::ToString() const {
    return (gameObject_ ? gameObject_->name() : name()) + " (" + TypeName() + ")";
}

void Behaviour::enabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    OnEnabledChanged();
    World::Get().OnEnabledChanged(this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

}  // namespace engine
