/*
 * Opens the configured privacy-policy page when the player presses its button. The handler checks
 * the address with IsOpenableUrl and then the platform's opener, and each way of failing logs its
 * own warning.
 */
#include "services/GDPR.hpp"

#include <string_view>

#include "engine/Log.hpp"
#include "engine/Settings.hpp"

namespace {

bool StartsWith(std::string_view s, std::string_view prefix) {
    // substr stops at the end of s, so a text shorter than the prefix simply compares unequal.
    return s.substr(0, prefix.size()) == prefix;
}

// Characters that could end or escape an argument where a platform opener passes the address on.
bool IsSafeUrlChar(char c) {
    // Read as unsigned, bytes from 0x80 up stay large instead of turning negative, so the range
    // test refuses non-ASCII text.
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7f) return false;
    constexpr std::string_view kUnsafe = "\"'`\\<>^{}|";
    return kUnsafe.find(c) == std::string_view::npos;
}

}  // namespace

const engine::OpTable* GDPR::GetOps() const {
    static const engine::OpTable ops = {{"OnPrivacyPolicyClick", engine::Op(&GDPR::OnPrivacyPolicyClick)}};
    return &ops;
}

bool GDPR::IsOpenableUrl(const std::string& url) {
    for (char c : url)
        if (!IsSafeUrlChar(c)) return false;
    std::string_view rest;
    if (StartsWith(url, "https://")) {
        rest = std::string_view(url).substr(8);
    } else if (StartsWith(url, "http://localhost")) {
        rest = std::string_view(url).substr(16);
        // "http://localhost.evil.example" is not local.
        return rest.empty() || rest.front() == ':' || rest.front() == '/';
    } else {
        return false;
    }
    // A host must follow the scheme.
    return !rest.empty() && rest.front() != '/' && rest.front() != ':' && rest.front() != '?' &&
           rest.front() != '#';
}

void GDPR::OnPrivacyPolicyClick() {
    const std::string& url = engine::Settings::Current().privacyPolicyUrl;
    if (url.empty()) {
        engine::Debug::LogWarning("Privacy policy: no page is configured");
        return;
    }
    if (!IsOpenableUrl(url)) {
        engine::Debug::LogWarning(
            "Privacy policy: the configured address is not an https:// page; not opened");
        return;
    }
    if (!engine().openUrl) {
        engine::Debug::LogWarning("Privacy policy: this platform cannot open web pages");
        return;
    }
    if (!engine().openUrl(url)) engine::Debug::LogWarning("Privacy policy: the page could not be opened");
}
