// JSON documents: reading kinds, typed reads at the edges, paths, merging,
// removal, searches, the text build and writing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/extensions/ExtensionsJson.h"
#include "core/reflection/DataPath.h"
#include "tests/support/EngineFixture.h"

using engine::LogType;
using TrelkEngine::DataPath;
using TrelkEngine::JsonData;
using TrelkEngine::JsonDataPtr;
using TrelkEngine::JsonException;
using TrelkEngine::JsonType;
namespace X = TrelkEngine::Extensions;

namespace {

// The base fixture gives access to the engine log: CountLogs, HasLog and HasLogContaining look at
// what the calls under test have logged.
class ExtensionsJsonTest : public testing_support::EngineFixture {
protected:
    // A failed parse is reported together with its text but does not end the test, since
    // EXPECT_TRUE is not fatal; the caller then goes on with a null document.
    JsonDataPtr Load(const char* text) {
        JsonDataPtr d = X::LoadJson(text);
        EXPECT_TRUE(d) << text;
        return d;
    }
};

// A whole number takes the narrowest kind that holds it: 2147483647 is Int, 2147483648 is Long,
// and 9223372036854775808 no longer fits 64 signed bits and becomes Double. A decimal point or an
// exponent makes a Double even when the value is whole, as in 1.0 and 1e3.
TEST_F(ExtensionsJsonTest, WholeNumbersReadAsIntThenLongThenDouble) {
    JsonDataPtr d = Load(R"([2147483647, -2147483648, 2147483648, 9223372036854775807, 9223372036854775808,
                              -9223372036854775808, 1.0, 1e3, "s", true, null, {}, []])");
    const JsonType kinds[] = {JsonType::Int,    JsonType::Int,    JsonType::Long,    JsonType::Long,  JsonType::Double,
                              JsonType::Long,   JsonType::Double, JsonType::Double,  JsonType::String, JsonType::Boolean,
                              JsonType::None,   JsonType::Object, JsonType::Array};
    // The null still takes up a place, so there are 13 elements and the indexes after it do not
    // move.
    ASSERT_EQ(d->Count(), 13);
    for (int i = 0; i < 13; ++i) {
        if (kinds[i] == JsonType::None) EXPECT_EQ(d->At(i), nullptr) << "null is an absent value";
        else EXPECT_EQ(d->At(i)->GetJsonType(), kinds[i]) << i;
    }
    // Two kinds of misuse throw different types: an index past the end gives out_of_range, while
    // asking a number or an array for a member gives JsonException.
    EXPECT_THROW(d->At(13), std::out_of_range);
    EXPECT_THROW(d->At(0)->Get("k"), JsonException);
    EXPECT_THROW(d->Get("k"), JsonException);
}

TEST_F(ExtensionsJsonTest, BadTextIsLoggedAndGivesNone) {
    EXPECT_EQ(X::LoadJson(""), nullptr);
    // Has to come before the malformed text, which adds an error of its own. Empty text gives null
    // without any error entry.
    EXPECT_EQ(CountLogs(LogType::Error), 0);
    EXPECT_EQ(X::LoadJson("{\"a\": }"), nullptr);
    EXPECT_TRUE(HasLogContaining(LogType::Error, "[JsonExtensions] LoadJson: Exception:\n"));
}

TEST_F(ExtensionsJsonTest, NestingPastTheLimitIsRefused) {
    // The limit is inclusive: 128 open brackets are read and 129 are refused.
    std::string ok(128, '['), deep(129, '[');
    ok += std::string(128, ']');
    deep += std::string(129, ']');
    EXPECT_NE(X::LoadJson(ok), nullptr);
    EXPECT_EQ(X::LoadJson(deep), nullptr);
    EXPECT_TRUE(HasLog(LogType::Error, "[JsonExtensions] LoadJson: Exception:\nJSON nested deeper than 128 levels"));
    // Never closed and far deeper than the limit. The load must return null here too, rather than
    // use up the stack before the depth is noticed.
    std::string hostile(200000, '[');
    EXPECT_EQ(X::LoadJson(hostile), nullptr);
}

TEST_F(ExtensionsJsonTest, ACycleMadeBySharingNodesStopsCopiesAndWrites) {
    JsonDataPtr parent = Load(R"({"child": {"x": 1}})");
    JsonDataPtr child = parent->Get("child");
    // AddChildren shares the nodes it adds instead of copying them. The one member of parent is
    // child, so child receives itself under its own name.
    X::AddChildren(child, parent);  // child.child is child itself now
    EXPECT_EQ(child->Get("child"), child);
    EXPECT_EQ(X::DeepCopyJson(parent), nullptr);
    EXPECT_TRUE(HasLogContaining(LogType::Error, "DeepCopyJson: JSON nested deeper than 128 levels"));
    std::vector<std::string> errors;
    // Two messages arrive for one failure: first the cause, then the closing report that the write
    // failed.
    EXPECT_EQ(X::SafeToJson(parent, [&](const std::string& m) { errors.push_back(m); }), "");
    EXPECT_EQ(errors, (std::vector<std::string>{"JSON nested deeper than 128 levels", "Failed to write json"}));
    // The debug listing has to end on a cycle as well, but unlike the copy and the write it still
    // returns text.
    EXPECT_NE(X::ToDebug(parent, std::nullopt).size(), 0u);
    child->Remove("child");  // break the cycle so the nodes are freed
}

// One JSON text with the conversions allowed, and the outcome expected from the 32-bit, signed
// 64-bit and unsigned 64-bit reads. Where an ok flag is false, the value beside it is 0, because a
// failed read clears its output.
struct IntCase {
    const char* json;
    bool allowDouble, allowString, allowBool;
    bool ok32;
    std::int32_t v32;
    bool ok64;
    std::int64_t v64;
    bool okU;
    std::uint64_t vU;
};

// With allowDouble a fraction is cut towards zero, so 2.9 gives 2 and -2.9 gives -2. The range is
// judged before the cut: 2147483647.5 fails as 32 bits although its whole part would fit. Strings
// and booleans need their own flags; blanks around a number in a string are accepted, a trailing
// letter is not.
TEST_F(ExtensionsJsonTest, IntegerReadsAtTheEdges) {
    constexpr auto kMax64 = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin64 = std::numeric_limits<std::int64_t>::min();
    constexpr auto kMaxU = std::numeric_limits<std::uint64_t>::max();
    // At the 64-bit edges the doubles are rounded. 9.223372036854775807e18 is held as 2^63, one
    // above the largest signed value; the signed read gives that largest value and the unsigned
    // read gives 2^63. Likewise 2^64 reads as the largest unsigned value, while 1.9e19 fails. A
    // negative Double fails the unsigned read, but the Int -1 succeeds and wraps round to the
    // largest unsigned value.
    const IntCase cases[] = {
        {"2.9", true, false, false, true, 2, true, 2, true, 2},
        {"-2.9", true, false, false, true, -2, true, -2, false, 0},
        {"2.9", false, false, false, false, 0, false, 0, false, 0},
        {"1e10", true, false, false, false, 0, true, 10000000000, true, 10000000000},
        {"2147483647.0", true, false, false, true, 2147483647, true, 2147483647, true, 2147483647},
        {"2147483647.5", true, false, false, false, 0, true, 2147483647, true, 2147483647},
        {"-2147483648.0", true, false, false, true, -2147483647 - 1, true, -2147483648LL, false, 0},
        {"2147483648", false, false, false, false, 0, true, 2147483648LL, true, 2147483648ULL},
        {"9.223372036854775807e18", true, false, false, false, 0, true, kMax64, true, 9223372036854775808ULL},
        {"-9.3e18", true, false, false, false, 0, false, 0, false, 0},
        {"-9.223372036854775808e18", true, false, false, false, 0, true, kMin64, false, 0},
        {"1.8446744073709551616e19", true, false, false, false, 0, false, 0, true, kMaxU},
        {"1.9e19", true, false, false, false, 0, false, 0, false, 0},
        {"-1", false, false, false, true, -1, true, -1, true, kMaxU},
        {"\"42\"", false, true, false, true, 42, true, 42, true, 42},
        {"\"42\"", false, false, false, false, 0, false, 0, false, 0},
        {"\" 7 \"", false, true, false, true, 7, true, 7, true, 7},
        {"\"4x\"", false, true, false, false, 0, false, 0, false, 0},
        {"true", false, false, true, true, 1, true, 1, true, 1},
        {"true", false, false, false, false, 0, false, 0, false, 0},
        {"{}", true, true, true, false, 0, false, 0, false, 0},
    };
    for (const auto& c : cases) {
        JsonDataPtr d = Load(c.json);
        // Starting at 99 shows that a failed read really writes 0 and does not just leave the
        // output alone.
        std::int32_t v32 = 99;
        std::int64_t v64 = 99;
        std::uint64_t vU = 99;
        EXPECT_EQ(X::TryGetIntValue(d, v32, c.allowDouble, c.allowString, c.allowBool), c.ok32) << c.json;
        EXPECT_EQ(v32, c.v32) << c.json;
        EXPECT_EQ(X::TryGetLongValue(d, v64, c.allowDouble, c.allowString, c.allowBool), c.ok64) << c.json;
        EXPECT_EQ(v64, c.v64) << c.json;
        EXPECT_EQ(X::TryGetULongValue(d, vU, c.allowDouble, c.allowString, c.allowBool), c.okU) << c.json;
        EXPECT_EQ(vU, c.vU) << c.json;
    }
    // NaN cannot come from text: a tree built in code.
    std::int64_t v = 5;
    std::uint64_t u = 5;
    // NaN compares false with any bound, so a plain range check can let it through to the cast. It
    // must be refused, and the output, 5 until now, must be cleared.
    EXPECT_FALSE(X::TryGetLongValue(JsonData::Double(std::nan("")), v, true, false, false));
    EXPECT_FALSE(X::TryGetULongValue(JsonData::Double(std::nan("")), u, true, false, false));
    EXPECT_EQ(v, 0);
    EXPECT_FALSE(X::TryGetLongValue(JsonData::Double(INFINITY), v, true, false, false));
}

TEST_F(ExtensionsJsonTest, BoolFloatDoubleAndStringReads) {
    bool b = false;
    // The first flag lets strings through, the second numbers. The text "1" is a number inside a
    // string and needs both, whereas "True" needs the string flag alone.
    EXPECT_FALSE(X::TryGetBoolValue(Load("\"1\""), b, true, false));
    EXPECT_FALSE(X::TryGetBoolValue(Load("\"1\""), b, false, true));
    EXPECT_TRUE(X::TryGetBoolValue(Load("\"1\""), b, true, true));
    EXPECT_TRUE(b);
    EXPECT_TRUE(X::TryGetBoolValue(Load("\"True\""), b, true, false));
    EXPECT_TRUE(b);
    EXPECT_TRUE(X::TryGetBoolValue(Load("\"99999999999\""), b, true, true));  // a 64-bit text
    EXPECT_TRUE(X::TryGetBoolValue(Load("0"), b, false, true));
    EXPECT_FALSE(b);
    EXPECT_FALSE(X::TryGetBoolValue(Load("0"), b, false, false));

    float f = 1;
    // This is the largest finite float written as a double, so it still fits. 3.5e38 lies beyond
    // it and must fail with 0 rather than succeed with infinity.
    EXPECT_TRUE(X::TryGetFloatValue(Load("3.4028234663852886e38"), f, false));
    EXPECT_FALSE(X::TryGetFloatValue(Load("3.5e38"), f, false));
    EXPECT_EQ(f, 0.0f);
    EXPECT_TRUE(X::TryGetFloatValue(Load("\"1.5\""), f, true));
    EXPECT_EQ(f, 1.5f);
    EXPECT_FALSE(X::TryGetFloatValue(JsonData::Double(std::nan("")), f, false));
    double d = 0;
    // An exact result is not required: 9223372036854775807 has no double of its own and rounds to
    // 2^63, yet the read succeeds. A boolean is refused even with the string flag set.
    EXPECT_TRUE(X::TryGetDoubleValue(Load("9223372036854775807"), d, false));
    EXPECT_FALSE(X::TryGetDoubleValue(Load("true"), d, true));

    std::optional<std::string> s;
    // The flag allows other kinds to be turned into text. A boolean then comes out as True, with a
    // capital, and not in its JSON spelling.
    EXPECT_FALSE(X::TryGetStringValue(Load("12"), s, false));
    EXPECT_FALSE(s.has_value());
    EXPECT_TRUE(X::TryGetStringValue(Load("12"), s, true));
    EXPECT_EQ(s, "12");
    EXPECT_TRUE(X::TryGetStringValue(Load("true"), s, true));
    EXPECT_EQ(s, "True");
}

// The default comes back whenever the stored kind differs, even if the value could be converted
// without loss: the Int 3 is not widened for TryGetDouble, and 3000000000 is a Long, so TryGetInt
// gives -1.
TEST_F(ExtensionsJsonTest, ReadsWithADefaultNeedTheExactKind) {
    JsonDataPtr d = Load(R"({"i": 3, "l": 3000000000, "x": 2.5, "s": "t", "b": true})");
    EXPECT_EQ(X::TryGetInt(d, "i", -1), 3);
    EXPECT_EQ(X::TryGetInt(d, "l", -1), -1);
    EXPECT_EQ(X::TryGetDouble(d, "i", -1), -1);
    EXPECT_EQ(X::TryGetDouble(d, "x", -1), 2.5);
    EXPECT_EQ(X::TryGetString(d, "s", "d"), "t");
    EXPECT_EQ(X::TryGetString(d, "i", "d"), "d");
    EXPECT_EQ(X::TryGetBool(d, "b", false), true);
    EXPECT_EQ(X::TryGetInt(nullptr, "i", 7), 7);
    std::int64_t l = 0;
    EXPECT_TRUE(X::TryGetLongChildValue(d, "l", l, false, false, false));
    EXPECT_EQ(l, 3000000000LL);
    std::int32_t i = 5;
    // All conversions are allowed here, yet 3000000000 does not fit 32 bits. A missing member and
    // a parent that is an array also give false rather than an exception.
    EXPECT_FALSE(X::TryGetIntChildValue(d, "l", i, true, true, true));
    EXPECT_FALSE(X::TryGetIntChildValue(d, "missing", i, true, true, true));
    EXPECT_FALSE(X::TryGetIntChildValue(Load("[1]"), "0", i, true, true, true));
}

TEST_F(ExtensionsJsonTest, PathsByDotsSlashesAndDataPaths) {
    JsonDataPtr d = Load(R"({"a": {"b": {"c": 5}}, "": {"e": 1}, "arr": [{"k": "v"}]})");
    // Compares the node pointers, so both spellings must lead to the same node and not just to
    // equal values.
    EXPECT_EQ(X::JsonAtPath(d, "a.b.c"), X::JsonAtPath(d, "a/b/c"));
    EXPECT_EQ(X::JsonAtPath(d, "a.b.c")->GetInt(), 5);
    EXPECT_EQ(X::JsonAtPath(d, ""), d->Get(""));
    EXPECT_EQ(X::JsonAtPath(d, "a.x.c"), nullptr);
    // The last argument is the index of the first key to use, so "zz" is skipped. From the root
    // the search starts at "b", which is not there; from "a" the same call finds 5.
    EXPECT_EQ(X::JsonAtPath(d, std::vector<std::string>{"zz", "b", "c"}, 1), nullptr);
    EXPECT_EQ(X::JsonAtPath(d->Get("a"), std::vector<std::string>{"zz", "b", "c"}, 1)->GetInt(), 5);

    EXPECT_EQ(X::TryGet(d, DataPath("arr[0].k"), JsonType::String)->GetString(), "v");
    // The node exists but is a String, so asking for an Int gives null. An empty path returns the
    // start node without a kind being named.
    EXPECT_EQ(X::TryGet(d, DataPath("arr[0].k"), JsonType::Int), nullptr);
    EXPECT_EQ(X::TryGet(d, DataPath()), d);
    // A step that does not suit the node, such as an index on an object or a name on an array,
    // gives null and logs the kind it met. An index past the end of a real array throws instead,
    // so callers have to handle both.
    EXPECT_EQ(X::TryGet(d, DataPath("a[0]")), nullptr);
    EXPECT_TRUE(HasLog(LogType::Error, "[JsonExtensions] TryGet: Current data is not array: Object"));
    EXPECT_EQ(X::TryGet(d, DataPath("arr.k")), nullptr);
    EXPECT_TRUE(HasLog(LogType::Error, "[JsonExtensions] TryGet: Current data is not object: Array"));
    EXPECT_THROW(X::TryGet(d, DataPath("arr[3]")), std::out_of_range);
}

TEST_F(ExtensionsJsonTest, MergeAndDeepCopyLeaveTheirInputsAlone) {
    JsonDataPtr a = Load(R"({"a": {"x": 1}, "list": [1, 2]})");
    JsonDataPtr b = Load(R"({"a": {"y": 2}, "b": 3, "list": [9]})");
    JsonDataPtr m = X::MergeJsonObjects(a, b);
    // Objects under the same name are merged member by member, while an array is replaced: list
    // becomes [9], not [1,2,9]. Names from the first input keep their places and new ones such as
    // b go to the end.
    EXPECT_EQ(X::SafeToJson(m, nullptr), R"({"a":{"x":1,"y":2},"list":[9],"b":3})");
    EXPECT_EQ(X::SafeToJson(a, nullptr), R"({"a":{"x":1},"list":[1,2]})");
    // A first input that is not an object adds nothing, so the result equals the second; two null
    // inputs still give an empty object.
    EXPECT_EQ(X::SafeToJson(X::MergeJsonObjects(Load("[1]"), b), nullptr), X::SafeToJson(b, nullptr));
    EXPECT_EQ(X::SafeToJson(X::MergeJsonObjects(nullptr, nullptr), nullptr), "{}");
    EXPECT_FALSE(X::MergeJsonObjectChildren(a, Load("[1]")));

    JsonDataPtr copy = X::DeepCopyJson(b);
    // Child nodes must be copied too. If the copy shared "a", the change to 5 below would show up
    // in b.
    EXPECT_NE(copy->Get("a"), b->Get("a"));
    copy->Get("a")->Set("y", JsonData::Int(5));
    EXPECT_EQ(b->Get("a")->Get("y")->GetInt(), 2);
    JsonDataPtr withAbsent = JsonData::Object();
    // A member whose value is null must keep its name in the copy, although there is no node to
    // copy for it.
    withAbsent->Set("gone", nullptr);
    EXPECT_TRUE(X::DeepCopyJson(withAbsent)->ContainsKey("gone"));
    EXPECT_EQ(X::DeepCopyJson(nullptr), nullptr);
}

TEST_F(ExtensionsJsonTest, RemovalAndSearch) {
    JsonDataPtr d = Load(R"([{"id": "7"}, {"id": 7.0}, {"id": 7}, {"name": 7}, 3])");
    JsonDataPtr twin = X::DeepCopyJson(d->At(2));
    d->Add(twin);
    X::TryRemove(d, twin);  // by identity: the equal element at 2 stays
    EXPECT_EQ(d->Count(), 5);
    // The first match wins, and a string that reads as the number counts as a match, so element 0
    // is found ahead of 7.0 and 7.
    EXPECT_EQ(X::FindObjectArrayElement(d, "id", 7), d->At(0));
    EXPECT_EQ(X::FindObjectArrayElement(d, "id", "7"), d->At(0));
    JsonDataPtr noString = Load(R"([{"id": true}, {"id": 7.0}])");
    EXPECT_EQ(X::FindObjectArrayElement(noString, "id", 1), nullptr);  // booleans never read as ids
    EXPECT_EQ(X::FindObjectArrayElement(noString, "id", 7), noString->At(1));
    // An empty std::function gives null; calling it would throw bad_function_call.
    EXPECT_EQ(X::FindObjectArrayElement(d, "id", std::function<bool(const JsonDataPtr&)>()), nullptr);
    EXPECT_EQ(X::FindArrayElement(d, [](const JsonDataPtr& e) { return e->GetJsonType() == JsonType::Int; }), d->At(4));
    // The test function accepts anything, so the null result comes from the container being an
    // object and not an array.
    EXPECT_EQ(X::FindArrayElement(Load("{}"), [](const JsonDataPtr&) { return true; }), nullptr);

    JsonDataPtr o = Load(R"({"a": 1, "b": 2})");
    // TryRemove takes either a node or a name. A name that is not present changes nothing.
    X::TryRemove(o, o->Get("b"));
    X::TryRemove(o, "zz");
    EXPECT_EQ(X::SafeToJson(o, nullptr), R"({"a":1})");
    std::vector<std::string> keys;
    // Members are visited in document order, z before a, and not sorted.
    X::Enumerate(Load(R"({"z": 1, "a": 2})"), [&](const std::string& k, const JsonDataPtr&) { keys.push_back(k); });
    EXPECT_EQ(keys, (std::vector<std::string>{"z", "a"}));
}

// BeginJson and EndJson share one open build, so each successful begin needs its end before the
// next can start. With the first flag set, the members written below come out inside one object.
TEST_F(ExtensionsJsonTest, OneTextBuildAtATime) {
    EXPECT_FALSE(X::EndJson().has_value());
    EXPECT_TRUE(HasLog(LogType::Error, "EndJson: need to BeginJson() first!"));
    TrelkEngine::JsonWriter* w = X::BeginJson(true, true);
    ASSERT_NE(w, nullptr);
    // The refused second begin must leave the open build untouched: w goes on being used below.
    EXPECT_EQ(X::BeginJson(false, false), nullptr);
    EXPECT_TRUE(HasLog(LogType::Error, "BeginJson: need to EndJson() first!"));
    EXPECT_EQ(X::SafeToJson(Load("[1]"), nullptr), "");  // it needs its own text build
    X::WriteValue(w, "b", true);
    // Written as 2.0 and not 2, so that reading it back gives a Double again.
    X::WriteValue(w, "d", 2.0);
    X::WriteValue(w, "i", 3);
    X::WriteValue(w, "l", std::int64_t{1} << 40);
    X::WriteValue(w, "u", std::numeric_limits<std::uint64_t>::max());
    X::WriteValue(w, "s", "q\"\n");
    X::WriteValue(w, "e", JsonType::Boolean);
    // A reflected float is written as quoted text, "1.5", while the reflected 64-bit integer after
    // it stays a plain number.
    X::WriteValue(w, "f", engine::reflect::Value::From(1.5f));
    X::WriteValue(w, "v", engine::reflect::Value::From(std::int64_t{5}));
    engine::Decimal money;
    // 150 with two decimal places is 1.50, and the trailing zero is kept in the text.
    ASSERT_TRUE(engine::Decimal::TryCreate(150, 2, money));
    X::WriteValue(w, "m", money);
    X::WriteArray(w, "ia", std::vector<std::int32_t>{1, 2});
    X::WriteArray(w, "sa", std::vector<std::string>{"x"});
    X::WriteList(w, "bl", std::vector<bool>{true, false});
    EXPECT_EQ(X::EndJson(),
              R"({"b":true,"d":2.0,"i":3,"l":1099511627776,"u":18446744073709551615,"s":"q\"\n","e":"Boolean",)"
              R"("f":"1.5","v":5,"m":1.50,"ia":[1,2],"sa":["x"],"bl":[true,false]})");
    // A validating build refuses a second top-level value.
    TrelkEngine::JsonWriter* v = X::BeginJson(false, true);
    ASSERT_NE(v, nullptr);
    v->Write(1);
    // A refused write throws and must leave no trace, so the text at the end is still 1. A
    // property name is refused too, as no object is open.
    EXPECT_THROW(v->Write(2), JsonException);
    EXPECT_THROW(v->WritePropertyName("x"), JsonException);
    EXPECT_EQ(X::EndJson(), "1");
}

TEST_F(ExtensionsJsonTest, SafeToJsonReportsTheFirstFailureAndClosesItsBuild) {
    JsonDataPtr d = JsonData::Object();
    d->Set("a", JsonData::Int(1));
    d->Set("gone", nullptr);
    std::vector<std::string> errors;
    EXPECT_EQ(X::SafeToJson(d, [&](const std::string& m) { errors.push_back(m); }), "");
    // The member "a" was written before the failure, but the partial text is dropped and the
    // result is empty.
    EXPECT_EQ(errors, (std::vector<std::string>{"Null or invalid object value", "Failed to write json"}));
    // Succeeds only if the failed write closed its build. The EndJson after it is needed so that
    // later begins are not refused.
    EXPECT_NE(X::BeginJson(false, false), nullptr);
    X::EndJson();

    errors.clear();
    EXPECT_EQ(X::SafeToJson(JsonData::Double(INFINITY), [&](const std::string& m) { errors.push_back(m); }), "");
    EXPECT_EQ(errors.front(), "Non-finite Double");
    errors.clear();
    JsonDataPtr arr = JsonData::Array();
    arr->Add(JsonData::None());
    X::SafeToJson(arr, [&](const std::string& m) { errors.push_back(m); });
    EXPECT_EQ(errors.front(), "Invalid JsonData");
    // Null input is not reported as a failure: the result is empty and the handler is not called.
    EXPECT_EQ(X::SafeToJson(nullptr, [&](const std::string& m) { errors.push_back("unexpected"); }), "");

    TrelkEngine::JsonWriter w;
    int calls = 0;
    // Writing straight to a JsonWriter hands the decision to the handler: it is called once, for
    // "gone", and its true lets WriteJsonData succeed on the document that SafeToJson refused
    // above.
    EXPECT_TRUE(X::WriteJsonData(&w, d, [&](const JsonDataPtr&, const std::string&) { return ++calls > 0; }));
    EXPECT_EQ(calls, 1);  // a handler that answers true lets the write go on
}

TEST_F(ExtensionsJsonTest, RoundTripsKeepOrderAndKinds) {
    const char* text = R"({"z":1,"a":[true,"x\u0001",2.5,3000000000,-7,1.0,1E+20,{}],"m":{"k":"v"},"e":[]})";
    JsonDataPtr d = Load(text);
    std::string once = X::SafeToJson(d, nullptr);
    EXPECT_EQ(once, text);
    JsonDataPtr again = Load(once.c_str());
    EXPECT_EQ(X::ToDebug(again, std::nullopt), X::ToDebug(d, std::nullopt));
    // Element 5 is 1.0; without the kept .0 it would come back as an Int.
    EXPECT_EQ(again->Get("a")->At(5)->GetJsonType(), JsonType::Double);
    EXPECT_EQ(X::SafeToJson(again, nullptr), once);
    EXPECT_EQ(X::PrettyPrint(Load(R"({"a":[1],"b":{}})")), "{\n    \"a\": [\n        1\n    ],\n    \"b\": {}\n}");
}

TEST_F(ExtensionsJsonTest, ToDebugListsKindsRightAligned) {
    // Kind names are padded on the left to 14 columns: 9 blanks and Array, 11 blanks and Int.
    // Children get the same width as their parent, so depth is not visible. A title adds a line of
    // its own on top.
    EXPECT_EQ(X::ToDebug(Load("[1, 2]"), std::string("T")), "T:\n         Array\n           Int\n           Int\n");
    EXPECT_EQ(X::ToDebug(Load(R"({"a": "s"})"), std::nullopt), "        Object\n        String\n");
}

}  // namespace
