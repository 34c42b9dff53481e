// The shared web-request cases (WebCases.hpp) on the desktop transport. The browser's transport runs
// the same table in headless Chromium (tests/web/WebCasesMain.cpp).
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "WebCases.hpp"
#include "engine/Log.hpp"
#include "engine/Web.hpp"
#include "support/LoopbackHttpServer.hpp"

namespace {

using test_support::LoopbackHttpServer;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// GoogleTest builds a new fixture for each row of the table, so a case gets its own server and
// client, and the requests read at the end can only be its own.
class WebCasesTest : public ::testing::TestWithParam<web_cases::WebCase> {
protected:
    void SetUp() override { engine::Debug::SetEcho(false); }
    void TearDown() override { engine::Debug::SetEcho(true); }

    LoopbackHttpServer server;
    engine::WebClient client;  // declared last: destroyed first, while the server still runs
};

TEST_P(WebCasesTest, Transport) {
    const web_cases::WebCase& c = GetParam();
    const std::string path = std::string("/case/") + c.name;
    server.Route(path, c.hold ? LoopbackHttpServer::Held(c.replyBody)
                              : LoopbackHttpServer::Answer(c.replyStatus, c.replyBody));
    const auto start = Clock::now();
    auto request =
        client.Get(c.urlOverride.empty() ? server.Url(path) : c.urlOverride, c.headers, c.timeoutSeconds);
    if (c.cancelWhenSent) {
        // A cancel sent before the server has the request would not test a transfer in flight, so
        // a failed wait ends the case here.
        ASSERT_TRUE(server.WaitForRequests(1));
        request->Cancel();
    }
    // Five seconds outlasts the table's 2 s and 0.3 s time-outs but not the 10 s of
    // CancelInFlight: a cancel that did nothing would leave the request undone and fail the
    // assertion below.
    const auto deadline = Clock::now() + 5s;
    while (!request->IsDone() && Clock::now() < deadline) {
        client.Poll();
        std::this_thread::sleep_for(2ms);
    }
    ASSERT_TRUE(request->IsDone());
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    const auto requests = server.Requests();
    const engine::WebResponse& r = request->Response();
    EXPECT_EQ(web_cases::Judge(c, r.ok, r.status, r.body, r.error, elapsed,
                               requests.empty() ? "" : requests.back()),
              "");
    // Header and url refusals name an exact error and must leave the server's list empty. The
    // time-out case has an empty `error` in the table and skips this check, since its request does
    // arrive.
    if (!c.error.empty() && c.error != "cancelled") {
        EXPECT_TRUE(requests.empty()) << "refused requests never leave";
    }
}

INSTANTIATE_TEST_SUITE_P(Shared, WebCasesTest, ::testing::ValuesIn(web_cases::Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
