// User identity, consent and the sign-in base: where the first ID comes from,
// the stored keys, change events, and the sign-in state machine with its
// remembered flag and the busy state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Guid.h"
#include "persistence/identity/SignInService.h"
#include "persistence/identity/UserTrackingFacade.h"
#include "persistence/savedata/SaveDataFacade.h"
#include "tests/persistence/PersistenceTestSupport.h"
#include "tests/support/EngineFixture.h"

using engine::LogType;
using engine::PlayerPrefs;
using TrelkEngine::SaveDataFacade;
using TrelkEngine::SignInService;
using TrelkEngine::UserConsentStateExtensions;
using TrelkEngine::UserTrackingFacade;
using Consent = UserTrackingFacade::EUserConsentState;
using IdType = UserTrackingFacade::EUserIDType;

namespace {

// Adds nothing to the engine fixture. The tests count on starting with no stored user ID, consent
// or sign-in flag.
class IdentityTest : public testing_support::EngineFixture {};

// The ID is chosen at the first read of _pUserID(), so the source has to be set before it. That
// read also stores the ID and its type, where 3 stands for a device ID; the -1 default would show
// a missing key.
TEST_F(IdentityTest, TheFirstIdIsTheDeviceId) {
    UserTrackingFacade::SetDeviceIdSourceForTests([] { return std::string("dev-123"); });
    EXPECT_EQ(UserTrackingFacade::_pUserID(), "dev-123");
    EXPECT_EQ(PlayerPrefs::GetInt("UTF_UIDT", -1), 3);
    EXPECT_EQ(PlayerPrefs::GetString("UTF_UIDC", ""), "dev-123");
}

TEST_F(IdentityTest, WithoutADeviceIdTheFirstIdIsAGuid) {
    // A blank answer counts as having no device ID, so a GUID is made instead and stored with type
    // 2.
    UserTrackingFacade::SetDeviceIdSourceForTests([] { return std::string(); });
    const auto id = UserTrackingFacade::_pUserID();
    // The ID is optional; this stops the test before the dereferences below if there is none.
    ASSERT_TRUE(id);
    engine::Guid parsed;
    EXPECT_TRUE(engine::Guid::TryParse(*id, parsed));
    EXPECT_TRUE(UserTrackingFacade::IsValidGuid(*id));
    EXPECT_EQ(PlayerPrefs::GetInt("UTF_UIDT", -1), 2);
    // A second read must return the stored GUID. Making a new one at each read would give the user
    // a new identity every time.
    EXPECT_EQ(UserTrackingFacade::_pUserID(), id);  // stable
}

TEST_F(IdentityTest, AnAppSpecificIdReplacesTheDeviceIdWithAWarning) {
    UserTrackingFacade::SetDeviceIdSourceForTests([] { return std::string("dev-123"); });
    // This read settles the device ID first. Without it no type would be set yet, and there would
    // be nothing to warn about.
    ASSERT_TRUE(UserTrackingFacade::_pUserID());
    int changes = 0;
    // Added after the device ID was settled, so the count covers the replacement alone.
    UserTrackingFacade::_OnUserIDChanged().Add([&] { ++changes; });
    UserTrackingFacade::SetAppSpecificUserID("player-9");
    EXPECT_TRUE(HasLog(LogType::Warning, "[UserTrackingFacade] SetAppSpecificUserID: User ID type already set: KELVO_DEVICE_UID"));
    EXPECT_EQ(UserTrackingFacade::_pUserID(), "player-9");
    EXPECT_EQ(UserTrackingFacade::_pUserIDType(), IdType::APP_SPECIFIC);
    EXPECT_EQ(changes, 1);
    // An empty ID is refused with an error, and the ID set before it stays in force.
    UserTrackingFacade::SetAppSpecificUserID("");
    EXPECT_TRUE(HasLog(LogType::Error, "[UserTrackingFacade] SetAppSpecificUserID: Null or empty user ID"));
    EXPECT_EQ(UserTrackingFacade::_pUserID(), "player-9");
}

TEST_F(IdentityTest, ConsentIsRaisedOnlyWhenItChanges) {
    int raised = 0;
    UserTrackingFacade::_OnUserConsentStateChanged().Add([&] { ++raised; });
    EXPECT_FALSE(UserTrackingFacade::_pIsUserConsentDetermined());
    UserTrackingFacade::SetUserConsentGiven();
    // Repeats the same state, so the count stays at 1; the denial further down is a real change
    // and makes it 2.
    UserTrackingFacade::SetUserConsentGiven();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("UTF_UCS", -1), 1);
    UserTrackingFacade::SetUserConsentDenied();
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(UserConsentStateExtensions::ToBool(Consent::CONSENT_GIVEN), true);
    EXPECT_EQ(UserConsentStateExtensions::ToBool(Consent::CONSENT_DENIED), false);
    // Undetermined consent gives no value instead of false, so a caller can tell a user who has
    // not been asked from one who refused.
    EXPECT_FALSE(UserConsentStateExtensions::ToBool(Consent::NOT_DETERMINED).has_value());
    EXPECT_TRUE(UserTrackingFacade::IsUserSubjectToDataProtectionLaw(UserTrackingFacade::EDataProtectionLaw::GDPR));
    EXPECT_FALSE(UserTrackingFacade::IsUserSubjectToDataProtectionLaw(UserTrackingFacade::EDataProtectionLaw::CCPA));
}

// A sign-in whose platform answers when the test says.
class ScriptedSignIn final : public SignInService {
public:
    std::string _pServiceName() const override { return "Scripted Service"; }
    // Part of the stored flag's key, SIGNED_IN_SCR, and of the prefix in the service's log
    // messages.
    std::string _pServiceShortName() const override { return "SCR"; }
    EFeatures _pFeatures() const override { return features; }
    // The result callback carries no argument, so this is where the outcome of a sign-in is read.
    bool _pIsSignedIn() const override { return signedIn; }
    std::string _pUserId() const override { return "u1"; }
    std::string _pUserName() const override { return "Ann"; }
    void GetUserImage(DOnImage onImage) override { onImage(nullptr); }

    bool signedIn = false;
    bool platformSignsIn = true;
    EFeatures features = EFeatures::SIGN_OUT;
    DOnResult pendingSignIn;
    int signInCalls = 0;

protected:
    // Answers inside the call, so a service with no remembered user is ready as soon as Initialize
    // returns.
    void _Initialize(DOnResult done) override { done(); }
    // Parks the answer instead of giving it, which holds the service in its signing-in state until
    // the test calls pendingSignIn. The stored function captures this, so it may run only while
    // the service exists.
    void _SignIn(bool, DOnResult done) override {
        ++signInCalls;
        pendingSignIn = [this, done] {
            // Set before done() runs, because whoever handles the result looks at the signed-in
            // state at that moment.
            signedIn = platformSignsIn;
            done();
        };
    }
    void _SignOut() override { signedIn = false; }
};

// Two services with the same short name stand for two runs of the program. The inner block
// destroys the first, so what the second knows of the user comes from the saved flag.
TEST_F(IdentityTest, ASignedInUserIsSignedInAgainAtTheNextInitialize) {
    {
        ScriptedSignIn first;
        first.Initialize(nullptr);
        EXPECT_TRUE(first._pCanSignIn());
        first.SignIn(false, nullptr);
        first.pendingSignIn();
        EXPECT_EQ(first._pSignInState(), SignInService::ESignInState::SIGNED_IN);
        SaveDataFacade::Save();  // the flag is written at every save
        EXPECT_TRUE(SaveDataFacade::GetBool("SIGNED_IN_SCR", false));
    }
    ScriptedSignIn next;
    bool finished = false;
    next.Initialize([&] { finished = true; });
    // Nobody called SignIn on this service: Initialize found the flag and started it. Its callback
    // is held back until that sign-in is answered, as the next checks show.
    EXPECT_EQ(next.signInCalls, 1);  // automatic
    EXPECT_FALSE(finished);
    next.pendingSignIn();
    EXPECT_TRUE(finished);
    EXPECT_TRUE(next._pCanSignOut());
    next.SignOut();
    SaveDataFacade::Save();
    // Signing out removes the key at the next save rather than storing false, so a later
    // Initialize finds nothing to act on.
    EXPECT_FALSE(SaveDataFacade::HasKey("SIGNED_IN_SCR"));
}

TEST_F(IdentityTest, ASignInInProgressIsBusyAndASecondSignInIsRefused) {
    ScriptedSignIn service;
    service.Initialize(nullptr);
    service.SignIn(false, nullptr);
    EXPECT_TRUE(service._pIsBusy());
    EXPECT_EQ(service._pSignInState(), SignInService::ESignInState::SIGNING_IN);
    // The first sign-in is still unanswered. Had this call reached the platform, it would have
    // replaced pendingSignIn and lost the first caller's answer; the call count staying at 1 shows
    // that it did not.
    service.SignIn(false, nullptr);
    EXPECT_EQ(service.signInCalls, 1);
    EXPECT_TRUE(HasLog(LogType::Error, "[SignInService( SCR)] SignIn: Unexpected sign in state:SIGNING_IN"));
    // The refused call leaves the first sign-in intact, and its answer still ends the busy state.
    service.pendingSignIn();
    EXPECT_FALSE(service._pIsBusy());
}

// Asking for all of no features is true, since none is lacking; asking for any of none is false,
// since none can match. The service needs no Initialize for these queries.
TEST_F(IdentityTest, FeatureQueriesOverNoBits) {
    ScriptedSignIn service;
    EXPECT_TRUE(service.SupportsAllFeatures(SignInService::EFeatures::NONE));
    EXPECT_FALSE(service.SupportsAnyFeatures(SignInService::EFeatures::NONE));
    EXPECT_TRUE(service.SupportsFeature(SignInService::EFeatures::SIGN_OUT));
    // The service offers SIGN_OUT but not USER_NAME, and one match out of two is not all.
    EXPECT_FALSE(service.SupportsAllFeatures(SignInService::EFeatures::SIGN_OUT | SignInService::EFeatures::USER_NAME));
}

}  // namespace
