/*
 * Keeps one component alive across scene loads and uses it to put two timed reminders into the
 * engine's NotificationStore. Scheduling runs from ScheduleNotifications into the Android method,
 * which clears both ids, reads the clock and sends the pair. SetUpNotifications registers the
 * channel that both reminders name, and does so on Android only. Instance() and Awake() share the
 * static reference, and whichever gets there first fills it.
 */
#include "services/PushNotifications.hpp"

#include <chrono>

#include "engine/Log.hpp"
#include "engine/WallClock.hpp"
#include "services/NotificationStore.hpp"

namespace {

// Both delays count from the same moment, so the second reminder (82,800 s) fires 22 hours after
// the first (3,600 s).
constexpr int64_t kFirstReminderDelay = 60 * 60;        // seconds: one hour
constexpr int64_t kSecondReminderDelay = 23 * 60 * 60;  // seconds: 23 hours
constexpr const char* kNotificationTitle = "Voltrex";
constexpr const char* kSmallIcon = "icon_0";
constexpr const char* kLargeIcon = "icon_1";

int64_t SystemUnixSeconds() {
    return engine::WallClockSeconds();
}

}  // namespace

engine::Ref<PushNotifications> PushNotifications::_instance;

PushNotifications::PushNotifications() : deviceClock(SystemUnixSeconds) {}

// The table is static because callers receive a pointer to it, which has to stay valid after the
// call returns.
const engine::OpTable* PushNotifications::GetOps() const {
    static const engine::OpTable ops = {
        {"SetUpNotifications", engine::Op(&PushNotifications::SetUpNotifications)},
        {"ScheduleNotifications", engine::Op(&PushNotifications::ScheduleNotifications)},
        {"ScheduleAndroidNotifications", engine::Op(&PushNotifications::ScheduleAndroidNotifications)},
        {"ClearScheduledNotifications", engine::Op(&PushNotifications::ClearScheduledNotifications)},
    };
    return &ops;
}

// Returns null when no engine is current, so callers must check the result.
PushNotifications* PushNotifications::Instance() {
    if (PushNotifications* existing = _instance.get()) return existing;
    // Made on first use, and a static accessor has no component whose engine it could use.
    if (!engine::Engine::HasCurrent()) return nullptr;
    engine::Engine& e = engine::Engine::Current();
    engine::GameObject* go = e.CreateObject("PushNotificationSingleton");
    // Taken as the instance at once: inside a build batch its Awake only runs at the batch's end.
    auto* created = go->AddComponent<PushNotifications>();
    _instance = created;
    // Awake makes the same call, but inside a build batch it has not run yet.
    e.DontDestroyOnLoad(go);
    return created;
}

// An object made by Instance() passes this check in either order: _instance is still empty, or
// already points at this component. A second copy takes its whole game object with it and leaves
// _instance untouched.
void PushNotifications::Awake() {
    if (PushNotifications* existing = _instance.get(); existing && existing != this) {
        engine().Destroy(&gameObject());
        return;
    }
    _instance = this;
    engine().DontDestroyOnLoad(&gameObject());
}

NotificationStore& PushNotifications::Service() {
    return engine().Sys<NotificationStore>();
}

void PushNotifications::SetUpNotifications() {
    if (_setUpCalled) return;
    // Set before the switch, so the one call counts even on platforms where nothing is done.
    _setUpCalled = true;
    switch (engine().platform().platform) {
        case engine::PlatformKind::Desktop:
            engine::Debug::Log("Push notification setup was called");
            break;
        case engine::PlatformKind::IOS:
            StartRoutine("SetUpIosNotifications", SetUpIosNotifications());
            break;
        case engine::PlatformKind::Android:
            Service().RegisterChannel(
                {AndroidChannelID, "Game notifications", "Various notifications about the game", 3});
            break;
        case engine::PlatformKind::Web:
            break;
    }
}

// The lone co_return makes this a coroutine, which gives StartRoutine a Routine to run.
engine::Routine PushNotifications::SetUpIosNotifications() {
    // The permission request is left out on purpose: nothing is scheduled on iOS.
    co_return;
}

void PushNotifications::ScheduleNotifications() {
    ScheduleAndroidNotifications();
}

void PushNotifications::ScheduleAndroidNotifications() {
    ClearScheduledNotifications();
    // Read once so that both reminders share a base: at 1,000,000 they fire at 1,003,600 and
    // 1,082,800. An emptied deviceClock falls back to the system clock.
    const int64_t now = deviceClock ? deviceClock() : SystemUnixSeconds();
    // Filled by position, so the order must follow the fields of LocalNotification; swapped title
    // and text would still compile.
    const LocalNotification first{AndroidNot1Id,
                                  AndroidChannelID,
                                  kNotificationTitle,
                                  "🦖 Your Voltrex is ready for combat",
                                  now + kFirstReminderDelay,
                                  kSmallIcon,
                                  kLargeIcon};
    const LocalNotification second{AndroidNot2Id,
                                   AndroidChannelID,
                                   kNotificationTitle,
                                   "🤜 Get back to action on Voltrex",
                                   now + kSecondReminderDelay,
                                   kSmallIcon,
                                   kLargeIcon};
    NotificationStore& service = Service();
    service.Send(first);
    service.Send(second);
}

void PushNotifications::ClearScheduledNotifications() {
    NotificationStore& service = Service();
    service.Cancel(AndroidNot1Id);
    service.Cancel(AndroidNot2Id);
}
