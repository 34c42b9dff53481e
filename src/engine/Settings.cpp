#include "engine/Settings.hpp"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Log.hpp"

namespace engine {

namespace {

using nlohmann::json;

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

    void Number(const json& obj, const char* key, double& out, double lo, double hi, const std::string& path) {
        auto it = obj.find(key);
        if (it == obj.end() || it->is_null()) return;
        if (!it->is_number()) {
            Fail(path + " must be a number");
            return;
        }
        double v = it->get<double>();
        if (v < lo || v > hi) {
            std::ostringstream range;
            range << path << " must be from " << lo << " to " << hi;
            Fail(range.str());
            return;
        }
        out = v;
    }
};

std::string ScalarText(const json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    return v.dump();  // numbers keep their JSON form: 300, 0.5
}

}  // namespace

Settings Settings::Parse(const std::string& jsonText, std::string* error, const std::string& origin) {
    if (error) error->clear();
    json root;
    try {
        root = json::parse(jsonText);
    } catch (const json::parse_error& e) {
        // The library's message quotes the text it read; give only the position.
        if (error) *error = origin + ": not valid JSON (near byte " + std::to_string(e.byte) + ")";
        return {};
    }
    if (!root.is_object()) {
        if (error) *error = origin + ": must be a JSON object";
        return {};
    }

    Settings s;
    Reader r{root, origin, {}};
    static const char* const kKnown[] = {"timeEndpoint", "timeApiKey",  "requestTimeoutSeconds",
                                         "devAccessCode", "ads",        "remoteConfig",
                                         "fontPath",      "privacyPolicyUrl",
                                         "attributionAppTokenAndroid", "attributionAppTokenIOS",
                                         "socialAppId"};
    for (auto it = root.begin(); it != root.end(); ++it) {
        bool known = false;
        for (const char* k : kKnown) known = known || it.key() == k;
        if (!known) Debug::LogWarning(origin + ": unknown setting '" + it.key() + "' ignored");
    }

    r.Text(root, "timeEndpoint", s.timeEndpoint, "timeEndpoint");
    r.Text(root, "timeApiKey", s.timeApiKey, "timeApiKey");
    r.Number(root, "requestTimeoutSeconds", s.requestTimeoutSeconds, 0.1, 600, "requestTimeoutSeconds");
    r.Text(root, "devAccessCode", s.devAccessCode, "devAccessCode");
    r.Text(root, "fontPath", s.fontPath, "fontPath");
    r.Text(root, "privacyPolicyUrl", s.privacyPolicyUrl, "privacyPolicyUrl");
    r.Text(root, "attributionAppTokenAndroid", s.attributionAppTokenAndroid, "attributionAppTokenAndroid");
    r.Text(root, "attributionAppTokenIOS", s.attributionAppTokenIOS, "attributionAppTokenIOS");
    r.Text(root, "socialAppId", s.socialAppId, "socialAppId");

    if (auto ads = root.find("ads"); ads != root.end() && !ads->is_null()) {
        if (!ads->is_object()) {
            r.Fail("ads must be an object");
        } else {
            double fill = s.ads.fillRate, length = s.ads.adLengthSeconds;
            r.Number(*ads, "fillRate", fill, 0, 1, "ads.fillRate");
            r.Number(*ads, "adLengthSeconds", length, 0, 3600, "ads.adLengthSeconds");
            r.Number(*ads, "revenue", s.ads.revenue, 0, 1e6, "ads.revenue");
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
                    r.Fail("remoteConfig." + it.key() + " must be a string, number or true/false");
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
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        if (error) *error = path + (std::filesystem::exists(path, ec) ? ": not a regular file" : ": no such file");
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = path + ": cannot be read";
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        if (error) *error = path + ": cannot be read";
        return {};
    }
    return Parse(text.str(), error, path);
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
    const std::string& t = it->second;
    int v = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    return ec == std::errc() && end == t.data() + t.size() ? v : def;
}

double Settings::RemoteFloat(const std::string& key, double def) const {
    auto it = remoteConfig.find(key);
    if (it == remoteConfig.end() || it->second.empty()) return def;
    char* end = nullptr;
    double v = std::strtod(it->second.c_str(), &end);
    return end == it->second.c_str() + it->second.size() ? v : def;
}

}  // namespace engine
