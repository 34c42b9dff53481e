/*
 * Passes each game event on to the analytics services of the running engine. The services are
 * looked up again on every call, and each pointer is tested before use, so an absent service loses
 * its own copy of the event while the others still get theirs. Ad and progression events arrive as
 * text and are parsed into enums once, so every receiver is given the same reading of them. App
 * events and ad revenue each go to one service.
 */
#include "services/EventManagement.hpp"

#include "engine/Engine.hpp"
#include "services/AnalyticsServices.hpp"

namespace {

// The services of the running engine; none outside one (nothing is sent then). Engine::Current()
// rather than a component's own engine: these are plain functions, called from anywhere with no
// component in hand.
AnalyticsServices* Services() {
    if (!engine::Engine::HasCurrent()) return nullptr;
    // Callers use the pointer within one call and do not keep it, since the next call may find
    // another engine or none.
    return &engine::Engine::Current().Sys<AnalyticsServices>();
}

}  // namespace

void EventManagement::Init() {
    AnalyticsServices* s = Services();
    if (!s) return;
    // The IsInitialized tests make repeats harmless, which MaxIntegration::Awake needs: it calls
    // this for every copy of the component.
    if (s->progression && !s->progression->IsInitialized()) s->progression->Initialize();
    if (s->social && !s->social->IsInitialized()) s->social->Init();
}

void EventManagement::AddNewAdEvent(const std::string& action, const std::string& adType,
                                    const std::string& sdkName, const std::string& adPlacementName) {
    AnalyticsServices* s = Services();
    if (!s) return;
    const AdAction a = ParseAdAction(action);
    const AdType t = ParseAdType(adType);
    if (s->progression) s->progression->NewAdEvent(a, t, sdkName, adPlacementName);
    // The social service gets the text of the parsed enums, not the caller's own strings.
    if (s->social)
        s->social->LogAppEvent("ad_event", {{"action", ToString(a)},
                                            {"adType", ToString(t)},
                                            {"sdkName", sdkName},
                                            {"adPlacementName", adPlacementName}});
}

void EventManagement::NewProgressionEvent(const std::string& status, const std::string& progression01) {
    AnalyticsServices* s = Services();
    if (!s) return;
    const ProgressionStatus st = ParseProgressionStatus(status);
    if (s->progression) s->progression->NewProgressionEvent(st, progression01);
    if (s->appAnalytics)
        s->appAnalytics->LogEvent("progression_event",
                                  {{"status", std::string(ToString(st))}, {"progression01", progression01}});
    if (s->social)
        s->social->LogAppEvent("progression_event",
                               {{"status", ToString(st)}, {"progression01", progression01}});
}

void EventManagement::LogAppEvent(const std::string& name,
                                  const std::vector<std::pair<std::string, std::string>>& textParams,
                                  const std::vector<std::pair<std::string, double>>& numberParams) {
    AnalyticsParams params;
    for (const auto& [key, value] : textParams) params.push_back({key, value});
    for (const auto& [key, value] : numberParams) params.push_back({key, value});
    // The joined list goes through the other overload, so the service check and the empty case are
    // handled in one place.
    LogAppEvent(name, params);
}

void EventManagement::LogAppEvent(const std::string& name, const AnalyticsParams& params) {
    AnalyticsServices* s = Services();
    if (!s || !s->appAnalytics) return;
    if (params.empty())
        s->appAnalytics->LogEvent(name);
    else
        s->appAnalytics->LogEvent(name, params);
}

void EventManagement::ReportAdRevenue(const std::string& source, double revenue, const std::string& currency,
                                      const std::string& network, const std::string& adUnit,
                                      const std::string& placement) {
    AnalyticsServices* s = Services();
    if (!s || !s->attribution) return;
    // The values are matched by position and five of the six are strings, so two swapped ones
    // would still compile.
    s->attribution->TrackAdRevenue({source, revenue, currency, network, adUnit, placement});
}
