#include "devtools/overlays/DebugFPSDisplay.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/gui/GUI.h"
#include "engine/platform/Screen.h"
#include "engine/text/Culture.h"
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
        FormatReadout(rate, places, _fpsText);
        _fpsTextRate = rate;
        _fpsTextPlaces = places;
    }
    return _fpsText;
}

void DebugFPSDisplay::FormatReadout(float rate, std::int32_t places, std::string& out) {
    places = std::clamp(places, 0, 15);
    // The engine's fixed form is to_chars' correctly rounded digits with the
    // culture's decimal separator; its general formatter takes a heap buffer
    // per call. A rate is never negative: signs and non-finite values go the
    // general way.
    char buf[64];  // a float has at most 39 integer digits, then the point and 15 decimals
    const auto r = std::to_chars(buf, buf + sizeof buf, rate, std::chars_format::fixed, places);
    if (std::signbit(rate) || !std::isfinite(rate) || r.ec != std::errc()) {
        out = engine::FormatFloat(rate, "F" + std::to_string(places));
        return;
    }
    const std::string& separator = engine::Culture::Current().decimalSeparator;
    out.clear();
    for (const char* c = buf; c != r.ptr; ++c) {
        if (*c == '.') out += separator;
        else out += *c;
    }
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
