#pragma once
// A scripted HTTP server on the loopback interface, for the web client and the server-time query.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

// A TCP socket bound to a free loopback port (not listening yet); the port is written to `port`.
inline int BoundLoopbackSocket(int& port) {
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

// A loopback HTTP server answering scripted replies by path, one thread per connection. A held
// reply is sent only after Release(), or never. Unrouted paths get 404. A hostile server is
// scripted too: a body that drips a few bytes at a time, one that never ends, extra headers.
class LoopbackHttpServer final {
public:
    struct Reply {
        int status = 200;
        std::string body;
        bool hold = false;
        std::string location;  // sent as a Location header when set
        std::string headers;   // more header lines, each ending in "\r\n"
        // The body goes out `dripBytes` at a time with `dripPause` between the pieces (0: at once).
        size_t dripBytes = 0;
        std::chrono::milliseconds dripPause{0};
        // The body is sent again and again, without a Content-Length, until the client hangs up.
        bool endless = false;
    };
    static Reply Answer(int status, std::string body) {
        Reply r;
        r.status = status;
        r.body = std::move(body);
        return r;
    }
    static Reply Held(std::string body = "") {
        Reply r = Answer(200, std::move(body));
        r.hold = true;
        return r;
    }
    static Reply Redirect(int status, std::string location) {
        Reply r = Answer(status, "");
        r.location = std::move(location);
        return r;
    }
    static Reply Drip(std::string body, size_t bytes, std::chrono::milliseconds pause, bool endless = false) {
        Reply r = Answer(200, std::move(body));
        r.dripBytes = bytes;
        r.dripPause = pause;
        r.endless = endless;
        return r;
    }

    LoopbackHttpServer() {
        listenFd_ = BoundLoopbackSocket(port_);
        ::listen(listenFd_, 16);
        acceptThread_ = std::thread([this] { AcceptLoop(); });
    }
    ~LoopbackHttpServer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        acceptThread_.join();
        for (auto& connection : connections_) connection.join();
        ::close(listenFd_);
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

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
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // Request heads received so far, in arrival order.
    std::vector<std::string> Requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    bool WaitForRequests(size_t count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(2), [&] { return requests_.size() >= count; });
    }
    bool WaitForAnswers(size_t count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(2), [&] { return answered_ >= count; });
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
        Reply reply = Answer(404, "no route");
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
        std::string answer = "HTTP/1.1 " + std::to_string(reply.status) + " Scripted\r\n";
        if (!reply.endless) answer += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
        answer += "Connection: close\r\n" + reply.headers;
        if (!reply.location.empty()) answer += "Location: " + reply.location + "\r\n";
        answer += "\r\n";
        if (reply.dripBytes == 0 && !reply.endless) {
            answer += reply.body;
            ::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL);
        } else if (SendAll(fd, answer)) {
            SendBody(fd, reply);
        }
        ::close(fd);
        std::lock_guard lock(mutex_);
        ++answered_;
        changed_.notify_all();
    }

    static bool SendAll(int fd, const std::string& bytes) {
        return ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }

    // Piece by piece, until the body (or, endless, the client or the server) is done.
    void SendBody(int fd, const Reply& reply) {
        const size_t piece = reply.dripBytes ? reply.dripBytes : reply.body.size();
        for (size_t at = 0; piece > 0;) {
            if (!SendAll(fd, reply.body.substr(at, piece))) return;
            at += piece;
            if (at >= reply.body.size()) {
                if (!reply.endless) return;
                at = 0;
            }
            std::unique_lock lock(mutex_);
            if (changed_.wait_for(lock, reply.dripPause, [&] { return stopping_; })) return;
        }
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

}  // namespace test_support
