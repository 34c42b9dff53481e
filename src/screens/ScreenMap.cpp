#include "screens/ScreenMap.hpp"

#include <string>

#include "core/GameManager.hpp"
#include "core/SoundManager.hpp"
#include "screens/GameStateCheck.hpp"
#include "services/PushNotifications.hpp"
#include "services/StoreReview.hpp"

const engine::OpTable* ScreenMap::GetOps() const {
    static const engine::OpTable ops = {
        {"Attack", engine::Op(&ScreenMap::Attack)},   {"Craft", engine::Op(&ScreenMap::Craft)},
        {"Upgrade", engine::Op(&ScreenMap::Upgrade)}, {"Boxes", engine::Op(&ScreenMap::Boxes)},
        {"Save", engine::Op(&ScreenMap::Save)},       {"Translate", engine::Op(&ScreenMap::Translate)},
    };
    return &ops;
}

void ScreenMap::Awake() {
    // The one place GM is taken: now rather than on the first frame, since a press can arrive
    // before the first frame runs.
    if (RequireGameState(*this)) GM = GameManager::instance;
}

void ScreenMap::Start() {
    GameManager* gm = GM.get();
    if (!gm) return;
    if (SoundManager* sm = SoundManager::instance) sm->InitSound();
    if (auto* label = txtScrap.get()) label->text = std::to_string(gm->scrap);
    Translate();
    if (engine().platform().platform == engine::PlatformKind::Android)
        StartRoutine("TryAskForReview", TryAskForReview(engine()));
    if (PushNotifications* push = PushNotifications::Instance()) push->ScheduleAndroidNotifications();
}

void ScreenMap::Translate() {
    GameManager* gm = GM.get();
    if (!gm) return;
    auto set = [](const engine::Ref<engine::Text>& label, const std::string& text) {
        if (auto* l = label.get()) l->text = text;
    };
    const bool last = gm->curStage >= GameManager::kStages;
    const std::string stage = std::to_string(gm->curStage + 1);
    if (gm->language == "EN") {
        set(txt_1, "Craft");
        set(txt_2, "Boxes");
        set(txt_3, "Upgrade");
        set(txt_5, "Attack");
        set(txtStage, last ? "Last battle" : "Stage " + stage);
    } else if (gm->language == "RU") {
        set(txt_1, "Êğàôò");      // Крафт
        set(txt_2, "ßùèêè");      // Ящики
        set(txt_3, "Óëó÷øåíèÿ");  // Улучшения
        set(txt_5, "Àòàêà");      // Атака
        set(txtStage, last ? "Последняя битва" : "Этап " + stage);
    }
}

void ScreenMap::Leave(const char* scene, float fade, bool musicChange) {
    GameManager* gm = GM.get();
    if (isTouch || !gm) return;
    isTouch = true;
    if (SoundManager* sm = SoundManager::instance) sm->Click();
    gm->TransitionToScene(scene, fade, musicChange);
}

void ScreenMap::Attack() {
    GameManager* gm = GM.get();
    if (isTouch || !gm) return;
    gm->curLevel = 0;
    gm->extraKills = 0;
    Leave(gm->curStage == GameManager::kStages ? "LastBattle" : "Battle", 1.0f, true);
}

void ScreenMap::Craft() {
    Leave("Craft", 0.1f, false);
}
void ScreenMap::Upgrade() {
    Leave("Upgrade", 0.1f, false);
}
void ScreenMap::Boxes() {
    Leave("Boxes", 0.1f, false);
}

void ScreenMap::Save() {
    if (GameManager* gm = GM.get()) gm->SaveData();
}
