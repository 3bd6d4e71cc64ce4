#pragma once
// The showcase's right-hand column: the framework's UI services on the
// engine's UI (kelvo --scene Showcase).
//
//   focus row   three buttons and a focus frame; the arrow keys move the focus
//               (a d-pad focus navigator the showcase owns), Return taps the
//               focused button through the simulated-tap service
//   hold bar    an analogue button: hold it and the bar fills along a curve,
//               let go and it drains
//   links       a rich-text line with an https link (opened by the desktop
//               opener) and a file: link (refused with a warning)
//   rows        a pooled list of 1,000 numbered rows; only a screenful of row
//               objects exists, reused as it scrolls
//
// Rects are screen pixels at the reference size, origin bottom-left, all in
// the right half of the screen, clear of the places the window tests sample.

#include "engine/math/Rect.h"

namespace engine {
class Transform;
}

namespace content {

inline constexpr engine::Rect kShowcaseFocusRowRect = {880.0f, 620.0f, 360.0f, 40.0f};
inline constexpr engine::Rect kShowcaseHoldButtonRect = {880.0f, 560.0f, 100.0f, 40.0f};
inline constexpr engine::Rect kShowcaseHoldBarRect = {996.0f, 570.0f, 244.0f, 20.0f};
inline constexpr engine::Rect kShowcaseLinksRect = {880.0f, 516.0f, 360.0f, 32.0f};
inline constexpr engine::Rect kShowcaseRowsRect = {880.0f, 180.0f, 280.0f, 320.0f};
// The hold bar fills over this long while held and drains over this long after.
inline constexpr float kShowcaseHoldFillSeconds = 1.0f;
inline constexpr float kShowcaseHoldDrainSeconds = 0.6f;
inline constexpr int kShowcaseRowCount = 1000;
inline constexpr float kShowcaseRowHeight = 28.0f;
inline constexpr int kShowcaseRowPoolSize = 16;
inline constexpr const char* kShowcaseHttpsLink = "https://example.org/kelvo";
inline constexpr const char* kShowcaseFileLink = "file:///etc/hosts";
inline constexpr const char* kShowcaseRowsPath = "Canvas/Services/Rows";
inline constexpr const char* kShowcaseFocusPath = "Canvas/Services/Focus";
inline constexpr const char* kShowcaseRowTemplate = "ShowcaseRow";

// Builds the column under the showcase's canvas (which covers the screen).
void BuildShowcaseServices(engine::Transform* canvas);
// The row template the pooled list clones.
void RegisterShowcaseServiceTemplates();

}  // namespace content
