#pragma once
// The two local reminders that call the player back: one an hour after the last visit to the map and
// one 23 hours after it. Scheduling again first cancels the pair already waiting, so at most these
// two are ever pending. Only Android schedules anything; the iOS side is an empty routine, and the
// desktop build logs its set-up and keeps its reminders in the NotificationStore.
#include <cstdint>
#include <functional>

#include "engine/Engine.hpp"

class NotificationStore;

class PushNotifications final : public engine::Component {
public:
    static constexpr const char* AndroidChannelID = "main_channel";
    static constexpr int AndroidNot1Id = 1;        // the one-hour reminder
    static constexpr int AndroidNot2Id = 2;        // the 23-hour reminder
    static constexpr const char* IOSNot1Id = "1";  // reserved, nothing is scheduled on iOS
    static constexpr const char* IOSNot2Id = "2";

    PushNotifications();
    const char* TypeName() const override { return "PushNotifications"; }
    const engine::OpTable* GetOps() const override;

    // The single instance. On first use it creates "PushNotificationSingleton" in the current engine
    // and keeps it across scene loads.
    static PushNotifications* Instance();

    // A copy made while an instance exists destroys its object.
    void Awake() override;

    // One-time set-up for the running platform; later calls do nothing.
    void SetUpNotifications();
    // (Re)schedules the two reminders (the Android scheduling, on every platform).
    void ScheduleNotifications();
    void ScheduleAndroidNotifications();
    // Nothing is scheduled through the iOS service.
    void ScheduleIOSNotifications() {}
    // Cancels both reminders.
    void ClearScheduledNotifications();

    // The device clock, Unix seconds; tests put a manual clock here.
    std::function<int64_t()> deviceClock;

    bool _setUpCalled = false;
    bool _iosPermissionGranted = false;  // never asked for, so it stays false

private:
    engine::Routine SetUpIosNotifications();
    NotificationStore& Service();

    static engine::Ref<PushNotifications> _instance;
};
