#include "services/NotificationStore.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/Log.hpp"
#include "engine/OutputFile.hpp"
#include "engine/RegularFile.hpp"
#include "services/PushNotifications.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json ToJson(const NotificationChannel& c) {
    return {{"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", c.importance}};
}

json ToJson(const LocalNotification& n) {
    return {{"id", n.id},
            {"channel", n.channel},
            {"title", n.title},
            {"text", n.text},
            {"fireTime", n.fireTime},
            {"smallIcon", n.smallIcon},
            {"largeIcon", n.largeIcon}};
}

constexpr int64_t kLatestFireTime = 253'402'300'799;          // Unix seconds: the last second of year 9999
constexpr int kLowestImportance = 0, kHighestImportance = 5;  // the platform's importance levels
constexpr size_t kShownValueChars = 60;  // a bad value in a warning is cut to this length
constexpr size_t kKeptDamagedFiles = 3;
constexpr size_t kWarnedDrops = 5;            // dropped entries warned about one by one, per list
constexpr size_t kMaxStoreBytes = 16u << 20;  // the store is a few hundred bytes
constexpr const char* kDamagedSuffix = ".corrupt-";

// Only the game's own reminders may be pending: nothing ever cancels any other id.
bool IsReminderId(int64_t id) {
    return id == PushNotifications::AndroidNot1Id || id == PushNotifications::AndroidNot2Id;
}

// The notification channels the game registers; nothing would ever use another.
bool IsGameChannel(const std::string& id) {
    return id == PushNotifications::AndroidChannelID;
}

// A stored value as a warning shows it: JSON text, cut when long. An array or an object is only
// named: writing out one nested a million deep would overflow the stack.
std::string Shown(const json& v) {
    if (v.is_array()) return "an array of " + std::to_string(v.size());
    if (v.is_object()) return "an object of " + std::to_string(v.size()) + " keys";
    std::string text = v.dump(-1, ' ', false, json::error_handler_t::replace);
    if (text.size() > kShownValueChars) text = text.substr(0, kShownValueChars) + "...";
    return text;
}

// Why an entry cannot be used; empty when it can.
using Problem = std::string;

// An integer field within lo..hi. Reals are refused even when whole: the store only ever writes
// integers, and a real such as 1e300 has no integer to turn into.
Problem ReadInteger(const json& entry, const char* key, int64_t lo, int64_t hi, int64_t& out) {
    const auto it = entry.find(key);
    if (it == entry.end()) return std::string("no '") + key + "'";
    bool inRange = false;
    if (it->is_number_unsigned()) {
        const uint64_t v = it->get<uint64_t>();
        inRange = hi >= 0 && v <= static_cast<uint64_t>(hi) && static_cast<int64_t>(v) >= lo;
        if (inRange) out = static_cast<int64_t>(v);
    } else if (it->is_number_integer()) {
        const int64_t v = it->get<int64_t>();
        inRange = v >= lo && v <= hi;
        if (inRange) out = v;
    }
    if (inRange) return {};
    return std::string("'") + key + "' is " + Shown(*it) + ", not an integer " + std::to_string(lo) + ".." +
           std::to_string(hi);
}

// A text field; `required` ones must be there and not empty, the others read "" when missing.
Problem ReadText(const json& entry, const char* key, bool required, std::string& out) {
    const auto it = entry.find(key);
    if (it == entry.end()) return required ? std::string("no '") + key + "'" : Problem{};
    if (!it->is_string()) return std::string("'") + key + "' is " + Shown(*it) + ", not a text";
    out = it->get<std::string>();
    if (required && out.empty()) return std::string("'") + key + "' is empty";
    return {};
}

Problem ChannelFrom(const json& j, NotificationChannel& c) {
    if (!j.is_object()) return "it is " + Shown(j) + ", not an object";
    for (const Problem& p : {ReadText(j, "id", true, c.id), ReadText(j, "name", false, c.name),
                             ReadText(j, "description", false, c.description)})
        if (!p.empty()) return p;
    if (j.contains("importance")) {
        int64_t importance = 0;
        Problem p = ReadInteger(j, "importance", kLowestImportance, kHighestImportance, importance);
        if (!p.empty()) return p;
        c.importance = static_cast<int>(importance);
    }
    return {};
}

Problem NotificationFrom(const json& j, LocalNotification& n) {
    if (!j.is_object()) return "it is " + Shown(j) + ", not an object";
    int64_t id = 0;
    Problem p = ReadInteger(j, "id", std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), id);
    if (!p.empty()) return p;
    if (!IsReminderId(id)) return "id " + std::to_string(id) + " is not one of the game's reminders";
    n.id = static_cast<int>(id);
    p = ReadInteger(j, "fireTime", 0, kLatestFireTime, n.fireTime);
    if (!p.empty()) return p;
    for (const Problem& q : {ReadText(j, "channel", true, n.channel), ReadText(j, "title", false, n.title),
                             ReadText(j, "text", false, n.text), ReadText(j, "smallIcon", false, n.smallIcon),
                             ReadText(j, "largeIcon", false, n.largeIcon)})
        if (!q.empty()) return q;
    return {};
}

// The entries of one list dropped while loading: the first few are warned about one by one, the rest
// in one line, so a file of a hundred thousand bad entries does not flood the log.
class Drops {
public:
    explicit Drops(const char* list) : list_(list) {}
    ~Drops() {
        if (count_ > kWarnedDrops)
            engine::Debug::LogWarning("Notifications: " + std::to_string(count_ - kWarnedDrops) + " more " +
                                      list_ + " entries dropped");
    }
    Drops(const Drops&) = delete;
    Drops& operator=(const Drops&) = delete;

    void Add(size_t index, const Problem& why) {
        if (++count_ <= kWarnedDrops)
            engine::Debug::LogWarning("Notifications: " + std::string(list_) + " entry " +
                                      std::to_string(index) + " dropped: " + why);
    }
    bool any() const { return count_ > 0; }

private:
    const char* list_;
    size_t count_ = 0;
};

// The numbers N of the "<path>.corrupt-N" copies beside `path`, lowest first.
std::vector<long> DamagedCopies(const fs::path& path) {
    std::vector<long> numbers;
    const std::string prefix = path.filename().string() + kDamagedSuffix;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(path.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        const std::string digits = name.substr(prefix.size());
        if (digits.empty() || digits.size() > 9 ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        numbers.push_back(std::stol(digits));
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// Moves a damaged store to "<path>.corrupt-N", N one past the newest copy, so no damage overwrites
// an earlier one; only the newest kKeptDamagedFiles copies stay. Returns the new name, or "".
std::string MoveDamagedAside(const std::string& path) {
    std::vector<long> copies = DamagedCopies(path);
    const long next = copies.empty() ? 1 : copies.back() + 1;
    const std::string target = path + kDamagedSuffix + std::to_string(next);
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) return {};
    copies.push_back(next);
    for (size_t i = 0; i + kKeptDamagedFiles < copies.size(); ++i)
        fs::remove(path + kDamagedSuffix + std::to_string(copies[i]), ec);
    return target;
}

// A run killed between writing its temporary file and the rename leaves "<path>.tmp-<pid>-<n>"
// behind. Only one copy of the game uses a data directory at a time (voltrex.lock), so every such
// file there is one no one will finish; each kill would otherwise leave one more for ever.
void RemoveLeftTemporaryFiles(const fs::path& path) {
    const std::string prefix = path.filename().string() + ".tmp-";
    auto isNumber = [](const std::string& digits) {
        return !digits.empty() &&
               std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(path.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        const std::string rest = name.substr(prefix.size());
        const size_t dash = rest.find('-');
        if (dash == std::string::npos || !isNumber(rest.substr(0, dash)) || !isNumber(rest.substr(dash + 1)))
            continue;
        std::error_code removeError;
        if (fs::remove(entry.path(), removeError))
            engine::Debug::Log("Notifications: removed " + name + ", left by a run that was stopped");
    }
}

}  // namespace

NotificationStore::NotificationStore(engine::Engine& e) : Subsystem(e) {
    const std::string& dir = e.platform().dataDir;
    if (!dir.empty()) path_ = (fs::path(dir) / kFileName).string();
    Load();
}

void NotificationStore::Load() {
    if (path_.empty()) return;
    RemoveLeftTemporaryFiles(path_);
    engine::RegularFile file(path_, engine::RegularFile::Mode::Read);
    if (file.missing()) return;
    std::string text;
    if (!file.ok() && file.notRegular()) {
        // Not a file of ours at all (a pipe, a device): left alone, and nothing is written over it.
        writable_ = false;
        engine::Debug::LogWarning("Notifications: cannot read " + std::string(kFileName) + ": " +
                                  file.error() + "; this run keeps notifications in memory only");
        return;
    }
    if (!file.ok() || !file.ReadAll(kMaxStoreBytes, text)) {
        // Unreadable (permissions) or far too big, not known to be damaged: kept aside as a damaged one
        // is, since the first change would otherwise rename a new file over it. Where it cannot be
        // moved, nothing is written over it and the store lives in memory.
        const std::string movedTo = MoveDamagedAside(path_);
        if (movedTo.empty()) writable_ = false;
        engine::Debug::LogWarning(
            "Notifications: cannot read " + std::string(kFileName) + " (" + file.error() + "); " +
            (movedTo.empty() ? std::string("it could not be moved aside either, so this run "
                                           "keeps notifications in memory only")
                             : "moved to " + fs::path(movedTo).filename().string() + ", starting empty"));
        return;
    }
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("channels") || !j["channels"].is_array() ||
        !j.contains("pending") || !j["pending"].is_array()) {
        // Kept for a look later instead of being overwritten by the next change.
        const std::string movedTo = MoveDamagedAside(path_);
        engine::Debug::LogWarning("Notifications: " + std::string(kFileName) + " was not readable; " +
                                  (movedTo.empty() ? std::string("it could not be moved aside")
                                                   : "moved to " + fs::path(movedTo).filename().string()) +
                                  ", starting empty");
        return;
    }
    Drops droppedChannels("channels"), droppedPending("pending");
    const json& channels = j["channels"];
    for (size_t i = 0; i < channels.size(); ++i) {
        NotificationChannel c;
        Problem why = ChannelFrom(channels[i], c);
        if (why.empty() && !IsGameChannel(c.id)) why = "channel '" + c.id + "' is not one of the game's";
        if (why.empty() &&
            std::any_of(channels_.begin(), channels_.end(), [&](const auto& k) { return k.id == c.id; }))
            why = "a second channel '" + c.id + "'";
        if (why.empty()) {
            channels_.push_back(std::move(c));
        } else {
            droppedChannels.Add(i, why);
        }
    }
    const json& pending = j["pending"];
    for (size_t i = 0; i < pending.size(); ++i) {
        LocalNotification n;
        Problem why = NotificationFrom(pending[i], n);
        if (why.empty() &&
            std::any_of(pending_.begin(), pending_.end(), [&](const auto& p) { return p.id == n.id; }))
            why = "a second notification with id " + std::to_string(n.id);
        if (why.empty()) {
            pending_.push_back(std::move(n));
        } else {
            droppedPending.Add(i, why);
        }
    }
    if (droppedChannels.any() || droppedPending.any()) Write();  // the file holds what the store holds
}

void NotificationStore::Write() const {
    if (path_.empty() || !writable_) return;
    json j = {{"channels", json::array()}, {"pending", json::array()}};
    for (const auto& c : channels_) j["channels"].push_back(ToJson(c));
    for (const auto& n : pending_) j["pending"].push_back(ToJson(n));
    const std::string tmp = engine::UniqueTempPath(path_);
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << j.dump(2) << '\n';
        out.flush();
        if (!out) {
            std::error_code ec;
            fs::remove(tmp, ec);
            engine::Debug::LogWarning("Notifications: cannot write " + std::string(kFileName));
            return;
        }
    }
    std::error_code ec;
    fs::rename(tmp, path_, ec);
    if (ec) {
        fs::remove(tmp, ec);
        engine::Debug::LogWarning("Notifications: cannot replace " + std::string(kFileName));
    }
}

void NotificationStore::RegisterChannel(const NotificationChannel& channel) {
    if (!IsGameChannel(channel.id)) {
        engine::Debug::LogWarning("Notifications: channel '" + channel.id +
                                  "' is not one of the game's; not registered");
        return;
    }
    ++channelRegistrations_;
    auto it =
        std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == channel.id; });
    if (it != channels_.end())
        *it = channel;
    else
        channels_.push_back(channel);
    Write();
}

void NotificationStore::Send(const LocalNotification& n) {
    if (!IsReminderId(n.id)) {
        engine::Debug::LogWarning("Notifications: id " + std::to_string(n.id) +
                                  " is not one of the game's reminders; not scheduled");
        return;
    }
    auto it = std::find_if(pending_.begin(), pending_.end(), [&](const auto& p) { return p.id == n.id; });
    if (it != pending_.end()) pending_.erase(it);
    pending_.push_back(n);
    Write();
}

void NotificationStore::Cancel(int id) {
    auto it = std::remove_if(pending_.begin(), pending_.end(), [&](const auto& p) { return p.id == id; });
    if (it == pending_.end()) return;
    pending_.erase(it, pending_.end());
    Write();
}

std::string NotificationStore::PendingJson() const {
    json out = json::array();
    for (const auto& n : pending_)
        out.push_back({{"id", n.id},
                       {"channel", n.channel},
                       {"title", n.title},
                       {"text", n.text},
                       {"fireTime", n.fireTime}});
    return out.dump();
}
