#pragma once
// A downloaded asset bundle. The engine has no bundle format of its own yet, so
// a bundle is the bytes that were received, under the name of the file they
// came from; scene loading from a bundle reads them from here.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class AssetBundle {
public:
    AssetBundle(std::string name, std::vector<std::uint8_t> bytes)
        : name_(std::move(name)), bytes_(std::move(bytes)) {}

    // The last path segment of the address, without query or fragment.
    const std::string& name() const { return name_; }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    bool isLoaded() const { return loaded_; }

    // Releases the bundle's bytes; objects already loaded from it stay.
    void Unload(bool unloadAllLoadedObjects) {
        (void)unloadAllLoadedObjects;
        bytes_.clear();
        bytes_.shrink_to_fit();
        loaded_ = false;
    }

private:
    std::string name_;
    std::vector<std::uint8_t> bytes_;
    bool loaded_ = true;
};

}  // namespace engine
