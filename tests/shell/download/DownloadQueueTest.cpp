// The global download queue (order, the limit, pausing, cancelling), the
// address builder and the form scrambling.
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/serialization/BasicEncryption.h"
#include "shell/download/FormDataEncryption.h"
#include "shell/download/GlobalDownloadQueue.h"
#include "shell/download/UrlBuilder.h"
#include "tests/shell/download/DownloadTestSupport.h"
#include "tests/support/EngineFixture.h"

using engine::LogType;
using TrelkEngine::BasicEncryption;
using TrelkEngine::DownloadRequest;
using TrelkEngine::FormDataEncryption;
using TrelkEngine::FormDataEntry;
using TrelkEngine::GlobalDownloadQueue;
using TrelkEngine::UrlBuilder;
namespace fs = std::filesystem;

namespace {

// Runs the shared download queue on small local files, and checks UrlBuilder and the form
// scrambling, which need no queue. FileRequest writes a file and returns a request that adds
// "done" and its name to the trace when it succeeds; Queue makes the queue add "start" and an id
// to the same trace. That one list therefore shows the order of events across requests. Queued
// downloads move on as the tests step frames.
class DownloadQueueTest : public testing_support::EngineFixture {
protected:
    // A local-only request of a file that exists; it ends a frame or two after it is sent.
    std::shared_ptr<DownloadRequest> FileRequest(const std::string& name) {
        const fs::path file = fs::path(dataDir()) / "files" / name;
        download_test::WriteFile(file, name);
        auto req = std::make_shared<TrelkEngine::DownloadRequest_LocalOnly>();
        req->requestUrl("file://" + file.string());
        req->onSuccessCallBack.Add([this, name](DownloadRequest*) { trace.push_back("done " + name); });
        return req;
    }
    // Adds a listener at each call, so a test must call it once; a second call would record each
    // start twice.
    GlobalDownloadQueue* Queue() {
        GlobalDownloadQueue* q = GlobalDownloadQueue::_pInstance();
        q->_pOnDownloadStarted.Add([this](std::int32_t id) { trace.push_back("start " + std::to_string(id)); });
        return q;
    }
    std::vector<std::string> trace;
};

TEST_F(DownloadQueueTest, UnderTheDefaultLimitTheSecondStartsAfterTheFirstEnds) {
    GlobalDownloadQueue* q = Queue();
    EXPECT_EQ(q->gameObject()->name(), "GlobalDownloadQueue");
    const int a = q->Download(FileRequest("a"), nullptr);
    const int b = q->Download(FileRequest("b"), nullptr);
    Step(6);
    // The full order proves the limit of one: were two allowed to run, the second start would come
    // before "done a".
    EXPECT_EQ(trace, (std::vector<std::string>{"start " + std::to_string(a), "done a", "start " + std::to_string(b),
                                               "done b"}));
    EXPECT_TRUE(q->IsAllDownloadsEnded(nullptr));
}

TEST_F(DownloadQueueTest, DownloadNowStartsAtOnceBesideARunningOne) {
    GlobalDownloadQueue* q = Queue();
    q->Download(FileRequest("a"), nullptr);
    Step();  // a is running
    ASSERT_EQ(q->_pQueue()->_pActiveCount(), 1);
    q->DownloadNow(FileRequest("now"), nullptr);
    // No frame has run since DownloadNow, so the count of two shows that it starts inside the call
    // and goes past the limit.
    EXPECT_EQ(q->_pQueue()->_pActiveCount(), 2);
}

TEST_F(DownloadQueueTest, NothingStartsWhileAnyRequesterPauses) {
    GlobalDownloadQueue* q = Queue();
    // The pause is held for each context by its address, so both must stay alive until they
    // release it.
    TrelkEngine::BooleanStateRequests::Context first("first"), second("second");
    q->PauseDownloads(true, &first);
    q->PauseDownloads(true, &second);
    q->Download(FileRequest("a"), nullptr);
    Step(3);
    EXPECT_TRUE(trace.empty());
    // Taking back one pause leaves the other in force; downloads go on once no requester is left.
    q->PauseDownloads(false, &first);
    Step(3);
    EXPECT_TRUE(trace.empty());
    q->PauseDownloads(false, &second);
    Step(4);
    EXPECT_EQ(trace.back(), "done a");
}

TEST_F(DownloadQueueTest, CancellingEverythingRaisesNoEvents) {
    GlobalDownloadQueue* q = Queue();
    int ended = 0, allEnded = 0;
    q->_pOnDownloadEnded.Add([&](std::int32_t) { ++ended; });
    q->_pOnAllDownloadsEnded.Add([&] { ++allEnded; });
    q->Download(FileRequest("a"), "group");
    q->Download(FileRequest("b"), "group");
    // Null reaches across groups, so both "group" requests go. No frame has run since they were
    // queued, so neither has started.
    q->CancelDownloads(nullptr);
    Step(4);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(allEnded, 0);
    EXPECT_TRUE(trace.empty());
}

TEST_F(DownloadQueueTest, TheAddressBuilderTakesPartsInOrder) {
    UrlBuilder b;
    // An empty user leaves out the "@", and the port is written because it is positive; the chain
    // further down passes -1 and gets none.
    b.AppendScheme("s").AppendAuthority("h", "", 8080).AppendPath("p").AppendQuery("k", "v", false);
    EXPECT_EQ(b.ToString(), "s://h:8080/p?k=v");
    try {
        // A scheme cannot follow a query. The error names the last part added, and the check after
        // the catch shows that the refused call changed nothing.
        b.AppendScheme("t");
        ADD_FAILURE() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Invalid call. _lastPart = QUERY");
    }
    EXPECT_EQ(b.ToString(), "s://h:8080/p?k=v");
    // One slash joins the paths, whether or not the part brings its own. With true the query is
    // encoded, a space as "+" and "&" as "%26"; the second query is joined by "&".
    EXPECT_EQ(UrlBuilder().AppendScheme("https").AppendAuthority("h", "me", -1).AppendPath("/a").AppendPath("b")
                  .AppendQuery("q r", "1&2", true).AppendQuery("x", "y", false).ToString(),
              "https://me@h/a/b?q+r=1%262&x=y");

    struct Case {
        const char* url;
        UrlBuilder::EPart part;
    };
    for (const Case& c : {Case{"a?b", UrlBuilder::EPart::QUERY}, Case{"http:", UrlBuilder::EPart::SCHEME},
                          Case{"word", UrlBuilder::EPart::NULL_}, Case{"http://h/", UrlBuilder::EPart::PATH},
                          Case{"http://", UrlBuilder::EPart::AUTH}, Case{"http://h/p", UrlBuilder::EPart::PATH}})
        EXPECT_EQ(UrlBuilder(c.url)._pLastPart(), c.part) << c.url;
    EXPECT_THROW(UrlBuilder("/x"), std::logic_error);
}

TEST_F(DownloadQueueTest, PackedScramblingKeepsUnmarkedFieldsAndRoundTrips) {
    std::vector<FormDataEntry> form{{"keep", "me", false}, {"a", "1", true}, {"b", "2", true}};
    // The marked fields are joined as "a=1&b=2&", scrambled together and stored under "d", while
    // the unmarked field stays as it is. Three entries become two.
    FormDataEncryption::EncryptImmediate(form, "", "d");
    ASSERT_EQ(form.size(), 2u);
    EXPECT_EQ(form[0].key, "keep");
    EXPECT_EQ(form[1].key, "d");
    EXPECT_EQ(BasicEncryption::DecryptImmediateFast(form[1].value), "a=1&b=2&");
    // Undoes the packing: the one "d" entry is replaced by its fields in their first order, after
    // "keep".
    FormDataEncryption::DecryptImmediate(form, "", "d");
    ASSERT_EQ(form.size(), 3u);
    EXPECT_EQ(form[1].key, "a");
    EXPECT_EQ(form[1].value, "1");
    EXPECT_EQ(form[2].key, "b");
    EXPECT_EQ(form[2].value, "2");
}

TEST_F(DownloadQueueTest, StepByStepScramblingGoesOnPastAnEmptyValue) {
    auto req = std::make_shared<DownloadRequest>();
    req->formData = {{"a", "", true}, {"plain", "x", false}, {"", "2", true}, {"long", std::string(300, 'z'), true}};
    bool done = false;
    FormDataEncryption::Start(req, [&](std::shared_ptr<DownloadRequest>) { done = true; });
    // The cap of 60 frames turns a callback that never comes into a failed check instead of an
    // endless loop.
    for (int i = 0; i < 60 && !done; ++i) Step();
    ASSERT_TRUE(done);
    EXPECT_EQ(CountLogs(LogType::Error), 0);
    // Here keys and values are scrambled separately and in place, so the entries keep their
    // positions. Empty texts stay empty, and the entries after them are still worked on.
    EXPECT_EQ(BasicEncryption::DecryptImmediateFast(req->formData[0].key), "a");
    EXPECT_EQ(req->formData[0].value, "");
    EXPECT_EQ(req->formData[1].value, "x");
    EXPECT_EQ(req->formData[2].key, "");
    EXPECT_EQ(BasicEncryption::DecryptImmediateFast(req->formData[3].value), std::string(300, 'z'));
}

}  // namespace
