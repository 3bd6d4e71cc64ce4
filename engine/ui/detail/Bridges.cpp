#include "engine/ui/detail/Bridges.h"

// Until the renderer's cameras and sprites are part of the engine there is
// nothing to reach through: camera canvases act as overlays and images draw
// as solid rectangles.

namespace engine::ui_bridge {

bool ScreenPointToRay(const Camera*, Vector2, Ray&) { return false; }
bool WorldToScreenPoint(const Camera*, const Vector3&, Vector3&) { return false; }
bool CanvasPlacement(const Camera*, float, Vector2, Vector3&, Quaternion&, float&) { return false; }
bool SpriteInfo(const Sprite*, Vector2&, Rect&) { return false; }

}  // namespace engine::ui_bridge
