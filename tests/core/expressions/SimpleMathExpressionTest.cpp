/*
 * Checks arithmetic text on its way from tokens to a number. Constructing a SimpleMathExpression
 * compiles the text and throws if it can't be parsed; evaluation then runs the compiled form on a
 * stack of values and asks a caller's handler for names that are not built in. Evaluate throws
 * when a name stays unknown or when anything but one value is left, while TryEvaluate reports the
 * latter by returning false. The last two tests go below that, to the static SimpleMathParser
 * functions that split the text and report each token to a callback.
 */
#include "core/expressions/SimpleMathExpression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace TrelkEngine {
namespace {

using Opt = SimpleMathParser::EParseOptions;

// Runs fn and gives back the text of the runtime_error it throws. Without a throw it returns a
// marker that equals none of the expected messages, so the comparison fails and shows why. Other
// exception types pass through to the test runner.
std::string RaisedMessage(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "<nothing raised>";
}

struct EvalCase {
    const char* expr;
    float expected;
};

TEST(SimpleMathExpression, PrecedenceAssociativityAndSigns) {
    // Power groups to the right, 2^(3^2) = 2^9 = 512 and not 8^2 = 64, while minus and division
    // group to the left: (8-3)-2 = 3. Blanks are dropped before parsing, which is why "1 2" is the
    // number 12.
    const EvalCase cases[] = {
        {"1+2*3", 7.0f},   {"(1+2)*3", 9.0f},  {"2^3^2", 512.0f}, {"8-3-2", 3.0f},  {"-2^2", 4.0f},
        {"2*-3", -6.0f},   {"--3", 3.0f},      {"8/4/2", 1.0f},   {"1-2", -1.0f},   {"2+-1", 1.0f},
        {"-(2+3)", -5.0f}, {"1 + 2", 3.0f},    {"1 2", 12.0f},    {" 2\t*3 ", 6.0f}, {"1.5*2", 3.0f},
        {".5+1", 1.5f},    {"5.*2", 10.0f},    {"2^-1", 0.5f},    {"((4))", 4.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expr);
        EXPECT_FLOAT_EQ(SimpleMathExpression(c.expr).Evaluate(nullptr), c.expected);
    }
}

TEST(SimpleMathExpression, NegationOutranksPower) {
    // -x^2 negates x first: (-x)^2.
    EXPECT_FLOAT_EQ(SimpleMathExpression::EvaluateForX("-x^2", 3.0f), 9.0f);
    // Here the minus has a left operand and so is a subtraction, which ranks below the power: 0 -
    // 9 = -9.
    EXPECT_FLOAT_EQ(SimpleMathExpression::EvaluateForX("0-x^2", 3.0f), -9.0f);
}

TEST(SimpleMathExpression, BuiltInFunctions) {
    const float pi = 3.14159265358979f;
    // int cuts towards zero, where rounding down would make -2.7 into -3, and sign counts zero as
    // positive. Arguments may be whole expressions: max(1+1,2*3)-1 is max(2,6)-1 = 5.
    const EvalCase cases[] = {
        {"max(2,5)", 5.0f},        {"min(2,5)", 2.0f},     {"atan2(1,1)", pi / 4.0f}, {"int(-2.7)", -2.0f},
        {"int(2.7)", 2.0f},        {"sign(0)", 1.0f},      {"sign(-0.1)", -1.0f},     {"abs(-3)", 3.0f},
        {"sqrt(16)", 4.0f},        {"sin(0)", 0.0f},       {"cos(0)", 1.0f},          {"tan(0)", 0.0f},
        {"asin(1)", pi / 2.0f},    {"acos(1)", 0.0f},      {"atan(1)", pi / 4.0f},    {"max(1+1,2*3)-1", 5.0f},
        {"sin(0", 0.0f},  // an unclosed call still evaluates
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expr);
        EXPECT_NEAR(SimpleMathExpression(c.expr).Evaluate(nullptr), c.expected, 1e-6f);
    }
}

TEST(SimpleMathExpression, AlgebraModeAsksTheHandlerForEachLetter) {
    std::vector<std::string> asked;
    const std::map<std::string, float> vars = {{"x", 3.0f}, {"y", 2.0f}};
    // A handler answers a name by pushing its value and returning true. Returning false says the
    // name is unknown, which Evaluate turns into an "Unhandled token" error.
    auto handler = [&](const std::string& name, SimpleMathExpression::IValueStack& stack) {
        asked.push_back(name);
        auto it = vars.find(name);
        if (it == vars.end()) return false;
        stack.PushValues(std::span<const float>(&it->second, 1));
        return true;
    };
    // With x = 3 and y = 2, neighbours multiply, but a power binds first: 2x^2 is 2*9 = 18, not
    // 6^2 = 36. A letter before a bracket is a factor too, so x(2) is 3*2 and no call.
    const EvalCase cases[] = {{"2x", 6.0f}, {"xy", 6.0f}, {"2(1+1)", 4.0f}, {"x y", 6.0f}, {"x(2)", 6.0f},
                              {"2x^2", 18.0f}, {"x2", 6.0f}, {"(x)(y)", 6.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expr);
        EXPECT_FLOAT_EQ(SimpleMathExpression::Evaluate(c.expr, Opt::ALGEBRA, handler), c.expected);
    }
    // The loop above has already filled the list. Clearing it lets the next check show that one
    // evaluation asks once per letter, from left to right.
    asked.clear();
    SimpleMathExpression("xy", Opt::ALGEBRA).Evaluate(handler);
    EXPECT_EQ(asked, (std::vector<std::string>{"x", "y"}));
    // Functions keep their names in algebra mode.
    EXPECT_NEAR(SimpleMathExpression::Evaluate("2sin(0)+x", Opt::ALGEBRA, handler), 3.0f, 1e-6f);
}

TEST(SimpleMathExpression, NamesWithoutSingleLetterMode) {
    float speed = 4.0f;
    auto handler = [&](const std::string& name, SimpleMathExpression::IValueStack& stack) {
        if (name != "speed_2") return false;
        stack.PushValues(std::span<const float>(&speed, 1));
        return true;
    };
    // Without the single-letter option, letters, digits and underscores stay together, so the
    // handler is asked for "speed_2" as a whole and gives 4 * 2 = 8.
    EXPECT_FLOAT_EQ(SimpleMathExpression::Evaluate("speed_2*2", Opt::NONE, handler), 8.0f);
    EXPECT_EQ(RaisedMessage([&] { SimpleMathExpression::Evaluate("speedy", Opt::NONE, handler); }),
              "Unhandled token: speedy");
}

TEST(SimpleMathExpression, HandlerCanImplementExtraFunctions) {
    auto handler = [](const std::string& name, SimpleMathExpression::IValueStack& stack) {
        if (name != "clamp") return false;
        float v[3];
        // The values come out in the order they were written: clamp(7,0,5) fills v with 7, 0, 5,
        // and fmin(fmax(7,0),5) is 5. A false return means too few arguments, and the handler then
        // declines the call.
        if (!stack.PopValues(3, v)) return false;
        const float r = std::fmin(std::fmax(v[0], v[1]), v[2]);
        stack.PushValues(std::span<const float>(&r, 1));
        return true;
    };
    EXPECT_FLOAT_EQ(SimpleMathExpression::Evaluate("clamp(7,0,5)", Opt::NONE, handler), 5.0f);
    // The pushed result is an ordinary operand for what follows: the clamp gives 0, and 0 + 1 = 1.
    EXPECT_FLOAT_EQ(SimpleMathExpression::Evaluate("clamp(-1,0,5)+1", Opt::NONE, handler), 1.0f);
}

TEST(SimpleMathExpression, ErrorTexts) {
    struct ErrorCase {
        const char* expr;
        Opt options;
        const char* message;
    };
    const ErrorCase parseErrors[] = {
        {"2x", Opt::NONE, "Failed to parse expression: 2x"},
        {"1*/2", Opt::NONE, "Failed to parse expression: 1*/2"},
        {"1)", Opt::NONE, "Failed to parse expression: 1)"},
        {"5%2", Opt::NONE, "Failed to parse expression: 5%2"},
        {"1+#", Opt::NONE, "Failed to parse expression: 1+#"},
        {"(1))", Opt::NONE, "Failed to parse expression: (1))"},
    };
    for (const auto& c : parseErrors) {
        SCOPED_TRACE(c.expr);
        // The expression is built but not evaluated, so the message has to come from the
        // constructor.
        EXPECT_EQ(RaisedMessage([&] { SimpleMathExpression e(c.expr, c.options); }), c.message);
    }
    // EvaluateForX knows no variable but x and has its own message for others; a null handler, as
    // in the next check, knows no names at all.
    EXPECT_EQ(RaisedMessage([] { SimpleMathExpression::EvaluateForX("y", 1.0f); }), "Unexpected variable: y");
    EXPECT_EQ(RaisedMessage([] { SimpleMathExpression("x").Evaluate(nullptr); }), "Unhandled token: x");
    // An unclosed "(" becomes a token nobody knows.
    EXPECT_EQ(RaisedMessage([] { SimpleMathExpression("(1+2").Evaluate(nullptr); }), "Unhandled token: (");
}

TEST(SimpleMathExpression, TooFewValuesFailsEvaluation) {
    SimpleMathExpression e("1+");  // compiles
    // Any value but 0 would do: it shows that a failed TryEvaluate overwrites the result with 0
    // instead of leaving it alone.
    float result = 42.0f;
    EXPECT_FALSE(e.TryEvaluate(nullptr, result));
    EXPECT_EQ(result, 0.0f);
    EXPECT_EQ(RaisedMessage([&] { e.Evaluate(nullptr); }), "Failed to evaluate expression: 1+");
    // Two values left over fail too.
    EXPECT_FALSE(SimpleMathExpression::TryEvaluate("1,2", Opt::NONE, nullptr, result));
    // A built-in function that finds fewer values than it takes makes the evaluation fail, not the
    // parse.
    EXPECT_FALSE(SimpleMathExpression::TryEvaluate("max(1)", Opt::NONE, nullptr, result));
    EXPECT_TRUE(SimpleMathExpression::TryEvaluate("max(1,2)", Opt::NONE, nullptr, result));
    EXPECT_EQ(result, 2.0f);
}

TEST(SimpleMathExpression, CompiledOnceEvaluatedManyTimes) {
    // One compiled object serves all four values of x, so evaluating must not use up or change the
    // compiled form.
    SimpleMathExpression e("sin(x)*2+max(x,3)^2", Opt::NONE);
    for (float x : {0.0f, 1.0f, 4.0f, -2.5f}) {
        const float expected = std::sin(x) * 2.0f + std::pow(std::fmax(x, 3.0f), 2.0f);
        // The tolerance allows for float rounding; the largest result is about 14.5, at x = 4.
        EXPECT_NEAR(e.EvaluateForX(x), expected, 1e-4f) << x;
    }
    EXPECT_FLOAT_EQ(SimpleMathExpression::EvaluateForX("x^2", 3.0f), 9.0f);
    // EvaluateForX takes a capital X as x and multiplies neighbours, although "2x" fails to parse
    // under Opt::NONE.
    EXPECT_FLOAT_EQ(SimpleMathExpression::EvaluateForX("2X", 3.0f), 6.0f);
}

TEST(SimpleMathExpression, LongExpressionsOutgrowTheInlineStack) {
    // 40 nested additions keep 40 values on the stack at once.
    std::string expr;
    for (int i = 0; i < 40; ++i) expr += "1+(";
    expr += "1";
    for (int i = 0; i < 40; ++i) expr += ")";
    // The 40 leading ones and the innermost one add up to 41.
    EXPECT_FLOAT_EQ(SimpleMathExpression(expr).Evaluate(nullptr), 41.0f);
}

TEST(SimpleMathParser, ReportsTokensInOrder) {
    std::vector<std::string> seen;
    int endIndex = -1;
    // Tokens are reported in reading order, not in the order they are calculated. A function name
    // arrives with its opening bracket, and a null name there means a plain bracket. The minus
    // after "(" has no left operand and becomes part of the number -2.
    const bool ok = SimpleMathParser::ParseExpression(
        "max(-2, x)^2", [&](std::string_view t, float) { seen.push_back("num:" + std::string(t)); },
        [&](std::string_view t, int arity) { seen.push_back("op:" + std::string(t) + "/" + std::to_string(arity)); },
        [&](const std::string* fn) { seen.push_back("open:" + (fn ? *fn : std::string("none"))); },
        [&] { seen.push_back("close"); }, [&](std::string_view n) { seen.push_back("var:" + std::string(n)); },
        [&] { seen.push_back("sep"); }, [&](int i) { endIndex = i; }, Opt::NONE);
    EXPECT_TRUE(ok);
    EXPECT_EQ(seen, (std::vector<std::string>{"open:max", "num:-2", "sep", "var:x", "close", "op:^/0", "num:2"}));
    // "max(-2,x)^2" has 11 characters, so the end index is one past the last of them.
    EXPECT_EQ(endIndex, 11);  // blanks removed first

    int stoppedAt = -1;
    // Callbacks may be null when only the verdict and the position matter. Parsing stops at index
    // 2, the "*" that stands where an operand is due.
    EXPECT_FALSE(SimpleMathParser::ParseExpression("1+*2", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                   [&](int i) { stoppedAt = i; }));
    EXPECT_EQ(stoppedAt, 2);
    EXPECT_TRUE(SimpleMathParser::ParseExpression("", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                  [&](int i) { stoppedAt = i; }));
    EXPECT_EQ(stoppedAt, 0);
}

TEST(SimpleMathParser, TokenTests) {
    int length = 0;
    float value = 0.0f;
    // Reading starts at index 1 and ends before the "b"; the length counts just the five
    // characters of "-12.5", sign included.
    EXPECT_TRUE(SimpleMathParser::IsNumber("a-12.5b", 1, length, value));
    EXPECT_EQ(length, 5);
    EXPECT_FLOAT_EQ(value, -12.5f);
    // A sign and a point without a digit make no number. In the next check the second point ends
    // the number, leaving "1.2" with length 3.
    EXPECT_FALSE(SimpleMathParser::IsNumber("-.", 0, length, value));
    EXPECT_TRUE(SimpleMathParser::IsNumber("1.2.3", 0, length, value));
    EXPECT_EQ(length, 3);

    int arity = 0;
    EXPECT_TRUE(SimpleMathParser::IsOperator("%", 0, true, length, arity));
    // The flag says whether an operator with a left operand may stand here. Without one "+" is
    // refused, while "-" is taken as a sign and marked by arity -1.
    EXPECT_FALSE(SimpleMathParser::IsOperator("+", 0, false, length, arity));
    EXPECT_TRUE(SimpleMathParser::IsOperator("-", 0, false, length, arity));
    EXPECT_EQ(arity, -1);

    std::string name;
    bool isFunction = false;
    EXPECT_TRUE(SimpleMathParser::IsName("_ab1(", 0, length, name, isFunction, Opt::NONE));
    EXPECT_EQ(name, "_ab1");
    EXPECT_TRUE(isFunction);
    // Single-letter names must start with a letter, so the underscore accepted above is refused
    // here. Of "abc" only the "a" is taken.
    EXPECT_FALSE(SimpleMathParser::IsName("_a", 0, length, name, isFunction, Opt::SINGLE_LETTER_VARIABLES));
    EXPECT_TRUE(SimpleMathParser::IsName("abc", 0, length, name, isFunction, Opt::SINGLE_LETTER_VARIABLES));
    EXPECT_EQ(name, "a");
    EXPECT_EQ(length, 1);
    // A one-letter name before "(" is a function unless juxtaposition multiplies.
    EXPECT_TRUE(SimpleMathParser::IsName("f(", 0, length, name, isFunction, Opt::SINGLE_LETTER_VARIABLES));
    EXPECT_TRUE(isFunction);
    EXPECT_TRUE(SimpleMathParser::IsName("f(", 0, length, name, isFunction, Opt::ALGEBRA));
    EXPECT_FALSE(isFunction);
}

}  // namespace
}  // namespace TrelkEngine
