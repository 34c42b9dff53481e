/*
 * Holds loading back behind a stored consent flag, then drives start-up as a routine. Start either
 * goes straight to StartLoading or leaves the pop-up waiting for it. StartLoading stores the flag
 * and launches load_data, which calls Init_vars, Preloader_2 and Preloader_3 on the game state in
 * that order, with a wait before each. The last step picks the next scene from curStage.
 */
#include "screens/ScreenLoader.hpp"

#include "core/GameManager.hpp"
#include "engine/Log.hpp"
#include "engine/PrefsStore.hpp"
#include "services/GDPR.hpp"
#include "services/PushNotifications.hpp"

namespace {

struct ConsentTexts {
    const char* title;
    const char* body;
    const char* accept;
    const char* policy;
};

constexpr ConsentTexts kConsentEnglish{
    "Privacy and terms",
    "To play Voltrex, please accept our Privacy Policy and Terms of Use. We use your data to keep the game "
    "running, show ads and improve the game.",
    "Accept",
    "Privacy Policy",
};

constexpr ConsentTexts kConsentRussian{
    "Конфиденциальность и условия",
    "Чтобы играть в Voltrex, примите нашу Политику конфиденциальности и Условия использования. Мы используем "
    "ваши данные, чтобы игра работала, показывала рекламу и становилась лучше.",
    "Принять",
    "Политика конфиденциальности",
};

void SetLoaderText(const engine::Ref<engine::Text>& label, const char* text) {
    if (auto* l = label.get()) l->text = text;
}

}  // namespace

const engine::OpTable* ScreenLoader::GetOps() const {
    static const engine::OpTable ops = {
        {"StartLoading", engine::Op(&ScreenLoader::StartLoading)},
        {"Translate", engine::Op(&ScreenLoader::Translate)},
    };
    return &ops;
}

void ScreenLoader::Start() {
    Translate();
    // With no stored value this reads 0, so a first run counts as not accepted.
    const bool accepted = engine().prefs().GetInt(GDPR::GDPR_KEY, 0) == 1;
    if (accepted || engine().platform().platform == engine::PlatformKind::Web) {
        StartLoading();
        return;
    }
    if (auto* popUp = gdprPopUp.get()) popUp->SetActive(true);
}

void ScreenLoader::Translate() {
    const GameManager* gm = GameManager::instance;
    if (!gm) return;
    const ConsentTexts* texts = gm->language == "RU"   ? &kConsentRussian
                                : gm->language == "EN" ? &kConsentEnglish
                                                       : nullptr;
    if (!texts) return;
    SetLoaderText(txtTitle, texts->title);
    SetLoaderText(txtBody, texts->body);
    SetLoaderText(txtAccept, texts->accept);
    SetLoaderText(txtPolicy, texts->policy);
}

void ScreenLoader::StartLoading() {
    // The accept button and a remembered consent can both get here; loading runs once per loader.
    if (IsRoutineRunning("load_data")) return;
    if (auto* popUp = gdprPopUp.get()) popUp->SetActive(false);
    engine::PrefsStore& prefs = engine().prefs();
    prefs.SetInt(GDPR::GDPR_KEY, 1);
    // Saved before the loading steps begin, so the stored answer does not depend on them
    // finishing.
    prefs.Save();
    StartRoutine("load_data", load_data());
    // The map's Start calls ScheduleAndroidNotifications later, so the set-up and the clearing
    // here come before that.
    if (PushNotifications* push = PushNotifications::Instance()) {
        push->SetUpNotifications();
        push->ClearScheduledNotifications();
    }
}

void ScreenLoader::SetProgress(float v) {
    if (auto* s = slider.get()) s->SetValue(v);
}

// The game state is looked up again after each wait instead of being kept across it, since it may
// change while the routine is suspended. A step without one is skipped, yet the slider still
// advances. There are six waits of t, so the default 0.1 adds up to about 0.6 seconds of game
// time.
engine::Routine ScreenLoader::load_data() {
    SetProgress(0.0f);
    co_await engine::WaitForSeconds(t);
    if (GameManager* gm = GameManager::instance) gm->Init_vars();
    SetProgress(0.2f);
    co_await engine::WaitForSeconds(t);
    if (GameManager* gm = GameManager::instance) gm->Preloader_2();
    SetProgress(0.4f);
    co_await engine::WaitForSeconds(t);
    if (GameManager* gm = GameManager::instance) gm->Preloader_3();
    SetProgress(0.6f);
    co_await engine::WaitForSeconds(t);
    SetProgress(0.8f);
    co_await engine::WaitForSeconds(t);
    SetProgress(1.0f);
    co_await engine::WaitForSeconds(t);
    GameManager* gm = GameManager::instance;
    // The screen stays on the loader with the slider full, as there is no state to choose a scene
    // from.
    if (!gm) {
        engine::Debug::LogWarning("Loader: no game state to continue with");
        co_return;
    }
    // curStage is read only after the loading calls above: 0 leads to the intro, any other value
    // to the map.
    gm->TransitionToScene(gm->curStage == 0 ? "Intro" : "Map", 0.1f, true);
}
