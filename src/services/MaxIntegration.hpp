#pragma once
// The game's one door to the ad mediation service. It keeps one interstitial and one rewarded ad
// loaded (failed loads retry with a growing delay), shows the banner, shows an ad when a screen asks
// and reports every paid impression. Screens only learn whether an ad was shown; the reward callback
// runs only when the player earned the reward.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "services/AdService.hpp"
#include "services/EventManagement.hpp"

struct AdSettings {
    std::string sdkKey;
    bool isInterstitialAdEnabled = true;
    std::string iOSInterstitialAdUnitId = "ios-interstitial";
    std::string androidInterstitialAdUnitId = "android-interstitial";
    bool isRewardedAdEnabled = true;
    std::string iOSRewardedAdUnitId = "ios-rewarded";
    std::string androidRewardedAdUnitId = "android-rewarded";
    bool isBannerAdEnabled = false;
    std::string iOSBannerAdUnitId = "ios-banner";
    std::string androidBannerAdUnitId = "android-banner";
    BannerPosition bannerPosition = BannerPosition::Bottom;
};

// Whether interstitials are shown: as the settings say, else only where an ad network exists (the
// phone platforms); the desktop and the web have none, and a stand-in card after every battle is
// noise. Rewarded ads are the player's choice and stay everywhere.
bool InterstitialsEnabled(engine::PlatformKind platform, const std::optional<bool>& setting);

// Where the façade's ad events, impressions and revenue reports go; the analytics side by default.
struct AdReports {
    std::function<void(const std::string& action, const std::string& adType, const std::string& sdkName,
                       const std::string& placement)>
        adEvent = &EventManagement::AddNewAdEvent;
    std::function<void(const std::string& name, const AnalyticsParams& params)> appEvent =
        static_cast<void (*)(const std::string&, const AnalyticsParams&)>(&EventManagement::LogAppEvent);
    std::function<void(const std::string& source, double revenue, const std::string& currency,
                       const std::string& network, const std::string& adUnit, const std::string& placement)>
        adRevenue = &EventManagement::ReportAdRevenue;
};

class MaxIntegration final : public engine::Component {
public:
    const char* TypeName() const override { return "MaxIntegration"; }
    const engine::OpTable* GetOps() const override;

    // Becomes the instance and survives scene loads, or destroys its object when one exists already
    // (the loader scene entered again). Starts the analytics side either way.
    void Awake() override;
    void OnDestroy() override;

    // Connects the ad service; it is initialised once this is the instance (at once when it already is).
    // Ignored on a copy that is going away.
    void UseService(std::unique_ptr<AdService> service);

    // The single instance; nullptr when none exists.
    static MaxIntegration* Instance();

    // Shows an interstitial under `placementName` if one is loaded; true when it was shown.
    bool ShowInterstitial(const std::string& placementName);
    // Shows a rewarded ad under `placementName` if one is loaded and remembers `onWatched`, which runs
    // once the reward is earned; true when it was shown. Without an ad nothing is remembered.
    bool ShowRewardedAd(const std::string& placementName, std::function<void()> onWatched);

    void InitializeBannerAds();
    void HideBannerVisibility();

    AdService* service() const { return service_.get(); }
    // The connected service's name: the impressions' "ad_platform", the revenue source and the ad
    // events' sdk name. Empty while no service is connected (no ad can be shown then).
    std::string ServiceName() const;
    bool isInitialized() const { return _isInitialized; }
    int interstitialRetryAttempt() const { return _interstitialRetryAttempt; }
    int rewardedRetryAttempt() const { return _rewardedRetryAttempt; }

    AdSettings settings;
    AdReports reports;
    std::string lastRewardedPlacementName;  // placement of the last shown rewarded ad

private:
    void Initialize();
    void OnServiceInitialized();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void LoadInterstitial();
    void LoadRewardedAd();
    void ToggleBannerVisibility();
    void TrackAdRevenue(const AdInfo& info);
    void On(AdKind kind, AdNotification what, AdService::Handler handler);

    std::string InterstitialUnit() const;
    std::string RewardedUnit() const;
    std::string BannerUnit() const;

    static engine::Ref<MaxIntegration> _instance;
    std::unique_ptr<AdService> service_;
    std::vector<int> subscriptions_;
    bool _isInitialized = false;
    bool initializeStarted_ = false;
    bool awake_ = false;  // became the instance
    bool bannerSubscribed_ = false;
    int _interstitialRetryAttempt = 0;
    int _rewardedRetryAttempt = 0;
    std::function<void()> _onRewardedWatched;
    bool _isBannerShowing = false;
};
