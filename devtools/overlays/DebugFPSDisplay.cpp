#include "devtools/overlays/DebugFPSDisplay.h"

#include <algorithm>

#include "engine/gui/GUI.h"
#include "engine/platform/Screen.h"
#include "engine/text/NumberText.h"

namespace TrelkEngine {

engine::Vector2 DebugFPSDisplay::_sOnGuiTextPosNorm(engine::TextAnchor anchor) {
    const int a = static_cast<int>(anchor);
    return {static_cast<float>(a % 3) * 0.5f, static_cast<float>(a / 3) * 0.5f};
}

void DebugFPSDisplay::Awake() {
    _frameRateTracker = std::make_unique<FrameRateTracker>(_measurePeriod);
    _frameRateTracker->Reset();
    _onGuiSkin = engine::GUISkin::CreateDefault();
    _onGuiSkin->label.fontSize = _onGuiFontSize;
    _onGuiSkin->label.alignment = _onGuiTextPos;
    _onGuiSkin->label.normal.textColor = _onGuiTextColour;
}

const std::string& DebugFPSDisplay::_pCurrentFpsString() {
    const float rate = _frameRateTracker ? _frameRateTracker->_pCurrentFps() : 0.0f;
    const std::int32_t places = std::clamp(_decimalPlaces, 0, 15);
    if (rate != _fpsTextRate || places != _fpsTextPlaces) {
        char format[4] = {'F', 0, 0, 0};
        if (places < 10) format[1] = static_cast<char>('0' + places);
        else format[1] = '1', format[2] = static_cast<char>('0' + places - 10);
        _fpsText = engine::FormatFloat(rate, format);
        _fpsTextRate = rate;
        _fpsTextPlaces = places;
    }
    return _fpsText;
}

void DebugFPSDisplay::OnLateUpdate() {
    if (!_frameRateTracker) return;
    _frameRateTracker->Update();
    engine::Text* target = nullptr;
    switch (_displayType) {
        case EDisplayType::UITEXT: target = _kelvoUIText.get(); break;
        case EDisplayType::RICHTEXT_3D: target = _richText3D.get(); break;
        case EDisplayType::RICHTEXT_UI: target = _richTextUi.get(); break;
        default: return;
    }
    if (!target) return;
    const std::string& text = _pCurrentFpsString();
    if (target->text() != text) target->text(text);
}

engine::Vector2 DebugFPSDisplay::_pOnGuiPoint() const {
    const engine::Vector2 n = _sOnGuiTextPosNorm(_onGuiTextPos) + _onGuiTextPosAdjustNorm;
    return {n.x * static_cast<float>(engine::Screen::width()), n.y * static_cast<float>(engine::Screen::height())};
}

void DebugFPSDisplay::OnGUI() {
    if (_displayType != EDisplayType::ONGUI || !_onGuiSkin) return;
    engine::GUISkin* previous = engine::GUI::skin();
    engine::GUI::skin(_onGuiSkin.get());
    const engine::Vector2 p = _pOnGuiPoint();
    // A rect of no size: the label style's alignment places the text around the point.
    engine::GUI::Label({p.x, p.y, 0.0f, 0.0f}, _pCurrentFpsString());
    engine::GUI::skin(previous);
}

}  // namespace TrelkEngine
