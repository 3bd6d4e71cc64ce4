#include "shell/input/BackButtonHandler.h"

#include <string>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "engine/object/Ref.h"

namespace TrelkEngine {

namespace {
engine::Ref<BackButtonHandler>& InstanceSlot() {
    static engine::Ref<BackButtonHandler> slot;
    KELVO_REGISTER_STATIC_RESET("BackButtonHandler._pInstance", [] { slot.Reset(); });
    return slot;
}
}  // namespace

BackButtonHandler* BackButtonHandler::_pInstance() { return InstanceSlot().get(); }

engine::Event<bool&>& BackButtonHandler::_pOnDeviceBackButtonPressed() {
    static engine::Event<bool&> event;
    KELVO_REGISTER_STATIC_RESET("BackButtonHandler._pOnDeviceBackButtonPressed", [] { event.Clear(); });
    return event;
}

void BackButtonHandler::BlockBackButton(bool wantBlocked, const engine::Object* source) {
    Block(wantBlocked, BooleanStateRequests::Source(source), source ? source->ToString() : "null");
}

void BackButtonHandler::BlockBackButton(bool wantBlocked, const BooleanStateRequests::Context* source) {
    Block(wantBlocked, BooleanStateRequests::Source(static_cast<const void*>(source)),
          source ? source->ToString() : "null");
}

void BackButtonHandler::Block(bool wantBlocked, const BooleanStateRequests::Source& source,
                              const std::string& sourceText) {
    BackButtonHandler* handler = _pInstance();
    if (!handler) {
        engine::Log::Warning(std::string(LOG_TAG) + "BlockBackButton: No handler");
        return;
    }
    if (!handler->_backButtonDisableRequests) return;
    engine::Log::Info(std::string(LOG_TAG) + "BlockBackButton: " + (wantBlocked ? "True" : "False") + ", " +
                      sourceText);
    // Every block wants the state true at priority 0; requests are told apart by source alone.
    handler->_backButtonDisableRequests->RequestState(wantBlocked, source, 0, true);
}

void BackButtonHandler::Awake() {
    BackButtonHandler* existing = _pInstance();
    if (existing && existing != this) {
        engine::Log::Error(std::string(LOG_TAG) + "Instance already exists", this);
        engine::Object::Destroy(this);
        return;
    }
    InstanceSlot() = this;
    _backButtonDisableRequests = std::make_unique<BooleanStateRequests>(
        [this](bool value) { _isBackButtonDisabled = value; }, [this] { return _isBackButtonDisabled; }, false,
        BooleanStateRequests::ERequestField::SOURCE);
}

void BackButtonHandler::OnUpdate() {
    // A refused second handler lives on until the end of the frame: it must not raise a second press.
    if (_pInstance() != this) return;
    HandleDeviceBackButton();
}

void BackButtonHandler::OnDestroy() {
    if (InstanceSlot().identity() == static_cast<const void*>(this)) InstanceSlot().Reset();
}

void BackButtonHandler::HandleDeviceBackButton() {
    if (_isBackButtonDisabled) return;
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    bool isHandled = false;
    _pOnDeviceBackButtonPressed()(isHandled);
}

}  // namespace TrelkEngine
