#pragma once
// Weak handle to an engine object. Reads null once the target is destroyed, so
// statics, events and caches can hold one without dangling. Works for
// interfaces too: the liveness comes from the Object the pointer belongs to.

#include <memory>
#include <type_traits>

#include "engine/object/Object.h"

namespace engine {

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* ptr) { Reset(ptr); }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : life_(other.life_), ptr_(other.ptr_) {}

    Ref& operator=(T* ptr) {
        Reset(ptr);
        return *this;
    }

    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // True when the handle was set to something that has since been destroyed.
    bool IsDestroyed() const { return life_ && !life_->alive; }
    // The raw pointer, even if destroyed: only for identity comparisons.
    const void* identity() const { return ptr_; }

    void Reset(T* ptr = nullptr) {
        ptr_ = ptr;
        life_.reset();
        if (!ptr) return;
        if constexpr (std::is_base_of_v<Object, T>) {
            life_ = static_cast<const Object*>(ptr)->liveness();
        } else {
            if (auto* obj = dynamic_cast<const Object*>(ptr)) life_ = obj->liveness();
            else life_ = std::make_shared<detail::Liveness>();  // not an engine object: always alive
        }
    }

    template <typename U>
    bool operator==(const Ref<U>& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    template <typename U>
    friend class Ref;
    std::shared_ptr<detail::Liveness> life_;
    T* ptr_ = nullptr;
};

}  // namespace engine
