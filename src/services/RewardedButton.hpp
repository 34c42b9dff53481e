#pragma once
// A button that grants scrap for a watched rewarded ad (placement "scrap_rewarded").
#include <functional>
#include <vector>

#include "engine/Engine.hpp"

class RewardedButton final : public engine::Component {
public:
    const char* TypeName() const override { return "RewardedButton"; }
    const engine::OpTable* GetOps() const override;

    void OnEnable() override;
    // Bound to the button: asks for the ad, then hides toDisableWhenAd whether or not one was shown.
    void WatchAd();
    // Runs once the reward is earned: scrap, save, the extra actions, then the scrap-changed event.
    void GiveReward();

    int rewardAmount = 0;                                          // scrap granted
    std::vector<engine::Ref<engine::GameObject>> toEnable;         // shown whenever the button becomes active
    std::vector<engine::Ref<engine::GameObject>> toDisableWhenAd;  // hidden when the ad is requested
    std::vector<std::function<void()>> onAdCompleteActions;        // run after the reward
};
