#pragma once
// A streaming JSON writer into a text.
//
//   JsonWriter w;
//   w.WriteObjectStart(); w.WritePropertyName("a"); w.Write(1); w.WriteObjectEnd();
//   w.text();   // {"a":1}
//
// With `validate` on (the default), a write out of place (a value where a
// property name is due, an end that closes nothing, a second top-level value)
// throws JsonException and writes nothing. A non-finite double always throws:
// JSON has no text for it. Pretty print puts each member and element on its
// own line, indented by `indentValue` blanks. Doubles are written in shortest
// round-trip form and keep a ".0" when whole, so they read back as doubles.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/serialization/JsonData.h"
#include "engine/text/Decimal.h"

namespace TrelkEngine {

class JsonWriter {
public:
    JsonWriter() = default;

    bool validate = true;
    bool prettyPrint = false;
    int indentValue = 4;

    void WriteObjectStart();
    void WriteObjectEnd();
    void WriteArrayStart();
    void WriteArrayEnd();
    void WritePropertyName(std::string_view name);
    void Write(bool value);
    void Write(std::int32_t value);
    void Write(std::int64_t value);
    void Write(std::uint64_t value);
    void Write(double value);
    void Write(const engine::Decimal& value);
    void Write(std::string_view value);
    void Write(const char* value) { Write(std::string_view(value)); }
    void Write(const std::string& value) { Write(std::string_view(value)); }

    // Writes a whole tree. A failure (an absent node, a None node, a
    // non-finite Double, nesting past engine's JSON depth limit) goes to
    // `onError(node, message)`, whose answer is returned at once, leaving that
    // node unfinished; without a handler the answer is false.
    using TreeErrorHandler = std::function<bool(const JsonDataPtr& node, const std::string& message)>;
    bool WriteTree(const JsonDataPtr& node, const TreeErrorHandler& onError);

    const std::string& text() const { return text_; }
    std::string TakeText() { return std::move(text_); }
    void Reset();

    // `value` as a JSON string literal (quoted, escaped).
    static void AppendQuoted(std::string& out, std::string_view value);

private:
    enum class Context : std::uint8_t { Object, Array };
    struct Level {
        Context context;
        bool hasItem = false;
        bool expectingValue = false;  // objects: a property name was written
    };
    void BeforeValue(const char* what);
    void AfterValue();
    void NewLine();
    bool WriteNode(const JsonDataPtr& node, const TreeErrorHandler& onError, int depth);

    std::string text_;
    std::vector<Level> stack_;
    bool topLevelDone_ = false;
};

}  // namespace TrelkEngine
