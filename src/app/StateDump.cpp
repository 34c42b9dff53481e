#include "app/StateDump.hpp"

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "app/Buttons.hpp"
#include "app/CraftDump.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/PrefsStore.hpp"
#include "engine/Settings.hpp"

namespace app {

namespace {

// Ordered, so the dump reads top-down in the order written here.
using json = nlohmann::ordered_json;

constexpr size_t kLogLines = 200;

std::map<std::string, StateDump::Section>& Sections() {
    static std::map<std::string, StateDump::Section> sections;
    return sections;
}

json SectionOr(const std::string& name, json fallback) {
    auto it = Sections().find(name);
    if (it == Sections().end() || !it->second) return fallback;
    std::string text = it->second();
    json parsed = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) {
        engine::Debug::LogWarning("state dump: section '" + name + "' is not valid JSON");
        return fallback;
    }
    return parsed;
}

// A float as the shortest decimal that reads back as the same float (0.1f dumps as 0.1).
double ShortestDouble(float f) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    if (ec != std::errc()) return f;
    *end = '\0';
    return std::strtod(buf, nullptr);
}

json PrefsJson(engine::Engine& engine) {
    engine::PrefsStore& store = engine.prefs();
    std::map<std::string, engine::PrefValue> entries;
    if (store.Path().empty()) {
        entries = store.Entries();
    } else {
        std::error_code ec;
        if (std::filesystem::exists(store.Path(), ec)) entries = engine::PrefsStore::ReadFile(store.Path());
    }
    json out = json::object();
    for (const auto& [key, v] : entries) {
        switch (v.type) {
            case engine::PrefValue::Type::Int: out[key] = v.i; break;
            case engine::PrefValue::Type::Float: out[key] = ShortestDouble(v.f); break;
            case engine::PrefValue::Type::String: out[key] = v.s; break;
        }
    }
    return out;
}

json SettingsJson() {
    const engine::Settings& s = engine::Settings::Current();
    auto secret = [](const std::string& v) { return v.empty() ? "unset" : "set"; };
    json remote = json::object();
    for (const auto& [k, v] : s.remoteConfig) remote[k] = v;
    return {
        {"timeEndpoint", s.timeEndpoint},
        {"timeApiKey", secret(s.timeApiKey)},
        {"requestTimeoutSeconds", s.requestTimeoutSeconds},
        {"devAccessCode", secret(s.devAccessCode)},
        {"ads",
         {{"fillRate", ShortestDouble(s.ads.fillRate)},
          {"adLengthSeconds", ShortestDouble(s.ads.adLengthSeconds)},
          {"revenue", s.ads.revenue}}},
        {"remoteConfig", remote},
        {"fontPath", s.fontPath},
        {"privacyPolicyUrl", s.privacyPolicyUrl},
    };
}

const char* PlatformName(engine::PlatformKind k) {
    switch (k) {
        case engine::PlatformKind::Desktop: return "desktop";
        case engine::PlatformKind::Android: return "android";
        case engine::PlatformKind::IOS: return "ios";
        case engine::PlatformKind::Web: return "web";
    }
    return "desktop";
}

}  // namespace

void StateDump::RegisterSection(const std::string& name, Section section) { Sections()[name] = std::move(section); }

void StateDump::UnregisterSection(const std::string& name) { Sections().erase(name); }

std::string StateDump::Build(engine::Engine& engine) {
    json buttons = json::array();
    for (const ButtonEntry& b : ActiveButtons(engine)) buttons.push_back(b.Label());
    const engine::PlatformInfo& p = engine.platform();

    json dump = {
        {"scene", engine.ActiveScene()},
        {"loopTime", engine.unscaledTime()},
        {"gameTime", engine.time()},
        {"timeScale", engine.timeScale()},
        {"frame", engine.frameCount()},
        {"platform",
         {{"platform", PlatformName(p.platform)},
          {"language", p.language},
          {"screenWidth", p.screenWidth},
          {"screenHeight", p.screenHeight},
          {"focused", p.focused}}},
        {"gm", SectionOr("gm", nullptr)},
        {"battle", SectionOr("battle", nullptr)},
        {"craft", json::parse(CraftDumpJson(engine))},
        {"notifications", SectionOr("notifications", json::array())},
        {"prefs", PrefsJson(engine)},
        {"buttons", buttons},
        {"settings", SettingsJson()},
    };
    // Sections registered under other names (later subsystems) join the dump as they are.
    for (const auto& [name, fn] : Sections())
        if (!dump.contains(name)) dump[name] = SectionOr(name, nullptr);
    // Last, so the lines logged while building (a bad section) are in it too.
    dump["log"] = engine::Debug::LastLines(kLogLines);
    // Replace invalid UTF-8 in log lines or texts instead of failing the whole dump.
    return dump.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

bool StateDump::Write(engine::Engine& engine, const std::string& path, std::string& error) {
    return WriteFileAtomically(path, Build(engine), error);
}

bool WriteFileAtomically(const std::string& path, const std::string& content, std::string& error) {
    const std::string tmp = path + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "cannot write " + path;
            return false;
        }
        out << content;
        out.flush();
        if (!out) {
            out.close();
            std::remove(tmp.c_str());
            error = "cannot write " + path;
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::remove(tmp.c_str());
        error = "cannot write " + path + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace app
