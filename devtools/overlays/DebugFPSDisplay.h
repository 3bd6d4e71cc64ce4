#pragma once
// Shows the measured frame rate: drawn with the immediate-mode GUI at an
// anchor of the screen (by default centred on the top edge, white, size 40),
// or written into a text component. The rate is that of the last finished
// measuring period (0 until the first ends). Frames allocate nothing: the
// text is rebuilt, in place, only when the rate changes.

#include <cstdint>
#include <memory>
#include <string>

#include "core/device/FrameRateTracker.h"
#include "engine/gui/GUIStyle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/object/Script.h"
#include "engine/ui/Text.h"

namespace TrelkEngine {

class DebugFPSDisplay : public engine::Script {
public:
    static constexpr const char* LOG_TAG = "[DebugFPSDisplay] ";
    static constexpr float FPS_MEASURE_PERIOD_DEFAULT = 0.5f;
    static constexpr std::int32_t FPS_DECIMAL_PLACES_DEFAULT = 0;
    static constexpr engine::TextAnchor FPS_ONGUI_TEXT_POS_DEFAULT = engine::TextAnchor::UpperCenter;
    static constexpr std::int32_t FPS_ONGUI_FONT_SIZE_DEFAULT = 40;
    static engine::Color FPS_ONGUI_TEXT_COLOUR_DEFAULT() { return engine::Color::white(); }

    enum class EDisplayType : std::int32_t { NULL_ = 0, ONGUI = 1, UITEXT = 2, RICHTEXT_3D = 3, RICHTEXT_UI = 4 };

    // The anchor's point in screen fractions, x from the left, y from the top.
    static engine::Vector2 _sOnGuiTextPosNorm(engine::TextAnchor anchor);

    // ---- set by the scene, before the component wakes ----
    float _measurePeriod = FPS_MEASURE_PERIOD_DEFAULT;
    std::int32_t _decimalPlaces = FPS_DECIMAL_PLACES_DEFAULT;  // below 0 counts as 0
    EDisplayType _displayType = EDisplayType::ONGUI;
    engine::TextAnchor _onGuiTextPos = FPS_ONGUI_TEXT_POS_DEFAULT;
    engine::Vector2 _onGuiTextPosAdjustNorm;
    std::int32_t _onGuiFontSize = FPS_ONGUI_FONT_SIZE_DEFAULT;
    engine::Color _onGuiTextColour = FPS_ONGUI_TEXT_COLOUR_DEFAULT();
    // Targets of UITEXT, RICHTEXT_3D and RICHTEXT_UI (all engine UI texts here).
    engine::Ref<engine::Text> _kelvoUIText;
    engine::Ref<engine::Text> _richText3D;
    engine::Ref<engine::Text> _richTextUi;

    // The rate with _decimalPlaces decimals.
    const std::string& _pCurrentFpsString();
    // engine::FormatFloat(rate, "F" + places) written into `out`, reusing its
    // storage: a new rate at every period's end costs no allocation.
    static void FormatReadout(float rate, std::int32_t places, std::string& out);
    const FrameRateTracker* _pFrameRateTracker() const { return _frameRateTracker.get(); }
    // Where the immediate-mode readout is anchored, in GUI pixels.
    engine::Vector2 _pOnGuiPoint() const;
    const engine::GUISkin* _pOnGuiSkin() const { return _onGuiSkin.get(); }

protected:
    void Awake() override;
    void OnLateUpdate() override;
    void OnGUI() override;

private:
    std::unique_ptr<FrameRateTracker> _frameRateTracker;
    std::shared_ptr<engine::GUISkin> _onGuiSkin;
    std::string _fpsText;
    float _fpsTextRate = -1.0f;
    std::int32_t _fpsTextPlaces = -1;
};

}  // namespace TrelkEngine
