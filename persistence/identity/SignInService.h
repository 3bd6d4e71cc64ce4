#pragma once
// The base of an account sign-in (a platform game service, say): a sign-in
// state machine, a flag in the save data's global group remembering that the
// user was signed in ("SIGNED_IN_" + short name, written at every save), and
// an automatic sign-in at the next Initialize when it was.
//
//   class MyService : public SignInService { ... the abstract members ... };
//   service.Initialize([] { /* settled, maybe signed in again */ });
//
// No concrete service exists on this platform. States: NULL until first
// settled, then SIGNED_OUT or SIGNED_IN; SIGNING_IN and SIGNING_OUT while an
// operation runs. The queries settle the state from _pIsSignedIn only when no
// operation runs, so _pIsBusy reads true during a sign-in and a second SignIn
// is refused.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/event/Event.h"
#include "engine/text/EnumNames.h"

namespace engine {
class Texture2D;
}

namespace TrelkEngine {

class SignInService {
public:
    enum class ESignInState : std::int32_t { NULL_ = 0, SIGNED_IN = 1, SIGNED_OUT = 2, SIGNING_IN = 3, SIGNING_OUT = 4 };
    KELVO_ENUM_NAMES_IN_CLASS(ESignInState, NULL_, SIGNED_IN, SIGNED_OUT, SIGNING_IN, SIGNING_OUT)
    enum class EFeatures : std::int32_t { NONE = 0, SIGN_OUT = 1, USER_NAME = 2, USER_IMAGE = 4 };

    using DOnResult = std::function<void()>;
    using DOnImage = std::function<void(engine::Texture2D* image)>;

    SignInService();
    virtual ~SignInService();
    SignInService(const SignInService&) = delete;
    SignInService& operator=(const SignInService&) = delete;

    virtual std::string ToString() const { return "SignInService( " + _pServiceShortName() + ")"; }
    virtual std::string _pServiceName() const = 0;
    virtual std::string _pServiceShortName() const = 0;
    virtual EFeatures _pFeatures() const = 0;
    virtual bool _pIsSignedIn() const = 0;
    virtual std::string _pUserId() const = 0;
    virtual std::string _pUserName() const = 0;
    virtual void GetUserImage(DOnImage onImage) = 0;

    std::string LOG_TAG() const { return "[" + ToString() + "] "; }
    std::string _pSignedInStateSaveKey() const { return "SIGNED_IN_" + _pServiceShortName(); }

    void Initialize(DOnResult onResult);
    void SignIn(bool isAutoSignIn, DOnResult onResult);
    void SignOut();
    void SaveSignedInState();

    bool SupportsFeature(EFeatures feature) const { return SupportsAnyFeatures(feature); }
    bool SupportsAnyFeatures(EFeatures features) const {
        return (static_cast<std::int32_t>(_pFeatures()) & static_cast<std::int32_t>(features)) != 0;
    }
    bool SupportsAllFeatures(EFeatures features) const {
        const auto want = static_cast<std::int32_t>(features);
        return (static_cast<std::int32_t>(_pFeatures()) & want) == want;
    }

    ESignInState _pSignInState();
    bool _pCanSignIn() { return _pSignInState() == ESignInState::SIGNED_OUT; }
    bool _pCanSignOut() { return _pSignInState() == ESignInState::SIGNED_IN && SupportsFeature(EFeatures::SIGN_OUT); }
    bool _pIsBusy();
    bool _pWasSignedIn() const;

    engine::Event<>& _OnSignInStateChanged() { return _onSignInStateChanged; }

protected:
    // Report back exactly once through the callback (now or in a later frame).
    virtual void _Initialize(DOnResult onResult) = 0;
    virtual void _SignIn(bool isAutoSignIn, DOnResult onResult) = 0;
    virtual void _SignOut() = 0;

private:
    void SetSignedInOrOut();
    void SettleUnlessBusy();
    void OnSignInResult(const DOnResult& onResult);

    ESignInState _signInState = ESignInState::NULL_;
    engine::Event<> _onSignInStateChanged;
    engine::EventHandle _saveHandle = 0;
    bool _subscribedToSave = false;
    std::shared_ptr<SignInService*> _lifeToken;
};

constexpr SignInService::EFeatures operator|(SignInService::EFeatures a, SignInService::EFeatures b) {
    return static_cast<SignInService::EFeatures>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

}  // namespace TrelkEngine
