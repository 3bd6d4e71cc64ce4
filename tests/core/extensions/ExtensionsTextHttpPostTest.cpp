// HttpPost: a form post built from a dictionary, returned unsent.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/extensions/ExtensionsText.h"

using namespace TrelkEngine;

namespace {

// Copies the raw upload bytes into a string, so the result outlives the request and an empty body
// gives an empty string.
std::string Body(const engine::WebRequest& req) {
    return std::string(req.uploadData().begin(), req.uploadData().end());
}

TEST(ExtensionsText, HttpPostPostsOneEscapedFieldPerEntryInEnumerationOrderUnsent) {
    // The keys are deliberately out of alphabetical order, so sorting inside HttpPost would show.
    // A space becomes +, & and = inside a value are percent-escaped, and an empty value still
    // keeps its "empty=" field.
    const std::vector<std::pair<std::string, std::string>> ordered = {
        {"zeta", "1"}, {"alpha", "a b&c=d"}, {"empty", ""}};
    auto req = Extensions::HttpPost("http://127.0.0.1:9/submit", ordered);
    ASSERT_NE(req, nullptr);
    EXPECT_EQ(req->method(), "POST");
    EXPECT_EQ(req->url(), "http://127.0.0.1:9/submit");
    EXPECT_EQ(Body(*req), "zeta=1&alpha=a+b%26c%3Dd&empty=");
    EXPECT_EQ(req->GetRequestHeader("Content-Type"), "application/x-www-form-urlencoded");
    // The request is only built, so nothing has to listen at the address.
    EXPECT_FALSE(req->isSent());
    EXPECT_FALSE(req->isDone());
    EXPECT_EQ(engine::WebRequest::activeCount(), 0u);

    // A sorted dictionary enumerates by key, and so does the form.
    const std::map<std::string, std::string> sorted = {{"zeta", "1"}, {"alpha", "2"}};
    EXPECT_EQ(Body(*Extensions::HttpPost("http://127.0.0.1:9/", sorted)), "alpha=2&zeta=1");

    // An empty dictionary still yields a POST request, just with no body bytes.
    const std::map<std::string, std::string> none;
    auto emptyPost = Extensions::HttpPost("http://127.0.0.1:9/", none);
    EXPECT_EQ(emptyPost->method(), "POST");
    EXPECT_TRUE(emptyPost->uploadData().empty());
}

}  // namespace
