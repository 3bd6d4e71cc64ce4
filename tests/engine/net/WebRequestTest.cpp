// Web requests against servers started on 127.0.0.1, driven by whole frames.
#include <gtest/gtest.h>

#include "engine/resources/SceneBundle.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/loop/Statics.h"
#include "engine/net/WebRequest.h"
#include "engine/object/GameObject.h"
#include "engine/object/Script.h"
#include "engine/render/Texture.h"
#include "tests/engine/net/LocalServer.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

using Clock = std::chrono::steady_clock;

// Real time is measured because the server answers on its own thread, however many frames have
// been stepped.
double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// A port on 127.0.0.1 that nothing listens on.
int RefusingPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, and getsockname then tells which. The socket is
    // closed without ever listening, so connecting to that number is refused unless another
    // program takes it in the meantime.
    addr.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

// Gives each test its own server and drives requests by stepping frames, while the handlers run on
// server threads. Tests read what a handler saw through server.seen(), which copies it under a
// lock.
class WebRequestTest : public testing_support::EngineFixture {
protected:
    net_test::LocalServer server;

    void SetUp() override {
        // Loopback never goes through a proxy the machine may have set.
        ::setenv("no_proxy", "127.0.0.1,localhost", 1);
        EngineFixture::SetUp();
        auto& r = server.routes();
        r.Get("/hello", [this](const httplib::Request& req, httplib::Response& res) {
            server.Capture(req);
            res.set_header("X-Echo-Token", req.get_header_value("X-Token"));
            res.set_content("Hello", "text/plain");
        });
        r.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            server.Capture(req);
            res.set_content("got " + std::to_string(req.body.size()), "text/plain");
        });
        r.Get("/headers", [](const httplib::Request&, httplib::Response& res) {
            // The server sends its headers sorted by name, equal names in insertion order.
            res.headers.emplace("X-Alpha", "1");
            res.headers.emplace("x-beta", "2");
            res.headers.emplace("X-Dup", "first");
            res.headers.emplace("X-Dup", "second");
            res.set_content("", "text/plain");
        });
        r.Get("/redirect", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Redirect", "yes");
            res.set_redirect("/hello");
        });
        r.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        // Hold() gives up after 5 s, longer than the 3 s default of StepUntilDone(), so a test
        // sees silence for as long as it looks.
        r.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            server.Hold();
            res.set_content("late", "text/plain");
        });
        // Sends a byte about every 20 ms with no length announced, so the connection is never
        // silent for long and never ends until Release().
        r.Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
                if (server.released()) {
                    sink.done();
                    return true;
                }
                std::this_thread::sleep_for(20ms);
                return sink.write("x", 1);
            });
        });
        r.Get("/half", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(2000, "application/octet-stream",
                                     [this](size_t offset, size_t, httplib::DataSink& sink) {
                                         // The first 1000 of the 2000 announced bytes go out at
                                         // once and the rest waits for Release(), which holds the
                                         // progress at one half for as long as a test needs.
                                         if (offset >= 1000) server.Hold();
                                         const std::string chunk(1000, offset == 0 ? 'a' : 'b');
                                         return sink.write(chunk.data(), chunk.size());
                                     });
        });
        Texture2D image(2, 3);
        image.SetPixel32(1, 2, Color32{10, 20, 30, 255});
        // Encoded before the server starts and only read afterwards, so the handler needs no lock.
        png = image.EncodeToPNG();
        r.Get("/image.png", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(png.begin(), png.end()), "image/png");
        });
        r.Get("/level.assetbundle", [](const httplib::Request&, httplib::Response& res) {
            const auto packed = engine::SceneBundle::Pack("level", "Level", R"({"objects":[]})", {});
            res.set_content(std::string(packed.begin(), packed.end()), "application/octet-stream");
        });
        server.Start();
    }

    std::vector<std::uint8_t> png;

    // Steps frames until the request is done or `limit` seconds of real time passed.
    bool StepUntilDone(const std::shared_ptr<WebRequest>& req, double limit = 3.0) {
        // The result is isDone() and not whether time ran out, so a request that ends in the last
        // frame still counts.
        const auto start = Clock::now();
        while (!req->isDone() && Seconds(start) < limit) {
            Step();
            // Frames pass much faster than the network answers; the short sleep gives the server
            // thread time to work.
            if (!req->isDone()) std::this_thread::sleep_for(1ms);
        }
        return req->isDone();
    }

    template <class Pred>
    bool StepUntil(Pred pred, double limit = 3.0) {
        const auto start = Clock::now();
        // The predicate runs before the first frame and again after the loop, so it must give the
        // right answer however often it is called.
        while (!pred() && Seconds(start) < limit) {
            Step();
            std::this_thread::sleep_for(1ms);
        }
        return pred();
    }
};

// ---- GET, headers, completion ----

TEST_F(WebRequestTest, GetReceivesBodyStatusAndHeadersAndCompletesOnceInAFrame) {
    auto req = WebRequest::Get(server.Url("/hello"));
    EXPECT_TRUE(req->SetRequestHeader("x-token", "first"));
    EXPECT_TRUE(req->SetRequestHeader("X-Token", "abc"));  // same header, any case: replaced
    ASSERT_EQ(req->requestHeaders().size(), 1u);
    int completed = 0;
    req->completed.Add([&](AsyncOperation*) { ++completed; });

    // Sending returns the request itself, which lets a caller wait on the call directly, as
    // AwaitRequest does.
    EXPECT_EQ(req->SendWebRequest(), req);
    EXPECT_FALSE(req->isDone());
    EXPECT_EQ(req->result(), WebRequest::Result::InProgress);
    ASSERT_TRUE(StepUntilDone(req));
    // The extra frames would expose a handler that is called a second time.
    Step(3);

    EXPECT_EQ(completed, 1);
    EXPECT_EQ(req->result(), WebRequest::Result::Success);
    EXPECT_FALSE(req->isNetworkError());
    EXPECT_FALSE(req->isHttpError());
    EXPECT_EQ(req->responseCode(), 200);
    EXPECT_EQ(req->error(), "");
    EXPECT_EQ(req->text(), "Hello");
    EXPECT_EQ(req->downloadedBytes().size(), 5u);
    EXPECT_FLOAT_EQ(req->downloadProgress(), 1.0f);
    EXPECT_FLOAT_EQ(req->progress(), 1.0f);
    EXPECT_EQ(server.seen().method, "GET");
    EXPECT_EQ(server.seen().token, "abc");
    EXPECT_EQ(req->GetResponseHeader("X-Echo-Token"), "abc");
    EXPECT_EQ(req->GetResponseHeader("content-type"), "text/plain");
    EXPECT_EQ(req->GetResponseHeader("CONTENT-LENGTH"), "5");
    // A header that never came is nullopt, which differs from one sent with an empty value.
    EXPECT_EQ(req->GetResponseHeader("X-Not-There"), std::nullopt);
    EXPECT_EQ(WebRequest::activeCount(), 0u);
}

TEST_F(WebRequestTest, ResponseHeadersKeepOrderNamesAndDuplicatesAndLookUpWithoutCase) {
    auto req = WebRequest::Get(server.Url("/headers"));
    req->SendWebRequest();
    ASSERT_TRUE(StepUntilDone(req));
    const auto& headers = req->GetResponseHeaders();
    std::vector<std::string> ours;
    // The server adds headers of its own, so only the ones set by the route are compared.
    for (const auto& h : headers)
        if (h.name.starts_with("X-") || h.name.starts_with("x-")) ours.push_back(h.name + "=" + h.value);
    EXPECT_EQ(ours, (std::vector<std::string>{"X-Alpha=1", "x-beta=2", "X-Dup=first", "X-Dup=second"}));
    EXPECT_EQ(req->GetResponseHeader("X-BETA"), "2");
    // Both X-Dup entries stay in the list, but a lookup by name returns the first.
    EXPECT_EQ(req->GetResponseHeader("x-dup"), "first");
}

TEST_F(WebRequestTest, RedirectIsFollowedAndOnlyTheFinalResponsesHeadersRemain) {
    auto req = WebRequest::Get(server.Url("/redirect"));
    req->SendWebRequest();
    ASSERT_TRUE(StepUntilDone(req));
    EXPECT_EQ(req->responseCode(), 200);
    EXPECT_EQ(req->text(), "Hello");
    // These two came with the 302 alone. Finding them here would mean that headers of an earlier
    // hop had been mixed into the final answer.
    EXPECT_EQ(req->GetResponseHeader("X-Redirect"), std::nullopt);
    EXPECT_EQ(req->GetResponseHeader("Location"), std::nullopt);

    auto noFollow = WebRequest::Get(server.Url("/redirect"));
    // With a limit of 0 the 302 is itself the final answer and counts as Success, not as an error,
    // with its own headers kept.
    noFollow->redirectLimit(0);
    noFollow->SendWebRequest();
    ASSERT_TRUE(StepUntilDone(noFollow));
    EXPECT_EQ(noFollow->responseCode(), 302);
    EXPECT_EQ(noFollow->result(), WebRequest::Result::Success);
    EXPECT_EQ(noFollow->GetResponseHeader("x-redirect"), "yes");
}

// Adds nothing to Script; it is just a component for the routine to run on.
class Waiter : public Script {};

// The request is taken by value, so the suspended routine keeps it alive. The text goes out by
// reference, so the caller's string must outlive the routine.
Coroutine AwaitRequest(std::shared_ptr<WebRequest> req, std::string& out) {
    co_await WaitForOperation(req->SendWebRequest());
    out = req->text();
}

TEST_F(WebRequestTest, RoutineWaitsForTheRequest) {
    auto* host = GameObject::Create("host")->AddComponent<Waiter>();
    std::string out = "(waiting)";
    host->StartCoroutine(AwaitRequest(WebRequest::Get(server.Url("/hello")), out));
    EXPECT_EQ(out, "(waiting)");
    EXPECT_TRUE(StepUntil([&] { return out != "(waiting)"; }));
    EXPECT_EQ(out, "Hello");
}

TEST_F(WebRequestTest, RequestDroppedByItsCreatorRunsToItsEndAndHandlersMaySendMore) {
    std::string chain;
    // Declared outside the block because the handler fills it later. After the block the test
    // holds no pointer to the first request, which must still finish.
    std::shared_ptr<WebRequest> second;
    {
        auto first = WebRequest::Get(server.Url("/hello"));
        first->completed.Add([&](AsyncOperation* op) {
            // The request is reached through op. Capturing its own shared pointer in the handler
            // would tie the request to itself and could keep it alive for good.
            chain += "first:" + static_cast<WebRequest*>(op)->text() + ";";
            second = WebRequest::Get(server.Url("/missing"));
            second->completed.Add([&](AsyncOperation*) { chain += "second;"; });
            // This sends from inside another request's completion, so the active requests change
            // while a finished one is still being dealt with.
            second->SendWebRequest();
        });
        first->SendWebRequest();
    }
    EXPECT_TRUE(StepUntil([&] { return second && second->isDone(); }));
    EXPECT_EQ(chain, "first:Hello;second;");
    EXPECT_EQ(second->responseCode(), 404);
}

// ---- POST ----

TEST_F(WebRequestTest, FormPostSendsFieldsInOrderFormEscaped) {
    WebForm form;
    form.AddField("z", "1");
    form.AddField("a", "x y&z=\xC3\xA9+");
    form.AddField("empty", "");
    form.AddField("z", "2");
    auto req = WebRequest::Post(server.Url("/echo"), form);
    EXPECT_EQ(req->method(), "POST");
    req->SendWebRequest();
    ASSERT_TRUE(StepUntilDone(req));
    EXPECT_EQ(req->result(), WebRequest::Result::Success);
    const auto seen = server.seen();
    EXPECT_EQ(seen.method, "POST");
    // A space becomes '+', so a real '+' has to become %2B. The accented letter is escaped byte by
    // byte as %C3%A9. An empty field keeps its '=', and both z fields stay in the order they were
    // added, neither merged nor sorted.
    EXPECT_EQ(seen.body, "z=1&a=x+y%26z%3D%C3%A9%2B&empty=&z=2");
    EXPECT_EQ(seen.contentType, "application/x-www-form-urlencoded");
    EXPECT_FLOAT_EQ(req->uploadProgress(), 1.0f);
}

TEST_F(WebRequestTest, RawPostSendsTheBodyAsItIsWithItsContentType) {
    struct Case {
        std::string body;
        std::string contentType;
    };
    // The second body starts with a zero byte, so the length 10 is spelled out; treated as a C
    // string it would arrive empty.
    const Case cases[] = {
        {"{\"a\":1}", "application/json"},
        {std::string("\0\x01\xFF binary", 10), "application/octet-stream"},
        {"plain", ""},  // no content type at all, not curl's form default
    };
    for (const auto& c : cases) {
        auto req = WebRequest::PostRaw(server.Url("/echo"), std::string_view(c.body), c.contentType);
        req->SendWebRequest();
        ASSERT_TRUE(StepUntilDone(req)) << c.contentType;
        EXPECT_EQ(req->responseCode(), 200);
        const auto seen = server.seen();
        EXPECT_EQ(seen.body, c.body) << c.contentType;
        // The header's presence is checked by itself, since a missing Content-Type and an empty
        // one both read back as an empty string.
        EXPECT_EQ(seen.hasContentType, !c.contentType.empty()) << c.contentType;
        EXPECT_EQ(seen.contentType, c.contentType);
    }
}

TEST_F(WebRequestTest, LargeUploadReportsItsProgressAndArrivesWhole) {
    std::vector<std::uint8_t> body(3 * 1024 * 1024);
    for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<std::uint8_t>(i * 31);
    auto req = WebRequest::PostRaw(server.Url("/echo"), body, "application/octet-stream");
    req->SendWebRequest();
    // Nothing may count as uploaded before the first frame has run.
    EXPECT_FLOAT_EQ(req->uploadProgress(), 0.0f);
    ASSERT_TRUE(StepUntilDone(req));
    EXPECT_EQ(req->text(), "got " + std::to_string(body.size()));
    EXPECT_EQ(req->uploadedBytes(), body.size());
    EXPECT_FLOAT_EQ(req->uploadProgress(), 1.0f);
    EXPECT_EQ(server.seen().body.size(), body.size());
}

// ---- progress ----

TEST_F(WebRequestTest, DownloadProgressFollowsTheAnnouncedLength) {
    auto req = WebRequest::Get(server.Url("/half"));
    req->SendWebRequest();
    ASSERT_TRUE(StepUntil([&] { return req->downloadProgress() >= 0.5f; }));
    // 1000 of 2000 bytes have arrived and the server is holding the rest, so the value is exactly
    // one half and cannot move on between these checks.
    EXPECT_FLOAT_EQ(req->downloadProgress(), 0.5f);
    EXPECT_FLOAT_EQ(req->progress(), 0.5f);
    EXPECT_FALSE(req->isDone());
    // The part received so far can be read before the request is done.
    EXPECT_EQ(req->downloadedBytes().size(), 1000u);
    server.Release();
    ASSERT_TRUE(StepUntilDone(req));
    EXPECT_FLOAT_EQ(req->downloadProgress(), 1.0f);
    const std::string text = req->text();
    EXPECT_EQ(text, std::string(1000, 'a') + std::string(1000, 'b'));
}

// ---- failures ----

TEST_F(WebRequestTest, NotFoundIsAnHttpErrorThatKeepsItsBody) {
    auto req = WebRequest::Get(server.Url("/missing"));
    req->SendWebRequest();
    ASSERT_TRUE(StepUntilDone(req));
    // A protocol error means that an answer did arrive: the status and the body are there to read.
    // A network error, as in the next test, leaves the status at 0.
    EXPECT_EQ(req->result(), WebRequest::Result::ProtocolError);
    EXPECT_TRUE(req->isHttpError());
    EXPECT_FALSE(req->isNetworkError());
    EXPECT_EQ(req->responseCode(), 404);
    EXPECT_EQ(req->error(), "HTTP/1.1 404 Not Found");
    EXPECT_EQ(req->text(), "no such page");
    // The body of a failed answer is not decoded as a picture.
    EXPECT_EQ(req->texture(), nullptr);
}

TEST_F(WebRequestTest, RefusedPortIsANetworkError) {
    auto req = WebRequest::Get("http://127.0.0.1:" + std::to_string(RefusingPort()) + "/x");
    req->SendWebRequest();
    ASSERT_TRUE(StepUntilDone(req));
    EXPECT_EQ(req->result(), WebRequest::Result::ConnectionError);
    EXPECT_TRUE(req->isNetworkError());
    EXPECT_FALSE(req->isHttpError());
    EXPECT_EQ(req->responseCode(), 0);
    EXPECT_EQ(req->error(), "Cannot connect to destination host");
    EXPECT_TRUE(req->text().empty());
}

TEST_F(WebRequestTest, AddressesOutsideTheWebAreRefused) {
    // Two schemes other than the web's, and a host whose bracket is never closed. Only some error
    // text is required, not its wording.
    for (const char* url : {"ftp://127.0.0.1/x", "gopher://127.0.0.1/x", "http://[bad"}) {
        auto req = WebRequest::Get(url);
        req->SendWebRequest();
        ASSERT_TRUE(StepUntilDone(req)) << url;
        EXPECT_TRUE(req->isNetworkError()) << url;
        EXPECT_FALSE(req->error().empty()) << url;
    }
}

TEST_F(WebRequestTest, StallTimeOutEndsASilentRequestOthersKeepWaiting) {
    // Both requests hit the same silent route, but only this one has a limit, which shows that
    // time-outs are kept per request.
    auto stalled = WebRequest::Get(server.Url("/stall"));
    stalled->stallTimeout(0.25f);
    auto patient = WebRequest::Get(server.Url("/stall"));
    const auto start = Clock::now();
    stalled->SendWebRequest();
    patient->SendWebRequest();
    ASSERT_TRUE(StepUntilDone(stalled, 2.0));
    const double took = Seconds(start);
    EXPECT_GE(took, 0.25);
    // The server would hold for 5 s, so ending within 1 s proves that the time-out ended the
    // request and not the answer.
    EXPECT_LT(took, 1.0);
    EXPECT_EQ(stalled->result(), WebRequest::Result::ConnectionError);
    EXPECT_EQ(stalled->error(), "Request timeout");
    EXPECT_FALSE(patient->isDone());
    // Ends the second request here instead of leaving it waiting on the held route.
    patient->Abort();
}

TEST_F(WebRequestTest, OverallTimeOutEndsARequestThatKeepsTrickling) {
    auto req = WebRequest::Get(server.Url("/trickle"));
    // Each byte restarts the stall count but not the overall one. After 0.4 s some 20 bytes may
    // have come, and the request still has to end.
    req->timeout(0.4f);
    req->stallTimeout(0.3f);  // never reached: a byte arrives every 20 ms
    const auto start = Clock::now();
    req->SendWebRequest();
    ASSERT_TRUE(StepUntilDone(req, 2.0));
    // Slightly under 0.4 to leave room for timer rounding.
    EXPECT_GE(Seconds(start), 0.38);
    EXPECT_EQ(req->error(), "Request timeout");
    EXPECT_TRUE(req->isNetworkError());
    // What had arrived before the time-out is kept, unlike a body that breaks the size cap.
    EXPECT_FALSE(req->downloadedBytes().empty());
}

TEST_F(WebRequestTest, AbortEndsAtOnceAndCompletesOnce) {
    auto req = WebRequest::Get(server.Url("/stall"));
    int completed = 0;
    req->completed.Add([&](AsyncOperation*) { ++completed; });
    req->SendWebRequest();
    Step(3);
    EXPECT_EQ(WebRequest::activeCount(), 1u);
    req->Abort();
    // No frame is stepped in between: Abort() finishes the request and calls its handlers before
    // it returns, so a handler can run in the middle of the code that aborts.
    EXPECT_TRUE(req->isDone());
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(req->result(), WebRequest::Result::ConnectionError);
    EXPECT_EQ(req->error(), "Request aborted");
    EXPECT_EQ(WebRequest::activeCount(), 0u);
    // Aborting a finished request changes nothing, and the handler count below must stay at 1.
    req->Abort();
    Step(3);
    EXPECT_EQ(completed, 1);

    // Aborted before sending: done, and it is never sent.
    auto unsent = WebRequest::Get(server.Url("/hello"));
    unsent->Abort();
    EXPECT_TRUE(unsent->isDone());
    EXPECT_EQ(unsent->error(), "Request aborted");
    // An aborted request is used up even though it never went out. Sending it logs the same error
    // as sending twice, and it does not become active.
    unsent->SendWebRequest();
    EXPECT_TRUE(HasLogContaining(LogType::Error, "already been sent"));
    EXPECT_EQ(WebRequest::activeCount(), 0u);
}

// ---- set-up rules ----

TEST_F(WebRequestTest, HeadersThatWouldBreakTheRequestAreRefused) {
    auto req = WebRequest::Get(server.Url("/hello"));
    // A line break in a name or value would end the header early and let the rest pass as a header
    // of its own. Content-Length and Transfer-Encoding say where the body ends, so a caller's
    // value could contradict the body really sent.
    EXPECT_FALSE(req->SetRequestHeader("Bad\r\nName", "x"));
    EXPECT_FALSE(req->SetRequestHeader("", "x"));
    EXPECT_FALSE(req->SetRequestHeader("X-Token", "v\r\nInjected: 1"));
    EXPECT_FALSE(req->SetRequestHeader("content-length", "5"));
    EXPECT_FALSE(req->SetRequestHeader("Transfer-Encoding", "chunked"));
    EXPECT_TRUE(req->requestHeaders().empty());
    EXPECT_EQ(CountLogs(LogType::Error), 5);

    EXPECT_TRUE(req->SetRequestHeader("X-Token", "ok"));
    req->SendWebRequest();
    // Sending freezes the set-up: a late header is refused and a late time-out is ignored, so
    // timeout() still reads 0.
    EXPECT_FALSE(req->SetRequestHeader("X-Token", "late"));
    req->timeout(1.0f);
    EXPECT_FLOAT_EQ(req->timeout(), 0.0f);
    ASSERT_TRUE(StepUntilDone(req));
    EXPECT_EQ(server.seen().token, "ok");
    EXPECT_FALSE(server.seen().body.find("Injected") != std::string::npos);
}

TEST_F(WebRequestTest, RequestsStillCompleteInAWorldStartedAfterAReset) {
    auto before = WebRequest::Get(server.Url("/stall"));
    before->SendWebRequest();
    Step();
    // The reset comes while a request is still waiting on the held route, and it must be dropped
    // from the active count at once.
    Statics::ResetAll();
    EXPECT_EQ(WebRequest::activeCount(), 0u);
    // The reset cleared the world, so it is set up again before frames can be stepped. The next
    // request completes only if requests are driven by the new world's frames too.
    World::Get().Init(std::make_unique<FixedFrameClock>(kFrame));

    auto after = WebRequest::Get(server.Url("/hello"));
    after->SendWebRequest();
    ASSERT_TRUE(StepUntilDone(after));
    EXPECT_EQ(after->text(), "Hello");
}

// ---- typed results ----

TEST_F(WebRequestTest, BodyAsTextureAndAsAssetBundle) {
    ASSERT_FALSE(png.empty());
    auto image = WebRequest::Get(server.Url("/image.png?v=2"));
    // This early null must not be remembered as the result, because the same call has to decode
    // the picture once the request is done.
    EXPECT_EQ(image->texture(), nullptr);  // not before it is done
    image->SendWebRequest();
    ASSERT_TRUE(StepUntilDone(image));
    auto tex = image->texture();
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex, image->texture());  // decoded once
    EXPECT_EQ(tex->width(), 2);
    EXPECT_EQ(tex->height(), 3);
    // This one pixel was set before encoding; finding it at (1, 2) shows that rows were not
    // flipped on the way through PNG and HTTP.
    EXPECT_EQ(tex->GetPixel32(1, 2).g, 20);
    // The name is the last part of the path, without the query "?v=2".
    EXPECT_EQ(tex->name(), "image.png");

    auto notImage = WebRequest::Get(server.Url("/hello"));
    notImage->SendWebRequest();
    ASSERT_TRUE(StepUntilDone(notImage));
    ClearLogs();
    EXPECT_EQ(notImage->texture(), nullptr);
    EXPECT_EQ(notImage->texture(), nullptr);
    // Two calls, one error: a failed decode is remembered as well, so asking again neither retries
    // nor logs.
    EXPECT_EQ(CountLogs(LogType::Error), 1);

    auto bundleReq = WebRequest::Get(server.Url("/level.assetbundle"));
    bundleReq->SendWebRequest();
    ASSERT_TRUE(StepUntilDone(bundleReq));
    auto bundle = bundleReq->assetBundle();
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle, bundleReq->assetBundle());  // verified once
    EXPECT_EQ(bundle->name(), "level");
    EXPECT_EQ(bundle->sceneName(), "Level");
    bundle->Unload(false);
    EXPECT_FALSE(bundle->isLoaded());

    // A body that is not a bundle is refused by its named check.
    ClearLogs();
    auto hello = WebRequest::Get(server.Url("/hello"));
    hello->SendWebRequest();
    ASSERT_TRUE(StepUntilDone(hello));
    EXPECT_EQ(hello->assetBundle(), nullptr);
    EXPECT_TRUE(HasLogContaining(LogType::Error, "check 'size' failed"));
}

}  // namespace
