/*
 * Turns SDL events into engine input. Handle splits each event three ways: application events go
 * to the World, pointer, key and text input to GuiInput, and touches, mouse and keys to the sink,
 * which queues them on Input. The mouse's left button and touch fingers share one set of small
 * finger ids. At most one touch finger (guiFinger_) drives the GUI pointer, and while it does the
 * mouse leaves that pointer alone. SetGeometry must have been given the drawable size before
 * finger positions mean anything.
 */
#include "engine/backend/detail/SdlEvents.h"

#include <string>

#include "engine/gui/GuiInput.h"
#include "engine/input/Input.h"
#include "engine/loop/World.h"

namespace engine::detail {
namespace {

// Leaves out untouched when it returns false. Both Enter keys become one GuiKey, and letters other
// than these six reach the GUI only as typed text.
bool GuiKeyOf(SDL_Keycode k, GuiKey& out) {
    switch (k) {
        case SDLK_TAB: out = GuiKey::Tab; return true;
        case SDLK_LEFT: out = GuiKey::LeftArrow; return true;
        case SDLK_RIGHT: out = GuiKey::RightArrow; return true;
        case SDLK_UP: out = GuiKey::UpArrow; return true;
        case SDLK_DOWN: out = GuiKey::DownArrow; return true;
        case SDLK_PAGEUP: out = GuiKey::PageUp; return true;
        case SDLK_PAGEDOWN: out = GuiKey::PageDown; return true;
        case SDLK_HOME: out = GuiKey::Home; return true;
        case SDLK_END: out = GuiKey::End; return true;
        case SDLK_INSERT: out = GuiKey::Insert; return true;
        case SDLK_DELETE: out = GuiKey::Delete; return true;
        case SDLK_BACKSPACE: out = GuiKey::Backspace; return true;
        case SDLK_SPACE: out = GuiKey::Space; return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: out = GuiKey::Enter; return true;
        case SDLK_ESCAPE: out = GuiKey::Escape; return true;
        case SDLK_a: out = GuiKey::A; return true;
        case SDLK_c: out = GuiKey::C; return true;
        case SDLK_v: out = GuiKey::V; return true;
        case SDLK_x: out = GuiKey::X; return true;
        case SDLK_y: out = GuiKey::Y; return true;
        case SDLK_z: out = GuiKey::Z; return true;
        default: return false;
    }
}

// SDL numbers the middle button 2 and the right one 3; here right is 1 and middle is 2. -1 marks a
// button that Handle ignores.
int MouseButtonIndex(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        case SDL_BUTTON_X1: return 3;
        case SDL_BUTTON_X2: return 4;
        default: return -1;
    }
}

}  // namespace

// Works from the key's meaning in the current layout, not its place on the keyboard. Keypad keys
// keep codes of their own, so keypad Enter differs from Return here although the GUI sees them as
// one. An unlisted key gives None, which EngineInputSink::Key drops.
KeyCode KeyCodeOf(SDL_Keycode k) {
    // Printable keys share their ASCII codes with KeyCode.
    if ((k >= SDLK_a && k <= SDLK_z) || (k >= SDLK_0 && k <= SDLK_9)) return static_cast<KeyCode>(k);
    switch (k) {
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_CLEAR: return KeyCode::Clear;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_PAUSE: return KeyCode::Pause;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_QUOTE: return KeyCode::Quote;
        case SDLK_COMMA: return KeyCode::Comma;
        case SDLK_MINUS: return KeyCode::Minus;
        case SDLK_PERIOD: return KeyCode::Period;
        case SDLK_SLASH: return KeyCode::Slash;
        case SDLK_SEMICOLON: return KeyCode::Semicolon;
        case SDLK_EQUALS: return KeyCode::Equals;
        case SDLK_LEFTBRACKET: return KeyCode::LeftBracket;
        case SDLK_BACKSLASH: return KeyCode::Backslash;
        case SDLK_RIGHTBRACKET: return KeyCode::RightBracket;
        case SDLK_BACKQUOTE: return KeyCode::BackQuote;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_KP_0: return KeyCode::Keypad0;
        case SDLK_KP_1: return KeyCode::Keypad1;
        case SDLK_KP_2: return KeyCode::Keypad2;
        case SDLK_KP_3: return KeyCode::Keypad3;
        case SDLK_KP_4: return KeyCode::Keypad4;
        case SDLK_KP_5: return KeyCode::Keypad5;
        case SDLK_KP_6: return KeyCode::Keypad6;
        case SDLK_KP_7: return KeyCode::Keypad7;
        case SDLK_KP_8: return KeyCode::Keypad8;
        case SDLK_KP_9: return KeyCode::Keypad9;
        case SDLK_KP_PERIOD: return KeyCode::KeypadPeriod;
        case SDLK_KP_DIVIDE: return KeyCode::KeypadDivide;
        case SDLK_KP_MULTIPLY: return KeyCode::KeypadMultiply;
        case SDLK_KP_MINUS: return KeyCode::KeypadMinus;
        case SDLK_KP_PLUS: return KeyCode::KeypadPlus;
        case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
        case SDLK_KP_EQUALS: return KeyCode::KeypadEquals;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_INSERT: return KeyCode::Insert;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_PAGEUP: return KeyCode::PageUp;
        case SDLK_PAGEDOWN: return KeyCode::PageDown;
        case SDLK_F1: return KeyCode::F1;
        case SDLK_F2: return KeyCode::F2;
        case SDLK_F3: return KeyCode::F3;
        case SDLK_F4: return KeyCode::F4;
        case SDLK_F5: return KeyCode::F5;
        case SDLK_F6: return KeyCode::F6;
        case SDLK_F7: return KeyCode::F7;
        case SDLK_F8: return KeyCode::F8;
        case SDLK_F9: return KeyCode::F9;
        case SDLK_F10: return KeyCode::F10;
        case SDLK_F11: return KeyCode::F11;
        case SDLK_F12: return KeyCode::F12;
        case SDLK_NUMLOCKCLEAR: return KeyCode::Numlock;
        case SDLK_CAPSLOCK: return KeyCode::CapsLock;
        case SDLK_SCROLLLOCK: return KeyCode::ScrollLock;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RALT: return KeyCode::RightAlt;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_MENU:
        case SDLK_APPLICATION: return KeyCode::Menu;
        default: return KeyCode::None;
    }
}

// Phases are matched by name and not cast, so the two enums need not keep the same order.
void EngineInputSink::Touch(int fingerId, SdlTouchPhase phase, Vector2 position) {
    TouchPhase p = TouchPhase::Moved;
    switch (phase) {
        case SdlTouchPhase::Began: p = TouchPhase::Began; break;
        case SdlTouchPhase::Moved: p = TouchPhase::Moved; break;
        case SdlTouchPhase::Ended: p = TouchPhase::Ended; break;
        case SdlTouchPhase::Canceled: p = TouchPhase::Canceled; break;
    }
    Input::QueueTouch(fingerId, p, position);
}
void EngineInputSink::MouseButton(int button, bool down) { Input::QueueMouseButton(button, down); }
void EngineInputSink::MouseMove(Vector2 position) { Input::QueueMouseMove(position); }
void EngineInputSink::MouseScroll(Vector2 delta) { Input::QueueMouseScroll(delta); }
void EngineInputSink::Key(SDL_Keycode key, bool down) {
    const KeyCode k = KeyCodeOf(key);
    if (k != KeyCode::None) Input::QueueKey(k, down);
}
void EngineInputSink::ReleaseAll() { Input::QueueReleaseAll(); }

// Replaces a size or scale that is not above zero with 1, so positions are never multiplied by
// zero or a negative number.
void SdlEventTranslator::SetGeometry(int width, int height, float scaleX, float scaleY) {
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
    scaleX_ = scaleX > 0.0f ? scaleX : 1.0f;
    scaleY_ = scaleY > 0.0f ? scaleY : 1.0f;
}

// Gives -1 for a finger that is not down, or that ReleaseAll has already dropped.
int SdlEventTranslator::FingerOf(SDL_TouchID touch, SDL_FingerID finger) const {
    auto it = fingers_.find({touch, finger});
    return it == fingers_.end() ? -1 : it->second;
}

// Returns the lowest id held by neither the mouse nor a finger. With the mouse on 0 and a finger
// on 1 it gives 2; once the mouse button is up, the next caller gets 0. The loop ends because only
// finitely many ids are in use.
int SdlEventTranslator::FreeFinger() const {
    for (int id = 0;; ++id) {
        bool used = id == mouseFinger_;
        for (const auto& [k, v] : fingers_) used = used || v == id;
        if (!used) return id;
    }
}

// Forgets every held finger and button at once. Motion or release events that still arrive for a
// dropped finger find no entry in fingers_ and are ignored until it goes down again.
void SdlEventTranslator::ReleaseAll() {
    if (sink_) sink_->ReleaseAll();
    // Tests the two ids before they are reset below; afterwards nothing would show that the
    // pointer was held.
    if (mouseFinger_ >= 0 || guiFinger_ >= 0) GuiInput::PointerButton(false, GuiInput::pointerPosition());
    mouseFinger_ = -1;
    guiFinger_ = -1;
    fingers_.clear();
}

void SdlEventTranslator::Handle(const SDL_Event& e) {
    World& world = World::Get();
    switch (e.type) {
        case SDL_QUIT:
            world.QueueAppEvent(AppEvent::Quit);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            // paused_ is shared with the window cases below, so going to the background and being
            // hidden in a row queue one Pause, and the first event that brings the program back
            // queues one Resume.
            if (!paused_) world.QueueAppEvent(AppEvent::Pause);
            paused_ = true;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            if (paused_) world.QueueAppEvent(AppEvent::Resume);
            paused_ = false;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    if (!paused_) world.QueueAppEvent(AppEvent::Pause);
                    paused_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    if (paused_) world.QueueAppEvent(AppEvent::Resume);
                    paused_ = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    world.QueueAppEvent(AppEvent::FocusGained);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    world.QueueAppEvent(AppEvent::FocusLost);
                    // Keys and fingers held while focus leaves never report their release.
                    ReleaseAll();
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    world.QueueAppEvent(AppEvent::Quit);
                    break;
                default: break;
            }
            break;
        case SDL_MOUSEMOTION: {
            // A mouse event that SDL made from a touch is skipped, because the same touch also
            // arrives as a finger event and would count twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            const Vector2 g = ToGui(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            if (guiFinger_ < 0) GuiInput::PointerMoved(g);
            if (sink_) {
                sink_->MouseMove(GuiToScreen(g));
                // The mouse counts as a finger only while its left button is held; a bare move
                // reaches Input as mouse movement alone.
                if (mouseFinger_ >= 0) sink_->Touch(mouseFinger_, SdlTouchPhase::Moved, GuiToScreen(g));
            }
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            const int button = MouseButtonIndex(e.button.button);
            if (button < 0) break;
            const Vector2 g = ToGui(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            // All five known buttons go to Input as mouse buttons; only the left one continues
            // below.
            if (sink_) sink_->MouseButton(button, down);
            if (button != 0) break;
            // The left button is also a finger and the GUI's pointer.
            if (down && mouseFinger_ < 0) {
                // Usually 0, but with a touch finger already on 0 the mouse becomes finger 1. The
                // id is kept until release, so one press is one touch from Began to Ended.
                mouseFinger_ = FreeFinger();
                if (sink_) sink_->Touch(mouseFinger_, SdlTouchPhase::Began, GuiToScreen(g));
            } else if (!down && mouseFinger_ >= 0) {
                if (sink_) sink_->Touch(mouseFinger_, SdlTouchPhase::Ended, GuiToScreen(g));
                mouseFinger_ = -1;
            }
            // While a touch finger drives the GUI, a click still reaches Input but does not press
            // or release the GUI's pointer.
            if (guiFinger_ < 0) GuiInput::PointerButton(down, g);
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            float x = static_cast<float>(e.wheel.x), y = static_cast<float>(e.wheel.y);
            // SDL reports reversed values under flipped ("natural") scrolling. Negating them gives
            // both settings the same sign: -1 becomes 1.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                x = -x;
                y = -y;
            }
            GuiInput::Wheel(x, y);
            if (sink_) sink_->MouseScroll({x, y});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger ids are looked up together with their touch device, as two devices may use
            // the same number. On a 1920 x 1080 drawable, a touch at 0.5, 0.25 becomes 960, 270
            // below; it is already in drawable pixels, so it does not go through ToGui.
            const auto key = std::make_pair(e.tfinger.touchId, e.tfinger.fingerId);
            // Normalised to the window; the GUI space is the drawable's pixels.
            const Vector2 g{e.tfinger.x * static_cast<float>(width_), e.tfinger.y * static_cast<float>(height_)};
            auto it = fingers_.find(key);
            if (e.type == SDL_FINGERDOWN) {
                // A second down for a finger already held is ignored, so it keeps its id and gets
                // no second Began.
                if (it != fingers_.end()) break;
                const int id = FreeFinger();
                fingers_[key] = id;
                if (sink_) sink_->Touch(id, SdlTouchPhase::Began, GuiToScreen(g));
                // The first finger down with no pointer held drives the GUI.
                if (guiFinger_ < 0 && mouseFinger_ < 0 && fingers_.size() == 1) {
                    // The size was tested after the insert, so 1 means this finger is alone. If
                    // fingers 0 and 1 are down and 0 lifts, a new finger takes id 0 again but not
                    // the pointer, because 1 is still there.
                    guiFinger_ = id;
                    GuiInput::PointerButton(true, g);
                }
            } else if (it != fingers_.end()) {
                const int id = it->second;
                const bool up = e.type == SDL_FINGERUP;
                if (sink_) sink_->Touch(id, up ? SdlTouchPhase::Ended : SdlTouchPhase::Moved, GuiToScreen(g));
                if (id == guiFinger_) {
                    if (up) {
                        GuiInput::PointerButton(false, g);
                        guiFinger_ = -1;
                    } else {
                        GuiInput::PointerMoved(g);
                    }
                }
                // Erased last: FreeFinger may give this id away as soon as the entry is gone, so
                // the Ended touch has to be sent first.
                if (up) fingers_.erase(it);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            const Uint16 mod = e.key.keysym.mod;
            // Sent before the key itself, so the GUI has the current Ctrl, Shift and Alt when a
            // key such as C arrives.
            GuiInput::Modifiers((mod & KMOD_CTRL) != 0, (mod & KMOD_SHIFT) != 0, (mod & KMOD_ALT) != 0);
            GuiKey gk;
            // Repeats are let through here, so holding Backspace or an arrow key goes on acting in
            // a text field.
            if (GuiKeyOf(e.key.keysym.sym, gk)) GuiInput::Key(gk, down);
            // Auto-repeat is text editing's business, not a new key press.
            if (sink_ && !e.key.repeat) sink_->Key(e.key.keysym.sym, down);
            break;
        }
        case SDL_TEXTINPUT:
            // One event may carry several bytes, since SDL sends text as UTF-8. The string copies
            // them out of the event, which the next poll overwrites.
            GuiInput::Text(std::string(e.text.text));
            break;
        default: break;
    }
}

}  // namespace engine::detail
