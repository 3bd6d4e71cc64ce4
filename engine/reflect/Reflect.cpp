/*
 * Holds the one table of type descriptions, together with the parts of Type and Value that need no
 * templates. A lookup by C++ type first has the engine's own types registered, then searches the
 * table; on a miss Acquire adds an entry, while Find answers null. OfObject starts from an
 * object's run-time class and falls back to a bare description. A Value pairs such a description
 * with an address, and its text form is made from the two.
 */
#include "engine/reflect/Reflect.h"

#include <map>
#include <memory>

#include "engine/object/TypeName.h"
#include "engine/text/NumberText.h"

namespace engine::reflect {
namespace {

// Types are program constants: the registry is never reset (tests see the same descriptions).
struct Registry {
    // The map owns the descriptions and order points at the same objects, which stay put behind
    // unique_ptr while either container grows. TypeOf keeps such pointers for the whole run.
    std::map<std::type_index, std::unique_ptr<Type>> types;
    std::vector<const Type*> order;
};
Registry& R() {
    static Registry r;
    return r;
}

}  // namespace

// ---- registry ----

Type* TypeAccess::Acquire(std::type_index cppType, Type* (*make)()) {
    detail::RegisterEngineTypesOnce();  // the engine's records and components are described before any use
    auto& r = R();
    auto it = r.types.find(cppType);
    if (it != r.types.end()) return it->second.get();
    // make may come back into Acquire, as a list type first asks for its element type. The new
    // entry is stored only afterwards, so int precedes std::vector<int> in order.
    Type* t = make();
    r.types.emplace(cppType, std::unique_ptr<Type>(t));
    r.order.push_back(t);
    return t;
}

const Type* Type::Find(std::type_index cppType) {
    detail::RegisterEngineTypesOnce();
    auto& r = R();
    auto it = r.types.find(cppType);
    return it == r.types.end() ? nullptr : it->second.get();
}

const Type* Type::OfObject(const Object* obj) {
    if (!obj) return nullptr;
    const std::type_info& ti = typeid(*obj);
    if (const Type* t = Find(ti)) return t;
    // An unregistered class: a bare description that shows only the text form.
    static const std::type_info* making = nullptr;
    // make is a plain function pointer, so the lambda can capture nothing and gets the type_info
    // through this static, which must be set before Acquire runs it.
    making = &ti;
    return TypeAccess::Acquire(ti, [] {
        auto* t = new Type(*making, TypeKind::Object, FullTypeName(*making), ShortTypeName(*making));
        t->toText = [](const void* a) { return static_cast<const Object*>(a)->ToString(); };
        return t;
    });
}

std::vector<const Type*> Type::All() {
    detail::RegisterEngineTypesOnce();
    return R().order;
}

const Member* Type::FindDeclaredField(std::string_view name) const {
    for (const Member& m : members_)
        if (m.isField && m.name == name) return &m;
    return nullptr;
}

const Member* Type::FindDeclaredProperty(std::string_view name) const {
    for (const Member& m : members_)
        if (!m.isField && m.name == name) return &m;
    return nullptr;
}

bool Type::IsSameOrSubclassOf(const Type* other) const {
    for (const Type* t = this; t; t = t->base_)
        if (t == other) return true;
    return false;
}

// ---- values ----

Value Value::FromObject(Object* obj) {
    Value out;
    if (!IsAlive(obj)) return out;
    out.type_ = Type::OfObject(obj);
    out.storage_ = Storage::Object;
    out.object_ = obj;
    return out;
}

Value Value::Borrow(const Type* type, void* address) {
    Value out;
    if (!type || !address) return out;
    out.type_ = type;
    out.storage_ = Storage::Borrowed;
    out.borrowed_ = address;
    return out;
}

Value Value::CopyOf(const Type* type, const void* address) {
    if (!type || !address) return {};
    // For objects the address must be that of the Object base, the form Address() returns. The
    // result refers to the object instead of copying it.
    if (type->kind() == TypeKind::Object) return FromObject(static_cast<Object*>(const_cast<void*>(address)));
    return type->copy ? type->copy(address) : Value();
}

bool Value::IsNone() const {
    switch (storage_) {
        case Storage::None: return true;
        case Storage::Object: return !object_;
        default: return false;
    }
}

void* Value::Address() const {
    switch (storage_) {
        case Storage::None: return nullptr;
        // This storage lies inside the Value, so the address is good only as long as this Value
        // exists.
        case Storage::Inline: return const_cast<unsigned char*>(inline_);
        case Storage::Owned: return owned_.get();
        case Storage::Object: return static_cast<Object*>(object_.get());
        case Storage::Borrowed: return borrowed_;
    }
    return nullptr;
}

std::string Value::ToString() const {
    if (IsNone() || !type_->toText) return "null";
    return type_->toText(Address());
}

// ---- text forms ----

namespace detail {
std::string NumberText(std::int64_t v) { return Int64ToString(v); }
std::string NumberText(std::uint64_t v) { return UInt64ToString(v); }
// Floats keep their own overload: widened to double, 0.1f would become 0.10000000149011612.
std::string NumberText(float v) { return FloatToString(v); }
std::string NumberText(double v) { return DoubleToString(v); }
}  // namespace detail

}  // namespace engine::reflect
