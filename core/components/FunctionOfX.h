#pragma once
// A function of x made of terms multiplier x x^power, set in the editor, with
// a text description of itself ("3x^2 + 2x -1").
//
// A term's power is an integer (x multiplied that many times, so 1 for a
// power of 0 or less) unless _doUsePowerFloat, when x is raised to
// _powerFloat (exactly 0 gives 1 and exactly 1 gives x, without pow).

#include <cstdint>
#include <string>
#include <vector>

namespace TrelkEngine {

class FunctionOfX {
public:
    struct FunctionSegment {
        float _multiplier = 1.0f;
        int32_t _powerInt = 1;
        bool _doUsePowerFloat = false;
        float _powerFloat = 1.0f;
    };
    // An editor display hint on a FunctionOfX field; nothing at run time.
    struct FunctionOfXDescriptionAttribute {};

    std::vector<FunctionSegment> _segments;
    // Shown in the editor; refreshed by MakeFunctionDescriptionString.
    std::string _functionDescriptionString;

    // The sum of the terms at x, in array order.
    float Run(float forX) const;

    // Sorts the terms in place by power, highest first (equal powers keep
    // their order), and describes them; no terms give "0".
    static std::string MakeFunctionDescriptionString(std::vector<FunctionSegment>& segments);
};

}  // namespace TrelkEngine
