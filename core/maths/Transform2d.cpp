/*
 * Formats the placement as text, with the radians written by std::to_chars, independent of the
 * locale.
 */
#include "core/maths/Transform2d.h"

#include <charconv>

namespace TrelkEngine {

std::string Transform2d::ToString() const {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, _rotation);
    return "[" + _position.ToString() + "," + std::string(buf, res.ptr) + "]";
}

}  // namespace TrelkEngine
