// The remote-save base with a remote that keeps its text on a web server on
// 127.0.0.1, reached through engine web requests, so every answer comes in a
// later frame: saves folded while one runs, a save waiting for a load, a load
// refused during a save, the local cache when the server is gone or too slow,
// and text the server holds that is not a save.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/WebRequest.h"
#include "persistence/savedata/SaveDataBackend_RemoteSaveSerializedBase.h"
#include "tests/engine/net/LocalServer.h"
#include "tests/persistence/PersistenceTestSupport.h"
#include "tests/support/EngineFixture.h"

using engine::LogType;
using Base = TrelkEngine::SaveDataBackend_RemoteSaveSerializedBase;
using Result = Base::ELoadSaveResult;

namespace {

// Saves POST the text to savePath; loads GET loadPath. A request that does not
// succeed (no answer, a status of 400 or more, over its time-out) is a failure.
class ServerRemote final : public Base {
public:
    ServerRemote(std::string id, bool cache, std::string address, float timeoutSeconds = 5.0f)
        : Base(std::move(id), cache), address_(std::move(address)), timeout_(timeoutSeconds) {}
    std::string savePath = "/save";
    std::string loadPath = "/load";

protected:
    void RemoteSaveImpl(const std::string& text, DOnRemoteSaveImplResult done) override {
        auto req = engine::WebRequest::PostRaw(address_ + savePath, std::string_view(text), "text/plain");
        req->timeout(timeout_);
        req->completed.Add([done](engine::AsyncOperation* op) {
            done(static_cast<engine::WebRequest*>(op)->result() == engine::WebRequest::Result::Success);
        });
        req->SendWebRequest();
    }
    void RemoteLoadImpl(DOnRemoteLoadImplResult done) override {
        auto req = engine::WebRequest::Get(address_ + loadPath);
        req->timeout(timeout_);
        req->completed.Add([done](engine::AsyncOperation* op) {
            auto* r = static_cast<engine::WebRequest*>(op);
            const bool ok = r->result() == engine::WebRequest::Result::Success;
            done(ok, ok ? std::optional<std::string>(r->text()) : std::nullopt);
        });
        req->SendWebRequest();
    }

private:
    std::string address_;
    float timeout_;
};

class RemoteSaveServerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        ::setenv("no_proxy", "127.0.0.1,localhost", 1);
        EngineFixture::SetUp();
        auto& r = server.routes();
        r.Post("/save", [this](const httplib::Request& req, httplib::Response& res) {
            if (holdSaves) server.Hold();
            std::lock_guard lock(mutex);
            bodies.push_back(req.body);
            if (failFirstSave && bodies.size() == 1) {
                res.status = 500;
                return;
            }
            stored = req.body;
            res.set_content("ok", "text/plain");
        });
        r.Get("/load", [this](const httplib::Request&, httplib::Response& res) {
            if (holdLoads) server.Hold();
            std::lock_guard lock(mutex);
            if (!stored) {
                res.status = 404;
                return;
            }
            res.set_content(*stored, "text/plain");
        });
        r.Get("/fail", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
        r.Get("/garbage", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html>not a save</html>", "text/html");
        });
        server.Start();
    }

    // Steps frames (real time passing for the server) until `done` or ten seconds.
    bool StepUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Frames for a while, so that a request that should not be sent would have been.
    void StepFor(std::chrono::milliseconds span) {
        const auto end = std::chrono::steady_clock::now() + span;
        while (std::chrono::steady_clock::now() < end) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    std::vector<std::string> Bodies() {
        std::lock_guard lock(mutex);
        return bodies;
    }
    void Store(std::string text) {
        std::lock_guard lock(mutex);
        stored = std::move(text);
    }
    // An address where nothing listens: a server's port, once that server is gone.
    static std::string DeadAddress() {
        net_test::LocalServer gone;
        gone.Start();
        return gone.Url("");
    }

    net_test::LocalServer server;
    std::mutex mutex;
    std::vector<std::string> bodies;
    std::optional<std::string> stored;
    // Read on the server's thread.
    std::atomic<bool> holdSaves{false};
    std::atomic<bool> holdLoads{false};
    std::atomic<bool> failFirstSave{false};
};

TEST_F(RemoteSaveServerTest, TwoSavesDuringASaveBecomeOneQueuedSaveWhoseResultEveryCallerGets) {
    holdSaves = true;
    failFirstSave = true;
    ServerRemote remote("cloud", false, server.Url(""));
    std::vector<Result> results;
    const auto record = [&](Result r) { results.push_back(r); };
    remote.SetInt("v", 1);
    remote.Save(record);
    remote.SetInt("v", 2);
    remote.Save(record);
    remote.SetInt("v", 3);
    remote.Save(record);
    EXPECT_TRUE(remote._pIsRemoteSaveQueued());
    StepFor(std::chrono::milliseconds(50));
    EXPECT_TRUE(results.empty());  // the first save is still at the server
    server.Release();
    ASSERT_TRUE(StepUntil([&] { return results.size() == 3; }));
    // The first save failed at the server; all three callers get the queued save's result.
    EXPECT_EQ(results, (std::vector<Result>{Result::SUCCESS_REMOTE, Result::SUCCESS_REMOTE, Result::SUCCESS_REMOTE}));
    EXPECT_EQ(Bodies(), (std::vector<std::string>{"SaveDataBuffer:SIMPLE:v=INT~1", "SaveDataBuffer:SIMPLE:v=INT~3"}));
    EXPECT_EQ(remote._pCurrOp(), Base::ELoadSaveOp::NONE);
    EXPECT_FALSE(remote._pIsRemoteSaveQueued());
}

TEST_F(RemoteSaveServerTest, ASaveDuringALoadWaitsForIt) {
    Store("SaveDataBuffer:SIMPLE:x=INT~9");
    holdLoads = true;
    ServerRemote remote("cloud", false, server.Url(""));
    std::vector<std::string> order;
    remote.Load([&](Result r) { order.push_back(r == Result::SUCCESS_REMOTE ? "loaded" : "load failed"); });
    remote.SetInt("y", 1);
    remote.Save([&](Result r) { order.push_back(r == Result::SUCCESS_REMOTE ? "saved" : "save failed"); });
    StepFor(std::chrono::milliseconds(100));
    EXPECT_TRUE(Bodies().empty());  // nothing sent while the load runs
    EXPECT_EQ(remote._pCurrOp(), Base::ELoadSaveOp::LOAD);
    server.Release();
    ASSERT_TRUE(StepUntil([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{"loaded", "saved"}));
    EXPECT_EQ(remote.GetInt("x", 0), 9);
    // The waiting save sends the text of the moment it was asked for.
    EXPECT_EQ(Bodies(), (std::vector<std::string>{"SaveDataBuffer:SIMPLE:y=INT~1"}));
}

TEST_F(RemoteSaveServerTest, ALoadDuringASaveFailsAtOnceAndTheSaveGoesOn) {
    holdSaves = true;
    ServerRemote remote("cloud", false, server.Url(""));
    remote.SetInt("v", 1);
    std::optional<Result> saved, loaded;
    remote.Save([&](Result r) { saved = r; });
    remote.Load([&](Result r) { loaded = r; });
    EXPECT_EQ(loaded, Result::FAIL);  // answered inside the call, no frame needed
    EXPECT_TRUE(HasLog(LogType::Error, "[SaveDataBackend_RemoteSaveSerializedBase] RemoteLoad: Unexpected load while saving"));
    EXPECT_EQ(remote._pCurrOp(), Base::ELoadSaveOp::SAVE);
    EXPECT_EQ(remote.GetInt("v", 0), 1);
    server.Release();
    ASSERT_TRUE(StepUntil([&] { return saved.has_value(); }));
    EXPECT_EQ(*saved, Result::SUCCESS_REMOTE);
    EXPECT_EQ(Bodies(), (std::vector<std::string>{"SaveDataBuffer:SIMPLE:v=INT~1"}));
}

TEST_F(RemoteSaveServerTest, WithNoServerTheCacheKeepsTheSaveAndAnswersTheLoad) {
    const std::string dead = DeadAddress();
    {
        ServerRemote writer("cloud", true, dead);
        writer.SetString("name", "Ann");
        std::optional<Result> saved;
        writer.Save([&](Result r) { saved = r; });
        ASSERT_TRUE(StepUntil([&] { return saved.has_value(); }));
        EXPECT_EQ(*saved, Result::SUCCESS_LOCAL);
    }
    // The cache is in the preference file already (flushed when set).
    EXPECT_EQ(persistence_test::SavedText("SDBRSSLC_cloud"), "SaveDataBuffer:SIMPLE:name=STRING~Ann");

    ServerRemote reader("cloud", true, dead);
    std::optional<Result> loaded;
    reader.Load([&](Result r) { loaded = r; });
    ASSERT_TRUE(StepUntil([&] { return loaded.has_value(); }));
    EXPECT_EQ(*loaded, Result::SUCCESS_LOCAL);
    EXPECT_EQ(reader.GetString("name", std::nullopt), "Ann");

    ServerRemote uncached("plain", false, dead);
    uncached.SetInt("kept", 1);
    loaded.reset();
    uncached.Load([&](Result r) { loaded = r; });
    ASSERT_TRUE(StepUntil([&] { return loaded.has_value(); }));
    EXPECT_EQ(*loaded, Result::FAIL);
    EXPECT_EQ(uncached.GetInt("kept", 0), 1);
}

TEST_F(RemoteSaveServerTest, AServerSlowerThanTheRequestTimeOutFallsBackToTheCache) {
    holdLoads = true;
    ServerRemote remote("cloud", true, server.Url(""), 0.3f);
    remote._pLocalCache(std::string("SaveDataBuffer:SIMPLE:lives=INT~3"));
    std::optional<Result> loaded;
    const auto t0 = std::chrono::steady_clock::now();
    remote.Load([&](Result r) { loaded = r; });
    ASSERT_TRUE(StepUntil([&] { return loaded.has_value(); }));
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(4));  // the time-out, not the server, ended it
    EXPECT_FALSE(server.released());
    EXPECT_EQ(*loaded, Result::SUCCESS_LOCAL);
    EXPECT_EQ(remote.GetInt("lives", 0), 3);
    EXPECT_TRUE(HasLog(LogType::Log, "[SaveDataBackend_RemoteSaveSerializedBase] Load.OnResult: False"));
}

TEST_F(RemoteSaveServerTest, AFailedLoadWithAnEmptyCacheFailsAndKeepsTheBuffer) {
    ServerRemote remote("fresh", true, server.Url(""));
    remote.loadPath = "/fail";
    remote.SetInt("unsaved", 5);
    std::optional<Result> loaded;
    remote.Load([&](Result r) { loaded = r; });
    ASSERT_TRUE(StepUntil([&] { return loaded.has_value(); }));
    EXPECT_EQ(*loaded, Result::FAIL);
    EXPECT_EQ(remote.GetInt("unsaved", 0), 5);
}

TEST_F(RemoteSaveServerTest, TextTheServerHoldsThatIsNotASaveIsAFailedLoad) {
    struct Case {
        bool cache;
        Result expected;
        int lives;  // what the buffer holds after the load
    };
    const Case cases[] = {
        {true, Result::SUCCESS_LOCAL, 3},  // the cached text instead
        {false, Result::FAIL, 1},          // the buffer as it was
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cache ? "cache on" : "cache off");
        ServerRemote remote(c.cache ? "cached" : "plain", c.cache, server.Url(""));
        remote.loadPath = "/garbage";
        remote.SetInt("lives", 1);
        if (c.cache) remote._pLocalCache(std::string("SaveDataBuffer:SIMPLE:lives=INT~3"));
        std::optional<Result> loaded;
        remote.Load([&](Result r) { loaded = r; });
        ASSERT_TRUE(StepUntil([&] { return loaded.has_value(); }));
        EXPECT_EQ(*loaded, c.expected);
        EXPECT_EQ(remote.GetInt("lives", 0), c.lives);
    }
    EXPECT_TRUE(HasLog(LogType::Error,
                       "[SaveDataBuffer] StripSerializedDataHeader: Failed to find start of data header: <html>not a save</html>"));
}

}  // namespace
