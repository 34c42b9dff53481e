#pragma once
// The game's one door to the ad network. Screens ask it for an interstitial or a rewarded ad and get
// told whether one was shown; the reward callback runs only when the player earned the reward.
// For now no ad network is connected: every request is refused and logged, so callers take their
// "no ad" path.
#include <functional>
#include <string>

#include "engine/Engine.hpp"

class MaxIntegration final : public engine::Component {
public:
    const char* TypeName() const override { return "MaxIntegration"; }
    const engine::OpTable* GetOps() const override;

    // Becomes the instance and survives scene loads, or destroys its object when one exists already
    // (the loader scene entered again).
    void Awake() override;

    // The single instance; nullptr when none exists.
    static MaxIntegration* Instance();

    // Shows an interstitial under `placementName` if one is loaded; true when it was shown.
    bool ShowInterstitial(const std::string& placementName);
    // Shows a rewarded ad under `placementName` if one is loaded and remembers `onWatched`, which runs
    // once the reward is earned; true when it was shown. Without an ad nothing is remembered.
    bool ShowRewardedAd(const std::string& placementName, std::function<void()> onWatched);

    std::string lastRewardedPlacementName;  // placement of the last shown rewarded ad

private:
    static engine::Ref<MaxIntegration> _instance;
};
