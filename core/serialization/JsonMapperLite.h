#pragma once
// Builds a JSON document tree from a token reader, with rules of its own:
// a null member reads as the text "Null", nulls vanish from arrays, and a
// result counts as loaded only when some object member was stored in it
// (an empty object or an array of plain values gives nothing).
//
// Documents are nlohmann::ordered_json, so members keep the order they were read in.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace TrelkEngine {

enum class JsonToken { None, ObjectStart, PropertyName, ObjectEnd, ArrayStart, ArrayEnd, Int, Long, Double, String, Boolean, Null };

const char* JsonTokenName(JsonToken token);

// A pull reader over a JSON text. The text is checked as a whole when the
// reader is made, and errors are raised there as nlohmann raised them:
// nlohmann::json::parse_error for malformed text and for nesting deeper than
// engine::kMaxJsonDepth, nlohmann::json::out_of_range for a number past the
// range of a double (both are nlohmann::json::exception).
class JsonTokenReader {
public:
    explicit JsonTokenReader(std::string_view json);

    // Moves to the next token; false when there is none.
    bool Read();
    JsonToken Token() const { return current_ < tokens_.size() ? tokens_[current_].token : JsonToken::None; }
    // The token's value: the name of a property, or the value of a plain token.
    const nlohmann::ordered_json& Value() const;

private:
    struct Entry {
        JsonToken token;
        nlohmann::ordered_json value;
    };
    struct Collector;
    std::vector<Entry> tokens_;
    std::size_t current_ = static_cast<std::size_t>(-1);
};

class JsonMapperLite {
public:
    // The root node, or none when nothing was loaded or the top level holds a plain value.
    static std::optional<nlohmann::ordered_json> ToObject(JsonTokenReader& reader);
    static std::optional<nlohmann::ordered_json> ToObject(std::string_view json) {
        JsonTokenReader reader(json);
        return ToObject(reader);
    }

private:
    static inline bool _loadedAnything = false;

    static nlohmann::ordered_json ParseObject(JsonTokenReader& reader, bool isRoot = false);
    static void parseArray(JsonTokenReader& reader, std::optional<nlohmann::ordered_json>& arrayRoot);
};

}  // namespace TrelkEngine
