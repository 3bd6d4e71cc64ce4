#include "core/extensions/ExtensionsReflection.h"

#include "engine/log/Log.h"

namespace TrelkEngine::Extensions {

using engine::reflect::TypeKind;

namespace {

bool Allowed(const Member& m, BindingFlags flags) {
    return m.isPublic ? HasFlag(flags, BindingFlags::Public) : HasFlag(flags, BindingFlags::NonPublic);
}

// Base first: the most basic class that declares the name supplies the member.
template <bool Fields>
const Member* Lookup(const Type* t, std::string_view name, BindingFlags flags) {
    if (!t) return nullptr;
    if (!HasFlag(flags, BindingFlags::Instance)) return nullptr;
    if (const Member* m = Lookup<Fields>(t->base(), name, flags)) return m;
    const Member* m = Fields ? t->FindDeclaredField(name) : t->FindDeclaredProperty(name);
    return m && Allowed(*m, flags) ? m : nullptr;
}

const Member* FindMember(const Type* t, std::string_view name) {
    if (const Member* f = reflection_detail::GetFieldInfo(t, name, kInstanceMembers)) return f;
    return GetPropertyInfo(t, name, kInstanceMembers);
}

std::string NotFound(std::string_view name, const std::string& where) {
    return "Property \"" + std::string(name) + "\" not found on " + where + "!";
}

const engine::reflect::SequenceOps* Seq(const Type* t, const Value& v) {
    if (!t || v.IsNone() || v.type() != t) return nullptr;
    return t->sequence();
}

}  // namespace

const Member* reflection_detail::GetFieldInfo(const Type* classType, std::string_view fieldName,
                                              BindingFlags bindingFlags) {
    return Lookup<true>(classType, fieldName, bindingFlags);
}

const Member* GetPropertyInfo(const Type* classType, std::string_view propertyName, BindingFlags bindingFlags) {
    return Lookup<false>(classType, propertyName, bindingFlags);
}

bool IsArrayOrList(const Type* targetType) { return targetType && targetType->isArrayOrList(); }
bool IsArrayOrList(const Value& target) { return IsArrayOrList(target.type()); }

int GetArrayOrListSize(const Type* targetType, const Value& target) {
    const auto* ops = Seq(targetType, target);
    return ops ? ops->count(target.Address()) : 0;
}
int GetArrayOrListSize(const Value& target) { return GetArrayOrListSize(target.type(), target); }

Value GetArrayOrListElement(const Type* targetType, const Value& target, int index) {
    const auto* ops = Seq(targetType, target);
    return ops ? ops->get(target.Address(), index) : Value();
}
Value GetArrayOrListElement(const Value& target, int index) {
    return GetArrayOrListElement(target.type(), target, index);
}

void SetArrayOrListElement(const Type* targetType, const Value& target, int index, const Value& value) {
    if (const auto* ops = Seq(targetType, target)) {
        if (!ops->set(target.Address(), index, value))
            engine::Log::Error("SetArrayOrListElement: a " + (value.type() ? value.type()->name() : std::string("null")) +
                               " does not fit " + targetType->name());
    }
}
void SetArrayOrListElement(const Value& target, int index, const Value& value) {
    SetArrayOrListElement(target.type(), target, index, value);
}

const Type* GetArrayOrListElementType(const Type* arrayListType) {
    if (!arrayListType || !arrayListType->isArrayOrList()) return nullptr;
    return arrayListType->sequence()->elementType();
}

bool HasFieldOrProperty(const Type* targetType, std::string_view name, const MemberMatch& isMatchField,
                        const MemberMatch& isMatchProperty) {
    if (const Member* f = reflection_detail::GetFieldInfo(targetType, name, kInstanceMembers))
        if (!isMatchField || isMatchField(*f)) return true;
    if (const Member* p = GetPropertyInfo(targetType, name, kInstanceMembers))
        if (!isMatchProperty || isMatchProperty(*p)) return true;
    return false;
}
bool HasFieldOrProperty(const Value& target, std::string_view name, const MemberMatch& isMatchField,
                        const MemberMatch& isMatchProperty) {
    return HasFieldOrProperty(target.type(), name, isMatchField, isMatchProperty);
}
bool HasFieldOrProperty(const Type* targetType, std::string_view name, const Type* type) {
    auto match = [type](const Member& m) { return !type || m.declaredType() == type; };
    return HasFieldOrProperty(targetType, name, match, match);
}
bool HasFieldOrProperty(const Value& target, std::string_view name, const Type* type) {
    return HasFieldOrProperty(target.type(), name, type);
}

Value GetFieldOrProperty(const Value& target, std::string_view name, bool logErrorIfNotFound) {
    if (const Member* m = FindMember(target.type(), name)) return m->get(target.Address());
    if (logErrorIfNotFound) engine::Log::Error(NotFound(name, target.ToString()));
    return {};
}

const Type* GetFieldOrPropertyType(const Type* targetType, std::string_view name, bool logErrorIfNotFound) {
    if (const Member* m = FindMember(targetType, name)) return m->declaredType();
    if (logErrorIfNotFound)
        engine::Log::Error(NotFound(name, "type " + (targetType ? targetType->fullName() : std::string("null"))));
    return nullptr;
}
const Type* GetFieldOrPropertyType(const Value& target, std::string_view name, bool logErrorIfNotFound) {
    return GetFieldOrPropertyType(target.type(), name, logErrorIfNotFound);
}

void SetFieldOrProperty(const Value& target, std::string_view name, const Value& value, bool logErrorIfNotFound) {
    const Member* m = FindMember(target.type(), name);
    if (!m) {
        if (logErrorIfNotFound) engine::Log::Error(NotFound(name, target.ToString()));
        return;
    }
    void* owner = target.Address();
    auto onError = [&](const std::string& error) {
        if (logErrorIfNotFound)
            engine::Log::Error(error + ", Field=" + std::string(name) + ", Target=" + target.ToString());
    };
    if (!m->set) {
        onError("Member is read-only!");
        return;
    }
    SetMember(
        m->declaredType(), m->ref(owner), [&](const Value& v) { return m->set(owner, v); }, value, onError);
}

void SetMember(const Type* memberType, const Value& memberCurr, const std::function<bool(const Value&)>& setMember,
               const Value& value, const std::function<void(const std::string&)>& onError) {
    auto fail = [&](const std::string& error) {
        if (onError) onError(error);
    };
    auto assign = [&](const Value& v) {
        if (!setMember(v)) fail("Value does not fit the member's type!");
    };
    const Type* valueType = value.type();
    const bool isArray = valueType && valueType->isArray();
    const bool isList = valueType && valueType->isList();
    if (!isArray && !isList) {
        assign(value);
        return;
    }
    if (!memberType || !memberType->isArrayOrList()) {
        fail("Member is not array/list!");
        return;
    }
    const auto* src = valueType->sequence();
    const auto* dst = memberType->sequence();
    const int n = src->count(value.Address());
    if (memberType->isArray()) {
        if (isArray && memberType == valueType) {
            assign(Value::CopyOf(valueType, value.Address()));  // a shallow copy of the array
            return;
        }
        Value fresh = dst->make(n);
        for (int i = 0; i < n; ++i)
            if (!dst->set(fresh.Address(), i, src->get(value.Address(), i))) {
                fail("Value does not fit the member's type!");
                return;
            }
        assign(fresh);
        return;
    }
    // A list member keeps its list and is refilled. The elements are checked
    // into a new list first, so a value that does not fit leaves the member as it was.
    if (!memberCurr.IsNone() && memberCurr.Address() == value.Address()) return;
    Value fresh = dst->make(0);
    for (int i = 0; i < n; ++i)
        if (!dst->add(fresh.Address(), src->get(value.Address(), i))) {
            fail("Value does not fit the member's type!");
            return;
        }
    if (memberCurr.IsBorrowed() && memberCurr.type() == memberType) {
        dst->clear(memberCurr.Address());
        for (int i = 0; i < n; ++i) dst->add(memberCurr.Address(), dst->get(fresh.Address(), i));
        return;
    }
    assign(fresh);  // a property, or a member without a list: hand the filled list over
}

bool Is(const Type* target, const Type* type) {
    if (!target || !type) return false;
    for (const Type* t = target->base(); t; t = t->base())
        if (t == type) return true;
    return false;
}

}  // namespace TrelkEngine::Extensions
