#pragma once
// Pixel-to-rectangle arithmetic of the screen family. Each refuses a screen
// size that is not positive (before the backend has reported one, or a
// minimised window), so no NaN or infinite anchors reach the layout.

#include <cmath>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace TrelkEngine::detail {

inline bool UsableScreenSize(engine::Vector2 screenSize) {
    return std::isfinite(screenSize.x) && std::isfinite(screenSize.y) && screenSize.x > 0.0f && screenSize.y > 0.0f;
}

// The anchors that make a rectangle cover `safeArea` (pixels) of a screen of `screenSize` pixels.
inline bool SafeAreaAnchors(const engine::Rect& safeArea, engine::Vector2 screenSize, engine::Vector2& anchorMin,
                            engine::Vector2& anchorMax) {
    if (!UsableScreenSize(screenSize)) return false;
    anchorMin = {safeArea.x / screenSize.x, safeArea.y / screenSize.y};
    anchorMax = {(safeArea.x + safeArea.width) / screenSize.x, (safeArea.y + safeArea.height) / screenSize.y};
    return true;
}

// A pixel position scaled into a rectangle of `rectSize` units spanning the screen.
inline bool ScaleToRect(engine::Vector2 pixels, engine::Vector2 rectSize, engine::Vector2 screenSize,
                        engine::Vector2& scaled) {
    if (!UsableScreenSize(screenSize)) return false;
    scaled = {rectSize.x * pixels.x / screenSize.x, rectSize.y * pixels.y / screenSize.y};
    return true;
}

}  // namespace TrelkEngine::detail
