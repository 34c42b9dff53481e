#pragma once
// The desktop stand-in for the device's local notification service: channels and the notifications
// waiting to fire, kept in <data-dir>/notifications.json so a later run (and a test) sees what an
// earlier one scheduled. Nothing is ever shown on the desktop; a notification stays pending until it
// is cancelled. With no data directory the store lives in memory only.
//
// Every change rewrites the file through a temporary file and a rename, so a reader never sees half
// a store; a temporary file that a killed run left is removed at the next start. A file that is not
// a store at all, or that cannot be read, is moved aside to notifications.json.corrupt-N (N one past
// the newest such copy; the newest three are kept) and the store starts empty; one that cannot be
// moved either is never written over (the store then lives in memory), nor is anything there that
// is not a regular file (a pipe, a device), which is left alone. In a readable file every entry is
// checked field by field (ids and fire times integers in range, texts texts) and one that fails is
// dropped with a warning. Only the game's channel ("main_channel", once) and its two reminders (ids
// 1 and 2) are kept: nothing would ever use another channel or cancel another id, so one is neither
// loaded nor registered or scheduled.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Engine.hpp"

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  // the platform's levels; 3 = default
};

struct LocalNotification {
    int id = 0;
    std::string channel;
    std::string title;
    std::string text;
    int64_t fireTime = 0;  // Unix time, seconds
    std::string smallIcon;
    std::string largeIcon;
};

class NotificationStore final : public engine::Subsystem {
public:
    static constexpr const char* kFileName = "notifications.json";

    // Reads the store of engine.platform().dataDir as it is at this moment.
    explicit NotificationStore(engine::Engine& e);

    // Registering a channel id again replaces its properties. A channel the game does not define is
    // refused with a warning.
    void RegisterChannel(const NotificationChannel& channel);
    // Schedules `n` under its id; a pending notification with the same id is replaced. An id that is
    // not one of the game's reminders is refused with a warning.
    void Send(const LocalNotification& n);
    // Drops the pending notification with this id, if any.
    void Cancel(int id);

    // Pending notifications in the order they were sent.
    const std::vector<LocalNotification>& Pending() const { return pending_; }
    const std::vector<NotificationChannel>& Channels() const { return channels_; }
    // How many RegisterChannel calls this run made (a channel registered twice counts twice).
    int channelRegistrations() const { return channelRegistrations_; }
    // The file path; empty when the store is memory-only.
    const std::string& Path() const { return path_; }

    // The pending list as JSON text: [{"id", "channel", "title", "text", "fireTime"}, ...].
    std::string PendingJson() const;

private:
    void Load();
    void Write() const;

    std::string path_;
    std::vector<NotificationChannel> channels_;
    std::vector<LocalNotification> pending_;
    int channelRegistrations_ = 0;
    bool writable_ = true;  // false while an unreadable file that could not be moved aside is there
};
