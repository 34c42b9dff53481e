#include "engine/Settings.hpp"

#include <charconv>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "engine/Log.hpp"
#include "engine/MessageText.hpp"
#include "engine/NumberText.hpp"
#include "engine/RegularFile.hpp"

namespace engine {

namespace {

using nlohmann::json;

constexpr size_t kKeyNameBytes = 64;             // longest part of a key name a message shows
constexpr size_t kKeyPathBytes = 160;            // longest part of a key path ("ads.fillRate", "a[0][0]...")
constexpr size_t kMaxSettingsBytes = 16u << 20;  // a settings file is a few hundred bytes

constexpr const char* kKnownKeys[] = {"timeEndpoint",
                                      "timeApiKey",
                                      "requestTimeoutSeconds",
                                      "devAccessCode",
                                      "ads",
                                      "remoteConfig",
                                      "fontPath",
                                      "privacyPolicyUrl",
                                      "attributionAppTokenAndroid",
                                      "attributionAppTokenIOS",
                                      "socialAppId",
                                      "lastRunReplay"};
constexpr const char* kKnownAdKeys[] = {"fillRate", "adLengthSeconds", "revenue", "interstitials"};

// Key names come from the file: a huge one is cut before it reaches a message.
std::string KeyName(const std::string& key) {
    return ClipForMessage(key, kKeyNameBytes);
}

// Messages name the key and what was expected, never the value: a secret typed into the wrong
// field must not end up in a log.
struct Reader {
    const json& root;
    std::string origin;
    std::string error;

    bool Fail(const std::string& why) {
        if (error.empty()) error = origin + ": " + why;
        return false;
    }

    void Text(const json& obj, const char* key, std::string& out, const std::string& path) {
        auto it = obj.find(key);
        if (it == obj.end() || it->is_null()) return;
        if (!it->is_string()) {
            Fail(path + " must be a string");
            return;
        }
        out = it->get<std::string>();
    }

    void Number(const json& obj, const char* key, double& out, double lo, double hi,
                const std::string& path) {
        auto it = obj.find(key);
        if (it == obj.end() || it->is_null()) return;
        if (!it->is_number()) {
            Fail(path + " must be a number");
            return;
        }
        const double v = it->get<double>();
        if (!(v >= lo && v <= hi)) {  // also false for a NaN
            std::ostringstream range;
            range << path << " must be from " << lo << " to " << hi;
            Fail(range.str());
            return;
        }
        out = v;
    }

    void Bool(const json& obj, const char* key, std::optional<bool>& out, const std::string& path) {
        auto it = obj.find(key);
        if (it == obj.end() || it->is_null()) return;
        if (!it->is_boolean()) {
            Fail(path + " must be true or false");
            return;
        }
        out = it->get<bool>();
    }
};

// Warns about every key of `obj` that is not in `known`, by name only.
template <size_t N>
void WarnUnknownKeys(const json& obj, const char* const (&known)[N], const std::string& prefix,
                     const std::string& origin) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool isKnown = false;
        for (const char* k : known) isKnown = isKnown || it.key() == k;
        if (!isKnown)
            Debug::LogWarning(origin + ": unknown setting '" + prefix + KeyName(it.key()) + "' ignored");
    }
}

// Follows the parser through the document as a key path ("ads.fillRate", "list[2]"), so a value the
// parser itself rejects (a number beyond a double) can be named by its key.
class KeyPath {
public:
    bool OnEvent(json::parse_event_t event, const json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start:
                frames_.push_back({false, {}, 0});
                break;
            case json::parse_event_t::array_start:
                frames_.push_back({true, {}, 0});
                break;
            case json::parse_event_t::key:
                if (!frames_.empty() && parsed.is_string()) frames_.back().key = parsed.get<std::string>();
                break;
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                if (!frames_.empty()) frames_.pop_back();
                NextElement();
                break;
            case json::parse_event_t::value:
                NextElement();
                break;
        }
        return true;  // keep everything
    }

    // Where the parser stopped; empty at the top level. Cut when long: a file nested a million deep
    // must not make a message of megabytes.
    std::string Text() const {
        std::string out;
        for (const Frame& f : frames_) {
            if (f.array) {
                out += "[" + std::to_string(f.index) + "]";
            } else if (!f.key.empty()) {
                out += (out.empty() ? "" : ".") + KeyName(f.key);
            }
        }
        return ClipForMessage(out, kKeyPathBytes);
    }

private:
    struct Frame {
        bool array;
        std::string key;  // the key being read (objects)
        size_t index;     // the element being read (arrays)
    };
    void NextElement() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
    }
    std::vector<Frame> frames_;
};

std::string ScalarText(const json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    return v.dump();  // numbers keep their JSON form: 300, 0.5
}

}  // namespace

Settings Settings::Parse(const std::string& jsonText, std::string* error, const std::string& origin) {
    if (error) error->clear();
    auto fail = [&](const std::string& why) {
        if (error) *error = origin + ": " + why;
        return Settings{};
    };
    json root;
    KeyPath where;
    try {
        root = json::parse(jsonText, [&where](int, json::parse_event_t event, json& parsed) {
            return where.OnEvent(event, parsed);
        });
    } catch (const json::parse_error& e) {
        // The library's messages quote the text they read; give only the position and the key.
        const std::string key = where.Text();
        return fail("not valid JSON (near byte " + std::to_string(e.byte) +
                    (key.empty() ? "" : ", at " + key) + ")");
    } catch (const json::exception&) {
        // A number beyond the range of a double (1e999, -1e400) and anything else the parser refuses.
        const std::string key = where.Text();
        return fail((key.empty() ? std::string("a value") : key) + " holds a number out of range");
    }
    if (!root.is_object()) return fail("must be a JSON object");

    Settings s;
    Reader r{root, origin, {}};
    WarnUnknownKeys(root, kKnownKeys, "", origin);

    r.Text(root, "timeEndpoint", s.timeEndpoint, "timeEndpoint");
    r.Text(root, "timeApiKey", s.timeApiKey, "timeApiKey");
    r.Number(root, "requestTimeoutSeconds", s.requestTimeoutSeconds, 0.1, 600, "requestTimeoutSeconds");
    r.Text(root, "devAccessCode", s.devAccessCode, "devAccessCode");
    r.Text(root, "fontPath", s.fontPath, "fontPath");
    r.Text(root, "privacyPolicyUrl", s.privacyPolicyUrl, "privacyPolicyUrl");
    std::optional<bool> lastRun;
    r.Bool(root, "lastRunReplay", lastRun, "lastRunReplay");
    s.lastRunReplay = lastRun.value_or(true);
    r.Text(root, "attributionAppTokenAndroid", s.attributionAppTokenAndroid, "attributionAppTokenAndroid");
    r.Text(root, "attributionAppTokenIOS", s.attributionAppTokenIOS, "attributionAppTokenIOS");
    r.Text(root, "socialAppId", s.socialAppId, "socialAppId");

    if (auto ads = root.find("ads"); ads != root.end() && !ads->is_null()) {
        if (!ads->is_object()) {
            r.Fail("ads must be an object");
        } else {
            WarnUnknownKeys(*ads, kKnownAdKeys, "ads.", origin);
            double fill = s.ads.fillRate, length = s.ads.adLengthSeconds;
            r.Number(*ads, "fillRate", fill, 0, 1, "ads.fillRate");
            r.Number(*ads, "adLengthSeconds", length, 0, 3600, "ads.adLengthSeconds");
            r.Number(*ads, "revenue", s.ads.revenue, 0, 1e6, "ads.revenue");
            r.Bool(*ads, "interstitials", s.ads.interstitials, "ads.interstitials");
            s.ads.fillRate = static_cast<float>(fill);
            s.ads.adLengthSeconds = static_cast<float>(length);
        }
    }

    if (auto rc = root.find("remoteConfig"); rc != root.end() && !rc->is_null()) {
        if (!rc->is_object()) {
            r.Fail("remoteConfig must be an object");
        } else {
            for (auto it = rc->begin(); it != rc->end(); ++it) {
                if (it->is_structured() || it->is_null()) {
                    r.Fail("remoteConfig." + KeyName(it.key()) + " must be a string, number or true/false");
                    break;
                }
                s.remoteConfig[it.key()] = ScalarText(*it);
            }
        }
    }

    if (!r.error.empty()) {
        if (error) *error = r.error;
        return {};
    }
    return s;
}

Settings Settings::Load(const std::string& path, std::string* error) {
    std::string text, why;
    if (ReadRegularFile(path, kMaxSettingsBytes, text, why) != FileRead::Ok) {
        if (error) *error = path + ": " + why;
        return {};
    }
    return Parse(text, error, path);
}

Settings& Settings::Current() {
    static Settings current;
    return current;
}

std::string Settings::RemoteString(const std::string& key, const std::string& def) const {
    auto it = remoteConfig.find(key);
    return it == remoteConfig.end() ? def : it->second;
}

int Settings::RemoteInt(const std::string& key, int def) const {
    auto it = remoteConfig.find(key);
    if (it == remoteConfig.end()) return def;
    int v = 0;
    return ParseWhole(it->second, v) ? v : def;
}

double Settings::RemoteFloat(const std::string& key, double def) const {
    auto it = remoteConfig.find(key);
    if (it == remoteConfig.end() || it->second.empty()) return def;
    char* end = nullptr;
    double v = std::strtod(it->second.c_str(), &end);
    return end == it->second.c_str() + it->second.size() ? v : def;
}

}  // namespace engine
