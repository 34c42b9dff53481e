/*
 * Takes the attribution identifiers from the current settings at construction and, in Awake,
 * passes them in a configuration to the attribution service.
 */
#include "services/AttributionController.hpp"

#include "engine/Settings.hpp"
#include "services/AnalyticsServices.hpp"

AttributionController::AttributionController() {
    const engine::Settings& s = engine::Settings::Current();
    appTokenAndroid = s.attributionAppTokenAndroid;
    appTokenIOS = s.attributionAppTokenIOS;
    socialAppId = s.socialAppId;
}

void AttributionController::Awake() {
    std::shared_ptr<Attribution> attribution = engine().Sys<AnalyticsServices>().attribution;
    // With no attribution service set, Awake does nothing.
    if (!attribution) return;
    AttributionConfig config;
    config.appToken = appTokenAndroid;
    config.environment = "production";
    config.socialAppId = socialAppId;
    config.logLevel = "verbose";
    config.consentWaitingSeconds = 30;
    attribution->Initialize(config);
}
