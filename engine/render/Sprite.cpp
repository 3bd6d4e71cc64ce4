/*
 * Builds sprites from a texture and a pixel rectangle, and converts that rectangle to texture
 * coordinates.
 */
#include "engine/render/Sprite.h"

#include <algorithm>

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    // Must come before the move below, which empties the pointer.
    if (texture) s->name(texture->name());
    s->texture_ = std::move(texture);
    s->rect_ = rect.Ordered();
    s->pivot_ = pivot;
    // Zero, negative and NaN values all fail the comparison and become 100.
    s->pixelsPerUnit_ = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    return s;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture) {
    Rect r;
    if (texture) r = {0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return Create(std::move(texture), r);
}

Rect Sprite::uvRect() const {
    if (!texture_) return {0.0f, 0.0f, 1.0f, 1.0f};
    // In a texture 128 wide, x 32 and width 64 become 0.25 and 0.5.
    const float w = static_cast<float>(std::max(1, texture_->width()));
    const float h = static_cast<float>(std::max(1, texture_->height()));
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

}  // namespace engine
