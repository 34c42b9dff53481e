// The server-time query against a loopback HTTP server started by each test.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "content/GameManagerPrefab.hpp"
#include "core/GameManager.hpp"
#include "core/ServerTime.hpp"
#include "engine/Log.hpp"
#include "engine/Settings.hpp"

using namespace std::chrono_literals;

namespace {

constexpr const char* kKey = "k3y-0f-15-chars";

int BoundLoopbackSocket(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

// Answers every request with one scripted status and body, one connection at a time.
class TimeServer final {
public:
    TimeServer() {
        fd_ = BoundLoopbackSocket(port_);
        ::listen(fd_, 16);
        thread_ = std::thread([this] { Loop(); });
    }
    ~TimeServer() {
        stopping_ = true;
        thread_.join();
        ::close(fd_);
    }
    TimeServer(const TimeServer&) = delete;
    TimeServer& operator=(const TimeServer&) = delete;

    void Answer(int status, std::string body) {
        std::lock_guard lock(mutex_);
        status_ = status;
        body_ = std::move(body);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    std::vector<std::string> Requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    void Loop() {
        while (!stopping_) {
            pollfd waiting{fd_, POLLIN, 0};
            if (::poll(&waiting, 1, 10) <= 0) continue;
            const int client = ::accept(fd_, nullptr, nullptr);
            if (client >= 0) Serve(client);
        }
    }
    void Serve(int client) {
        std::string head;
        char buffer[1024];
        while (head.find("\r\n\r\n") == std::string::npos) {
            pollfd waiting{client, POLLIN, 0};
            if (::poll(&waiting, 1, 2000) <= 0) break;
            const ssize_t got = ::recv(client, buffer, sizeof(buffer), 0);
            if (got <= 0) break;
            head.append(buffer, static_cast<size_t>(got));
        }
        std::string reply;
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(head);
            reply = "HTTP/1.1 " + std::to_string(status_) + " Scripted\r\nContent-Length: " +
                    std::to_string(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_;
        }
        ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
        ::close(client);
    }

    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    int status_ = 200;
    std::string body_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

class ServerTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        saved = engine::Settings::Current();
        engine::Settings::Current().timeEndpoint = server.Url();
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
        while (!result->IsDone() && std::chrono::steady_clock::now() < deadline) {
            engine.RunFrames(1);
            std::this_thread::sleep_for(2ms);
        }
        return result->IsDone();
    }

    engine::Settings saved;
    TimeServer server;
    engine::Engine engine;  // declared after the server: its web client goes first
    GameManager* gm = nullptr;
};

TEST_F(ServerTimeTest, TenDigitBodyIsTheServerTimeAndTheKeyIsSentButNeverLogged) {
    server.Answer(200, "1718000123");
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
    EXPECT_NE(requests[0].find(std::string("\r\nx-api-key: ") + kKey + "\r\n"), std::string::npos);

    // A failing query logs too; neither its log line nor its error carries the key.
    server.Answer(200, "not a time");
    auto failed = gm->GetCurrentTime();
    ASSERT_TRUE(Await(failed));
    EXPECT_FALSE(failed->ok);
    EXPECT_EQ(failed->error.find(kKey), std::string::npos);
    EXPECT_GT(engine::Debug::LineCount(), linesBefore);
    for (const std::string& line : engine::Debug::LastLines()) EXPECT_EQ(line.find(kKey), std::string::npos) << line;
}

TEST_F(ServerTimeTest, AnswersOfTheServer) {
    struct Case {
        int status;
        const char* body;
        bool ok;
        uint32_t value;
    };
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
        server.Answer(c.status, c.body);
        auto result = gm->GetCurrentTime();
        ASSERT_TRUE(Await(result));
        EXPECT_EQ(result->ok, c.ok);
        EXPECT_EQ(result->value, c.value);
        EXPECT_EQ(result->error.empty(), c.ok) << result->error;
    }
}

TEST_F(ServerTimeTest, SeveralQueriesMayBePendingEachWithItsOwnRequest) {
    server.Answer(200, "77");
    auto first = gm->GetCurrentTime();
    auto second = gm->GetCurrentTime();
    ASSERT_TRUE(Await(first));
    ASSERT_TRUE(Await(second));
    EXPECT_EQ(first->value, 77u);
    EXPECT_EQ(second->value, 77u);
    EXPECT_EQ(server.Requests().size(), 2u);
}

TEST_F(ServerTimeTest, RefusedConnectionFails) {
    int port = 0;
    const int fd = BoundLoopbackSocket(port);  // bound, never listening
    engine::Settings::Current().timeEndpoint = "http://127.0.0.1:" + std::to_string(port) + "/";
    auto result = gm->GetCurrentTime();
    const bool done = Await(result);
    ::close(fd);
    ASSERT_TRUE(done);
    EXPECT_FALSE(result->ok);
    EXPECT_FALSE(result->error.empty());
}

TEST_F(ServerTimeTest, CancelledQueryFails) {
    server.Answer(200, "5");
    auto result = gm->GetCurrentTime();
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
        {"http://localhost\\@evil.example/", false},
    };
    for (const auto& [url, allowed] : cases) {
        std::string error;
        EXPECT_EQ(IsAllowedTimeEndpoint(url, error), allowed) << url;
        EXPECT_EQ(error.empty(), allowed) << url;
    }
}

}  // namespace
