#pragma once
// A small reflected object graph: records held by value, lists, arrays,
// handles to other objects, a property, and a base/derived pair declaring the
// same name.

#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/Object.h"
#include "engine/reflect/Reflect.h"

namespace reflection_test {

enum class Mood { Calm, Angry };

struct Pose {
    engine::Vector3 position;
    float angle = 0;
};

class Node : public engine::Object {
public:
    explicit Node(std::string name = "node") : Object(std::move(name)) {}
    Pose pose;
    std::vector<int> numbers;
    engine::reflect::Array<int> fixed;
    std::vector<Node*> children;
    engine::Ref<Node> next;
    Mood mood = Mood::Calm;
    std::string label;
    float speed() const { return speed_; }
    void speed(float v) { speed_ = v; }
    std::vector<int> listProperty() const { return listProperty_; }
    void listProperty(std::vector<int> v) { listProperty_ = std::move(v); }

    float speed_ = 0;
    std::vector<int> listProperty_;
};

class Base : public engine::Object {
public:
    int x = 1;  // registered as non-public
};
class Derived : public Base {
public:
    int x = 2;  // hides Base::x
    int y = 3;
};

// Registers the classes above once.
void RegisterTypes();

}  // namespace reflection_test
