// Web requests for local addresses: files read from disk, packaged files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/stat.h>

#include "engine/net/WebRequest.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Gives each test a folder holding the same content under several names: one with characters that
// URLs escape, one inside a plain directory that jar addresses point into, and one that escaped
// paths try to reach. Run() sends a request and steps frames until it ends.
class WebRequestFileTest : public testing_support::EngineFixture {
protected:
    std::string folder;
    // The explicit length keeps the zero byte; without it the string would end after "local".
    const std::string content = std::string("local\0bytes\n", 12);

    void SetUp() override {
        EngineFixture::SetUp();
        folder = dataDir() + "/files dir";
        std::filesystem::create_directories(folder + "/package/assets");
        // The space and the '#' are deliberate: in a web address '#' would start a fragment and
        // cut the name short.
        Write(folder + "/a b#1.bin");
        Write(folder + "/package/assets/entry.txt");
        std::filesystem::create_directories(folder + "/inner");
        Write(folder + "/secret.txt");
        ::mkfifo((folder + "/fifo").c_str(), 0600);
    }

    void Write(const std::string& path) {
        std::ofstream out(path, std::ios::binary);
        out << content;
    }

    std::shared_ptr<WebRequest> Run(const std::string& url) {
        auto req = WebRequest::Get(url);
        req->SendWebRequest();
        // Even a local read may not finish inside the send call, so code after it sees the same
        // order of events as with a web request.
        EXPECT_FALSE(req->isDone()) << "a read completes in a frame, like any request";
        // The bound makes a request that never ends fail the test instead of hanging it.
        for (int i = 0; i < 3 && !req->isDone(); ++i) Step();
        EXPECT_TRUE(req->isDone()) << url;
        return req;
    }
};

TEST_F(WebRequestFileTest, FileAddressesAreReadFromDisk) {
    // As file-URL helpers write them (nothing escaped), escaped, and with a host.
    const std::string readable[] = {
        "file://" + folder + "/a b#1.bin",
        "file://" + folder + "/a%20b%231.bin",
        "file://localhost" + folder + "/a b#1.bin",
        "FILE:" + folder + "/a b#1.bin",
        "jar:file://" + folder + "/package!/assets/entry.txt",
    };
    // The forms differ in one thing each: %20 and %23 decode to the space and '#', localhost
    // counts as no host, the scheme matches in capitals and without slashes, and "package!" maps
    // to the directory called package.
    for (const auto& url : readable) {
        auto req = Run(url);
        EXPECT_EQ(req->result(), WebRequest::Result::Success) << url << ": " << req->error();
        // No server is involved, yet a successful read reports 200, so callers can test the status
        // alike for both kinds of address.
        EXPECT_EQ(req->responseCode(), 200) << url;
        EXPECT_EQ(req->text(), content) << url;
        EXPECT_FLOAT_EQ(req->downloadProgress(), 1.0f) << url;
    }
}

TEST_F(WebRequestFileTest, MissingOrUnreadableLocalAddressesAreNetworkErrors) {
    struct Case {
        std::string url;
        std::string error;
    };
    // The escape rows turn on decoding once. %2e%2e becomes ".." and is refused, also when the
    // slash itself was escaped. %252e%252e becomes the plain name "%2e%2e", which does not exist.
    // A directory cannot be read as a file, and a regular file before the '!' is taken for a
    // packed archive.
    const Case cases[] = {
        {"file://" + folder + "/nothing.bin", "File not found"},
        {"file://" + folder, "Cannot read file"},
        {"file://elsewhere" + folder + "/a b#1.bin", "Unsupported file host"},
        {"file:relative/path", "Malformed URL"},
        {"jar:file://" + folder + "/package!/assets/none.txt", "File not found"},
        {"jar:file://" + folder + "/a b#1.bin!/assets/entry.txt", "Cannot read entries of a packed archive"},
        {"jar:file://" + folder + "/package/assets/entry.txt", "Malformed URL"},
        // A FIFO with no writer would block the read for ever.
        {"file://" + folder + "/fifo", "Cannot read file"},
        // Escapes are decoded once, and what that decoding makes may not climb out.
        {"file://" + folder + "/inner/%2e%2e/secret.txt", "Refused path"},
        {"file://" + folder + "/inner/%2E%2E%2Fsecret.txt", "Refused path"},
        {"file://" + folder + "/inner/%252e%252e/secret.txt", "File not found"},
    };
    for (const auto& c : cases) {
        auto req = Run(c.url);
        EXPECT_EQ(req->result(), WebRequest::Result::ConnectionError) << c.url;
        EXPECT_TRUE(req->isNetworkError()) << c.url;
        EXPECT_EQ(req->responseCode(), 0) << c.url;
        EXPECT_EQ(req->error(), c.error) << c.url;
        EXPECT_TRUE(req->downloadedBytes().empty()) << c.url;
    }
}

TEST_F(WebRequestFileTest, AFileLongerThanTheBodyCapIsRefused) {
    auto req = WebRequest::Get("file://" + folder + "/a b#1.bin");
    EXPECT_EQ(req->maxBodyBytes(), WebRequest::kDefaultMaxBodyBytes);
    // The content is 12 bytes long, so a cap of 11 is one too few. The whole body is then dropped,
    // not cut to fit, while the exact cap below passes.
    req->maxBodyBytes(content.size() - 1);
    req->SendWebRequest();
    Step(2);
    ASSERT_TRUE(req->isDone());
    EXPECT_TRUE(req->isNetworkError());
    EXPECT_EQ(req->error(), "Response body exceeds " + std::to_string(content.size() - 1) + " bytes");
    EXPECT_TRUE(req->downloadedBytes().empty());

    auto exact = WebRequest::Get("file://" + folder + "/a b#1.bin");
    exact->maxBodyBytes(content.size());
    exact->SendWebRequest();
    Step(2);
    EXPECT_EQ(exact->text(), content);
}

TEST_F(WebRequestFileTest, PostingToAFileIsRefused) {
    WebForm form;
    form.AddField("a", "1");
    auto req = WebRequest::Post("file://" + folder + "/a b#1.bin", form);
    req->SendWebRequest();
    Step(2);
    ASSERT_TRUE(req->isDone());
    EXPECT_TRUE(req->isNetworkError());
    EXPECT_EQ(req->error(), "Cannot post to a local file");
    EXPECT_TRUE(req->downloadedBytes().empty());
    // The file is read back directly, so a write would show even though the request reported an
    // error.
    std::ifstream in(folder + "/a b#1.bin", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), content);  // left as it was
}

}  // namespace
