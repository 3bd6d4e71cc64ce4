// ScreenBase and ScreenBaseProject: the parts that touch the UI toolkit and the
// screen (canvas, canvas group, safe rectangle, pointer position).
#include "shell/screens/ScreenBase.h"
#include "shell/screens/ScreenBaseProject.h"

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/transform/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "shell/screens/detail/ScreenSpace.h"

namespace TrelkEngine {

namespace {
engine::Vector2 ScreenSize() {
    // Read anew on every call, so a resize shows up in the next safe area or pointer calculation.
    return {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}
}  // namespace

void ScreenBase::Awake() {
    // A canvas assigned beforehand is kept and its sorting order is not written here; only one
    // found on this object receives the stored depth.
    if (!_canvas.get()) {
        engine::Canvas* canvas = GetComponent<engine::Canvas>();
        _canvas = canvas;
        if (canvas) canvas->sortingOrder(_uguiScreenDepth);
    }
    _panel = GetComponent<engine::CanvasGroup>();
}

engine::Canvas* ScreenBase::_pCanvas() const { return _canvas.get(); }

float ScreenBase::_pAlpha() const {
    const engine::CanvasGroup* panel = _panel.get();
    // Without a canvas group the screen reads as fully opaque, and the setter below drops its
    // value, so setting 0.5 still reads back 1.
    return panel ? panel->alpha() : 1.0f;
}

void ScreenBase::_pAlpha(float value) {
    if (engine::CanvasGroup* panel = _panel.get()) panel->alpha(value);
}

void ScreenBase::ApplyCanvasDepth() {
    // With no canvas yet, the depth stays in _uguiScreenDepth, and Awake passes it to the canvas
    // it finds.
    if (engine::Canvas* canvas = _canvas.get()) canvas->sortingOrder(_uguiScreenDepth);
}

engine::RectTransform* ScreenBase::_pScreenSafeRect() const { return _screenSafeRect.get(); }

engine::Rect ScreenBase::GetSafeArea() const { return engine::Screen::safeArea(); }

void ScreenBase::ApplySafeArea(const engine::Rect& rect) {
    engine::RectTransform* safe = _screenSafeRect.get();
    // Leaves before _lastSafeArea is stored, so a rectangle assigned later is still fitted by the
    // next refresh that sees a differing area.
    if (!safe) return;
    engine::Vector2 anchorMin, anchorMax;
    // Not stored while the screen size is unknown, so the next refresh tries again.
    if (!detail::SafeAreaAnchors(rect, ScreenSize(), anchorMin, anchorMax)) return;
    // Holds the area in device pixels, not the anchors, because RefeshScreenSafe compares it with
    // the device value to skip needless anchor writes.
    _lastSafeArea = rect;
    safe->SetAnchors(anchorMin, anchorMax);
}

void ScreenBase::RefeshScreenSafe() {
    const engine::Rect area = GetSafeArea();
    if (area != _lastSafeArea) ApplySafeArea(area);
}

engine::Vector2 ScreenBaseProject::_pMousePosition() const {
    // Gives null when the transform is not a RectTransform; the result is then zero, which callers
    // can't tell from a pointer really at the origin.
    const auto* rect = dynamic_cast<const engine::RectTransform*>(transform());
    const engine::Vector3 mouse = engine::Input::mousePosition();
    engine::Vector2 scaled;
    if (!rect || !detail::ScaleToRect({mouse.x, mouse.y}, rect->rect().size(), ScreenSize(), scaled)) return {};
    return scaled;
}

}  // namespace TrelkEngine
