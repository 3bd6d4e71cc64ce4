#pragma once
// Errors the collection helpers raise for programming mistakes (a missing
// list, a negative count, a change through a read-only view).

#include <cstdint>
#include <stdexcept>
#include <string>

namespace TrelkEngine {

// An operation the type deliberately does not support.
class NotImplementedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A required object was absent.
class NullReferenceError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// An argument outside its allowed range; carries the argument's name and value.
class ArgumentOutOfRangeError : public std::out_of_range {
public:
    ArgumentOutOfRangeError(std::string paramName, std::int64_t actualValue, const std::string& message)
        : std::out_of_range(message + " (Parameter '" + paramName + "') Actual value was " +
                            std::to_string(actualValue) + "."),
          paramName_(std::move(paramName)),
          actualValue_(actualValue) {}

    const std::string& ParamName() const { return paramName_; }
    std::int64_t ActualValue() const { return actualValue_; }

private:
    std::string paramName_;
    std::int64_t actualValue_;
};

}  // namespace TrelkEngine
