// The shared web-request cases (tests/engine/WebCases.hpp) on the browser's transport, in a page of
// their own. The browser test serves the cases' answers on the page's own origin and reads the
// outcome from window.voltrexWebCases. The page's frames drive the client, as the game's do.
#include <emscripten.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "WebCases.hpp"
#include "engine/Log.hpp"
#include "engine/Web.hpp"

namespace {

constexpr double kCancelAfterMs = 300;  // the server has the request by then
constexpr double kCaseLimitMs = 5000;   // a case that takes longer fails

// Percent-encodes everything but ASCII letters, digits, '-' and '_', so a reply body can't break
// the query string it travels in. The loop variable is unsigned so that bytes from 0x80 up still
// give table indexes of 0 to 15; a space (0x20) becomes "%20".
std::string Encode(const std::string& text) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// Runs the cases one at a time as a state machine stepped by Frame(). At most one of request_ and
// headRequest_ is being waited on: first the case's own request, then the query for what the
// server received. request_ is kept through the second wait because Judge() still needs its
// response.
class Runner final {
public:
    void Frame() {
        client_.Poll();
        if (headRequest_) {
            // No case limit applies during this wait; the query relies on its own timeout of 2.0.
            if (!headRequest_->IsDone()) return;
            Judge(headRequest_->Response().body);
            headRequest_.reset();
            // Judge() has cleared request_, so control falls through and the next case starts in
            // this same frame.
            ++index_;
        }
        if (!request_) {
            if (index_ >= cases_.size()) return Finish();
            StartCase();
            return;
        }
        const double elapsed = emscripten_get_now() - startMs_;
        const web_cases::WebCase& c = cases_[index_];
        if (c.cancelWhenSent && !cancelled_ && elapsed >= kCancelAfterMs) {
            request_->Cancel();
            cancelled_ = true;
        }
        if (request_->IsDone()) {
            // Saved now because Judge() runs in a later frame, and the time spent on the follow-up
            // query must not count towards the case.
            elapsedSeconds_ = elapsed / 1000.0;
            // What did the server get? Asked with the same client, after the case's own request.
            headRequest_ = client_.Get(origin_ + "/last-request", {}, 2.0);
        } else if (elapsed > kCaseLimitMs) {
            Report(c.name, "no result after 5 s");
            // Dropping the request without setting headRequest_ skips Judge(), so the case is
            // counted once, as a failure.
            request_.reset();
            ++index_;
        }
    }

private:
    void StartCase() {
        const web_cases::WebCase& c = cases_[index_];
        const std::string url =
            c.urlOverride.empty() ? origin_ + "/case/" + c.name + "?status=" + std::to_string(c.replyStatus) +
                                        "&hold=" + (c.hold ? "1" : "0") + "&body=" + Encode(c.replyBody)
                                  : c.urlOverride;
        cancelled_ = false;
        startMs_ = emscripten_get_now();
        request_ = client_.Get(url, c.headers, c.timeoutSeconds);
    }

    void Judge(const std::string& requestHead) {
        const web_cases::WebCase& c = cases_[index_];
        const engine::WebResponse& r = request_->Response();
        Report(c.name, web_cases::Judge(c, r.ok, r.status, r.body, r.error, elapsedSeconds_, requestHead));
        request_.reset();
    }

    // An empty problem means the case passed.
    void Report(const char* name, const std::string& problem) {
        (problem.empty() ? passed_ : failed_)++;
        std::printf("%s %s%s%s\n", problem.empty() ? "ok  " : "FAIL", name, problem.empty() ? "" : ": ",
                    problem.c_str());
    }

    void Finish() {
        // The main loop keeps calling Frame() after the last case, so the summary needs this guard
        // to appear only once.
        if (finished_) return;
        finished_ = true;
        std::printf("web-requests: %d passed, %d failed\n", passed_, failed_);
        EM_ASM(
            {
                var result = {};
                result.passed = $0;
                result.failed = $1;
                window.voltrexWebCases = result;
            },
            passed_, failed_);
    }

    std::vector<web_cases::WebCase> cases_ = web_cases::Cases();
    size_t index_ = 0;
    // Copied into a string because Emscripten reuses the returned buffer on later calls.
    std::string origin_ = emscripten_run_script_string("location.origin");
    engine::WebClient client_;
    std::shared_ptr<engine::WebRequest> request_;
    std::shared_ptr<engine::WebRequest> headRequest_;
    double startMs_ = 0;
    double elapsedSeconds_ = 0;
    bool cancelled_ = false;
    bool finished_ = false;
    int passed_ = 0;
    int failed_ = 0;
};

void Frame(void* runner) {
    static_cast<Runner*>(runner)->Frame();
}

}  // namespace

int main() {
    engine::Debug::SetEcho(false);
    // With the last argument false this call returns and main() ends while frames go on, so the
    // Runner lives on the heap rather than in main(). A rate of 0 uses the browser's
    // requestAnimationFrame.
    emscripten_set_main_loop_arg(&Frame, new Runner(), 0, false);
    return 0;
}
