#include "services/NotificationStore.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Log.hpp"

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

NotificationChannel ChannelFrom(const json& j) {
    NotificationChannel c;
    c.id = j.at("id").get<std::string>();
    c.name = j.value("name", "");
    c.description = j.value("description", "");
    c.importance = j.value("importance", 3);
    return c;
}

LocalNotification NotificationFrom(const json& j) {
    LocalNotification n;
    n.id = j.at("id").get<int>();
    n.channel = j.at("channel").get<std::string>();
    n.title = j.value("title", "");
    n.text = j.value("text", "");
    n.fireTime = j.at("fireTime").get<int64_t>();
    n.smallIcon = j.value("smallIcon", "");
    n.largeIcon = j.value("largeIcon", "");
    return n;
}

}  // namespace

NotificationStore::NotificationStore(engine::Engine& e) : Subsystem(e) {
    const std::string& dir = e.platform().dataDir;
    if (!dir.empty()) path_ = (fs::path(dir) / kFileName).string();
    Load();
}

void NotificationStore::Load() {
    if (path_.empty()) return;
    std::error_code ec;
    if (!fs::exists(path_, ec)) return;
    std::ifstream in(path_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    try {
        const json j = json::parse(text.str());
        std::vector<NotificationChannel> channels;
        std::vector<LocalNotification> pending;
        for (const auto& c : j.at("channels")) channels.push_back(ChannelFrom(c));
        for (const auto& n : j.at("pending")) pending.push_back(NotificationFrom(n));
        channels_ = std::move(channels);
        pending_ = std::move(pending);
    } catch (const json::exception&) {
        // Kept for a look later instead of being overwritten by the next change.
        fs::rename(path_, path_ + ".corrupt", ec);
        engine::Debug::LogWarning("Notifications: " + std::string(kFileName) +
                                  " was not readable; moved aside, starting empty");
    }
}

void NotificationStore::Write() const {
    if (path_.empty()) return;
    json j = {{"channels", json::array()}, {"pending", json::array()}};
    for (const auto& c : channels_) j["channels"].push_back(ToJson(c));
    for (const auto& n : pending_) j["pending"].push_back(ToJson(n));
    const std::string tmp = path_ + ".tmp";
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
