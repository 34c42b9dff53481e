/*
 * Shows the outcome of a finished battle from the game state's counters and holds the player there
 * until a tap is accepted. Init writes the figures, turns the loot list into icons, empties it and
 * starts a timer. Unlock ends the wait, and Continue then accepts one tap, saves and leaves for
 * the map. The wording that depends on the language comes from Translate, which Init runs last,
 * except for the kill line.
 */
#include "battle/ScreenReport.hpp"

#include "battle/LevelManager.hpp"
#include "core/GameManager.hpp"
#include "core/GameShape.hpp"
#include "engine/Graphics.hpp"
#include "engine/UI.hpp"

namespace {

constexpr float kLockSeconds = 2;  // game time before a tap counts
constexpr float kMapFadeSeconds = 0.1f;
constexpr float kLevelsInGame = 100;  // twenty stages of five levels

// kRu and kEn fill these fields by position, so a field added or moved here must change at the
// same place in both.
struct Labels {
    const char* results;
    const char* progress;
    const char* scrap;
    const char* chest;
    const char* loot;
    const char* cont;
    const char* defeat;
};

// The Russian texts are in the single-byte form the game's font draws as Cyrillic. "DEFEAT" is ours:
// "ÏÎĞÀÆÅÍÈÅ" is ПОРАЖЕНИЕ in that form.
constexpr Labels kRu{"ĞÅÇÓËÜÒÀÒÛ", "ïğîéäåíî:", "ñêğàï:", "ÿùèêè:", "íàéäåíî:", "ïğîäîëæèòü", "ÏÎĞÀÆÅÍÈÅ"};
constexpr Labels kEn{"RESULTS", "progress:", "scrap:", "boxes:", "loot:", "continue", "DEFEAT"};

constexpr const char* kKillsRu = "Óáèòî: ";
constexpr const char* kKillsEn = "KILLS: ";

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.get()) t->text = text;
}

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.get()) g->SetActive(shown);
}

void ShowLabel(const engine::Ref<engine::Text>& label, bool shown) {
    if (engine::Text* t = label.get()) t->gameObject().SetActive(shown);
}

}  // namespace

const engine::OpTable* ScreenReport::GetOps() const {
    static const engine::OpTable ops = {
        {"Init",
         [](engine::Component& c, const engine::OpArgs& a) {
             // Either form of argument sets a flag: a non-zero number or the text "true".
             static_cast<ScreenReport&>(c).Init(a.Int(0) != 0 || a.Str(0) == "true",
                                                a.Int(1) != 0 || a.Str(1) == "true");
         }},
        {"Continue", engine::Op(&ScreenReport::Continue)},
        {"Translate", engine::Op(&ScreenReport::Translate)},
    };
    return &ops;
}

std::string ScreenReport::LootIconPath(int id, int kind) {
    static constexpr const char* kPrefixes[] = {"Icons_Helmet/h_", "Icons_Armor/a_", "Icons_Guns/g_"};
    // Keeps the array index below in range; Init takes the empty path to mean there is no picture
    // to load.
    if (kind < 0 || kind > 2) return "";
    return kPrefixes[kind] + std::to_string(id + 1);
}

void ScreenReport::Init(bool isExtra, bool isDefeat) {
    GameManager* gm = GM.get();
    gameObject().SetActive(true);
    isContinueAvaliable = false;
    if (engine::Image* fill = line.get()) fill->SetFillAmount(0);
    SetText(numProgress, "0%");
    SetText(numScrap, "0");
    if (!gm) return;

    SetText(numChest, std::to_string(gm->box));
    SetText(numBoxes, std::to_string(gm->lootFromBattle.size()));
    Show(tapTxt, false);

    // Levels reached out of the game's hundred.
    const int p = gm->curLevel + gm->curStage * shape::kLevelsPerStage + 1;
    // With five levels to a stage, curStage 3 and curLevel 2 give p = 2 + 15 + 1 = 18: the fill is
    // 0.18 and the text "18%", as one level of a hundred is one percent.
    if (engine::Image* fill = line.get()) fill->SetFillAmount(static_cast<float>(p) / kLevelsInGame);
    SetText(numProgress, std::to_string(p) + "%");
    SetText(numScrap, std::to_string(gm->newScrap));

    if (engine::GameObject* container = lootContainer.get()) {
        for (engine::GameObject* old : container->transform.children()) engine().Destroy(old);
        for (const auto& [id, kind] : gm->lootFromBattle) {
            if (!lootIcon) break;
            engine::GameObject* icon = engine().Instantiate(lootIcon, container);
            engine::Image* image = icon ? icon->GetComponentInChildren<engine::Image>(true) : nullptr;
            const std::string path = LootIconPath(id, kind);
            // An item of another kind still gets its icon object, with the picture the template
            // came with.
            if (image && !path.empty()) image->sprite = engine().Sys<engine::Resources>().LoadSprite(path);
        }
    }
    // Emptied only now, because the count and the icons above are read from it.
    gm->lootFromBattle.clear();
    InvokeFn([this] { Unlock(); }, kLockSeconds, "Unlock");

    ShowLabel(txtKills, isExtra);
    if (isExtra) {
        Show(progressField, false);
        // Translate does not touch this line, so its language is chosen here, and any language but
        // "RU" gets the English text.
        SetText(txtKills, (gm->language == "RU" ? kKillsRu : kKillsEn) + std::to_string(gm->extraKills));
    }
    ShowLabel(txtDefeat, isDefeat);
    if (engine::Text* title = txtResults.get()) title->color = isDefeat ? defeatColor : titleColor;
    Translate();
}

void ScreenReport::Translate() {
    const GameManager* gm = GM.get();
    if (!gm) return;
    const Labels* labels = gm->language == "RU" ? &kRu : gm->language == "EN" ? &kEn : nullptr;
    if (!labels) return;
    SetText(txtResults, labels->results);
    SetText(txtProgress, labels->progress);
    SetText(txtScrap, labels->scrap);
    SetText(txtChest, labels->chest);
    SetText(txtBoxes, labels->loot);
    SetText(txtContinue, labels->cont);
    SetText(txtDefeat, labels->defeat);
}

void ScreenReport::Unlock() {
    isContinueAvaliable = true;
    Show(tapTxt, true);
}

void ScreenReport::Continue() {
    if (!isContinueAvaliable) return;
    // Locked again before saving, so a second tap cannot save or change the scene twice.
    isContinueAvaliable = false;
    GameManager* gm = GM.get();
    if (!gm) return;
    gm->SaveData();
    if (LevelManager* lm = gm->LM.get())
        lm->ToMap();
    else
        gm->TransitionToScene("Map", kMapFadeSeconds, true);  // never left on the report
}
