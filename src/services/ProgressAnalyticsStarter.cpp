#include "services/ProgressAnalyticsStarter.hpp"

#include <string>

#include "engine/Log.hpp"

namespace {

// The ad façade's EventManagement.Init() usually started the service already; once is enough.
void InitializeOnce(ProgressAnalytics& analytics) {
    if (!analytics.IsInitialized()) analytics.Initialize();
}

}  // namespace

void ProgressAnalyticsStarter::Start() {
    std::shared_ptr<ProgressAnalytics> analytics = engine().Sys<AnalyticsServices>().progression;
    if (!analytics) return;
    switch (engine().platform().platform) {
        case engine::PlatformKind::IOS:
            // The permission is asked for even when the service runs already. The answer may come
            // later and on another thread; the listener holds the service, not this component.
            // Weak: the service keeps the listener, so a strong capture would keep both forever.
            analytics->RequestTrackingPermission(
                [weak = std::weak_ptr<ProgressAnalytics>(analytics)](TrackingAnswer answer) {
                    engine::Debug::Log(std::string("Tracking permission answered: ") + ToString(answer));
                    if (auto service = weak.lock()) InitializeOnce(*service);
                });
            break;
        case engine::PlatformKind::Android:
            InitializeOnce(*analytics);
            break;
        default:
            break;
    }
}
