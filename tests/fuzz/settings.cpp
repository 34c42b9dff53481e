// The settings file is outside input: any bytes. Checks that a file is either refused with a reason
// that shows no value (a secret may sit in the wrong field), or gives values inside their ranges, and that
// the remote configuration lookups take any stored text.
#include "engine/Settings.hpp"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "fuzz/FuzzSupport.hpp"

namespace {

using nlohmann::json;

// Put in place of every text value of a file: no message may show it, whatever key holds it.
constexpr const char* kSecret = "s3cr3t-k3y-9f1c";

// Replaces every text value by kSecret; false when a key itself holds it (keys are named in messages).
bool HideSecretInValues(json& j) {
    if (j.is_string()) {
        j = kSecret;
    } else if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key().find(kSecret) != std::string::npos || !HideSecretInValues(it.value())) return false;
        }
    } else if (j.is_array()) {
        for (json& v : j)
            if (!HideSecretInValues(v)) return false;
    }
    return true;
}

// The same document with a secret in every text value must not show it in its error either.
void CheckSecretsStayOut(const std::string& text) {
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !HideSecretInValues(j)) return;
    std::string error;
    (void)engine::Settings::Parse(j.dump(), &error, "settings.json");
    fuzz::Check(error.find(kSecret) == std::string::npos, "an error never shows a value");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::ForgetLog forgetLog;
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckSecretsStayOut(text);
    std::string error;
    const engine::Settings s = engine::Settings::Parse(text, &error, "settings.json");
    if (!error.empty()) {
        fuzz::Check(error.starts_with("settings.json: "), "an error names the file");
        fuzz::Check(s.timeApiKey.empty() && s.devAccessCode.empty(), "a refused file gives the defaults");
        return 0;
    }
    fuzz::Check(s.requestTimeoutSeconds >= 0.1 && s.requestTimeoutSeconds <= 600, "time-out in range");
    fuzz::Check(s.ads.fillRate >= 0 && s.ads.fillRate <= 1, "fill rate in range");
    fuzz::Check(s.ads.adLengthSeconds >= 0 && s.ads.adLengthSeconds <= 3600, "ad length in range");
    fuzz::Check(s.ads.revenue >= 0 && s.ads.revenue <= 1e6, "revenue in range");
    for (const auto& [key, value] : s.remoteConfig) {
        (void)s.RemoteInt(key, 7);
        (void)s.RemoteFloat(key, 7);
        fuzz::Check(s.RemoteString(key) == value, "a remote value reads back as stored");
    }
    return 0;
}
