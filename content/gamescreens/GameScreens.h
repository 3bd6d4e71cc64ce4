#pragma once
// The game's screens as resource templates, loaded through the screen
// facade's LoadScreenPrefab, and the task volumes a level places.
//
// Templates (each instance is named as its template): "ScreenFrontEnd" (the
// title and the Play button), "ScreenHUD" (the touch controls in its
// controls container), "ScreenInitialLoading" ("Loading…"),
// "ScreenLayerTaskStart" (the task number and two description lines) and
// "ScreenLayerTaskComplete" ("TASK n" and Continue). Layouts are authored for
// 1280 x 720 and scaled with the facade's canvases.

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

inline constexpr const char* kScreenFrontEndTemplate = "ScreenFrontEnd";
inline constexpr const char* kScreenHUDTemplate = "ScreenHUD";
inline constexpr const char* kScreenInitialLoadingTemplate = "ScreenInitialLoading";
inline constexpr const char* kScreenLayerTaskStartTemplate = "ScreenLayerTaskStart";
inline constexpr const char* kScreenLayerTaskCompleteTemplate = "ScreenLayerTaskComplete";

namespace gamescreens {

// ---- draw order (canvas sorting) ----
// Full screens of the main flow.
inline constexpr int kFullScreenDepth = 0;
// The task-start popup sits over the HUD; the task-complete popup over that.
inline constexpr int kTaskStartDepth = 50;
inline constexpr int kTaskCompleteDepth = 60;
// The loading screen covers everything while the app starts.
inline constexpr int kInitialLoadingDepth = 200;

// ---- texts ----
inline constexpr const char* kTitleText = "KELVO";
inline constexpr const char* kPlayText = "PLAY";
inline constexpr const char* kTaskStartCaption = "NEW TASK";
inline constexpr const char* kTaskCompleteCaption = "COMPLETE";
inline constexpr const char* kContinueText = "CONTINUE";
inline constexpr const char* kLoadingText = "Loading…";

// ---- sizes (UI units of the 1280 x 720 layout) ----
inline constexpr int kTitleFontSize = 150;
inline constexpr engine::Vector2 kPlayButtonSize{380.0f, 120.0f};
inline constexpr int kPlayFontSize = 60;
inline constexpr engine::Vector2 kTaskStartPanelSize{720.0f, 250.0f};
inline constexpr engine::Vector2 kTaskCompletePanelSize{620.0f, 340.0f};
inline constexpr engine::Vector2 kContinueButtonSize{300.0f, 84.0f};
inline constexpr int kCaptionFontSize = 30;
inline constexpr int kTaskNumberFontSize = 72;
inline constexpr int kDescFontSize = 30;
inline constexpr int kButtonFontSize = 38;
inline constexpr int kLoadingFontSize = 56;

// ---- colours ----
inline constexpr engine::Color kTextColor{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color kTitleColor{1.0f, 0.86f, 0.35f, 1.0f};
inline constexpr engine::Color kCaptionColor{0.55f, 0.85f, 1.0f, 1.0f};
inline constexpr engine::Color kPanelColor{0.06f, 0.08f, 0.12f, 0.82f};
inline constexpr engine::Color kButtonColor{0.16f, 0.62f, 0.32f, 1.0f};
// Behind the task-complete popup: the level stays visible but dimmed.
inline constexpr engine::Color kDimColor{0.0f, 0.0f, 0.0f, 0.45f};
inline constexpr engine::Color kLoadingBackgroundColor{0.04f, 0.05f, 0.08f, 1.0f};

}  // namespace gamescreens

// Registers the five templates above.
void RegisterGameScreenTemplates();

// A task-start volume (a trigger box of `size` at `pos`, world when parent is
// null, else local): the first collider in shows task `number` with its lines.
engine::GameObject* MakeTaskStartVolume(engine::Transform* parent, engine::Vector3 pos, engine::Vector3 size,
                                        int number, std::string line1, std::string line2);
// A task-complete volume: the first collider in freezes the player and shows "TASK n".
engine::GameObject* MakeTaskCompleteVolume(engine::Transform* parent, engine::Vector3 pos, engine::Vector3 size,
                                           int number);

}  // namespace content
