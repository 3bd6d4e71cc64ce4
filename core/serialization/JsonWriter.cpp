#include "core/serialization/JsonWriter.h"

#include <charconv>
#include <cmath>

#include "core/serialization/detail/JsonDepthLimit.h"
#include "engine/text/Culture.h"
#include "engine/text/NumberText.h"

namespace TrelkEngine {

void JsonWriter::Reset() {
    text_.clear();
    stack_.clear();
    topLevelDone_ = false;
}

void JsonWriter::NewLine() {
    if (!prettyPrint) return;
    text_ += '\n';
    text_.append(stack_.size() * static_cast<std::size_t>(indentValue < 0 ? 0 : indentValue), ' ');
}

void JsonWriter::BeforeValue(const char* what) {
    if (stack_.empty()) {
        if (validate && topLevelDone_) throw JsonException(std::string("JsonWriter: ") + what + " after the complete value");
        return;
    }
    Level& top = stack_.back();
    if (top.context == Context::Object) {
        if (validate && !top.expectingValue)
            throw JsonException(std::string("JsonWriter: ") + what + " where a property name is expected");
        top.expectingValue = false;
        return;
    }
    if (top.hasItem) text_ += ',';
    top.hasItem = true;
    NewLine();
}

void JsonWriter::AfterValue() {
    if (stack_.empty()) topLevelDone_ = true;
}

void JsonWriter::WriteObjectStart() {
    BeforeValue("an object");
    text_ += '{';
    stack_.push_back({Context::Object});
}

void JsonWriter::WriteArrayStart() {
    BeforeValue("an array");
    text_ += '[';
    stack_.push_back({Context::Array});
}

void JsonWriter::WriteObjectEnd() {
    if (validate && (stack_.empty() || stack_.back().context != Context::Object || stack_.back().expectingValue))
        throw JsonException("JsonWriter: an object end that closes no object");
    if (stack_.empty()) return;
    const bool hadItem = stack_.back().hasItem;
    stack_.pop_back();
    if (hadItem) NewLine();
    text_ += '}';
    AfterValue();
}

void JsonWriter::WriteArrayEnd() {
    if (validate && (stack_.empty() || stack_.back().context != Context::Array))
        throw JsonException("JsonWriter: an array end that closes no array");
    if (stack_.empty()) return;
    const bool hadItem = stack_.back().hasItem;
    stack_.pop_back();
    if (hadItem) NewLine();
    text_ += ']';
    AfterValue();
}

void JsonWriter::WritePropertyName(std::string_view name) {
    if (validate && (stack_.empty() || stack_.back().context != Context::Object || stack_.back().expectingValue))
        throw JsonException("JsonWriter: a property name outside an object");
    if (!stack_.empty()) {
        Level& top = stack_.back();
        if (top.hasItem) text_ += ',';
        top.hasItem = true;
        top.expectingValue = true;
    }
    NewLine();
    AppendQuoted(text_, name);
    text_ += prettyPrint ? ": " : ":";
}

void JsonWriter::Write(bool value) {
    BeforeValue("a value");
    text_ += value ? "true" : "false";
    AfterValue();
}

void JsonWriter::Write(std::int32_t value) { Write(static_cast<std::int64_t>(value)); }

namespace {
template <typename T>
void AppendInteger(std::string& out, T value) {
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, end);
}
}  // namespace

void JsonWriter::Write(std::int64_t value) {
    BeforeValue("a value");
    AppendInteger(text_, value);
    AfterValue();
}

void JsonWriter::Write(std::uint64_t value) {
    BeforeValue("a value");
    AppendInteger(text_, value);
    AfterValue();
}

void JsonWriter::Write(double value) {
    if (!std::isfinite(value)) throw JsonException("JsonWriter: a non-finite number has no JSON text");
    BeforeValue("a value");
    const std::size_t start = text_.size();
    text_ += engine::DoubleToString(value, engine::Culture::Invariant());
    if (text_.find_first_of(".E", start) == std::string::npos) text_ += ".0";
    AfterValue();
}

void JsonWriter::Write(const engine::Decimal& value) {
    BeforeValue("a value");
    text_ += value.ToString(engine::Culture::Invariant());
    AfterValue();
}

void JsonWriter::Write(std::string_view value) {
    BeforeValue("a value");
    AppendQuoted(text_, value);
    AfterValue();
}

bool JsonWriter::WriteTree(const JsonDataPtr& node, const TreeErrorHandler& onError) {
    return WriteNode(node, onError, 0);
}

bool JsonWriter::WriteNode(const JsonDataPtr& jd, const TreeErrorHandler& onError, int depth) {
    auto fail = [&](const JsonDataPtr& at, const std::string& message) { return onError ? onError(at, message) : false; };
    if (!jd) return fail(jd, "Null JsonData");
    switch (jd->GetJsonType()) {
        case JsonType::Object:
        case JsonType::Array:
            // Deep trees (or a cycle made by sharing nodes) stop here instead of overflowing the stack.
            if (depth >= detail::kMaxJsonDepth) return fail(jd, detail::JsonTooDeepText(detail::kMaxJsonDepth));
            break;
        default: break;
    }
    switch (jd->GetJsonType()) {
        case JsonType::Object:
            WriteObjectStart();
            for (const auto& [key, value] : jd->Members()) {
                if (!value) return fail(jd, "Null or invalid object value");
                WritePropertyName(key);
                if (!WriteNode(value, onError, depth + 1)) return false;
            }
            WriteObjectEnd();
            return true;
        case JsonType::Array:
            WriteArrayStart();
            for (const auto& element : jd->Elements()) {
                if (!element) return fail(jd, "Null array element");
                if (!WriteNode(element, onError, depth + 1)) return false;
            }
            WriteArrayEnd();
            return true;
        case JsonType::String: Write(std::string_view(jd->GetString())); return true;
        case JsonType::Int: Write(jd->GetInt()); return true;
        case JsonType::Long: Write(jd->GetLong()); return true;
        case JsonType::Double:
            if (!std::isfinite(jd->GetDouble())) return fail(jd, "Non-finite Double");
            Write(jd->GetDouble());
            return true;
        case JsonType::Boolean: Write(jd->GetBoolean()); return true;
        case JsonType::None: break;
    }
    return fail(jd, "Invalid JsonData");
}

void JsonWriter::AppendQuoted(std::string& out, std::string_view value) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (char ch : value) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 15];
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

}  // namespace TrelkEngine
