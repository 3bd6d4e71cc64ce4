#pragma once
// A JSON document tree with shared ownership: a node is held by shared_ptr,
// and trees may share nodes (Extensions::AddChildren does).
//
//   auto doc = JsonData::Parse(R"({"a": [1, 2.5, "x"]})", error);
//   doc->Get("a")->At(1)->GetDouble();   // 2.5
//   doc->Set("b", JsonData::Boolean(true));
//
// Kinds: None (not yet set), Object (members in insertion order; a member's
// value may be absent), Array, String, Int (32-bit), Long (64-bit), Double,
// Boolean. A whole number reads as Int when it fits 32 bits, else Long, else
// Double. Reading refuses texts over kMaxJsonTextBytes and nesting past
// engine::kMaxJsonDepth. A key on a node that is neither Object nor None, and
// an index on anything but an Array, throw JsonException; an index past the
// end throws std::out_of_range. A None node reads as empty and becomes an
// Object or Array on its first write.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/text/EnumNames.h"

namespace TrelkEngine {

enum class JsonType : std::uint8_t { None, Object, Array, String, Int, Long, Double, Boolean };
KELVO_ENUM_NAMES(JsonType, None, Object, Array, String, Int, Long, Double, Boolean)

class JsonData;
using JsonDataPtr = std::shared_ptr<JsonData>;

class JsonException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Texts longer than this are refused unread.
inline constexpr std::size_t kMaxJsonTextBytes = 64u << 20;

class JsonData {
public:
    using Member = std::pair<std::string, JsonDataPtr>;

    JsonData() = default;
    static JsonDataPtr None() { return std::make_shared<JsonData>(); }
    static JsonDataPtr Object();
    static JsonDataPtr Array();
    static JsonDataPtr String(std::string value);
    static JsonDataPtr Int(std::int32_t value);
    static JsonDataPtr Long(std::int64_t value);
    static JsonDataPtr Double(double value);
    static JsonDataPtr Boolean(bool value);

    // The tree of a JSON text, or null with the reason in `error`.
    static JsonDataPtr Parse(std::string_view text, std::string& error);

    JsonType GetJsonType() const { return type_; }
    bool IsObject() const { return type_ == JsonType::Object; }
    bool IsArray() const { return type_ == JsonType::Array; }

    // ---- objects ----
    bool ContainsKey(std::string_view key) const;
    // The member's value (null when absent or when the value is absent).
    JsonDataPtr Get(std::string_view key) const;
    // Replaces the value in place, or appends a new member.
    void Set(std::string_view key, JsonDataPtr value);
    bool Remove(std::string_view key);
    const std::vector<Member>& Members() const;
    // Room for n members (a copy or merge of a large object).
    void ReserveMembers(std::size_t n);

    // ---- arrays (and the member count of objects) ----
    int Count() const;
    JsonDataPtr At(int index) const;
    void Add(JsonDataPtr value);
    void RemoveAt(int index);
    const std::vector<JsonDataPtr>& Elements() const;

    // ---- values (the kind must match: JsonException otherwise) ----
    const std::string& GetString() const;
    std::int32_t GetInt() const;
    std::int64_t GetLong() const;
    double GetDouble() const;
    bool GetBoolean() const;

    // The node's own text: a String's text, a number's or boolean's text form
    // ("True"/"False"), compact JSON for objects and arrays, "" for None.
    std::string ToString() const;

private:
    void EnsureObject(const char* op);
    void EnsureArray(const char* op);
    void CheckObjectRead(const char* op) const;
    void CheckValue(JsonType t) const;
    void Reindex();

    JsonType type_ = JsonType::None;
    std::string string_;
    union {
        std::int64_t integer_ = 0;
        double double_;
        bool boolean_;
    };
    std::vector<Member> members_;
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view k) const { return std::hash<std::string_view>{}(k); }
    };
    std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> index_;  // key -> position in members_
    std::vector<JsonDataPtr> elements_;
};

}  // namespace TrelkEngine
