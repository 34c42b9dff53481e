#include "player/ActionBtnBase.hpp"

#include "core/ArtPaths.hpp"
#include "core/GameManager.hpp"
#include "engine/Graphics.hpp"
#include "engine/UI.hpp"
#include "player/Player.hpp"

namespace {
constexpr float kTimerStep = 0.5f;  // seconds between two fills of the reload
}  // namespace

const engine::OpTable* ActionBtnBase::GetOps() const {
    static const engine::OpTable ops = {
        {"Action", engine::Op(&ActionBtnBase::Action)},
        {"StartReload", engine::Op(&ActionBtnBase::StartReload)},
        {"Reload", engine::Op(&ActionBtnBase::Reload)},
        {"Init",
         [](engine::Component& c, const engine::OpArgs& a) {
             static_cast<ActionBtnBase&>(c).Init(a.Str(0), a.Str(1), a.Float(2, 5));
         }},
    };
    return &ops;
}

void ActionBtnBase::Init(const std::string& nameOn, const std::string& nameOff, float reloadTime) {
    auto& resources = engine().Sys<engine::Resources>();
    if (auto* on = iconOn.get()) on->sprite = resources.LoadSprite(art::SpellIcon(nameOn));
    if (auto* off = iconOff.get()) off->sprite = resources.LoadSprite(art::SpellIcon(nameOff));
    maxTime = reloadTime;
}

void ActionBtnBase::Action() {
    if (!isAvaliable) return;
    GameManager* gm = GameManager::instance;
    Player* player = gm ? gm->player.get() : nullptr;
    // Without a dinosaur there is nobody to act; the button must not lock for good.
    if (!player) return;
    isAvaliable = false;
    player->AddAction(btnTag);
    if (auto* on = iconOn.get()) on->SetFillAmount(0);
    curTime = 0;
}

void ActionBtnBase::StartReload() {
    // A second start restarts the count rather than running two timers at double speed.
    StopRoutine("MyTimer");
    StartRoutine("MyTimer", MyTimer());
}

void ActionBtnBase::Reload() {
    StopRoutine("MyTimer");
    if (auto* on = iconOn.get()) on->SetFillAmount(1);
    isAvaliable = true;
}

void ActionBtnBase::Start() {
    if (auto* label = keyLabel.get()) label->text = keyName;
}

void ActionBtnBase::Update() {
    // The key is a shortcut for the finger: it acts only when a tap on the button could (not under
    // the pause screen or an ad).
    if (keyName.empty() || !engine().input().GetKeyDown(keyName)) return;
    if (engine::PointerView(engine().Sys<engine::UISystem>()).ReachOf(gameObject()).reachable()) Action();
}

engine::Routine ActionBtnBase::MyTimer() {
    // The first fill shows at once; the button unlocks maxTime seconds after the start, rounded
    // up to a whole half second.
    while (curTime < maxTime) {
        if (auto* on = iconOn.get()) on->SetFillAmount(curTime / maxTime);
        curTime += kTimerStep;
        co_await engine::WaitForSeconds(kTimerStep);
    }
    Reload();
}
