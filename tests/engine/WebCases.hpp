#pragma once
// Web-request cases both transports must pass: libcurl natively (WebCasesTest.cpp, against the
// loopback server) and the browser's fetch (tests/web/WebCasesMain.cpp, in headless Chromium against
// the browser test's server). Each case is what the server answers, what is asked, and what must
// come back. Redirects are left out: a browser always follows them itself.
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace web_cases {

struct WebCase {
    const char* name = "";
    // The server's answer; a held answer never comes.
    int replyStatus = 200;
    std::string replyBody;
    bool hold = false;
    // The request: headers, a time-out in seconds, a cancel once the server has it, another url.
    std::vector<std::pair<std::string, std::string>> headers;
    double timeoutSeconds = 2.0;
    bool cancelWhenSent = false;
    std::string urlOverride;  // used instead of the server's url when set
    // What must come back. An empty `error` with !ok means any reason.
    bool ok = true;
    long status = 0;
    std::string body;
    std::string error;
    std::string sentHeaderLine;  // a line the server must have received ("name: value", any case)
    double atLeastSeconds = 0;   // the failure may not come sooner
};

inline std::vector<WebCase> Cases() {
    std::vector<WebCase> cases;
    auto add = [&cases](const char* name) -> WebCase& {
        cases.emplace_back();
        cases.back().name = name;
        return cases.back();
    };
    {
        WebCase& c = add("Ok");
        c.replyBody = c.body = "hi there";
        c.status = 200;
    }
    for (const auto& [name, status, body] :
         {std::tuple{"NotFoundIsAnAnswer", 404, "oops"}, std::tuple{"ServerErrorIsAnAnswer", 503, "busy"},
          std::tuple{"NoContent", 204, ""}}) {
        WebCase& c = add(name);
        c.replyStatus = c.status = status;
        c.replyBody = c.body = body;
    }
    {
        WebCase& c = add("SendsTheKeyHeader");
        c.headers = {{"X-Api-Key", "k-123"}};
        c.status = 200;
        c.sentHeaderLine = "x-api-key: k-123";
    }
    {
        WebCase& c = add("SilentServerTimesOut");
        c.hold = true;
        c.timeoutSeconds = 0.3;
        c.ok = false;
        c.atLeastSeconds = 0.25;
    }
    {
        WebCase& c = add("CancelInFlight");
        c.hold = true;
        c.timeoutSeconds = 10;
        c.cancelWhenSent = true;
        c.ok = false;
        c.error = "cancelled";
    }
    for (const auto& [name, header] : {std::pair{"HeaderInjectionRefused", "v\r\nX-Evil: 1"},
                                       std::pair{"NonAsciiHeaderRefused", "caf\xC3\xA9"}}) {
        WebCase& c = add(name);
        c.headers = {{"X-A", header}};
        c.ok = false;
        c.error = "invalid header";
    }
    {
        WebCase& c = add("OnlyHttpUrls");
        c.urlOverride = "ftp://127.0.0.1/";
        c.ok = false;
        c.error = "unsupported url";
    }
    return cases;
}

// The first thing `seen` gets wrong about `c`, or "" when it is right. `elapsedSeconds` is the
// time from the request to its result; `requestHead` what the server received ("" if nothing).
inline std::string Judge(const WebCase& c, bool ok, long status, const std::string& body,
                         const std::string& error, double elapsedSeconds, const std::string& requestHead) {
    auto lower = [](std::string s) {
        for (char& ch : s) ch = (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
        return s;
    };
    if (ok != c.ok) return std::string("ok is ") + (ok ? "true" : "false") + " (error '" + error + "')";
    if (c.ok && status != c.status)
        return "status " + std::to_string(status) + ", not " + std::to_string(c.status);
    if (c.ok && body != c.body) return "body '" + body + "', not '" + c.body + "'";
    if (!c.ok && c.error.empty() && error.empty()) return "a failure without a reason";
    if (!c.ok && !c.error.empty() && error != c.error) return "error '" + error + "', not '" + c.error + "'";
    if (elapsedSeconds + 1e-9 < c.atLeastSeconds)
        return "failed after " + std::to_string(elapsedSeconds) + " s";
    if (!c.sentHeaderLine.empty() && lower(requestHead).find(lower(c.sentHeaderLine)) == std::string::npos)
        return "the server did not get '" + c.sentHeaderLine + "'";
    return "";
}

}  // namespace web_cases
