#pragma once
// The retained-mode UI toolkit: the module's entry points.
//
// Each frame, in FramePhase::PlatformEvents, every canvas is laid out (scaler,
// root rectangles, the screen mapping of every rectangle, what draws and what
// is hit, in order) and the current event system delivers pointer events.
// The renderer then collects the frame's quads (BuildDrawList, registered as
// a UIDrawList source), which lays out again first if the frame's updates
// changed anything, so those changes are drawn.
//
// What is drawn is retained: each graphic keeps its quads until something
// they were built from changes, and the renderer gets the frame's vertices
// as a mesh that is rewritten only where it changed.
//
// UI objects carry a RectTransform from the start: make them with CreateObject.
//
// Index of the module (one class per header):
//   Canvas, CanvasScaler, CanvasGroup      canvases, scaling, group alpha and blocking
//   Graphic, Image, Text, Font             what draws; rich text with link boxes
//   RectMask2D                             rectangular clipping with soft edges
//   Selectable, Button, Toggle             interactive controls with colour tint
//   ScrollRect                             scroll views
//   EventSystem, EventData, EventInterfaces, ExecuteEvents
//                                          pointer events and their delivery
//   GraphicRaycaster                       per-canvas hit testing
//   TouchSource, InputModule               touches (through a replaceable source) to events
//   EventTrigger                           per-event callbacks bound in scene content
//   RectTransformUtility                   screen, local and world conversions

#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/render/UIDrawList.h"

namespace engine {

class GameObject;
class Transform;
class RectTransform;
struct RaycastResult;

struct UI {
    // A new active object with a RectTransform, under `parent` (local values kept).
    static GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // The same, returning the rectangle.
    static RectTransform* CreateRect(std::string name, Transform* parent = nullptr);

    // The screen the canvases fill, in pixels (engine::Screen's size).
    static Vector2 screenSize();

    // Lays out every canvas now (the frame does this on its own).
    static void Layout();
    // Every raycast target under a screen point, topmost first. Uses the last layout.
    static void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results);
    // Appends the frame's quads in drawing order (laying out first where something
    // changed). The renderer collects them through the UIDrawList source the UI
    // registers; a list that accepts meshes gets the kept mesh instead of quads.
    static void BuildDrawList(UIDrawList& out);

    // Registers the frame hooks once per world (UI components call it when attached).
    static void EnsureFrameHooks();
};

}  // namespace engine
