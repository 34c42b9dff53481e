/*
 * Lets the player change volumes, language and fullscreen from a panel. The plus and minus buttons
 * go through Step and slider moves through FromSlider; both take a pointer to the volume field and
 * an apply function, so music and sound share one path that updates the game state first and
 * SoundManager second. Init has to run on opening, as it loads the sliders and connects their
 * callbacks. Close asks the game state to save, while a language switch leaves by reloading the
 * map.
 */
#include "screens/ScreenSettings.hpp"

#include <algorithm>

#include "content/SoundNumbers.hpp"
#include "core/GameManager.hpp"
#include "core/SoundManager.hpp"
#include "engine/UI.hpp"
#include "screens/LocalText.hpp"
#include "screens/ScreenReset.hpp"

namespace {

constexpr float kVolumeStep = 0.1f;  // float on purpose: the steps are single precision
constexpr float kLanguageFadeSeconds = 0.5f;
const engine::Color kLanguageOn = engine::Color::Rgb(214, 96, 40);
const engine::Color kLanguageOff = engine::Color::Rgb(70, 76, 94);

constexpr hub::LocalText kName{"Settings", "Настройки"};
constexpr hub::LocalText kMusic{"Music", "Музыка"};
constexpr hub::LocalText kSound{"Sound", "Звук"};
constexpr hub::LocalText kReset{"Reset\ndata", "Сброс\nпрогресса"};
constexpr hub::LocalText kFullscreen{"Fullscreen", "Полный экран"};

void ScreenSettingsPlaySound(int n) {
    if (SoundManager* sm = SoundManager::instance) sm->PlaySound(n);
}

// Together with ApplySound this gives both channels one signature, so Step and FromSlider can work
// on either without knowing which.
void ApplyMusic(SoundManager& sm, float v) {
    sm.InitMusicVolume(v);
}

void ApplySound(SoundManager& sm, float v) {
    sm.InitSoundVolume(v);
}

}  // namespace

const engine::OpTable* ScreenSettings::GetOps() const {
    static const engine::OpTable ops = {
        {"Init", engine::Op(&ScreenSettings::Init)},
        {"Close", engine::Op(&ScreenSettings::Close)},
        {"Plus_Mus", engine::Op(&ScreenSettings::Plus_Mus)},
        {"Min_Mus", engine::Op(&ScreenSettings::Min_Mus)},
        {"Plus_Sound", engine::Op(&ScreenSettings::Plus_Sound)},
        {"Min_Sound", engine::Op(&ScreenSettings::Min_Sound)},
        {"ValueMUSChange", engine::Op(&ScreenSettings::ValueMUSChange)},
        {"ValueSOUNDChange", engine::Op(&ScreenSettings::ValueSOUNDChange)},
        {"Ru", engine::Op(&ScreenSettings::Ru)},
        {"En", engine::Op(&ScreenSettings::En)},
        {"Open_Reset_Data", engine::Op(&ScreenSettings::Open_Reset_Data)},
        {"Translate", engine::Op(&ScreenSettings::Translate)},
        {"Fullscreen", engine::Op(&ScreenSettings::Fullscreen)},
    };
    return &ops;
}

void ScreenSettings::Init() {
    GameManager* gm = GM.get();
    if (engine::GameObject* p = panel.get()) {
        p->SetActive(true);
        // The last sibling is drawn over the others, which brings the panel to the front.
        p->transform.SetAsLastSibling();
    }
    if (gm) {
        // Set before listening, so opening the panel changes no volume.
        if (engine::Slider* s = musSlider.get()) s->SetValueWithoutNotify(gm->musVolume);
        if (engine::Slider* s = soundSlider.get()) s->SetValueWithoutNotify(gm->soundVolume);
    }
    // The callbacks capture this reference instead of a bare pointer and check it on each call, so
    // a slider that fires after the component is gone does nothing. They are assigned, not added,
    // so opening the panel again replaces the old ones.
    engine::Ref<ScreenSettings> self(this);
    if (engine::Slider* s = musSlider.get())
        s->onValueChanged = [self](float) {
            if (ScreenSettings* me = self.get()) me->ValueMUSChange();
        };
    if (engine::Slider* s = soundSlider.get())
        s->onValueChanged = [self](float) {
            if (ScreenSettings* me = self.get()) me->ValueSOUNDChange();
        };
    Translate();
    ShowLanguage();
    ShowFullscreen();
    ScreenSettingsPlaySound(sounds::kClick2);
}

void ScreenSettings::Close() {
    ScreenSettingsPlaySound(sounds::kClick);
    // Step and FromSlider change the volumes only in the game state's fields; this call is what
    // asks for them to be stored.
    if (GameManager* gm = GM.get()) gm->SaveData();
    if (engine::GameObject* p = panel.get()) p->SetActive(false);
}

void ScreenSettings::Step(float GameManager::*volume, const engine::Ref<engine::Slider>& slider, Apply apply,
                          float delta) {
    ScreenSettingsPlaySound(sounds::kClick2);
    GameManager* gm = GM.get();
    if (!gm) return;
    // A reference to the field itself, so the assignment below writes straight into musVolume or
    // soundVolume.
    float& v = gm->*volume;
    // At the end of the range in the direction of the step, the click is heard but nothing is
    // written or applied. Short of it the clamp trims the step, so 0.95 plus 0.1 becomes 1.
    if (delta > 0 ? v >= 1 : v <= 0) return;
    v = std::clamp(v + delta, 0.f, 1.f);
    // Moved without notifying, because the slider's callback would run FromSlider and apply the
    // same volume a second time.
    if (engine::Slider* s = slider.get()) s->SetValueWithoutNotify(v);
    if (SoundManager* sm = SoundManager::instance) apply(*sm, v);
}

void ScreenSettings::FromSlider(float GameManager::*volume, const engine::Ref<engine::Slider>& slider,
                                Apply apply) {
    GameManager* gm = GM.get();
    const engine::Slider* s = slider.get();
    if (!gm || !s) return;
    // The value is read back from the slider, not taken from the callback's argument, so
    // ValueMUSChange and ValueSOUNDChange also work when called by name through GetOps.
    gm->*volume = s->value();
    if (SoundManager* sm = SoundManager::instance) apply(*sm, gm->*volume);
}

void ScreenSettings::Plus_Mus() {
    Step(&GameManager::musVolume, musSlider, ApplyMusic, kVolumeStep);
}

void ScreenSettings::Min_Mus() {
    Step(&GameManager::musVolume, musSlider, ApplyMusic, -kVolumeStep);
}

void ScreenSettings::Plus_Sound() {
    Step(&GameManager::soundVolume, soundSlider, ApplySound, kVolumeStep);
}

void ScreenSettings::Min_Sound() {
    Step(&GameManager::soundVolume, soundSlider, ApplySound, -kVolumeStep);
}

void ScreenSettings::ValueMUSChange() {
    FromSlider(&GameManager::musVolume, musSlider, ApplyMusic);
}

void ScreenSettings::ValueSOUNDChange() {
    FromSlider(&GameManager::soundVolume, soundSlider, ApplySound);
}

void ScreenSettings::Ru() {
    SwitchLanguage("RU");
}

void ScreenSettings::En() {
    SwitchLanguage("EN");
}

void ScreenSettings::SwitchLanguage(const char* language) {
    ScreenSettingsPlaySound(sounds::kClick2);
    GameManager* gm = GM.get();
    // The first choice wins: a second press during the fade still clicks but cannot change the
    // language again.
    if (!gm || isLeaving) return;
    isLeaving = true;
    // Set before the transition, because the reloaded map reads it in Start to choose its labels.
    // The texts of this panel are not redrawn here.
    gm->language = language;
    gm->TransitionToScene("Map", kLanguageFadeSeconds, true);
}

void ScreenSettings::Open_Reset_Data() {
    ScreenSettingsPlaySound(sounds::kClick2);
    if (engine::GameObject* p = panel.get()) p->SetActive(false);
    engine::GameObject* reset = screenReset.get();
    if (!reset) return;
    // Init clears the dialog's isBlock; without it a dialog answered earlier would reopen with
    // both buttons ignored.
    if (auto* dialog = reset->GetComponent<ScreenReset>()) dialog->Init();
    reset->SetActive(true);
    reset->transform.SetAsLastSibling();
}

void ScreenSettings::Translate() {
    const GameManager* gm = GM.get();
    if (!gm) return;
    hub::SetLocalText(NameTxt, kName, gm->language);
    hub::SetLocalText(musTxt, kMusic, gm->language);
    hub::SetLocalText(soundTxt, kSound, gm->language);
    hub::SetLocalText(ResetTxt, kReset, gm->language);
    hub::SetLocalText(fullscreenTxt, kFullscreen, gm->language);
}

void ScreenSettings::Fullscreen() {
    ScreenSettingsPlaySound(sounds::kClick2);
    // Toggles from the state the platform reports, not from a remembered flag, so the button still
    // does the opposite of what is on screen after the mode was changed some other way.
    engine().SetFullscreen(!engine().platform().fullscreen);
    ShowFullscreen();
}

// Checks every frame while the panel is open, so the marks follow a fullscreen change that did not
// come from the button or that takes effect after the press.
void ScreenSettings::Update() {
    if (engine::GameObject* p = panel.get(); p && p->activeSelf()) ShowFullscreen();
}

void ScreenSettings::ShowFullscreen() {
    const bool on = engine().platform().fullscreen;
    if (engine::GameObject* m = fullscreenOn.get()) m->SetActive(on);
    if (engine::GameObject* m = fullscreenOff.get()) m->SetActive(!on);
}

void ScreenSettings::ShowLanguage() {
    const GameManager* gm = GM.get();
    if (!gm) return;
    // Each mark is compared on its own, so with a language other than these two both take the off
    // colour.
    if (engine::Image* m = ruMark.get()) m->color = gm->language == "RU" ? kLanguageOn : kLanguageOff;
    if (engine::Image* m = enMark.get()) m->color = gm->language == "EN" ? kLanguageOn : kLanguageOff;
}
