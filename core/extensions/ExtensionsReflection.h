#pragma once
// Extensions, reflection family: members by name (base classes first, public
// or not), array and list elements as values, and assignment of arrays and
// lists into members with conversion between the two.
//
//   Value v = Extensions::GetFieldOrProperty(Value::FromObject(body), "mass", true);
//   Extensions::SetFieldOrProperty(Value::FromObject(body), "mass", Value::From(2.0f), true);
//
// Targets are engine::reflect::Value: an engine object (weak), or a record
// borrowed in place. Member lookup starts at the most basic class, so the
// base's member wins over a derived one of the same name. Indices outside an
// array or list throw std::out_of_range.

#include <functional>
#include <string>
#include <string_view>

#include "core/reflection/BindingFlags.h"
#include "engine/reflect/Reflect.h"

namespace TrelkEngine::Extensions {

using engine::reflect::Member;
using engine::reflect::Type;
using engine::reflect::Value;

bool IsArrayOrList(const Type* targetType);
bool IsArrayOrList(const Value& target);
// An array's length or a list's count; 0 for anything else.
int GetArrayOrListSize(const Type* targetType, const Value& target);
int GetArrayOrListSize(const Value& target);
// The element (none for anything that is neither).
Value GetArrayOrListElement(const Type* targetType, const Value& target, int index);
Value GetArrayOrListElement(const Value& target, int index);
// Sets the element in place (the target must be an object's member or a held copy).
void SetArrayOrListElement(const Type* targetType, const Value& target, int index, const Value& value);
void SetArrayOrListElement(const Value& target, int index, const Value& value);
const Type* GetArrayOrListElementType(const Type* arrayListType);

using MemberMatch = std::function<bool(const Member&)>;
bool HasFieldOrProperty(const Value& target, std::string_view name, const MemberMatch& isMatchField,
                        const MemberMatch& isMatchProperty);
bool HasFieldOrProperty(const Type* targetType, std::string_view name, const MemberMatch& isMatchField,
                        const MemberMatch& isMatchProperty);
// A member of that name whose declared type is exactly `type` (any, when `type` is null).
bool HasFieldOrProperty(const Value& target, std::string_view name, const Type* type);
bool HasFieldOrProperty(const Type* targetType, std::string_view name, const Type* type);

const Member* GetPropertyInfo(const Type* classType, std::string_view propertyName,
                              BindingFlags bindingFlags = kInstanceMembers);

// The member's value, or none ("Property \"x\" not found on ...!" when asked to log).
Value GetFieldOrProperty(const Value& target, std::string_view name, bool logErrorIfNotFound);
const Type* GetFieldOrPropertyType(const Value& target, std::string_view name, bool logErrorIfNotFound);
const Type* GetFieldOrPropertyType(const Type* targetType, std::string_view name, bool logErrorIfNotFound);
void SetFieldOrProperty(const Value& target, std::string_view name, const Value& value, bool logErrorIfNotFound);

// Assigns `value` to a member of type `memberType` whose current value is
// `memberCurr`: an array value is copied into an array member or refills a
// list member; a list value refills a list member or becomes a new array.
// `setMember` answers false when the value does not fit the member.
void SetMember(const Type* memberType, const Value& memberCurr, const std::function<bool(const Value&)>& setMember,
               const Value& value, const std::function<void(const std::string&)>& onError);

// True when `type` is a proper base class of `target`.
bool Is(const Type* target, const Type* type);

namespace reflection_detail {
const Member* GetFieldInfo(const Type* classType, std::string_view fieldName, BindingFlags bindingFlags);
}

}  // namespace TrelkEngine::Extensions
