#pragma once
// Named assets (textures, clips, fonts, materials, meshes) with byte accounting,
// so memory can be reported per kind.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/Object.h"

namespace engine {

// Every asset is listed while it lives (Resources::FindObjectsOfTypeAll), so
// memory reports see assets nobody registered by name too.
class Asset : public Object {
public:
    explicit Asset(std::string name = {});
    ~Asset() override;
    // Bytes this asset holds in memory (decoded pixels, samples, vertices).
    virtual std::int64_t memoryBytes() const { return 0; }

    // The live assets, oldest first (a destroyed asset's place is taken by the newest).
    static const std::vector<Asset*>& Live();

private:
    std::size_t liveIndex_;
};

}  // namespace engine
