/*
 * Runs an account sign-in as a state machine over the virtual calls a derived service supplies.
 * Initialize settles the state from _pIsSignedIn and, when an earlier save recorded a signed-in
 * user, goes on to SignIn before it reports back. Every move to signed in or signed out passes
 * through SetSignedInOrOut, which raises the change event. Once initialized, the service rewrites
 * its stored flag at each save, and the next Initialize reads it.
 */
#include "persistence/identity/SignInService.h"

#include <memory>

#include "engine/log/Log.h"
#include "persistence/savedata/SaveDataFacade.h"

namespace TrelkEngine {

namespace {
const char* BoolText(bool b) { return b ? "True" : "False"; }
}  // namespace

// Callbacks hold this token weakly, so one that arrives after the service is destroyed finds it
// expired and does nothing.
SignInService::SignInService() : _lifeToken(std::make_shared<SignInService*>(this)) {}

SignInService::~SignInService() {
    if (_subscribedToSave) SaveDataFacade::_pOnSave().Remove(_saveHandle);
}

void SignInService::Initialize(DOnResult onResult) {
    engine::Log::Info(LOG_TAG() + "Initialize");
    // A repeated Initialize must not add a second save listener, since _saveHandle can remove just
    // one.
    if (!_subscribedToSave) {
        std::weak_ptr<SignInService*> self = _lifeToken;
        _saveHandle = SaveDataFacade::_pOnSave().Add([self] {
            if (const auto alive = self.lock()) (*alive)->SaveSignedInState();
        });
        _subscribedToSave = true;
    }
    std::weak_ptr<SignInService*> self = _lifeToken;
    _Initialize([self, onResult = std::move(onResult)] {
        const auto alive = self.lock();
        if (!alive) return;
        SignInService* me = *alive;
        engine::Log::Info(me->LOG_TAG() + "Initialize.OnInitResult");
        // Settling comes before the automatic sign-in because SignIn refuses every state but
        // SIGNED_OUT, NULL_ included.
        me->SetSignedInOrOut();
        auto finish = [self, onResult] {
            const auto still = self.lock();
            if (!still) return;
            engine::Log::Info((*still)->LOG_TAG() + "Initialize.OnFinalResult");
            if (onResult) onResult();
        };
        // finish runs after the automatic sign-in whether that succeeds or fails, and at once when
        // none is needed.
        if (me->_pWasSignedIn() && me->_signInState == ESignInState::SIGNED_OUT) me->SignIn(true, finish);
        else finish();
    });
}

void SignInService::SignIn(bool isAutoSignIn, DOnResult onResult) {
    engine::Log::Info(LOG_TAG() + "SignIn: auto=" + BoolText(isAutoSignIn));
    if (_signInState != ESignInState::SIGNED_OUT) {
        engine::Log::Error(LOG_TAG() + "SignIn: Unexpected sign in state:" + engine::EnumToString(_signInState));
        // A refused caller still gets its callback, so it is not left waiting; the state stays as
        // it was.
        OnSignInResult(onResult);
        return;
    }
    _signInState = ESignInState::SIGNING_IN;
    std::weak_ptr<SignInService*> self = _lifeToken;
    _SignIn(isAutoSignIn, [self, onResult = std::move(onResult)] {
        const auto alive = self.lock();
        if (!alive) return;
        (*alive)->SetSignedInOrOut();
        (*alive)->OnSignInResult(onResult);
    });
}

void SignInService::OnSignInResult(const DOnResult& onResult) {
    engine::Log::Info(LOG_TAG() + "SignIn.OnResult: " + BoolText(_pIsSignedIn()));
    if (onResult) onResult();
}

void SignInService::SignOut() {
    engine::Log::Info(LOG_TAG() + "SignOut");
    if (_signInState != ESignInState::SIGNED_IN) {
        engine::Log::Error(LOG_TAG() + "SignOut: Unexpected sign in state:" + engine::EnumToString(_signInState));
        return;
    }
    _signInState = ESignInState::SIGNING_OUT;
    _SignOut();
    // _pIsSignedIn decides the outcome: a user who is still signed in takes the state from
    // SIGNING_OUT back to SIGNED_IN.
    SetSignedInOrOut();
}

void SignInService::SetSignedInOrOut() {
    const ESignInState old = _signInState;
    const ESignInState now = _pIsSignedIn() ? ESignInState::SIGNED_IN : ESignInState::SIGNED_OUT;
    // A failed sign-in goes from SIGNING_IN to SIGNED_OUT, which counts as a change and raises the
    // event.
    if (now == old) return;
    _signInState = now;
    engine::Log::Info(LOG_TAG() + "SetSignedInOrOut: " + engine::EnumToString(old) + "->" + engine::EnumToString(now));
    _onSignInStateChanged.Invoke();
}

// Without this check a query during a sign-in would turn SIGNING_IN into SIGNED_OUT and let a
// second SignIn start.
void SignInService::SettleUnlessBusy() {
    if (_signInState != ESignInState::SIGNING_IN && _signInState != ESignInState::SIGNING_OUT) SetSignedInOrOut();
}

SignInService::ESignInState SignInService::_pSignInState() {
    SettleUnlessBusy();
    return _signInState;
}

bool SignInService::_pIsBusy() {
    const ESignInState s = _pSignInState();
    return s == ESignInState::SIGNING_IN || s == ESignInState::SIGNING_OUT;
}

// The key's presence is the answer, whatever its value, so SaveSignedInState deletes the key
// instead of storing false.
bool SignInService::_pWasSignedIn() const { return SaveDataFacade::HasKey(_pSignedInStateSaveKey()); }

void SignInService::SaveSignedInState() {
    engine::Log::Info(LOG_TAG() + "SaveSignedInState");
    if (_pIsSignedIn()) SaveDataFacade::SetBool(_pSignedInStateSaveKey(), true);
    else SaveDataFacade::DeleteKey(_pSignedInStateSaveKey());
}

}  // namespace TrelkEngine
