#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/transform/RectTransform.h"
#include "engine/ui/UI.h"
#include "engine/ui/detail/UIPass.h"

namespace engine {

void Canvas::OnAttached() {
    UI::EnsureFrameHooks();
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!rt) {
        Log::Error("Canvas needs a RectTransform: create its object with UI::CreateObject", gameObject());
        return;
    }
    if (!rt->uiCache().canvas) rt->uiCache().canvas = this;
    UIPass::Get().Register(this);
}

void Canvas::OnDetaching() {
    if (auto* rt = dynamic_cast<RectTransform*>(transform()); rt && rt->uiCache().canvas == this)
        rt->uiCache().canvas = nullptr;
    UIPass::Get().Unregister(this);
}

void Canvas::OnEnabledChanged() { UIPass::Get().MarkStale(); }

void Canvas::renderMode(RenderMode m) {
    renderMode_ = m;
    UIPass::Get().MarkStale();
}

void Canvas::worldCamera(Camera* cam) {
    worldCamera_ = cam;
    UIPass::Get().MarkStale();
}

void Canvas::sortingOrder(int v) {
    sortingOrder_ = v;
    UIPass::Get().MarkStale();
}

void Canvas::overrideSorting(bool v) {
    overrideSorting_ = v;
    UIPass::Get().MarkStale();
}

void Canvas::planeDistance(float v) {
    if (std::isfinite(v)) planeDistance_ = v;
    UIPass::Get().MarkStale();
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    return root ? root->scaleFactor_ : scaleFactor_;
}

void Canvas::scaleFactor(float v) {
    if (std::isfinite(v) && v > 1e-6f) scaleFactor_ = v;
    UIPass::Get().MarkStale();
}

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* rt = dynamic_cast<RectTransform*>(t); rt && engine::IsAlive(rt->uiCache().canvas)) root = rt->uiCache().canvas;
    return const_cast<Canvas*>(root);
}

bool Canvas::isRootCanvas() const { return rootCanvas() == this; }

bool Canvas::usesCamera() const {
    const Canvas* root = rootCanvas();
    return root->placedByCamera_;
}

Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    return root->placedByCamera_ ? root->worldCamera_.get() : nullptr;
}

int Canvas::renderOrder() const { return orderPass_ == UIPass::Get().passId() ? renderOrder_ : -1; }

void Canvas::ForceUpdateCanvases() { UI::Layout(); }

}  // namespace engine
