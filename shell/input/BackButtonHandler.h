#pragma once
// Watches the device back key (it arrives as Escape) every frame and raises a
// static event for each press, unless some source has asked for the key to be
// blocked. The screen facade subscribes and hands each press to the current
// screen and then to its layers.
//
// One instance: a second one logs an error and removes itself (the component,
// not its object). The event and its subscribers are static and outlive any
// instance; block requests belong to the instance and die with it.

#include <functional>
#include <memory>
#include <string>

#include "engine/event/Event.h"
#include "engine/object/Script.h"
#include "shell/state/BooleanStateRequests.h"

namespace TrelkEngine {

class BackButtonHandler : public engine::Script {
public:
    static constexpr const char* LOG_TAG = "[BackButtonHandler] ";
    // Subscribers share one handled flag per press, in subscription order; it starts false.
    using DOnDeviceBackButtonPressed = std::function<void(bool& isHandled)>;

    // Files (true) or withdraws (false) a block request of `source`; one per source.
    static void BlockBackButton(bool wantBlocked, const engine::Object* source);
    static void BlockBackButton(bool wantBlocked, const BooleanStateRequests::Context* source);
    static engine::Event<bool&>& _pOnDeviceBackButtonPressed();

    bool _pIsBackButtonDisabled() const { return _isBackButtonDisabled; }

protected:
    void Awake() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    static BackButtonHandler* _pInstance();
    static void Block(bool wantBlocked, const BooleanStateRequests::Source& source, const std::string& sourceText);
    void HandleDeviceBackButton();

    std::unique_ptr<BooleanStateRequests> _backButtonDisableRequests;
    bool _isBackButtonDisabled = false;
};

}  // namespace TrelkEngine
