/*
 * Creates the rectangles, images and painted sprites that touch sticks are assembled from. The
 * disc and ring functions describe a shape as a distance from its edge, Coverage turns that into a
 * soft alpha, and SharedSprite paints it into a texture once. Later requests find the result in
 * the resources by name, so the name alone identifies a shape.
 */
#include "content/controls/StickPieces.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/transform/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/UI.h"

namespace content::controls {

using engine::RectTransform;
using engine::Vector2;

RectTransform* MakeRect(const char* name, engine::Transform* parent, Vector2 size, Vector2 anchor, Vector2 pivot) {
    RectTransform* rt = engine::UI::CreateRect(name, parent);
    // Both anchors are the same point, so the size delta is the rectangle's whole size.
    rt->SetAnchors(anchor, anchor);
    rt->pivot(pivot);
    rt->sizeDelta(size);
    rt->anchoredPosition(Vector2::zero());
    return rt;
}

RectTransform* MakeSpanningRect(const char* name, engine::Transform* parent, Vector2 anchorMin, Vector2 anchorMax) {
    RectTransform* rt = engine::UI::CreateRect(name, parent);
    rt->SetAnchors(anchorMin, anchorMax);
    rt->pivot(kCentre);
    // With a zero size delta the rectangle covers exactly the span between its anchors and follows
    // the parent's size.
    rt->sizeDelta(Vector2::zero());
    rt->anchoredPosition(Vector2::zero());
    return rt;
}

engine::Image* AddImage(RectTransform* rt, const engine::Color& color, const engine::Sprite* sprite) {
    auto* img = rt->gameObject()->AddComponent<engine::Image>();
    img->color(color);
    img->sprite(sprite);
    img->raycastTarget(false);
    return img;
}

// A distance of -0.5 or less gives 1, the edge itself gives 0.5, and 0.5 or more gives 0.
float Coverage(float d) { return engine::Mathf::Clamp01(0.5f - d); }

const engine::Sprite* SharedSprite(const char* name, int width, int height,
                                   const std::function<float(float x, float y)>& alphaAt, Mirror mirror) {
    // A hit ignores the size, painter and mirror arguments, so two different shapes must not share
    // a name.
    if (auto existing = engine::Resources::LoadAssetAs<engine::Sprite>(name)) return existing.get();
    auto texture = std::make_shared<engine::Texture2D>(width, height);
    texture->name(name);
    texture->wrapMode(engine::TextureWrapMode::Clamp);
    const bool leftRight = (static_cast<unsigned>(mirror) & static_cast<unsigned>(Mirror::LeftRight)) != 0;
    const bool upDown = (static_cast<unsigned>(mirror) & static_cast<unsigned>(Mirror::UpDown)) != 0;
    // Rounding up includes the middle line of an odd size. For a width of 5, columns 0 to 2 are
    // painted and column 2 mirrors onto itself.
    const int paintedWidth = leftRight ? (width + 1) / 2 : width;
    const int paintedHeight = upDown ? (height + 1) / 2 : height;
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    auto at = [&pixels, width](int x, int y) -> engine::Color32& {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    };
    for (int y = 0; y < paintedHeight; ++y)
        for (int x = 0; x < paintedWidth; ++x) {
            const float a = engine::Mathf::Clamp01(alphaAt(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
            // The clamp above keeps the rounded value within a byte: an alpha of 0.5 becomes 128.
            const engine::Color32 c{255, 255, 255, static_cast<std::uint8_t>(std::lround(a * 255.0f))};
            at(x, y) = c;
            if (leftRight) at(width - 1 - x, y) = c;
            if (upDown) at(x, height - 1 - y) = c;
            if (leftRight && upDown) at(width - 1 - x, height - 1 - y) = c;
        }
    texture->SetPixels32(pixels);
    texture->Apply();
    auto sprite = engine::Sprite::Create(texture);
    sprite->name(name);
    // The caller gets a bare pointer, so it relies on the registered asset to keep the sprite
    // alive.
    engine::Resources::RegisterAsset(name, sprite);
    return sprite.get();
}

const engine::Sprite* DiscSprite(const char* name, int pixels) {
    const float r = static_cast<float>(pixels) * 0.5f;
    // The edge lies one pixel inside the texture so that the soft border fits. At 64 pixels the
    // radius is 31, and alpha reaches 0 at 31.5.
    return SharedSprite(
        name, pixels, pixels, [r](float x, float y) { return Coverage(std::hypot(x - r, y - r) - (r - 1.0f)); },
        Mirror::Both);
}

const engine::Sprite* RingSprite(const char* name, int pixels, float rimFraction, float fillAlpha) {
    const float r = static_cast<float>(pixels) * 0.5f;
    const float rimInner = (r - 1.0f) * (1.0f - rimFraction);
    return SharedSprite(name, pixels, pixels, [r, rimInner, fillAlpha](float x, float y) {
        const float d = std::hypot(x - r, y - r);
        const float outside = Coverage(d - (r - 1.0f));
        const float inside = Coverage(d - rimInner);  // 1 within the rim
        // At 64 pixels with a rim fraction of 0.25 the rim starts at 23.25. A distance of 10 gives
        // fillAlpha, 27 gives 1, and 32 gives 0.
        return outside * (fillAlpha * inside + (1.0f - inside));
    }, Mirror::Both);
}

engine::Image* MakeKnob(engine::Transform* stick, float diameter, const engine::Color& color,
                        const engine::Sprite* disc) {
    return AddImage(MakeRect("Knob", stick, Vector2{diameter, diameter}), color, disc);
}

}  // namespace content::controls
