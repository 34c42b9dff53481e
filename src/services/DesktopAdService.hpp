#pragma once
// The ad service of the desktop build. Loads finish after a short real-time wait and succeed with the
// share ads.fillRate of the settings; a shown ad covers the screen with an "AD" card and a countdown of
// ads.adLengthSeconds (real time, so a paused game does not stop it) and a close button "AdClose".
// A rewarded ad earns its reward only when the countdown has run out. Every shown ad pays ads.revenue.
#include <functional>
#include <string>
#include <vector>

#include "engine/Deadline.hpp"
#include "engine/Engine.hpp"
#include "services/AdService.hpp"

class DesktopAdService;

// Drives the service from the frame loop and carries the close operation of the overlay.
class DesktopAdHost final : public engine::Component {
public:
    const char* TypeName() const override { return "DesktopAdHost"; }
    const engine::OpTable* GetOps() const override;
    void Update() override;
    void OnDestroy() override;
    void Close();

    DesktopAdService* service = nullptr;
};

class DesktopAdService final : public AdService {
public:
    static constexpr const char* kName = "desktop";
    static constexpr double kLoadSeconds = 0.5;  // real seconds a load takes

    explicit DesktopAdService(engine::Engine& e);
    ~DesktopAdService() override;
    DesktopAdService(const DesktopAdService&) = delete;
    DesktopAdService& operator=(const DesktopAdService&) = delete;

    std::string Name() const override;  // "desktop"
    void SetAccountKey(const std::string& key) override;
    void SetDataSaleOptOut(bool optOut) override;
    void StartService() override;

    void LoadInterstitial(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) const override;
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement) override;
    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) override;

    void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
    void SetBannerWidth(const std::string& adUnitId, float width) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;

    bool IsTablet() const override;

    bool IsShowing() const { return showing_.active; }
    double SecondsLeft() const { return showing_.countdown.Remaining(engine_.unscaledTime()); }
    // The close button: ends the shown ad (without reward when the countdown has not run out).
    void CloseAd();

private:
    friend class DesktopAdHost;
    struct Slot {
        std::string unit;
        bool loading = false;
        engine::Deadline loaded;  // while loading: the end of the load (unscaled time)
        bool ready = false;
    };
    struct Showing {
        bool active = false;
        AdKind kind = AdKind::Interstitial;
        AdInfo info;
        engine::Deadline countdown;  // the end of the countdown (unscaled time)
        bool rewarded = false;
    };

    // Every frame: finished loads and the countdown, then the queued notifications.
    void Tick();
    void Load(Slot& slot, AdKind kind, const std::string& unit);
    void Show(Slot& slot, AdKind kind, const std::string& unit, const std::string& placement);
    void Queue(AdKind kind, AdNotification what, AdNotice notice);
    AdInfo Info(AdKind kind, const std::string& unit, const std::string& placement) const;
    void BuildOverlay();
    void UpdateCountdown();
    void BuildBanner();

    engine::Engine& engine_;
    DesktopAdHost* host_ = nullptr;
    engine::Ref<engine::GameObject> overlay_, countdown_, banner_;
    Slot interstitial_, rewarded_;
    Showing showing_;
    std::vector<std::function<void()>> queued_;
    bool initializing_ = false;
    std::string bannerUnit_;
    float bannerWidth_ = 320;  // points
    engine::Color bannerColor_{0, 0, 0, 1};
    BannerPosition bannerPosition_ = BannerPosition::Bottom;
};
