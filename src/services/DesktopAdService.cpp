/*
 * Plays the part of an ad network on the desktop, with timed loads, a countdown overlay and a
 * banner strip built from the engine's UI. Requests change the slots or the showing record and put
 * their notifications in a queue instead of calling back directly. A host component that survives
 * scene changes calls Tick once per Update, which finishes loads, grants the reward, refreshes the
 * countdown and then delivers the queue. An interstitial or rewarded ad therefore goes from Load
 * through Tick to ready, then through Show to CloseAd.
 */
#include "services/DesktopAdService.hpp"

#include <cmath>

#include "engine/Log.hpp"
#include "engine/Settings.hpp"
#include "engine/UI.hpp"

using engine::Color;
using engine::Vec2;

// ---------------------------------------------------------------- host

const engine::OpTable* DesktopAdHost::GetOps() const {
    // BuildOverlay refers to this entry by the text "DesktopAdHost.Close", so the two names must
    // change together.
    static const engine::OpTable ops = {{"Close", engine::Op(&DesktopAdHost::Close)}};
    return &ops;
}

void DesktopAdHost::Update() {
    if (service) service->Tick();
}

void DesktopAdHost::OnDestroy() {
    // Host and service point at each other without owning, so whichever goes first clears the
    // other's pointer. Here the service forgets the host, and the service's destructor does the
    // reverse.
    if (service) service->host_ = nullptr;
    service = nullptr;
}

void DesktopAdHost::Close() {
    if (service) service->CloseAd();
}

// ---------------------------------------------------------------- service

DesktopAdService::DesktopAdService(engine::Engine& e) : engine_(e) {
    engine::GameObject* go = e.CreateObject("DesktopAds");
    e.DontDestroyOnLoad(go);
    host_ = go->AddComponent<DesktopAdHost>();
    host_->service = this;
}

DesktopAdService::~DesktopAdService() {
    if (host_) {
        // Cleared before the host object is destroyed, so that neither its Update nor its
        // OnDestroy reaches back into a service that is gone.
        host_->service = nullptr;
        engine_.Destroy(&host_->gameObject());
    }
    if (auto* o = overlay_.get()) engine_.Destroy(o);
    // banner_ refers to the strip, so its parent canvas is what has to go; overlay_ already refers
    // to its canvas.
    if (auto* b = banner_.get()) engine_.Destroy(b->transform.parent());
}

std::string DesktopAdService::Name() const {
    return kName;
}

void DesktopAdService::SetAccountKey(const std::string&) {}  // the desktop build has no account
void DesktopAdService::SetDataSaleOptOut(bool) {}

void DesktopAdService::StartService() {
    if (initializing_) return;
    initializing_ = true;
    // Delivered by the next Tick rather than inside this call, so the caller can finish its own
    // setup first. The flag stays set, so a repeated start queues no second notification.
    queued_.push_back([this] { NotifyInitialized(); });
}

AdInfo DesktopAdService::Info(AdKind kind, const std::string& unit, const std::string& placement) const {
    AdInfo info;
    info.adUnitId = unit;
    info.adFormat = kind == AdKind::Banner         ? "banner"
                    : kind == AdKind::Interstitial ? "interstitial"
                                                   : "rewarded";
    info.networkName = "Desktop";
    info.placement = placement;
    info.revenue = engine::Settings::Current().ads.revenue;
    return info;
}

void DesktopAdService::Queue(AdKind kind, AdNotification what, AdNotice notice) {
    queued_.push_back([this, kind, what, n = std::move(notice)] { Notify(kind, what, n); });
}

void DesktopAdService::Load(Slot& slot, AdKind kind, const std::string& unit) {
    // There is one slot per kind, and the latest unit takes it over. A slot that is ready reports
    // Loaded again without a new wait, while one still loading keeps its running timer and reports
    // under the unit set here.
    slot.unit = unit;
    if (slot.ready) {
        Queue(kind, AdNotification::Loaded, {unit, Info(kind, unit, ""), AdErrorCode::Unknown});
        return;
    }
    if (slot.loading) return;
    slot.loading = true;
    slot.loaded.Start(engine_.unscaledTime(), kLoadSeconds);
}

void DesktopAdService::LoadInterstitial(const std::string& adUnitId) {
    Load(interstitial_, AdKind::Interstitial, adUnitId);
}
void DesktopAdService::LoadRewardedAd(const std::string& adUnitId) {
    Load(rewarded_, AdKind::Rewarded, adUnitId);
}

bool DesktopAdService::IsInterstitialReady(const std::string& adUnitId) const {
    // The unit must match the one last loaded, and neither kind counts as ready while an ad of
    // either kind is on screen.
    return interstitial_.ready && interstitial_.unit == adUnitId && !showing_.active;
}
bool DesktopAdService::IsRewardedAdReady(const std::string& adUnitId) const {
    return rewarded_.ready && rewarded_.unit == adUnitId && !showing_.active;
}

void DesktopAdService::Show(Slot& slot, AdKind kind, const std::string& unit, const std::string& placement) {
    AdInfo info = Info(kind, unit, placement);
    if (showing_.active || !slot.ready || slot.unit != unit) {
        // An ad already on screen takes precedence as the reason; an empty slot and a different
        // unit both give NotLoaded. The slot is left as it was, so a loaded ad is still there for
        // a later attempt.
        const AdErrorCode code = showing_.active ? AdErrorCode::AnotherAdShowing : AdErrorCode::NotLoaded;
        Queue(kind, AdNotification::DisplayFailed, {unit, info, code});
        return;
    }
    engine::Debug::Log(std::string("Desktop ad service: showing ") +
                       (kind == AdKind::Rewarded ? "rewarded ad" : "interstitial") + " '" + placement + "'");
    // Showing uses up the load, so another Load is needed before the next ad of this kind.
    slot.ready = false;
    // Replaces the whole record, so the reward state of the previous ad does not carry over. The
    // info kept here serves the later reward and hidden notifications, which thus carry the same
    // placement. The countdown has to start before BuildOverlay, which already displays it.
    showing_ = {true, kind, info, {}, false};
    showing_.countdown.Start(engine_.unscaledTime(), engine::Settings::Current().ads.adLengthSeconds);
    BuildOverlay();
    Queue(kind, AdNotification::Displayed, {unit, info, AdErrorCode::Unknown});
    Queue(kind, AdNotification::RevenuePaid, {unit, info, AdErrorCode::Unknown});
}

void DesktopAdService::ShowInterstitial(const std::string& adUnitId, const std::string& placement) {
    Show(interstitial_, AdKind::Interstitial, adUnitId, placement);
}
void DesktopAdService::ShowRewardedAd(const std::string& adUnitId, const std::string& placement) {
    Show(rewarded_, AdKind::Rewarded, adUnitId, placement);
}

void DesktopAdService::CloseAd() {
    // Makes a second close harmless: Hidden is queued once per shown ad. Closing a rewarded ad
    // before Tick has seen its countdown run out ends it without RewardReceived, since Tick grants
    // rewards only while the ad is active.
    if (!showing_.active) return;
    showing_.active = false;
    if (auto* o = overlay_.get()) engine_.Destroy(o);
    overlay_ = nullptr;
    countdown_ = nullptr;
    Queue(showing_.kind, AdNotification::Hidden,
          {showing_.info.adUnitId, showing_.info, AdErrorCode::Unknown});
}

void DesktopAdService::Tick() {
    const double now = engine_.unscaledTime();
    for (auto [slot, kind] :
         {std::pair{&interstitial_, AdKind::Interstitial}, std::pair{&rewarded_, AdKind::Rewarded}}) {
        if (!slot->loading || !slot->loaded.IsDue(now)) continue;
        slot->loading = false;
        const float fill = engine::Settings::Current().ads.fillRate;
        // The fill rate is the chance that a load succeeds: at 0.25 a draw of 0.1 fills and a draw
        // of 0.6 reports NoAd. Rates of 1 or more and of 0 or less are decided without drawing a
        // random number.
        const bool filled = fill >= 1.f || (fill > 0.f && engine_.random().Value() < fill);
        slot->ready = filled;
        Queue(kind, filled ? AdNotification::Loaded : AdNotification::LoadFailed,
              {slot->unit, Info(kind, slot->unit, ""), filled ? AdErrorCode::Unknown : AdErrorCode::NoAd});
    }
    if (showing_.active) {
        // Tick comes here each frame while the ad stays open, so the rewarded flag limits the
        // reward to one. The overlay remains up afterwards until it is closed.
        if (showing_.kind == AdKind::Rewarded && !showing_.rewarded && showing_.countdown.IsDue(now)) {
            showing_.rewarded = true;
            Queue(AdKind::Rewarded, AdNotification::RewardReceived,
                  {showing_.info.adUnitId, showing_.info, AdErrorCode::Unknown});
        }
        UpdateCountdown();
    }
    // Deliveries may queue more (a reload after a close); those wait for the next frame.
    auto batch = std::move(queued_);
    // A moved-from container has no guaranteed contents, so it is emptied explicitly before the
    // callbacks add to it. Running them from the local batch also keeps the loop valid while
    // queued_ grows.
    queued_.clear();
    for (auto& fn : batch) fn();
}

// ---------------------------------------------------------------- overlay and banner

void DesktopAdService::BuildOverlay() {
    namespace UI = engine::UI;
    engine::GameObject* canvas = UI::CreateCanvas(engine_, "AdOverlay", 10000);
    engine_.DontDestroyOnLoad(canvas);
    overlay_ = canvas;
    engine::Image* shade = UI::CreateImage(canvas, "AdShade", Color{0, 0, 0, 0.92f});
    UI::SetAnchors(shade->gameObject().GetComponent<engine::RectTransform>(), {0, 0}, {1, 1});
    engine::Image* card = UI::CreateImage(canvas, "AdCard", Color::Rgb(240, 240, 240), {0, 40}, {900, 560});
    UI::CreateText(&card->gameObject(), "AdTitle", "AD", 200, Color::Rgb(30, 30, 30), {0, 80}, {800, 260});
    const char* kindLabel = showing_.kind == AdKind::Rewarded ? "Rewarded ad" : "Advertisement";
    UI::CreateText(&card->gameObject(), "AdKind", kindLabel, 48, Color::Rgb(80, 80, 80), {0, -70}, {800, 80});
    countdown_ = &UI::CreateText(&card->gameObject(), "AdCountdown", "", 60, Color::Rgb(30, 30, 30),
                                 {0, -180}, {800, 100})
                      ->gameObject();
    // The close button keeps to the top-right corner of the safe area, so a narrow (4:3) or notched
    // screen shows it too.
    engine::RectTransform* safe = UI::CreateRect(canvas, "AdSafeArea");
    safe->Stretch();
    safe->gameObject().AddComponent<engine::SafeArea>();
    engine::Button* close =
        UI::CreateButton(&safe->gameObject(), "AdClose", "X", "DesktopAdHost.Close", {0, 0}, {120, 120});
    if (auto* rt = close->gameObject().GetComponent<engine::RectTransform>()) {
        // With anchors and pivot on the same corner, the offset below is the gap between the
        // button's corner and the safe area's: 40 units in from the right and 40 down from the
        // top.
        rt->anchorMin = rt->anchorMax = rt->pivot = {1, 1};
        rt->anchoredPosition = {-40, -40};
    }
    if (host_) close->target = host_;
    // Fills in the text at once; it was created empty and would otherwise stay so until the next
    // Tick.
    UpdateCountdown();
}

void DesktopAdService::UpdateCountdown() {
    auto* go = countdown_.get();
    if (!go) return;
    auto* text = go->GetComponent<engine::Text>();
    // A second that is due no longer counts, as everywhere else.
    const double left = showing_.countdown.Remaining(engine_.unscaledTime());
    // Rounds up, so 4.2 seconds left reads 5. Taking off the tolerance first makes a remainder a
    // hair above 3 read 3 instead of 4, and one a hair above 0 count as finished.
    const int seconds = static_cast<int>(std::ceil(left - engine::kTimeEpsilon));
    if (seconds > 0)
        text->text = std::to_string(seconds);  // whole real seconds left
    else
        text->text = showing_.kind == AdKind::Rewarded ? "Reward earned" : "";
}

void DesktopAdService::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    // Only records the request and reports it loaded; the strip itself is built by the first
    // ShowBanner, which reads the unit's position, width and colour as they are then.
    bannerUnit_ = adUnitId;
    bannerPosition_ = position;
    Queue(AdKind::Banner, AdNotification::Loaded,
          {adUnitId, Info(AdKind::Banner, adUnitId, ""), AdErrorCode::Unknown});
}

void DesktopAdService::SetBannerWidth(const std::string&, float width) {
    // Kept for a strip that is still to be built, and applied below to one that already exists, so
    // width and show may be called in either order.
    bannerWidth_ = width;
    if (auto* b = banner_.get()) b->GetComponent<engine::RectTransform>()->sizeDelta.x = width;
}

void DesktopAdService::SetBannerBackgroundColor(const std::string&, Color color) {
    bannerColor_ = color;
    if (auto* b = banner_.get()) b->GetComponent<engine::Image>()->color = color;
}

void DesktopAdService::BuildBanner() {
    namespace UI = engine::UI;
    engine::GameObject* canvas = UI::CreateCanvas(engine_, "AdBannerCanvas", 9000);
    engine_.DontDestroyOnLoad(canvas);
    const bool top = bannerPosition_ == BannerPosition::TopLeft || bannerPosition_ == BannerPosition::Top ||
                     bannerPosition_ == BannerPosition::TopRight;
    engine::Image* strip = UI::CreateImage(canvas, "AdBanner", bannerColor_, {0, 0}, {bannerWidth_, 50});
    auto* rt = strip->gameObject().GetComponent<engine::RectTransform>();
    // Anchor and pivot share the same edge, y 1 for the three top positions and y 0 for the
    // others, which puts the strip flush against it. The x of 0.5 centres it for the left and
    // right variants too.
    rt->anchorMin = rt->anchorMax = Vec2{0.5f, top ? 1.f : 0.f};
    rt->pivot = Vec2{0.5f, top ? 1.f : 0.f};
    UI::CreateText(&strip->gameObject(), "AdBannerText", "AD", 32, Color::White(), {0, 0},
                   {bannerWidth_, 50});
    banner_ = &strip->gameObject();
}

void DesktopAdService::ShowBanner(const std::string&) {
    // Built on first use and then reused: hiding only deactivates the parent canvas, so the strip
    // keeps its width and colour until it is shown again.
    if (!banner_.get()) BuildBanner();
    if (auto* b = banner_.get()) b->transform.parent()->SetActive(true);
}

void DesktopAdService::HideBanner(const std::string&) {
    if (auto* b = banner_.get()) b->transform.parent()->SetActive(false);
}

bool DesktopAdService::IsTablet() const {
    return engine_.platform().isTablet;
}
