// Download requests: what a failed transfer leaves (status, attempts,
// callbacks, error text, the cache untouched), what a success writes, the
// freshness rules, the order of sources, and the header file's text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "engine/text/DateTime.h"
#include "shell/download/DownloadRequest.h"
#include "tests/shell/download/DownloadTestSupport.h"
#include "tests/support/EngineFixture.h"

using namespace std::chrono_literals;
using download_test::RawServer;
using download_test::Response;
using engine::LogType;
using TrelkEngine::DownloadRequest;
using TrelkEngine::DownloadStatus;
namespace fs = std::filesystem;

namespace {

// Holds what the download tests share. Make builds a request that points at this test's own cache
// and streaming folders and counts its callbacks in successes and failures; RunUntilEnded steps
// frames until one of those counters moves. A test that runs a second request must zero both
// counters first, or the wait would return at once on the earlier outcome.
class DownloadRequestTest : public testing_support::EngineFixture {
protected:
    // The proxy exception keeps requests to the loopback server from being sent to a proxy
    // configured on the machine.
    void SetUp() override {
        ::setenv("no_proxy", "127.0.0.1,localhost", 1);
        EngineFixture::SetUp();
        // Only the paths are built here; the folders appear when WriteFile or a request creates
        // them. dataDir() is read after the base SetUp has run.
        cacheDir = fs::path(dataDir()) / "cache";
        streamingDir = fs::path(dataDir()) / "streaming";
    }

    // T picks the request variant and so the sources it may use. The request comes back unstarted,
    // so a test can still change its timeout, cap or library before calling download().
    template <class T = DownloadRequest>
    std::shared_ptr<T> Make(const std::string& url) {
        auto req = std::make_shared<T>();
        req->dataPath(cacheDir.string());
        req->streamingPath(streamingDir.string());
        req->requestUrl(url);
        req->doDebug = true;
        // Counting instead of setting a flag lets a callback that fires twice show up as 2. Both
        // lambdas hold the fixture's this pointer, so they must not run after the test is gone.
        req->onSuccessCallBack.Add([this](DownloadRequest*) { ++successes; });
        req->onFailCallback.Add([this](DownloadRequest*) { ++failures; });
        return req;
    }

    // Frames paced to the wall clock until the run ended (a callback ran) or the limit passed.
    bool RunUntilEnded(double limitSeconds = 5.0) {
        const auto start = std::chrono::steady_clock::now();
        // Either callback ends the wait, so a caller still has to check which of the two it was.
        while (successes + failures == 0) {
            // The limit turns a request that never ends into a false result, which the callers
            // assert on, instead of a test that hangs.
            if (std::chrono::steady_clock::now() - start > std::chrono::duration<double>(limitSeconds)) return false;
            Step();
            // The server answers from its own threads in real time; without this sleep many frames
            // would be stepped before a reply could arrive.
            std::this_thread::sleep_for(std::chrono::duration<double>(kFrame));
        }
        // One more frame gives a repeated callback the chance to show in the counters before the
        // test reads them.
        Step();
        return true;
    }

    // A good earlier copy in the cache for `url`, to be left byte-identical by failures.
    void SeedCache(const std::string& url, const std::string& body, const std::string& header) {
        // The name comes from the same function the request uses, so the request finds the seeded
        // body under its address, with the header file beside it.
        const std::string name = DownloadRequest::GenerateFileNameFromURL(url);
        download_test::WriteFile(cacheDir / name, body);
        download_test::WriteFile(cacheDir / (name + "_headerInfo.txt"), header);
    }

    // A positive span lies in the past: FromMinutes(61) gives the time 61 minutes ago. UTC matters
    // because HTTP dates are written in GMT.
    static std::string HttpDate(engine::TimeSpan ago) {
        return (engine::DateTime::UtcNow() - ago).ToString("r");
    }

    fs::path cacheDir, streamingDir;
    int successes = 0, failures = 0;
};

// Sends a table of failures through the caching remote request. Each case seeds a good copy, takes
// a snapshot, lets every attempt fail and then compares the folder, so a changed, added or
// left-over file would be noticed.
TEST_F(DownloadRequestTest, EveryFailedTransferEndsFailedAndLeavesTheCacheAlone) {
    struct Case {
        const char* name;
        RawServer::Handler handler;
        // Looked up with find, so only this part has to occur in the message. "onnect" leaves out
        // the first letter so that either case of it matches.
        const char* error;  // part of _pErrorString
        // A case with this set starts no server, and its null handler is never called.
        bool refusedPort = false;
        // Cases that give no cap run with the request's default limit; only the last one lowers
        // it, to 1000.
        std::int64_t cap = DownloadRequest::DEFAULT_MAX_DOWNLOAD_BYTES;
    };
    // Five times the cap of 1000 used below. The reply also announces all 5000 bytes, so the limit
    // is exceeded by the announced length as well as by the bytes received.
    const std::string big(5000, 'x');
    const Case cases[] = {
        {"refused port", nullptr, "onnect", true},
        {"never answers", [](int, const std::string&, const std::atomic<bool>& s) { RawServer::Wait(3000ms, s); },
         "Download request timed out"},
        {"silence after a start",
         [](int fd, const std::string&, const std::atomic<bool>& s) {
             // Three of the 100 announced bytes arrive and then nothing, so the time-out has to
             // catch a stall after the response has begun, not just a missing first byte.
             RawServer::Send(fd, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nabc");
             // 3000 ms is ten times the request's 0.3 s limit, so the client gives up first. Wait
             // returns early once the server stops, so the pause does not hold up its destructor.
             RawServer::Wait(3000ms, s);
         },
         "Download request timed out"},
        {"wrong length",
         [](int fd, const std::string&, const std::atomic<bool>&) {
             // The handler returns after 500 of 1000 bytes and the server then closes the
             // connection, which cuts the body short.
             RawServer::Send(fd, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n" + std::string(500, 'h'));
         },
         ""},
        {"404", [](int fd, const std::string&, const std::atomic<bool>&) { RawServer::Send(fd, Response("404 Not Found", "gone")); },
         "404"},
        {"500", [](int fd, const std::string&, const std::atomic<bool>&) { RawServer::Send(fd, Response("500 Internal Server Error", "oops")); },
         "500"},
        {"503", [](int fd, const std::string&, const std::atomic<bool>&) { RawServer::Send(fd, Response("503 Service Unavailable", "later")); },
         "503"},
        {"206", [](int fd, const std::string&, const std::atomic<bool>&) { RawServer::Send(fd, Response("206 Partial Content", "part")); },
         "Download had response code 206 ( partial content )"},
        {"over the cap",
         [big](int fd, const std::string&, const std::atomic<bool>&) { RawServer::Send(fd, Response("200 OK", big)); },
         "Download is larger than 1000 bytes", false, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        successes = failures = 0;
        // Created only for cases that need it. Being declared before the request, it is destroyed
        // after the local request pointer.
        std::optional<RawServer> server;
        std::string url = "http://127.0.0.1:9/refused";
        if (!c.refusedPort) {
            server.emplace(c.handler);
            url = server->Url("/asset.bin");
        } else {
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            // The zeroed address leaves the port at 0, so bind takes a free one and getsockname
            // tells which. Once the socket is closed nothing listens there, and a connection is
            // refused.
            sockaddr_in addr{};
            addr.sin_family = AF_INET;
            addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
            socklen_t len = sizeof addr;
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
            ::close(fd);
            url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/asset.bin";
        }
        // The address must be final by now, because the cache file name is derived from it.
        SeedCache(url, "GOOD COPY", "{\r\n\t\"DATE\":\"old\"\r\n}");
        // Taken after seeding and before the download, so any later difference comes from the run.
        const auto before = download_test::Snapshot(cacheDir);

        auto req = Make<TrelkEngine::DownloadRequest_RemoteWCaching>(url);
        req->_requestTimeout = 0.3f;
        req->maxDownloadBytes = c.cap;
        // Retry lines logged by earlier cases would otherwise be counted for this one.
        ClearLogs();
        req->download();
        // The limit is raised from the default 5 seconds because a silent server costs a full
        // time-out for the first attempt and again for each retry.
        ASSERT_TRUE(RunUntilEnded(10.0));
        EXPECT_EQ(req->_pCurrentStatus(), DownloadStatus::FAILED);
        // Several attempts fail, but the callback reports only the end of the whole run, so it
        // must have fired once.
        EXPECT_EQ(failures, 1);
        EXPECT_EQ(successes, 0);
        int retries = 0;
        // The comparison yields 0 or 1, so the sum is the number of retry messages.
        for (const auto& line : logs()) retries += line.message == "DownloadRequest: Retrying download...";
        EXPECT_EQ(retries, req->maxAttempts);
        if (server) {
            // maxAttempts counts the retries and not the first try: with a value of 2 there would
            // be 2 retry lines and 3 requests.
            EXPECT_EQ(server->requests(), req->maxAttempts + 1);
        }
        // An assertion and not an expectation, because the next line dereferences the optional.
        ASSERT_TRUE(req->_pErrorString().has_value());
        EXPECT_NE(req->_pErrorString()->find(c.error), std::string::npos) << *req->_pErrorString();
        EXPECT_EQ(download_test::Snapshot(cacheDir), before);
        EXPECT_EQ(req->_pUpdateObject(), nullptr);
        Step();
    }
}

// Twelve bytes sent 60 ms apart take about 0.72 s, more than twice the 0.3 s limit, while each gap
// stays well below it. Success therefore shows that the limit measures silence and not the length
// of the whole transfer.
TEST_F(DownloadRequestTest, ATrickleInsideTheStallTimeOutSucceeds) {
    RawServer server([](int fd, const std::string&, const std::atomic<bool>& s) {
        RawServer::Send(fd, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");  // no length: read to the close
        for (int i = 0; i < 12; ++i) {
            if (!RawServer::Wait(60ms, s)) return;
            RawServer::Send(fd, "t");
        }
    });
    auto req = Make<TrelkEngine::DownloadRequest_RemoteOnly>(server.Url("/slow"));
    req->_requestTimeout = 0.3f;
    req->download();
    ASSERT_TRUE(RunUntilEnded());
    EXPECT_EQ(req->_pCurrentStatus(), DownloadStatus::SUCCEEDED);
    EXPECT_EQ(req->_pResponseString(), std::string(12, 't'));
    // A single request shows that the success did not come from a retry.
    EXPECT_EQ(server.requests(), 1);
}

TEST_F(DownloadRequestTest, ASuccessWritesTheBodyAndTheFourLineHeaderFile) {
    const std::string date = HttpDate(engine::TimeSpan::FromMinutes(1));
    RawServer server([date](int fd, const std::string&, const std::atomic<bool>&) {
        // HTTP/1.0 without a length: the two headers are all there is.
        RawServer::Send(fd, "HTTP/1.0 200 OK\r\nDATE: " + date + "\r\nCACHE-CONTROL: max-age=3600\r\n\r\nBODY\"1");
    });
    // Neither folder holds a copy of this address, so the default request has to go on to the
    // server.
    auto req = Make(server.Url("/page.txt?v=2"));
    req->download();
    ASSERT_TRUE(RunUntilEnded());
    EXPECT_EQ(req->_pCurrentStatus(), DownloadStatus::SUCCEEDED);
    EXPECT_EQ(successes, 1);
    const std::string name = req->fileName;
    // The address has dots in its host and in page.txt; none may survive in the cache name.
    EXPECT_EQ(name.find('.'), std::string::npos);
    // The quote in the body is stored as it came; escaping concerns only the header file.
    EXPECT_EQ(download_test::ReadFile(cacheDir / name), "BODY\"1");
    // The pairs keep the order in which they arrived, each on its own tabbed line, with a comma
    // after every pair but the last.
    EXPECT_EQ(download_test::ReadFile(cacheDir / (name + "_headerInfo.txt")),
              "{\r\n\t\"DATE\":\"" + date + "\",\r\n\t\"CACHE-CONTROL\":\"max-age=3600\"\r\n}");
    // Data is not to be left under a temporary name once the run has ended, so the folder is
    // searched for such names.
    for (const auto& e : fs::directory_iterator(cacheDir))
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos);  // no temporary left
}

// The cache holds OLD and the server answers NEW in each case, so both the body and the number of
// requests tell which source was used.
TEST_F(DownloadRequestTest, FreshnessDecidesWhetherTheCachedCopyIsFetchedAgain) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> headers;
        bool fetchedAgain;
    };
    // 61 minutes are 3660 seconds, just past a max-age of 3600.
    const std::string hourAndMinuteAgo = HttpDate(engine::TimeSpan::FromMinutes(61));
    // 600 seconds, well inside a max-age of 3600.
    const std::string tenMinutesAgo = HttpDate(engine::TimeSpan::FromMinutes(10));
    // 30 seconds lie between the two short limits in the table: older than max-age=0 and younger
    // than max-age=60.
    const std::string halfMinuteAgo = HttpDate(engine::TimeSpan::FromSeconds(30));
    // About ten years, to show that without a cache-control header age does not count at all.
    const std::string yearsAgo = HttpDate(engine::TimeSpan::FromDays(3650));
    const Case cases[] = {
        {"max-age passed", {{"DATE", hourAndMinuteAgo}, {"CACHE-CONTROL", "max-age=3600"}}, true},
        {"max-age not passed", {{"DATE", tenMinutesAgo}, {"CACHE-CONTROL", "max-age=3600"}}, false},
        {"max-age=0 is stale at once", {{"DATE", halfMinuteAgo}, {"CACHE-CONTROL", "max-age=0"}}, true},
        {"directives, the last max-age wins",
         {{"DATE", tenMinutesAgo}, {"CACHE-CONTROL", "public, max-age=3600, must-revalidate"}}, false},
        {"no-cache then max-age=60", {{"DATE", halfMinuteAgo}, {"CACHE-CONTROL", "no-cache, max-age=60"}}, false},
        {"private alone is stale", {{"DATE", halfMinuteAgo}, {"CACHE-CONTROL", "private"}}, true},
        {"no cache-control: used however old", {{"DATE", yearsAgo}}, false},
        {"names in any case", {{"date", tenMinutesAgo}, {"Cache-Control", "max-age=3600"}}, false},
        {"a date that is not a date counts from now", {{"DATE", "soon"}, {"CACHE-CONTROL", "max-age=3600"}}, false},
    };
    RawServer server([](int fd, const std::string&, const std::atomic<bool>&) {
        RawServer::Send(fd, Response("200 OK", "NEW"));
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        successes = failures = 0;
        // The pointer difference is the index of the case, so the addresses run /fresh/0, /fresh/1
        // and so on, and no case sees a file that another has cached.
        const std::string url = server.Url(std::string("/fresh/") + std::to_string(&c - cases));
        // Uses the request's own writer, so the seeded header has the form a real download leaves.
        SeedCache(url, "OLD", DownloadRequest::BuildHeaderInfoText(c.headers));
        // One server serves the whole table and its counter keeps growing, so only the difference
        // belongs to this case.
        const int before = server.requests();
        auto req = Make(url);
        req->download();
        ASSERT_TRUE(RunUntilEnded());
        EXPECT_EQ(successes, 1);
        EXPECT_EQ(req->_pCurrentStatus(), DownloadStatus::SUCCEEDED);
        EXPECT_EQ(server.requests() - before, c.fetchedAgain ? 1 : 0);
        EXPECT_EQ(req->_pResponseString(), c.fetchedAgain ? "NEW" : "OLD");
    }
}

// The server could answer both addresses, so a request that strayed to the network would succeed
// and be counted.
TEST_F(DownloadRequestTest, LocalOnlyNeverReachesTheNetwork) {
    RawServer server([](int fd, const std::string&, const std::atomic<bool>&) { RawServer::Send(fd, Response("200 OK", "x")); });
    {
        // Nothing is seeded for this address, so no local source has it and the run must fail
        // instead of falling back to the server.
        auto req = Make<TrelkEngine::DownloadRequest_LocalOnly>(server.Url("/nowhere"));
        req->download();
        ASSERT_TRUE(RunUntilEnded());
        EXPECT_EQ(req->_pCurrentStatus(), DownloadStatus::FAILED);
        EXPECT_TRUE(HasLog(LogType::Log, "DownloadRequest: Unable to download local file."));
    }
    {
        // A stale copy may not be replaced from the network: the run fails.
        successes = failures = 0;
        const std::string url = server.Url("/stale");
        SeedCache(url, "OLD", DownloadRequest::BuildHeaderInfoText({{"CACHE-CONTROL", "max-age=0"}}));
        auto req = Make<TrelkEngine::DownloadRequest_LocalOnly>(url);
        req->download();
        ASSERT_TRUE(RunUntilEnded());
        EXPECT_EQ(req->_pCurrentStatus(), DownloadStatus::FAILED);
        EXPECT_EQ(failures, 1);
    }
    // Checked after both runs, so it covers the missing copy as well as the stale one.
    EXPECT_EQ(server.requests(), 0);
}

// The packaged copy is there for both runs and the cached one only for the second, so the change
// of answer shows which source is asked first.
TEST_F(DownloadRequestTest, SourcesAreTriedCacheFirstThenPackagedCopy) {
    RawServer server([](int fd, const std::string&, const std::atomic<bool>&) { RawServer::Send(fd, Response("200 OK", "REMOTE")); });
    const std::string url = server.Url("/a.json");
    // A packaged copy is found by the same generated name as a cached one, only in the streaming
    // folder.
    download_test::WriteFile(streamingDir / DownloadRequest::GenerateFileNameFromURL(url), "PACKAGED");
    auto req = Make(url);
    req->download();
    ASSERT_TRUE(RunUntilEnded());
    EXPECT_EQ(req->_pResponseString(), "PACKAGED");
    EXPECT_EQ(req->_pDownloadLocation(), TrelkEngine::DownloadLocation::LOCAL_STREAMING);

    successes = failures = 0;
    SeedCache(url, "CACHED", "");
    auto again = Make(url);
    again->download();
    ASSERT_TRUE(RunUntilEnded());
    EXPECT_EQ(again->_pResponseString(), "CACHED");
    EXPECT_EQ(server.requests(), 0);
}

TEST_F(DownloadRequestTest, AFileAddressNamesItsOwnLocalCopy) {
    // The file lies outside both the cache and the streaming folder and keeps its own name, so it
    // can be found only by the path in the address.
    const fs::path file = fs::path(dataDir()) / "Android" / "Room.assetbundle";
    download_test::WriteFile(file, "ROOM");
    auto req = Make<TrelkEngine::DownloadRequest_LocalOnly>("file://" + file.string());
    req->download();
    ASSERT_TRUE(RunUntilEnded());
    EXPECT_EQ(req->_pCurrentStatus(), DownloadStatus::SUCCEEDED);
    EXPECT_EQ(req->_pResponseString(), "ROOM");
}

TEST_F(DownloadRequestTest, BundleAddressesAndFormFields) {
    RawServer server([](int fd, const std::string&, const std::atomic<bool>&) { RawServer::Send(fd, Response("200 OK", "ok")); });
    // Setting the address replaces the .kelvo3d ending with .assetbundle. The file name must
    // follow the rewritten address, or the two would point to different cache entries.
    auto bundle = Make(server.Url("/rooms/a.kelvo3d"));
    EXPECT_EQ(bundle->requestUrl(), server.Url("/rooms/a.assetbundle"));
    EXPECT_EQ(bundle->fileName, DownloadRequest::GenerateFileNameFromURL(server.Url("/rooms/a.assetbundle")));
    // Slash, dot, question mark and equals sign each become an underscore.
    EXPECT_EQ(DownloadRequest::GenerateFileNameFromURL("x/y.png?v=2"), "x_y_png_v_2");

    auto post = Make<TrelkEngine::DownloadRequest_RemoteOnly>(server.Url("/form"));
    // b is added before a, so the checks below would notice if the fields were sorted.
    post->formData.emplace_back("b", "2");
    post->formData.emplace_back("a", "1 &");
    // This text joins the raw values; nothing in it is encoded, unlike the body that is sent.
    EXPECT_EQ(post->_pRequestURLWithFormData(), server.Url("/form") + "?b=2&a=1 &");
    EXPECT_EQ(post->FindFormData("a", "none"), "1 &");
    EXPECT_EQ(post->FindFormData("c", "none"), "none");
    post->download();
    ASSERT_TRUE(RunUntilEnded());
    // In the body the space becomes + and the ampersand %26; a bare ampersand would end the value
    // of a and start another field.
    EXPECT_EQ(server.lastBody(), "b=2&a=1+%26");
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. Form fields turn the request into a POST.
    EXPECT_EQ(server.lastHead().rfind("POST /form", 0), 0u);

    // The constructor itself logs the error, so the object needs no further use.
    TrelkEngine::FormDataEntry missing("k", std::nullopt);
    EXPECT_TRUE(HasLog(LogType::Error, "FormDataEntry created with NULL value. Key [k]"));
}

TEST_F(DownloadRequestTest, HeaderValuesCannotForgePairs) {
    // The first value tries to close its own quote and add a second CACHE-CONTROL pair, which
    // could keep a stale copy in use. The second holds line breaks, a tab and a trailing
    // backslash, which could break the line layout or swallow the closing quote.
    const DownloadRequest::Headers headers = {{"X-Evil", "a\",\"CACHE-CONTROL\":\"max-age=999999"},
                                              {"X-Lines", "one\r\ntwo\tthree\\"}};
    const std::string text = DownloadRequest::BuildHeaderInfoText(headers);
    // Comparing the parsed list with the input checks names, values, order and the number of pairs
    // together.
    EXPECT_EQ(DownloadRequest::ParseHeaderInfoText(text), headers);
    // A file written before escaping existed reads as it always did.
    EXPECT_EQ(DownloadRequest::ParseHeaderInfoText("{\r\n\t\"DATE\":\"Mon\",\r\n\t\"X\":\"C:\\path\"\r\n}"),
              (DownloadRequest::Headers{{"DATE", "Mon"}, {"X", "C:\\path"}}));
    EXPECT_EQ(DownloadRequest::BuildHeaderInfoText({}), "{\r\n}");
}

TEST_F(DownloadRequestTest, ACacheThatCannotBeWrittenEndsInError) {
    RawServer server([](int fd, const std::string&, const std::atomic<bool>&) { RawServer::Send(fd, Response("200 OK", "NEW")); });
    {
        // The name of a long address is over 255 bytes.
        auto req = Make<TrelkEngine::DownloadRequest_RemoteWCaching>(server.Url("/" + std::string(300, 'n')));
        req->download();
        ASSERT_TRUE(RunUntilEnded());
        // A cache that cannot be written ends in ERROR and not in FAILED, and unlike a failed
        // transfer it is not tried again.
        EXPECT_EQ(req->_pCurrentStatus(), DownloadStatus::ERROR);
        EXPECT_TRUE(req->_pHasEncounteredFatalError());
        EXPECT_EQ(failures, 1);
        EXPECT_EQ(server.requests(), 1);  // no retry
    }
    {
        // The header file cannot be replaced: the body is in, the old header stays, the run is an error.
        successes = failures = 0;
        const std::string url = server.Url("/blocked");
        const std::string name = DownloadRequest::GenerateFileNameFromURL(url);
        download_test::WriteFile(cacheDir / name, "OLD");
        // WriteFile creates parent folders, so the header's path becomes a folder with a file in
        // it, and a file cannot take its place.
        download_test::WriteFile(cacheDir / (name + "_headerInfo.txt") / "occupied", "x");
        auto req = Make<TrelkEngine::DownloadRequest_RemoteWCaching>(url);
        req->download();
        ASSERT_TRUE(RunUntilEnded());
        EXPECT_EQ(req->_pCurrentStatus(), DownloadStatus::ERROR);
        EXPECT_TRUE(HasLogContaining(LogType::Error, "Failed to write header info to file! Error ["));
        // The clean-up has to happen on this failing path too.
        for (const auto& e : fs::directory_iterator(cacheDir))
            EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos);
    }
}

TEST_F(DownloadRequestTest, UnsupportedLibrariesFailInsteadOfHanging) {
    for (auto library : {TrelkEngine::EDownloadLibrary::WEB_PLUGIN, TrelkEngine::EDownloadLibrary::KELVO}) {
        successes = failures = 0;
        ClearLogs();
        auto req = Make<TrelkEngine::DownloadRequest_RemoteOnly>("http://127.0.0.1:9/x");
        req->_pDownloadLibrary(library);
        req->download();
        // A single frame must be enough: an unsupported library fails at once, without waiting for
        // a time-out.
        Step();
        EXPECT_EQ(req->_pCurrentStatus(), DownloadStatus::FAILED);
        EXPECT_EQ(failures, 1);
        EXPECT_EQ(CountLogs(LogType::Error), 1);
    }
}

// The server reports success but its body is no image. The run must fail before the good copy in
// the cache is replaced.
TEST_F(DownloadRequestTest, AnExpectedTextureMustDecode) {
    RawServer server([](int fd, const std::string&, const std::atomic<bool>&) { RawServer::Send(fd, Response("200 OK", "not a png")); });
    const std::string url = server.Url("/pic.png");
    SeedCache(url, "GOOD", "");
    const auto before = download_test::Snapshot(cacheDir);
    auto req = Make<TrelkEngine::DownloadRequest_RemoteWCaching>(url);
    req->SetAssetType(TrelkEngine::EDownloadAssetType::TEXTURE);
    EXPECT_TRUE(HasLog(LogType::Log, "[DownloadRequest] Asset type expected: TEXTURE"));
    // With no retries allowed the request still makes its first attempt.
    req->maxAttempts = 0;
    req->download();
    ASSERT_TRUE(RunUntilEnded());
    EXPECT_EQ(req->_pCurrentStatus(), DownloadStatus::FAILED);
    EXPECT_EQ(download_test::Snapshot(cacheDir), before);
}

TEST_F(DownloadRequestTest, ParsingAStatusLine) {
    EXPECT_EQ(DownloadRequest::parseResponseCode("HTTP/1.1 200 OK"), 200);
    // The code counts only when some text follows it; without that, or when it is not a number as
    // in the next case, the result is 0.
    EXPECT_EQ(DownloadRequest::parseResponseCode("HTTP/1.1 200"), 0);
    EXPECT_EQ(DownloadRequest::parseResponseCode("HTTP/1.1 x2 OK"), 0);
}

}  // namespace
