#include "shell/download/ResourceLoadedTexture.h"

#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"

namespace TrelkEngine {

std::shared_ptr<engine::Texture2D> ResourceLoadedTexture::_pTexture() const {
    if (_preLoadedTexture) return _preLoadedTexture;
    if (_resourcePath.empty()) return nullptr;
    return engine::Resources::LoadAssetAs<engine::Texture2D>(_resourcePath);
}

std::string ResourceLoadedTexture::ToString() const {
    return _preLoadedTexture ? _preLoadedTexture->ToString() : _resourcePath;
}

}  // namespace TrelkEngine
