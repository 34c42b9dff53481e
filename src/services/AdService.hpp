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

enum class AdErrorCode {
    Unspecified,
    NoFill,
    AdLoadFailed,
    AdDisplayFailed,
    NetworkError,
    NetworkTimeout,
    NoNetwork,
    FullscreenAdAlreadyShowing,
    FullscreenAdNotReady
};

inline const char* AdErrorCodeName(AdErrorCode code) {
    switch (code) {
        case AdErrorCode::NoFill:
            return "NoFill";
        case AdErrorCode::AdLoadFailed:
            return "AdLoadFailed";
        case AdErrorCode::AdDisplayFailed:
            return "AdDisplayFailed";
        case AdErrorCode::NetworkError:
            return "NetworkError";
        case AdErrorCode::NetworkTimeout:
            return "NetworkTimeout";
        case AdErrorCode::NoNetwork:
            return "NoNetwork";
        case AdErrorCode::FullscreenAdAlreadyShowing:
            return "FullscreenAdAlreadyShowing";
        case AdErrorCode::FullscreenAdNotReady:
            return "FullscreenAdNotReady";
        case AdErrorCode::Unspecified:
            break;
    }
    return "Unspecified";
}

enum class BannerPosition {
    TopLeft,
    TopCenter,
    TopRight,
    Centered,
    CenterLeft,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};

// What the service tells about one ad.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;     // "INTER", "REWARDED", "BANNER"
    std::string networkName;  // the network that filled the ad
    std::string placement;
    double revenue = 0;  // US dollars for this impression
};

struct AdNotice {
    std::string adUnitId;
    AdInfo info;
    AdErrorCode errorCode = AdErrorCode::Unspecified;  // load and display failures only
};

class AdService {
public:
    using Handler = std::function<void(const AdNotice&)>;

    virtual ~AdService() = default;

    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void SetDoNotSell(bool doNotSell) = 0;
    // Starts the service; the initialisation notification follows (see SubscribeInitialized).
    virtual void InitializeSdk() = 0;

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
