#include "core/serialization/JsonData.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "core/serialization/JsonWriter.h"
#include "core/serialization/detail/JsonDepthLimit.h"
#include "engine/text/Culture.h"
#include "engine/text/NumberText.h"

namespace TrelkEngine {

namespace {

// Objects this small are searched in order; larger ones keep a key index.
constexpr std::size_t kIndexFrom = 16;

// Builds the tree straight from the parser's events, counting levels.
class TreeBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    JsonDataPtr root;
    std::string error;

    bool null() override { return Put(nullptr); }
    bool boolean(bool v) override { return Put(JsonData::Boolean(v)); }
    bool number_integer(number_integer_t v) override {
        if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
            return Put(JsonData::Int(static_cast<std::int32_t>(v)));
        return Put(JsonData::Long(v));
    }
    bool number_unsigned(number_unsigned_t v) override {
        if (v <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            return Put(JsonData::Int(static_cast<std::int32_t>(v)));
        if (v <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return Put(JsonData::Long(static_cast<std::int64_t>(v)));
        return Put(JsonData::Double(static_cast<double>(v)));
    }
    bool number_float(number_float_t v, const string_t&) override { return Put(JsonData::Double(v)); }
    bool string(string_t& v) override { return Put(JsonData::String(std::move(v))); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return Open(JsonData::Object()); }
    bool key(string_t& k) override {
        key_ = std::move(k);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(JsonData::Array()); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        if (error.empty()) error = ex.what();
        return false;
    }

private:
    bool Put(JsonDataPtr node) {
        if (stack_.empty()) {
            root = std::move(node);
        } else if (stack_.back()->IsArray()) {
            stack_.back()->Add(std::move(node));
        } else {
            stack_.back()->Set(key_, std::move(node));
        }
        return true;
    }
    bool Open(JsonDataPtr node) {
        if (!depth_.Enter()) {
            error = detail::JsonTooDeepText(depth_.max());
            return false;
        }
        JsonData* raw = node.get();
        Put(std::move(node));
        stack_.push_back(raw);
        return true;
    }
    bool Close() {
        depth_.Leave();
        stack_.pop_back();
        return true;
    }

    detail::JsonDepth depth_;
    std::vector<JsonData*> stack_;
    std::string key_;
};

}  // namespace

// ---- construction ----

JsonDataPtr JsonData::Object() {
    auto d = std::make_shared<JsonData>();
    d->type_ = JsonType::Object;
    return d;
}
JsonDataPtr JsonData::Array() {
    auto d = std::make_shared<JsonData>();
    d->type_ = JsonType::Array;
    return d;
}
JsonDataPtr JsonData::String(std::string value) {
    auto d = std::make_shared<JsonData>();
    d->type_ = JsonType::String;
    d->string_ = std::move(value);
    return d;
}
JsonDataPtr JsonData::Int(std::int32_t value) {
    auto d = std::make_shared<JsonData>();
    d->type_ = JsonType::Int;
    d->integer_ = value;
    return d;
}
JsonDataPtr JsonData::Long(std::int64_t value) {
    auto d = std::make_shared<JsonData>();
    d->type_ = JsonType::Long;
    d->integer_ = value;
    return d;
}
JsonDataPtr JsonData::Double(double value) {
    auto d = std::make_shared<JsonData>();
    d->type_ = JsonType::Double;
    d->double_ = value;
    return d;
}
JsonDataPtr JsonData::Boolean(bool value) {
    auto d = std::make_shared<JsonData>();
    d->type_ = JsonType::Boolean;
    d->boolean_ = value;
    return d;
}

JsonDataPtr JsonData::Parse(std::string_view text, std::string& error) {
    if (text.size() > kMaxJsonTextBytes) {
        error = "JSON text of " + std::to_string(text.size()) + " bytes is over the limit of " +
                std::to_string(kMaxJsonTextBytes);
        return nullptr;
    }
    TreeBuilder builder;
    const bool ok = nlohmann::json::sax_parse(text, &builder, nlohmann::json::input_format_t::json, true, false);
    if (!ok) {
        error = builder.error.empty() ? "JSON text could not be read" : builder.error;
        return nullptr;
    }
    return builder.root ? builder.root : JsonData::None();
}

// ---- objects ----

void JsonData::CheckObjectRead(const char* op) const {
    if (type_ != JsonType::Object && type_ != JsonType::None)
        throw JsonException(std::string("JsonData.") + op + ": a " + engine::EnumToString(type_) + " is not an object");
}

void JsonData::EnsureObject(const char* op) {
    CheckObjectRead(op);
    type_ = JsonType::Object;
}

void JsonData::EnsureArray(const char* op) {
    if (type_ != JsonType::Array && type_ != JsonType::None)
        throw JsonException(std::string("JsonData.") + op + ": a " + engine::EnumToString(type_) + " is not an array");
    type_ = JsonType::Array;
}

bool JsonData::ContainsKey(std::string_view key) const {
    CheckObjectRead("ContainsKey");
    if (!index_.empty()) return index_.count(key) != 0;
    for (const auto& m : members_)
        if (m.first == key) return true;
    return false;
}

JsonDataPtr JsonData::Get(std::string_view key) const {
    CheckObjectRead("Get");
    if (!index_.empty()) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : members_[it->second].second;
    }
    for (const auto& m : members_)
        if (m.first == key) return m.second;
    return nullptr;
}

void JsonData::Set(std::string_view key, JsonDataPtr value) {
    EnsureObject("Set");
    if (!index_.empty()) {
        auto it = index_.find(key);
        if (it != index_.end()) {
            members_[it->second].second = std::move(value);
            return;
        }
    } else {
        for (auto& m : members_)
            if (m.first == key) {
                m.second = std::move(value);
                return;
            }
    }
    members_.emplace_back(std::string(key), std::move(value));
    if (!index_.empty()) index_.emplace(members_.back().first, members_.size() - 1);
    else if (members_.size() > kIndexFrom) Reindex();
}

bool JsonData::Remove(std::string_view key) {
    CheckObjectRead("Remove");
    for (std::size_t i = 0; i < members_.size(); ++i)
        if (members_[i].first == key) {
            members_.erase(members_.begin() + static_cast<std::ptrdiff_t>(i));
            Reindex();
            return true;
        }
    return false;
}

void JsonData::Reindex() {
    index_.clear();
    if (members_.size() <= kIndexFrom) return;
    index_.reserve(members_.size());
    for (std::size_t i = 0; i < members_.size(); ++i) index_.emplace(members_[i].first, i);
}

void JsonData::ReserveMembers(std::size_t n) {
    EnsureObject("ReserveMembers");
    members_.reserve(n);
    if (n > kIndexFrom) index_.reserve(n);
}

const std::vector<JsonData::Member>& JsonData::Members() const {
    CheckObjectRead("Members");
    return members_;
}

// ---- arrays ----

int JsonData::Count() const {
    if (type_ == JsonType::Object) return static_cast<int>(members_.size());
    if (type_ == JsonType::Array) return static_cast<int>(elements_.size());
    if (type_ == JsonType::None) return 0;
    throw JsonException("JsonData.Count: a " + engine::EnumToString(type_) + " is not a collection");
}

JsonDataPtr JsonData::At(int index) const {
    if (type_ != JsonType::Array && type_ != JsonType::None)
        throw JsonException("JsonData.At: a " + engine::EnumToString(type_) + " is not an array");
    if (index < 0 || static_cast<std::size_t>(index) >= elements_.size())
        throw std::out_of_range("JsonData.At: index " + std::to_string(index) + " is outside an array of " +
                                std::to_string(elements_.size()));
    return elements_[static_cast<std::size_t>(index)];
}

void JsonData::Add(JsonDataPtr value) {
    EnsureArray("Add");
    elements_.push_back(std::move(value));
}

void JsonData::RemoveAt(int index) {
    At(index);  // checks kind and range
    elements_.erase(elements_.begin() + index);
}

const std::vector<JsonDataPtr>& JsonData::Elements() const {
    if (type_ != JsonType::Array && type_ != JsonType::None)
        throw JsonException("JsonData.Elements: a " + engine::EnumToString(type_) + " is not an array");
    return elements_;
}

// ---- values ----

void JsonData::CheckValue(JsonType t) const {
    if (type_ != t)
        throw JsonException("JsonData: a " + engine::EnumToString(type_) + " is not a " + engine::EnumToString(t));
}

const std::string& JsonData::GetString() const {
    CheckValue(JsonType::String);
    return string_;
}
std::int32_t JsonData::GetInt() const {
    CheckValue(JsonType::Int);
    return static_cast<std::int32_t>(integer_);
}
std::int64_t JsonData::GetLong() const {
    CheckValue(JsonType::Long);
    return integer_;
}
double JsonData::GetDouble() const {
    CheckValue(JsonType::Double);
    return double_;
}
bool JsonData::GetBoolean() const {
    CheckValue(JsonType::Boolean);
    return boolean_;
}

std::string JsonData::ToString() const {
    switch (type_) {
        case JsonType::None: return {};
        case JsonType::String: return string_;
        case JsonType::Int:
        case JsonType::Long: return engine::Int64ToString(integer_);
        case JsonType::Double: return engine::DoubleToString(double_);
        case JsonType::Boolean: return boolean_ ? "True" : "False";
        case JsonType::Object:
        case JsonType::Array: break;
    }
    JsonWriter w;
    // Shares one node with the caller's tree, so it is wrapped, not copied.
    JsonDataPtr self(const_cast<JsonData*>(this), [](JsonData*) {});
    return w.WriteTree(self, nullptr) ? w.TakeText() : std::string();
}

}  // namespace TrelkEngine
