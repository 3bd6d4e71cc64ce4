#pragma once
// The reflection registry: one registration block per class.
//
//   // in the class, only when private members are registered:
//   KELVO_REFLECTED(game::Door);
//
//   // in a registration file of the layer (game/GameTypes.cpp, ...):
//   KELVO_REFLECT(game::Door) {
//       r.Base<game::Toggleable>();
//       r.Field("_slideDistance", &game::Door::_slideDistance);             // public
//       r.Field("_state", &game::Door::_state, engine::reflect::kPrivate);
//       r.Property("_pIsOpen", &game::Door::_pIsOpen);                      // getter only
//       r.Property("_pSpeed", &game::Door::_pSpeed, &game::Door::_pSpeed);  // get and set
//   }
//   void RegisterGameTypes() { engine::reflect::Register<game::Door>(); ... }
//
// Registration is explicit (a static library drops unreferenced registrars):
// each layer has one function that registers its classes, called once by the
// program's start-up; the engine's own classes register on first lookup.
// Members are listed in the order given; a class sees its base's members
// through `Type::base()`.

#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/object/TypeName.h"
#include "engine/reflect/Type.h"
#include "engine/text/EnumNames.h"

namespace engine::reflect {

// A fixed-length sequence: assigning one replaces it whole (a list keeps its object).
template <typename T>
class Array {
public:
    Array() = default;
    explicit Array(int length) : items_(static_cast<std::size_t>(length < 0 ? 0 : length)) {}
    Array(std::initializer_list<T> items) : items_(items) {}
    int Length() const { return static_cast<int>(items_.size()); }
    std::size_t size() const { return items_.size(); }
    T& operator[](std::size_t i) { return items_.at(i); }
    const T& operator[](std::size_t i) const { return items_.at(i); }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    bool operator==(const Array& o) const { return items_ == o.items_; }

private:
    std::vector<T> items_;
};

inline constexpr bool kPrivate = false;
inline constexpr bool kPublic = true;

namespace detail {

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};
template <typename T>
struct IsArray : std::false_type {};
template <typename T>
struct IsArray<Array<T>> : std::true_type {
    using Element = T;
};

template <typename T>
concept HasToString = requires(const T& t) {
    { t.ToString() } -> std::convertible_to<std::string>;
};

std::string NumberText(std::int64_t v);
std::string NumberText(std::uint64_t v);
std::string NumberText(float v);
std::string NumberText(double v);
void RegisterEngineTypesOnce();

// The element of a sequence as a value: objects weakly, the rest by copy.
template <typename E>
Value ElementValue(const E& e) {
    return Value::From(e);
}

// Assigns a value to a slot of type E; false when the value has another type.
template <typename E>
bool AssignTo(E& slot, const Value& v) {
    if constexpr (kIsObjectPointer<E>) {
        using P = std::remove_pointer_t<E>;
        if (v.IsNone()) {
            slot = nullptr;
            return true;
        }
        P* p = v.TryGet<std::remove_cv_t<P>>();
        if (!p) return false;
        slot = p;
        return true;
    } else if constexpr (IsRef<E>::value) {
        using P = typename IsRef<E>::Pointee;
        if (v.IsNone()) {
            slot = nullptr;
            return true;
        }
        P* p = v.TryGet<P>();
        if (!p) return false;
        slot = p;
        return true;
    } else {
        const E* p = v.TryGet<E>();
        if (!p) return false;
        slot = *p;
        return true;
    }
}

// A walkable view of a slot of type E: borrowed for values, the object for handles.
template <typename E>
Value SlotRef(E& slot) {
    if constexpr (kIsObjectHandle<E>) return Value::From(slot);
    else return Value::Borrow(TypeOf<E>(), &slot);
}

template <typename Seq, typename E>
void FillSequenceOps(SequenceOps& ops) {
    static_assert(!std::is_same_v<E, bool>, "a list of bools has no addressable elements: use std::vector<char>");
    ops.elementType = [] { return TypeOf<E>(); };
    ops.count = [](const void* s) { return static_cast<int>(std::size(*static_cast<const Seq*>(s))); };
    ops.get = [](const void* s, int i) {
        auto at = [](const Seq* q, int k) -> const E& {
            if (k < 0 || k >= static_cast<int>(std::size(*q))) throw std::out_of_range("Index was out of range.");
            return (*q)[static_cast<std::size_t>(k)];
        };
        return ElementValue<E>(at(static_cast<const Seq*>(s), i));
    };
    ops.ref = [](void* s, int i) {
        auto* q = static_cast<Seq*>(s);
        if (i < 0 || i >= static_cast<int>(std::size(*q))) throw std::out_of_range("Index was out of range.");
        return SlotRef<E>((*q)[static_cast<std::size_t>(i)]);
    };
    ops.set = [](void* s, int i, const Value& v) {
        auto* q = static_cast<Seq*>(s);
        if (i < 0 || i >= static_cast<int>(std::size(*q))) throw std::out_of_range("Index was out of range.");
        return AssignTo<E>((*q)[static_cast<std::size_t>(i)], v);
    };
    if constexpr (IsVector<Seq>::value) {
        ops.clear = [](void* s) { static_cast<Seq*>(s)->clear(); };
        ops.add = [](void* s, const Value& v) {
            E e{};
            if (!AssignTo<E>(e, v)) return false;
            static_cast<Seq*>(s)->push_back(std::move(e));
            return true;
        };
        ops.make = [](int n) {
            Seq seq(static_cast<std::size_t>(n < 0 ? 0 : n));
            return Value::From(seq);
        };
    } else {
        ops.make = [](int n) { return Value::From(Seq(n)); };
    }
}

template <typename U>
Type* MakeType() {
    const std::type_index id(typeid(U));
    Type* t = nullptr;
    if constexpr (std::is_same_v<U, bool>) {
        t = new Type(id, TypeKind::Bool, "bool", "bool");
        t->toText = [](const void* a) { return std::string(*static_cast<const bool*>(a) ? "True" : "False"); };
    } else if constexpr (std::is_integral_v<U>) {
        t = new Type(id, std::is_signed_v<U> ? TypeKind::Int : TypeKind::UInt, FullTypeNameOf<U>(),
                     ShortTypeNameOf<U>());
        t->toText = [](const void* a) {
            if constexpr (std::is_signed_v<U>) return NumberText(static_cast<std::int64_t>(*static_cast<const U*>(a)));
            else return NumberText(static_cast<std::uint64_t>(*static_cast<const U*>(a)));
        };
    } else if constexpr (std::is_floating_point_v<U>) {
        t = new Type(id, TypeKind::Float, FullTypeNameOf<U>(), ShortTypeNameOf<U>());
        t->toText = [](const void* a) {
            if constexpr (std::is_same_v<U, float>) return NumberText(*static_cast<const float*>(a));
            else return NumberText(static_cast<double>(*static_cast<const U*>(a)));
        };
    } else if constexpr (std::is_same_v<U, std::string>) {
        t = new Type(id, TypeKind::String, "string", "string");
        t->toText = [](const void* a) { return *static_cast<const std::string*>(a); };
    } else if constexpr (std::is_enum_v<U>) {
        t = new Type(id, TypeKind::Enum, FullTypeNameOf<U>(), ShortTypeNameOf<U>());
        if constexpr (NamedEnum<U>) {
            for (const auto& [v, n] : EnumNames<U>().Entries())
                TypeAccess::enumNames(*t).emplace_back(static_cast<std::int64_t>(v), n);
            t->toText = [](const void* a) { return EnumToString(*static_cast<const U*>(a)); };
        } else {
            t->toText = [](const void* a) {
                return NumberText(static_cast<std::int64_t>(*static_cast<const U*>(a)));
            };
        }
    } else if constexpr (IsVector<U>::value || IsArray<U>::value) {
        using E = typename std::conditional_t<IsVector<U>::value, IsVector<U>, IsArray<U>>::Element;
        const Type* et = TypeOf<E>();
        const bool list = IsVector<U>::value;
        t = new Type(id, list ? TypeKind::List : TypeKind::Array,
                     list ? "List<" + et->fullName() + ">" : et->fullName() + "[]",
                     list ? "List<" + et->name() + ">" : et->name() + "[]");
        FillSequenceOps<U, E>(TypeAccess::sequence(*t));
        t->toText = [](const void*) { return TypeOf<U>()->fullName(); };
    } else if constexpr (std::is_base_of_v<Object, U>) {
        t = new Type(id, TypeKind::Object, FullTypeNameOf<U>(), ShortTypeNameOf<U>());
        t->toText = [](const void* a) { return static_cast<const Object*>(a)->ToString(); };
        t->isInstance = [](const Object* o) { return dynamic_cast<const U*>(o) != nullptr; };
    } else {
        t = new Type(id, TypeKind::Record, FullTypeNameOf<U>(), ShortTypeNameOf<U>());
        if constexpr (HasToString<U>) t->toText = [](const void* a) { return std::string(static_cast<const U*>(a)->ToString()); };
        else t->toText = [](const void*) { return TypeOf<U>()->fullName(); };
    }
    if constexpr (std::is_copy_constructible_v<U> && !std::is_base_of_v<Object, U>) {
        t->copy = [](const void* a) { return Value::From(*static_cast<const U*>(a)); };
        if constexpr (std::is_copy_assignable_v<U>)
            t->assign = [](void* a, const Value& v) { return AssignTo<U>(*static_cast<U*>(a), v); };
    }
    return t;
}

}  // namespace detail

// The description of T. Engine-object handles (T*, Ref<T>) describe as T.
template <typename T>
const Type* TypeOf() {
    using U = std::remove_cvref_t<T>;
    if constexpr (detail::kIsObjectPointer<U>) {
        return TypeOf<std::remove_pointer_t<U>>();
    } else if constexpr (detail::IsRef<U>::value) {
        return TypeOf<typename detail::IsRef<U>::Pointee>();
    } else {
        static const Type* type = TypeAccess::Acquire(std::type_index(typeid(U)), &detail::MakeType<U>);
        return type;
    }
}

// Fills the description of class T (see the top of this file).
template <typename T>
class ClassBuilder {
public:
    explicit ClassBuilder(Type& type) : type_(type) {}

    template <typename B>
    ClassBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        type_.base_ = TypeOf<B>();
        return *this;
    }

    // A field; engine-object handles (T*, Ref<T>) are walked to the object they name.
    template <typename F, typename C>
    ClassBuilder& Field(std::string name, F C::*field, bool isPublic = kPublic) {
        static_assert(std::is_base_of_v<C, T>);
        using V = std::remove_cv_t<F>;
        Member m;
        m.name = std::move(name);
        m.type = [] { return TypeOf<V>(); };
        m.isPublic = isPublic;
        m.isField = true;
        m.get = [field](const void* o) { return Value::From(Self(o)->*field); };
        m.ref = [field](void* o) { return detail::SlotRef<V>(Self(o)->*field); };
        if constexpr (std::is_copy_assignable_v<V> && !std::is_const_v<F>)
            m.set = [field](void* o, const Value& v) { return detail::AssignTo<V>(Self(o)->*field, v); };
        type_.members_.push_back(std::move(m));
        return *this;
    }

    // A read-only property (its getter).
    template <typename P, typename C>
    ClassBuilder& Property(std::string name, P (C::*getter)() const, bool isPublic = kPublic) {
        return AddProperty<std::remove_cvref_t<P>>(std::move(name), getter, nullptr, isPublic);
    }
    // A property with a setter taking the value.
    template <typename P, typename C, typename S, typename D>
    ClassBuilder& Property(std::string name, P (C::*getter)() const, void (D::*setter)(S), bool isPublic = kPublic) {
        static_assert(std::is_same_v<std::remove_cvref_t<P>, std::remove_cvref_t<S>>);
        return AddProperty<std::remove_cvref_t<P>>(std::move(name), getter, setter, isPublic);
    }

    // Attaches an option to the member registered last.
    ClassBuilder& Option(std::shared_ptr<const MemberOption> option) {
        if (!type_.members_.empty()) type_.members_.back().options.push_back(std::move(option));
        return *this;
    }

    // An object of T as the void* its members are reached through: records
    // directly, engine objects as their Object base (see Value::Address).
    static T* Self(void* o) {
        if constexpr (std::is_base_of_v<Object, T>) return static_cast<T*>(static_cast<Object*>(o));
        else return static_cast<T*>(o);
    }
    static const T* Self(const void* o) {
        if constexpr (std::is_base_of_v<Object, T>) return static_cast<const T*>(static_cast<const Object*>(o));
        else return static_cast<const T*>(o);
    }

private:
    template <typename V, typename G, typename S>
    ClassBuilder& AddProperty(std::string name, G getter, S setter, bool isPublic) {
        Member m;
        m.name = std::move(name);
        m.type = [] { return TypeOf<V>(); };
        m.isPublic = isPublic;
        m.isField = false;
        m.get = [getter](const void* o) { return Value::From((Self(o)->*getter)()); };
        m.ref = [getter](void* o) { return Value::From((Self(o)->*getter)()); };
        if constexpr (!std::is_same_v<S, std::nullptr_t>) {
            m.set = [setter](void* o, const Value& v) {
                V p{};
                if (!detail::AssignTo<V>(p, v)) return false;
                (Self(o)->*setter)(std::move(p));
                return true;
            };
        }
        type_.members_.push_back(std::move(m));
        return *this;
    }

    Type& type_;
};

// Spelled out by KELVO_REFLECT for each class.
template <typename T>
struct Describe {
    static void Register(ClassBuilder<T>& r);
};

// Runs T's registration block once.
template <typename T>
const Type* Register() {
    static const Type* type = [] {
        Type* t = const_cast<Type*>(TypeOf<T>());
        ClassBuilder<T> builder(*t);
        Describe<T>::Register(builder);
        TypeAccess::MarkRegistered(*t);
        return t;
    }();
    return type;
}

}  // namespace engine::reflect

// The registration block of class T (at global scope in a .cpp).
#define KELVO_REFLECT(T) \
    template <>          \
    void ::engine::reflect::Describe<T>::Register(::engine::reflect::ClassBuilder<T>& r)

// Lets T's registration block name its private members (inside the class).
#define KELVO_REFLECTED(T) friend struct ::engine::reflect::Describe<T>
