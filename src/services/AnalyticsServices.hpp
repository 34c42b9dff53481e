#pragma once
// The outside services the game reports to, each behind a small interface: progression analytics
// (with its remote configuration and the iOS tracking-permission request), app analytics, the crash
// reporter, the push messaging channel, the social network's app events and install attribution.
// The game never depends on their results.
//
// The desktop build has no such services; its stand-ins write one JSON line per call
// ({"service", "call", "params", "time"}) to <data-dir>/events.jsonl, or keep the lines in memory when
// there is no data directory. Secrets (tokens) never reach that log.
//
// `AnalyticsServices` is the engine subsystem that holds the services in use; tests put recording
// doubles into its fields.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/Engine.hpp"

// One event parameter: a text or a number.
using AnalyticsValue = std::variant<std::string, double>;
struct AnalyticsParam {
    std::string name;
    AnalyticsValue value;
};
using AnalyticsParams = std::vector<AnalyticsParam>;
using TextParams = std::vector<std::pair<std::string, std::string>>;

// Progression analytics enumerations, with the service's own numbers.
enum class AdAction { Undefined = 0, RewardReceived = 4, Request = 5 };
enum class AdType { Undefined = 0, RewardedVideo = 2, Interstitial = 4 };
enum class ProgressionStatus { Undefined = 0, Start = 1, Complete = 2 };
// The four answers of the iOS tracking-permission request.
enum class TrackingAnswer { Undecided, Restricted, Denied, Allowed };
// Result of the app services' dependency check: ready to use, or why not.
enum class AppServicesStatus { Available, Missing, NeedsUpdate, Failed };

// Names as the services spell them ("Request", "RewardedVideo", "Start"); "Undefined" otherwise.
const char* ToString(AdAction v);
const char* ToString(AdType v);
const char* ToString(ProgressionStatus v);
const char* ToString(TrackingAnswer v);
const char* ToString(AppServicesStatus v);
// From a name; Undefined for any other text.
AdAction ParseAdAction(const std::string& name);
AdType ParseAdType(const std::string& name);
ProgressionStatus ParseProgressionStatus(const std::string& name);

class ProgressAnalytics {
public:
    virtual ~ProgressAnalytics() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Initialize() = 0;
    virtual void NewAdEvent(AdAction action, AdType adType, const std::string& sdkName,
                            const std::string& adPlacementName) = 0;
    virtual void NewProgressionEvent(ProgressionStatus status, const std::string& progression01) = 0;
    // iOS only. `listener` receives exactly one answer, possibly later and on another thread.
    virtual void RequestTrackingPermission(std::function<void(TrackingAnswer)> listener) = 0;
    virtual bool IsRemoteConfigReady() const = 0;
    virtual std::string GetRemoteConfigValue(const std::string& key, const std::string& def) const = 0;
};

class AppAnalytics {
public:
    virtual ~AppAnalytics() = default;
    // Asynchronous; `onDone` runs on a worker thread, never on the main thread.
    virtual void CheckAndFixDependencies(std::function<void(AppServicesStatus)> onDone) = 0;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const AnalyticsParams& params) = 0;
};

class CrashReporter {
public:
    virtual ~CrashReporter() = default;
    virtual void SetReportUncaughtExceptionsAsFatal(bool fatal) = 0;
    virtual void Log(const std::string& line) = 0;
};

class MessagingChannel {
public:
    using TokenListener = std::function<void(const std::string& token)>;
    using MessageListener = std::function<void(const std::string& title, const std::string& body)>;
    virtual ~MessagingChannel() = default;
    // Each returns a handle for RemoveListener.
    virtual int AddTokenListener(TokenListener listener) = 0;
    virtual int AddMessageListener(MessageListener listener) = 0;
    virtual void RemoveListener(int handle) = 0;
};

class SocialAppEvents {
public:
    virtual ~SocialAppEvents() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Init() = 0;
    // An app event without a value to sum.
    virtual void LogAppEvent(const std::string& name, const TextParams& params) = 0;
};

struct AttributionConfig {
    std::string appToken;  // secret: never logged
    std::string environment = "production";
    std::string socialAppId;
    std::string logLevel = "verbose";
    int consentWaitingSeconds = 30;  // seconds
};

struct AdRevenueReport {
    std::string source;
    double revenue = 0;
    std::string currency;
    std::string network;
    std::string adUnit;
    std::string placement;
};

class Attribution {
public:
    virtual ~Attribution() = default;
    virtual void Initialize(const AttributionConfig& config) = 0;
    virtual void TrackAdRevenue(const AdRevenueReport& report) = 0;
};

// --- Desktop stand-ins -------------------------------------------------------------------------------

// The JSON-lines call log shared by the desktop services. Safe to use from any thread.
//
// On disk every line goes out in one append of the whole line, so lines of several writers never
// mix. A line cut short (a full disk, a kill mid-write) stays as it is, but the next line starts on a
// line of its own: when the log is first opened with a last byte that is not a newline (a warning
// says so once), and after a write of this run was cut short. The log is rotated before it would
// grow past rotateBytes (1 MiB, roughly ten hours of play): events.jsonl becomes events.1.jsonl,
// replacing the one before, so at most about twice that stays on disk and the newest lines are kept.
class EventLog final {
public:
    static constexpr const char* kFileName = "events.jsonl";
    static constexpr const char* kPreviousFileName = "events.1.jsonl";
    static constexpr uintmax_t kRotateBytes = uintmax_t{1} << 20;

    // Appends to <dataDir>/events.jsonl; an empty `dataDir` keeps the lines in memory.
    explicit EventLog(std::string dataDir);

    void Append(const std::string& service, const std::string& call, const AnalyticsParams& params = {});
    // The lines kept in memory (only without a data directory).
    std::vector<std::string> Lines() const;
    const std::string& path() const { return path_; }

    // Wall clock for the "time" field, Unix milliseconds; tests may replace it.
    std::function<int64_t()> clock;
    // Size in bytes past which the file is rotated; tests lower it.
    uintmax_t rotateBytes = kRotateBytes;

private:
    void Open();
    void RotateIfFull(size_t adding);
    void Write(const std::string& text);

    std::string path_, previousPath_;
    mutable std::mutex mutex_;
    std::vector<std::string> memory_;
    bool opened_ = false;   // the file's size and tail have been looked at
    bool torn_ = false;     // the file does not end with a newline
    bool failing_ = false;  // the last write failed (warned once until one succeeds)
    bool rotateWarned_ = false;
    uintmax_t size_ = 0;  // bytes in the file, as far as this run knows
};

class DesktopProgressAnalytics final : public ProgressAnalytics {
public:
    explicit DesktopProgressAnalytics(std::shared_ptr<EventLog> log) : log_(std::move(log)) {}
    bool IsInitialized() const override;
    void Initialize() override;
    void NewAdEvent(AdAction action, AdType adType, const std::string& sdkName,
                    const std::string& adPlacementName) override;
    void NewProgressionEvent(ProgressionStatus status, const std::string& progression01) override;
    // Answered at once with `trackingAnswer`.
    void RequestTrackingPermission(std::function<void(TrackingAnswer)> listener) override;
    // Always ready; values come from the settings' remoteConfig map.
    bool IsRemoteConfigReady() const override { return true; }
    std::string GetRemoteConfigValue(const std::string& key, const std::string& def) const override;

    TrackingAnswer trackingAnswer = TrackingAnswer::Allowed;

private:
    std::shared_ptr<EventLog> log_;
    mutable std::mutex mutex_;
    bool initialized_ = false;
};

class DesktopAppAnalytics final : public AppAnalytics {
public:
    explicit DesktopAppAnalytics(std::shared_ptr<EventLog> log) : log_(std::move(log)) {}
    // Completes with Available on a worker thread of its own before it returns.
    void CheckAndFixDependencies(std::function<void(AppServicesStatus)> onDone) override;
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const AnalyticsParams& params) override;

private:
    std::shared_ptr<EventLog> log_;
};

class DesktopCrashReporter final : public CrashReporter {
public:
    explicit DesktopCrashReporter(std::shared_ptr<EventLog> log) : log_(std::move(log)) {}
    void SetReportUncaughtExceptionsAsFatal(bool fatal) override;
    void Log(const std::string& line) override;

private:
    std::shared_ptr<EventLog> log_;
};

// No messages reach the desktop; Deliver* stand in for the platform (they never log the token).
class DesktopMessagingChannel final : public MessagingChannel {
public:
    explicit DesktopMessagingChannel(std::shared_ptr<EventLog> log) : log_(std::move(log)) {}
    int AddTokenListener(TokenListener listener) override;
    int AddMessageListener(MessageListener listener) override;
    void RemoveListener(int handle) override;

    void DeliverToken(const std::string& token);
    void DeliverMessage(const std::string& title, const std::string& body);

private:
    std::shared_ptr<EventLog> log_;
    std::mutex mutex_;
    int nextHandle_ = 1;
    std::vector<std::pair<int, TokenListener>> tokenListeners_;
    std::vector<std::pair<int, MessageListener>> messageListeners_;
};

class DesktopSocialAppEvents final : public SocialAppEvents {
public:
    explicit DesktopSocialAppEvents(std::shared_ptr<EventLog> log) : log_(std::move(log)) {}
    bool IsInitialized() const override;
    void Init() override;
    void LogAppEvent(const std::string& name, const TextParams& params) override;

private:
    std::shared_ptr<EventLog> log_;
    mutable std::mutex mutex_;
    bool initialized_ = false;
};

class DesktopAttribution final : public Attribution {
public:
    explicit DesktopAttribution(std::shared_ptr<EventLog> log) : log_(std::move(log)) {}
    void Initialize(const AttributionConfig& config) override;
    void TrackAdRevenue(const AdRevenueReport& report) override;

private:
    std::shared_ptr<EventLog> log_;
};

// --- The services in use -----------------------------------------------------------------------------

class AnalyticsServices final : public engine::Subsystem {
public:
    static constexpr const char* kRandItemAdCdSecKey = "randItemAdCdSec";
    static constexpr const char* kRandItemAdCdSecDefault = "180";  // seconds

    // Desktop stand-ins logging to engine.platform().dataDir as it is at this moment.
    explicit AnalyticsServices(engine::Engine& e);

    // The remote configuration value of `key`, or `def` while the configuration is not ready.
    std::string RemoteConfigValue(const std::string& key, const std::string& def) const;

    std::shared_ptr<EventLog> eventLog;
    std::shared_ptr<ProgressAnalytics> progression;
    std::shared_ptr<AppAnalytics> appAnalytics;
    std::shared_ptr<CrashReporter> crashReporter;
    std::shared_ptr<MessagingChannel> messaging;
    std::shared_ptr<SocialAppEvents> social;
    std::shared_ptr<Attribution> attribution;
};
