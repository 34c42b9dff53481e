#pragma once

#include <string>
#include <utility>
#include <vector>

#include "services/AnalyticsServices.hpp"

// Sends one game event to every analytics service at once. Stateless: the services are those of the
// current engine (AnalyticsServices); without an engine nothing is sent.
class EventManagement final {
public:
    EventManagement() = delete;

    // Initialises each service that is not initialised yet; may run any number of times.
    static void Init();
    static void AddNewAdEvent(const std::string& action, const std::string& adType,
                              const std::string& sdkName, const std::string& adPlacementName);
    static void NewProgressionEvent(const std::string& status, const std::string& progression01);
    // An app analytics event: the text parameters, then the number parameters.
    static void LogAppEvent(const std::string& name,
                            const std::vector<std::pair<std::string, std::string>>& textParams,
                            const std::vector<std::pair<std::string, double>>& numberParams);
    // The same with the parameters in any order of kinds (for events whose order is fixed).
    static void LogAppEvent(const std::string& name, const AnalyticsParams& params);
    // Ad revenue to the attribution service.
    static void ReportAdRevenue(const std::string& source, double revenue, const std::string& currency,
                                const std::string& network, const std::string& adUnit,
                                const std::string& placement);
};
