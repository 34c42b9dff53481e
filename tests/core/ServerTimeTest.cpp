// The server-time query against a loopback HTTP server started by each test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "content/GameManagerPrefab.hpp"
#include "core/GameManager.hpp"
#include "core/ServerTime.hpp"
#include "engine/Log.hpp"
#include "engine/Settings.hpp"
#include "support/LoopbackHttpServer.hpp"

using namespace std::chrono_literals;

namespace {

// Runs the game manager's time query against a loopback HTTP server and checks both what the
// caller gets and what the server received. A test sets the answer for the root path, calls
// GetCurrentTime and pumps frames through Await, because the shared result is completed in the
// frame loop. Endpoint, key and time-out sit in the shared Settings, which the fixture points at
// its own server and puts back afterwards; tests that need other values set them before starting
// the query. The last test runs no query and gives URLs straight to the endpoint check.
constexpr const char* kKey = "k3y-0f-15-chars";

using test_support::BoundLoopbackSocket;
using test_support::LoopbackHttpServer;

// The endpoint's answer to every query from now on.
void Answer(LoopbackHttpServer& server, int status, std::string body) {
    server.Route("/", LoopbackHttpServer::Answer(status, std::move(body)));
}

// gtest builds a new fixture object for each test, so the request counts checked below start from
// a fresh server. The settings are shared by the whole process and have to be restored by hand.
class ServerTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        // Copied before the first change below, or TearDown would put the test's own endpoint and
        // key back.
        saved = engine::Settings::Current();
        engine::Settings::Current().timeEndpoint = server.Url("/");
        engine::Settings::Current().timeApiKey = kKey;
        engine::Settings::Current().requestTimeoutSeconds = 2.0;
        engine::GameObject* go = engine.Instantiate(content::GameManagerPrefab());
        gm = go->GetComponent<GameManager>();
    }
    void TearDown() override {
        engine::Settings::Current() = saved;
        engine::Debug::SetEcho(true);
    }

    // Runs frames (the web client delivers in the frame loop) until the result is done or 2 s pass.
    bool Await(const std::shared_ptr<ServerTimeResult>& result) {
        const auto deadline = std::chrono::steady_clock::now() + 2s;
        // A result that is already done runs no frame. The clock is steady, so a change of the
        // system time cannot stretch or cut the wait.
        while (!result->IsDone() && std::chrono::steady_clock::now() < deadline) {
            engine.RunFrames(1);
            // The answer travels in real time, so the loop yields briefly instead of spinning
            // through frames.
            std::this_thread::sleep_for(2ms);
        }
        // Read again after the loop, as the last frame may have finished the result just when the
        // deadline passed.
        return result->IsDone();
    }

    engine::Settings saved;
    LoopbackHttpServer server;
    engine::Engine engine;  // declared after the server: its web client goes first
    GameManager* gm = nullptr;
};

TEST_F(ServerTimeTest, TenDigitBodyIsTheServerTimeAndTheKeyIsSentButNeverLogged) {
    Answer(server, 200, "1718000123");
    const size_t linesBefore = engine::Debug::LineCount();
    auto result = gm->GetCurrentTime();
    EXPECT_FALSE(result->IsDone());  // returns at once
    ASSERT_TRUE(Await(result));
    EXPECT_TRUE(result->ok);
    EXPECT_EQ(result->value, 1718000123u);
    EXPECT_EQ(result->error, "");

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].rfind("GET / HTTP/1.1\r\n", 0), 0u);
    // The line ends on both sides pin a whole header line, so a longer key or another header's
    // value does not match.
    EXPECT_NE(requests[0].find(std::string("\r\nx-api-key: ") + kKey + "\r\n"), std::string::npos);

    // A failing query logs too; neither its log line nor its error carries the key.
    Answer(server, 200, "not a time");
    auto failed = gm->GetCurrentTime();
    ASSERT_TRUE(Await(failed));
    EXPECT_FALSE(failed->ok);
    EXPECT_EQ(failed->error.find(kKey), std::string::npos);
    // The log must have grown; otherwise the search below could pass only because nothing was
    // written.
    EXPECT_GT(engine::Debug::LineCount(), linesBefore);
    for (const std::string& line : engine::Debug::LastLines())
        EXPECT_EQ(line.find(kKey), std::string::npos) << line;
}

TEST_F(ServerTimeTest, AnswersOfTheServer) {
    struct Case {
        int status;
        const char* body;
        bool ok;
        uint32_t value;
    };
    // 4294967295 is the largest uint32_t, so 4294967296 must fail and not wrap round to 0. The 500
    // row carries a body that would parse, which shows that the status is judged before the body.
    const Case cases[] = {
        {200, "4294967295", true, 4294967295u},
        {200, "0", true, 0},
        {200, "1718000123\n", true, 1718000123u},  // a trailing line end is not junk
        {500, "1718000123", true, 0},
        {404, "", true, 0},
        {200, "", false, 0},
        {200, "now", false, 0},
        {200, "4294967296", false, 0},
        {200, "12a", false, 0},
        {200, "-5", false, 0},
        {200, "12 34", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " \"" + c.body + "\"");
        Answer(server, c.status, c.body);
        auto result = gm->GetCurrentTime();
        ASSERT_TRUE(Await(result));
        EXPECT_EQ(result->ok, c.ok);
        EXPECT_EQ(result->value, c.value);
        // Checks both directions: a failure gives a reason, and a success leaves none.
        EXPECT_EQ(result->error.empty(), c.ok) << result->error;
    }
}

// A hostile or broken time server: the query ends within its time-out, with a failure (logged, so the
// caller falls back) or the 0 of a non-200 answer; the body is never copied into the log, and a body
// that would not end stops at the web client's cap.
TEST_F(ServerTimeTest, HostileAnswersFailOrGiveZeroAndNeverHang) {
    using Reply = LoopbackHttpServer::Reply;
    struct Case {
        const char* name;
        Reply reply;
        bool ok;            // false: a failure, logged
        const char* error;  // a part of the failure's reason
        double atLeastSeconds = 0;
    };
    // Takes the reply by value and returns the changed copy, so a table row can add headers in
    // place.
    auto withHeaders = [](Reply r, std::string headers) {
        r.headers = std::move(headers);
        return r;
    };
    // 17 << 20 is 17,825,792 bytes, against a cap of 16,777,216.
    const std::string huge(17u << 20, '7');  // past the 16 MiB a web answer may hold
    // At one digit per 150 ms the slow drip needs over a second, so the 0.5 s time-out must end
    // it; the 0.45 s minimum rules out an early failure. The endless drip keeps data coming, so
    // the limit has to cover the whole query, not just silence. In the NUL row the explicit length
    // 11 (5 + 1 + 5) keeps the bytes after the NUL, and the split literal stops "\0" and the
    // following "00" from being read as one octal escape.
    const Case cases[] = {
        {"a huge body", LoopbackHttpServer::Answer(200, huge), false, "too large"},
        {"a body that never ends", LoopbackHttpServer::Drip(std::string(64 << 10, '1'), 0, 0ms, true), false,
         "too large"},
        {"a slow drip", LoopbackHttpServer::Drip("1718000123", 1, 150ms), false, "", 0.45},
        {"an endless drip", LoopbackHttpServer::Drip("1", 1, 20ms, true), false, "", 0.45},
        {"JSON",
         withHeaders(LoopbackHttpServer::Answer(200, R"({"time": 1718000123})"),
                     "Content-Type: application/json\r\n"),
         false, "not a whole decimal number"},
        {"a real number", LoopbackHttpServer::Answer(200, "1.718e9"), false, "not a whole decimal number"},
        {"hexadecimal", LoopbackHttpServer::Answer(200, "0x66669d7b"), false, "not a whole decimal number"},
        {"a plus sign", LoopbackHttpServer::Answer(200, "+1718000123"), false, "not a whole decimal number"},
        {"a NUL byte",
         LoopbackHttpServer::Answer(200, std::string("17180\0"
                                                     "00123",
                                                     11)),
         false, "not a whole decimal number"},
        {"other digits", LoopbackHttpServer::Answer(200, "\xEF\xBC\x91\xEF\xBC\x92"), false,
         "not a whole decimal number"},
        {"binary", LoopbackHttpServer::Answer(200, "\x89PNG\r\n\x1a\n\x00\x00"), false,
         "not a whole decimal number"},
        {"a moved endpoint", LoopbackHttpServer::Redirect(301, "/elsewhere"), true, ""},
        {"a redirect", LoopbackHttpServer::Redirect(302, "/elsewhere"), true, ""},
        {"a temporary redirect", LoopbackHttpServer::Redirect(307, "/elsewhere"), true, ""},
        {"a redirect elsewhere", LoopbackHttpServer::Redirect(308, "https://time.example.net/"), true, ""},
    };
    // Must stay well below Await's 2 s, or Await could give up before the query's own time-out
    // ends it.
    engine::Settings::Current().requestTimeoutSeconds = 0.5;
    // The redirect target holds a valid time, so a followed redirect would show up as 1718000123
    // instead of 0.
    server.Route("/elsewhere", LoopbackHttpServer::Answer(200, "1718000123"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.Route("/", c.reply);
        // Server and log are shared by all rows, so each row compares with the counts taken just
        // before its query.
        const size_t requests = server.Requests().size();
        const size_t lines = engine::Debug::LineCount();
        const auto start = std::chrono::steady_clock::now();
        auto result = gm->GetCurrentTime();
        ASSERT_TRUE(Await(result));
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_EQ(result->ok, c.ok) << result->error;
        EXPECT_EQ(result->value, 0u);  // a redirect is a non-200 answer: 0, and it is not followed
        EXPECT_NE(result->error.find(c.error), std::string::npos) << result->error;
        EXPECT_GE(seconds, c.atLeastSeconds);
        EXPECT_LT(seconds, 1.5);  // the time-out holds however the server behaves
        // One request per query: no retry, and no second one to the redirect's target.
        EXPECT_EQ(server.Requests().size(), requests + 1);
        const auto logged = engine::Debug::LastLines(engine::Debug::LineCount() - lines);
        bool said = false;
        for (const std::string& line : logged) {
            // A body copied into the log would break this limit for the huge answers; the message
            // is cut for the same reason.
            EXPECT_LT(line.size(), 300u) << line.substr(0, 300);
            said = said || line.find("Server time not obtained") != std::string::npos;
        }
        // Works both ways: a failure must be logged, and the 0 of a non-200 answer must not be
        // logged as one.
        EXPECT_EQ(said, !c.ok);
    }
}

TEST_F(ServerTimeTest, SeveralQueriesMayBePendingEachWithItsOwnRequest) {
    Answer(server, 200, "77");
    auto first = gm->GetCurrentTime();
    auto second = gm->GetCurrentTime();
    // Both queries were started before any frame ran, so they are pending together. Frames run for
    // the first may finish the second too, and its Await then returns at once.
    ASSERT_TRUE(Await(first));
    ASSERT_TRUE(Await(second));
    EXPECT_EQ(first->value, 77u);
    EXPECT_EQ(second->value, 77u);
    EXPECT_EQ(server.Requests().size(), 2u);
}

TEST_F(ServerTimeTest, RefusedConnectionFails) {
    int port = 0;
    // Holding the port keeps other programs from listening on it, so the socket stays open until
    // the query has ended.
    const int fd = BoundLoopbackSocket(port);  // bound, never listening
    engine::Settings::Current().timeEndpoint = "http://127.0.0.1:" + std::to_string(port) + "/";
    auto result = gm->GetCurrentTime();
    // Kept in a variable so that the socket is closed before an ASSERT can leave the test.
    const bool done = Await(result);
    ::close(fd);
    ASSERT_TRUE(done);
    EXPECT_FALSE(result->ok);
    EXPECT_FALSE(result->error.empty());
}

TEST_F(ServerTimeTest, CancelledQueryFails) {
    Answer(server, 200, "5");
    auto result = gm->GetCurrentTime();
    // No frame has run yet, so the waiting answer cannot have completed the result before the
    // cancel.
    result->Cancel();
    ASSERT_TRUE(Await(result));
    EXPECT_FALSE(result->ok);
    EXPECT_NE(result->error.find("cancelled"), std::string::npos);
}

TEST_F(ServerTimeTest, UnsafeOrMissingConfigurationFailsAtOnceWithoutARequest) {
    struct Case {
        const char* endpoint;
        const char* key;
    };
    const Case cases[] = {
        {"http://time.example.com/", kKey},
        {"http://127.0.0.1.example.com/", kKey},
        {"http://127.0.0.1@time.example.com/", kKey},
        {"ftp://127.0.0.1/", kKey},
        {"time.example.com", kKey},
        {"", kKey},
        {"https://time.example.com/", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.endpoint);
        engine::Settings::Current().timeEndpoint = c.endpoint;
        engine::Settings::Current().timeApiKey = c.key;
        auto result = gm->GetCurrentTime();
        // No frame runs between the call and this check, so the refusal has to be complete when
        // GetCurrentTime returns.
        EXPECT_TRUE(result->IsDone());
        EXPECT_FALSE(result->ok);
        EXPECT_FALSE(result->error.empty());
        EXPECT_EQ(result->error.find(kKey), std::string::npos);
    }
    engine.RunFrames(2);
    EXPECT_TRUE(server.Requests().empty());
}

TEST(ServerTimeEndpoint, HttpsAnywherePlainHttpOnlyToLoopback) {
    const std::pair<const char*, bool> cases[] = {
        {"https://time.example.com/", true},
        {"HTTPS://time.example.com/", true},
        {"http://127.0.0.1:8080/", true},
        {"http://127.10.20.30/", true},
        {"http://localhost/", true},
        {"http://LOCALHOST:99/", true},
        {"http://[::1]:8080/", true},
        {"http://128.0.0.1/", false},
        {"http://127.0.0.256/", false},
        {"http://127.0.0/", false},
        {"http://localhost.example.com/", false},
        {"http://[::2]/", false},
        {"http://[::1]x/", false},
        {"http://[::1].evil.example/", false},
        {"http://localhost\\@evil.example/", false},
    };
    for (const auto& [url, allowed] : cases) {
        std::string error;
        EXPECT_EQ(IsAllowedTimeEndpoint(url, error), allowed) << url;
        EXPECT_EQ(error.empty(), allowed) << url;
    }
}

}  // namespace
