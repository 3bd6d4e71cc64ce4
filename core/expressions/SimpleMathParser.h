#pragma once
// Tokeniser for small infix float expressions: numbers, + - * / ^ (and %,
// which the tokeniser accepts but no evaluator defines), prefix minus,
// parentheses, function calls "name(" with "," between arguments, and names.
// Tokens are reported through callbacks, so a compiler (SimpleMathExpression)
// can build whatever form it wants without an intermediate token list.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace TrelkEngine {

struct SimpleMathParser {
    enum class EParseOptions : std::int32_t {
        NONE = 0,
        // Juxtaposition multiplies: 2x, 2(3), x y.
        IMPLICIT_MULTIPLICATION = 1,
        // Every variable is one letter, so xy is x times y.
        SINGLE_LETTER_VARIABLES = 2,
        ALGEBRA = 3,
        PROGRAM = 0,
    };

    static constexpr const char* LOG_TAG = "[SimpleMathParser] ";

    static constexpr bool HasOption(EParseOptions value, EParseOptions flag) {
        return (static_cast<std::int32_t>(value) & static_cast<std::int32_t>(flag)) != 0;
    }

    using DOnNumber = std::function<void(std::string_view text, float value)>;
    // arity 0: infix operator; -1: prefix minus.
    using DOnOperator = std::function<void(std::string_view text, int arity)>;
    // A function name, or null for a plain parenthesis.
    using DOnOpenParenthesis = std::function<void(const std::string* functionName)>;
    using DOnCloseParenthesis = std::function<void()>;
    using DOnVariable = std::function<void(std::string_view name)>;
    using DOnSeparator = std::function<void()>;
    // The index where scanning stopped (the text length on success).
    using DOnEnd = std::function<void(int index)>;

    // Reports every token of expr in order; false when the text does not tokenise.
    // Blanks are ignored anywhere (every run of white space is removed first).
    static bool ParseExpression(std::string_view expr, const DOnNumber& onNumber, const DOnOperator& onOperator,
                                const DOnOpenParenthesis& onOpenParenthesis,
                                const DOnCloseParenthesis& onCloseParenthesis, const DOnVariable& onVariable,
                                const DOnSeparator& onSeparator, const DOnEnd& onEnd,
                                EParseOptions parseOptions = EParseOptions::NONE);

    // An optional "-", then digits with at most one "."; at least one digit.
    static bool IsNumber(std::string_view str, int start, int& length, float& value);
    // Infix expected: any of % * + - / ^ (arity 0); operand expected: only "-" (arity -1).
    static bool IsOperator(std::string_view str, int start, bool isExpectingInfixOrPostfix, int& length,
                           int& arity);
    static bool IsName(std::string_view str, int start, int& length, std::string& name, bool& isFunction,
                       EParseOptions options);
};

constexpr SimpleMathParser::EParseOptions operator|(SimpleMathParser::EParseOptions a,
                                                    SimpleMathParser::EParseOptions b) {
    return static_cast<SimpleMathParser::EParseOptions>(static_cast<std::int32_t>(a) |
                                                        static_cast<std::int32_t>(b));
}
constexpr SimpleMathParser::EParseOptions operator&(SimpleMathParser::EParseOptions a,
                                                    SimpleMathParser::EParseOptions b) {
    return static_cast<SimpleMathParser::EParseOptions>(static_cast<std::int32_t>(a) &
                                                        static_cast<std::int32_t>(b));
}

}  // namespace TrelkEngine
