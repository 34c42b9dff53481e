// The notification store's file is outside input: any bytes in <data-dir>/notifications.json.
// Checks that loading never keeps an entry the game could not cancel, and that what the store holds
// after loading is what a later run reads back from the file it wrote.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Engine.hpp"
#include "fuzz/FuzzSupport.hpp"
#include "services/NotificationStore.hpp"

namespace {

fuzz::Scratch* scratch = nullptr;
engine::Engine* runEngine = nullptr;

bool SameNotification(const LocalNotification& a, const LocalNotification& b) {
    return a.id == b.id && a.channel == b.channel && a.title == b.title && a.text == b.text &&
           a.fireTime == b.fireTime && a.smallIcon == b.smallIcon && a.largeIcon == b.largeIcon;
}

bool SameChannel(const NotificationChannel& a, const NotificationChannel& b) {
    return a.id == b.id && a.name == b.name && a.description == b.description && a.importance == b.importance;
}

template <typename T, typename Eq>
bool SameList(const std::vector<T>& a, const std::vector<T>& b, Eq eq) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), eq);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    static fuzz::Scratch folder;  // removed when the run ends
    scratch = &folder;
    runEngine = new engine::Engine();
    runEngine->platform().dataDir = scratch->Dir().string();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::ForgetLog forgetLog;
    scratch->Clear();
    const std::string file = scratch->Path(NotificationStore::kFileName);
    fuzz::WriteFile(file, std::string_view(reinterpret_cast<const char*>(data), size));

    NotificationStore loaded(*runEngine);
    const auto& pending = loaded.Pending();
    for (size_t i = 0; i < pending.size(); ++i) {
        fuzz::Check(pending[i].id == 1 || pending[i].id == 2, "only the game's reminders are pending");
        fuzz::Check(!pending[i].channel.empty(), "a pending notification has a channel");
        for (size_t j = 0; j < i; ++j) fuzz::Check(pending[j].id != pending[i].id, "ids are unique");
    }
    for (const NotificationChannel& c : loaded.Channels()) fuzz::Check(!c.id.empty(), "a channel has an id");

    // A change rewrites the file; a later run must read exactly what this one holds.
    LocalNotification reminder{2, "main_channel", "t", "x", 1'700'000'000, "", ""};
    loaded.Send(reminder);
    loaded.Cancel(2);
    NotificationStore reread(*runEngine);
    fuzz::Check(SameList(loaded.Pending(), reread.Pending(), SameNotification), "pending survive a restart");
    fuzz::Check(SameList(loaded.Channels(), reread.Channels(), SameChannel), "channels survive a restart");
    return 0;
}
