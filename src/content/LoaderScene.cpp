// "Loader": the single instances (game state, sound, ads), then the loader screen with its progress
// slider and the consent pop-up.
#include "content/GameManagerPrefab.hpp"
#include "content/Scenes.hpp"
#include "content/ScreenLayout.hpp"
#include "content/SoundManagerPrefab.hpp"
#include "engine/Settings.hpp"
#include "engine/UI.hpp"
#include "screens/ScreenLoader.hpp"
#include "services/AppServicesManager.hpp"
#include "services/AttributionController.hpp"
#include "services/DesktopAdService.hpp"
#include "services/GDPR.hpp"
#include "services/MaxIntegration.hpp"
#include "services/ProgressAnalyticsStarter.hpp"

namespace content {

namespace {

namespace UI = engine::UI;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr int kStars = 48;  // specks of the loader's night sky

// A night sky of small specks; their places come from the seeded generator.
void AddStars(engine::Engine& e, GameObject* sky) {
    for (int i = 0; i < kStars; ++i) {
        const Vec2 pos{e.random().Range(-940.f, 940.f), e.random().Range(-520.f, 520.f)};
        const float size = e.random().Range(3.f, 8.f);
        const float alpha = e.random().Range(0.25f, 0.8f);
        engine::Image* star =
            UI::CreateImage(sky, "Star", Color{0.85f, 0.9f, 1.0f, alpha}, pos, {size, size});
        star->raycastTarget = false;
    }
}

// The consent pop-up: a dimmed screen that blocks every tap, and a panel with the texts, the accept
// button and the privacy-policy button. Hidden until the loader asks for consent.
GameObject* BuildConsentPopUp(GameObject* canvas, ScreenLoader& loader) {
    engine::Image* dim = UI::CreateImage(canvas, "GdprPopUp", Color{0, 0, 0, 0.7f});
    UI::SetAnchors(dim->gameObject().GetComponent<engine::RectTransform>(), {0, 0}, {1, 1});
    GameObject* popUp = &dim->gameObject();
    auto* gdpr = popUp->AddComponent<GDPR>();

    engine::RectTransform* safe = UI::CreateRect(popUp, "SafeArea");
    safe->Stretch();
    safe->gameObject().AddComponent<engine::SafeArea>();
    engine::Image* frame = layout::CreateFrame(&safe->gameObject(), "Panel", {0, 0}, {1300, 760});
    frame->raycastTarget = true;  // a tap on the pop-up lands on it, not on the dimmed layer
    GameObject* panel = &frame->gameObject();

    loader.txtTitle = layout::CreateLabel(panel, "Title", "Privacy and terms", {0, 285}, {1200, 100}, 64);
    layout::Fit(loader.txtTitle.get());
    layout::Shadow(loader.txtTitle.get());
    engine::Text* body = layout::CreateLabel(panel, "Text", "", {0, 75}, {1150, 300}, 42, layout::kDimText);
    layout::Fit(body);
    loader.txtBody = body;
    engine::Button* accept = layout::CreateButton(panel, "Accept", "Accept", "ScreenLoader.StartLoading",
                                                  {0, -150}, {520, 130}, layout::kAccentButton, &loader);
    loader.txtAccept = layout::ButtonLabel(accept);
    engine::Button* policy =
        layout::CreateButton(panel, "PrivacyPolicy", "Privacy Policy", "GDPR.OnPrivacyPolicyClick", {0, -290},
                             {820, 100}, layout::kQuietButton, gdpr);
    if (engine::Text* label = layout::ButtonLabel(policy)) {
        label->fontSize = 40;
        loader.txtPolicy = label;
    }
    popUp->SetActive(false);
    return popUp;
}

}  // namespace

void BuildLoaderScene(engine::Engine& e) {
    // The single instances first; on a second visit each new copy destroys itself.
    e.Instantiate(GameManagerPrefab());
    e.Instantiate(SoundManagerPrefab());
    auto* ads = e.CreateObject("MaxIntegration")->AddComponent<MaxIntegration>();
    ads->settings.isInterstitialAdEnabled =
        InterstitialsEnabled(e.platform().platform, engine::Settings::Current().ads.interstitials);
    ads->UseService(std::make_unique<DesktopAdService>(e));
    e.CreateObject("AppServicesManager")->AddComponent<AppServicesManager>();
    // The starters of the progression analytics and the attribution service act once, in this scene.
    GameObject* analytics = e.CreateObject("AnalyticsStarters");
    analytics->AddComponent<ProgressAnalyticsStarter>();
    analytics->AddComponent<AttributionController>();

    GameObject* cam = layout::CreateCamera(e);
    auto* loader = cam->AddComponent<ScreenLoader>();

    engine::GameObject* canvasPanel = layout::CreateCanvas(e, "Canvas");
    GameObject* canvas = canvasPanel->transform.parent();
    AddStars(e, canvas->transform.Find("Background"));
    layout::CreateTitle(canvasPanel, "Voltrex", {0, 140}, 180);
    engine::Slider* slider = UI::CreateSlider(canvasPanel, "Slider", {0, -300}, {1100, 44});
    slider->interactable = false;
    layout::StyleSlider(slider);
    if (auto* handle = slider->handleRect.get()) handle->gameObject().SetActive(false);
    loader->slider = slider;
    // Drawn after the screen, so it covers it.
    loader->gdprPopUp = BuildConsentPopUp(canvas, *loader);
    // Texts of the game state's current language; the first frame sets them again once the device
    // language is known.
    loader->Translate();
}

}  // namespace content
