#pragma once
#include <string>
namespace engine {
class Object {
public:
    virtual ~Object() = default;
    virtual std::string ToString() const { return {}; }
};
}  // namespace engine
