#pragma once
// A polyline drawn as a flat strip that faces the camera, its width and colour
// going from the start values at the first point to the end values at the last.
// Points are in world space, or in the object's space when useWorldSpace is off.
// Without a material it draws with "Sprites/Default" (vertex colours, blended).

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

class Camera;
struct ImmediateVertex;

class LineRenderer final : public Renderer {
public:
    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Negative counts read as 0; new points are at the origin.
    void positionCount(int n);
    // Out-of-range indices are ignored (with an error) / read as zero.
    void SetPosition(int index, const Vector3& p);
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& points);
    const std::vector<Vector3>& positions() const { return positions_; }

    float startWidth() const { return startWidth_; }
    void startWidth(float w) { startWidth_ = w; }
    float endWidth() const { return endWidth_; }
    void endWidth(float w) { endWidth_ = w; }
    float widthMultiplier() const { return widthMultiplier_; }
    void widthMultiplier(float m) { widthMultiplier_ = m; }
    const Color& startColor() const { return startColor_; }
    void startColor(const Color& c) { startColor_ = c; }
    const Color& endColor() const { return endColor_; }
    void endColor(const Color& c) { endColor_ = c; }
    bool useWorldSpace() const { return useWorldSpace_; }
    void useWorldSpace(bool v) { useWorldSpace_ = v; }
    bool loop() const { return loop_; }
    void loop(bool v) { loop_ = v; }

    Bounds localBounds() const override;
    const LineRenderer* asLineRenderer() const override { return this; }
    // Appends the strip as triangles in world space facing `camera`; false when there is none.
    bool BuildStrip(const Camera& camera, std::vector<ImmediateVertex>& out) const;

private:
    std::vector<Vector3> positions_;
    float startWidth_ = 1.0f;
    float endWidth_ = 1.0f;
    float widthMultiplier_ = 1.0f;
    Color startColor_ = Color::white();
    Color endColor_ = Color::white();
    bool useWorldSpace_ = true;
    bool loop_ = false;
};

}  // namespace engine
