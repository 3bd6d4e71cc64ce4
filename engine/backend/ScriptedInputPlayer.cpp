/*
 * Feeds one frame of a script per call: application events go to the World, and touches also drive
 * the GUI pointer through a single chosen finger.
 */
#include "engine/backend/ScriptedInputPlayer.h"

#include "engine/gui/GuiInput.h"
#include "engine/loop/Time.h"
#include "engine/loop/World.h"
#include "engine/platform/Screen.h"

namespace engine {

bool ScriptedInputPlayer::Load(const std::string& path) { return path.empty() || script_.Load(path); }

void ScriptedInputPlayer::PlayNextFrame() {
    if (script_.Finished()) return;
    // The frame counter still holds the frame before, since World::Step has yet to run; hence the
    // + 1.
    script_.Play(Time::frameCount() + 1, [this](ScriptedEventKind kind) {
        World& w = World::Get();
        switch (kind) {
            case ScriptedEventKind::Pause: w.QueueAppEvent(AppEvent::Pause); break;
            case ScriptedEventKind::Resume: w.QueueAppEvent(AppEvent::Resume); break;
            case ScriptedEventKind::FocusLost:
                Input::QueueReleaseAll();
                // Releases the pointer where it stands, as this event brings no position of its
                // own.
                if (guiFinger_ >= 0) GuiInput::PointerButton(false, GuiInput::pointerPosition());
                fingersDown_ = 0;
                guiFinger_ = -1;
                w.QueueAppEvent(AppEvent::FocusLost);
                break;
            case ScriptedEventKind::FocusGained: w.QueueAppEvent(AppEvent::FocusGained); break;
            case ScriptedEventKind::Quit: w.QueueAppEvent(AppEvent::Quit); break;
            default: break;
        }
    }, [this](const ScriptedEvent& e) { DriveGuiPointer(e); });
}

void ScriptedInputPlayer::DriveGuiPointer(const ScriptedEvent& e) {
    // Script positions count from the bottom left; the GUI's from the top left.
    const Vector2 gui{e.position.x, static_cast<float>(Screen::height()) - e.position.y};
    switch (e.kind) {
        case ScriptedEventKind::TouchDown:
            // Fingers 3 then 5 go down: 3 takes the pointer. If 3 lifts, 5 does not inherit it;
            // all fingers must lift first.
            if (fingersDown_++ == 0 && guiFinger_ < 0) {
                guiFinger_ = e.fingerId;
                GuiInput::PointerButton(true, gui);
            }
            break;
        case ScriptedEventKind::TouchMove:
            if (e.fingerId == guiFinger_) GuiInput::PointerMoved(gui);
            break;
        default:  // up or cancelled
            // Stays at zero for a release whose finger was already dropped by FocusLost.
            if (fingersDown_ > 0) --fingersDown_;
            if (e.fingerId == guiFinger_) {
                GuiInput::PointerButton(false, gui);
                guiFinger_ = -1;
            }
            break;
    }
}

}  // namespace engine
