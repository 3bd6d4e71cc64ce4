#include "engine/backend/ScriptedInputPlayer.h"

#include "engine/loop/Time.h"
#include "engine/loop/World.h"

namespace engine {

bool ScriptedInputPlayer::Load(const std::string& path) { return path.empty() || script_.Load(path); }

void ScriptedInputPlayer::PlayNextFrame() {
    if (script_.Finished()) return;
    script_.Play(Time::frameCount() + 1, [](ScriptedEventKind kind) {
        World& w = World::Get();
        switch (kind) {
            case ScriptedEventKind::Pause: w.QueueAppEvent(AppEvent::Pause); break;
            case ScriptedEventKind::Resume: w.QueueAppEvent(AppEvent::Resume); break;
            case ScriptedEventKind::FocusLost:
                Input::QueueReleaseAll();
                w.QueueAppEvent(AppEvent::FocusLost);
                break;
            case ScriptedEventKind::FocusGained: w.QueueAppEvent(AppEvent::FocusGained); break;
            case ScriptedEventKind::Quit: w.QueueAppEvent(AppEvent::Quit); break;
            default: break;
        }
    });
}

}  // namespace engine
