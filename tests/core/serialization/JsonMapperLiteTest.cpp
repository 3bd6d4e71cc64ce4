/*
 * Fixes how JsonMapperLite turns JSON text into an ordered document and how JsonTokenReader splits
 * text into tokens. ToObject can end in a document, an empty result or an exception from the JSON
 * library, and callers have to tell these apart. The tests settle which text leads to which,
 * including text nested past the engine's depth limit.
 */
#include "core/serialization/JsonMapperLite.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/text/JsonLimits.h"
#include "tests/core/io/LogCapture.h"

namespace TrelkEngine {
namespace {

using Json = nlohmann::ordered_json;

// A document is returned once some object in it has stored a member. [1, 2, 3] holds values but no
// member and gives an empty result, while one {"a": 1} inside an array is enough for the whole
// array to be returned.
TEST(JsonMapperLite, OnlyStoredMembersCountAsLoaded) {
    EXPECT_FALSE(JsonMapperLite::ToObject("{}"));
    EXPECT_FALSE(JsonMapperLite::ToObject("[1, 2, 3]"));
    EXPECT_FALSE(JsonMapperLite::ToObject("[[], {}]"));

    const auto arr = JsonMapperLite::ToObject(R"([{"a": 1}, 2])");
    ASSERT_TRUE(arr);
    EXPECT_EQ(*arr, Json::parse(R"([{"a": 1}, 2])"));

    const auto obj = JsonMapperLite::ToObject(R"({"name": "x", "n": 5, "big": 5000000000, "f": 1.5, "ok": true,
                                                  "inner": {"deep": [1, {"k": "v"}]}})");
    ASSERT_TRUE(obj);
    EXPECT_EQ((*obj)["name"], "x");
    EXPECT_EQ((*obj)["n"], 5);
    EXPECT_EQ((*obj)["big"], 5000000000LL);
    EXPECT_EQ((*obj)["f"], 1.5);
    EXPECT_EQ((*obj)["ok"], true);
    EXPECT_EQ((*obj)["inner"]["deep"][1]["k"], "v");
    // Members keep the order they were read in.
    EXPECT_EQ(obj->begin().key(), "name");
}

TEST(JsonMapperLite, NullsReadAsTextInObjectsAndVanishFromArrays) {
    const auto obj = JsonMapperLite::ToObject(R"({"gone": null, "list": [1, null, 2]})");
    ASSERT_TRUE(obj);
    EXPECT_EQ((*obj)["gone"], "Null");
    // The dropped null closes up the array, so 2 moves from index 2 to index 1.
    EXPECT_EQ((*obj)["list"], Json::parse("[1, 2]"));
    // A member holding only null still counts as loaded.
    EXPECT_TRUE(JsonMapperLite::ToObject(R"({"a": null})"));
}

TEST(JsonMapperLite, TopLevelPlainValuesAreRefused) {
    testing::LogCapture log;
    EXPECT_FALSE(JsonMapperLite::ToObject("42"));
    EXPECT_FALSE(JsonMapperLite::ToObject("\"text\""));
    // Each refused call logs its own message, and neither throws.
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"Unexpected Token when reading JSONData",
                                                      "Unexpected Token when reading JSONData"}));
}

TEST(JsonMapperLite, MalformedJsonReachesTheCallerAsItsOwnErrorType) {
    // An unfinished text and a second value after the first are parse errors; 1e500 is well-formed
    // but too large for a double, hence out_of_range.
    EXPECT_THROW(JsonMapperLite::ToObject("{\"a\": "), nlohmann::json::parse_error);
    EXPECT_THROW(JsonMapperLite::ToObject("{} {}"), nlohmann::json::parse_error);
    EXPECT_THROW(JsonMapperLite::ToObject(R"({"a":1e500})"), nlohmann::json::out_of_range);
}

TEST(JsonMapperLite, NestingPastTheLimitIsAParseErrorNotAStackOverflow) {
    // Repeats open and close the same number of times around inner, so the text is balanced and
    // depth is its only flaw.
    const auto nested = [](int depth, const char* open, const char* inner, const char* close) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += open;
        text += inner;
        for (int i = 0; i < depth; ++i) text += close;
        return text;
    };
    // The last text is one level too deep: kMaxJsonDepth arrays inside one object. The accepted
    // text further down has one array fewer and lands exactly on the limit.
    const std::string deep[] = {
        "{\"a\":" + nested(40000, "{\"a\":", "1", "}") + "}",
        nested(60000, "[", "", "]"),
        "{\"a\":" + nested(engine::kMaxJsonDepth, "[", "", "]") + "}",
    };
    for (const auto& text : deep) {
        try {
            JsonMapperLite::ToObject(text);
            ADD_FAILURE() << "accepted " << text.size() << " bytes";
        } catch (const nlohmann::json::parse_error& e) {
            // A syntax error would have the same exception type, so the message is checked to show
            // that depth was the reason.
            EXPECT_NE(std::string(e.what()).find(engine::JsonTooDeepText(engine::kMaxJsonDepth)), std::string::npos);
        }
    }
    // At the limit the text is read as usual.
    const auto fits = JsonMapperLite::ToObject("{\"a\":" + nested(engine::kMaxJsonDepth - 1, "[", "", "]") + "}");
    ASSERT_TRUE(fits);
    EXPECT_TRUE((*fits)["a"].is_array());
}

TEST(JsonTokenReader, ReportsTokenKinds) {
    JsonTokenReader reader(R"({"a": [1, 3000000000, 2.5, "s", false, null]})");
    std::string kinds;
    while (reader.Read()) kinds += std::string(JsonTokenName(reader.Token())) + " ";
    EXPECT_EQ(kinds, "ObjectStart PropertyName ArrayStart Int Long Double String Boolean Null ArrayEnd ObjectEnd ");
    // Once Read has returned false, the reader no longer holds its last token.
    EXPECT_EQ(reader.Token(), JsonToken::None);
}

}  // namespace
}  // namespace TrelkEngine
