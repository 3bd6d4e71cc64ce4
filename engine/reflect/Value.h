#pragma once
// A type-erased value of a reflected member.
//
//   engine::reflect::Value v = engine::reflect::Value::From(3.5f);
//   float f = 0; v.Get(f);               // true, 3.5
//   v.ToString();                        // "3.5" (through the culture service)
//
// Numbers, bools, texts, enums and value records (vectors, colours, structs)
// are held by copy; small trivially copyable ones inline, so reading a number
// allocates nothing. Engine objects are held weakly (Ref): a value of a
// destroyed object reads as none. A borrowed value points into a live object
// graph; it is what path walks step through, so a write reaches the root. It
// is only valid while that graph is unchanged, and never escapes a walk.

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/object/Ref.h"

namespace engine::reflect {

class Type;

template <typename T>
const Type* TypeOf();

class Value {
public:
    Value() = default;

    // A copy of `v` (or a weak handle when `v` is an engine object pointer or Ref).
    template <typename T>
    static Value From(const T& v);
    // A weak handle to an engine object, typed by its run-time class.
    static Value FromObject(Object* obj);
    // A reference to a value of type `type` at `address` (see above).
    static Value Borrow(const Type* type, void* address);
    // A copy of the value of type `type` at `address`.
    static Value CopyOf(const Type* type, const void* address);

    // Null for none.
    const Type* type() const { return IsNone() ? nullptr : type_; }
    // True when there is no value, or the object it named was destroyed.
    bool IsNone() const;
    bool IsObject() const { return storage_ == Storage::Object; }
    bool IsBorrowed() const { return storage_ == Storage::Borrowed; }

    // Where the value lives (the object for an engine object), or null for none.
    void* Address() const;
    Object* AsObject() const { return storage_ == Storage::Object ? object_.get() : nullptr; }

    // The value when it has exactly type T (or, for an engine object, is a T).
    template <typename T>
    T* TryGet() const;
    template <typename T>
    bool Get(T& out) const {
        if (T* p = TryGet<T>()) {
            out = *p;
            return true;
        }
        return false;
    }

    // The text form: numbers through the culture service, "True"/"False",
    // enum names, an object's "name (Type)"; "null" for none.
    std::string ToString() const;

private:
    enum class Storage : unsigned char { None, Inline, Owned, Object, Borrowed };
    static constexpr std::size_t kInlineSize = 16;
    template <typename T>
    static constexpr bool kInline = std::is_trivially_copyable_v<T> && sizeof(T) <= kInlineSize &&
                                    alignof(T) <= alignof(std::max_align_t);

    const Type* type_ = nullptr;
    Storage storage_ = Storage::None;
    alignas(std::max_align_t) unsigned char inline_[kInlineSize] = {};
    std::shared_ptr<void> owned_;
    Ref<Object> object_;
    void* borrowed_ = nullptr;
};

namespace detail {
template <typename T>
struct IsRef : std::false_type {};
template <typename T>
struct IsRef<Ref<T>> : std::true_type {
    using Pointee = T;
};
template <typename T>
constexpr bool kIsObjectPointer = std::is_pointer_v<T> && std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<T>>>;
template <typename T>
constexpr bool kIsObjectHandle = kIsObjectPointer<T> || IsRef<T>::value;
}  // namespace detail

template <typename T>
Value Value::From(const T& v) {
    using U = std::remove_cv_t<T>;
    if constexpr (detail::kIsObjectPointer<U>) {
        return FromObject(const_cast<Object*>(static_cast<const Object*>(v)));
    } else if constexpr (detail::IsRef<U>::value) {
        return FromObject(static_cast<Object*>(v.get()));
    } else {
        Value out;
        out.type_ = TypeOf<U>();
        if constexpr (kInline<U>) {
            out.storage_ = Storage::Inline;
            std::memcpy(out.inline_, &v, sizeof(U));
        } else {
            out.storage_ = Storage::Owned;
            out.owned_ = std::make_shared<U>(v);
        }
        return out;
    }
}

}  // namespace engine::reflect
