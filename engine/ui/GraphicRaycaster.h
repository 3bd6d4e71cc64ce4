#pragma once
// Makes a canvas's graphics hit-testable (and those of the canvases below it).
// Hits are ordered as drawn: front-most canvas first, and within one canvas
// the later object in the hierarchy first.

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/object/Component.h"

namespace engine {

class Camera;
class Canvas;
class PointerEventData;
struct RaycastResult;

class BaseRaycaster : public Behaviour {
public:
    // Appends this raycaster's hits for the event's position.
    virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) = 0;
    virtual Camera* eventCamera() const = 0;
};

class GraphicRaycaster final : public BaseRaycaster {
public:
    // Skip graphics seen from behind (mirrored or turned away).
    bool ignoreReversedGraphics() const { return ignoreReversed_; }
    void ignoreReversedGraphics(bool v) { ignoreReversed_ = v; }

    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
    Camera* eventCamera() const override;
    Canvas* canvas() const;

protected:
    void OnAttached() override;
    void OnDetaching() override;
    void OnEnabledChanged() override;

private:
    bool ignoreReversed_ = true;
};

}  // namespace engine
