// The answer of the time server is outside input: any body, and any endpoint a settings file names.
// Checks that a body the parser accepts is exactly a 32-bit decimal number between blanks, and that
// the endpoint check lets plain http through only to this machine.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>

#include "core/ServerTime.hpp"
#include "fuzz/FuzzSupport.hpp"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// What an accepted body must be: optional blanks, 1+ digits worth at most 2^32 - 1, optional blanks.
bool Expected(const std::string& body, uint32_t& value) {
    size_t b = 0, e = body.size();
    while (b < e && IsBlank(body[b])) ++b;
    while (e > b && IsBlank(body[e - 1])) --e;
    if (b == e) return false;
    uint64_t n = 0;
    for (size_t i = b; i < e; ++i) {
        if (body[i] < '0' || body[i] > '9') return false;
        n = n * 10 + static_cast<uint64_t>(body[i] - '0');
        if (n > UINT32_MAX) return false;
    }
    value = static_cast<uint32_t>(n);
    return true;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::ForgetLog forgetLog;
    const std::string input(reinterpret_cast<const char*>(data), size);

    uint32_t seconds = 12345, expected = 0;
    std::string error;
    const bool ok = ParseServerTime(input, seconds, error);
    fuzz::Check(ok == Expected(input, expected), "the body is accepted exactly when it is a 32-bit number");
    fuzz::Check(!ok || seconds == expected, "an accepted body gives its number");
    fuzz::Check(ok || !error.empty(), "a refused body says why");
    fuzz::Check(ok || seconds == 12345, "a refused body leaves the result alone");

    // The same bytes as a configured endpoint.
    std::string why;
    if (IsAllowedTimeEndpoint(input, why)) {
        const std::string lower = Lower(input);
        fuzz::Check(lower.starts_with("https://") || lower.starts_with("http://"),
                    "only web addresses pass the endpoint check");
        if (lower.starts_with("http://")) {
            // The host must be this machine, and no user part may hide another host.
            const std::string authority = lower.substr(7, lower.find_first_of("/?#", 7) - 7);
            fuzz::Check(authority.find_first_of("@\\") == std::string::npos,
                        "no user part in a plain http endpoint");
            const std::string host = authority.starts_with("[") ? authority.substr(0, authority.find(']') + 1)
                                                                : authority.substr(0, authority.find(':'));
            const bool dottedLoopback =
                host.starts_with("127.") && host.find_first_not_of("0123456789.") == std::string::npos;
            fuzz::Check(host == "localhost" || host == "[::1]" || dottedLoopback,
                        "plain http only to a loopback host");
            const std::string rest = authority.substr(std::min(host.size(), authority.size()));
            fuzz::Check(rest.empty() || rest.front() == ':', "only a port follows the host");
        }
    } else {
        fuzz::Check(!why.empty(), "a refused endpoint says why");
    }
    return 0;
}
