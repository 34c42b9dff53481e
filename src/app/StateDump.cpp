#include "app/StateDump.hpp"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "app/Buttons.hpp"
#include "app/CraftDump.hpp"
#include "app/ShownText.hpp"
#include "engine/Engine.hpp"
#include "engine/FloatText.hpp"
#include "engine/Log.hpp"
#include "engine/OutputFile.hpp"
#include "engine/PrefsStore.hpp"
#include "engine/Settings.hpp"

namespace app {

namespace {

// Ordered, so the dump reads top-down in the order written here.
using json = nlohmann::ordered_json;

constexpr size_t kLogLines = 200;
// Bytes of one text (a saved text, a log line, a key) the dump shows; longer ones are cut with a
// marker saying how long they were.
constexpr size_t kDumpTextBytes = 1000;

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

// A JSON object of sorted, unique keys, built in one pass: inserting into an ordered object one key
// at a time searches it each time, which is quadratic in the number of keys.
template <class Map, class Convert>
json ObjectOf(const Map& sorted, Convert convert) {
    json::object_t object;
    object.reserve(sorted.size());
    // The vector underneath, which appends without searching (the keys are unique already).
    for (const auto& [key, value] : sorted)
        object.json::object_t::Container::emplace_back(key, convert(value));
    return json(std::move(object));
}

// Cuts every long text in place, keys included.
void CutLongTexts(json& j) {
    if (j.is_string()) {
        const std::string& text = j.get_ref<const std::string&>();
        if (text.size() > kDumpTextBytes) j = CutText(text, kDumpTextBytes);
    } else if (j.is_array()) {
        for (json& item : j) CutLongTexts(item);
    } else if (j.is_object()) {
        bool longKey = false;
        for (auto& [key, value] : j.get_ref<json::object_t&>()) {
            longKey = longKey || key.size() > kDumpTextBytes;
            CutLongTexts(value);
        }
        if (!longKey) return;
        // Rebuilt with cut keys; keys that cut to the same text are told apart by a number, the next
        // one kept per cut text (trying " #2", " #3" ... in turn was quadratic in such keys). A cut
        // text is longer than any uncut key and ends in "bytes]", so a numbered one meets neither.
        std::unordered_map<std::string, int> copies;
        std::map<std::string, json> cut;
        for (auto& [key, value] : j.get_ref<json::object_t&>()) {
            std::string shown = CutText(key, kDumpTextBytes);
            if (key.size() > kDumpTextBytes) {
                const int copy = ++copies[shown];
                if (copy > 1) shown += " #" + std::to_string(copy);
            }
            cut.emplace(std::move(shown), std::move(value));
        }
        j = ObjectOf(cut, [](const json& v) { return v; });
    }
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
    return ObjectOf(entries, [](const engine::PrefValue& v) -> json {
        switch (v.type) {
            case engine::PrefValue::Type::Int:
                return v.i;
            case engine::PrefValue::Type::Float:
                return ShortestDouble(v.f);
            case engine::PrefValue::Type::String:
                return v.s;
        }
        return nullptr;
    });
}

// Screen pixels to a hundredth: layout arithmetic leaves 466.66666 where 466.67 says it all.
double Pixels(float v) {
    return std::round(static_cast<double>(v) * 100) / 100;
}

json UiJson(engine::Engine& engine) {
    json out = json::array();
    for (const UiElement& e : TouchableElements(engine)) {
        out.push_back({{"name", e.name},
                       {"binding", e.binding.empty() ? json(nullptr) : json(e.binding)},
                       {"x", Pixels(e.rect.x)},
                       {"y", Pixels(e.rect.y)},
                       {"w", Pixels(e.rect.w)},
                       {"h", Pixels(e.rect.h)}});
    }
    return out;
}

json SettingsJson() {
    const engine::Settings& s = engine::Settings::Current();
    auto secret = [](const std::string& v) { return v.empty() ? "unset" : "set"; };
    json remote = ObjectOf(s.remoteConfig, [](const std::string& v) { return json(v); });
    return {
        {"timeEndpoint", s.timeEndpoint},
        {"timeApiKey", secret(s.timeApiKey)},
        {"requestTimeoutSeconds", s.requestTimeoutSeconds},
        {"devAccessCode", secret(s.devAccessCode)},
        {"ads",
         {{"fillRate", ShortestDouble(s.ads.fillRate)},
          {"adLengthSeconds", ShortestDouble(s.ads.adLengthSeconds)},
          {"revenue", s.ads.revenue},
          {"interstitials", s.ads.interstitials ? json(*s.ads.interstitials) : json(nullptr)}}},
        {"remoteConfig", remote},
        {"fontPath", s.fontPath},
        {"privacyPolicyUrl", s.privacyPolicyUrl},
    };
}

}  // namespace

double ShortestDouble(float f) {
    return std::strtod(engine::ShortestFloatText(f).c_str(), nullptr);
}

void StateDump::RegisterSection(const std::string& name, Section section) {
    Sections()[name] = std::move(section);
}

std::string StateDump::SectionText(const std::string& name) {
    auto it = Sections().find(name);
    return it == Sections().end() || !it->second ? std::string("null") : it->second();
}

void StateDump::UnregisterSection(const std::string& name) {
    Sections().erase(name);
}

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
         {{"platform", engine::PlatformName(p.platform)},
          {"language", p.language},
          {"screenWidth", p.screenWidth},
          {"screenHeight", p.screenHeight},
          {"focused", p.focused},
          {"fullscreen", p.fullscreen}}},
        {"gm", SectionOr("gm", nullptr)},
        {"battle", SectionOr("battle", nullptr)},
        {"craft", json::parse(CraftDumpJson(engine))},
        {"notifications", SectionOr("notifications", json::array())},
        {"prefs", PrefsJson(engine)},
        {"buttons", buttons},
        {"ui", UiJson(engine)},
        {"settings", SettingsJson()},
    };
    // Sections registered under other names (later subsystems) join the dump as they are.
    for (const auto& [name, fn] : Sections())
        if (!dump.contains(name)) dump[name] = SectionOr(name, nullptr);
    // Last, so the lines logged while building (a bad section) are in it too.
    dump["log"] = engine::Debug::LastLines(kLogLines);
    CutLongTexts(dump);
    // Replace invalid UTF-8 in log lines or texts instead of failing the whole dump.
    return dump.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

bool StateDump::Write(engine::Engine& engine, const std::string& path, std::string& error) {
    return engine::WriteOutputFile(path, Build(engine), error);
}

}  // namespace app
