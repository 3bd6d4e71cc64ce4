#pragma once
// Which step of the frame drives a component that can run in more than one.

#include <cstdint>

namespace TrelkEngine {

enum class EUpdateType : int32_t {
    UPDATE = 0,        // every frame
    FIXED_UPDATE = 1,  // every physics step
    LATE_UPDATE = 2,   // after all frame updates
    MANUAL = 3,        // never driven: the owner calls it
};

}  // namespace TrelkEngine
