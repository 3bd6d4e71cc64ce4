#pragma once
// A small value slot that accepts one instance at a time. Being a value, a
// copy carries its own slot.

namespace TrelkEngine {

template <typename T>
struct Singleton {
    T* _instance = nullptr;

    bool Set(T* inst) { return Set(_instance, inst); }
    bool Unset(T* inst) { return Unset(_instance, inst); }

    static bool Set(T*& instanceRef, T* inst) {
        if (!inst || instanceRef) return false;
        instanceRef = inst;
        return true;
    }
    static bool Unset(T*& instanceRef, T* inst) {
        if (!inst || instanceRef != inst) return false;
        instanceRef = nullptr;
        return true;
    }

    T* _pInstance() const { return _instance; }
    // A value goes through Set (ignored while another is stored); null empties the slot.
    void _pInstance(T* value) {
        if (value) Set(value);
        else Unset(_instance);
    }
    bool _pExists() const { return _instance != nullptr; }
};

}  // namespace TrelkEngine
