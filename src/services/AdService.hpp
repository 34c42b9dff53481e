#pragma once
// The outside ad mediation service as the game sees it: a key, an opt-out, an initialisation, load /
// ready / show for interstitial and rewarded units, one banner, and notifications about each ad.
// Implementations deliver every notification on the engine's main thread, one at a time.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.hpp"

enum class AdKind { Banner, Interstitial, Rewarded };

enum class AdNotification {
    Loaded,
    LoadFailed,
    DisplayFailed,
    Displayed,
    Clicked,
    Hidden,
    RewardReceived,
    RevenuePaid
};

// Why a load or a show failed, in the game's own words; each service maps its codes onto these.
enum class AdErrorCode {
    Unknown,
    NoAd,  // nothing to show for this unit right now
    LoadFailed,
    ShowFailed,
    NetworkFailed,
    TimedOut,
    Offline,
    AnotherAdShowing,  // a full-screen ad is already on screen
    NotLoaded          // shown before a load finished
};

inline const char* AdErrorCodeName(AdErrorCode code) {
    switch (code) {
        case AdErrorCode::NoAd:
            return "NoAd";
        case AdErrorCode::LoadFailed:
            return "LoadFailed";
        case AdErrorCode::ShowFailed:
            return "ShowFailed";
        case AdErrorCode::NetworkFailed:
            return "NetworkFailed";
        case AdErrorCode::TimedOut:
            return "TimedOut";
        case AdErrorCode::Offline:
            return "Offline";
        case AdErrorCode::AnotherAdShowing:
            return "AnotherAdShowing";
        case AdErrorCode::NotLoaded:
            return "NotLoaded";
        case AdErrorCode::Unknown:
            break;
    }
    return "Unknown";
}

// Where the banner sits on the screen.
enum class BannerPosition { TopLeft, Top, TopRight, Left, Middle, Right, BottomLeft, Bottom, BottomRight };

// What the service tells about one ad.
struct AdInfo {
    std::string adUnitId;
    std::string adFormat;     // "interstitial", "rewarded", "banner"
    std::string networkName;  // the network that filled the ad
    std::string placement;
    double revenue = 0;  // US dollars for this impression
};

struct AdNotice {
    std::string adUnitId;
    AdInfo info;
    AdErrorCode errorCode = AdErrorCode::Unknown;  // load and display failures only
};

class AdService {
public:
    using Handler = std::function<void(const AdNotice&)>;

    virtual ~AdService() = default;

    // The service as events and logs name it (the impressions' "ad_platform", the revenue source,
    // the ad events' sdk name), so they always tell which service served the ad.
    virtual std::string Name() const = 0;

    virtual void SetAccountKey(const std::string& key) = 0;
    virtual void SetDataSaleOptOut(bool optOut) = 0;
    // Starts the service; the initialisation notification follows (see SubscribeInitialized).
    virtual void StartService() = 0;

    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement) = 0;
    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) = 0;

    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void SetBannerWidth(const std::string& adUnitId, float width) = 0;  // points
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;

    virtual bool IsTablet() const = 0;

    // Subscriptions; each returns an id for Unsubscribe.
    int SubscribeInitialized(std::function<void()> handler) {
        initHandlers_.emplace_back(next_, std::move(handler));
        return next_++;
    }
    int Subscribe(AdKind kind, AdNotification what, Handler handler) {
        handlers_.push_back({next_, kind, what, std::move(handler)});
        return next_++;
    }
    void Unsubscribe(int id) {
        std::erase_if(initHandlers_, [id](const auto& h) { return h.first == id; });
        std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
    }
    size_t SubscriptionCount() const { return initHandlers_.size() + handlers_.size(); }

protected:
    void NotifyInitialized() {
        auto copy = initHandlers_;  // a handler may unsubscribe
        for (auto& [id, h] : copy)
            if (h) h();
    }
    void Notify(AdKind kind, AdNotification what, const AdNotice& notice) {
        std::vector<Entry> copy;
        for (const Entry& e : handlers_)
            if (e.kind == kind && e.what == what) copy.push_back(e);
        for (Entry& e : copy)
            if (e.handler) e.handler(notice);
    }

private:
    struct Entry {
        int id;
        AdKind kind;
        AdNotification what;
        Handler handler;
    };
    std::vector<std::pair<int, std::function<void()>>> initHandlers_;
    std::vector<Entry> handlers_;
    int next_ = 1;
};
