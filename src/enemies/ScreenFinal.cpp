/*
 * Runs the finale as a one-way sequence. Update steps the dinosaur along until it reaches the egg,
 * then stops it, opens the egg and moves the state to Opened, so later frames do nothing. From
 * there the egg's clip sets the pace, and its end leads to End, which brings in the texts and the
 * back button; ToMap then leaves the scene. Without a game state neither the walk nor the theme
 * starts.
 */
#include "enemies/ScreenFinal.hpp"

#include "core/GameManager.hpp"
#include "core/SoundManager.hpp"
#include "enemies/FinalDino.hpp"
#include "enemies/Final_Egg.hpp"
#include "engine/Tween.hpp"
#include "engine/UI.hpp"
#include "screens/GameStateCheck.hpp"

namespace {

constexpr engine::Vec3 kDinoStart{-14, -0.92f, 0};  // world units
constexpr float kDinoStop = -2.4f;                  // x at which the walk ends
constexpr float kDinoStep = 0.03f;                  // world units per 60 Hz frame
constexpr float kTextSlideSeconds = 0.3f;
constexpr float kFinalMapFadeSeconds = 0.02f;
constexpr float kThemeDelay = 0.6f;  // game seconds for the battle music to fade first

struct Texts {
    const char* congr;
    const char* thanx;
};
// The Russian texts are in the single-byte form the game's font draws as Cyrillic.
constexpr Texts kFinalEn{"CONGRATULATIONS!", "Thank you for playing!"};
constexpr Texts kFinalRu{"ÏÎÇÄĞÀÂËßÅÌ!", "Ñïàñèáî çà èãğó!"};

// Only the height is animated, so the label keeps its own x. A label without a target point is
// still shown, where it already stands.
void SlideTo(const engine::Ref<engine::Text>& label, const engine::Ref<engine::GameObject>& point) {
    engine::Text* t = label.get();
    engine::GameObject* p = point.get();
    if (!t) return;
    t->gameObject().SetActive(true);
    if (p) engine::Tweens::MoveY(&t->gameObject(), p->transform.position().y, kTextSlideSeconds);
}

}  // namespace

const engine::OpTable* ScreenFinal::GetOps() const {
    static const engine::OpTable ops = {
        {"ToMap", engine::Op(&ScreenFinal::ToMap)},
        {"End", engine::Op(&ScreenFinal::End)},
        {"Translate", engine::Op(&ScreenFinal::Translate)},
    };
    return &ops;
}

void ScreenFinal::Awake() {
    RequireGameState(*this);
}

void ScreenFinal::Start() {
    if (!GM.get()) return;  // the loader is on its way
    if (FinalDino* d = dino.get()) d->transform().SetPosition(kDinoStart);
    Translate();
    // The battle music gives way to the finale's own theme.
    if (musicTrack >= 0) {
        // With musicTrack at -1 this is skipped too, so the music already playing is left alone.
        if (SoundManager* sm = SoundManager::instance) sm->Init_FadeOut();
        InvokeFn([this] { PlayTheme(); }, kThemeDelay, "PlayTheme");
    }
}

void ScreenFinal::PlayTheme() {
    // Looked up again because game time has passed since Start.
    if (SoundManager* sm = SoundManager::instance) sm->PlayMusic(musicTrack);
}

void ScreenFinal::Update() {
    if (state != FinalState::Walk || !GM.get()) return;
    FinalDino* d = dino.get();
    if (!d) return;
    const float x = d->transform().position().x;
    if (x < kDinoStop) {
        // Scaled by the 60 Hz frames this update covers: two of them give 0.06. From -14, 387
        // single steps add 11.61 and end near -2.39, just past kDinoStop.
        const float step = kDinoStep * static_cast<float>(engine().frames60());
        d->transform().SetPosition({x + step, kDinoStart.y, kDinoStart.z});
        return;
    }
    // Reached one update after the last step, since a step returns early.
    d->Stop();
    if (Final_Egg* e = egg.get()) e->Open();
    state = FinalState::Opened;
}

void ScreenFinal::End() {
    SlideTo(txtCongr, p1);
    SlideTo(txtThanx, p2);
    if (engine::GameObject* b = btnBack.get()) b->SetActive(true);
    if (engine::GameObject* c = celebration.get()) c->SetActive(true);
    if (SoundManager* sm = SoundManager::instance; sm && endSound >= 0) sm->PlaySound(endSound);
}

void ScreenFinal::ToMap() {
    GameManager* gm = GM.get();
    if (isBlock || !gm) return;
    // Set only once a game state is found, so a press without one does not use up the button.
    isBlock = true;
    gm->TransitionToScene("Map", kFinalMapFadeSeconds, true);
}

void ScreenFinal::Translate() {
    const GameManager* gm = GM.get();
    if (!gm) return;
    const Texts* texts = gm->language == "EN" ? &kFinalEn : gm->language == "RU" ? &kFinalRu : nullptr;
    if (!texts) return;
    if (engine::Text* t = txtCongr.get()) t->text = texts->congr;
    if (engine::Text* t = txtThanx.get()) t->text = texts->thanx;
}
