#include "services/AnalyticsServices.hpp"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/Log.hpp"
#include "engine/RegularFile.hpp"
#include "engine/Settings.hpp"
#include "engine/WallClock.hpp"

const char* ToString(AdAction v) {
    switch (v) {
        case AdAction::RewardReceived:
            return "RewardReceived";
        case AdAction::Request:
            return "Request";
        default:
            return "Undefined";
    }
}

const char* ToString(AdType v) {
    switch (v) {
        case AdType::RewardedVideo:
            return "RewardedVideo";
        case AdType::Interstitial:
            return "Interstitial";
        default:
            return "Undefined";
    }
}

const char* ToString(ProgressionStatus v) {
    switch (v) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        default:
            return "Undefined";
    }
}

const char* ToString(TrackingAnswer v) {
    switch (v) {
        case TrackingAnswer::Undecided:
            return "Undecided";
        case TrackingAnswer::Restricted:
            return "Restricted";
        case TrackingAnswer::Denied:
            return "Denied";
        case TrackingAnswer::Allowed:
            return "Allowed";
    }
    // Reached only by a value that matches no enumerator.
    return "Undecided";
}

const char* ToString(AppServicesStatus v) {
    switch (v) {
        case AppServicesStatus::Available:
            return "Available";
        case AppServicesStatus::Missing:
            return "Missing";
        case AppServicesStatus::NeedsUpdate:
            return "NeedsUpdate";
        case AppServicesStatus::Failed:
            return "Failed";
    }
    return "Failed";
}

// Compares against ToString(), so each spelling is kept in one place and the two directions cannot
// drift apart. The match is exact, including case; any other text gives Undefined. The two parsers
// below work the same way, and a new enumerator has to be added to their lists as well as to the
// switch.
AdAction ParseAdAction(const std::string& name) {
    for (AdAction v : {AdAction::RewardReceived, AdAction::Request})
        if (name == ToString(v)) return v;
    return AdAction::Undefined;
}

AdType ParseAdType(const std::string& name) {
    for (AdType v : {AdType::RewardedVideo, AdType::Interstitial})
        if (name == ToString(v)) return v;
    return AdType::Undefined;
}

ProgressionStatus ParseProgressionStatus(const std::string& name) {
    for (ProgressionStatus v : {ProgressionStatus::Start, ProgressionStatus::Complete})
        if (name == ToString(v)) return v;
    return ProgressionStatus::Undefined;
}

// --- EventLog ------------------------------------------------------------------------------------------

EventLog::EventLog(std::string dataDir) {
    clock = [] { return engine::WallClockMillis(); };
    // An empty path_ is what later tells Append() to keep the lines in memory.
    if (dataDir.empty()) return;
    path_ = (std::filesystem::path(dataDir) / kFileName).string();
    previousPath_ = (std::filesystem::path(dataDir) / kPreviousFileName).string();
}

void EventLog::Append(const std::string& service, const std::string& call, const AnalyticsParams& params) {
    // Parameters as an object in call order; names are unique within one call.
    nlohmann::ordered_json p = nlohmann::ordered_json::object();
    for (const AnalyticsParam& a : params) {
        // A value is either text or a number, and it keeps that type in the JSON, so numbers are
        // written without quotes.
        if (const auto* text = std::get_if<std::string>(&a.value))
            p[a.name] = *text;
        else
            p[a.name] = std::get<double>(a.value);
    }
    nlohmann::ordered_json line;
    line["service"] = service;
    line["call"] = call;
    line["params"] = std::move(p);
    line["time"] = clock ? clock() : 0;
    // Invalid UTF-8 from outside text is replaced, not thrown.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);

    // Taken only once the line is ready, so building it does not hold up other threads. Open(),
    // RotateIfFull() and Write() take no lock themselves and rely on this one for size_, torn_ and
    // the warning flags.
    std::lock_guard lock(mutex_);
    if (path_.empty()) {
        memory_.push_back(text);
        return;
    }
    Write(text);
}

// Looks at the file once per run: its size (for the rotation) and whether its last line is whole.
void EventLog::Open() {
    // Set before the file is tried, so a missing or unusable log is not examined again on each
    // event.
    opened_ = true;
    engine::RegularFile file(path_, engine::RegularFile::Mode::Read);
    if (!file.ok()) return;  // no log yet, or none that can be used (the first write says why)
    if (file.size() > 0) {
        size_ = file.size();
        char last = '\n';
        // A whole log ends with a newline. Any other last byte means a cut-off line, and the next
        // event must not be glued to it. If the byte cannot be read, the log counts as whole.
        torn_ = file.ReadAt(file.size() - 1, &last, 1) && last != '\n';
    }
    if (torn_)
        engine::Debug::LogWarning(std::string("Analytics event log: ") + kFileName +
                                  " ends in the middle of a line (an earlier write was cut short); new "
                                  "events start on a new line");
}

void EventLog::RotateIfFull(size_t adding) {
    // An empty log is never rotated, so a single line larger than the limit is still written.
    // Reaching the limit exactly is allowed: with a limit of 1000 and 950 bytes in the file, 50
    // more stay and 51 rotate.
    if (size_ == 0 || size_ + adding <= rotateBytes) return;
    if (std::rename(path_.c_str(), previousPath_.c_str()) != 0) {
        // Copied at once, because building the message could change errno.
        const int why = errno;
        if (!rotateWarned_)
            engine::Debug::LogWarning(std::string("Analytics event log: cannot rotate ") + kFileName +
                                      " to " + kPreviousFileName + ": " + std::strerror(why));
        // Every later event tries the rename again, but the warning appears once per run.
        rotateWarned_ = true;
        return;  // it goes on growing rather than losing events
    }
    // The next append starts a new file, so the count starts again too.
    size_ = 0;
    torn_ = false;  // a torn tail went along into the previous file
}

void EventLog::Write(const std::string& text) {
    if (!opened_) Open();
    // Counts the closing newline and, after a torn line, the leading one: a text of 120 bytes adds
    // 121 or 122.
    RotateIfFull(text.size() + 1 + (torn_ ? 1 : 0));
    std::string out;
    out.reserve(text.size() + 2);
    // Tested after the rotation, which clears torn_ when it moves the broken line away; a new file
    // then does not start with an empty line.
    if (torn_) out += '\n';
    out += text;
    out += '\n';

    // One write of the whole line: at the end of the file it lands in one piece, or is cut short.
    engine::RegularFile file(path_, engine::RegularFile::Mode::Append);
    const long written = file.Write(out);
    if (written > 0) {
        // A partial write counts too, since those bytes are in the file and bring the next
        // rotation closer.
        size_ += static_cast<uintmax_t>(written);
        // A short write leaves a line without its end, so the next event starts with a newline.
        // When nothing was written, torn_ keeps its value, because the end of the file has not
        // changed.
        torn_ = static_cast<size_t>(written) != out.size();
    }
    if (written == static_cast<long>(out.size())) {
        // A success ends the run of failures, so a later failure is reported again.
        failing_ = false;
        return;
    }
    // Warns only for the first of several failures in a row, or each event would add its own
    // warning. A short write is named here, as the file may have no error text for it.
    if (!failing_)
        engine::Debug::LogWarning("Analytics event log could not be written: " + path_ + ": " +
                                  (written >= 0 ? std::string("cut short") : file.error()));
    failing_ = true;
}

// Returns a copy made under the lock, so the caller can read it while other threads append. It is
// empty when the log goes to a file.
std::vector<std::string> EventLog::Lines() const {
    std::lock_guard lock(mutex_);
    return memory_;
}

// --- Desktop services -----------------------------------------------------------------------------------

bool DesktopProgressAnalytics::IsInitialized() const {
    std::lock_guard lock(mutex_);
    return initialized_;
}

void DesktopProgressAnalytics::Initialize() {
    {
        // The inner block releases this lock before Append() takes the log's own, so the two are
        // never held together.
        std::lock_guard lock(mutex_);
        initialized_ = true;
    }
    log_->Append("progression", "Initialize");
}

void DesktopProgressAnalytics::NewAdEvent(AdAction action, AdType adType, const std::string& sdkName,
                                          const std::string& adPlacementName) {
    log_->Append("progression", "NewAdEvent",
                 {{"action", std::string(ToString(action))},
                  {"adType", std::string(ToString(adType))},
                  {"sdkName", sdkName},
                  {"adPlacementName", adPlacementName}});
}

void DesktopProgressAnalytics::NewProgressionEvent(ProgressionStatus status,
                                                   const std::string& progression01) {
    log_->Append("progression", "NewProgressionEvent",
                 {{"status", std::string(ToString(status))}, {"progression01", progression01}});
}

void DesktopProgressAnalytics::RequestTrackingPermission(std::function<void(TrackingAnswer)> listener) {
    log_->Append("progression", "RequestTrackingPermission",
                 {{"answer", std::string(ToString(trackingAnswer))}});
    // The listener runs inside this call, so its effects are in place when the call returns.
    if (listener) listener(trackingAnswer);
}

std::string DesktopProgressAnalytics::GetRemoteConfigValue(const std::string& key,
                                                           const std::string& def) const {
    // Remote values come from the local settings, and reading one leaves no line in the log.
    return engine::Settings::Current().RemoteString(key, def);
}

void DesktopAppAnalytics::CheckAndFixDependencies(std::function<void(AppServicesStatus)> onDone) {
    log_->Append("appAnalytics", "CheckAndFixDependencies");
    // Completes on a worker thread like the real service, but is waited for here so that a desktop
    // run stays the same from one start to the next (its log lines land at the same place). A page
    // has no threads: there it completes inline, which is the same for the game.
#ifdef __EMSCRIPTEN__
    if (onDone) onDone(AppServicesStatus::Available);
#else
    // Capturing onDone by reference is sound only because the join below keeps this call, and so
    // the parameter, alive until the worker ends. The callback runs on the worker while the caller
    // is blocked, so it must not wait for the calling thread.
    std::thread worker([&onDone] {
        if (onDone) onDone(AppServicesStatus::Available);
    });
    worker.join();
#endif
}

void DesktopAppAnalytics::LogEvent(const std::string& name) {
    log_->Append("appAnalytics", "LogEvent", {{"name", name}});
}

void DesktopAppAnalytics::LogEvent(const std::string& name, const AnalyticsParams& params) {
    AnalyticsParams all{{"name", name}};
    // The prefix keeps the event's own parameters apart from the call's: a parameter called "name"
    // becomes "param.name" and does not overwrite the event name in the JSON object.
    for (const AnalyticsParam& p : params) all.push_back({"param." + p.name, p.value});
    log_->Append("appAnalytics", "LogEvent", all);
}

void DesktopCrashReporter::SetReportUncaughtExceptionsAsFatal(bool fatal) {
    log_->Append("crashReporter", "SetReportUncaughtExceptionsAsFatal",
                 {{"fatal", fatal ? "true" : "false"}});
}

void DesktopCrashReporter::Log(const std::string& line) {
    log_->Append("crashReporter", "Log", {{"line", line}});
}

int DesktopMessagingChannel::AddTokenListener(TokenListener listener) {
    log_->Append("messaging", "AddTokenListener");
    std::lock_guard lock(mutex_);
    tokenListeners_.emplace_back(nextHandle_, std::move(listener));
    // Both kinds of listener draw from the same counter, so a handle belongs to exactly one
    // listener. The return value is read while the lock is still held.
    return nextHandle_++;
}

int DesktopMessagingChannel::AddMessageListener(MessageListener listener) {
    log_->Append("messaging", "AddMessageListener");
    std::lock_guard lock(mutex_);
    messageListeners_.emplace_back(nextHandle_, std::move(listener));
    return nextHandle_++;
}

void DesktopMessagingChannel::RemoveListener(int handle) {
    log_->Append("messaging", "RemoveListener", {{"handle", static_cast<double>(handle)}});
    std::lock_guard lock(mutex_);
    // The handle does not say which list it came from, so both are searched; an unknown handle
    // removes nothing.
    std::erase_if(tokenListeners_, [&](const auto& l) { return l.first == handle; });
    std::erase_if(messageListeners_, [&](const auto& l) { return l.first == handle; });
}

void DesktopMessagingChannel::DeliverToken(const std::string& token) {
    // The listeners are copied under the lock and called after it is released, so one of them may
    // add or remove listeners itself. The copy decides who is called: a listener removed during
    // the round still gets this token, and one added gets the next.
    std::vector<TokenListener> listeners;
    {
        std::lock_guard lock(mutex_);
        for (const auto& l : tokenListeners_) listeners.push_back(l.second);
    }
    for (const auto& l : listeners)
        if (l) l(token);
}

void DesktopMessagingChannel::DeliverMessage(const std::string& title, const std::string& body) {
    // Works on a copy for the same reason as DeliverToken().
    std::vector<MessageListener> listeners;
    {
        std::lock_guard lock(mutex_);
        for (const auto& l : messageListeners_) listeners.push_back(l.second);
    }
    for (const auto& l : listeners)
        if (l) l(title, body);
}

bool DesktopSocialAppEvents::IsInitialized() const {
    std::lock_guard lock(mutex_);
    return initialized_;
}

void DesktopSocialAppEvents::Init() {
    {
        std::lock_guard lock(mutex_);
        initialized_ = true;
    }
    log_->Append("social", "Init");
}

void DesktopSocialAppEvents::LogAppEvent(const std::string& name, const TextParams& params) {
    AnalyticsParams all{{"name", name}};
    // Prefixed as in DesktopAppAnalytics::LogEvent(), so a key called "name" cannot replace the
    // event's name.
    for (const auto& [key, value] : params) all.push_back({"param." + key, value});
    log_->Append("social", "LogAppEvent", all);
}

void DesktopAttribution::Initialize(const AttributionConfig& config) {
    // Only whether the token is there; its value stays out of every log.
    log_->Append("attribution", "Initialize",
                 {{"appTokenSet", config.appToken.empty() ? "false" : "true"},
                  {"environment", config.environment},
                  {"socialAppIdSet", config.socialAppId.empty() ? "false" : "true"},
                  {"logLevel", config.logLevel},
                  {"consentWaitingSeconds", static_cast<double>(config.consentWaitingSeconds)}});
}

void DesktopAttribution::TrackAdRevenue(const AdRevenueReport& r) {
    log_->Append("attribution", "TrackAdRevenue",
                 {{"source", r.source},
                  {"revenue", r.revenue},
                  {"currency", r.currency},
                  {"network", r.network},
                  {"adUnit", r.adUnit},
                  {"placement", r.placement}});
}

// --- AnalyticsServices ----------------------------------------------------------------------------------

AnalyticsServices::AnalyticsServices(engine::Engine& e)
    : Subsystem(e), eventLog(std::make_shared<EventLog>(e.platform().dataDir)) {
    // The log is built in the initialiser list, so it exists before the first service receives it.
    // Sharing this one instance matters: separate logs on the same file would each keep their own
    // size and torn-line state, and rotate without knowing of each other.
    progression = std::make_shared<DesktopProgressAnalytics>(eventLog);
    appAnalytics = std::make_shared<DesktopAppAnalytics>(eventLog);
    crashReporter = std::make_shared<DesktopCrashReporter>(eventLog);
    messaging = std::make_shared<DesktopMessagingChannel>(eventLog);
    social = std::make_shared<DesktopSocialAppEvents>(eventLog);
    attribution = std::make_shared<DesktopAttribution>(eventLog);
}

std::string AnalyticsServices::RemoteConfigValue(const std::string& key, const std::string& def) const {
    // A missing service and a configuration that is not ready yet both give the default, so
    // callers need no check of their own. The same key may give another value later, once the
    // configuration is ready.
    if (!progression || !progression->IsRemoteConfigReady()) return def;
    return progression->GetRemoteConfigValue(key, def);
}
