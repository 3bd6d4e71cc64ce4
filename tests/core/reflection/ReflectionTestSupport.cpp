#include "tests/core/reflection/ReflectionTestSupport.h"

using namespace reflection_test;
namespace rf = engine::reflect;

KELVO_REFLECT(Pose) {
    r.Field("position", &Pose::position);
    r.Field("angle", &Pose::angle);
}

KELVO_REFLECT(Node) {
    r.Field("pose", &Node::pose);
    r.Field("numbers", &Node::numbers);
    r.Field("fixed", &Node::fixed);
    r.Field("children", &Node::children);
    r.Field("next", &Node::next);
    r.Field("mood", &Node::mood);
    r.Field("label", &Node::label);
    r.Property("speed", &Node::speed, &Node::speed);
    r.Property("listProperty", &Node::listProperty, &Node::listProperty);
}

KELVO_REFLECT(Base) { r.Field("x", &Base::x, rf::kPrivate); }

KELVO_REFLECT(Derived) {
    r.Base<Base>();
    r.Field("x", &Derived::x);
    r.Field("y", &Derived::y);
}

void reflection_test::RegisterTypes() {
    rf::Register<Pose>();
    rf::Register<Node>();
    rf::Register<Base>();
    rf::Register<Derived>();
}
