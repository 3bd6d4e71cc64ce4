#pragma once
// A rectangle filled with a colour or a sprite. Filled images show only a
// fraction (fillAmount) of themselves, cut horizontally or vertically from
// the fill origin. preserveAspect fits the sprite's aspect inside the
// rectangle, centred on the pivot. The hit area is always the whole rectangle.

#include "engine/object/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical };

    // Null (or a destroyed sprite) draws a plain rectangle.
    const Sprite* sprite() const { return sprite_.get(); }
    void sprite(const Sprite* s);
    Type type() const { return type_; }
    void type(Type t);
    FillMethod fillMethod() const { return fillMethod_; }
    void fillMethod(FillMethod m);
    // 0 fills from the left (or bottom), 1 from the right (or top).
    int fillOrigin() const { return fillOrigin_; }
    void fillOrigin(int v);
    // Clamped to [0, 1]; NaN reads as 0.
    float fillAmount() const { return fillAmount_; }
    void fillAmount(float v);
    bool preserveAspect() const { return preserveAspect_; }
    void preserveAspect(bool v);

    // The part of the local rectangle that is drawn (before filling).
    Rect DrawRect() const;
    void SetNativeSize() override;
    void PopulateQuads(const UIDrawContext& ctx, UIDrawList& out) const override;

protected:
    // A sprite can be destroyed, or its texture resized, with no setter of ours called.
    bool OnQuadsBuilt() override;
    bool QuadsOutdated() const override;

private:
    struct SpriteState {
        const Sprite* sprite = nullptr;  // null: drawn without one
        const Texture* texture = nullptr;
        Vector2 size{};
        Rect uv{};
    };
    SpriteState CurrentSprite() const;

    SpriteState builtSprite_;
    Ref<const Sprite> sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    int fillOrigin_ = 0;
    float fillAmount_ = 1.0f;
    bool preserveAspect_ = false;
};

}  // namespace engine
