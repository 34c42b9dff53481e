#pragma once
// Inside the web client: the part a transport provides. Web.cpp checks every request and delivers
// results in Poll; a transport (WebCurl.cpp on the desktop, WebFetch.cpp in the browser) only moves
// checked requests and posts what came back. One of the two is built, never both.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/Web.hpp"

namespace engine {

// A larger answer is an error, not a body.
constexpr size_t kMaxWebBodyBytes = 16u * 1024u * 1024u;  // bytes

struct WebRequest::Core {
    // A request that passed the checks: an http(s) url and headers that are HTTP tokens and
    // printable ASCII values.
    struct Job {
        std::shared_ptr<WebRequest> request;
        std::string url;
        WebHeaders headers;
        long timeoutMs = 0;  // milliseconds, 0 = no limit
    };
    struct Result {
        std::shared_ptr<WebRequest> request;
        WebResponse response;
    };

    // The transport this build carries requests with.
    static std::shared_ptr<Core> Make();

    Core() = default;
    virtual ~Core() = default;
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;

    // False when the transport could not start; every request then fails with "web unavailable".
    virtual bool Usable() const = 0;
    // Takes over a checked request; its result comes back through Post, from any thread.
    virtual void Start(Job job) = 0;
    // A request was cancelled on the main thread: abort it soon.
    virtual void Wake() = 0;
    // The client goes away: abort everything; no result of these requests is delivered.
    virtual void Shutdown() = 0;
    // True when results can arrive while the main thread blocks (a worker thread carries them).
    virtual bool ArrivesWhileWaiting() const = 0;

    // Thread-safe; wakes WaitForResults.
    void Post(std::shared_ptr<WebRequest> request, WebResponse response) {
        {
            std::lock_guard lock(mutex);
            finished.push_back({std::move(request), std::move(response)});
        }
        posted.notify_all();
    }

    static bool CancelRequested(const WebRequest& request) { return request.cancelRequested_; }

    std::mutex mutex;                // guards `finished`
    std::vector<Result> finished;    // transport -> main thread (and early failures from Get)
    std::condition_variable posted;  // signalled whenever `finished` grows
};

WebResponse WebFailure(std::string error);

}  // namespace engine
