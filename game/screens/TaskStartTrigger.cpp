#include "game/screens/TaskStartTrigger.h"

#include "core/patterns/Facades.h"
#include "game/screens/ScreenLayerTaskStart.h"
#include "shell/screens/ScreenFacade.h"

namespace game {

engine::BoxCollider* TaskStartTrigger::_pCollider() {
    if (!_collider) _collider = GetComponent<engine::BoxCollider>();
    return _collider.get();
}

void TaskStartTrigger::OnTriggerEnter(engine::Collider*) {
    if (_isTriggered) return;
    _isTriggered = true;
    StartCoroutine(ShowWhenReady());
}

engine::Coroutine TaskStartTrigger::ShowWhenReady() {
    // The popup is also waited for while an earlier task's popup still holds
    // it: showing it then would rewrite the texts on screen and be refused.
    co_await engine::WaitUntil([] {
        ScreenLayerTaskStart* layer = ScreenLayerTaskStart::_pInstance();
        return layer != nullptr && layer->_pScreenFlow() == nullptr &&
               TrelkEngine::Facades<TrelkEngine::ScreenFacade>::Instance() != nullptr;
    });
    ScreenLayerTaskStart* layer = ScreenLayerTaskStart::_pInstance();
    layer->Configure(_taskNumber, _descLine1, _descLine2);
    TrelkEngine::Facades<TrelkEngine::ScreenFacade>::Instance()->ShowPopupOverlay(layer);
}

}  // namespace game
