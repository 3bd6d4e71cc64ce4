// ScreenBase: the parts that touch the UI toolkit (canvas, canvas group, safe rect).
// TEMPORARY until the UI module lands on main.
#include "shell/screens/ScreenBase.h"

namespace TrelkEngine {

void ScreenBase::Awake() {}
engine::Canvas* ScreenBase::_pCanvas() const { return nullptr; }
float ScreenBase::_pAlpha() const { return 1.0f; }
void ScreenBase::_pAlpha(float) {}
void ScreenBase::ApplyCanvasDepth() {}
engine::Rect ScreenBase::GetSafeArea() const { return {}; }
void ScreenBase::ApplySafeArea(const engine::Rect&) {}
void ScreenBase::RefeshScreenSafe() {}
engine::RectTransform* ScreenBase::_pScreenSafeRect() const { return nullptr; }

}  // namespace TrelkEngine

#include "shell/screens/ScreenBaseProject.h"
namespace TrelkEngine {
engine::Vector2 ScreenBaseProject::_pMousePosition() const { return {}; }
}  // namespace TrelkEngine
