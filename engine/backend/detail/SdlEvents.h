#pragma once
// Turns SDL events into the engine's: app events for the world, pointer, keys
// and text for the GUI, and touches, mouse and keys for an input sink. Kept
// apart from the window so it can be driven with made-up events in tests.
// Backend module use only.

#include <SDL2/SDL.h>

#include <map>
#include <utility>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine::detail {

enum class SdlTouchPhase { Began, Moved, Ended, Canceled };

// Where touches, mouse and keys go (engine input).
class SdlInputSink {
public:
    virtual ~SdlInputSink() = default;
    // Positions in pixels, origin bottom-left.
    virtual void Touch(int fingerId, SdlTouchPhase phase, Vector2 position) = 0;
    virtual void MouseButton(int button, bool down) = 0;  // 0 left, 1 right, 2 middle
    virtual void MouseMove(Vector2 position) = 0;
    virtual void MouseScroll(Vector2 delta) = 0;
    virtual void Key(SDL_Keycode key, bool down) = 0;
    // Focus went away: everything held is let go.
    virtual void ReleaseAll() = 0;
};

// The sink of the window: the engine's input queue (Input::Queue*).
class EngineInputSink final : public SdlInputSink {
public:
    void Touch(int fingerId, SdlTouchPhase phase, Vector2 position) override;
    void MouseButton(int button, bool down) override;
    void MouseMove(Vector2 position) override;
    void MouseScroll(Vector2 delta) override;
    void Key(SDL_Keycode key, bool down) override;
    void ReleaseAll() override;
};

// The engine key of an SDL key (KeyCode::None when there is none).
KeyCode KeyCodeOf(SDL_Keycode key);

class SdlEventTranslator {
public:
    // Drawable size, and drawable pixels per window unit on each axis.
    void SetGeometry(int width, int height, float scaleX, float scaleY);
    void SetSink(SdlInputSink* sink) { sink_ = sink; }
    void Handle(const SDL_Event& e);

    bool paused() const { return paused_; }
    // The finger id a held touch got, or -1.
    int FingerOf(SDL_TouchID touch, SDL_FingerID finger) const;

private:
    int FreeFinger() const;
    // Window units, origin top-left -> drawable pixels, origin top-left (the GUI's space).
    Vector2 ToGui(float x, float y) const { return {x * scaleX_, y * scaleY_}; }
    Vector2 GuiToScreen(Vector2 g) const { return {g.x, static_cast<float>(height_) - g.y}; }
    void ReleaseAll();

    SdlInputSink* sink_ = nullptr;
    int width_ = 1, height_ = 1;
    float scaleX_ = 1.0f, scaleY_ = 1.0f;
    bool paused_ = false;
    int mouseFinger_ = -1;
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers_;
    int guiFinger_ = -1;  // the finger that drives the GUI pointer
};

}  // namespace engine::detail
