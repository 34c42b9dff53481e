#include "services/ProgressAnalyticsStarter.hpp"

#include <string>

#include "engine/Log.hpp"

void ProgressAnalyticsStarter::Start() {
    std::shared_ptr<ProgressAnalytics> analytics = engine().Sys<AnalyticsServices>().progression;
    if (!analytics) return;
    switch (engine().platform().platform) {
        case engine::PlatformKind::IOS:
            // The answer may come later and on another thread; the listener holds the service, not
            // this component.
            // Weak: the service keeps the listener, so a strong capture would keep both forever.
            analytics->RequestTrackingPermission(
                [weak = std::weak_ptr<ProgressAnalytics>(analytics)](TrackingAnswer answer) {
                    engine::Debug::Log(std::string("Tracking permission answered: ") + ToString(answer));
                    if (auto service = weak.lock()) service->Initialize();
                });
            break;
        case engine::PlatformKind::Android:
            analytics->Initialize();
            break;
        default:
            break;
    }
}
