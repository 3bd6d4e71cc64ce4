#pragma once
// Named assets (textures, clips, fonts, materials, meshes) with byte accounting,
// so memory can be reported per kind.

#include <cstdint>
#include <string>

#include "engine/object/Object.h"

namespace engine {

class Asset : public Object {
public:
    explicit Asset(std::string name = {}) : Object(std::move(name)) {}
    // Bytes this asset holds in memory (decoded pixels, samples, vertices).
    virtual std::int64_t memoryBytes() const { return 0; }
};

}  // namespace engine
