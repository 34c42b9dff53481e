/*
 * Runs the screen of the three merge boards and decides when a rewarded random item is offered.
 * Start measures the slot positions once, hands them to the three panels, equips the highest ids,
 * sets the pair marks and opens a tab, in that order, because each step uses what the one before
 * it set up. Boards and equipped ids live in the game state, so the panels and this screen work on
 * the same arrays. The offer check is a routine that waits for the server's clock. Leaving the
 * screen cancels it through a shared flag, while the recording of a watched ad runs on the game
 * state and carries on.
 */
#include "screens/ScreenCraft.hpp"

#include <charconv>
#include <utility>

#include "content/SoundNumbers.hpp"
#include "core/GameManager.hpp"
#include "core/SoundManager.hpp"
#include "engine/Deadline.hpp"
#include "engine/Graphics.hpp"
#include "engine/Log.hpp"
#include "engine/MessageText.hpp"
#include "engine/Particles.hpp"
#include "engine/PrefsStore.hpp"
#include "engine/Renderer2D.hpp"
#include "engine/UI.hpp"
#include "screens/CraftPanel.hpp"
#include "screens/DinoCraft.hpp"
#include "screens/GameStateCheck.hpp"
#include "screens/NewItemCraftDialog.hpp"
#include "screens/SkillsCraft.hpp"
#include "screens/SlotGrid.hpp"
#include "services/AnalyticsServices.hpp"

namespace {

constexpr float kQuitFadeSeconds = 0.1f;
constexpr const char* kOfferRoutine = "ActivateRandomItemRewardedIfNeeded";
constexpr const char* kRecordRoutine = "UpdateLastRandomItemAdTime";
constexpr const char* kCanceledMessage = "the craft screen was left before the server answered";

// The tab pictures for each open tab: helmet, armour and weapon buttons.
struct TabPictures {
    const char* type;
    const char* helmet;
    const char* armor;
    const char* weapon;
};
// One row per tab, with exactly one picture "on" in each. OpenTab ignores a type that has no row
// here, so a new kind needs its own.
constexpr TabPictures kTabs[] = {
    {craft::kHelmet, "UI/BtnHelmet_on", "UI/BtnArmor_off", "UI/BtnWeapon_off"},
    {craft::kArmor, "UI/BtnHelmet_off", "UI/BtnArmor_on", "UI/BtnWeapon_off"},
    {craft::kWeapon, "UI/BtnHelmet_off", "UI/BtnArmor_off", "UI/BtnWeapon_on"},
};

// A whole decimal number, nothing else; false for anything else (signs, blanks, overflow).
bool ParseUnsigned(const std::string& text, uint32_t& out) {
    // from_chars stops at the first character it can't use, so the end must be compared as well:
    // "12x" is refused although 12 has already been written to `out`. Callers may use `out` only
    // after true. "4294967296" is refused as too big for 32 bits.
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// The signed counterpart of ParseUnsigned: "-5" is accepted here, while "+5", " 5" and "5s" are
// not.
bool ParseCraftInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

void SetPicture(const engine::Ref<engine::Image>& image, const char* path) {
    if (engine::Image* img = image.get()) img->sprite = engine::Resources::Get().LoadSprite(path);
}

}  // namespace

const engine::OpTable* ScreenCraft::GetOps() const {
    // Built on the first call and shared by every instance, so the returned pointer stays valid
    // for the rest of the run.
    static const engine::OpTable ops = {
        {"Open_Helmet", engine::Op(&ScreenCraft::Open_Helmet)},
        {"Open_Armor", engine::Op(&ScreenCraft::Open_Armor)},
        {"Open_Weapon", engine::Op(&ScreenCraft::Open_Weapon)},
        {"Sort", engine::Op(&ScreenCraft::Sort)},
        {"Quit", engine::Op(&ScreenCraft::Quit)},
        {"ChangeImg", engine::Op(&ScreenCraft::ChangeImg)},
        {"FindMaxItemId", engine::Op(&ScreenCraft::FindMaxItemId)},
        {"DisableRewardItems", engine::Op(&ScreenCraft::DisableRewardItems)},
    };
    return &ops;
}

// Gives nullptr both without a main camera and when that camera carries no such component, so
// callers have to test the result.
ScreenCraft* ScreenCraft::OnMainCamera() {
    engine::Camera* cam = engine::Camera::main();
    return cam ? cam->gameObject().GetComponent<ScreenCraft>() : nullptr;
}

void ScreenCraft::Awake() {
    RequireGameState(*this);
    // A value that is not a whole number keeps the default.
    randomItemAdCooldownSeconds = kDefaultCooldownSeconds;
    const std::string remote = engine().Sys<AnalyticsServices>().RemoteConfigValue(
        kCooldownKey, std::to_string(kDefaultCooldownSeconds));
    int seconds = 0;
    // `seconds` is taken over only after a full parse: "240" sets 240, while "240s" leaves the 180
    // set above.
    if (ParseCraftInt(remote, seconds)) randomItemAdCooldownSeconds = seconds;
}

void ScreenCraft::Start() {
    SM = SoundManager::instance;
    GameManager* gm = GM.get();
    // Without a game state the boards stay unbuilt and no offer check starts.
    if (!gm) return;
    engine().SetTimeScale(1);
    gm->isTouch = false;
    // Has to come before FindMaxItemId below, which may make the dinosaur jump and change its
    // skin.
    if (DinoCraft* d = dino.get()) d->Init();

    // The slots as the placeholders lie (laid out since the scene was built), measured once with
    // their layout switched off.
    if (engine::GameObject* base = basefield.get()) {
        if (auto* grid = base->GetComponent<SlotGrid>()) grid->SetEnabled(false);
        for (int k = 0; k < craft::kSlots; ++k)
            if (engine::GameObject* slot = base->transform.GetChild(static_cast<size_t>(k)))
                local_posXY[k] = slot->transform.localPosition;
    }
    // Each panel gets the pointer-to-member of its board together with the slot positions, so this
    // must follow the measuring above; positions not yet measured would still be zero.
    for (const char* type : craft::kTypes)
        if (CraftPanel* p = Panel(type)) p->Init(craft::KindOf(type)->arr, type, local_posXY);

    // Equips anything better that reached a board since the last visit, such as an item out of a
    // box, before the tab is shown.
    FindMaxItemId();
    for (const char* type : craft::kTypes) FindDoubles(type);

    gm->localstate = CraftState::Normal;
    if (NewItemCraftDialog* d = craftDialog.get()) d->gameObject().SetActive(false);
    Translate();

    if (selectType.empty()) selectType = craft::kHelmet;
    OpenTab(selectType, false);

    // The token shares its flag with cancellation_, so a later Cancel() is seen by the routine
    // that is already running.
    StartRoutine(kOfferRoutine, ActivateRandomItemRewardedIfNeeded(cancellation_.Token()));
}

void ScreenCraft::OnApplicationQuit() {
    GameManager* gm = GM.get();
    // isBlock means Quit has already saved, so a run that ends during the fade to the map isn't
    // saved a second time.
    if (!isBlock && gm) gm->SaveData();
}

void ScreenCraft::OnDestroy() {
    cancellation_.Cancel();
    // The check dies with the screen; a pending one still says that it was cancelled.
    if (offerPending_) {
        offerPending_ = false;
        if (offerAnswer_) offerAnswer_->Cancel();
        LogCanceled();
    }
}

// ---------------------------------------------------------------- tabs

engine::GameObject* ScreenCraft::Field(const std::string& type) const {
    if (type == craft::kHelmet) return helmet_field.get();
    if (type == craft::kArmor) return armor_field.get();
    if (type == craft::kWeapon) return weapon_field.get();
    return nullptr;
}

CraftPanel* ScreenCraft::Panel(const std::string& type) const {
    engine::GameObject* field = Field(type);
    return field ? field->GetComponent<CraftPanel>() : nullptr;
}

CraftPanel* ScreenCraft::VisiblePanel() const {
    // Relies on OpenTab leaving a single board active; the first active one in the order of kTypes
    // is taken.
    for (const char* type : craft::kTypes)
        if (engine::GameObject* f = Field(type); f && f->activeInHierarchy())
            return f->GetComponent<CraftPanel>();
    return nullptr;
}

void ScreenCraft::OpenTab(const std::string& type, bool withSound) {
    const TabPictures* tab = nullptr;
    for (const TabPictures& t : kTabs)
        if (type == t.type) tab = &t;
    // An unknown type returns before the sound and before any change, so the open tab stays as it
    // was.
    if (!tab) return;
    if (withSound)
        if (SoundManager* sm = SoundManager::instance) sm->PlaySound(sounds::kClick);
    // Start passes selectType itself as `type`, so this assignment writes to the string being
    // compared. The text is equal to the old one, and the comparison below still holds.
    selectType = tab->type;
    for (const char* t : craft::kTypes)
        if (engine::GameObject* f = Field(t)) f->SetActive(type == t);
    SetPicture(btnSprite_1, tab->helmet);
    SetPicture(btnSprite_2, tab->armor);
    SetPicture(btnSprite_3, tab->weapon);
}

void ScreenCraft::Open_Helmet(bool withSound) {
    OpenTab(craft::kHelmet, withSound);
}
void ScreenCraft::Open_Armor(bool withSound) {
    OpenTab(craft::kArmor, withSound);
}
void ScreenCraft::Open_Weapon(bool withSound) {
    OpenTab(craft::kWeapon, withSound);
}

// ---------------------------------------------------------------- equipping and marks

void ScreenCraft::FindMaxItemId() {
    GameManager* gm = GM.get();
    if (!gm) return;
    for (int k = 0; k < craft::kSlots; ++k) {
        for (const char* type : craft::kTypes) {
            const craft::Kind* kind = craft::KindOf(type);
            const int value = (gm->*kind->arr)[k];
            int& equipped = gm->*kind->equipped;
            // Equal or lower ids are skipped, so selling or merging away the best item never
            // unequips it. With 3 equipped and a board holding 2, 5, 4, the 5 is equipped, the
            // dinosaur jumps once, and the 4 changes nothing.
            if (value <= equipped) continue;
            equipped = value;
            if (DinoCraft* d = dino.get()) {
                d->Jump();
                d->ChangeSkin();
            }
        }
    }
    // Placed after the loop so the spell icons match a weapon equipped in this same call; it runs
    // even when nothing changed, which also fills the icons on the first frame.
    if (SkillsCraft* s = skills.get()) s->Init(gm->weapon_id);
}

void ScreenCraft::FindDoubles(const std::string& type) {
    GameManager* gm = GM.get();
    const craft::Kind* kind = craft::KindOf(type);
    if (!gm || !kind) return;
    // Unknown types have already returned on the null kind, so the last branch stands for the
    // weapon mark.
    engine::GameObject* mark = type == craft::kHelmet  ? helmet_indic.get()
                               : type == craft::kArmor ? armor_indic.get()
                                                       : weapon_indic.get();
    if (!mark) return;
    mark->SetActive(false);
    if (craft::HasDoubles(gm->*kind->arr)) mark->SetActive(true);
}

// ---------------------------------------------------------------- board calls

void ScreenCraft::OpenCraftDialog(const std::string& type, int id, bool isNew) {
    if (NewItemCraftDialog* d = craftDialog.get()) d->Init(type, id, isNew);
    if (GameManager* gm = GM.get()) gm->localstate = CraftState::Dialog;
}

void ScreenCraft::CraftFx(engine::Vec3 posA) {
    if (engine::ParticleSystem* p = fx.get()) {
        // The one particle system is reused for every merge, so it has to be moved before it
        // plays.
        p->transform().SetPosition(posA);
        p->Play();
    }
}

void ScreenCraft::ChestFx(engine::Vec3 posA) {
    if (engine::ParticleSystem* p = chestFx.get()) {
        p->transform().SetPosition(posA);
        p->Play();
    }
}

void ScreenCraft::DisableRewardItems() {
    // Covers the hidden boards too, since EnableRewardItems puts the offer on all three.
    for (const char* type : craft::kTypes)
        if (CraftPanel* p = Panel(type)) p->DisableRandomRewardItem();
}

void ScreenCraft::EnableRewardItems() {
    for (const char* type : craft::kTypes)
        if (CraftPanel* p = Panel(type)) p->EnableRandomRewardItem();
}

// ---------------------------------------------------------------- buttons

void ScreenCraft::Sort() {
    if (SoundManager* sm = SoundManager::instance) sm->PlaySound(sounds::kClick2);
    // Only the board of the open tab is sorted; the other two keep their order.
    if (CraftPanel* p = Panel(selectType)) p->Sort();
}

void ScreenCraft::Quit() {
    GameManager* gm = GM.get();
    if (isBlock || !gm) return;
    // Set before anything else, so a second press can neither save again nor start another
    // transition.
    isBlock = true;
    gm->SaveData();
    if (SoundManager* sm = SoundManager::instance) sm->PlaySound(sounds::kClick2);
    // The flag goes up before the answer is cancelled. The woken check tests the token first;
    // without it, a failed answer would look like an unreachable server and the check would go on
    // with the device's clock.
    cancellation_.Cancel();
    // Lets the check stop at once instead of waiting out the server.
    if (offerAnswer_) offerAnswer_->Cancel();
    gm->TransitionToScene("Map", kQuitFadeSeconds, false);
}

void ScreenCraft::ChangeImg() {
    if (DinoCraft* d = dino.get()) d->ChangeSkin();
}

// The screen has no texts of its own; the dialog sets its own when it opens.
void ScreenCraft::Translate() {}

// ---------------------------------------------------------------- the random-item offer

void ScreenCraft::LogCanceled() {
    engine::Debug::Log(std::string(kCanceledLine) + kCanceledMessage);
}

engine::Routine ScreenCraft::ActivateRandomItemRewardedIfNeeded(CancellationToken cancellationToken) {
    engine::PrefsStore& prefs = engine().prefs();
    // Nothing was ever saved: every save writes the key, "0" until an ad is recorded.
    if (!prefs.HasKey(kLastAdKey)) {
        EnableRewardItems();
        co_return;
    }
    // Both times are read before the wait, because it isn't known yet which clock will answer.
    const std::string lastTime = prefs.GetString(kLastAdKey, "0");
    const std::string localLastTime = prefs.GetString(kLastAdLocalKey, "0");
    if (cancellationToken.IsCancellationRequested()) {
        LogCanceled();
        co_return;
    }

    std::shared_ptr<TimeAnswer> answer = clocks.serverNow ? clocks.serverNow() : nullptr;
    offerAnswer_ = answer;
    offerPending_ = true;
    // With no server clock there is nothing to wait for, and the check goes straight on to the
    // device's clock.
    if (answer) co_await engine::WaitFor(answer);
    offerPending_ = false;
    offerAnswer_ = nullptr;
    if (cancellationToken.IsCancellationRequested()) {
        LogCanceled();
        co_return;
    }

    uint32_t now = 0;
    bool useLocalTime = false;
    if (answer && answer->ok()) {
        now = answer->value();
    } else {
        now = clocks.deviceNow ? clocks.deviceNow() : 0;
        useLocalTime = true;
    }
    uint32_t last = 0;
    // The two clocks may disagree, so a reading is compared only with the time stored from the
    // same clock.
    const std::string& stored = useLocalTime ? localLastTime : lastTime;
    if (!ParseUnsigned(stored, last)) {
        engine::Debug::LogError(std::string("Craft: the stored random-item ad time under '") +
                                (useLocalTime ? kLastAdLocalKey : kLastAdKey) + "' is not a number: '" +
                                engine::ClipForMessage(stored) + "'; no random item this time");
        co_return;
    }
    // Whole seconds of that clock. One that went back (or a server answer of 0) allows the offer too.
    engine::Deadline cooldown;
    cooldown.Start(last, randomItemAdCooldownSeconds);
    // With a cool-down of 180 and a stored time of 1000, a clock at 1100 brings no offer and one
    // at 1200 does. One at 900 has gone back and brings it too; otherwise a clock set wrongly
    // ahead could block the offer for a long time.
    const bool allowed = now < last || cooldown.IsDue(now);
    if (allowed) EnableRewardItems();
}

void ScreenCraft::UpdateLastRandomItemAdTime() {
    GameManager* gm = GM.get();
    std::shared_ptr<TimeAnswer> answer = clocks.serverNow ? clocks.serverNow() : nullptr;
    if (!gm || !answer) return;
    // The routine is static and gets the answer and the device clock as its own arguments, because
    // this screen and its `clocks` may be gone when it resumes.
    gm->StartRoutine(kRecordRoutine, RecordRandomItemAdTime(gm, std::move(answer), clocks.deviceNow));
}

// Runs on the game state, which outlives the screen (and so `gm` outlives the routine).
engine::Routine ScreenCraft::RecordRandomItemAdTime(GameManager* gm, std::shared_ptr<TimeAnswer> answer,
                                                    std::function<uint32_t()> deviceNow) {
    co_await engine::WaitFor(answer);
    // Without the server's time nothing is recorded: the previous times stay.
    if (!answer->ok()) co_return;
    // Both clocks are recorded at the same moment, so the next check can use either one, whichever
    // it can reach.
    gm->lastTimeWhenRandomItemAdWasShown = answer->value();
    gm->lastTimeWhenRandomItemAdWasShownLocal = deviceNow ? deviceNow() : 0;
    // The offer check reads the preferences and not these fields, so the cool-down counts for it
    // only once they are saved.
    gm->SaveData();
}

// ---------------------------------------------------------------- positions for the driver

bool ScreenCraft::SlotScreenPoint(int k, engine::Vec2& out) const {
    engine::Camera* cam = engine::Camera::main();
    CraftPanel* p = VisiblePanel();
    if (!cam || !p || k < 0 || k >= craft::kSlots) return false;
    // posXY is local to the board, so it goes through the board's transform into the world and
    // then through the camera to the screen. `out` is left untouched when the result is false.
    out = cam->WorldToScreenPoint(p->transform().TransformPoint(p->posXY[k]));
    return true;
}

bool ScreenCraft::TrashScreenPoint(engine::Vec2& out) const {
    engine::Camera* cam = engine::Camera::main();
    // Found by its name in the scene on each call, so renaming that object makes this return
    // false.
    engine::GameObject* trash = engine().Find("Trash");
    if (!cam || !trash) return false;
    out = cam->WorldToScreenPoint(trash->transform.position());
    return true;
}
