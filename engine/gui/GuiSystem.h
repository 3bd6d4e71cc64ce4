#pragma once
// Runs the immediate-mode GUI in the frame. Install joins the Gui phase: each
// frame it starts a Dear ImGui frame sized to the screen, applies GuiInput,
// calls every script's OnGUI (World::DispatchOnGUI), and hands the resulting
// triangles to the render pass (or just counts them on the null device).
// Without Install, the loop calls OnGUI directly and GUI controls do nothing.

namespace engine {

class GuiSystem {
public:
    static void Install();
    static void Uninstall();
    static bool installed();
    // True when the pointer is over a GUI control or one holds it, or the GUI holds the
    // pointer exclusively (game input may ignore it).
    static bool wantsPointer();
    // While set (a modal GUI such as the developer menu is open), the UI's default touch
    // source reports no touches, so nothing under the GUI is pressed or dragged.
    static void pointerExclusive(bool exclusive);
    static bool pointerExclusive();
    // Vertices the last GUI frame produced.
    static int lastVertexCount();

    // One GUI frame (the Gui hook; public for tests that drive it directly).
    static void RunFrame(float unscaledDelta);
    static void ResetForTests();
};

}  // namespace engine
