/*
 * Connects an ad service to the game and keeps ads loaded through its notifications. Awake and
 * UseService may come in either order; whichever comes second gets Initialize to start the
 * service, and the service's initialised notification then sets up the ad kinds enabled in the
 * settings. For interstitials and rewarded ads, set-up subscribes the handlers and starts the
 * first load; after that the handlers start the next load whenever one fails or an ad ends. The
 * Show methods only use an ad that is ready. Events and revenue leave through the functions in
 * reports, under the service's own name.
 */
#include "services/MaxIntegration.hpp"

#include <algorithm>
#include <cmath>

#include "core/Counters.hpp"
#include "engine/Log.hpp"
#include "services/EventManagement.hpp"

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
             // With no callback, an earned reward is still reported but runs nothing, and any
             // callback remembered from an earlier ad is replaced.
             static_cast<MaxIntegration&>(c).ShowRewardedAd(a.Str(0), nullptr);
         }},
        {"InitializeBannerAds", engine::Op(&MaxIntegration::InitializeBannerAds)},
        {"HideBannerVisibility", engine::Op(&MaxIntegration::HideBannerVisibility)},
    };
    return &ops;
}

void MaxIntegration::Awake() {
    if (MaxIntegration* existing = _instance.get(); existing && existing != this) {
        // A second copy removes its whole object and leaves awake_ false, so it never starts a
        // service of its own.
        engine().Destroy(&gameObject());
    } else {
        _instance = this;
        engine().DontDestroyOnLoad(&gameObject());
        awake_ = true;
        Initialize();  // waits for UseService when no service is connected yet
    }
    EventManagement::Init();
}

bool InterstitialsEnabled(engine::PlatformKind platform, const std::optional<bool>& setting) {
    // An explicit setting wins in both directions: false turns interstitials off on Android, true
    // turns them on for the desktop.
    if (setting) return *setting;
    return platform == engine::PlatformKind::Android || platform == engine::PlatformKind::IOS;
}

void MaxIntegration::UseService(std::unique_ptr<AdService> service) {
    // The first service stays. A later one is not stored and is destroyed with the parameter.
    if (service_ || isDestroying()) return;
    service_ = std::move(service);
    if (awake_) Initialize();
}

void MaxIntegration::OnDestroy() {
    // The handlers capture this, so they must be gone before the component is. The ids mean
    // something only to this service, hence the loop before the reset.
    if (service_)
        for (int id : subscriptions_) service_->Unsubscribe(id);
    subscriptions_.clear();
    // The service goes now, while the engine can still take back the objects it made.
    service_.reset();
}

MaxIntegration* MaxIntegration::Instance() {
    return _instance.get();
}

std::string MaxIntegration::ServiceName() const {
    return service_ ? service_->Name() : std::string();
}

std::string MaxIntegration::InterstitialUnit() const {
    // Every platform other than iOS, the desktop included, uses the Android unit. The same holds
    // for the rewarded and banner units.
    return engine().platform().platform == engine::PlatformKind::IOS ? settings.iOSInterstitialAdUnitId
                                                                     : settings.androidInterstitialAdUnitId;
}
std::string MaxIntegration::RewardedUnit() const {
    return engine().platform().platform == engine::PlatformKind::IOS ? settings.iOSRewardedAdUnitId
                                                                     : settings.androidRewardedAdUnitId;
}
std::string MaxIntegration::BannerUnit() const {
    return engine().platform().platform == engine::PlatformKind::IOS ? settings.iOSBannerAdUnitId
                                                                     : settings.androidBannerAdUnitId;
}

void MaxIntegration::On(AdKind kind, AdNotification what, AdService::Handler handler) {
    // Keeps the id so that OnDestroy can unsubscribe it. There is no null check here: callers must
    // make sure a service is connected.
    subscriptions_.push_back(service_->Subscribe(kind, what, std::move(handler)));
}

void MaxIntegration::Initialize() {
    // initializeStarted_ covers the wait between StartService and the service's answer, when
    // _isInitialized is still false; without it a second call could start the service twice.
    if (_isInitialized || initializeStarted_ || !service_) return;
    initializeStarted_ = true;
    // Subscribed before StartService, so an answer given during that call is not missed. The
    // opt-out and the key are also set before the start.
    subscriptions_.push_back(service_->SubscribeInitialized([this] { OnServiceInitialized(); }));
    service_->SetDataSaleOptOut(false);
    service_->SetAccountKey(settings.sdkKey);
    service_->StartService();
}

void MaxIntegration::OnServiceInitialized() {
    // A repeated notification must stop here: subscribing the handlers again would double the
    // loads and the revenue reports.
    if (_isInitialized) return;
    engine::Debug::Log("Ad service initialised: " + ServiceName());
    _isInitialized = true;
    if (settings.isBannerAdEnabled) InitializeBannerAds();
    if (settings.isInterstitialAdEnabled) InitializeInterstitialAds();
    if (settings.isRewardedAdEnabled) InitializeRewardedAds();
}

// ---- interstitial ----

void MaxIntegration::InitializeInterstitialAds() {
    using N = AdNotification;
    const AdKind k = AdKind::Interstitial;
    On(k, N::Loaded, [this](const AdNotice&) {
        engine::Debug::Log("Interstitial loaded");
        // The next failure after a good load waits 2 s again instead of continuing the longer
        // delays.
        _interstitialRetryAttempt = 0;
    });
    On(k, N::LoadFailed, [this](const AdNotice& n) {
        _interstitialRetryAttempt = AddToCounter(_interstitialRetryAttempt, 1, kTopOfInt);
        engine::Debug::Log(std::string("Interstitial failed to load with error code: ") +
                           AdErrorCodeName(n.errorCode));
        // 2, 4, ... 64 s of game time, then 64 s for every further failure.
        const double delay = std::pow(2.0, std::min(_interstitialRetryAttempt, 6));
        InvokeFn([this] { LoadInterstitial(); }, static_cast<float>(delay), "LoadInterstitial");
    });
    On(k, N::DisplayFailed, [this](const AdNotice& n) {
        engine::Debug::Log(std::string("Interstitial failed to display with error code: ") +
                           AdErrorCodeName(n.errorCode));
        // Reloads at once and leaves the retry count alone, since it was the showing that failed
        // and not a load.
        LoadInterstitial();
    });
    On(k, N::Hidden, [this](const AdNotice&) {
        engine::Debug::Log("Interstitial dismissed");
        LoadInterstitial();
    });
    On(k, N::RevenuePaid, [this](const AdNotice& n) { TrackAdRevenue(n.info); });
    // Comes after the subscriptions, so the result of this first load finds its handlers in place.
    LoadInterstitial();
}

void MaxIntegration::LoadInterstitial() {
    // Retries run later through InvokeFn, so the service is checked again here.
    if (service_) service_->LoadInterstitial(InterstitialUnit());
}

bool MaxIntegration::ShowInterstitial(const std::string& placementName) {
    if (!service_ || !service_->IsInterstitialReady(InterstitialUnit())) return false;
    service_->ShowInterstitial(InterstitialUnit(), placementName);
    // Reported only for an ad handed to the service; a call refused above sends no event.
    reports.adEvent("Request", "Interstitial", ServiceName(), placementName);
    return true;
}

// ---- rewarded ----

void MaxIntegration::InitializeRewardedAds() {
    using N = AdNotification;
    const AdKind k = AdKind::Rewarded;
    On(k, N::Loaded, [this](const AdNotice&) {
        engine::Debug::Log("Rewarded ad loaded");
        _rewardedRetryAttempt = 0;
    });
    On(k, N::LoadFailed, [this](const AdNotice& n) {
        // Counted apart from the interstitial failures, so trouble with one kind does not slow the
        // other. The count rises before the delay is worked out: the first failure gives 2^1 = 2
        // s, the third 2^3 = 8 s, and the seventh min(7, 6) = 6, so 64 s.
        _rewardedRetryAttempt = AddToCounter(_rewardedRetryAttempt, 1, kTopOfInt);
        engine::Debug::Log(std::string("Rewarded ad failed to load with error code: ") +
                           AdErrorCodeName(n.errorCode));
        const double delay = std::pow(2.0, std::min(_rewardedRetryAttempt, 6));
        InvokeFn([this] { LoadRewardedAd(); }, static_cast<float>(delay), "LoadRewardedAd");
    });
    On(k, N::DisplayFailed, [this](const AdNotice& n) {
        engine::Debug::Log(std::string("Rewarded ad failed to display with error code: ") +
                           AdErrorCodeName(n.errorCode));
        LoadRewardedAd();
    });
    On(k, N::Displayed, [](const AdNotice&) { engine::Debug::Log("Rewarded ad displayed"); });
    On(k, N::Clicked, [](const AdNotice&) { engine::Debug::Log("Rewarded ad clicked"); });
    On(k, N::Hidden, [this](const AdNotice&) {
        engine::Debug::Log("Rewarded ad dismissed");
        // Dismissal only fetches the next ad. The reward depends on RewardReceived alone, so
        // closing an ad early earns nothing here.
        LoadRewardedAd();
    });
    On(k, N::RewardReceived, [this](const AdNotice&) {
        engine::Debug::Log("Rewarded ad received reward");
        // Kept until the next ShowRewardedAd replaces it; copied so a callback that shows another ad is safe.
        if (auto cb = _onRewardedWatched) cb();
        // Sent with or without a callback, under the placement that ShowRewardedAd stored.
        reports.adEvent("RewardReceived", "RewardedVideo", ServiceName(), lastRewardedPlacementName);
        lastRewardedPlacementName.clear();
    });
    On(k, N::RevenuePaid, [this](const AdNotice& n) { TrackAdRevenue(n.info); });
    LoadRewardedAd();
}

void MaxIntegration::LoadRewardedAd() {
    if (service_) service_->LoadRewardedAd(RewardedUnit());
}

bool MaxIntegration::ShowRewardedAd(const std::string& placementName, std::function<void()> onWatched) {
    // Tested before anything is stored, so a refused call leaves the earlier callback and
    // placement as they were.
    if (!service_ || !service_->IsRewardedAdReady(RewardedUnit())) return false;
    // The callback and the placement are stored before the service is called, so a reward notified
    // during that call would already find both.
    _onRewardedWatched = std::move(onWatched);
    lastRewardedPlacementName = placementName;
    service_->ShowRewardedAd(RewardedUnit(), placementName);
    reports.adEvent("Request", "RewardedVideo", ServiceName(), placementName);
    return true;
}

// ---- banner ----

void MaxIntegration::InitializeBannerAds() {
    // This is also a button operation, so it can run before a service is connected.
    if (!service_) return;
    using N = AdNotification;
    const AdKind k = AdKind::Banner;
    // The method may run again, but the handlers are added once; a second set would report each
    // banner payment twice.
    if (!bannerSubscribed_) {
        bannerSubscribed_ = true;
        On(k, N::Loaded, [](const AdNotice&) { engine::Debug::Log("Banner ad loaded"); });
        On(k, N::LoadFailed, [](const AdNotice& n) {  // logged only: no retry for the banner
            engine::Debug::Log(std::string("Banner ad failed to load with error code: ") +
                               AdErrorCodeName(n.errorCode));
        });
        On(k, N::Clicked, [](const AdNotice&) { engine::Debug::Log("Banner ad clicked"); });
        On(k, N::RevenuePaid, [this](const AdNotice& n) { TrackAdRevenue(n.info); });
    }
    // From here on everything runs on each call, so a repeat picks up a changed unit or position
    // from the settings.
    const std::string unit = BannerUnit();
    service_->CreateBanner(unit, settings.bannerPosition);
    service_->SetBannerWidth(unit, service_->IsTablet() ? 728.f : 320.f);
    service_->SetBannerBackgroundColor(unit, engine::Color{0, 0, 0, 1});
    service_->ShowBanner(unit);
}

// Starting from false, the first call only sets the flag, the second hides the banner and clears
// the flag, and the third only sets it again.
void MaxIntegration::HideBannerVisibility() {
    // The flag starts false although the banner is shown at set-up.
    if (_isBannerShowing) {
        if (service_) service_->HideBanner(BannerUnit());
        _isBannerShowing = !_isBannerShowing;
    } else {
        _isBannerShowing = true;  // only the flag: the banner itself is left as it is
    }
}

void MaxIntegration::ToggleBannerVisibility() {
    if (!service_) return;
    if (!_isBannerShowing)
        service_->ShowBanner(BannerUnit());
    else
        service_->HideBanner(BannerUnit());
    _isBannerShowing = !_isBannerShowing;
}

// ---- revenue ----

void MaxIntegration::TrackAdRevenue(const AdInfo& info) {
    const std::string platform = ServiceName();
    // Built as one mixed list because the numeric "value" stands before the text "currency"; the
    // overload with separate lists would move it to the end.
    reports.appEvent("ad_impression", {{"ad_platform", platform},
                                       {"ad_source", info.networkName},
                                       {"ad_unit_name", info.adUnitId},
                                       {"ad_format", info.adFormat},
                                       {"ad_placement", info.placement},
                                       {"value", info.revenue},
                                       {"currency", std::string("USD")}});
    // Zero, negative and NaN revenue all fail this test: the impression above has been sent, but
    // no revenue report follows.
    if (info.revenue > 0) {
        reports.adRevenue(platform, info.revenue, "USD", info.networkName, info.adUnitId, info.placement);
    } else {
        engine::Debug::LogError(
            "Failed to parse valid revenue value from ad info or revenue is not greater than 0");
    }
}
