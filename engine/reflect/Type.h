#pragma once
// Run-time descriptions of types: the full name ("TrelkEngine.MainProfiler"),
// the base type, and the fields and properties each class declares, in
// declared order, with get and set through `Value`. Arrays (`Array<T>`,
// replaced whole) and lists (`std::vector<T>`, kept and refilled) carry their
// element operations. Types come from `TypeOf<T>()` (Reflect.h) and, for an
// engine object seen only through a base pointer, from `Type::OfObject`.
// A type nobody registered has no members: it shows only its text form.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/reflect/Value.h"

namespace engine::reflect {

enum class TypeKind : std::uint8_t {
    Bool,
    Int,     // signed integers of any size
    UInt,    // unsigned integers of any size
    Float,   // float and double
    String,
    Enum,
    Record,  // a struct held by value (vectors, colours, ...)
    Object,  // an engine object, reached through a pointer or Ref
    Array,
    List,
};

using TypeFn = const Type* (*)();

// Extra facts a registration attaches to a member (layers above derive their own).
class MemberOption {
public:
    virtual ~MemberOption() = default;
};

// One field or property. A field can be walked by reference (`ref` gives a
// borrowed value, or the object it points to); a property yields copies.
struct Member {
    std::string name;
    TypeFn type = nullptr;  // the declared type
    bool isPublic = true;
    bool isField = true;
    std::function<Value(const void* owner)> get;
    std::function<Value(void* owner)> ref;
    std::function<bool(void* owner, const Value& value)> set;  // empty: read-only; false: wrong type
    std::vector<std::shared_ptr<const MemberOption>> options;
    template <typename O>
    const O* FindOption() const {
        for (const auto& o : options)
            if (auto* p = dynamic_cast<const O*>(o.get())) return p;
        return nullptr;
    }
    const Type* declaredType() const { return type(); }
};

// Element operations of an array or list type. Indices outside the sequence
// throw std::out_of_range.
struct SequenceOps {
    TypeFn elementType = nullptr;
    int (*count)(const void* seq) = nullptr;
    Value (*get)(const void* seq, int index) = nullptr;
    Value (*ref)(void* seq, int index) = nullptr;
    bool (*set)(void* seq, int index, const Value& value) = nullptr;  // false: wrong type
    void (*clear)(void* seq) = nullptr;                               // lists only
    bool (*add)(void* seq, const Value& value) = nullptr;             // lists only
    Value (*make)(int count) = nullptr;                               // count default elements
};

class Type {
public:
    const std::string& fullName() const { return fullName_; }
    const std::string& name() const { return name_; }
    TypeKind kind() const { return kind_; }
    const Type* base() const { return base_; }
    std::type_index cppType() const { return cppType_; }
    // Bools and numbers.
    bool isPrimitive() const { return kind_ <= TypeKind::Float; }
    bool isArray() const { return kind_ == TypeKind::Array; }
    bool isList() const { return kind_ == TypeKind::List; }
    bool isArrayOrList() const { return isArray() || isList(); }
    const SequenceOps* sequence() const { return isArrayOrList() ? &sequence_ : nullptr; }
    // True once a registration block described the class.
    bool registered() const { return registered_; }

    // Members this class declares itself, in declared order (fields first, then properties).
    const std::vector<Member>& members() const { return members_; }
    const Member* FindDeclaredField(std::string_view name) const;
    const Member* FindDeclaredProperty(std::string_view name) const;

    // True when `other` is this type or one of its bases.
    bool IsSameOrSubclassOf(const Type* other) const;

    // The names of an enum's values, in declared order.
    const std::vector<std::pair<std::int64_t, std::string>>& enumNames() const { return enumNames_; }

    // The registered (or a bare, member-less) type of an object's run-time class.
    static const Type* OfObject(const Object* obj);
    // The registered type of a C++ type, or null.
    static const Type* Find(std::type_index cppType);
    static std::vector<const Type*> All();

    // ---- implementation (used by Reflect.h) ----
    Type(std::type_index cppType, TypeKind kind, std::string fullName, std::string name)
        : cppType_(cppType), kind_(kind), fullName_(std::move(fullName)), name_(std::move(name)) {}
    std::string (*toText)(const void* address) = nullptr;
    Value (*copy)(const void* address) = nullptr;
    bool (*assign)(void* address, const Value& value) = nullptr;
    // For objects: whether an engine object is of this class.
    bool (*isInstance)(const Object* obj) = nullptr;

private:
    template <typename T>
    friend class ClassBuilder;
    friend struct TypeAccess;

    std::type_index cppType_;
    TypeKind kind_;
    std::string fullName_;
    std::string name_;
    const Type* base_ = nullptr;
    bool registered_ = false;
    std::vector<Member> members_;
    SequenceOps sequence_;
    std::vector<std::pair<std::int64_t, std::string>> enumNames_;
};

// Reaches into types while they are built (Reflect.h only).
struct TypeAccess {
    static SequenceOps& sequence(Type& t) { return t.sequence_; }
    static std::vector<std::pair<std::int64_t, std::string>>& enumNames(Type& t) { return t.enumNames_; }
    // The one Type object of a C++ type, made by `make` on first request.
    static Type* Acquire(std::type_index cppType, Type* (*make)());
    static void MarkRegistered(Type& t) { t.registered_ = true; }
};

template <typename T>
T* Value::TryGet() const {
    if (IsNone()) return nullptr;
    if constexpr (std::is_base_of_v<Object, T>) {
        return storage_ == Storage::Object ? dynamic_cast<T*>(object_.get()) : nullptr;
    } else {
        if (type_ != TypeOf<T>()) return nullptr;
        return static_cast<T*>(Address());
    }
}

}  // namespace engine::reflect
