#pragma once
// Extensions, JSON family: loading, lookups by key and by path, typed reads
// with controlled conversions, deep copy, merging, removal, searches of
// arrays of objects, and writing trees or single values, including one
// process-wide text build at a time (BeginJson ... EndJson).
//
//   JsonDataPtr doc = Extensions::LoadJson(text);
//   int level = 0;
//   Extensions::TryGetIntChildValue(doc, "level", level, true, true, false);
//
//   JsonWriter* w = Extensions::BeginJson(true, true);
//   Extensions::WriteValue(w, "name", std::string("Kelvo"));
//   std::string json = Extensions::EndJson().value_or("");   // {"name":"Kelvo"}
//
// Numbers in text parse with the current culture's rules. Conversions never
// leave their target type: a Double outside it fails (NaN too), and Doubles
// read as 64-bit integers are held at the limits. LoadJson refuses texts
// nested past the shared JSON depth limit; copies, merges, writes and
// outlines stop there too, so a tree made cyclic by shared nodes ends with an
// error instead of a stack overflow.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/reflection/IDataPathReadOnly.h"
#include "core/serialization/JsonData.h"
#include "core/serialization/JsonWriter.h"
#include "engine/reflect/Value.h"
#include "engine/text/Decimal.h"
#include "engine/text/EnumNames.h"

namespace TrelkEngine::Extensions {

inline constexpr const char* JSON_LOG_TAG = "[JsonExtensions] ";

// ---- lookup ----
JsonDataPtr TryGet(const JsonDataPtr& data, std::string_view key);
JsonDataPtr TryGet(const JsonDataPtr& data, std::string_view key, JsonType type);
JsonDataPtr TryGet(const JsonDataPtr& data, const IDataPathReadOnly& path);
JsonDataPtr TryGet(const JsonDataPtr& data, const IDataPathReadOnly& path, JsonType type);
// "a.b.c" and "a/b/c" alike.
JsonDataPtr JsonAtPath(const JsonDataPtr& root, std::string_view path);
JsonDataPtr JsonAtPath(const JsonDataPtr& root, const std::vector<std::string>& nodes, int startIndex);

// ---- typed reads with a default (the member's kind must match exactly) ----
std::string TryGetString(const JsonDataPtr& data, std::string_view key, const std::string& defaultValue);
std::int32_t TryGetInt(const JsonDataPtr& data, std::string_view key, std::int32_t defaultValue);
double TryGetDouble(const JsonDataPtr& data, std::string_view key, double defaultValue);
bool TryGetBool(const JsonDataPtr& data, std::string_view key, bool defaultValue);

// ---- typed reads with conversion (`data` must be present) ----
bool TryGetStringValue(const JsonDataPtr& data, std::optional<std::string>& result, bool allowNonString);
bool TryGetBoolValue(const JsonDataPtr& data, bool& result, bool allowString, bool allowInt);
bool TryGetIntValue(const JsonDataPtr& data, std::int32_t& result, bool allowDouble, bool allowString, bool allowBool);
bool TryGetLongValue(const JsonDataPtr& data, std::int64_t& result, bool allowDouble, bool allowString, bool allowBool);
bool TryGetULongValue(const JsonDataPtr& data, std::uint64_t& result, bool allowDouble, bool allowString,
                      bool allowBool);
bool TryGetFloatValue(const JsonDataPtr& data, float& result, bool allowString);
bool TryGetDoubleValue(const JsonDataPtr& data, double& result, bool allowString);

// The value forms applied to member `childKey` of the object `parentData`.
bool TryGetStringChildValue(const JsonDataPtr& parentData, std::string_view childKey,
                            std::optional<std::string>& result, bool allowNonString);
bool TryGetBoolChildValue(const JsonDataPtr& parentData, std::string_view childKey, bool& result, bool allowString,
                          bool allowInt);
bool TryGetIntChildValue(const JsonDataPtr& parentData, std::string_view childKey, std::int32_t& result,
                         bool allowDouble, bool allowString, bool allowBool);
bool TryGetLongChildValue(const JsonDataPtr& parentData, std::string_view childKey, std::int64_t& result,
                          bool allowDouble, bool allowString, bool allowBool);
bool TryGetULongChildValue(const JsonDataPtr& parentData, std::string_view childKey, std::uint64_t& result,
                           bool allowDouble, bool allowString, bool allowBool);
bool TryGetFloatChildValue(const JsonDataPtr& parentData, std::string_view childKey, float& result, bool allowString);
bool TryGetDoubleChildValue(const JsonDataPtr& parentData, std::string_view childKey, double& result,
                            bool allowString);

// ---- trees ----
JsonDataPtr LoadJson(std::string_view json);
JsonDataPtr DeepCopyJson(const JsonDataPtr& src);
JsonDataPtr MergeJsonObjects(const JsonDataPtr& objA, const JsonDataPtr& objB);
bool MergeJsonObjectChildren(const JsonDataPtr& objA, const JsonDataPtr& objB);
// Shares root's member nodes into data (no copy).
void AddChildren(const JsonDataPtr& data, const JsonDataPtr& root);
void Enumerate(const JsonDataPtr& data, const std::function<void(const std::string&, const JsonDataPtr&)>& action);
void TryRemove(const JsonDataPtr& thisData, std::string_view key);
// Removes the very node `childData` (identity), first position only.
void TryRemove(const JsonDataPtr& thisData, const JsonDataPtr& childData);
JsonDataPtr FindArrayElement(const JsonDataPtr& arrayData, const std::function<bool(const JsonDataPtr&)>& matchElement);
JsonDataPtr FindObjectArrayElement(const JsonDataPtr& arrayData, std::string_view elementIdKey,
                                   const std::function<bool(const JsonDataPtr&)>& matchElementId);
JsonDataPtr FindObjectArrayElement(const JsonDataPtr& arrayData, std::string_view elementIdKey,
                                   std::string_view elementId);
JsonDataPtr FindObjectArrayElement(const JsonDataPtr& arrayData, std::string_view elementIdKey,
                                   std::int32_t elementId);

// ---- writing ----
// Null (with "BeginJson: need to EndJson() first!") while a text build is open.
JsonWriter* BeginJson(bool isBeginObject, bool isWantValidate);
// Null (with "EndJson: need to BeginJson() first!") when none is open.
std::optional<std::string> EndJson();

void WriteValue(JsonWriter* writer, std::string_view propertyName, bool value);
void WriteValue(JsonWriter* writer, std::string_view propertyName, const engine::Decimal& value);
void WriteValue(JsonWriter* writer, std::string_view propertyName, double value);
void WriteValue(JsonWriter* writer, std::string_view propertyName, std::int32_t value);
void WriteValue(JsonWriter* writer, std::string_view propertyName, std::int64_t value);
void WriteValue(JsonWriter* writer, std::string_view propertyName, std::uint64_t value);
void WriteValue(JsonWriter* writer, std::string_view propertyName, std::string_view value);
inline void WriteValue(JsonWriter* writer, std::string_view propertyName, const char* value) {
    WriteValue(writer, propertyName, std::string_view(value));
}
inline void WriteValue(JsonWriter* writer, std::string_view propertyName, const std::string& value) {
    WriteValue(writer, propertyName, std::string_view(value));
}
template <engine::NamedEnum E>
void WriteValue(JsonWriter* writer, std::string_view propertyName, E value) {
    WriteValue(writer, propertyName, std::string_view(engine::EnumToString(value)));
}
// By the value's type: bool, Decimal, double and the 32/64-bit integers as
// JSON values, anything else (floats and enums too) as its text.
void WriteValue(JsonWriter* writer, std::string_view propertyName, const engine::reflect::Value& value);

void WriteArray(JsonWriter* writer, std::string_view propertyName, const std::vector<std::int32_t>& array);
void WriteArray(JsonWriter* writer, std::string_view propertyName, const std::vector<std::string>& array);
void WriteArray(JsonWriter* writer, std::string_view propertyName, const std::vector<bool>& array);
void WriteList(JsonWriter* writer, std::string_view propertyName, const std::vector<std::int32_t>& list);
void WriteList(JsonWriter* writer, std::string_view propertyName, const std::vector<bool>& list);

bool WriteJsonData(JsonWriter* writer, const JsonDataPtr& jd, const JsonWriter::TreeErrorHandler& errorHandler);
std::string SafeToJson(const JsonDataPtr& jd, const std::function<void(const std::string&)>& errorHandler);
std::string PrettyPrint(const JsonDataPtr& node);
// One line per node with its kind name right-aligned in 14 characters.
std::string ToDebug(const JsonDataPtr& data, const std::optional<std::string>& title);

// Closes any open text build (tests, and the statics reset).
void ResetJsonTextBuild();

}  // namespace TrelkEngine::Extensions
