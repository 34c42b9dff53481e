/*
 * Awake claims the single instance, copies the service pointers into a shared state and starts the
 * dependency check, whose answer goes to the static OnDependencyCheck. That shared state is the
 * only link between component and callback: the callback reads the services from it and leaves its
 * listener handles there, and OnDestroy uses those handles to unsubscribe. The mutex and the
 * closed flag settle which of the two came first.
 */
#include "services/AppServicesManager.hpp"

#include <stdexcept>
#include <string>

#include "engine/Log.hpp"

engine::Ref<AppServicesManager> AppServicesManager::_instance;

const engine::OpTable* AppServicesManager::GetOps() const {
    static const engine::OpTable ops = {
        {"TriggerTestCrash", engine::Op(&AppServicesManager::TriggerTestCrash)}};
    return &ops;
}

AppServicesManager* AppServicesManager::Instance() {
    return _instance.get();
}

void AppServicesManager::Awake() {
    // A duplicate leaves before started_ is set, so its OnDestroy does nothing and the surviving
    // instance keeps its listeners.
    if (AppServicesManager* existing = _instance.get(); existing && existing != this) {
        engine().Destroy(&gameObject());
        return;
    }
    _instance = this;
    engine().DontDestroyOnLoad(&gameObject());

    AnalyticsServices& services = engine().Sys<AnalyticsServices>();
    // The pointers must be in place before the check starts, because its callback may run before
    // CheckAndFixDependencies returns, as the desktop one does.
    shared_->appAnalytics = services.appAnalytics;
    shared_->crashReporter = services.crashReporter;
    shared_->messaging = services.messaging;
    if (!shared_->appAnalytics) return;
    started_ = true;
    // Only the shared state goes to the worker thread, never `this`.
    shared_->appAnalytics->CheckAndFixDependencies(
        // Weak: the service may keep the callback, and the state holds the service.
        [weak = std::weak_ptr<Shared>(shared_)](AppServicesStatus status) {
            if (auto shared = weak.lock()) OnDependencyCheck(shared, status);
        });
}

void AppServicesManager::OnDependencyCheck(const std::shared_ptr<Shared>& shared, AppServicesStatus status) {
    if (status != AppServicesStatus::Available) {
        engine::Debug::LogError(std::string("Could not resolve the app services' dependencies: ") +
                                ToString(status));
        return;
    }
    engine::Debug::Log("App services initialised");
    shared->isInitialized = true;

    if (shared->crashReporter) {
        shared->crashReporter->SetReportUncaughtExceptionsAsFatal(true);
        engine::Debug::Log("Crash reporting configured");
    }

    if (shared->messaging) {
        // Held across the test of closed and both subscriptions. Either OnDestroy comes later and
        // finds both handles, or it came first and nothing is subscribed.
        std::lock_guard lock(shared->mutex);
        if (!shared->closed) {
            shared->listenerHandles.push_back(shared->messaging->AddTokenListener(
                [](const std::string&) { engine::Debug::Log("Received a messaging registration token"); }));
            shared->listenerHandles.push_back(
                shared->messaging->AddMessageListener([](const std::string& title, const std::string& body) {
                    engine::Debug::Log("Received a new push notification!");
                    engine::Debug::Log("Title: " + title);
                    engine::Debug::Log("Body: " + body);
                }));
            engine::Debug::Log("Messaging configured");
        }
    }

    if (shared->appAnalytics) shared->appAnalytics->LogEvent("session_start");
}

void AppServicesManager::OnDestroy() {
    if (!started_) return;
    std::lock_guard lock(shared_->mutex);
    // Set even when there are no handles yet, so that a check completing later adds no listeners.
    shared_->closed = true;
    if (shared_->messaging)
        for (int handle : shared_->listenerHandles) shared_->messaging->RemoveListener(handle);
    shared_->listenerHandles.clear();
}

void AppServicesManager::TriggerTestCrash() {
    if (shared_->crashReporter) shared_->crashReporter->Log("Test crash triggered");
    throw std::runtime_error("test exception please ignore");
}
