/*
 * Fills the hub from the game state when the scene starts and turns button presses into scene
 * changes. Start opens earned spell entries first, then works out the marks, the scrap label, the
 * stage marker and the texts. Attack, Craft, Upgrade and Boxes end in Leave, where isTouch lets a
 * single transition through, while Save goes straight to the game state. There is no per-frame
 * refresh, so a later change to the scrap or the boards shows only when a check is called again or
 * the scene is reloaded.
 */
#include "screens/ScreenMap.hpp"

#include <string>

#include "core/GameManager.hpp"
#include "core/GameShape.hpp"
#include "core/SoundManager.hpp"
#include "screens/GameStateCheck.hpp"
#include "screens/LocalText.hpp"
#include "services/PushNotifications.hpp"
#include "services/StoreReview.hpp"

namespace {

constexpr float kBattleFadeSeconds = 1.0f;  // each half of the fade into a battle
constexpr float kScreenFadeSeconds = 0.1f;  // each half of the fade into the other hub screens

constexpr hub::LocalText kCraft{"Craft", "Êğàôò"};                       // Крафт
constexpr hub::LocalText kBoxes{"Boxes", "ßùèêè"};                       // Ящики
constexpr hub::LocalText kUpgrade{"Upgrade", "Óëó÷øåíèÿ"};               // Улучшения
constexpr hub::LocalText kAttack{"Attack", "Àòàêà"};                     // Атака
constexpr hub::LocalText kStage{"Stage ", "İòàï "};                      // Этап
constexpr hub::LocalText kLastBattle{"Last battle", "Ïîñëåäíÿÿ áèòâà"};  // Последняя битва

void ScreenMapShow(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.get()) g->SetActive(shown);
}

// Two equal items (empty cells aside) lie on the board.
bool HasPair(const std::array<int, GameManager::kBoardCells>& board) {
    for (size_t i = 0; i < board.size(); ++i) {
        // Skipping -1 here is enough to keep empty cells from pairing: {3, -1, 3} has a pair, {-1,
        // -1, 5} has none.
        if (board[i] == -1) continue;
        for (size_t j = 0; j < board.size(); ++j)
            if (j != i && board[j] == board[i]) return true;
    }
    return false;
}

}  // namespace

// Rows must stay in rising order of minWeapon, because Chek_Spells stops at the first one not
// reached. With weapon_id 6 the first three rows pass and open entries 2, 4 and 6. Entries 0 and 1
// have no row, so they are not opened from here.
const ScreenMap::SpellUnlock ScreenMap::kSpellUnlocks[8] = {
    {4, 2}, {5, 4}, {6, 6}, {7, 8}, {8, 3}, {9, 5}, {10, 7}, {11, 9},
};

const engine::OpTable* ScreenMap::GetOps() const {
    static const engine::OpTable ops = {
        {"Attack", engine::Op(&ScreenMap::Attack)},
        {"Craft", engine::Op(&ScreenMap::Craft)},
        {"Upgrade", engine::Op(&ScreenMap::Upgrade)},
        {"Boxes", engine::Op(&ScreenMap::Boxes)},
        {"Save", engine::Op(&ScreenMap::Save)},
        {"Chek_Spells", engine::Op(&ScreenMap::Chek_Spells)},
        {"Chek_Indicators_1", engine::Op(&ScreenMap::Chek_Indicators_1)},
        {"Chek_Indicators_3", engine::Op(&ScreenMap::Chek_Indicators_3)},
        {"Translate", engine::Op(&ScreenMap::Translate)},
    };
    return &ops;
}

void ScreenMap::Awake() {
    RequireGameState(*this);
}

void ScreenMap::Start() {
    GameManager* gm = GM.get();
    if (!gm) return;
    if (SoundManager* sm = SoundManager::instance) sm->InitSound();
    // Has to run before Chek_Indicators_3, which skips locked entries; an entry opened on this
    // visit would otherwise not count towards the upgrade mark.
    Chek_Spells();
    Chek_Indicators_1();
    if (gm->box == 0) ScreenMapShow(ind_2, false);
    Chek_Indicators_3();
    hub::SetLabel(txtScrap, std::to_string(gm->scrap));
    PlaceMarker();
    MarkClearedStages();
    Translate();
    if (engine().platform().platform == engine::PlatformKind::Android)
        StartRoutine("TryAskForReview", TryAskForReview(engine()));
    if (PushNotifications* push = PushNotifications::Instance()) push->ScheduleAndroidNotifications();
}

void ScreenMap::Chek_Spells() {
    GameManager* gm = GM.get();
    if (!gm) return;
    for (const SpellUnlock& row : kSpellUnlocks) {
        if (gm->weapon_id < row.minWeapon) break;
        int& level = gm->spell_levels_arr[static_cast<size_t>(row.entry)];
        // Only the locked value is touched, so levels already bought are kept and the call can be
        // repeated. Nothing is locked again if a weaker weapon is equipped later.
        if (level == -1) level = 0;
    }
}

void ScreenMap::Chek_Indicators_1() {
    // Hidden first, so a repeated call also puts the mark out once no pair is left.
    ScreenMapShow(ind_1, false);
    const GameManager* gm = GM.get();
    if (!gm) return;
    // Helmets, then weapons, then armour; the first pair is enough.
    for (const auto* board : {&gm->helmetArr, &gm->weaponArr, &gm->armorArr}) {
        if (HasPair(*board)) {
            ScreenMapShow(ind_1, true);
            return;
        }
    }
}

void ScreenMap::Chek_Indicators_3() {
    ScreenMapShow(ind_3, false);
    const GameManager* gm = GM.get();
    if (!gm) return;
    // An entry's level is the index of its next price: at level 2 the mark needs at least
    // spell_pricess[2] scrap, and an exact match is enough. Levels beyond the price table are
    // skipped to keep the index in range.
    for (int level : gm->spell_levels_arr) {
        // -1 is a locked entry.
        if (level < 0 || static_cast<size_t>(level) >= gm->spell_pricess.size()) continue;
        // The top level is compared with its table price like any other.
        if (gm->scrap >= gm->spell_pricess[static_cast<size_t>(level)]) {
            ScreenMapShow(ind_3, true);
            return;
        }
    }
}

void ScreenMap::PlaceMarker() {
    const GameManager* gm = GM.get();
    engine::GameObject* m = marker.get();
    // A stage without a point in pointsArr leaves the marker where the scene put it.
    if (!gm || !m || gm->curStage < 0 || static_cast<size_t>(gm->curStage) >= pointsArr.size()) return;
    if (const engine::GameObject* point = pointsArr[static_cast<size_t>(gm->curStage)].get())
        m->transform.SetPosition(point->transform.position());
}

void ScreenMap::MarkClearedStages() {
    const GameManager* gm = GM.get();
    if (!gm) return;
    // Each mark is set either way: with curStage 3, marks 0, 1 and 2 are shown and the rest
    // hidden.
    for (size_t i = 0; i < clearedArr.size(); ++i)
        ScreenMapShow(clearedArr[i], static_cast<int>(i) < gm->curStage);
}

void ScreenMap::Translate() {
    const GameManager* gm = GM.get();
    if (!gm) return;
    const std::string& lang = gm->language;
    hub::SetLocalText(txt_1, kCraft, lang);
    hub::SetLocalText(txt_2, kBoxes, lang);
    hub::SetLocalText(txt_3, kUpgrade, lang);
    hub::SetLocalText(txt_5, kAttack, lang);
    if (gm->curStage >= shape::kLastBattleStage) {
        hub::SetLocalText(txtStage, kLastBattle, lang);
    } else if (const char* stage = hub::ForLanguage(kStage, lang)) {
        // curStage counts from 0 but the label from 1, so stage 0 reads "Stage 1" in English. When
        // ForLanguage gives null, the label is left alone.
        hub::SetLabel(txtStage, stage + std::to_string(gm->curStage + 1));
    }
}

void ScreenMap::Leave(const char* scene, float fade, bool musicChange) {
    GameManager* gm = GM.get();
    // The flag is set only when a transition really follows, so a press without a game state does
    // not block the buttons.
    if (isTouch || !gm) return;
    isTouch = true;
    if (SoundManager* sm = SoundManager::instance) sm->Click();
    gm->TransitionToScene(scene, fade, musicChange);
}

void ScreenMap::Attack() {
    GameManager* gm = GM.get();
    // Leave makes the same check, but it is needed here too: the two counters below are reset
    // before Leave is called, and a second press during the fade must not touch them.
    if (isTouch || !gm) return;
    gm->curLevel = 0;
    gm->extraKills = 0;
    Leave(gm->curStage == shape::kLastBattleStage ? "LastBattle" : "Battle", kBattleFadeSeconds, true);
}

void ScreenMap::Craft() {
    Leave("Craft", kScreenFadeSeconds, false);
}

void ScreenMap::Upgrade() {
    Leave("Upgrade", kScreenFadeSeconds, false);
}

void ScreenMap::Boxes() {
    Leave("Boxes", kScreenFadeSeconds, false);
}

void ScreenMap::Save() {
    if (GameManager* gm = GM.get()) gm->SaveData();
}
