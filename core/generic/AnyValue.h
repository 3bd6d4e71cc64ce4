#pragma once
// A self-typed value tree: each node is nothing (NULL), a text (SIMPLE), an
// ordered list of nodes (ARRAY) or nodes by text key (OBJECT). Nodes are
// shared: a tree holds its children by std::shared_ptr, an absent child is a
// null pointer.
//
//   auto list = AnyValue::NewArray();
//   list->Add(AnyValue::NewSimple("a"));
//   AnyValue::Node first;
//   if (list->TryGetArrayElement(0, first)) ...
//
// A node's kind is fixed by the factory that made it. The TryGet... queries
// never throw. Count and EnumerateUntyped work on ARRAY and OBJECT nodes and
// raise NotImplementedError on others; list operations on a node that is not
// an ARRAY, and dictionary operations on one that is not an OBJECT, raise
// InvalidOperationError. Clear is a list operation. Fields keep the order
// they were added in. Enumerations return snapshots, so a caller may change
// the node while it walks one.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "core/collections/CollectionErrors.h"
#include "core/generic/InvalidOperationError.h"
#include "engine/text/EnumNames.h"

namespace TrelkEngine {

enum class EAnyValueType : int32_t {
    NULL_ = 0,
    SIMPLE = 1,  // a text value
    ARRAY = 2,   // an ordered list of nodes
    OBJECT = 3,  // nodes by text key
};
KELVO_ENUM_NAMES(EAnyValueType, NULL_, SIMPLE, ARRAY, OBJECT)

namespace AnyValueExtensions {
constexpr bool IsSimple(EAnyValueType type) { return type == EAnyValueType::SIMPLE; }
constexpr bool IsArray(EAnyValueType type) { return type == EAnyValueType::ARRAY; }
constexpr bool IsObject(EAnyValueType type) { return type == EAnyValueType::OBJECT; }
}  // namespace AnyValueExtensions

template <typename AnyValueT>
class AnyValueBase {
public:
    static constexpr const char* LOG_TAG = "[AnyValue] ";
    using Node = std::shared_ptr<AnyValueT>;
    using Pair = std::pair<std::string, Node>;
    // What the untyped enumeration yields: elements of an ARRAY, pairs of an OBJECT.
    using UntypedItem = std::variant<Node, Pair>;

    static Node NewSimple(std::string simpleValue) {
        Node node = Make(EAnyValueType::SIMPLE);
        static_cast<AnyValueBase&>(*node)._simpleValue = std::move(simpleValue);
        return node;
    }
    static Node NewArray() { return Make(EAnyValueType::ARRAY); }
    static Node NewObject() { return Make(EAnyValueType::OBJECT); }

    EAnyValueType _pType() const { return _type; }
    const std::string& _pSimpleValue() const { return _simpleValue; }
    // Does not change the kind.
    void _pSimpleValue(std::string value) { _simpleValue = std::move(value); }

    // ---- queries that never throw (none: an empty text, a null node, 0) ----
    bool TryGetSimpleValue(std::string& value) const {
        value = IsKind(EAnyValueType::SIMPLE) ? _simpleValue : std::string();
        return IsKind(EAnyValueType::SIMPLE);
    }
    bool TryGetObjectField(const std::string& fieldKey, Node& fieldValueOut) const {
        fieldValueOut = nullptr;
        if (!IsKind(EAnyValueType::OBJECT)) return false;
        const auto it = _fieldIndex.find(fieldKey);
        if (it == _fieldIndex.end()) return false;
        fieldValueOut = _objectFields[it->second].second;
        return true;
    }
    bool TryGetArrayLength(int32_t& length) const {
        length = IsKind(EAnyValueType::ARRAY) ? Size(_arrayElements) : 0;
        return IsKind(EAnyValueType::ARRAY);
    }
    bool TryGetArrayElement(int32_t index, Node& arrayElemOut) const {
        arrayElemOut = nullptr;
        if (!IsKind(EAnyValueType::ARRAY) || index < 0 || index >= Size(_arrayElements)) return false;
        arrayElemOut = _arrayElements[static_cast<std::size_t>(index)];
        return true;
    }

    // ---- both kinds of container ----
    int32_t Count() const {
        if (IsKind(EAnyValueType::OBJECT)) return Size(_objectFields);
        if (IsKind(EAnyValueType::ARRAY)) return Size(_arrayElements);
        throw NotImplementedError(Text("Count", "an ARRAY or OBJECT"));
    }
    bool IsReadOnly() const { return false; }
    std::vector<UntypedItem> EnumerateUntyped() const {
        std::vector<UntypedItem> items;
        if (IsKind(EAnyValueType::OBJECT)) {
            items.assign(_objectFields.begin(), _objectFields.end());
        } else if (IsKind(EAnyValueType::ARRAY)) {
            items.assign(_arrayElements.begin(), _arrayElements.end());
        } else {
            throw NotImplementedError(Text("EnumerateUntyped", "an ARRAY or OBJECT"));
        }
        return items;
    }

    // ---- list operations (ARRAY) ----
    Node operator[](int32_t index) const { return Elements("Get")[CheckIndex(index, "Get")]; }
    void Set(int32_t index, Node item) { Elements("Set")[CheckIndex(index, "Set")] = std::move(item); }
    int32_t IndexOf(const Node& item) const {
        const auto& list = Elements("IndexOf");
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i] == item) return static_cast<int32_t>(i);
        return -1;
    }
    void Insert(int32_t index, Node item) {
        auto& list = Elements("Insert");
        if (index < 0 || index > Size(list))
            throw ArgumentOutOfRangeError("index", index, "Index must be within the bounds of the List.");
        list.insert(list.begin() + index, std::move(item));
    }
    void RemoveAt(int32_t index) {
        auto& list = Elements("RemoveAt");
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(CheckIndex(index, "RemoveAt")));
    }
    void Add(Node item) { Elements("Add").push_back(std::move(item)); }
    void Clear() { Elements("Clear").clear(); }
    bool Contains(const Node& item) const { return IndexOf(item) >= 0; }
    void CopyTo(std::span<Node> array, int32_t arrayIndex) const {
        const auto& list = Elements("CopyTo");
        CheckCopy(array.size(), arrayIndex, list.size());
        std::copy(list.begin(), list.end(), array.begin() + arrayIndex);
    }
    bool Remove(const Node& item) {
        const int32_t i = IndexOf(item);
        if (i < 0) return false;
        RemoveAt(i);
        return true;
    }
    // The typed enumeration: the elements as they are now.
    std::vector<Node> EnumerateElements() const { return Elements("EnumerateElements"); }

    // ---- dictionary operations (OBJECT) ----
    Node operator[](const std::string& key) const {
        const auto& index = Fields("Get").second;
        const auto it = index.find(key);
        if (it == index.end())
            throw std::out_of_range("The given key '" + key + "' was not present in the dictionary.");
        return _objectFields[it->second].second;
    }
    // Adds the field or replaces its value.
    void Set(const std::string& key, Node value) {
        auto [fields, index] = Fields("Set");
        const auto it = index.find(key);
        if (it != index.end())
            fields[it->second].second = std::move(value);
        else
            Append(key, std::move(value));
    }
    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        for (const Pair& p : Fields("Keys").first) keys.push_back(p.first);
        return keys;
    }
    std::vector<Node> Values() const {
        std::vector<Node> values;
        for (const Pair& p : Fields("Values").first) values.push_back(p.second);
        return values;
    }
    bool ContainsKey(const std::string& key) const { return Fields("ContainsKey").second.contains(key); }
    void Add(const std::string& key, Node value) {
        if (Fields("Add").second.contains(key))
            throw std::invalid_argument("An item with the same key has already been added. Key: " + key);
        Append(key, std::move(value));
    }
    bool Remove(const std::string& key) {
        auto [fields, index] = Fields("Remove");
        const auto it = index.find(key);
        if (it == index.end()) return false;
        const std::size_t at = it->second;
        index.erase(it);
        fields.erase(fields.begin() + static_cast<std::ptrdiff_t>(at));
        for (std::size_t i = at; i < fields.size(); ++i) index[fields[i].first] = i;
        return true;
    }
    bool TryGetValue(const std::string& key, Node& value) const {
        value = nullptr;
        const auto& index = Fields("TryGetValue").second;
        const auto it = index.find(key);
        if (it == index.end()) return false;
        value = _objectFields[it->second].second;
        return true;
    }
    void Add(const Pair& item) { Add(item.first, item.second); }
    // The key is there and holds this very node.
    bool Contains(const Pair& item) const {
        const auto& index = Fields("Contains").second;
        const auto it = index.find(item.first);
        return it != index.end() && _objectFields[it->second].second == item.second;
    }
    void CopyTo(std::span<Pair> array, int32_t arrayIndex) const {
        const auto& fields = Fields("CopyTo").first;
        CheckCopy(array.size(), arrayIndex, fields.size());
        std::copy(fields.begin(), fields.end(), array.begin() + arrayIndex);
    }
    bool Remove(const Pair& item) {
        if (!Contains(item)) return false;
        return Remove(item.first);
    }
    // The pair enumeration: the fields as they are now, in the order added.
    std::vector<Pair> EnumeratePairs() const { return Fields("EnumeratePairs").first; }

protected:
    AnyValueBase() = default;

private:
    using FieldIndex = std::unordered_map<std::string, std::size_t>;

    static Node Make(EAnyValueType type) {
        Node node = std::make_shared<AnyValueT>();
        static_cast<AnyValueBase&>(*node)._type = type;
        return node;
    }
    template <typename C>
    static int32_t Size(const C& c) {
        return static_cast<int32_t>(c.size());
    }
    bool IsKind(EAnyValueType type) const { return _type == type; }
    std::string Text(const char* operation, const char* wanted) const {
        return std::string(LOG_TAG) + operation + ": the node is not " + wanted + " but " + engine::EnumToString(_type);
    }

    std::vector<Node>& Elements(const char* operation) {
        if (!IsKind(EAnyValueType::ARRAY)) throw InvalidOperationError(Text(operation, "an ARRAY"));
        return _arrayElements;
    }
    const std::vector<Node>& Elements(const char* operation) const {
        return const_cast<AnyValueBase*>(this)->Elements(operation);
    }
    std::pair<std::vector<Pair>&, FieldIndex&> Fields(const char* operation) {
        if (!IsKind(EAnyValueType::OBJECT)) throw InvalidOperationError(Text(operation, "an OBJECT"));
        return {_objectFields, _fieldIndex};
    }
    std::pair<const std::vector<Pair>&, const FieldIndex&> Fields(const char* operation) const {
        auto [fields, index] = const_cast<AnyValueBase*>(this)->Fields(operation);
        return {fields, index};
    }
    std::size_t CheckIndex(int32_t index, const char*) const {
        if (index < 0 || index >= Size(_arrayElements))
            throw ArgumentOutOfRangeError(
                "index", index,
                "Index was out of range. Must be non-negative and less than the size of the collection.");
        return static_cast<std::size_t>(index);
    }
    static void CheckCopy(std::size_t arraySize, int32_t arrayIndex, std::size_t count) {
        if (arrayIndex < 0) throw ArgumentOutOfRangeError("arrayIndex", arrayIndex, "Non-negative number required.");
        if (static_cast<std::size_t>(arrayIndex) > arraySize ||
            arraySize - static_cast<std::size_t>(arrayIndex) < count)
            throw std::invalid_argument(
                "Destination array was not long enough. Check the destination index, length, and the array's lower "
                "bounds.");
    }
    void Append(const std::string& key, Node value) {
        _fieldIndex.emplace(key, _objectFields.size());
        _objectFields.emplace_back(key, std::move(value));
    }

    EAnyValueType _type = EAnyValueType::NULL_;
    std::string _simpleValue;
    std::vector<Node> _arrayElements;
    std::vector<Pair> _objectFields;
    FieldIndex _fieldIndex;  // key -> position in _objectFields
};

// The concrete node.
class AnyValue : public AnyValueBase<AnyValue> {
public:
    AnyValue() = default;
};

}  // namespace TrelkEngine
