#pragma once
// A texture reference authored either as a texture or as a name in the
// resources folder; the preloaded texture wins.

#include <memory>
#include <string>

namespace engine {
class Texture2D;
}

namespace TrelkEngine {

class ResourceLoadedTexture {
public:
    static constexpr const char* LOG_TAG = "[ResourceLoadedTexture] ";

    std::string _resourcePath;
    std::shared_ptr<engine::Texture2D> _preLoadedTexture;

    // The preloaded texture, else the one the resources hold under the path; null for an empty path.
    std::shared_ptr<engine::Texture2D> _pTexture() const;
    bool _pIsValid() const { return _preLoadedTexture != nullptr || !_resourcePath.empty(); }
    std::string ToString() const;
};

}  // namespace TrelkEngine
