/*
 * Turns events of the preference store into single JSON lines and appends them to the journal
 * file. Each event method builds an object, JournalLine serialises it and Append opens, writes and
 * closes the file, so nothing is buffered between events. EntriesJson goes through the same
 * conversion, so equal entries give the same text there and in a journal line.
 */
#include "engine/SaveJournal.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/PrefsStore.hpp"

namespace engine {

namespace {

using nlohmann::json;

json ToJson(const std::map<std::string, PrefValue>& entries) {
    // Starts as an object so that an empty map is written as {} and not as null.
    json out = json::object();
    for (const auto& [key, value] : entries) {
        switch (value.type) {
            case PrefValue::Type::Int:
                out[key] = value.i;
                break;
            case PrefValue::Type::Float:
                // Widening to double is exact, so 0.1f is written as 0.10000000149011612.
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
    // Indent -1 keeps the output on one line, and line breaks inside strings are escaped. The
    // replace handler matters because the default one throws on invalid UTF-8.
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
    const std::string out = line + '\n';
    const int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;  // a testing aid: the game plays on without it
    // One write of the whole line: it lands at the end in one piece or, killed, cut short.
    ssize_t written = 0;
    // EINTR means that nothing was written, so trying again cannot duplicate part of the line.
    do written = ::write(fd, out.data(), out.size());
    while (written < 0 && errno == EINTR);
    ::close(fd);
}

}  // namespace engine
