// The frame-sliced scramble and unscramble on the engine's routines.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/serialization/BasicEncryption.h"
#include "engine/object/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace TrelkEngine {
namespace {

class BasicEncryptionSlicedTest : public testing_support::EngineFixture {
protected:
    void TearDown() override {
        BasicEncryption::CHARACTER_THRESHOLD = 200;
        EngineFixture::TearDown();
    }

    // Steps frames until done is set; returns the frames taken (or -1).
    int StepUntil(const std::optional<std::string>& done, int maxFrames = 500) {
        for (int f = 1; f <= maxFrames; ++f) {
            Step();
            if (done) return f;
        }
        return -1;
    }
};

TEST_F(BasicEncryptionSlicedTest, ScrambleTakesAFrameAtLeastPerPhase) {
    BasicEncryption* enc = BasicEncryption::Instance();
    ASSERT_NE(enc, nullptr);
    EXPECT_EQ(enc->gameObject()->name(), "BasicEncryption");
    EXPECT_EQ(BasicEncryption::Instance(), enc);

    std::optional<std::string> result;
    enc->encrypt("hello", [&](const std::string& s) { result = s; });
    EXPECT_FALSE(result);
    EXPECT_TRUE(enc->_pIsBusy());
    Step(3);
    EXPECT_FALSE(result);  // four phases, each waits after its first step
    Step();
    ASSERT_TRUE(result);
    EXPECT_FALSE(enc->_pIsBusy());
    EXPECT_EQ(result->size(), 4u * 5 + 20 / 3);
    EXPECT_EQ(BasicEncryption::DecryptImmediateFast(*result), "hello");

    std::optional<std::string> back;
    enc->decrypt(*result, [&](const std::string& s) { back = s; });
    EXPECT_EQ(StepUntil(back), 4);
    EXPECT_EQ(*back, "hello");
}

TEST_F(BasicEncryptionSlicedTest, LongTextsAreSlicedAndRoundTrip) {
    std::string text;
    for (int i = 0; i < 1000; ++i) text += static_cast<char>('a' + i % 26);
    text += " \xC3\xA9\xF0\x9F\x98\x80";  // outside ASCII, a surrogate pair too
    BasicEncryption* enc = BasicEncryption::Instance();

    std::optional<std::string> scrambled;
    enc->encrypt(text, [&](const std::string& s) { scrambled = s; });
    const int frames = StepUntil(scrambled);
    // 1004 units: groups 6 slices, digits 21, then 27 and 27 for the scrambled length.
    EXPECT_EQ(frames, 6 + 21 + 27 + 27);
    ASSERT_TRUE(scrambled);
    EXPECT_EQ(BasicEncryption::DecryptImmediateFast(*scrambled), text);

    std::optional<std::string> back;
    enc->decrypt(*scrambled, [&](const std::string& s) { back = s; });
    EXPECT_GT(StepUntil(back), 50);
    EXPECT_EQ(*back, text);

    // A smaller slice takes more frames.
    BasicEncryption::CHARACTER_THRESHOLD = 50;
    std::optional<std::string> small;
    enc->encrypt("0123456789", [&](const std::string& s) { small = s; });
    EXPECT_EQ(StepUntil(small), 1 + 1 + 2 + 2);
    BasicEncryption::CHARACTER_THRESHOLD = 0;  // counts as 1: a wait after every step
    std::optional<std::string> tiny;
    enc->encrypt("ab", [&](const std::string& s) { tiny = s; });
    EXPECT_EQ(StepUntil(tiny), 2 + 8 + 10 + 10);
}

TEST_F(BasicEncryptionSlicedTest, EmptyTextCompletesWithoutWaiting) {
    BasicEncryption* enc = BasicEncryption::Instance();
    std::optional<std::string> a;
    std::optional<std::string> b;
    enc->encrypt("", [&](const std::string& s) { a = s; });
    enc->decrypt("", [&](const std::string& s) { b = s; });
    EXPECT_EQ(a, std::string());
    EXPECT_EQ(b, std::string());
    EXPECT_FALSE(enc->_pIsBusy());
}

TEST_F(BasicEncryptionSlicedTest, RequestsWhileBusyFailWithoutDisturbingTheRunningOne) {
    BasicEncryption* enc = BasicEncryption::Instance();
    std::optional<std::string> first;
    std::optional<std::string> second;
    std::optional<std::string> third;
    enc->encrypt("first", [&](const std::string& s) { first = s; });
    enc->encrypt("second", [&](const std::string& s) { second = s; });
    enc->decrypt("mmmmm", [&](const std::string& s) { third = s; });
    // Each refused request hears of its failure at once, never its own input back.
    EXPECT_EQ(second, std::string());
    EXPECT_EQ(third, std::string());
    EXPECT_TRUE(HasLog(engine::LogType::Error, "[BasicEncryption] Can not encrypt because busy!"));
    EXPECT_TRUE(HasLog(engine::LogType::Error, "[BasicEncryption] Can not decrypt because busy!"));
    StepUntil(first);
    ASSERT_TRUE(first);
    EXPECT_EQ(BasicEncryption::DecryptImmediateFast(*first), "first");
}

TEST_F(BasicEncryptionSlicedTest, MalformedTextFailsAndClearsBusy) {
    BasicEncryption* enc = BasicEncryption::Instance();
    const std::vector<std::string> bad = {"not scrambled!", "mmmm", "MMMMM"};
    for (const auto& text : bad) {
        SCOPED_TRACE(text);
        ClearLogs();
        std::optional<std::string> result;
        enc->decrypt(text, [&](const std::string& s) { result = s; });
        StepUntil(result, 20);
        EXPECT_EQ(result, std::string());
        EXPECT_FALSE(enc->_pIsBusy());
        EXPECT_TRUE(HasLog(engine::LogType::Error, "[BasicEncryption] Can not decrypt: not a scrambled text"));
    }
    std::optional<std::string> ok;
    enc->decrypt(BasicEncryption::EncryptImmediateFast("fine"), [&](const std::string& s) { ok = s; });
    StepUntil(ok);
    EXPECT_EQ(ok, std::string("fine"));
}

TEST_F(BasicEncryptionSlicedTest, CompletionGoesToTheStartingComponent) {
    BasicEncryption* shared = BasicEncryption::Instance();
    auto* go = engine::GameObject::Create("Own scrambler");
    auto* own = go->AddComponent<BasicEncryption>();
    std::optional<std::string> ownResult;
    std::optional<std::string> sharedResult;
    own->encrypt("mine", [&](const std::string& s) { ownResult = s; });
    shared->encrypt("theirs", [&](const std::string& s) { sharedResult = s; });
    Step(4);
    ASSERT_TRUE(ownResult);
    ASSERT_TRUE(sharedResult);
    EXPECT_EQ(BasicEncryption::DecryptImmediateFast(*ownResult), "mine");
    EXPECT_EQ(BasicEncryption::DecryptImmediateFast(*sharedResult), "theirs");
    EXPECT_FALSE(own->_pIsBusy());
    EXPECT_FALSE(shared->_pIsBusy());
}

TEST_F(BasicEncryptionSlicedTest, ACallbackMayStartTheNextOperation) {
    // The form scrambler chains key and value this way.
    BasicEncryption* enc = BasicEncryption::Instance();
    std::vector<std::string> results;
    enc->encrypt("key", [&](const std::string& k) {
        results.push_back(k);
        enc->encrypt("value", [&](const std::string& v) { results.push_back(v); });
    });
    Step(10);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(BasicEncryption::DecryptImmediateFast(results[0]), "key");
    EXPECT_EQ(BasicEncryption::DecryptImmediateFast(results[1]), "value");
    EXPECT_FALSE(enc->_pIsBusy());
}

TEST_F(BasicEncryptionSlicedTest, DeactivationReportsFailureInsteadOfStayingBusy) {
    BasicEncryption* enc = BasicEncryption::Instance();
    std::optional<std::string> result;
    enc->encrypt("interrupted", [&](const std::string& s) { result = s; });
    Step();
    enc->gameObject()->SetActive(false);
    EXPECT_EQ(result, std::string());
    EXPECT_FALSE(enc->_pIsBusy());
    Step(10);
    EXPECT_EQ(result, std::string());

    // Asked while inactive: the routine cannot start, the request fails at once.
    std::optional<std::string> refused;
    enc->encrypt("x", [&](const std::string& s) { refused = s; });
    EXPECT_EQ(refused, std::string());
    EXPECT_FALSE(enc->_pIsBusy());
}

}  // namespace
}  // namespace TrelkEngine
