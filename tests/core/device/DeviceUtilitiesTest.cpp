// Device scores against the tiers, the frame-rate tracker, and the Android
// utilities over a fake platform bridge.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "core/device/AndroidUtils.h"
#include "core/device/DeviceAnalyser.h"
#include "core/device/FrameRateTracker.h"
#include "core/device/UwpUtils.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/SystemInfo.h"
#include "tests/support/EngineFixture.h"

using TrelkEngine::AndroidUtils;
using TrelkEngine::DeviceAnalyser;
using TrelkEngine::FrameRateTracker;
using engine::LogType;

namespace {

// Adds nothing to the base fixture, which supplies the controllable clock, the frame steps and the
// log records that the tests below use.
class DeviceUtilitiesTest : public testing_support::EngineFixture {};

TEST_F(DeviceUtilitiesTest, ScoresBelowAtBetweenAndAboveTheTiers) {
    struct Case {
        int processors, ram, vram;
        float p, r, g;
    };
    // Between two tiers a score is interpolated: 3 processors lie half way from 2 (250) to 4
    // (500), so 250 + 0.5 * 250 = 375. Outside the tiers it is scaled in proportion: 1 processor
    // is half of the first tier's 2, giving 125, and 4096 of RAM against a last tier of 3000 gives
    // about 1365, so there is no upper cap.
    const Case cases[] = {
        {2, 500, 128, 250, 250, 250},                  // exactly the first tier
        {1, 250, 64, 125, 125, 125},                   // below it, in proportion
        {3, 1250, 320, 375, 375, 375},                 // half way to the second
        {4, 2000, 512, 500, 500, 500},                 // exactly the second
        {6, 2500, 768, 750, 750, 750},                 // between second and third
        {16, 4096, 2048, 2000, 4096.0f / 3000 * 1000, 2000},  // above the last
    };
    for (const Case& c : cases) {
        DeviceAnalyser a;
        a.CalculateScores(DeviceAnalyser::ANDROID_BENCHMARKS(), c.processors, c.ram, c.vram);
        EXPECT_FLOAT_EQ(a._pProcessorScore(), c.p) << c.processors;
        EXPECT_FLOAT_EQ(a._pRAMScore(), c.r) << c.ram;
        EXPECT_FLOAT_EQ(a._pGraphicsRAMScore(), c.g) << c.vram;
        // The overall score is the plain mean of the three, unweighted. In the last row it is
        // (2000 + 1365.3 + 2000) / 3, about 1788.4.
        EXPECT_FLOAT_EQ(a._pOverallScore(), (c.p + c.r + c.g) / 3.0f);
    }
}

TEST_F(DeviceUtilitiesTest, TheDeviceIsReadAndRatedTheSameEachTime) {
    // Copying the current info and changing just the rated fields leaves the rest as the fixture
    // set it. The values are those of the "exactly the second" row above, so 500 is expected here
    // too.
    engine::DeviceInfo d = engine::SystemInfo::device();
    d.processorCount = 4;
    d.systemMemorySize = 2000;
    engine::SystemInfo::SetDeviceInfo(d);
    engine::GraphicsInfo g = engine::SystemInfo::graphics();
    g.graphicsMemorySize = 512;
    engine::SystemInfo::SetGraphicsInfo(g);
    DeviceAnalyser a;
    a.CalculateScores();
    EXPECT_FLOAT_EQ(a._pOverallScore(), 500.0f);
    // A second run must replace the scores; if it added to them, this would read 1000.
    a.CalculateScores();
    EXPECT_FLOAT_EQ(a._pOverallScore(), 500.0f);
    a.CalculateScores({}, 1, 1, 1);  // an empty table changes nothing
    EXPECT_FLOAT_EQ(a._pOverallScore(), 500.0f);
    EXPECT_EQ(DeviceAnalyser::IOS_BENCHMARKS().size(), 2u);
}

TEST_F(DeviceUtilitiesTest, TheTrackerReportsWholeFramesOverItsPeriod) {
    // A period of zero or less can't be measured over, so the constructor puts half a second in
    // its place.
    for (float period : {0.0f, -1.0f}) EXPECT_FLOAT_EQ(FrameRateTracker(period)._pMeasurePeriod(), 0.5f);
    SetFrameTime(1.0 / 64.0);  // exact in binary: 32 frames are exactly the period
    FrameRateTracker t(0.5f);
    t.Reset();
    for (int i = 0; i < 32; ++i) {
        Step();
        t.Update();
    }
    EXPECT_EQ(t._pCurrentFps(), 0.0f);  // at the period's end, not past it
    Step();
    t.Update();
    // The period ends when the elapsed time exceeds it, on frame 33. The count is divided by the
    // nominal 0.5 s, not by the 33/64 s that really passed: 33 / 0.5 = 66, where the true rate is
    // 64.
    EXPECT_FLOAT_EQ(t._pCurrentFps(), 66.0f);  // 33 frames counted, divided by the period
    t.Reset();
    EXPECT_EQ(t._pCurrentFps(), 0.0f);
    // The extra microsecond per frame brings 31 frames to 0.500031 s, just past the period, so the
    // report comes on the 31st: 31 / 0.5 = 62.
    SetFrameTime(0.5 / 31.0 + 1e-6);
    for (int i = 0; i < 31; ++i) {
        Step();
        t.Update();
    }
    EXPECT_FLOAT_EQ(t._pCurrentFps(), 62.0f);
}

// A fake bridge: each call answers from its fields.
struct FakeBridge : engine::AndroidBridge {
    bool deviceIdOk = true;
    std::optional<std::string> deviceId;
    bool settingsOk = true;
    std::optional<std::string> settingsId;
    bool wifiOk = true;
    std::string wifi;
    int permission = 0;
    // Counts the settings queries, so that a test can tell a source that was skipped from one that
    // was asked and not used.
    int settingsAsked = 0;
    std::vector<std::string> requested;

    bool GetTelephonyDeviceId(std::optional<std::string>& id, std::string& error) override {
        id = deviceId;
        // The error text is set even when the call succeeds; only the returned flag tells the two
        // apart.
        error = "denied";
        return deviceIdOk;
    }
    bool GetSecureAndroidId(std::optional<std::string>& id, std::string& error) override {
        ++settingsAsked;
        id = settingsId;
        return settingsOk;
    }
    bool ReadWifiAddressLine(std::string& line, std::string& error) override {
        line = wifi;
        return wifiOk;
    }
    bool CheckSelfPermission(const std::string&, int& result, std::string&) override {
        result = permission;
        return true;
    }
    bool RequestPermissions(const std::vector<std::string>& p, int, std::string&) override {
        requested = p;
        return true;
    }
};

// The flag and the content of the phone's id matter separately. A failed call goes on to the
// settings id by default, but straight to the wifi address under the old behaviour; a call that
// succeeds with no id goes to the wifi address without asking the settings.
TEST_F(DeviceUtilitiesTest, TheIdentifierFallsBackAsTheTableSays) {
    struct Case {
        bool deviceIdOk;
        std::optional<std::string> deviceId;
        bool oldBehaviour;
        int settingsAsked;
        // The text whose MD5 must come back. The wifi address is hashed without its colons.
        std::string hashedFrom;
    };
    const std::string mac = "aa:bb:cc:dd:ee:ff";
    const Case cases[] = {
        {true, "IMEI1", false, 0, "IMEI1"},          {true, "IMEI1", true, 0, "IMEI1"},
        {true, std::nullopt, false, 0, "aabbccddeeff"}, {true, std::string(), true, 1, "SETTINGS"},
        {false, std::nullopt, false, 1, "SETTINGS"},  {false, std::nullopt, true, 0, "aabbccddeeff"},
    };
    for (const Case& c : cases) {
        auto fake = std::make_unique<FakeBridge>();
        // Taken before std::move empties the unique_ptr, so the counter can still be read once the
        // bridge holds the fake.
        FakeBridge* f = fake.get();
        f->deviceIdOk = c.deviceIdOk;
        f->deviceId = c.deviceId;
        f->settingsId = "SETTINGS";
        f->wifi = mac;
        engine::AndroidBridge::Set(std::move(fake));
        EXPECT_EQ(AndroidUtils::GetDeviceUniqueIdentifier_ReadPhoneState(c.oldBehaviour),
                  AndroidUtils::GetMd5Hash(c.hashedFrom))
            << c.deviceIdOk << c.oldBehaviour << c.deviceId.value_or("null");
        EXPECT_EQ(f->settingsAsked, c.settingsAsked);
    }
    // This covers the rows where the phone call is refused with "denied": falling back is silent.
    EXPECT_EQ(CountLogs(LogType::Log) + CountLogs(LogType::Warning) + CountLogs(LogType::Error), 0);  // never logged
}

TEST_F(DeviceUtilitiesTest, AnUnreadableOrEmptyAddressHashesThirtyTwoZeros) {
    const std::string zeros(32, '0');
    // The desktop bridge fails every call.
    EXPECT_EQ(AndroidUtils::GetDeviceUniqueIdentifier_ReadPhoneState(false), AndroidUtils::GetMd5Hash(zeros));
    for (const char* line : {"", ":::"}) {
        auto fake = std::make_unique<FakeBridge>();
        // With the fake's defaults the phone call succeeds without an id, which leads straight to
        // this address. ":::" has nothing left once its colons are removed.
        fake->wifi = line;
        engine::AndroidBridge::Set(std::move(fake));
        EXPECT_EQ(AndroidUtils::GetDeviceUniqueIdentifier_ReadPhoneState(false), AndroidUtils::GetMd5Hash(zeros));
    }
}

TEST_F(DeviceUtilitiesTest, Md5HashIsEmptyForEmptyTextElseLowerHex) {
    EXPECT_EQ(AndroidUtils::GetMd5Hash(""), "");
    EXPECT_EQ(AndroidUtils::GetMd5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // One character of two UTF-8 bytes; the digest is 16 bytes, hence 32 hex digits, whatever the
    // input's length.
    EXPECT_EQ(AndroidUtils::GetMd5Hash("\xC3\xA9").size(), 32u);
}

TEST_F(DeviceUtilitiesTest, PermissionsGoThroughTheBridge) {
    EXPECT_FALSE(AndroidUtils::IsPermissionGranted("android.permission.CAMERA"));  // desktop: cannot ask
    EXPECT_FALSE(AndroidUtils::AreNotificationsEnabled());
    auto fake = std::make_unique<FakeBridge>();
    FakeBridge* f = fake.get();
    engine::AndroidBridge::Set(std::move(fake));
    EXPECT_TRUE(AndroidUtils::IsPermissionGranted("android.permission.CAMERA"));
    // A result of 0 counts as granted, as the line above shows, and -1 as refused.
    f->permission = -1;
    EXPECT_FALSE(AndroidUtils::IsPermissionGranted("android.permission.CAMERA"));
    AndroidUtils::RequestPermissions({}, 7);
    EXPECT_TRUE(HasLog(LogType::Warning, "[AndroidUtils] RequestPermissions needs at least one permission"));
    // An empty list is turned away with the warning before it reaches the bridge.
    EXPECT_TRUE(f->requested.empty());
    AndroidUtils::RequestPermissions({"A", "B"}, 7);
    EXPECT_TRUE(HasLog(LogType::Log, "[AndroidUtils] Calling requestPermissions with 2 perms (A, ...), and request ID 7"));
    EXPECT_EQ(f->requested, (std::vector<std::string>{"A", "B"}));
    // Both are false here, so "not mobile" must not be read as "desktop".
    EXPECT_FALSE(TrelkEngine::UwpUtils::_pIsDeviceMobile());
    EXPECT_FALSE(TrelkEngine::UwpUtils::_pIsDeviceDesktop());
}

}  // namespace
