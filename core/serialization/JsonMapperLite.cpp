#include "core/serialization/JsonMapperLite.h"

#include <limits>

#include "engine/log/Log.h"
#include "engine/text/JsonLimits.h"

namespace TrelkEngine {

using Json = nlohmann::ordered_json;

const char* JsonTokenName(JsonToken token) {
    switch (token) {
        case JsonToken::None: return "None";
        case JsonToken::ObjectStart: return "ObjectStart";
        case JsonToken::PropertyName: return "PropertyName";
        case JsonToken::ObjectEnd: return "ObjectEnd";
        case JsonToken::ArrayStart: return "ArrayStart";
        case JsonToken::ArrayEnd: return "ArrayEnd";
        case JsonToken::Int: return "Int";
        case JsonToken::Long: return "Long";
        case JsonToken::Double: return "Double";
        case JsonToken::String: return "String";
        case JsonToken::Boolean: return "Boolean";
        case JsonToken::Null: return "Null";
    }
    return "None";
}

// --- reader ----------------------------------------------------------------

struct JsonTokenReader::Collector {
    std::vector<Entry>& out;
    // The mapper recurses once per level: the text's depth is its stack depth.
    engine::JsonDepth depth{};

    bool Open(JsonToken t) {
        if (!depth.Enter()) throw Json::parse_error::create(101, 0, engine::JsonTooDeepText(depth.max()), nullptr);
        return Add(t);
    }
    bool Close(JsonToken t) {
        depth.Leave();
        return Add(t);
    }

    bool Add(JsonToken t, Json v = Json()) {
        out.push_back(Entry{t, std::move(v)});
        return true;
    }
    bool null() { return Add(JsonToken::Null); }
    bool boolean(bool v) { return Add(JsonToken::Boolean, v); }
    bool number_integer(std::int64_t v) {
        const bool small = v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
        return Add(small ? JsonToken::Int : JsonToken::Long, v);
    }
    bool number_unsigned(std::uint64_t v) {
        if (v <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            return Add(JsonToken::Int, static_cast<std::int64_t>(v));
        return Add(JsonToken::Long, v);
    }
    bool number_float(double v, const std::string&) { return Add(JsonToken::Double, v); }
    bool string(std::string& v) { return Add(JsonToken::String, std::move(v)); }
    bool binary(Json::binary_t&) { return true; }
    bool start_object(std::size_t) { return Open(JsonToken::ObjectStart); }
    bool key(std::string& v) { return Add(JsonToken::PropertyName, std::move(v)); }
    bool end_object() { return Close(JsonToken::ObjectEnd); }
    bool start_array(std::size_t) { return Open(JsonToken::ArrayStart); }
    bool end_array() { return Close(JsonToken::ArrayEnd); }
    // Raised as its own type: a copy through the base would lose it.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
        if (const auto* pe = dynamic_cast<const Json::parse_error*>(&ex)) throw *pe;
        if (const auto* range = dynamic_cast<const Json::out_of_range*>(&ex)) throw *range;
        if (const auto* other = dynamic_cast<const Json::other_error*>(&ex)) throw *other;
        if (const auto* type = dynamic_cast<const Json::type_error*>(&ex)) throw *type;
        if (const auto* invalid = dynamic_cast<const Json::invalid_iterator*>(&ex)) throw *invalid;
        throw Json::other_error::create(501, ex.what(), nullptr);
    }
};

JsonTokenReader::JsonTokenReader(std::string_view json) {
    Collector collector{tokens_};
    Json::sax_parse(json, &collector);
}

bool JsonTokenReader::Read() {
    ++current_;
    return current_ < tokens_.size();
}

const Json& JsonTokenReader::Value() const {
    static const Json kNone;
    return current_ < tokens_.size() ? tokens_[current_].value : kNone;
}

// --- mapper ----------------------------------------------------------------

std::optional<Json> JsonMapperLite::ToObject(JsonTokenReader& reader) {
    _loadedAnything = false;
    std::optional<Json> result;
    while (reader.Read()) {
        switch (reader.Token()) {
            case JsonToken::ObjectStart:
                result = ParseObject(reader, true);
                break;
            case JsonToken::ArrayStart:
                parseArray(reader, result);
                break;
            case JsonToken::ObjectEnd:
                break;
            default:
                engine::Log::Error("Unexpected Token when reading JSONData");
                return std::nullopt;
        }
    }
    if (!_loadedAnything) return std::nullopt;
    return result;
}

Json JsonMapperLite::ParseObject(JsonTokenReader& reader, bool) {
    Json node = Json::object();
    std::string name;
    while (reader.Read()) {
        const JsonToken token = reader.Token();
        switch (token) {
            case JsonToken::PropertyName:
                name = reader.Value().get<std::string>();
                break;
            case JsonToken::ObjectStart:
                node[name] = ParseObject(reader);
                _loadedAnything = true;
                break;
            case JsonToken::ArrayStart: {
                std::optional<Json> array = Json::array();
                _loadedAnything = true;
                parseArray(reader, array);
                node[name] = std::move(*array);
                break;
            }
            case JsonToken::Int:
            case JsonToken::Long:
            case JsonToken::Double:
            case JsonToken::String:
            case JsonToken::Boolean:
                node[name] = reader.Value();
                _loadedAnything = true;
                break;
            case JsonToken::Null:
                // A null member reads as the text "Null".
                node[name] = "Null";
                _loadedAnything = true;
                break;
            case JsonToken::ObjectEnd:
                return node;
            default:
                engine::Log::Warning(std::string("Unhandled Token: ") + JsonTokenName(token));
                break;
        }
    }
    return node;
}

void JsonMapperLite::parseArray(JsonTokenReader& reader, std::optional<Json>& arrayRoot) {
    if (!arrayRoot) arrayRoot.emplace();
    *arrayRoot = Json::array();
    while (reader.Read()) {
        switch (reader.Token()) {
            case JsonToken::ObjectStart:
                arrayRoot->push_back(ParseObject(reader));
                break;
            case JsonToken::ArrayStart: {
                std::optional<Json> inner;
                parseArray(reader, inner);
                arrayRoot->push_back(std::move(*inner));
                break;
            }
            case JsonToken::Int:
            case JsonToken::Long:
            case JsonToken::Double:
            case JsonToken::String:
            case JsonToken::Boolean:
                arrayRoot->push_back(reader.Value());
                break;
            case JsonToken::ArrayEnd:
                return;
            default:
                break;  // nulls and anything else vanish from arrays
        }
    }
}

}  // namespace TrelkEngine
