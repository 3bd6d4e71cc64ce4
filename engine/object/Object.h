#pragma once
// Base of everything the engine owns: scene objects, components, assets.
// Each object carries a shared liveness flag; Ref<T> (Ref.h) reads it so a
// handle to a destroyed object reads null instead of dangling.

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

namespace detail {
struct Liveness {
    bool alive = true;
};
}  // namespace detail

class Object {
public:
    explicit Object(std::string name = {});
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void name(std::string value) { name_ = std::move(value); }
    std::int32_t GetInstanceID() const { return instanceId_; }

    // "name (Type)"
    virtual std::string ToString() const;
    // Short class name used in ToString.
    std::string TypeName() const;

    // False once the object was destroyed (immediately or at the end of the frame).
    bool IsAlive() const { return life_->alive; }
    const std::shared_ptr<detail::Liveness>& liveness() const { return life_; }

    // Deferred to the end of the frame (or after `delaySeconds` of game time).
    static void Destroy(Object* obj, float delaySeconds = 0.0f);
    static void DestroyImmediate(Object* obj);
    // Keeps the object's root hierarchy alive across single scene loads.
    static void DontDestroyOnLoad(Object* obj);

protected:
    void MarkDead() { life_->alive = false; }
    friend class World;

private:
    std::string name_;
    std::int32_t instanceId_;
    std::shared_ptr<detail::Liveness> life_;
};

// The engine's liveness test: null and destroyed objects are both "missing".
inline bool IsAlive(const Object* obj) { return obj != nullptr && obj->IsAlive(); }

}  // namespace engine
