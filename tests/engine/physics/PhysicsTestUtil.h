/*
 * Sets up physics scenes and records the contacts that come out of them. A test derives from the
 * fixture, whose frame time makes one Step() advance the simulation by one fixed step, then
 * creates objects with the builders, which place the object before they add its collider and
 * optional body. To watch contacts, it adds the recorder to an object, steps, and reads the public
 * fields afterwards.
 */
#pragma once
// Small builders for physics tests: one frame is one physics step (0.02 s).

#include <string>
#include <vector>

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Script.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/transform/Transform.h"
#include "tests/support/EngineFixture.h"

namespace physics_test {

using namespace engine;

// Frame and physics step agree only while Time::fixedDeltaTime is also 0.02; a test that changes
// either one gives up the one-to-one match.
inline constexpr double kStep = 0.02;

class PhysicsFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SetFrameTime(kStep);
    }
};

// The size is the full extent, not half: a floor of height 1 at y = -0.5 has its top at y = 0.
// Without a body the box is a fixed collider and mass is ignored.
inline GameObject* Box(const std::string& name, const Vector3& pos, const Vector3& size, bool withBody,
                       float mass = 1.0f) {
    GameObject* go = GameObject::Create(name);
    go->transform()->position(pos);
    go->AddComponent<BoxCollider>()->size(size);
    if (withBody) go->AddComponent<Rigidbody>()->mass(mass);
    return go;
}

inline GameObject* Ball(const std::string& name, const Vector3& pos, float radius, bool withBody) {
    GameObject* go = GameObject::Create(name);
    go->transform()->position(pos);
    go->AddComponent<SphereCollider>()->radius(radius);
    if (withBody) go->AddComponent<Rigidbody>();
    return go;
}

// A body with no collider and no gravity, for force and constraint tests.
inline Rigidbody* FreeBody(const std::string& name, const Vector3& pos = Vector3::zero()) {
    GameObject* go = GameObject::Create(name);
    go->transform()->position(pos);
    // For a solid sphere of mass 1 this radius gives an inertia of 0.4 * 1 * 0.25 = 0.1, which the
    // torque tests rely on. Two such bodies touch when their centres are 1 apart, so tests place
    // them further away.
    go->AddComponent<SphereCollider>()->radius(0.5f);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->useGravity(false);
    // Without angular drag a spin keeps its value from step to step, so tests can compare it with
    // exact figures.
    rb->angularDrag(0.0f);
    return rb;
}

// Counts and records every contact callback it receives.
class ContactRecorder : public Script {
public:
    int collisionEnter = 0, collisionStay = 0, collisionExit = 0;
    int triggerEnter = 0, triggerStay = 0, triggerExit = 0;
    std::vector<std::string> events;  // "enter:Other", "exit:Other", ...
    std::vector<ContactPoint> lastContacts;
    std::vector<ContactPoint> enterContacts;
    Vector3 enterRelativeVelocity;
    Collider* lastCollider = nullptr;
    Rigidbody* lastRigidbody = nullptr;
    GameObject* lastGameObject = nullptr;
    Vector3 lastRelativeVelocity;
    // Stays at -1 until a collision callback runs; trigger callbacks leave it alone.
    float timeInCallback = -1.0f;

    void OnCollisionEnter(const Collision& c) override {
        ++collisionEnter;
        Note("enter", c);
        // Must follow Note, which fills lastContacts. The copy keeps the first contacts after
        // later stay and exit calls overwrite the list.
        enterContacts = lastContacts;
        enterRelativeVelocity = c.relativeVelocity();
    }
    void OnCollisionStay(const Collision& c) override {
        ++collisionStay;
        Note("stay", c);
    }
    void OnCollisionExit(const Collision& c) override {
        ++collisionExit;
        Note("exit", c);
    }
    void OnTriggerEnter(Collider* o) override {
        ++triggerEnter;
        events.push_back("tenter:" + o->gameObject()->name());
    }
    void OnTriggerStay(Collider* o) override {
        ++triggerStay;
        (void)o;
    }
    void OnTriggerExit(Collider* o) override {
        ++triggerExit;
        events.push_back("texit:" + o->gameObject()->name());
    }

private:
    void Note(const char* what, const Collision& c) {
        // Stay is left out because it repeats while contact lasts and would bury the enter and
        // exit order.
        if (std::string(what) != "stay") events.push_back(std::string(what) + ":" + c.collider()->gameObject()->name());
        // Copies the points so that a test can read them after the callback has returned.
        lastContacts.assign(c.contacts().begin(), c.contacts().end());
        lastCollider = c.collider();
        lastRigidbody = c.rigidbody();
        lastGameObject = c.gameObject();
        lastRelativeVelocity = c.relativeVelocity();
        timeInCallback = Time::deltaTime();
    }
};

}  // namespace physics_test
