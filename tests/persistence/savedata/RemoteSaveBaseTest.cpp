// The remote-save base with a scripted remote: one operation at a time, saves
// folded into one queued save, loads joining loads, the local cache, and what
// happens to the buffer when nothing can be read.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "persistence/savedata/SaveDataBackend_RemoteSaveSerializedBase.h"
#include "tests/support/EngineFixture.h"

using engine::LogType;
using Base = TrelkEngine::SaveDataBackend_RemoteSaveSerializedBase;
using Result = Base::ELoadSaveResult;

namespace {

// Holds each remote call until the test answers it.
class ScriptedRemote final : public Base {
public:
    using Base::Base;
    std::vector<std::string> saved;  // texts handed to the remote, in order
    std::vector<DOnRemoteSaveImplResult> pendingSaves;
    std::vector<DOnRemoteLoadImplResult> pendingLoads;

    void AnswerSave(bool ok) {
        auto cb = pendingSaves.front();
        pendingSaves.erase(pendingSaves.begin());
        cb(ok);
    }
    void AnswerLoad(bool ok, std::optional<std::string> text) {
        auto cb = pendingLoads.front();
        pendingLoads.erase(pendingLoads.begin());
        cb(ok, std::move(text));
    }

protected:
    void RemoteSaveImpl(const std::string& text, DOnRemoteSaveImplResult done) override {
        saved.push_back(text);
        pendingSaves.push_back(std::move(done));
    }
    void RemoteLoadImpl(DOnRemoteLoadImplResult done) override { pendingLoads.push_back(std::move(done)); }
};

class RemoteSaveBaseTest : public testing_support::EngineFixture {};

TEST_F(RemoteSaveBaseTest, SavesDuringASaveFoldIntoOneQueuedSaveWithTheNewestText) {
    ScriptedRemote remote("cloud", false);
    std::vector<Result> results;
    remote.SetInt("v", 1);
    remote.Save([&](Result r) { results.push_back(r); });
    remote.SetInt("v", 2);
    remote.Save([&](Result r) { results.push_back(r); });
    remote.SetInt("v", 3);
    remote.Save([&](Result r) { results.push_back(r); });
    ASSERT_EQ(remote.saved.size(), 1u);
    EXPECT_TRUE(remote._pIsRemoteSaveQueued());
    remote.AnswerSave(false);  // the first save failed; the queued one starts
    ASSERT_EQ(remote.saved.size(), 2u);
    EXPECT_EQ(remote.saved[1], "SaveDataBuffer:SIMPLE:v=INT~3");
    EXPECT_TRUE(results.empty());
    remote.AnswerSave(true);
    EXPECT_EQ(results, (std::vector<Result>{Result::SUCCESS_REMOTE, Result::SUCCESS_REMOTE, Result::SUCCESS_REMOTE}));
    EXPECT_EQ(remote._pCurrOp(), Base::ELoadSaveOp::NONE);
}

TEST_F(RemoteSaveBaseTest, ASaveDuringALoadWaitsAndALoadDuringASaveFailsAtOnce) {
    ScriptedRemote remote("cloud", false);
    std::vector<std::string> order;
    remote.Load([&](Result r) { order.push_back(r == Result::SUCCESS_REMOTE ? "load ok" : "load failed"); });
    remote.Save([&](Result) { order.push_back("saved"); });
    EXPECT_TRUE(remote.saved.empty());
    remote.AnswerLoad(true, "SaveDataBuffer:SIMPLE:x=INT~9");
    ASSERT_EQ(remote.saved.size(), 1u);  // the waiting save runs now
    EXPECT_EQ(remote.GetInt("x", 0), 9);

    remote.Load([&](Result r) { order.push_back(r == Result::FAIL ? "load during save failed" : "?"); });
    EXPECT_TRUE(HasLog(LogType::Error, "[SaveDataBackend_RemoteSaveSerializedBase] RemoteLoad: Unexpected load while saving"));
    remote.AnswerSave(true);
    EXPECT_EQ(order, (std::vector<std::string>{"load ok", "load during save failed", "saved"}));
}

TEST_F(RemoteSaveBaseTest, AFailedLoadFallsBackToTheCacheAndWithoutOneKeepsTheBuffer) {
    {
        ScriptedRemote writer("cloud", true);
        writer.SetString("name", "Ann");
        writer.Save(nullptr);  // cached locally at once
        writer.AnswerSave(false);
    }
    ScriptedRemote reader("cloud", true);
    Result got = Result::FAIL;
    reader.Load([&](Result r) { got = r; });
    reader.AnswerLoad(false, std::nullopt);
    EXPECT_EQ(got, Result::SUCCESS_LOCAL);
    EXPECT_EQ(reader.GetString("name", std::nullopt), "Ann");

    // Cache on but empty: nothing to read, so FAIL and the values in memory stay.
    ScriptedRemote fresh("other", true);
    fresh.SetInt("unsaved", 5);
    fresh.Load([&](Result r) { got = r; });
    fresh.AnswerLoad(false, std::nullopt);
    EXPECT_EQ(got, Result::FAIL);
    EXPECT_EQ(fresh.GetInt("unsaved", 0), 5);
}

TEST_F(RemoteSaveBaseTest, UnreadableRemoteTextIsAFailedRemoteLoad) {
    ScriptedRemote remote("cloud", false);
    remote.SetInt("kept", 1);
    Result got = Result::SUCCESS_REMOTE;
    remote.Load([&](Result r) { got = r; });
    remote.AnswerLoad(true, std::string("<html>not a save</html>"));
    EXPECT_EQ(got, Result::FAIL);
    EXPECT_EQ(remote.GetInt("kept", 0), 1);
}

TEST_F(RemoteSaveBaseTest, LoadsDuringALoadJoinIt) {
    ScriptedRemote remote("cloud", false);
    int answered = 0;
    remote.Load([&](Result) { ++answered; });
    remote.Load([&](Result) { ++answered; });
    EXPECT_EQ(remote.pendingLoads.size(), 1u);
    remote.AnswerLoad(true, "SaveDataBuffer:SIMPLE:");
    EXPECT_EQ(answered, 2);
}

TEST_F(RemoteSaveBaseTest, ACompletionAfterTheBackendIsGoneDoesNothing) {
    Base::DOnRemoteSaveImplResult late;
    bool called = false;
    {
        ScriptedRemote remote("cloud", false);
        remote.Save([&](Result) { called = true; });
        late = remote.pendingSaves.front();
    }
    late(true);  // the backend is gone: its caller is not answered from freed memory
    EXPECT_FALSE(called);
}

}  // namespace
