/*
 * Runs the screen where a box is opened for items. Start shows either the bobbing box or the texts
 * for having none. A finished ad leads to Start_open, which lets one opening through and starts
 * the Opening coroutine; that draws the items and hands them to GiveItem, which stores each on a
 * board and sends an icon flying. given_ holds the batch for the delayed ShowSummary, while
 * _lastGivenItems keeps the first batch for DoubleCompleted to grant again. isBlock holds Back off
 * during the opening and once leaving has begun.
 */
#include "screens/ScreenBoxes.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/SoundNumbers.hpp"
#include "core/GameManager.hpp"
#include "core/SoundManager.hpp"
#include "engine/Tween.hpp"
#include "screens/BonusItem.hpp"
#include "screens/CanvasWorld.hpp"
#include "screens/GameStateCheck.hpp"
#include "screens/LocalText.hpp"
#include "screens/Unlocker.hpp"
#include "services/MaxIntegration.hpp"

// The board functions below spell the size as std::array<int, 25>, so a changed board size stops
// the build here.
static_assert(GameManager::kBoardCells == 25);

namespace {

constexpr float kBobSeconds = 0.4f;         // each half of the box's bobbing
constexpr double kFirstKnockSeconds = 0.4;  // game seconds from Start_open to the first knock
constexpr double kKnockSeconds = 0.5;       // game seconds between knocks
// With the two times above, the knocks fall at 0.4, 0.9 and 1.4 seconds and the box opens at 1.9.
constexpr int kKnocks = 3;
constexpr engine::Vec3 kKnockScale{0.98f, 1.15f, 1};
constexpr float kKnockBackSeconds = 0.2f;
constexpr float kFlightSpeed = 5;  // world units per second of an icon's climb or drop
constexpr float kLeaveFadeSeconds = 0.1f;
// StartRoutine and the check in Start_open must use the same name, or a second opening could begin
// during the first.
constexpr const char* kOpeningRoutine = "Opening";

constexpr hub::LocalText kNoBoxes{"You haven't got boxes", "Ó âàñ íåò ÿùèêîâ"};  // У вас нет ящиков
constexpr hub::LocalText kTitle{"BOXES", "ßÙÈÊÈ"};                               // ЯЩИКИ
constexpr hub::LocalText kBack{"Back", "Íàçàä"};                                 // Назад
constexpr hub::LocalText kOpen{"Open with an ad", "Îòêğûòü çà ğåêëàìó"};  // Открыть за рекламу
constexpr hub::LocalText kDialog{"Open the box for watching an ad?",
                                 "Îòêğûòü ÿùèê çà ïğîñìîòğ ğåêëàìû?"};  // Открыть ящик за просмотр рекламы?
constexpr hub::LocalText kWatch{"Watch", "Ñìîòğåòü"};                  // Смотреть
constexpr hub::LocalText kDouble{"Double reward", "Óäâîèòü íàãğàäó"};  // Удвоить награду
constexpr hub::LocalText kHint{
    "Stop every arrow inside its green zone",
    "Îñòàíîâèòå êàæäóş ñòğåëêó â çåëåíîé çîíå"};  // Остановите каждую стрелку в зеленой зоне
constexpr hub::LocalText kStageLabel{"Lvl.", "Óğ."};  // Ур.
constexpr hub::LocalText kEarn{"From stage 3 on, every 51st robot you defeat drops a box",
                               "Ñ 3-ãî ıòàïà êàæäûé 51-é ïîáåæäåííûé ğîáîò ïğèíîñèò ÿùèê"};
constexpr hub::LocalText kGot{"You got", "Âû ïîëó÷èëè"};                 // Вы получили
constexpr hub::LocalText kDoubled{"Reward doubled", "Íàãğàäà óäâîåíà"};  // Награда удвоена
constexpr hub::LocalText kBoardFull{"board full", "íåò ìåñòà"};          // нет места
constexpr hub::LocalText kLost{"Lost, board full: ", "Ïîòåğÿíî, íåò ìåñòà: "};  // Потеряно, нет места
constexpr const char* kSummaryCall = "ShowSummary";

void ShowBoxesPart(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.get()) g->SetActive(shown);
}

void PlaySound(int n) {
    if (SoundManager* sm = SoundManager::instance) sm->PlaySound(n);
}

}  // namespace

const engine::OpTable* ScreenBoxes::GetOps() const {
    static const engine::OpTable ops = {
        {"Back", engine::Op(&ScreenBoxes::Back)},
        {"Open_Dialog", engine::Op(&ScreenBoxes::Open_Dialog)},
        {"Close_Dialog", engine::Op(&ScreenBoxes::Close_Dialog)},
        {"Show_Reward", engine::Op(&ScreenBoxes::Show_Reward)},
        {"DoubleByRewarded", engine::Op(&ScreenBoxes::DoubleByRewarded)},
        {"Start_open", engine::Op(&ScreenBoxes::Start_open)},
        {"CompletedAd", engine::Op(&ScreenBoxes::CompletedAd)},
        {"DoubleCompleted", engine::Op(&ScreenBoxes::DoubleCompleted)},
        {"ErrorAd", engine::Op(&ScreenBoxes::ErrorAd)},
        {"Translate", engine::Op(&ScreenBoxes::Translate)},
    };
    return &ops;
}

void ScreenBoxes::Awake() {
    RequireGameState(*this);
}

void ScreenBoxes::Start() {
    const GameManager* gm = GM.get();
    // Awake has already asked for the Loader in this case, so there is nothing to set up.
    if (!gm) return;
    if (gm->box != 0) {
        Move();
    } else {
        ShowBoxesPart(box, false);
        ShowBoxesPart(btnOpen, false);
        if (Unlocker* u = unlocker.get()) u->gameObject().SetActive(false);
        ShowBoxesPart(txtObj, true);
        if (engine::Text* t = txt_earn.get()) t->gameObject().SetActive(true);
    }
    // Every label, the stage on the box included, in both cases: the hidden ones cost nothing.
    Translate();
    ShowBoxesPart(doubleByRewardedButton, false);
}

void ScreenBoxes::Translate() {
    const GameManager* gm = GM.get();
    if (!gm) return;
    const std::string& lang = gm->language;
    hub::SetLocalText(txt_info, kNoBoxes, lang);
    hub::SetLocalText(txt_title, kTitle, lang);
    hub::SetLocalText(txt_back, kBack, lang);
    hub::SetLocalText(txt_open, kOpen, lang);
    hub::SetLocalText(txt_dialog, kDialog, lang);
    hub::SetLocalText(txt_watch, kWatch, lang);
    hub::SetLocalText(txt_double, kDouble, lang);
    hub::SetLocalText(txt_hint, kHint, lang);
    hub::SetLocalText(txt_earn, kEarn, lang);
    for (const SummarySlot& slot : summarySlots) hub::SetLocalText(slot.lostText, kBoardFull, lang);
    // "Lvl." in any language but Russian.
    const char* stage = lang == "RU" ? kStageLabel.ru : kStageLabel.en;
    // curStage counts from 0 and the label from 1, so stage 0 reads "Lvl.1".
    hub::SetLabel(txt_level, stage + std::to_string(gm->curStage + 1));
}

// One round of bobbing takes 0.8 seconds: up for 0.4, then down for 0.4, the second tween being
// delayed until the first is over. Its completion calls Move again, which keeps the box going
// until the tweens are killed. The lambda holds a Ref and checks it, as the screen may be gone by
// then.
void ScreenBoxes::Move() {
    engine::GameObject* b = box.get();
    const engine::GameObject* up = pointUp.get();
    const engine::GameObject* down = poinDown.get();
    if (!b || !up || !down) return;
    engine::Tweens::MoveY(b, up->transform.position().y, kBobSeconds).SetEase(engine::EaseType::InOutQuad);
    engine::Ref<ScreenBoxes> self(this);
    engine::Tweens::MoveY(b, down->transform.position().y, kBobSeconds)
        .SetDelay(kBobSeconds)
        .SetEase(engine::EaseType::InOutQuad)
        .OnComplete([self] {
            if (ScreenBoxes* s = self.get()) s->Move();
        });
}

void ScreenBoxes::Scale() {
    engine::GameObject* b = box.get();
    if (!b) return;
    // The box jumps to the stretched shape at once and eases back in 0.2 seconds, well before the
    // next knock 0.5 seconds later.
    b->transform.localScale = kKnockScale;
    engine::Tweens::Scale(b, engine::Vec3{1, 1, 1}, kKnockBackSeconds);
}

void ScreenBoxes::Open_Dialog() {
    ShowBoxesPart(btnOpen, false);
    ShowBoxesPart(dialog, true);
    PlaySound(sounds::kClick2);
}

void ScreenBoxes::Close_Dialog() {
    ShowBoxesPart(btnOpen, true);
    ShowBoxesPart(dialog, false);
    PlaySound(sounds::kClick2);
}

void ScreenBoxes::Show_Reward() {
    if (MaxIntegration* ads = MaxIntegration::Instance()) {
        // The reward may come after the screen is gone (the player left during the ad).
        engine::Ref<ScreenBoxes> self(this);
        ads->ShowRewardedAd("box", [self] {
            if (ScreenBoxes* s = self.get()) s->CompletedAd();
        });
    }
    ShowBoxesPart(dialog, false);
}

void ScreenBoxes::CompletedAd() {
    Start_open();
    ShowBoxesPart(dialog, false);
}

void ScreenBoxes::Start_open() {
    // One box opens once: a second success (the ad's reward after the minigame, or the minigame
    // after the ad) while it opens or after it opened grants nothing more.
    const GameManager* gm = GM.get();
    // The running routine covers the time until the box opens, and box == 0 covers the time after,
    // since Opening clears it before granting anything.
    if (!gm || gm->box == 0 || IsRoutineRunning(kOpeningRoutine)) return;
    // Keeps Back from leaving while the knocks play; Opening releases it once the box is used up.
    isBlock = true;
    ShowBoxesPart(dialog, false);
    // Neither way to open is offered any more.
    ShowBoxesPart(btnOpen, false);
    if (Unlocker* u = unlocker.get()) u->gameObject().SetActive(false);
    StartRoutine(kOpeningRoutine, Opening());
}

engine::Routine ScreenBoxes::Opening() {
    // Ends the bobbing begun by Move, so the box knocks in place.
    if (engine::GameObject* b = box.get()) engine::Tweens::Kill(b);
    co_await engine::WaitForSeconds(kFirstKnockSeconds);
    for (int i = 0; i < kKnocks; ++i) {
        PlaySound(sounds::kItemShown);
        Scale();
        co_await engine::WaitForSeconds(kKnockSeconds);
    }
    ShowBoxesPart(boxClose, false);
    ShowBoxesPart(boxOpen, true);
    PlaySound(sounds::kItemShown);
    PlaySound(sounds::kBoxOpen);
    GameManager* gm = GM.get();
    if (!gm) co_return;
    // The box is used up here and the items are stored below with no wait in between, so the one
    // SaveData call records both together.
    gm->box = 0;
    isBlock = false;

    // A stage outside the table (a damaged save) draws from the first row.
    const size_t row = gm->curStage >= 0 && static_cast<size_t>(gm->curStage) < gm->loot_boxesArr.size()
                           ? static_cast<size_t>(gm->curStage)
                           : 0;
    const std::array<int, 10>& candidates = gm->loot_boxesArr[row];
    engine::Random& random = engine().random();
    given_.clear();
    float longest = 0;
    for (int i = 0; i < kItemsPerBox; ++i) {
        // Place, id and kind are drawn in separate statements, which fixes the order in which they
        // take random numbers. Each item is drawn independently, so a box can hold the same one
        // twice.
        const engine::Vec3 target = FlightTarget();
        const int id = candidates[static_cast<size_t>(random.Range(0, 9))];
        const int kind = arrType[static_cast<size_t>(random.Range(0, 11))];
        longest = std::max(longest, GiveItem(id, kind, target));
        // Items that found no free cell are remembered too, so doubling tries them again.
        _lastGivenItems.emplace_back(id, kind);
    }
    gm->SaveData();
    // The summary waits for the slowest icon of the batch.
    ScheduleSummary(longest, false);
    if (isDoubleRewardedActive) ShowBoxesPart(doubleByRewardedButton, true);
}

// Maps kind 0 to the helmets, 1 to the armour and 2 to the weapons. Any other kind, or no game
// state, gives nullptr, and GiveItem then counts the item as not stored.
std::array<int, 25>* ScreenBoxes::BoardOf(int kind) const {
    GameManager* gm = GM.get();
    if (!gm) return nullptr;
    switch (kind) {
        case 0:
            return &gm->helmetArr;
        case 1:
            return &gm->armorArr;
        case 2:
            return &gm->weaponArr;
        default:
            return nullptr;
    }
}

engine::Vec3 ScreenBoxes::FlightTarget() {
    // With d the height of pointCircle over the box: x up to 1.5 d either side of the middle, y from 0
    // up to d.
    const engine::GameObject* b = box.get();
    const engine::GameObject* circle = pointCircle.get();
    // With the circle at y = 2 and the box at y = -1, d is 3: x is drawn between -4.5 and 4.5 and
    // y between 0 and 3. If either object is missing, d is 0 and the target is the origin.
    const float d = b && circle ? std::fabs(hub::WorldPosition(*circle).y - hub::WorldPosition(*b).y) : 0.f;
    engine::Random& random = engine().random();
    const float x = random.Range(-1.5f * d, 1.5f * d);
    const float y = random.Range(0.f, d);
    return {x, y, 0};
}

// Stores the item first and records the outcome in given_, so a missing box or icon costs only the
// animation. Returns the flight time in seconds, or 0 when nothing flies; callers take the largest
// of these to time the summary.
float ScreenBoxes::GiveItem(int id, int kind, engine::Vec3 target) {
    std::array<int, 25>* board = BoardOf(kind);
    given_.push_back({id, kind, board && SaveNewItem(id, *board)});
    engine::GameObject* b = box.get();
    if (!b) return 0;
    const engine::Vec3 from = hub::WorldPosition(*b);
    engine::GameObject* icon = engine().Instantiate(iconTemplate, canvas.get());
    if (!icon) return 0;
    hub::SetWorldPosition(*icon, from);
    if (BonusItem* item = icon->GetComponent<BonusItem>()) item->Init(id, kind);
    // Only the height sets the time: from y = -1 to y = 2 takes 3 / 5 = 0.6 seconds. The sideways
    // part is covered in that same time, so icons going far out move faster than 5 units per
    // second.
    const float seconds = std::fabs(target.y - from.y) / kFlightSpeed;
    engine::Tweens::Move(icon, hub::ToCanvas(target), seconds);
    return seconds;
}

// Puts the id in the first cell holding -1, the mark of an empty cell; 0 is a real item id. A full
// board is left unchanged and gives false.
bool ScreenBoxes::SaveNewItem(int cid, std::array<int, 25>& arr) {
    for (int& cell : arr) {
        if (cell == -1) {
            cell = cid;
            return true;
        }
    }
    return false;
}

void ScreenBoxes::ScheduleSummary(float flightSeconds, bool doubled) {
    // At most one summary is pending: if the doubled batch is granted before the first summary
    // appears, the first is dropped and the new one takes its place.
    CancelInvoke(kSummaryCall);
    InvokeFn([this, doubled] { ShowSummary(doubled); }, flightSeconds + kSummaryDelaySeconds, kSummaryCall);
}

void ScreenBoxes::ShowSummary(bool doubled) {
    // The icons that flew are gathered into the summary instead of staying where they landed.
    if (engine::GameObject* c = canvas.get())
        for (size_t i = 0; i < c->transform.childCount(); ++i) c->transform.GetChild(i)->SetActive(false);
    const GameManager* gm = GM.get();
    const std::string lang = gm ? gm->language : "EN";
    int lost = 0;
    for (size_t i = 0; i < summarySlots.size(); ++i) {
        const SummarySlot& slot = summarySlots[i];
        engine::GameObject* root = slot.root.get();
        if (!root) continue;
        // Slots beyond the batch are hidden, so a summary with fewer items shows nothing left over
        // from an earlier one.
        root->SetActive(i < given_.size());
        if (i >= given_.size()) continue;
        const Given& g = given_[i];
        // Adds 1 for an item that was not stored. Slots without a root are skipped above and do
        // not count.
        lost += !g.stored;
        if (engine::Image* icon = slot.icon.get()) {
            if (auto* item = icon->gameObject().GetComponent<BonusItem>()) item->Init(g.id, g.kind);
            // An item that found no cell is drawn at 35 % opacity. White must be set again for
            // stored ones, because the slots are reused by the doubled summary.
            icon->color = g.stored ? engine::Color::White() : engine::Color{1, 1, 1, 0.35f};
        }
        // Item ids count from 0, so id 4 is labelled "Lvl.5".
        hub::SetLabel(slot.level,
                      (lang == "RU" ? kStageLabel.ru : kStageLabel.en) + std::to_string(g.id + 1));
        if (engine::GameObject* tag = slot.lost.get()) tag->SetActive(!g.stored);
    }
    hub::SetLocalText(txt_summary, doubled ? kDoubled : kGot, lang);
    if (engine::Text* t = txt_lost.get()) {
        t->gameObject().SetActive(lost > 0);
        hub::SetLabel(txt_lost, std::string(lang == "RU" ? kLost.ru : kLost.en) + std::to_string(lost));
    }
    ShowBoxesPart(summary, true);
}

void ScreenBoxes::DoubleByRewarded() {
    MaxIntegration* ads = MaxIntegration::Instance();
    if (!ads) return;
    engine::Ref<ScreenBoxes> self(this);
    ads->ShowRewardedAd("double_box_reward", [self] {
        if (ScreenBoxes* s = self.get()) s->DoubleCompleted();
    });
}

// Grants the remembered items once more, with the same ids and kinds but newly drawn landing
// points. GiveItem adds to given_ and not to _lastGivenItems, so the list stays unchanged while
// the loop walks it.
void ScreenBoxes::DoubleCompleted() {
    if (!_lastGivenItems.empty()) {
        ShowBoxesPart(summary, false);  // the second grant flies out, then has its own summary
        // Leaves only the second grant in the new summary and its count of lost items.
        given_.clear();
        float longest = 0;
        for (const auto& [id, kind] : _lastGivenItems)
            longest = std::max(longest, GiveItem(id, kind, FlightTarget()));
        ScheduleSummary(longest, true);
    }
    // Emptying the list makes the doubling a one-time grant: a later call finds nothing to give.
    _lastGivenItems.clear();
    ShowBoxesPart(doubleByRewardedButton, false);
    if (GameManager* gm = GM.get()) gm->SaveData();
}

void ScreenBoxes::ErrorAd() {
    if (GameManager* gm = GM.get()) gm->ShowPopInfo("Error");
}

void ScreenBoxes::Back() {
    GameManager* gm = GM.get();
    // Does nothing during an opening. Setting the flag below also makes a second press ignored
    // while the change to the map is under way.
    if (isBlock || !gm) return;
    isBlock = true;
    gm->TransitionToScene("Map", kLeaveFadeSeconds, false);
    PlaySound(sounds::kClick2);
}
