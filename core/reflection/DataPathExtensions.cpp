#include "core/reflection/DataPathExtensions.h"

#include <stdexcept>

#include "core/extensions/ExtensionsReflection.h"

namespace TrelkEngine::DataPathExtensions {

using engine::reflect::Member;
using engine::reflect::Type;
using engine::reflect::Value;

namespace {

const Member* FindMember(const Type* t, std::string_view name) {
    if (const auto* f = Extensions::reflection_detail::GetFieldInfo(t, name, kInstanceMembers)) return f;
    return Extensions::GetPropertyInfo(t, name, kInstanceMembers);
}

// One step by reference; none when the step cannot be taken.
Value Step(const Value& current, const std::string& element, const std::optional<int>& index) {
    const Type* t = current.type();
    if (!t) return {};
    if (index) {
        if (!t->isArrayOrList()) return {};
        return t->sequence()->ref(current.Address(), *index);
    }
    const Member* m = FindMember(t, element);
    return m ? m->ref(current.Address()) : Value();
}

void RequireElements(const IDataPathReadOnly& p) {
    if (p._pElements().empty()) throw std::out_of_range("The data path is empty");
}

}  // namespace

const std::string& GetLastElement(const IDataPathReadOnly& dataPath) {
    RequireElements(dataPath);
    return dataPath._pElements().back();
}

std::optional<int> GetLastIndex(const IDataPathReadOnly& dataPath) {
    RequireElements(dataPath);
    return dataPath._pIndices().back();
}

const Type* GetType(const IDataPathReadOnly& dataPath, const Type* rootType) {
    const Type* t = rootType;
    const auto& elements = dataPath._pElements();
    const auto& indices = dataPath._pIndices();
    for (std::size_t i = 0; i < elements.size() && t; ++i) {
        if (indices[i]) {
            t = Extensions::GetArrayOrListElementType(t);
        } else {
            const Member* m = FindMember(t, elements[i]);
            t = m ? m->declaredType() : nullptr;
        }
    }
    return t;
}

Value GetValue(const IDataPathReadOnly& dataPath, const Value& rootObject) {
    Value current = rootObject;
    const auto& elements = dataPath._pElements();
    const auto& indices = dataPath._pIndices();
    for (std::size_t i = 0; i < elements.size() && !current.IsNone(); ++i)
        current = Step(current, elements[i], indices[i]);
    // Nothing borrowed leaves the walk: the caller gets a copy.
    if (current.IsBorrowed()) return Value::CopyOf(current.type(), current.Address());
    return current;
}

void SetValue(const IDataPathReadOnly& dataPath, const Value& rootObject, const Value& newValue) {
    RequireElements(dataPath);
    const auto& elements = dataPath._pElements();
    const auto& indices = dataPath._pIndices();
    Value current = rootObject;
    for (std::size_t i = 0; i + 1 < elements.size(); ++i) {
        current = Step(current, elements[i], indices[i]);
        if (current.IsNone()) return;
    }
    const Type* t = current.type();
    if (!t) return;
    if (indices.back()) {
        if (t->isArrayOrList()) Extensions::SetArrayOrListElement(t, current, *indices.back(), newValue);
        return;
    }
    if (FindMember(t, elements.back())) Extensions::SetFieldOrProperty(current, elements.back(), newValue, false);
}

}  // namespace TrelkEngine::DataPathExtensions
