/*
 * Runs a WebClient against an HTTP server on the loopback interface and pins down what callers may
 * rely on. Each test sets up a route, starts a GET, and then polls, because a request becomes done
 * and its callback runs inside Poll, even when the request was refused or cancelled. Answers the
 * server holds back keep a transfer in flight for as long as a test needs, and the server's record
 * of received requests shows what really went over the wire. Tests that need a transfer under way
 * first wait for that record, so they do not depend on timing.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.hpp"
#include "engine/Web.hpp"
#include "support/LoopbackHttpServer.hpp"

using namespace engine;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

using test_support::BoundLoopbackSocket;
using test_support::LoopbackHttpServer;

class WebTest : public ::testing::Test {
protected:
    // Several tests provoke failures, which are logged; the echo setting is shared by the whole
    // process, so TearDown turns it back on for other tests.
    void SetUp() override { Debug::SetEcho(false); }
    void TearDown() override { Debug::SetEcho(true); }

    // Polls like the engine's frame loop does, until `done` holds or two seconds pass.
    bool PollUntil(const std::function<bool()>& done) {
        const auto deadline = Clock::now() + 2s;
        while (Clock::now() < deadline) {
            // Polling comes before the check, so even a condition that already holds gets one
            // Poll. Callers assert on the result, since false means the time ran out.
            client.Poll();
            if (done()) return true;
            std::this_thread::sleep_for(2ms);
        }
        return false;
    }
    bool PollUntilDone(const std::shared_ptr<WebRequest>& request) {
        return PollUntil([&] { return request->IsDone(); });
    }

    LoopbackHttpServer server;
    WebClient client;  // declared last: destroyed first, while the server still runs
};

TEST_F(WebTest, DeliversResultOnlyInsidePollOnTheCallingThread) {
    server.Route("/hello", LoopbackHttpServer::Answer(200, "hi there"));
    int calls = 0;
    std::thread::id callbackThread;
    WebResponse seen;
    auto request = client.Get(server.Url("/hello"), {}, 2.0, [&](const WebResponse& response) {
        ++calls;
        callbackThread = std::this_thread::get_id();
        seen = response;
    });
    ASSERT_TRUE(client.WaitForResults(1, 2.0));  // the worker has the whole answer

    // The answer has arrived, but without a Poll nothing may be visible to the caller: the request
    // still counts as pending and the callback has not run.
    EXPECT_FALSE(request->IsDone());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(client.Pending(), 1u);

    ASSERT_TRUE(PollUntilDone(request));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    EXPECT_TRUE(seen.ok);
    EXPECT_EQ(seen.status, 200);
    EXPECT_EQ(seen.body, "hi there");
    EXPECT_EQ(request->Response().body, "hi there");
    EXPECT_EQ(client.Pending(), 0u);
}

TEST_F(WebTest, SendsRequestHeadersToTheServer) {
    server.Route("/h", LoopbackHttpServer::Answer(200, ""));
    auto request = client.Get(server.Url("/h"), {{"X-Api-Key", "k-123"}, {"X-Empty", ""}}, 2.0);
    ASSERT_TRUE(PollUntilDone(request));
    ASSERT_TRUE(request->Response().ok);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_NE(requests[0].find("GET /h HTTP/1.1\r\n"), std::string::npos);
    // The leading line break ties the match to the start of a header line, and the trailing one
    // proves that nothing follows the value.
    EXPECT_NE(requests[0].find("\r\nX-Api-Key: k-123\r\n"), std::string::npos);
    // An empty value needs its own check because libcurl drops a header written as "X-Empty:" and
    // sends it only when given as "X-Empty;".
    EXPECT_NE(requests[0].find("\r\nX-Empty:"), std::string::npos);
}

TEST_F(WebTest, AnyHttpStatusIsACompletedTransfer) {
    for (int status : {204, 404, 500, 503}) {
        SCOPED_TRACE(status);
        // A 204 answer may not carry a body, so that pass expects an empty one.
        server.Route("/s", LoopbackHttpServer::Answer(status, status == 204 ? "" : "oops"));
        auto request = client.Get(server.Url("/s"), {}, 2.0);
        ASSERT_TRUE(PollUntilDone(request));
        EXPECT_TRUE(request->Response().ok);
        EXPECT_EQ(request->Response().status, status);
        EXPECT_EQ(request->Response().body, status == 204 ? "" : "oops");
    }
}

TEST_F(WebTest, RedirectArrivesAsItIsAndIsNotFollowed) {
    server.Route("/moved", LoopbackHttpServer::Redirect(302, "/target"));
    server.Route("/target", LoopbackHttpServer::Answer(200, "target"));
    auto request = client.Get(server.Url("/moved"), {{"X-Api-Key", "k"}}, 2.0);
    ASSERT_TRUE(PollUntilDone(request));
    EXPECT_TRUE(request->Response().ok);
    EXPECT_EQ(request->Response().status, 302);
    // A followed redirect would show up as a second request, carrying the key header on to the new
    // target.
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(WebTest, RefusedConnectionIsAnError) {
    int port = 0;
    // Keeping the socket open until the request is done stops another process from taking the port
    // and answering.
    const int fd = BoundLoopbackSocket(port);  // bound, never listening: connecting is refused
    auto request = client.Get("http://127.0.0.1:" + std::to_string(port) + "/", {}, 2.0);
    ASSERT_TRUE(PollUntilDone(request));
    ::close(fd);
    EXPECT_FALSE(request->Response().ok);
    EXPECT_EQ(request->Response().status, 0);
    EXPECT_FALSE(request->Response().error.empty());
}

TEST_F(WebTest, SilentServerTimesOutWithoutLeakingHeaders) {
    server.Route("/silent", LoopbackHttpServer::Held(""));
    const size_t linesBefore = Debug::LineCount();
    const auto start = Clock::now();
    auto request = client.Get(server.Url("/silent"), {{"X-Api-Key", "secret-xyz"}}, 0.3);
    ASSERT_TRUE(PollUntilDone(request));
    // The limit is 300 ms; asking for only 250 leaves slack for timer rounding while still
    // catching a failure that comes at once.
    EXPECT_GE(Clock::now() - start, 250ms);
    const WebResponse& response = request->Response();
    EXPECT_FALSE(response.ok);
    EXPECT_FALSE(response.error.empty());
    EXPECT_EQ(response.error.find("secret-xyz"), std::string::npos);
    EXPECT_GT(Debug::LineCount(), linesBefore);  // the failure is logged ...
    for (const std::string& line : Debug::LastLines()) {
        EXPECT_EQ(line.find("secret-xyz"), std::string::npos) << line;  // ... without the key
    }
}

TEST_F(WebTest, PendingRequestsProgressIndependently) {
    server.Route("/first", LoopbackHttpServer::Held("one"));
    server.Route("/second", LoopbackHttpServer::Answer(200, "two"));
    std::vector<std::string> order;
    auto record = [&](const WebResponse& response) { order.push_back(response.body); };
    auto first = client.Get(server.Url("/first"), {}, 2.0, record);
    // With the first request known to be stuck at the server, a client that handled one transfer
    // at a time could never finish the second.
    ASSERT_TRUE(server.WaitForRequests(1));
    auto second = client.Get(server.Url("/second"), {}, 2.0, record);
    EXPECT_EQ(client.Pending(), 2u);

    ASSERT_TRUE(PollUntilDone(second));
    EXPECT_FALSE(first->IsDone());
    EXPECT_EQ(client.Pending(), 1u);

    server.Release();
    ASSERT_TRUE(PollUntilDone(first));
    // Callbacks follow the order of completion, not the order of the Get calls.
    EXPECT_EQ(order, (std::vector<std::string>{"two", "one"}));
    EXPECT_EQ(client.Pending(), 0u);
}

TEST_F(WebTest, CancelAbortsATransferInFlight) {
    server.Route("/silent", LoopbackHttpServer::Held("late"));
    std::string seenError;
    // The time-out of ten seconds is far beyond the 500 ms allowed below, so a prompt end can only
    // come from the cancel.
    auto request = client.Get(server.Url("/silent"), {}, 10.0,
                              [&](const WebResponse& response) { seenError = response.error; });
    ASSERT_TRUE(server.WaitForRequests(1));
    const auto start = Clock::now();
    request->Cancel();
    EXPECT_FALSE(request->IsDone());  // becomes done in a Poll like every other result
    ASSERT_TRUE(PollUntilDone(request));
    EXPECT_LT(Clock::now() - start, 500ms);
    EXPECT_FALSE(request->Response().ok);
    EXPECT_EQ(request->Response().error, "cancelled");
    EXPECT_EQ(seenError, "cancelled");
}

TEST_F(WebTest, RejectsHeadersThatCouldInjectOrAreNotAscii) {
    // The list covers line breaks in value and name, a colon, a space or nothing as the name, and
    // bytes outside printable ASCII. The last entry passes its length, 3 + 1 + 4 = 8, because the
    // string would otherwise end at the zero byte and become the valid "nul".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"X-A", "v\r\nX-Evil: 1"},
        {"X-A", "v\nX-Evil: 1"},
        {"X-A\r\nX-Evil", "1"},
        {"X-A: 1", "v"},
        {"X A", "v"},
        {"", "v"},
        {"X-A", "caf\xC3\xA9"},
        {"X-A", "tab\there"},
        {"X-A", std::string("nul\0byte", 8)},
    };
    for (const auto& header : cases) {
        SCOPED_TRACE(header.first + " / " + header.second);
        // The valid header beside the bad one shows that a single bad header refuses the whole
        // request instead of being dropped from it.
        auto request = client.Get(server.Url("/x"), {{"X-Good", "fine"}, header}, 2.0);
        // Even a refusal decided without the network waits for a Poll, so a callback cannot run
        // inside Get.
        EXPECT_FALSE(request->IsDone());
        ASSERT_TRUE(PollUntilDone(request));
        EXPECT_FALSE(request->Response().ok);
        EXPECT_EQ(request->Response().error, "invalid header");
    }
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(WebTest, AcceptsOnlyHttpAndHttpsUrls) {
    const std::vector<std::string> urls = {
        "ftp://127.0.0.1/",
        "file:///etc/passwd",
        "gopher://127.0.0.1/",
        "",
        "http://",
        "127.0.0.1/no-scheme",
        server.Url("/with space"),
        server.Url("/line\r\nX-Evil: 1"),
    };
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        auto request = client.Get(url, {}, 2.0);
        ASSERT_TRUE(PollUntilDone(request));
        EXPECT_FALSE(request->Response().ok);
        EXPECT_EQ(request->Response().error, "unsupported url");
    }
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(WebTest, DestroyingTheClientAbortsUnansweredTransfersPromptly) {
    server.Route("/silent", LoopbackHttpServer::Held(""));
    bool called = false;
    // A separate client lets the test choose the moment of destruction while the server is still
    // holding the answer.
    auto other = std::make_unique<WebClient>();
    auto request = other->Get(server.Url("/silent"), {}, 0.0, [&](const WebResponse&) { called = true; });
    ASSERT_TRUE(server.WaitForRequests(1));
    const auto start = Clock::now();
    other.reset();
    EXPECT_LT(Clock::now() - start, 500ms);
    // Destruction drops the callback instead of reporting a failure, so captured objects are not
    // touched from the destructor. The request handle outlives the client and stays not done.
    EXPECT_FALSE(called);
    EXPECT_FALSE(request->IsDone());
    request->Cancel();  // the client is gone: must be harmless
}

}  // namespace
