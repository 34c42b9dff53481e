#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.hpp"
#include "engine/Web.hpp"

using namespace engine;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

int BoundLoopbackSocket(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

// A loopback HTTP server answering scripted replies, one thread per connection. A held reply is
// sent only after Release(), or never.
class TestServer final {
public:
    struct Reply {
        int status = 200;
        std::string body;
        bool hold = false;
        std::string location;  // sent as a Location header when set
    };
    static Reply Answer(int status, std::string body) { return Reply{status, std::move(body), false, ""}; }
    static Reply Held(std::string body = "") { return Reply{200, std::move(body), true, ""}; }
    static Reply Redirect(int status, std::string location) { return Reply{status, "", false, std::move(location)}; }

    TestServer() {
        listenFd_ = BoundLoopbackSocket(port_);
        ::listen(listenFd_, 16);
        acceptThread_ = std::thread([this] { AcceptLoop(); });
    }
    ~TestServer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        acceptThread_.join();
        for (auto& connection : connections_) connection.join();
        ::close(listenFd_);
    }
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    void Route(const std::string& path, Reply reply) {
        std::lock_guard lock(mutex_);
        routes_[path] = std::move(reply);
    }
    void Release() {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        changed_.notify_all();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    // Request heads received so far, in arrival order.
    std::vector<std::string> Requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    bool WaitForRequests(size_t count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 2s, [&] { return requests_.size() >= count; });
    }
    bool WaitForAnswers(size_t count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 2s, [&] { return answered_ >= count; });
    }

private:
    void AcceptLoop() {
        for (;;) {
            {
                std::lock_guard lock(mutex_);
                if (stopping_) return;
            }
            pollfd waiting{listenFd_, POLLIN, 0};
            if (::poll(&waiting, 1, 10) <= 0) continue;
            const int fd = ::accept(listenFd_, nullptr, nullptr);
            if (fd >= 0) connections_.emplace_back([this, fd] { Serve(fd); });
        }
    }

    static std::string ReadHead(int fd) {
        std::string head;
        char buffer[1024];
        while (head.find("\r\n\r\n") == std::string::npos) {
            pollfd waiting{fd, POLLIN, 0};
            if (::poll(&waiting, 1, 2000) <= 0) break;
            const ssize_t got = ::recv(fd, buffer, sizeof(buffer), 0);
            if (got <= 0) break;
            head.append(buffer, static_cast<size_t>(got));
        }
        return head;
    }

    void Serve(int fd) {
        const std::string head = ReadHead(fd);
        const size_t pathStart = head.find(' ') + 1;
        const std::string path = head.substr(pathStart, head.find(' ', pathStart) - pathStart);
        Reply reply{404, "no route", false, ""};
        {
            std::unique_lock lock(mutex_);
            requests_.push_back(head);
            changed_.notify_all();
            if (auto it = routes_.find(path); it != routes_.end()) reply = it->second;
            if (reply.hold) changed_.wait(lock, [&] { return released_ || stopping_; });
            if (stopping_) {
                ::close(fd);
                return;
            }
        }
        std::string text = "HTTP/1.1 " + std::to_string(reply.status) + " Scripted\r\n" +
                           "Content-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n";
        if (!reply.location.empty()) text += "Location: " + reply.location + "\r\n";
        text += "\r\n" + reply.body;
        ::send(fd, text.data(), text.size(), MSG_NOSIGNAL);
        ::close(fd);
        std::lock_guard lock(mutex_);
        ++answered_;
        changed_.notify_all();
    }

    int listenFd_ = -1;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, Reply> routes_;
    std::vector<std::string> requests_;
    size_t answered_ = 0;
    bool released_ = false;
    bool stopping_ = false;
    std::thread acceptThread_;
    std::vector<std::thread> connections_;  // touched by the accept thread only, until it is joined
};

class WebTest : public ::testing::Test {
protected:
    void SetUp() override { Debug::SetEcho(false); }
    void TearDown() override { Debug::SetEcho(true); }

    // Polls like the engine's frame loop does, until `done` holds or two seconds pass.
    bool PollUntil(const std::function<bool()>& done) {
        const auto deadline = Clock::now() + 2s;
        while (Clock::now() < deadline) {
            client.Poll();
            if (done()) return true;
            std::this_thread::sleep_for(2ms);
        }
        return false;
    }
    bool PollUntilDone(const std::shared_ptr<WebRequest>& request) {
        return PollUntil([&] { return request->IsDone(); });
    }

    TestServer server;
    WebClient client;  // declared last: destroyed first, while the server still runs
};

TEST_F(WebTest, DeliversResultOnlyInsidePollOnTheCallingThread) {
    server.Route("/hello", TestServer::Answer(200, "hi there"));
    int calls = 0;
    std::thread::id callbackThread;
    WebResponse seen;
    auto request = client.Get(server.Url("/hello"), {}, 2.0, [&](const WebResponse& response) {
        ++calls;
        callbackThread = std::this_thread::get_id();
        seen = response;
    });
    ASSERT_TRUE(server.WaitForAnswers(1));
    std::this_thread::sleep_for(100ms);  // the worker has the whole answer by now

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
    server.Route("/h", TestServer::Answer(200, ""));
    auto request = client.Get(server.Url("/h"), {{"X-Api-Key", "k-123"}, {"X-Empty", ""}}, 2.0);
    ASSERT_TRUE(PollUntilDone(request));
    ASSERT_TRUE(request->Response().ok);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_NE(requests[0].find("GET /h HTTP/1.1\r\n"), std::string::npos);
    EXPECT_NE(requests[0].find("\r\nX-Api-Key: k-123\r\n"), std::string::npos);
    EXPECT_NE(requests[0].find("\r\nX-Empty:"), std::string::npos);
}

TEST_F(WebTest, AnyHttpStatusIsACompletedTransfer) {
    for (int status : {204, 404, 500, 503}) {
        SCOPED_TRACE(status);
        server.Route("/s", TestServer::Answer(status, status == 204 ? "" : "oops"));
        auto request = client.Get(server.Url("/s"), {}, 2.0);
        ASSERT_TRUE(PollUntilDone(request));
        EXPECT_TRUE(request->Response().ok);
        EXPECT_EQ(request->Response().status, status);
        EXPECT_EQ(request->Response().body, status == 204 ? "" : "oops");
    }
}

TEST_F(WebTest, RedirectArrivesAsItIsAndIsNotFollowed) {
    server.Route("/moved", TestServer::Redirect(302, "/target"));
    server.Route("/target", TestServer::Answer(200, "target"));
    auto request = client.Get(server.Url("/moved"), {{"X-Api-Key", "k"}}, 2.0);
    ASSERT_TRUE(PollUntilDone(request));
    EXPECT_TRUE(request->Response().ok);
    EXPECT_EQ(request->Response().status, 302);
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(WebTest, RefusedConnectionIsAnError) {
    int port = 0;
    const int fd = BoundLoopbackSocket(port);  // bound, never listening: connecting is refused
    auto request = client.Get("http://127.0.0.1:" + std::to_string(port) + "/", {}, 2.0);
    ASSERT_TRUE(PollUntilDone(request));
    ::close(fd);
    EXPECT_FALSE(request->Response().ok);
    EXPECT_EQ(request->Response().status, 0);
    EXPECT_FALSE(request->Response().error.empty());
}

TEST_F(WebTest, SilentServerTimesOutWithoutLeakingHeaders) {
    server.Route("/silent", TestServer::Held(""));
    const size_t linesBefore = Debug::LineCount();
    const auto start = Clock::now();
    auto request = client.Get(server.Url("/silent"), {{"X-Api-Key", "secret-xyz"}}, 0.3);
    ASSERT_TRUE(PollUntilDone(request));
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
    server.Route("/first", TestServer::Held("one"));
    server.Route("/second", TestServer::Answer(200, "two"));
    std::vector<std::string> order;
    auto record = [&](const WebResponse& response) { order.push_back(response.body); };
    auto first = client.Get(server.Url("/first"), {}, 2.0, record);
    ASSERT_TRUE(server.WaitForRequests(1));
    auto second = client.Get(server.Url("/second"), {}, 2.0, record);
    EXPECT_EQ(client.Pending(), 2u);

    ASSERT_TRUE(PollUntilDone(second));
    EXPECT_FALSE(first->IsDone());
    EXPECT_EQ(client.Pending(), 1u);

    server.Release();
    ASSERT_TRUE(PollUntilDone(first));
    EXPECT_EQ(order, (std::vector<std::string>{"two", "one"}));
    EXPECT_EQ(client.Pending(), 0u);
}

TEST_F(WebTest, CancelAbortsATransferInFlight) {
    server.Route("/silent", TestServer::Held("late"));
    std::string seenError;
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
        auto request = client.Get(server.Url("/x"), {{"X-Good", "fine"}, header}, 2.0);
        EXPECT_FALSE(request->IsDone());
        ASSERT_TRUE(PollUntilDone(request));
        EXPECT_FALSE(request->Response().ok);
        EXPECT_EQ(request->Response().error, "invalid header");
    }
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(WebTest, AcceptsOnlyHttpAndHttpsUrls) {
    const std::vector<std::string> urls = {
        "ftp://127.0.0.1/", "file:///etc/passwd", "gopher://127.0.0.1/", "", "http://",
        "127.0.0.1/no-scheme", server.Url("/with space"), server.Url("/line\r\nX-Evil: 1"),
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
    server.Route("/silent", TestServer::Held(""));
    bool called = false;
    auto other = std::make_unique<WebClient>();
    auto request = other->Get(server.Url("/silent"), {}, 0.0, [&](const WebResponse&) { called = true; });
    ASSERT_TRUE(server.WaitForRequests(1));
    const auto start = Clock::now();
    other.reset();
    EXPECT_LT(Clock::now() - start, 500ms);
    EXPECT_FALSE(called);
    EXPECT_FALSE(request->IsDone());
    request->Cancel();  // the client is gone: must be harmless
}

}  // namespace
