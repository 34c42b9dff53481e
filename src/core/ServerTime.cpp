/*
 * Asks the configured endpoint for the time and delivers the answer in a result object that starts
 * pending. QueryServerTime checks endpoint and key before it sends anything; the request's
 * callback then judges the reply, has the body parsed and finishes the result through Succeed or
 * Fail. Both set the done flag and drop the request handle. A refused query returns a result that
 * is already done, so callers treat every outcome alike.
 */
#include "core/ServerTime.hpp"

#include <algorithm>
#include <cctype>
#include <limits>
#include <utility>

#include "core/GameManager.hpp"
#include "engine/Log.hpp"
#include "engine/Settings.hpp"
#include "engine/Web.hpp"

namespace {

constexpr long kHttpOk = 200;

std::string Lower(std::string text) {
    // The lambda takes unsigned char because tolower is undefined for negative char values, which
    // bytes above 127 can be.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Dotted quad 127.a.b.c, each part 0..255.
bool IsLoopbackIpv4(const std::string& host) {
    int parts = 0;
    size_t start = 0;
    int first = -1;
    while (start <= host.size()) {
        size_t end = host.find('.', start);
        if (end == std::string::npos) end = host.size();
        const std::string part = host.substr(start, end - start);
        // At most three digits reach stoi, so it can neither throw nor overflow.
        if (part.empty() || part.size() > 3 ||
            !std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isdigit(c); }))
            return false;
        const int number = std::stoi(part);
        if (number > 255) return false;
        if (parts == 0) first = number;
        ++parts;
        start = end + 1;
    }
    return parts == 4 && first == 127;
}

bool IsLoopbackHost(const std::string& host) {
    // The host must arrive in lower case and with its IPv6 brackets, the form
    // IsAllowedTimeEndpoint cuts out.
    return host == "localhost" || host == "[::1]" || IsLoopbackIpv4(host);
}

void LogFailure(const std::string& reason) {
    engine::Debug::LogWarning("Server time not obtained: " + reason);
}

}  // namespace

void ServerTimeResult::Cancel() {
    // Leaves done_ alone; request_ is null when the query was refused before sending.
    if (!done_ && request_) request_->Cancel();
}

void ServerTimeResult::Succeed(uint32_t seconds) {
    ok = true;
    value = seconds;
    error.clear();
    done_ = true;
    request_.reset();
}

void ServerTimeResult::Fail(std::string reason) {
    // Logged first, because the move below empties reason.
    LogFailure(reason);
    ok = false;
    value = 0;
    error = std::move(reason);
    done_ = true;
    request_.reset();
}

bool ParseServerTime(const std::string& body, uint32_t& seconds, std::string& error) {
    size_t begin = 0, end = body.size();
    while (begin < end && IsBlank(body[begin])) ++begin;
    while (end > begin && IsBlank(body[end - 1])) --end;
    if (begin == end) {
        error = "empty answer";
        return false;
    }
    // The limit is checked after each digit, so 64 bits cannot overflow: "4294967296" reaches
    // 429496729, then 4294967296, one above the maximum, and is refused. Leading zeros are
    // accepted.
    uint64_t number = 0;
    for (size_t i = begin; i < end; ++i) {
        const unsigned char c = static_cast<unsigned char>(body[i]);
        if (!std::isdigit(c)) {
            error = "answer is not a whole decimal number";
            return false;
        }
        number = number * 10 + static_cast<uint64_t>(c - '0');
        if (number > std::numeric_limits<uint32_t>::max()) {
            error = "answer is too large for 32 bits";
            return false;
        }
    }
    // Written only on success; a failed parse leaves the caller's value untouched.
    seconds = static_cast<uint32_t>(number);
    return true;
}

bool IsAllowedTimeEndpoint(const std::string& url, std::string& error) {
    const size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) {
        error = "time endpoint is not a web address";
        return false;
    }
    const std::string scheme = Lower(url.substr(0, schemeEnd));
    if (scheme == "https") return true;
    // Plain http only to this machine (a local test server); anywhere else the key would travel
    // unencrypted.
    const size_t authorityStart = schemeEnd + 3;
    const size_t authorityEnd = url.find_first_of("/?#", authorityStart);
    const std::string authority = Lower(url.substr(authorityStart, authorityEnd - authorityStart));
    std::string host;
    // Text before '@' is user info, not the host: "localhost:80@other" would otherwise be cut to
    // "localhost". The host stays empty here, which fails the loopback test.
    if (authority.find_first_of("@\\") == std::string::npos) {
        if (!authority.empty() && authority.front() == '[') {
            // Only a port may follow the bracket: "[::1]x" is no address of this machine.
            const size_t close = authority.find(']');
            if (close != std::string::npos && (close + 1 == authority.size() || authority[close + 1] == ':'))
                host = authority.substr(0, close + 1);
        } else {
            host = authority.substr(0, authority.find(':'));
        }
    }
    if (scheme == "http" && IsLoopbackHost(host)) return true;
    error = "time endpoint must use https:// (plain http:// only to a loopback host)";
    return false;
}

std::shared_ptr<ServerTimeResult> QueryServerTime(engine::WebClient& web, const engine::Settings& settings) {
    auto result = std::make_shared<ServerTimeResult>();
    std::string reason;
    if (settings.timeEndpoint.empty()) {
        result->Fail("no time endpoint configured");
        return result;
    }
    if (settings.timeApiKey.empty()) {
        result->Fail("no time API key configured");
        return result;
    }
    if (!IsAllowedTimeEndpoint(settings.timeEndpoint, reason)) {
        result->Fail(reason);
        return result;
    }
    // Weak: the request must not keep an abandoned result alive, nor the result its own callback.
    std::weak_ptr<ServerTimeResult> weak = result;
    result->request_ = web.Get(settings.timeEndpoint, {{"x-api-key", settings.timeApiKey}},
                               settings.requestTimeoutSeconds, [weak](const engine::WebResponse& response) {
                                   // The lock fails once every caller has dropped the result;
                                   // otherwise it keeps the result alive until the callback ends.
                                   auto target = weak.lock();
                                   if (!target) return;
                                   if (!response.ok) {
                                       target->Fail("request failed: " + response.error);
                                       return;
                                   }
                                   if (response.status != kHttpOk) {
                                       // The body is not read; the caller sees the same ok and 0
                                       // as for a 200 answer of "0".
                                       target->Succeed(0);
                                       return;
                                   }
                                   uint32_t seconds = 0;
                                   std::string parseError;
                                   if (ParseServerTime(response.body, seconds, parseError))
                                       target->Succeed(seconds);
                                   else
                                       target->Fail(parseError);
                               });
    return result;
}

// Settings are read anew for each query. The caller must hold the returned pointer until it is
// done, since nothing here keeps another strong one.
std::shared_ptr<ServerTimeResult> GameManager::GetCurrentTime() {
    return QueryServerTime(engine().web(), engine::Settings::Current());
}
