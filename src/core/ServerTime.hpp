#pragma once
// The server's clock, asked over the web so a changed device clock cannot skip the random-item ad's
// cool-down. A query returns at once; the result becomes done on the main thread in a later frame.
//
//   auto now = gm->GetCurrentTime();
//   co_await engine::WaitFor(now);
//   if (now->ok) ... now->value ...   // 0 when the server answered with anything but 200
#include <cstdint>
#include <memory>
#include <string>

#include "engine/AsyncOp.hpp"

namespace engine {
class WebClient;
class WebRequest;
struct Settings;
}  // namespace engine

class ServerTimeResult final : public engine::AsyncOp {
public:
    bool IsDone() const override { return done_; }
    // Aborts the request; the result then fails with "cancelled". No effect once done.
    void Cancel() override;

    // Valid once done. ok and value: the server's time in seconds since 1970 (0 for a non-200
    // answer). !ok: no time was obtained and error says why (never the API key).
    bool ok = false;
    uint32_t value = 0;
    std::string error;

private:
    friend std::shared_ptr<ServerTimeResult> QueryServerTime(engine::WebClient&, const engine::Settings&);
    void Succeed(uint32_t seconds);
    void Fail(std::string reason);

    bool done_ = false;
    std::shared_ptr<engine::WebRequest> request_;  // held until the answer arrives
};

// Starts a query of settings.timeEndpoint with the key in "x-api-key". Fails at once (already done)
// without an endpoint or key, or when the endpoint is not https:// and not on this machine.
std::shared_ptr<ServerTimeResult> QueryServerTime(engine::WebClient& web, const engine::Settings& settings);

// The whole body as an unsigned 32-bit decimal number (surrounding blanks and line ends allowed).
// False with a reason when it is empty, not a number or too large.
bool ParseServerTime(const std::string& body, uint32_t& seconds, std::string& error);

// True for https:// urls and for http:// urls whose host is a loopback address (127.x.x.x,
// localhost, [::1]); otherwise false with a reason.
bool IsAllowedTimeEndpoint(const std::string& url, std::string& error);
