#pragma once
// Starts the app services: checks their dependencies and, when they are available, turns on fatal
// crash reports, listens to the push messaging channel and logs "session_start". The check completes
// on a worker thread, so that completion touches no scene object: it only sets the flag, configures
// the services and logs. One instance survives every scene change; a copy made by entering the
// loader again destroys itself.
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/Engine.hpp"
#include "services/AnalyticsServices.hpp"

class AppServicesManager final : public engine::Component {
public:
    const char* TypeName() const override { return "AppServicesManager"; }
    const engine::OpTable* GetOps() const override;

    void Awake() override;
    void OnDestroy() override;

    static AppServicesManager* Instance();

    // True once the dependency check reported the services available (set from a worker thread).
    bool isInitialized() const { return shared_->isInitialized.load(); }

    // Writes "Test crash triggered" to the crash log and throws an error nothing catches.
    [[noreturn]] void TriggerTestCrash();

private:
    // What the worker-thread completion may reach; it outlives the component.
    struct Shared {
        std::atomic<bool> isInitialized{false};
        std::mutex mutex;
        bool closed = false;  // the component is gone: subscribe to nothing any more
        std::vector<int> listenerHandles;
        std::shared_ptr<AppAnalytics> appAnalytics;
        std::shared_ptr<CrashReporter> crashReporter;
        std::shared_ptr<MessagingChannel> messaging;
    };
    static void OnDependencyCheck(const std::shared_ptr<Shared>& shared, AppServicesStatus status);

    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    bool started_ = false;
    static engine::Ref<AppServicesManager> _instance;
};
