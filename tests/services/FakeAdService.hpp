/*
 * Stands in for a real ad service by writing each command to `calls` as plain text, while its
 * readiness and tablet answers come from public fields that a test sets. Nothing happens by
 * itself: a load does not make an ad ready, and a show neither checks readiness nor reports back.
 * A test plays the network by calling FinishInit and Fire, which pass the notifications on through
 * the base class. It then checks the outcome with Count or by reading `calls` in order.
 */
#pragma once
// A scripted ad service for tests: records every call, and the test fires the notifications.
#include <string>
#include <vector>

#include "services/AdService.hpp"

class FakeAdService final : public AdService {
public:
    std::string Name() const override { return name; }
    void SetAccountKey(const std::string& key) override { calls.push_back("SetAccountKey " + key); }
    void SetDataSaleOptOut(bool v) override {
        calls.push_back(std::string("SetDataSaleOptOut ") + (v ? "true" : "false"));
    }
    void StartService() override { calls.push_back("StartService"); }

    void LoadInterstitial(const std::string& unit) override { calls.push_back("LoadInterstitial " + unit); }
    bool IsInterstitialReady(const std::string&) const override { return interstitialReady; }
    void ShowInterstitial(const std::string& unit, const std::string& placement) override {
        calls.push_back("ShowInterstitial " + unit + " " + placement);
    }
    void LoadRewardedAd(const std::string& unit) override { calls.push_back("LoadRewardedAd " + unit); }
    bool IsRewardedAdReady(const std::string&) const override { return rewardedReady; }
    void ShowRewardedAd(const std::string& unit, const std::string& placement) override {
        calls.push_back("ShowRewardedAd " + unit + " " + placement);
    }

    void CreateBanner(const std::string& unit, BannerPosition) override {
        calls.push_back("CreateBanner " + unit);
    }
    void SetBannerWidth(const std::string&, float width) override {
        // The width is cut to whole units to keep the text short, so 320.9 is recorded as
        // "SetBannerWidth 320".
        calls.push_back("SetBannerWidth " + std::to_string(static_cast<int>(width)));
    }
    void SetBannerBackgroundColor(const std::string&, engine::Color c) override {
        // Only the sum of the three colour channels and the alpha are recorded. Pure red and pure
        // green therefore give the same text.
        calls.push_back("SetBannerBackgroundColor " + std::to_string(c.r + c.g + c.b) + "/" +
                        std::to_string(c.a));
    }
    void ShowBanner(const std::string&) override { calls.push_back("ShowBanner"); }
    void HideBanner(const std::string&) override { calls.push_back("HideBanner"); }
    bool IsTablet() const override { return tablet; }

    void FinishInit() { NotifyInitialized(); }
    void Fire(AdKind kind, AdNotification what, AdNotice notice = {}) { Notify(kind, what, notice); }

    // How many calls start with `prefix`.
    int Count(const std::string& prefix) const {
        int n = 0;
        for (const auto& c : calls)
            if (c.rfind(prefix, 0) == 0) ++n;
        return n;
    }

    std::string name = "test-ads";
    std::vector<std::string> calls;
    bool interstitialReady = false;
    bool rewardedReady = false;
    bool tablet = false;
};
