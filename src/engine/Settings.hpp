#pragma once
// The game's settings: the server-time endpoint and its key, the developer-mode code, the simulated
// ad service, remote configuration values and a font override. Read from a JSON file at start-up
// (<data-dir>/settings.json, or the file given with --config instead):
//
//   { "timeEndpoint": "https://...", "timeApiKey": "...", "requestTimeoutSeconds": 5,
//     "devAccessCode": "...",
//     "ads": { "fillRate": 1, "adLengthSeconds": 15, "revenue": 0.01, "interstitials": false },
//     "remoteConfig": { "randItemAdCdSec": 300 }, "fontPath": "", "privacyPolicyUrl": "",
//     "attributionAppTokenAndroid": "", "attributionAppTokenIOS": "", "socialAppId": "",
//     "lastRunReplay": true }
//
// Every key is optional. The two secrets (timeApiKey, devAccessCode) have no built-in value and are
// never logged or shown; an empty one means "not configured" (the time query fails, developer mode
// stays locked).
#include <map>
#include <optional>
#include <string>

namespace engine {

// The desktop stand-in for an ad network.
struct AdSimulation {
    float fillRate = 1.0f;          // 0..1, share of ad loads that succeed
    float adLengthSeconds = 15.0f;  // seconds of countdown before the reward is earned, as a real ad
    double revenue = 0.01;          // value reported per shown ad (currency units)
    // Interstitials between screens. Unset: on where an ad network exists (the phone platforms),
    // off on the desktop and the web, where only the stand-in would show them.
    std::optional<bool> interstitials;
};

struct Settings {
    std::string timeEndpoint;
    std::string timeApiKey;  // secret
    double requestTimeoutSeconds = 5.0;
    std::string devAccessCode;  // secret
    AdSimulation ads;
    // Remote configuration values as text ("300", "0.5", "true", "abc"), by key.
    std::map<std::string, std::string> remoteConfig;
    std::string fontPath;  // empty: the game's face (Play Bold), else DejaVu Sans
    std::string privacyPolicyUrl;
    // Install attribution: the app token per platform and the social network's app id. Not logged.
    std::string attributionAppTokenAndroid;
    std::string attributionAppTokenIOS;
    std::string socialAppId;
    // The window writes a replay of each run to <data-dir>/last-run.replay (docs/replays.md).
    bool lastRunReplay = true;

    // Reads and checks a settings file. On any failure returns the defaults and sets `error` (when
    // given) to a short reason that names the key but never a value: a value of the wrong kind, a
    // number out of its range, a number beyond a double (1e999) anywhere in the file. Unknown keys,
    // at the top and inside "ads", log a warning naming them.
    static Settings Load(const std::string& path, std::string* error);
    // The same from JSON text; `origin` names the source in messages.
    static Settings Parse(const std::string& jsonText, std::string* error,
                          const std::string& origin = "settings");

    // The settings of this run (defaults until the driver sets them).
    static Settings& Current();

    // Remote configuration lookups with a default for missing or unparsable values.
    std::string RemoteString(const std::string& key, const std::string& def = "") const;
    int RemoteInt(const std::string& key, int def = 0) const;
    double RemoteFloat(const std::string& key, double def = 0) const;
};

}  // namespace engine
