#pragma once
// Hands out 0, 1, 2, ... (action ids, developer-menu button ids).

#include <cstdint>
#include <limits>

namespace TrelkEngine {

class SimpleIntegerIdGenerator {
public:
    SimpleIntegerIdGenerator() = default;

    // The counter, then one more. Wraps to 0 after the largest value instead of overflowing.
    std::int32_t _pNew() {
        const std::int32_t id = _next;
        _next = id == std::numeric_limits<std::int32_t>::max() ? 0 : id + 1;
        return id;
    }

    void Reset() { _next = 0; }

private:
    std::int32_t _next = 0;
};

}  // namespace TrelkEngine
