#include "core/extensions/ExtensionsCamera.h"

#include <array>

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/transform/RectTransform.h"
#include "engine/ui/Canvas.h"

namespace TrelkEngine::Extensions {

engine::Rect GetScreenSpaceRect(const engine::RectTransform* rt, bool /*isZeroBottom*/) {
    if (!engine::IsAlive(rt)) {
        engine::Log::Error("[Extensions] GetScreenSpaceRect needs a rect transform");
        return {};
    }
    std::array<engine::Vector3, 4> corners;
    rt->GetWorldCorners(corners);
    // The nearest canvas decides, but whether it draws through a camera is its root's
    // placement: a nested canvas has no mode of its own.
    const engine::Canvas* canvas = rt->GetComponentInParent<engine::Canvas>();
    const engine::Camera* cam = canvas != nullptr ? canvas->eventCamera() : nullptr;
    if (cam != nullptr)
        for (engine::Vector3& c : corners) c = cam->WorldToScreenPoint(c);
    engine::Vector3 min = corners[0], max = corners[0];
    for (const engine::Vector3& c : corners) {
        min = engine::Vector3::Min(min, c);
        max = engine::Vector3::Max(max, c);
    }
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

}  // namespace TrelkEngine::Extensions
