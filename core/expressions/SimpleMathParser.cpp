#include "core/expressions/SimpleMathParser.h"

#include <charconv>
#include <system_error>

namespace TrelkEngine {
namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

bool SimpleMathParser::IsNumber(std::string_view str, int start, int& length, float& value) {
    length = 0;
    value = 0.0f;
    const int n = static_cast<int>(str.size());
    int i = start;
    if (i < n && str[i] == '-') ++i;
    int digits = 0;
    bool dot = false;
    for (; i < n; ++i) {
        const char c = str[i];
        if (IsDigit(c)) {
            ++digits;
        } else if (c == '.' && !dot) {
            dot = true;
        } else {
            break;
        }
    }
    if (digits == 0) return false;
    // The number's characters are only "-", digits and ".", so the invariant
    // parse is the right one: a device culture with a decimal comma must not
    // change what an expression means ("," separates arguments here).
    const char* first = str.data() + start;
    const char* last = str.data() + i;
    float parsed = 0.0f;
    const auto res = std::from_chars(first, last, parsed, std::chars_format::fixed);
    if (res.ec != std::errc() || res.ptr != last) return false;
    length = i - start;
    value = parsed;
    return true;
}

bool SimpleMathParser::IsOperator(std::string_view str, int start, bool isExpectingInfixOrPostfix, int& length,
                                  int& arity) {
    length = 0;
    arity = 0;
    if (start < 0 || start >= static_cast<int>(str.size())) return false;
    const char c = str[start];
    if (isExpectingInfixOrPostfix) {
        switch (c) {
            case '%':
            case '*':
            case '+':
            case '-':
            case '/':
            case '^':
                length = 1;
                arity = 0;
                return true;
            default:
                return false;
        }
    }
    if (c == '-') {
        length = 1;
        arity = -1;
        return true;
    }
    return false;
}

bool SimpleMathParser::IsName(std::string_view str, int start, int& length, std::string& name, bool& isFunction,
                              EParseOptions options) {
    length = 0;
    isFunction = false;
    name.clear();
    const int n = static_cast<int>(str.size());
    if (start < 0 || start >= n) return false;
    const bool singleLetter = HasOption(options, EParseOptions::SINGLE_LETTER_VARIABLES);
    const bool implicitMul = HasOption(options, EParseOptions::IMPLICIT_MULTIPLICATION);
    const char first = str[start];
    if (!(IsAsciiLetter(first) || (first == '_' && !singleLetter))) return false;
    int i = start + 1;
    while (i < n && (IsAsciiLetter(str[i]) || IsDigit(str[i]) || str[i] == '_')) ++i;
    int len = i - start;
    isFunction = i < n && str[i] == '(';
    if (singleLetter) {
        if (isFunction && len == 1 && implicitMul) {
            // x(2) in algebra reads as x times (2).
            isFunction = false;
        } else if (!isFunction && len > 1) {
            len = 1;
        }
    }
    length = len;
    name.assign(str.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(len)));
    return true;
}

bool SimpleMathParser::ParseExpression(std::string_view exprIn, const DOnNumber& onNumber,
                                       const DOnOperator& onOperator, const DOnOpenParenthesis& onOpenParenthesis,
                                       const DOnCloseParenthesis& onCloseParenthesis, const DOnVariable& onVariable,
                                       const DOnSeparator& onSeparator, const DOnEnd& onEnd,
                                       EParseOptions parseOptions) {
    std::string stripped;
    std::string_view expr = exprIn;
    bool hasWhite = false;
    for (char c : exprIn)
        if (IsWhite(c)) {
            hasWhite = true;
            break;
        }
    if (hasWhite) {
        stripped.reserve(exprIn.size());
        for (char c : exprIn)
            if (!IsWhite(c)) stripped.push_back(c);
        expr = stripped;
    }

    const int n = static_cast<int>(expr.size());
    const bool implicitMul = HasOption(parseOptions, EParseOptions::IMPLICIT_MULTIPLICATION);
    bool expectOperand = true;
    int pos = 0;
    int length = 0;
    float number = 0.0f;
    int arity = 0;
    bool isFunction = false;
    std::string name;

    while (pos < n) {
        if (expectOperand) {
            if (IsNumber(expr, pos, length, number)) {
                if (onNumber) onNumber(expr.substr(static_cast<std::size_t>(pos), static_cast<std::size_t>(length)), number);
                pos += length;
                expectOperand = false;
            } else if (IsName(expr, pos, length, name, isFunction, parseOptions)) {
                if (isFunction) {
                    if (onOpenParenthesis) onOpenParenthesis(&name);
                    pos += length + 1;  // the name and its "("
                } else {
                    if (onVariable) onVariable(name);
                    pos += length;
                    expectOperand = false;
                }
            } else if (expr[pos] == '(') {
                if (onOpenParenthesis) onOpenParenthesis(nullptr);
                ++pos;
            } else if (IsOperator(expr, pos, false, length, arity)) {
                if (onOperator) onOperator(expr.substr(static_cast<std::size_t>(pos), 1), arity);
                pos += length;
            } else {
                break;
            }
        } else {
            if (IsOperator(expr, pos, true, length, arity)) {
                if (onOperator) onOperator(expr.substr(static_cast<std::size_t>(pos), 1), arity);
                pos += length;
                expectOperand = true;
            } else if (expr[pos] == ')') {
                if (onCloseParenthesis) onCloseParenthesis();
                ++pos;
            } else if (expr[pos] == ',') {
                if (onSeparator) onSeparator();
                ++pos;
                expectOperand = true;
            } else if (implicitMul && (IsNumber(expr, pos, length, number) ||
                                       IsName(expr, pos, length, name, isFunction, parseOptions) ||
                                       expr[pos] == '(')) {
                if (onOperator) onOperator("*", 0);
                expectOperand = true;
            } else {
                break;
            }
        }
    }

    if (onEnd) onEnd(pos);
    return pos >= n;
}

}  // namespace TrelkEngine
