/*
 * Drives HttpRequest against a small loopback server and checks when, where and with what its
 * callback is told. A transfer runs on a thread of its own and leaves its answer in EngineQueue;
 * the callback runs only when the test thread runs that queue. The tests therefore send first,
 * then either wait without running the queue to see the answer pending, or use runQueueUntil to
 * have it delivered. The queue, the transfer count and the autorelease pool are shared by the
 * whole process, so the fixture empties them around each test.
 */
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "LocalHttpServer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/EngineQueue.h"
#include "engine/base/LogCapture.h"
#include "engine/ui/HttpRequest.h"

using namespace engine;
using namespace engine::ui;

namespace {

class HttpRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Work left by an earlier test would otherwise count as pending here and end the wait for
        // this test's answer too soon.
        EngineQueue::clear();
        // The port is known only after start(), so no test may build a server.url() before this. A
        // failure here skips the test body.
        ASSERT_TRUE(server.start());
    }
    void TearDown() override {
        // A transfer still running would put its answer into the next test's queue.
        runQueueUntil([] { return HttpRequest::getActiveTransferCount() == 0; });
        // When the count is already zero, runQueueUntil returns without running the queue, so
        // answers still pending are run here.
        EngineQueue::runPending();
        AutoreleasePool::getInstance()->clear();
    }

    // Sends a GET and runs the queue until its answer arrives.
    std::optional<HttpRequest::Response> fetch(const std::string& url, double timeout = 0) {
        // The callback writes to this local by reference, so the wait below must outlast the
        // request. It stays empty if the wait gives up, which is why callers assert has_value()
        // before reading it.
        std::optional<HttpRequest::Response> answer;
        HttpRequest* request = HttpRequest::create(url, [&](HttpRequest*, const HttpRequest::Response& r) { answer = r; });
        // Zero leaves the request's own default timeout in place.
        if (timeout > 0) request->setTimeout(timeout);
        request->send();
        runQueueUntil([&] { return answer.has_value(); });
        return answer;
    }

    // Runs on the server's thread, and captures nothing so that it shares no state with the test.
    // A path not named here gets the 404.
    LocalHttpServer server{[](const std::string& path) {
        LocalHttpServer::Reply reply;
        if (path == "/ok") {
            reply.body = "hello";
        } else if (path == "/to-ok") {
            reply.status = 302;
            reply.headers = "Location: /ok\r\n";
        } else if (path == "/to-file") {
            reply.status = 302;
            reply.headers = "Location: file:///etc/passwd\r\n";
        } else if (path == "/silent") {
            // The connection stays open without a reply until the server stops, so only the
            // client's own timeout can end the transfer.
            reply.silent = true;
        } else {
            reply.status = 404;
            reply.body = "nope";
        }
        return reply;
    }};
};

TEST_F(HttpRequestTest, TheAnswerArrivesOnTheEngineThreadThroughTheQueue) {
    std::optional<HttpRequest::Response> answer;
    std::thread::id answeredOn;
    HttpRequest* request = HttpRequest::create(server.url("/ok"), [&](HttpRequest*, const HttpRequest::Response& r) {
        answer = r;
        answeredOn = std::this_thread::get_id();
    });
    EXPECT_DOUBLE_EQ(HttpRequest::getDefaultTimeout(), 10.0);
    ASSERT_TRUE(request->send());
    {
        LogCapture capture;
        // The refused second send must not disturb the first, whose answer is still checked below.
        EXPECT_FALSE(request->send()) << "a request is sent once";
        EXPECT_TRUE(capture.contains("HttpRequest::send already sent"));
    }
    // The transfer finishes on its thread; the answer waits for the queue.
    ASSERT_TRUE(waitUntil([] { return EngineQueue::pendingCount() > 0; }));
    // waitUntil does not run the queue, so a value here would mean the callback ran on the
    // transfer's thread.
    EXPECT_FALSE(answer.has_value());
    EngineQueue::runPending();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answeredOn, std::this_thread::get_id());
    EXPECT_TRUE(answer->succeeded);
    EXPECT_EQ(answer->responseCode, 200);
    EXPECT_EQ(answer->body, "hello");
    EXPECT_TRUE(request->isDone());
}

// Covers an HTTP error status, a connection that is never made (code 0, as no status line came)
// and a redirect that is not followed, which keeps the redirect's own 302.
TEST_F(HttpRequestTest, FailuresAreReportedWithTheirCode) {
    struct Case {
        const char* name;
        std::string url;
        long code;
        const char* body;
    };
    const Case cases[] = {
        {"not found", server.url("/missing"), 404, "nope"},
        {"connection refused", "http://127.0.0.1:" + std::to_string(LocalHttpServer::closedPort()) + "/ok", 0, ""},
        {"redirect to another scheme", server.url("/to-file"), 302, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto answer = fetch(c.url);
        ASSERT_TRUE(answer.has_value());
        EXPECT_FALSE(answer->succeeded);
        EXPECT_EQ(answer->responseCode, c.code);
        EXPECT_FALSE(answer->error.empty());
        // Only the 404 reply's body is compared; the other rows are judged by code and error text.
        if (c.code == 404) {
            EXPECT_EQ(answer->body, c.body);
        }
    }
}

TEST_F(HttpRequestTest, RedirectsWithinHttpAreFollowed) {
    auto answer = fetch(server.url("/to-ok"));
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(answer->succeeded);
    EXPECT_EQ(answer->body, "hello");
    // The answer carries the address that was asked for, not the one the redirect led to.
    EXPECT_EQ(answer->url, server.url("/to-ok"));
}

TEST_F(HttpRequestTest, ASilentServerTimesOut) {
    auto answer = fetch(server.url("/silent"), 0.3);
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(answer->succeeded);
    EXPECT_EQ(answer->responseCode, 0);
}

TEST_F(HttpRequestTest, ACancelledRequestDeliversNothing) {
    // The owner cancels its request when it goes, as a node's destructor does.
    struct Owner {
        HttpRequest* request;
        bool* answered;
        // The callback reaches the flag through this, so it must not run once the owner is gone.
        // The retain keeps the request past the clearing of the autorelease pool, and is paired
        // with the release in the destructor.
        explicit Owner(const std::string& url, bool* flag) : answered(flag) {
            request = HttpRequest::create(url, [this](HttpRequest*, const HttpRequest::Response&) { *answered = true; });
            request->retain();
            request->send();
        }
        ~Owner() {
            // Cancel goes first: the release may drop the last reference, after which the request
            // can't be touched.
            request->cancel();
            request->release();
        }
    };
    bool answered = false;
    {
        Owner owner(server.url("/ok"), &answered);
    }
    // Waiting for the transfer to end and then running the queue gives a late answer its chance to
    // show up.
    ASSERT_TRUE(runQueueUntil([] { return HttpRequest::getActiveTransferCount() == 0; }));
    EngineQueue::runPending();
    EXPECT_FALSE(answered);
}

TEST_F(HttpRequestTest, AnUnkeptRequestStillAnswers) {
    bool answered = false;
    HttpRequest::create(server.url("/ok"), [&](HttpRequest*, const HttpRequest::Response& r) {
        answered = r.succeeded;
    })->send();
    AutoreleasePool::getInstance()->clear();  // the frame ends; nobody holds the request
    ASSERT_TRUE(runQueueUntil([&] { return answered; }));
}

// A refused address makes send() return false, yet the callback still gets a failed answer, and
// only from the queue, never from inside send(). Callers can thus handle all failures in the
// callback.
TEST_F(HttpRequestTest, OnlyHttpAddressesAreFetched) {
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "", "javascript:alert(1)"}) {
        SCOPED_TRACE(url);
        LogCapture capture;
        std::optional<HttpRequest::Response> answer;
        HttpRequest* request = HttpRequest::create(url, [&](HttpRequest*, const HttpRequest::Response& r) { answer = r; });
        EXPECT_FALSE(request->send());
        EXPECT_TRUE(capture.contains("HttpRequest::send not an http(s) address"));
        EXPECT_FALSE(answer.has_value()) << "answered later, from the queue";
        EngineQueue::runPending();
        ASSERT_TRUE(answer.has_value());
        EXPECT_FALSE(answer->succeeded);
    }
    EXPECT_EQ(server.requestCount(), 0);
}

}  // namespace
