#include "services/MaxIntegration.hpp"

#include "engine/Log.hpp"

engine::Ref<MaxIntegration> MaxIntegration::_instance;

const engine::OpTable* MaxIntegration::GetOps() const {
    // Script and debug buttons reach the façade with a placement name as the argument.
    static const engine::OpTable ops = {
        {"ShowInterstitial",
         [](engine::Component& c, const engine::OpArgs& a) {
             static_cast<MaxIntegration&>(c).ShowInterstitial(a.Str(0));
         }},
        {"ShowRewardedAd",
         [](engine::Component& c, const engine::OpArgs& a) {
             static_cast<MaxIntegration&>(c).ShowRewardedAd(a.Str(0), nullptr);
         }},
    };
    return &ops;
}

void MaxIntegration::Awake() {
    if (MaxIntegration* existing = _instance.get(); existing && existing != this) {
        engine().Destroy(&gameObject());
        return;
    }
    _instance = this;
    engine().DontDestroyOnLoad(&gameObject());
}

MaxIntegration* MaxIntegration::Instance() {
    return _instance.get();
}

bool MaxIntegration::ShowInterstitial(const std::string& placementName) {
    engine::Debug::Log("Ads are not available yet: interstitial '" + placementName + "' not shown");
    return false;
}

bool MaxIntegration::ShowRewardedAd(const std::string& placementName, std::function<void()> onWatched) {
    (void)onWatched;  // never called: no reward can be earned without an ad
    engine::Debug::Log("Ads are not available yet: rewarded ad '" + placementName + "' not shown");
    return false;
}
