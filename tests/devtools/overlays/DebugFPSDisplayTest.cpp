// The frame-rate display: its readout, decimals, anchors and text targets.
#include <gtest/gtest.h>

#include "devtools/overlays/DebugFPSDisplay.h"
#include "engine/gui/GuiSystem.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/text/Culture.h"
#include "engine/text/NumberText.h"
#include "engine/ui/UI.h"
#include "tests/support/EngineFixture.h"

using TrelkEngine::DebugFPSDisplay;

namespace {

// Supplies a fixed screen, a render device that draws nothing and a constant frame time, so
// readouts and positions can be given as exact numbers.
class DebugFPSDisplayTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // At this size an offset of 0.05 is 50 across and 30 down.
        engine::Screen::SetSize(1000, 600);
        engine::RenderSystem::Install(std::make_unique<engine::NullRenderDevice>());
        engine::GuiSystem::Install();
        // 1/64 has an exact binary form, so 32 frames add up to exactly half a second. A step such
        // as 1/60 would gather rounding errors and could move the end of the period by a frame.
        SetFrameTime(1.0 / 64.0);
    }
    // A display configured by `set` before it wakes (as a scene would).
    DebugFPSDisplay* Make(const std::function<void(DebugFPSDisplay&)>& set = nullptr) {
        engine::GameObject* go = engine::GameObject::Create("Fps");
        // Adding the component to an inactive object delays its wake until SetActive(true), when
        // the settings are already in place.
        go->SetActive(false);
        auto* d = go->AddComponent<DebugFPSDisplay>();
        if (set) set(*d);
        go->SetActive(true);
        return d;
    }
};

TEST_F(DebugFPSDisplayTest, TheDefaultReadoutIsAWholeNumberAtTheTopCentre) {
    DebugFPSDisplay* d = Make();
    EXPECT_EQ(d->_pCurrentFpsString(), "0");  // before the first period ends
    // 40 frames last 0.625 s, which is past the first half-second period but short of the second,
    // so the text comes from the first period alone.
    Step(40);
    // 33 / 0.5 = 66, not the nominal 64.
    EXPECT_EQ(d->_pCurrentFpsString(), "66");  // 33 frames in the first half second
    EXPECT_EQ(d->_pOnGuiPoint(), engine::Vector2(500.0f, 0.0f));
    EXPECT_EQ(d->_pOnGuiSkin()->label.fontSize, 40);
    EXPECT_EQ(d->_pOnGuiSkin()->label.alignment, engine::TextAnchor::UpperCenter);
    EXPECT_EQ(d->_pOnGuiSkin()->label.normal.textColor, engine::Color::white());
    EXPECT_GT(engine::GuiSystem::lastVertexCount(), 0);
}

// The point is the anchor's place on the screen plus the offset scaled by the screen size.
// LowerRight starts at (1000, 600), and -0.05 of each side gives (950, 570). A negative number of
// places is treated as 0.
TEST_F(DebugFPSDisplayTest, DecimalsAndAnchorsFollowTheSettings) {
    struct Case {
        int places;
        engine::TextAnchor anchor;
        engine::Vector2 adjust;
        const char* text;
        engine::Vector2 point;
    };
    const Case cases[] = {
        {2, engine::TextAnchor::LowerRight, {-0.05f, -0.05f}, "66.00", {950.0f, 570.0f}},
        {-3, engine::TextAnchor::MiddleLeft, {0.0f, 0.0f}, "66", {0.0f, 300.0f}},
        {1, engine::TextAnchor::UpperLeft, {0.1f, 0.0f}, "66.0", {100.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        DebugFPSDisplay* d = Make([&](DebugFPSDisplay& s) {
            s._decimalPlaces = c.places;
            s._onGuiTextPos = c.anchor;
            s._onGuiTextPosAdjustNorm = c.adjust;
        });
        Step(40);
        EXPECT_EQ(d->_pCurrentFpsString(), c.text) << c.places;
        EXPECT_NEAR(d->_pOnGuiPoint().x, c.point.x, 1e-3f);
        EXPECT_NEAR(d->_pOnGuiPoint().y, c.point.y, 1e-3f);
        EXPECT_EQ(d->_pOnGuiSkin()->label.alignment, c.anchor);
        // Removes this case's display at once, so the next one runs alone and counts from its own
        // first frame.
        engine::Object::DestroyImmediate(d->gameObject());
    }
}

// The readout is the engine's "F" form (rounding, decimals, the culture's
// separator), written without a heap buffer.
TEST_F(DebugFPSDisplayTest, TheReadoutTextIsTheEnginesFixedForm) {
    engine::CultureInfo comma = engine::Culture::Current();
    comma.decimalSeparator = ",";
    // Both cultures are copied into the list before the loop replaces the current one.
    for (const engine::CultureInfo& culture : {engine::Culture::Current(), comma}) {
        engine::Culture::SetCurrent(culture);
        // The values include exact ties (0.125 at two places, 59.5 at none), 2.675, whose float
        // lies just below the tie, a negative zero, and a number with 39 digits before the
        // separator.
        for (const float rate : {0.0f, -0.0f, 0.125f, 2.675f, 59.5f, 60.0f, 62.0f, 1234.5678f, 3.4e38f, -1.0f})
            for (const int places : {0, 1, 2, 15}) {
                // Old content shows that the function replaces the string and does not append to
                // it.
                std::string text = "left over";
                DebugFPSDisplay::FormatReadout(rate, places, text);
                EXPECT_EQ(text, engine::FormatFloat(rate, "F" + std::to_string(places)))
                    << rate << " F" << places << " " << culture.decimalSeparator;
            }
    }
}

TEST_F(DebugFPSDisplayTest, TextTargetsGetTheReadoutAndAMissingOneIsSkipped) {
    engine::GameObject* canvas = engine::UI::CreateObject("Label");
    auto* label = canvas->AddComponent<engine::Text>();
    DebugFPSDisplay* d = Make([&](DebugFPSDisplay& s) {
        s._displayType = DebugFPSDisplay::EDisplayType::UITEXT;
        s._kelvoUIText = label;
    });
    Step(40);
    EXPECT_EQ(label->text(), "66");
    // This display has no text object assigned for its chosen type, so its updates must get by
    // without one.
    DebugFPSDisplay* none = Make([](DebugFPSDisplay& s) { s._displayType = DebugFPSDisplay::EDisplayType::RICHTEXT_UI; });
    // Two frames end well before the first period does, so the readout is still the initial one.
    Step(2);
    EXPECT_EQ(none->_pCurrentFpsString(), "0");
    (void)d;
}

}  // namespace
