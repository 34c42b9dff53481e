#include "content/PlayerHud.hpp"

#include <string>
#include <utility>

#include "content/HudArt.hpp"
#include "content/PlayerArt.hpp"
#include "content/ScreenLayout.hpp"
#include "engine/Graphics.hpp"
#include "engine/UI.hpp"
#include "player/ActionBtnBase.hpp"
#include "player/HpBar.hpp"
#include "player/Player.hpp"
#include "player/Stats.hpp"
#include "player/WeaponController.hpp"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace UI = engine::UI;

constexpr Vec2 kHpBarSize{600, 96};   // reference units
constexpr Vec2 kHpLineSize{480, 52};  // the bar inside the frame, right of the heart
constexpr float kHpLineX = 50;        // its centre, from the frame's centre
constexpr Vec2 kActionButtonSize{200, 200};
constexpr float kHudIconSize = 184;  // the round icon inside the button
constexpr float kPlayerHudMargin = 40;
constexpr float kActionButtonGap = 24;
// The key badge sits on the circle's upper-left diagonal, just outside it.
constexpr float kBadgeSize = 52;
constexpr float kBadgeOut = 18;  // reference units the badge reaches past the button's corner
const Color kHpColor = Color::Rgb(232, 58, 62);
const Color kTrailColor = Color::Rgb(255, 226, 150);

// The frame with the heart, the dark track, the light damage trail (expLine), the red line and the
// "cur/max" label over it.
HpBar* BuildHpBar(GameObject* parent) {
    engine::RectTransform* rt = UI::CreateRect(parent, "HpBar", {0, 0}, kHpBarSize);
    auto* bar = rt->gameObject().AddComponent<HpBar>();
    layout::PinTo(bar, {0, 1}, {kPlayerHudMargin, -kPlayerHudMargin});
    GameObject* go = &rt->gameObject();
    layout::CreatePicture(go, "Frame", "Hud/HpFrame", {0, 0}, kHpBarSize);
    layout::CreatePicture(go, "Heart", "Hud/Heart", {-kHpBarSize.x / 2 + 50, 0}, {62, 56});
    layout::CreatePicture(go, "Back", "Hud/BarBack", {kHpLineX, 0}, kHpLineSize);
    engine::Image* exp =
        layout::CreatePicture(go, "ExpLine", "Hud/Bar", {kHpLineX, 0}, kHpLineSize, kTrailColor);
    engine::Image* hp = layout::CreatePicture(go, "HpLine", "Hud/Bar", {kHpLineX, 0}, kHpLineSize, kHpColor);
    engine::Text* txt = layout::CreateLabel(go, "Txt", "", {kHpLineX, 2}, kHpLineSize, 40, layout::kText);
    bar->hpLine = hp;
    bar->expLine = exp;
    bar->txt = txt;
    return bar;
}

engine::Image* AddHudIcon(GameObject* parent, const char* name) {
    engine::Image* img = UI::CreateImage(parent, name, Color::White(), {0, 0}, {kHudIconSize, kHudIconSize});
    img->raycastTarget = false;
    img->preserveAspect = true;
    return img;
}

// An action button named after its action: the dark icon, the bright one that refills during a
// reload, and a round key badge outside the circle's upper-left edge.
ActionBtnBase* BuildActionButton(GameObject* parent, const std::string& action, const std::string& key,
                                 Vec2 offsetFromLowerRight) {
    engine::Image* hit = UI::CreateImage(parent, action, Color::Clear(), {0, 0}, kActionButtonSize);
    GameObject* go = &hit->gameObject();
    auto* btn = go->AddComponent<ActionBtnBase>();
    layout::PinTo(btn, {1, 0}, offsetFromLowerRight);
    btn->btnTag = action;
    btn->keyName = key;
    btn->iconOff = AddHudIcon(go, "IconOff");
    engine::Image* on = AddHudIcon(go, "IconOn");
    on->fillMethod = engine::FillMethod::Vertical;  // refills from the bottom during the reload
    btn->iconOn = on;

    engine::Image* badge = layout::CreatePicture(go, "Key", "Hud/Badge", {0, 0}, {kBadgeSize, kBadgeSize});
    layout::PinTo(badge, {0, 1}, {-kBadgeOut, kBadgeOut});
    btn->keyLabel = layout::CreateLabel(&badge->gameObject(), "KeyText", key, {0, 1},
                                        {kBadgeSize, kBadgeSize}, 34, layout::kText);

    auto* button = go->AddComponent<engine::Button>();
    button->binding = "ActionBtnBase.Action";
    button->target = btn;
    return btn;
}

void BuildStatsPanel(GameObject* parent) {
    engine::Image* panel = layout::CreatePanel(parent, "Stats", {0, 0}, {720, 640});
    GameObject* go = &panel->gameObject();
    auto* stats = go->AddComponent<Stats>();
    const std::pair<engine::Ref<engine::Text>*, const char*> rows[] = {
        {&stats->txtBullet, "Bullets: 0"},   {&stats->txtJaw, "Jaw: 0"},
        {&stats->txtPunch, "Punch: 0"},      {&stats->txt_speed, "Speed: 0"},
        {&stats->txt_spell_1, "Spell_1: 0"}, {&stats->txt_spell_2, "Spell_2: 0"},
    };
    float y = 250;
    for (const auto& [field, text] : rows) {
        engine::Text* label = layout::CreateLabel(
            go, std::string(text).substr(0, std::string(text).find(':')), text, {0, y}, {620, 70}, 50);
        label->alignment = engine::TextAnchor::MiddleLeft;
        *field = label;
        y -= 74;
    }
    layout::CreateButton(go, "Reset", "Reset", "Stats.Reset", {0, -250}, {300, 100}, layout::kQuietButton,
                         stats);
    go->SetActive(false);  // the pause screen shows it
}

}  // namespace

void BuildPlayerHud(GameObject* canvasRoot, Player* player) {
    if (!canvasRoot) return;
    RegisterPlayerArt(canvasRoot->engine());
    RegisterHudArt(canvasRoot->engine());
    HpBar* bar = BuildHpBar(canvasRoot);
    // Right to left from the corner: punch, speed attack, slot 1, slot 2 (keys 1..4).
    const float step = kActionButtonSize.x + kActionButtonGap;
    ActionBtnBase* punch =
        BuildActionButton(canvasRoot, "Punch", kPunchKey, {-kPlayerHudMargin, kPlayerHudMargin});
    ActionBtnBase* speed = BuildActionButton(canvasRoot, "SpeedAttack", kSpeedAttackKey,
                                             {-kPlayerHudMargin - step, kPlayerHudMargin});
    ActionBtnBase* slot1 = BuildActionButton(canvasRoot, "Spell_1", kSpell1Key,
                                             {-kPlayerHudMargin - 2 * step, kPlayerHudMargin});
    ActionBtnBase* slot2 = BuildActionButton(canvasRoot, "Spell_2", kSpell2Key,
                                             {-kPlayerHudMargin - 3 * step, kPlayerHudMargin});
    BuildStatsPanel(canvasRoot);
    if (player) {
        player->hpBar = bar;
        player->btn_1 = punch;
        if (WeaponController* weapon = player->weapon.get()) {
            weapon->btn_2 = speed;
            weapon->btn_3 = slot1;
            weapon->btn_4 = slot2;
        }
    }
}

}  // namespace content
