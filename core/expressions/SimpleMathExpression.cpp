#include "core/expressions/SimpleMathExpression.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace TrelkEngine {
namespace {

// Built-in token kinds; kHandler means the named-token handler decides.
enum Op : std::int32_t {
    kHandler = 0,
    kNumber,
    kAdd,
    kSub,
    kMul,
    kDiv,
    kPow,
    kNeg,
    kAtan2,
    kMin,
    kMax,
    kAbs,
    kSign,
    kSqrt,
    kInt,
    kSin,
    kCos,
    kTan,
    kAsin,
    kAcos,
    kAtan,
};

struct OpName {
    std::string_view text;
    Op op;
};

constexpr OpName kOpNames[] = {
    {"+", kAdd},       {"-", kSub},   {"*", kMul},   {"/", kDiv},   {"^", kPow},   {"~", kNeg},
    {"atan2", kAtan2}, {"min", kMin}, {"max", kMax}, {"abs", kAbs}, {"sign", kSign}, {"sqrt", kSqrt},
    {"int", kInt},     {"sin", kSin}, {"cos", kCos}, {"tan", kTan}, {"asin", kAsin}, {"acos", kAcos},
    {"atan", kAtan},
};

Op ResolveOp(std::string_view text) {
    for (const auto& e : kOpNames)
        if (e.text == text) return e.op;
    return kHandler;
}

struct StackEntry {
    std::string text;
    int prec;
    bool left;
    bool marker;
};

}  // namespace

const SimpleMathExpression::Operator SimpleMathExpression::_sOperators[6] = {
    {"+", 1, true}, {"-", 1, true}, {"*", 2, true}, {"/", 2, true}, {"^", 3, false}, {"~", 4, false},
};

// --- ValueStack -------------------------------------------------------------

SimpleMathExpression::ValueStack::ValueStack(std::size_t capacity) {
    if (capacity > static_cast<std::size_t>(kInline)) Grow(static_cast<int>(capacity));
}

void SimpleMathExpression::ValueStack::Grow(int needed) {
    if (needed <= capacity_) return;
    int cap = std::max(needed, capacity_ * 2);
    std::vector<float> next(static_cast<std::size_t>(cap));
    std::copy(data_, data_ + count_, next.begin());
    heap_ = std::move(next);
    data_ = heap_.data();
    capacity_ = cap;
}

void SimpleMathExpression::ValueStack::Push(float v) {
    if (count_ == capacity_) Grow(count_ + 1);
    data_[count_++] = v;
}

bool SimpleMathExpression::ValueStack::Pop(float& v) {
    if (count_ == 0) return false;
    v = data_[--count_];
    return true;
}

void SimpleMathExpression::ValueStack::PushValues(std::span<const float> values) {
    for (float v : values) Push(v);
}

bool SimpleMathExpression::ValueStack::PopValues(int popCount, std::span<float> values) {
    if (popCount < 0 || count_ < popCount || static_cast<int>(values.size()) < popCount) return false;
    for (int i = popCount - 1; i >= 0; --i) values[static_cast<std::size_t>(i)] = data_[--count_];
    return true;
}

// --- compile ----------------------------------------------------------------

SimpleMathExpression::SimpleMathExpression(std::string expr, SimpleMathParser::EParseOptions parseOptions)
    : _expr(std::move(expr)), _parseOptions(parseOptions) {
    CreateRpn();
}

const SimpleMathExpression::Operator* SimpleMathExpression::FindOperator(std::string_view opStr) {
    if (_cachedOp && opStr == _cachedOpStr) return _cachedOp;
    for (const auto& op : _sOperators) {
        if (op._str == opStr) {
            _cachedOpStr.assign(opStr);
            _cachedOp = &op;
            return &op;
        }
    }
    return nullptr;
}

bool SimpleMathExpression::IsOperator(std::string_view token) { return FindOperator(token) != nullptr; }

int SimpleMathExpression::GetOperatorPrecedence(std::string_view op) {
    const Operator* o = FindOperator(op);
    return o ? o->_prec : 0;
}

bool SimpleMathExpression::IsOperatorLeftAssociative(std::string_view op) {
    const Operator* o = FindOperator(op);
    return o ? o->_left : false;
}

void SimpleMathExpression::CreateRpn() {
    _rpnTokens.clear();
    std::vector<StackEntry> stack;
    bool failed = false;

    auto emit = [this](std::string text, std::optional<float> value) {
        RpnToken t;
        t._op = value ? kNumber : ResolveOp(text);
        t._str = std::move(text);
        t._value = value;
        _rpnTokens.push_back(std::move(t));
    };
    auto popToOutput = [&]() {
        emit(std::move(stack.back().text), std::nullopt);
        stack.pop_back();
    };

    const bool parsed = SimpleMathParser::ParseExpression(
        _expr,
        [&](std::string_view text, float value) { emit(std::string(text), value); },
        [&](std::string_view text, int arity) {
            if (failed) return;
            if (arity == -1) {
                stack.push_back({"~", GetOperatorPrecedence("~"), IsOperatorLeftAssociative("~"), false});
                return;
            }
            if (!IsOperator(text)) {
                // "%" tokenises but has no meaning here.
                failed = true;
                return;
            }
            const int p = GetOperatorPrecedence(text);
            while (!stack.empty() && !stack.back().marker &&
                   (stack.back().prec > p || (stack.back().prec == p && stack.back().left)))
                popToOutput();
            stack.push_back({std::string(text), p, IsOperatorLeftAssociative(text), false});
        },
        [&](const std::string* functionName) {
            stack.push_back({functionName ? *functionName : std::string("("), OPERATOR_PRECEDENCE_OPEN_BRACKET,
                             false, true});
        },
        [&]() {
            if (failed) return;
            while (!stack.empty() && !stack.back().marker) popToOutput();
            if (stack.empty()) {
                failed = true;  // ")" with nothing open
                return;
            }
            StackEntry marker = std::move(stack.back());
            stack.pop_back();
            if (marker.text != "(") emit(std::move(marker.text), std::nullopt);
        },
        [&](std::string_view name) { emit(std::string(name), std::nullopt); },
        [&]() {
            while (!stack.empty() && !stack.back().marker) popToOutput();
        },
        nullptr, _parseOptions);

    if (!parsed || failed) {
        _rpnTokens.clear();
        throw std::runtime_error("Failed to parse expression: " + _expr);
    }
    // Markers go out too: an unclosed call still evaluates, an unclosed "(" does not.
    while (!stack.empty()) popToOutput();
}

// --- evaluate ---------------------------------------------------------------

bool SimpleMathExpression::EvaluateRpn(const DNamedTokenHandler& namedTokenHandler, float& result) const {
    result = 0.0f;
    ValueStack stack(_rpnTokens.size());
    float args[2];
    const std::span<float> two(args, 2);
    const std::span<float> one(args, 1);

    for (const RpnToken& token : _rpnTokens) {
        const auto op = static_cast<Op>(token._op);
        switch (op) {
            case kNumber:
                stack.Push(*token._value);
                continue;
            case kAdd:
            case kSub:
            case kMul:
            case kDiv:
            case kPow:
            case kAtan2:
            case kMin:
            case kMax: {
                if (!stack.PopValues(2, two)) return false;
                const float a = args[0];
                const float b = args[1];
                float r = 0.0f;
                switch (op) {
                    case kAdd: r = a + b; break;
                    case kSub: r = a - b; break;
                    case kMul: r = a * b; break;
                    case kDiv: r = a / b; break;
                    case kPow: r = std::pow(a, b); break;
                    case kAtan2: r = std::atan2(a, b); break;
                    case kMin: r = std::min(a, b); break;
                    default: r = std::max(a, b); break;
                }
                stack.Push(r);
                continue;
            }
            case kNeg:
            case kAbs:
            case kSign:
            case kSqrt:
            case kInt:
            case kSin:
            case kCos:
            case kTan:
            case kAsin:
            case kAcos:
            case kAtan: {
                if (!stack.PopValues(1, one)) return false;
                const float v = args[0];
                float r = 0.0f;
                switch (op) {
                    case kNeg: r = -v; break;
                    case kAbs: r = std::fabs(v); break;
                    case kSign: r = v >= 0.0f ? 1.0f : -1.0f; break;
                    case kSqrt: r = std::sqrt(v); break;
                    case kInt: r = std::trunc(v); break;
                    case kSin: r = std::sin(v); break;
                    case kCos: r = std::cos(v); break;
                    case kTan: r = std::tan(v); break;
                    case kAsin: r = std::asin(v); break;
                    case kAcos: r = std::acos(v); break;
                    default: r = std::atan(v); break;
                }
                stack.Push(r);
                continue;
            }
            case kHandler:
                break;
        }
        if (!namedTokenHandler || !namedTokenHandler(token._str, stack))
            throw std::runtime_error("Unhandled token: " + token._str);
    }

    if (stack.Count() != 1) return false;
    stack.Pop(result);
    return true;
}

bool SimpleMathExpression::TryEvaluate(const DNamedTokenHandler& namedTokenHandler, float& result) const {
    return EvaluateRpn(namedTokenHandler, result);
}

float SimpleMathExpression::Evaluate(const DNamedTokenHandler& namedTokenHandler) const {
    float result = 0.0f;
    if (!EvaluateRpn(namedTokenHandler, result)) throw std::runtime_error("Failed to evaluate expression: " + _expr);
    return result;
}

float SimpleMathExpression::EvaluateForX(float x) const {
    return Evaluate([x](const std::string& name, IValueStack& stack) {
        if (name == "x" || name == "X") {
            stack.PushValues(std::span<const float>(&x, 1));
            return true;
        }
        throw std::runtime_error("Unexpected variable: " + name);
    });
}

bool SimpleMathExpression::TryEvaluate(const std::string& expr, SimpleMathParser::EParseOptions parseOptions,
                                       const DNamedTokenHandler& namedTokenHandler, float& result) {
    return SimpleMathExpression(expr, parseOptions).TryEvaluate(namedTokenHandler, result);
}

float SimpleMathExpression::Evaluate(const std::string& expr, SimpleMathParser::EParseOptions parseOptions,
                                     const DNamedTokenHandler& namedTokenHandler) {
    return SimpleMathExpression(expr, parseOptions).Evaluate(namedTokenHandler);
}

float SimpleMathExpression::EvaluateForX(const std::string& expr, float x) {
    return SimpleMathExpression(expr, SimpleMathParser::EParseOptions::ALGEBRA).EvaluateForX(x);
}

}  // namespace TrelkEngine
