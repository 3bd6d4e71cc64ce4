#pragma once
// A float expression compiled once into reverse Polish notation and evaluated
// any number of times. Names the evaluator does not know (variables, extra
// functions) go to a caller-supplied handler that works on the value stack.
//
//   SimpleMathExpression e("sin(x)*2+max(x,3)^2", SimpleMathParser::EParseOptions::NONE);
//   float y = e.EvaluateForX(0.5f);
//
// Errors (text that does not parse, a name nobody handles, a failed Evaluate)
// are programming errors and raise std::runtime_error with the message.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/expressions/SimpleMathParser.h"

namespace TrelkEngine {

class SimpleMathExpression {
public:
    static constexpr const char* LOG_TAG = "[SimpleMathExpression] ";
    // Marks an open parenthesis or a function call on the operator stack.
    static constexpr int OPERATOR_PRECEDENCE_OPEN_BRACKET = 10;

    struct RpnToken {
        std::string _str;
        std::optional<float> _value;  // set for numbers only
        // Resolved once at compile time so evaluation does no text compares.
        std::int32_t _op = 0;
    };

    class Operator {
    public:
        std::string _str;
        int _prec = 0;
        bool _left = true;
    };

    class IValueStack {
    public:
        virtual ~IValueStack() = default;
        // Pushes the values in order.
        virtual void PushValues(std::span<const float> values) = 0;
        // Pops popCount values: the top goes to values[popCount - 1], so values[0]
        // is the deepest. False (nothing popped) when the stack holds fewer values
        // or the span is shorter than popCount.
        virtual bool PopValues(int popCount, std::span<float> values) = 0;
    };

    // A float stack that keeps small expressions off the heap.
    class ValueStack final : public IValueStack {
    public:
        explicit ValueStack(std::size_t capacity = 0);
        ValueStack(const ValueStack&) = delete;
        ValueStack& operator=(const ValueStack&) = delete;
        void PushValues(std::span<const float> values) override;
        bool PopValues(int popCount, std::span<float> values) override;
        void Push(float v);
        bool Pop(float& v);
        int Count() const { return count_; }

    private:
        static constexpr int kInline = 32;
        float inline_[kInline];
        std::vector<float> heap_;
        float* data_ = inline_;
        int capacity_ = kInline;
        int count_ = 0;
        void Grow(int needed);
    };

    // (name, value stack) -> handled. It pops its arguments and pushes its result.
    using DNamedTokenHandler = std::function<bool(const std::string& name, IValueStack& valueStack)>;

    // Compiles; raises "Failed to parse expression: " + expr for a text that does not parse.
    explicit SimpleMathExpression(std::string expr,
                                  SimpleMathParser::EParseOptions parseOptions = SimpleMathParser::EParseOptions::NONE);

    bool TryEvaluate(const DNamedTokenHandler& namedTokenHandler, float& result) const;
    float Evaluate(const DNamedTokenHandler& namedTokenHandler) const;
    // "x" and "X" read as x; any other name raises "Unexpected variable: " + name.
    float EvaluateForX(float x) const;

    static bool TryEvaluate(const std::string& expr, SimpleMathParser::EParseOptions parseOptions,
                            const DNamedTokenHandler& namedTokenHandler, float& result);
    static float Evaluate(const std::string& expr, SimpleMathParser::EParseOptions parseOptions,
                          const DNamedTokenHandler& namedTokenHandler);
    // Compiled with ALGEBRA.
    static float EvaluateForX(const std::string& expr, float x);

    const std::string& _pExpression() const { return _expr; }
    const std::vector<RpnToken>& _pRpnTokens() const { return _rpnTokens; }

private:
    static const Operator _sOperators[6];

    std::string _expr;
    SimpleMathParser::EParseOptions _parseOptions;
    std::vector<RpnToken> _rpnTokens;
    std::string _cachedOpStr;
    const Operator* _cachedOp = nullptr;

    void CreateRpn();
    bool EvaluateRpn(const DNamedTokenHandler& namedTokenHandler, float& result) const;
    const Operator* FindOperator(std::string_view opStr);
    bool IsOperator(std::string_view token);
    int GetOperatorPrecedence(std::string_view op);
    bool IsOperatorLeftAssociative(std::string_view op);
};

}  // namespace TrelkEngine
