#pragma once
// The error of a call that the object's current state does not allow (a list
// operation on a node that holds no list).

#include <stdexcept>

namespace TrelkEngine {

class InvalidOperationError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace TrelkEngine
