// The shared nesting limit for JSON read from outside.
#include <gtest/gtest.h>

#include <string>

#include "engine/text/JsonLimits.h"

namespace {

// Wraps the inner text in the given number of arrays: Nested(2, "1") gives [[1]].
std::string Nested(int depth, const std::string& inner = "") {
    return std::string(static_cast<std::size_t>(depth), '[') + inner + std::string(static_cast<std::size_t>(depth), ']');
}

TEST(JsonLimits, TextsUpToTheDepthParseAndDeeperOnesAreRefusedWithTheReason) {
    struct Case {
        std::string text;
        int maxDepth;
        bool ok;
    };
    // Depth counts the arrays and objects open at once, and the limit itself is still allowed. A
    // bare 1 has depth 0, {"a":[1]} has 2.
    const Case cases[] = {
        {"1", 0, true},
        {"[]", 0, false},
        {R"({"a":[1]})", 2, true},
        {R"({"a":[[1]]})", 2, false},
        {R"({"a":{"b":{}}})", 2, false},
        {Nested(engine::kMaxJsonDepth), engine::kMaxJsonDepth, true},
        {Nested(engine::kMaxJsonDepth + 1), engine::kMaxJsonDepth, false},
        // Deep enough to overflow the stack when copied or destroyed whole.
        {R"({"a": )" + Nested(100000) + R"(, "b": 1})", engine::kMaxJsonDepth, false},
    };
    for (const auto& c : cases) {
        // A marker value, so the check below can tell that a refused text left the document alone.
        nlohmann::json doc = "untouched";
        std::string error;
        // Only the first 40 characters are shown, because one case holds 200000 brackets.
        EXPECT_EQ(engine::TryParseJson(c.text, doc, error, c.maxDepth), c.ok) << c.text.substr(0, 40);
        if (c.ok) {
            EXPECT_TRUE(error.empty());
        } else {
            EXPECT_EQ(error, engine::JsonTooDeepText(c.maxDepth));
            EXPECT_EQ(doc, "untouched");
        }
    }
}

TEST(JsonLimits, MalformedTextIsAnErrorNotAnException) {
    nlohmann::ordered_json doc;
    std::string error;
    EXPECT_FALSE(engine::TryParseJson(std::string_view("{\"a\": "), doc, error));
    EXPECT_NE(error.find("parse error"), std::string::npos) << error;
    // Emptied so that the next check sees the message of the second call and not a leftover.
    error.clear();
    // The syntax is valid but the number is beyond the range of double; that is reported as an
    // error, not turned into infinity.
    EXPECT_FALSE(engine::TryParseJson(std::string_view("{\"a\": 1e500}"), doc, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(engine::TryParseJson(std::string_view(R"({"b": 2, "a": 1})"), doc, error));
    EXPECT_EQ(doc.begin().key(), "b");  // ordered documents keep their order
}

}  // namespace
