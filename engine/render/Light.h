#pragma once
// Lights. The lit shader uses one directional light (the brightest enabled one)
// plus the ambient colour of RenderSettings. A directional light shines along
// its transform's forward axis.

#include "engine/math/Color.h"
#include "engine/object/Component.h"

namespace engine {

enum class LightType { Spot, Directional, Point, Area };

class Light final : public Behaviour {
public:
    ~Light() override;

    LightType type() const { return type_; }
    void type(LightType t) { type_ = t; }
    const Color& color() const { return color_; }
    void color(const Color& c) { color_ = c; }
    float intensity() const { return intensity_; }
    // Negative and non-finite intensities read as 0.
    void intensity(float v);
    float range() const { return range_; }
    void range(float v) { range_ = v; }
    float spotAngle() const { return spotAngle_; }
    void spotAngle(float v) { spotAngle_ = v; }
    int cullingMask() const { return cullingMask_; }
    void cullingMask(int m) { cullingMask_ = m; }

    // The directional light the lit shader uses this frame, or null.
    static Light* MainDirectional();

protected:
    void OnAttached() override;
    void OnDetaching() override;

private:
    LightType type_ = LightType::Directional;
    Color color_ = Color::white();
    float intensity_ = 1.0f;
    float range_ = 10.0f;
    float spotAngle_ = 30.0f;
    int cullingMask_ = -1;
};

struct RenderSettings {
    // Light that reaches every surface of the lit shader.
    static Color ambientLight();
    static void ambientLight(const Color& c);
    static void ResetForTests();
};

}  // namespace engine
