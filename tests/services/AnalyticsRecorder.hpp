/*
 * Stands in for the analytics, crash, messaging, social and attribution services and writes down
 * what the game asks of them. Each double holds the same CallRecorder, so calls to different
 * services end up in one list in the order they were added. Requests that would be answered later,
 * such as the tracking permission and the dependency check, only store their callback, and the
 * test decides when to answer. A test creates Recorders, calls Install on its engine, lets the
 * game run, then reads the list through Calls or Of.
 */
#pragma once
// Recording doubles of the outside analytics services: every call lands in one shared list with its
// parameters as text and the thread it came from. Install() puts them into an engine's
// AnalyticsServices.
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/Engine.hpp"
#include "services/AnalyticsServices.hpp"

namespace analytics_test {

using TextPairs = std::vector<std::pair<std::string, std::string>>;

// Values are kept as text so that numbers, enums and flags can be compared the same way. Params
// keep the order in which the double listed them.
struct Call {
    std::string service;
    std::string call;
    TextPairs params;
    std::thread::id thread;
};

// The mutex guards every access to the list, because services may be called from worker threads as
// well as the test's own.
class CallRecorder {
public:
    void Add(std::string service, std::string call, TextPairs params = {}) {
        std::lock_guard lock(mutex_);
        // The id is taken here, inside the caller's own call, so it names the thread that used the
        // service.
        calls_.push_back(
            {std::move(service), std::move(call), std::move(params), std::this_thread::get_id()});
    }
    // Returns a copy made under the lock, so a test can walk it while other threads go on adding.
    std::vector<Call> Calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    // Filters the copy from Calls, so the lock is not held during the comparison. Both names must
    // match in full, including any event name joined to the call, as in "LogEvent:" plus the name.
    std::vector<Call> Of(const std::string& service, const std::string& call) const {
        std::vector<Call> out;
        for (const Call& c : Calls())
            if (c.service == service && c.call == call) out.push_back(c);
        return out;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        calls_.clear();
    }

    static std::string Text(const AnalyticsValue& v) {
        if (const auto* s = std::get_if<std::string>(&v)) return *s;
        char buf[32];
        // %g keeps six significant digits and drops trailing zeros: 300 gives "300", 0.5 gives
        // "0.5", and 1234567 gives "1.23457e+06". Expected values in tests must be written in that
        // form.
        std::snprintf(buf, sizeof buf, "%g", std::get<double>(v));
        return buf;
    }
    static TextPairs Texts(const AnalyticsParams& params) {
        TextPairs out;
        for (const AnalyticsParam& p : params) out.emplace_back(p.name, Text(p.value));
        return out;
    }

private:
    mutable std::mutex mutex_;
    std::vector<Call> calls_;
};

class RecordingProgress final : public ProgressAnalytics {
public:
    explicit RecordingProgress(std::shared_ptr<CallRecorder> r) : r_(std::move(r)) {}
    bool IsInitialized() const override { return initialized; }
    void Initialize() override {
        initialized = true;
        r_->Add("progression", "Initialize");
    }
    void NewAdEvent(AdAction action, AdType adType, const std::string& sdkName,
                    const std::string& adPlacementName) override {
        // Enums are recorded both as text and as number, so a test notices a change in either the
        // name or the numeric value.
        r_->Add("progression", "NewAdEvent",
                {{"action", ToString(action)},
                 {"actionNumber", std::to_string(static_cast<int>(action))},
                 {"adType", ToString(adType)},
                 {"adTypeNumber", std::to_string(static_cast<int>(adType))},
                 {"sdkName", sdkName},
                 {"adPlacementName", adPlacementName}});
    }
    void NewProgressionEvent(ProgressionStatus status, const std::string& progression01) override {
        r_->Add("progression", "NewProgressionEvent",
                {{"status", ToString(status)},
                 {"statusNumber", std::to_string(static_cast<int>(status))},
                 {"progression01", progression01}});
    }
    void RequestTrackingPermission(std::function<void(TrackingAnswer)> listener) override {
        r_->Add("progression", "RequestTrackingPermission");
        // Nothing is answered here. A second request replaces the stored listener, so only the
        // latest one can be answered.
        pendingTracking = std::move(listener);
    }
    bool IsRemoteConfigReady() const override { return remoteReady; }
    std::string GetRemoteConfigValue(const std::string& key, const std::string& def) const override {
        // Just this one key has a remote value; any other key gets the caller's default. The
        // result does not depend on remoteReady, which the caller has to ask about separately.
        return key == "randItemAdCdSec" ? remoteValue : def;
    }

    bool initialized = false;
    std::function<void(TrackingAnswer)> pendingTracking;  // the test answers through it
    bool remoteReady = true;
    std::string remoteValue = "42";

private:
    std::shared_ptr<CallRecorder> r_;
};

class RecordingAppAnalytics final : public AppAnalytics {
public:
    explicit RecordingAppAnalytics(std::shared_ptr<CallRecorder> r) : r_(std::move(r)) {}
    void CheckAndFixDependencies(std::function<void(AppServicesStatus)> onDone) override {
        r_->Add("appAnalytics", "CheckAndFixDependencies");
        // Held until CompleteOnWorker runs it, so a test can look at the state while the check is
        // still pending.
        pendingCheck = std::move(onDone);
    }
    // The event name becomes part of the call name, so Of can pick out one event without looking
    // into the parameters.
    void LogEvent(const std::string& name) override { r_->Add("appAnalytics", "LogEvent:" + name); }
    void LogEvent(const std::string& name, const AnalyticsParams& params) override {
        r_->Add("appAnalytics", "LogEvent:" + name, CallRecorder::Texts(params));
    }

    // Completes the pending check on a worker thread of the test and waits for it.
    void CompleteOnWorker(AppServicesStatus status) {
        auto done = std::move(pendingCheck);
        // Capturing by reference is fine because the join below keeps done and status alive until
        // the worker has finished. With no check pending the thread does nothing.
        std::thread worker([&] {
            if (done) done(status);
        });
        // Read before the join, since a joined std::thread no longer has its id. Tests can compare
        // it with Call::thread to see which calls ran on the worker.
        workerId = worker.get_id();
        worker.join();
    }

    std::function<void(AppServicesStatus)> pendingCheck;
    std::thread::id workerId;

private:
    std::shared_ptr<CallRecorder> r_;
};

class RecordingCrashReporter final : public CrashReporter {
public:
    explicit RecordingCrashReporter(std::shared_ptr<CallRecorder> r) : r_(std::move(r)) {}
    void SetReportUncaughtExceptionsAsFatal(bool fatal) override {
        r_->Add("crashReporter", "SetReportUncaughtExceptionsAsFatal", {{"fatal", fatal ? "true" : "false"}});
    }
    void Log(const std::string& line) override { r_->Add("crashReporter", "Log", {{"line", line}}); }

private:
    std::shared_ptr<CallRecorder> r_;
};

class RecordingMessaging final : public MessagingChannel {
public:
    explicit RecordingMessaging(std::shared_ptr<CallRecorder> r) : r_(std::move(r)) {}
    int AddTokenListener(TokenListener l) override {
        // Recorded before mutex_ is taken, so this lock and the recorder's own are never held
        // together.
        r_->Add("messaging", "AddTokenListener");
        std::lock_guard lock(mutex_);
        tokens_.emplace_back(next_, std::move(l));
        // Token and message listeners draw from one counter, so a handle is unique across both
        // lists: a token listener may get 1 and the next message listener 2.
        return next_++;
    }
    int AddMessageListener(MessageListener l) override {
        r_->Add("messaging", "AddMessageListener");
        std::lock_guard lock(mutex_);
        messages_.emplace_back(next_, std::move(l));
        return next_++;
    }
    void RemoveListener(int handle) override {
        r_->Add("messaging", "RemoveListener", {{"handle", std::to_string(handle)}});
        std::lock_guard lock(mutex_);
        // The handle does not say which kind of listener it belongs to, so both lists are
        // searched. An unknown handle is still recorded but removes nothing.
        std::erase_if(tokens_, [&](const auto& p) { return p.first == handle; });
        std::erase_if(messages_, [&](const auto& p) { return p.first == handle; });
    }
    void DeliverToken(const std::string& token) {
        for (auto& [h, l] : tokens_) l(token);
    }
    void DeliverMessage(const std::string& title, const std::string& body) {
        for (auto& [h, l] : messages_) l(title, body);
    }
    // Counts both kinds together, so a result of 0 shows that every listener was removed again.
    size_t listenerCount() {
        std::lock_guard lock(mutex_);
        return tokens_.size() + messages_.size();
    }

private:
    std::shared_ptr<CallRecorder> r_;
    std::mutex mutex_;
    int next_ = 1;
    std::vector<std::pair<int, TokenListener>> tokens_;
    std::vector<std::pair<int, MessageListener>> messages_;
};

class RecordingSocial final : public SocialAppEvents {
public:
    explicit RecordingSocial(std::shared_ptr<CallRecorder> r) : r_(std::move(r)) {}
    bool IsInitialized() const override { return initialized; }
    void Init() override {
        initialized = true;
        r_->Add("social", "Init");
    }
    void LogAppEvent(const std::string& name, const TextParams& params) override {
        r_->Add("social", "LogAppEvent:" + name, params);
    }
    bool initialized = false;

private:
    std::shared_ptr<CallRecorder> r_;
};

class RecordingAttribution final : public Attribution {
public:
    explicit RecordingAttribution(std::shared_ptr<CallRecorder> r) : r_(std::move(r)) {}
    void Initialize(const AttributionConfig& c) override {
        r_->Add("attribution", "Initialize",
                {{"appToken", c.appToken},
                 {"environment", c.environment},
                 {"socialAppId", c.socialAppId},
                 {"logLevel", c.logLevel},
                 {"consentWaitingSeconds", std::to_string(c.consentWaitingSeconds)}});
    }
    void TrackAdRevenue(const AdRevenueReport& a) override {
        r_->Add("attribution", "TrackAdRevenue",
                {{"source", a.source},
                 {"revenue", CallRecorder::Text(a.revenue)},
                 {"currency", a.currency},
                 {"network", a.network},
                 {"adUnit", a.adUnit},
                 {"placement", a.placement}});
    }

private:
    std::shared_ptr<CallRecorder> r_;
};

struct Recorders {
    // Must stay the first member: members are initialised in declaration order, and each double
    // below copies this pointer when it is built.
    std::shared_ptr<CallRecorder> calls = std::make_shared<CallRecorder>();
    std::shared_ptr<RecordingProgress> progression = std::make_shared<RecordingProgress>(calls);
    std::shared_ptr<RecordingAppAnalytics> app = std::make_shared<RecordingAppAnalytics>(calls);
    std::shared_ptr<RecordingCrashReporter> crash = std::make_shared<RecordingCrashReporter>(calls);
    std::shared_ptr<RecordingMessaging> messaging = std::make_shared<RecordingMessaging>(calls);
    std::shared_ptr<RecordingSocial> social = std::make_shared<RecordingSocial>(calls);
    std::shared_ptr<RecordingAttribution> attribution = std::make_shared<RecordingAttribution>(calls);

    // Points the engine's services at the same objects the fields hold, so a test can answer
    // callbacks or change flags through the fields afterwards. Calls the game made before this are
    // not in the list.
    void Install(engine::Engine& e) {
        AnalyticsServices& s = e.Sys<AnalyticsServices>();
        s.progression = progression;
        s.appAnalytics = app;
        s.crashReporter = crash;
        s.messaging = messaging;
        s.social = social;
        s.attribution = attribution;
    }
};

}  // namespace analytics_test
