#include "core/components/FunctionOfX.h"

#include <algorithm>
#include <cmath>

#include "engine/text/NumberText.h"

namespace TrelkEngine {

namespace {
float Power(const FunctionOfX::FunctionSegment& s) {
    return s._doUsePowerFloat ? s._powerFloat : static_cast<float>(s._powerInt);
}

float Term(const FunctionOfX::FunctionSegment& s, float x) {
    if (s._doUsePowerFloat) {
        if (s._powerFloat == 0.0f) return 1.0f;
        if (s._powerFloat == 1.0f) return x;
        return std::pow(x, s._powerFloat);
    }
    float p = 1.0f;
    for (int32_t i = 0; i < s._powerInt; ++i) p *= x;
    return p;
}

std::string PowerText(const FunctionOfX::FunctionSegment& s) {
    return s._doUsePowerFloat ? engine::FloatToString(s._powerFloat) : std::to_string(s._powerInt);
}
}  // namespace

float FunctionOfX::Run(float forX) const {
    float sum = 0.0f;
    for (const FunctionSegment& s : _segments) sum += s._multiplier * Term(s, forX);
    return sum;
}

std::string FunctionOfX::MakeFunctionDescriptionString(std::vector<FunctionSegment>& segments) {
    if (segments.empty()) return "0";
    std::stable_sort(segments.begin(), segments.end(),
                     [](const FunctionSegment& a, const FunctionSegment& b) { return Power(a) > Power(b); });
    std::string text;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const FunctionSegment& s = segments[i];
        const float power = Power(s);
        if (i > 0 && s._multiplier >= 0.0f) text += "+ ";
        if (s._multiplier != 1.0f || power == 0.0f) text += engine::FloatToString(s._multiplier);
        if (power != 0.0f) {
            text += "x";
            if (power != 1.0f) text += "^" + PowerText(s);
        }
        if (i + 1 < segments.size()) text += " ";
    }
    return text;
}

}  // namespace TrelkEngine
