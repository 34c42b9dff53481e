/*
 * Checks GET requests, hands them to a shared core and delivers their results on the thread that
 * calls Poll. Get returns a handle at once, and even a refused request is finished later through
 * the core's result list. Poll empties that list under the core's mutex, then fills in each
 * response and runs its callback with the mutex released. A request therefore stays pending until
 * Poll is called.
 */
#include "engine/Web.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "engine/WebCore.hpp"

namespace engine {
namespace {
// One day is 86,400,000 ms, which still fits a 32-bit long.
constexpr double kMaxTimeoutSeconds = 24.0 * 3600.0;

// Only `text` is folded to lower case, so `prefix` must already be lower case.
bool StartsWithNoCase(const std::string& text, const char* prefix) {
    const size_t n = std::strlen(prefix);
    if (text.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        const char c = text[i];
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != prefix[i]) return false;
    }
    return true;
}

// http(s) only, and no spaces or control bytes that could end the request line early.
bool IsHttpUrl(const std::string& url) {
    const size_t schemeLength = StartsWithNoCase(url, "http://")    ? 7
                                : StartsWithNoCase(url, "https://") ? 8
                                                                    : 0;
    if (schemeLength == 0 || url.size() == schemeLength) return false;
    // Non-ASCII bytes fail as well, so callers must percent-encode them first.
    return std::all_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte > 0x20 && byte < 0x7F;
    });
}

// A header name is an HTTP token: no space, no colon, nothing that could start a second header.
bool IsHeaderName(const std::string& name) {
    if (name.empty()) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z'))
            return true;
        // strchr also finds the terminating NUL, so without the first test a NUL byte in a name
        // would pass.
        return c != '\0' && std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
    });
}

// Printable ASCII only, which also rules out CR and LF.
bool IsHeaderValue(const std::string& value) {
    return std::all_of(value.begin(), value.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte <= 0x7E;
    });
}

long TimeoutMilliseconds(double seconds) {
    // Written as a negation so that NaN gives 0 too. Any positive time gives at least 1: 0.0001 s
    // rounds to 0 ms and is raised to 1.
    if (!(seconds > 0.0)) return 0;
    const double clamped = std::min(seconds, kMaxTimeoutSeconds);
    return std::max(1L, std::lround(clamped * 1000.0));
}
}  // namespace

WebResponse WebFailure(std::string error) {
    WebResponse response;
    response.error = std::move(error);
    return response;
}

WebRequest::WebRequest(Token, std::function<void(const WebResponse&)> onDone) : onDone_(std::move(onDone)) {}

bool WebRequest::IsDone() const {
    return done_;
}

// Only marks the request and wakes the core; IsDone stays false until Poll delivers the
// "cancelled" response. After delivery it does nothing.
void WebRequest::Cancel() {
    if (done_) return;
    cancelRequested_ = true;
    if (auto core = core_.lock()) core->Wake();
}

const WebResponse& WebRequest::Response() const {
    return response_;
}

WebClient::WebClient() : core_(WebRequest::Core::Make()) {}

WebClient::~WebClient() {
    core_->Shutdown();
}

std::shared_ptr<WebRequest> WebClient::Get(const std::string& url, const WebHeaders& headers,
                                           double timeoutSeconds,
                                           std::function<void(const WebResponse&)> onDone) {
    auto request = std::make_shared<WebRequest>(WebRequest::Token{}, std::move(onDone));
    request->core_ = core_;
    // Counted before the checks because Poll subtracts one for each result, refused requests
    // included.
    ++pending_;
    // Early failures still go through Poll, so a caller sees one way of finishing.
    if (!core_->Usable()) {
        core_->Post(request, WebFailure("web unavailable"));
        return request;
    }
    if (!IsHttpUrl(url)) {
        core_->Post(request, WebFailure("unsupported url"));
        return request;
    }
    for (const auto& [name, value] : headers) {
        if (!IsHeaderName(name) || !IsHeaderValue(value)) {
            core_->Post(request, WebFailure("invalid header"));
            return request;
        }
    }
    core_->Start({request, url, headers, TimeoutMilliseconds(timeoutSeconds)});
    return request;
}

void WebClient::Poll() {
    std::vector<WebRequest::Core::Result> batch;
    {
        // The swap keeps the lock short and lets callbacks call Get without holding the mutex;
        // results posted meanwhile wait for the next Poll.
        std::lock_guard lock(core_->mutex);
        batch.swap(core_->finished);
    }
    for (auto& [request, response] : batch) {
        // A cancel that raced a finished transfer still wins: the caller asked not to use it.
        request->response_ = request->cancelRequested_ ? WebFailure("cancelled") : std::move(response);
        request->done_ = true;
        --pending_;
        if (request->onDone_) {
            // Moved to a local so its captures are freed after the call, even if they hold this
            // very request.
            auto onDone = std::move(request->onDone_);
            onDone(request->response_);
        }
    }
}

size_t WebClient::Pending() const {
    return pending_;
}

bool WebClient::WaitForResults(size_t count, double timeoutSeconds) const {
    std::unique_lock lock(core_->mutex);
    // When nothing can arrive during a wait, the answer is given at once instead of sleeping out
    // the timeout. Results are counted here, not delivered.
    if (!core_->ArrivesWhileWaiting()) return core_->finished.size() >= count;
    return core_->posted.wait_for(lock, std::chrono::duration<double>(std::max(0.0, timeoutSeconds)),
                                  [&] { return core_->finished.size() >= count; });
}

}  // namespace engine
