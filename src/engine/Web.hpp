#pragma once
// HTTP GET off the main thread. A finished transfer waits until the engine's next Poll, which marks it
// done and runs its callback on the main thread, so nothing the transport does touches game data.
// Two transports carry the requests (WebCore.hpp): on the desktop one worker thread drives every
// transfer at once through libcurl (WebCurl.cpp); in the browser the page's own fetch does, and its
// answers arrive between frames (WebFetch.cpp). The checks on urls and headers are the same for both.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/AsyncOp.hpp"

namespace engine {

struct WebResponse {
    // The transfer completed and an HTTP status arrived (any status, 404 included).
    bool ok = false;
    long status = 0;
    std::string body;
    // Short reason when !ok ("cancelled", "invalid header", "unsupported url", the transport's text
    // otherwise).
    std::string error;
};

using WebHeaders = std::vector<std::pair<std::string, std::string>>;

class WebClient;

class WebRequest final : public AsyncOp {
    struct Token {};  // only WebClient makes requests

public:
    WebRequest(Token, std::function<void(const WebResponse&)> onDone);

    // True from the Poll that delivered the result on.
    bool IsDone() const override;
    // Aborts the transfer; the request still becomes done (at a later Poll) with error "cancelled".
    // No effect once done.
    void Cancel() override;
    // Valid once IsDone().
    const WebResponse& Response() const;

    // The transport's side of the client (WebCore.hpp); nothing outside the engine's web files uses it.
    struct Core;

private:
    friend class WebClient;

    std::atomic<bool> cancelRequested_{false};  // set on the main thread, read by the transport
    bool done_ = false;                         // main thread only
    WebResponse response_;                      // main thread only, filled by Poll
    std::function<void(const WebResponse&)> onDone_;
    std::weak_ptr<Core> core_;  // to wake the transport on Cancel; the client may be gone already
};

class WebClient final {
public:
    WebClient();
    // Aborts every outstanding transfer (and joins the worker); their callbacks never run.
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // Starts a GET of an http:// or https:// url. Header names and values must be printable ASCII.
    // timeoutSeconds bounds the whole transfer (<= 0: no limit). On the desktop redirects are not
    // followed: a 3xx arrives as it is, so headers (which may carry a key) never go to another host.
    // A browser always follows them itself, and sends such headers to another site only when that
    // site allows them (CORS).
    std::shared_ptr<WebRequest> Get(const std::string& url, const WebHeaders& headers, double timeoutSeconds,
                                    std::function<void(const WebResponse&)> onDone = {});

    // Runs once per frame on the main thread: every request finished since the last call becomes
    // done here and its callback runs here.
    void Poll();

    // Requests started and not yet delivered by Poll.
    size_t Pending() const;

    // Blocks the calling thread until at least `count` finished requests wait for the next Poll, or
    // `timeoutSeconds` have passed; true when they are there. Nothing is delivered here (that stays
    // Poll's job), so a caller can learn that transfers are over without touching game data. In the
    // browser nothing can arrive while the page's thread waits, so there it only tells what has.
    bool WaitForResults(size_t count, double timeoutSeconds) const;

private:
    std::shared_ptr<WebRequest::Core> core_;
    size_t pending_ = 0;  // main thread only
};

}  // namespace engine
