/*
 * Links a button to the rewarded ad: WatchAd hands MaxIntegration a callback, and that callback
 * leads to GiveReward once the reward is earned. Hiding objects happens at the request, granting
 * scrap only in the callback.
 */
#include "services/RewardedButton.hpp"

#include "core/Counters.hpp"
#include "core/GameManager.hpp"
#include "services/MaxIntegration.hpp"

const engine::OpTable* RewardedButton::GetOps() const {
    static const engine::OpTable ops = {
        {"WatchAd", engine::Op(&RewardedButton::WatchAd)},
        {"GiveReward", engine::Op(&RewardedButton::GiveReward)},
    };
    return &ops;
}

void RewardedButton::OnEnable() {
    for (auto& r : toEnable)
        if (auto* go = r.get()) go->SetActive(true);
}

void RewardedButton::WatchAd() {
    if (MaxIntegration* ads = MaxIntegration::Instance()) {
        // The reward may arrive after this button is gone (scene change during the ad).
        engine::Ref<RewardedButton> self = this;
        ads->ShowRewardedAd("scrap_rewarded", [self] {
            if (RewardedButton* b = self.get()) b->GiveReward();
        });
    }
    for (auto& r : toDisableWhenAd)
        if (auto* go = r.get()) go->SetActive(false);
}

void RewardedButton::GiveReward() {
    // Without a GameManager no scrap is added or saved, yet the actions and the event below still
    // run.
    if (GameManager* gm = GameManager::instance) {
        gm->scrap = AddToCounter(gm->scrap, rewardAmount);
        gm->SaveData();
    }
    // These run after the save, so they see the new scrap total.
    for (auto& action : onAdCompleteActions)
        if (action) action();
    if (GameManager::OnScrapChanged.size() > 0) GameManager::OnScrapChanged.Invoke();
}
