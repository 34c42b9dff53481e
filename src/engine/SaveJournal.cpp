/*
 * Turns the preference store's events into JSON lines and appends them to the journal file. Each
 * event method builds one object, JournalLine makes it text, and Append opens the file, writes and
 * closes it again. A failed write is never reported to the caller.
 */
#include "engine/SaveJournal.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Log.hpp"
#include "engine/PrefsStore.hpp"
#include "engine/RegularFile.hpp"

namespace engine {

namespace {

using nlohmann::json;

json ToJson(const std::map<std::string, PrefValue>& entries) {
    // Starts as an object so that an empty store is written as {} and not as null.
    json out = json::object();
    for (const auto& [key, value] : entries) {
        switch (value.type) {
            case PrefValue::Type::Int:
                out[key] = value.i;
                break;
            case PrefValue::Type::Float:
                out[key] = std::isnan(value.f) ? json(nullptr) : json(static_cast<double>(value.f));
                break;
            case PrefValue::Type::String:
                out[key] = value.s;
                break;
        }
    }
    return out;
}

std::string JournalLine(const json& j) {
    // Indent -1 keeps the text on one line, as line breaks inside strings are escaped. With the
    // default handler, dump would throw on bytes that are not UTF-8.
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

std::string SaveJournal::EntriesJson(const std::map<std::string, PrefValue>& entries) {
    return JournalLine(ToJson(entries));
}

void SaveJournal::Loaded(const std::map<std::string, PrefValue>& entries, bool movedAside) const {
    json line = {{"event", "loaded"}, {"entries", ToJson(entries)}};
    if (movedAside) line["movedAside"] = true;
    Append(JournalLine(line));
}

void SaveJournal::Unreadable() const {
    Append(JournalLine(json{{"event", "unreadable"}}));
}

void SaveJournal::Saving(const std::map<std::string, PrefValue>& entries) const {
    Append(JournalLine(json{{"event", "saving"}, {"entries", ToJson(entries)}}));
}

void SaveJournal::Saved(bool ok) const {
    Append(JournalLine(json{{"event", ok ? "saved" : "save failed"}}));
}

void SaveJournal::Append(const std::string& line) const {
    // One write of the whole line: it lands at the end in one piece or, killed, cut short.
    RegularFile out(path_, RegularFile::Mode::Append);
    // Once failing_ is set it stays set: later lines are still tried, but without another warning.
    if (out.Write(line + '\n') >= 0 || failing_) return;
    // A testing aid: the game plays on without it.
    Debug::LogWarning("save journal: cannot write " + path_ + ": " + out.error());
    failing_ = true;
}

}  // namespace engine
