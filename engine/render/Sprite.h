#pragma once
// A rectangle of a texture, in pixels, as UI images draw it.

#include <memory>
#include <string>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"
#include "engine/resources/Asset.h"

namespace engine {

class Sprite final : public Asset {
public:
    // rect in texture pixels (origin bottom-left); pivot in fractions of the rect.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);
    // The whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture);

    Texture2D* texture() const { return texture_.get(); }
    const std::shared_ptr<Texture2D>& sharedTexture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // rect in texture coordinates (0..1), what a quad samples.
    Rect uvRect() const;

private:
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_ = 100.0f;
};

}  // namespace engine
