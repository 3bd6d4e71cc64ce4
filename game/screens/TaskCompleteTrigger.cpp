#include "game/screens/TaskCompleteTrigger.h"

#include <string>

#include "core/patterns/Facades.h"
#include "engine/log/Log.h"
#include "game/player/Player.h"
#include "game/player/Torso.h"
#include "game/screens/ScreenHUD.h"
#include "game/screens/ScreenLayerTaskComplete.h"
#include "shell/screens/ScreenFacade.h"

namespace game {

namespace {

Torso* PlayerTorso() {
    Player* player = Player::_pInstance();
    return player ? player->_pTorso() : nullptr;
}

void SetHudControls(bool enabled) {
    if (ScreenHUD* hud = ScreenHUD::_pInstance()) hud->SetControlsEnabledState(enabled);
}

}  // namespace

engine::BoxCollider* TaskCompleteTrigger::_pCollider() {
    if (!_collider) _collider = GetComponent<engine::BoxCollider>();
    return _collider.get();
}

void TaskCompleteTrigger::OnTriggerEnter(engine::Collider*) {
    if (_isTriggered) return;
    _isTriggered = true;
    ScreenLayerTaskComplete* layer = ScreenLayerTaskComplete::_pInstance();
    TrelkEngine::ScreenFacade* facade = TrelkEngine::Facades<TrelkEngine::ScreenFacade>::Instance();
    if (!layer || !facade) {
        engine::Log::Error(std::string(LOG_TAG) + "No task-complete popup or screen facade; the task shows nothing",
                           this);
        return;
    }
    // Configuring a popup that already shows would take over another task's
    // Continue, and that task's lock would stand for good.
    if (layer->_pScreenFlow() != nullptr) {
        engine::Log::Warning(std::string(LOG_TAG) + "The task-complete popup is showing already; task " +
                                 std::to_string(_taskNumber) + " shows nothing",
                             this);
        return;
    }
    if (Torso* torso = PlayerTorso()) torso->RequestPositionLocked(this, true);
    SetHudControls(false);
    if (!ShowPopup(layer, facade)) OnContinue();
}

bool TaskCompleteTrigger::ShowPopup(ScreenLayerTaskComplete* layer, TrelkEngine::ScreenFacade* facade) {
    // The callback may outlive this volume (a level load while the popup shows).
    engine::Ref<TaskCompleteTrigger> self(this);
    layer->Configure(_taskNumber, [self] {
        if (TaskCompleteTrigger* t = self.get())
            t->OnContinue();
        else
            SetHudControls(true);
    });
    const std::size_t flowsBefore = facade->_pActiveScreenFlows().size();
    facade->ShowPopupOverlay(layer);
    // A refused popup takes no flow (the facade has logged why): without the
    // popup there is no Continue, so control is handed back at once.
    if (facade->_pActiveScreenFlows().size() > flowsBefore || layer->_pScreenFlow() != nullptr) return true;
    layer->_OnContinue = nullptr;
    return false;
}

void TaskCompleteTrigger::OnDestroy() {
    // Gone before Continue (a level load): its lock must not outlive it.
    if (_isTriggered)
        if (Torso* torso = PlayerTorso()) torso->RequestPositionLocked(this, false);
}

void TaskCompleteTrigger::OnContinue() {
    SetHudControls(true);
    if (Torso* torso = PlayerTorso()) torso->RequestPositionLocked(this, false);
}

}  // namespace game
