#pragma once
// A canvas: the root of a UI tree that is laid out over the screen and drawn
// in one sorting order. A root canvas's rectangle is driven to fill the screen
// (divided by its scale factor). A canvas below another one draws within its
// parent's order unless it overrides the sorting; disabling a canvas hides
// everything below it (it stays laid out).
//
// Overlay canvases draw over everything a camera renders; camera canvases are
// placed planeDistance in front of their camera, filling its view (so world
// conversions through that camera work), and are drawn in the UI pass after
// the cameras, below the overlays, without a depth test against the 3D scene.
// Without a (live) camera a camera canvas acts as an overlay. Among canvases of
// the same kind the higher sortingOrder is in front; equal orders go by
// creation order.

#include <cstdint>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"

namespace engine {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas final : public Behaviour {
public:
    RenderMode renderMode() const { return renderMode_; }
    void renderMode(RenderMode m);
    Camera* worldCamera() const { return worldCamera_.get(); }
    void worldCamera(Camera* cam);
    int sortingOrder() const { return sortingOrder_; }
    void sortingOrder(int v);
    // A nested canvas with this on sorts by its own sortingOrder.
    bool overrideSorting() const { return overrideSorting_; }
    void overrideSorting(bool v);
    // Distance of a camera canvas from its camera.
    float planeDistance() const { return planeDistance_; }
    void planeDistance(float v);
    // Screen pixels per canvas unit. A scaler sets it on root canvases; nested
    // canvases read their root's.
    float scaleFactor() const;
    void scaleFactor(float v);
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void referencePixelsPerUnit(float v) { referencePixelsPerUnit_ = v; }

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    RectTransform* rectTransform() const;
    // True when a camera canvas is placed through its camera (else it acts as an overlay).
    bool usesCamera() const;
    // The camera pointer events on this canvas are seen through (null for overlays).
    Camera* eventCamera() const;
    // Position among all drawn canvases in the last layout (0 is drawn first), -1 when not drawn.
    int renderOrder() const;

    // Lays out every canvas now.
    static void ForceUpdateCanvases();

protected:
    void OnAttached() override;
    void OnDetaching() override;
    void OnEnabledChanged() override;

private:
    friend struct UIPass;
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera_;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    float planeDistance_ = 100.0f;
    float scaleFactor_ = 1.0f;
    float referencePixelsPerUnit_ = 100.0f;
    int renderOrder_ = -1;
    std::uint64_t orderPass_ = 0;
    bool placedByCamera_ = false;
};

}  // namespace engine
