// Start-up steps and the one fade-and-load operation every scene change goes through.
#include <memory>
#include <optional>

#include "content/SoundNumbers.hpp"
#include "core/GameManager.hpp"
#include "core/SoundManager.hpp"
#include "engine/Tween.hpp"
#include "engine/UI.hpp"
#include "services/MaxIntegration.hpp"

namespace {

constexpr float kBlackHoldSeconds = 0.05f;  // black after the load request, before the fade-out

// Tweens the image's alpha to `to`; like the transform tweens, the start is read when the tween
// begins (after its delay), so a fade-out queued behind a fade-in starts from black.
engine::Tween FadeAlpha(engine::GameObject* owner, engine::Ref<engine::Image> image, float to,
                        float seconds) {
    auto start = std::make_shared<std::optional<float>>();
    return engine::Tweens::Alpha(owner, 0, 1, seconds, [image, to, start](float k) {
        engine::Image* img = image.get();
        if (!img) return;
        if (!*start) *start = img->color.a;
        img->color.a = **start + (to - **start) * k;
    });
}

bool IsBattleScene(const std::string& name) {
    return name == "Battle" || name == "LastBattle";
}

}  // namespace

void GameManager::Preloader_1() {
    Init_vars();
}

void GameManager::Preloader_2() {
    // Our tween system needs no set-up: its defaults (out-quad ease, game time) are built in.
    Init_Data();
}

void GameManager::Preloader_3() {
    SM = SoundManager::instance;
    if (SoundManager* sm = SoundManager::instance) {
        sm->InitSoundVolume(soundVolume);
        sm->InitMusicVolume(musVolume);
    }
}

void GameManager::Preloader_4() {}

void GameManager::Preloader_5() {}

void GameManager::TransitionToScene(const std::string& txt, float time, bool isMusicChenge) {
    sceenName = txt;
    isMusicChenged = isMusicChenge;
    if (SoundManager* sm = SoundManager::instance) {
        if (isMusicChenge) sm->Init_FadeOut();
        sm->InitSound();
    }

    // The black image blocks the pointer from the start of the fade until its fade-out has ended, so
    // no tap reaches the old scene (or the new one before it shows). Without an image the timing
    // still runs on our own object, so the scene changes all the same.
    engine::Image* img = blackScreen.get();
    engine::GameObject* owner = img ? &img->gameObject() : &gameObject();
    if (img) {
        img->gameObject().SetActive(true);
        img->raycastTarget = true;
    }
    const int serial = ++fadeSerial_;
    engine::Ref<GameManager> self(this);

    FadeAlpha(owner, blackScreen, 1, time).OnComplete([self] {
        if (GameManager* gm = self.get()) gm->LoadScene();
    });
    FadeAlpha(owner, blackScreen, 0, time).SetDelay(time + kBlackHoldSeconds).OnComplete([self, serial] {
        GameManager* gm = self.get();
        if (!gm || gm->fadeSerial_ != serial) return;  // a newer transition owns the image
        if (engine::Image* image = gm->blackScreen.get()) image->raycastTarget = false;
    });
}

void GameManager::LoadScene() {
    engine().LoadScene(sceenName);
    if (sceenName == "Map" && IsBattleScene(oldName)) {
        if (MaxIntegration* ads = MaxIntegration::Instance()) ads->ShowInterstitial("fight_to_map_inter");
    }
    SceneComplete();
}

void GameManager::SceneComplete() {
    oldName = sceenName;
    if (!isMusicChenged) return;
    SoundManager* sm = SoundManager::instance;
    if (sceenName == "Map") {
        if (sm) sm->PlayMusic(sounds::kMapMusic);
        SaveData();
    } else if (IsBattleScene(sceenName) || sceenName == "Intro") {
        if (sm) sm->PlayMusic(sounds::kBattleMusic);
    }
}
