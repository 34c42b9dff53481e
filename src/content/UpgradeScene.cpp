// "Upgrade": ten rows in two columns (punch and speed attack on top, then the spells), the title and
// the back button along the top with the scrap count, and the pop-up that offers scrap for an ad.
#include <cstdio>
#include <string>

#include "content/EffectTemplates.hpp"
#include "content/HubArt.hpp"
#include "content/PlayerArt.hpp"
#include "content/Scenes.hpp"
#include "content/ScreenLayout.hpp"
#include "core/ArtPaths.hpp"
#include "core/GameManager.hpp"
#include "engine/UI.hpp"
#include "screens/ScreenUpgrade.hpp"
#include "screens/UpgradeField.hpp"
#include "services/RewardedButton.hpp"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Two columns of 640 units with 20 between them: 70 units stay free at either side of a 4:3 screen.
constexpr Vec2 kRowSize{640, 150};
constexpr float kColumnX = 330;    // centres of the two columns, either side of the middle
constexpr float kFirstRowY = 300;  // centre of the top line of rows
constexpr float kRowStep = 164;    // from one line of rows to the next
constexpr Vec2 kBuyButtonSize{170, 110};
constexpr float kUpgradeSceneIconX = -250, kTextX = -22, kBuyX = 228;  // from the row's centre
constexpr Vec2 kTextSize{300, 140};
constexpr float kNameY = 26, kNameHeight = 96;  // from the texts' centre
constexpr float kLevelY = -50, kLevelHeight = 50;
// The title between the Back button and the scrap count, on the narrowest screen too.
constexpr Vec2 kTitleSize{600, 100};
constexpr int kRewardScrap = 300;  // scrap the pop-up's ad grants

const Color kCanBuy = Color::Rgb(54, 160, 84);
const Color kCannotBuy = Color::Rgb(84, 90, 104);
const Color kLockedRow = Color::Rgb(150, 156, 170);  // tints the row's recess darker

UpgradeField* BuildRow(GameObject* panel, int k) {
    const Vec2 centre{k % 2 == 0 ? -kColumnX : kColumnX, kFirstRowY - kRowStep * static_cast<float>(k / 2)};
    engine::Image* row = layout::CreateWell(panel, "Row_" + std::to_string(k), centre, kRowSize);
    GameObject* go = &row->gameObject();
    auto* field = go->AddComponent<UpgradeField>();
    field->id = k;
    field->colorArr = {kCanBuy, kCannotBuy};

    const std::string icon = ::art::SpellIcon(::art::SpellIconName(k + 1, true));
    field->Icon = &layout::CreatePicture(go, "Icon", icon, {kUpgradeSceneIconX, 0}, {120, 120})->gameObject();

    GameObject* texts = &engine::UI::CreateRect(go, "Txt", {kTextX, 0}, kTextSize)->gameObject();
    // The name takes two lines when one is too short ("Plasma spike" in Russian), the level the rest.
    engine::Text* title = layout::CreateLabel(texts, "Name", "", {0, kNameY}, {kTextSize.x, kNameHeight}, 44);
    title->alignment = engine::TextAnchor::MiddleLeft;
    layout::Fit(title);
    layout::Shadow(title);
    field->txt_title = title;
    engine::Text* level = layout::CreateLabel(texts, "Level", "", {0, kLevelY}, {kTextSize.x, kLevelHeight},
                                              layout::kMinMenuFont + 1, layout::kDimText);
    level->alignment = engine::TextAnchor::MiddleLeft;
    layout::Fit(level);
    field->txt_level = level;
    field->Txt = texts;

    // The buy button, named after the entry so a script can tell the ten apart.
    engine::Button* buy = layout::CreateButton(go, "Upgrade_" + std::to_string(k), "", "UpgradeField.Buy",
                                               {kBuyX, 0}, kBuyButtonSize, kCannotBuy, field);
    GameObject* btn = &buy->gameObject();
    layout::CreatePicture(btn, "ScrapIcon", "Scrap_1", {-52, 0}, {48, 48}, Color::Rgb(236, 240, 248));
    field->txt_price = layout::CreateLabel(btn, "Price", "", {30, 4}, {100, 70}, 44);
    layout::Fit(field->txt_price.get());
    layout::Shadow(field->txt_price.get());
    field->Btn = btn;
    field->btnImg = btn->GetComponent<engine::Image>();

    engine::Image* none = layout::CreateWell(go, "None", {0, 0}, kRowSize, kLockedRow);
    layout::CreatePicture(&none->gameObject(), "Lock", "Hub/Lock", {0, 0}, {96, 96});
    none->gameObject().SetActive(false);
    field->None = &none->gameObject();
    return field;
}

// The offer of scrap for an ad: the watch button grants it, the cross closes the pop-up.
void BuildRewardedPopUp(GameObject* canvas, ScreenUpgrade& screen) {
    layout::Overlay overlay = layout::CreateOverlay(canvas, "RewardedPopUp", {1000, 560});
    screen.rewardedPopUp = overlay.root;
    screen.txt_popTitle = layout::CreateLabel(overlay.panel, "Title", "", {0, 190}, {860, 90}, 64);
    layout::Shadow(screen.txt_popTitle.get());
    screen.txt_popText =
        layout::CreateLabel(overlay.panel, "Text", "", {0, 40}, {860, 150}, 46, layout::kDimText);

    engine::Button* watch = layout::CreateButton(overlay.panel, "WatchAd", "", "RewardedButton.WatchAd",
                                                 {0, -170}, {460, 130}, layout::kAccentButton);
    auto* rewarded = watch->gameObject().AddComponent<RewardedButton>();
    watch->target = rewarded;
    rewarded->rewardAmount = kRewardScrap;
    rewarded->toDisableWhenAd.emplace_back(overlay.root);
    engine::Ref<ScreenUpgrade> self(&screen);
    rewarded->onAdCompleteActions.emplace_back([self] {
        if (ScreenUpgrade* s = self.get()) s->Check_Prices();
    });
    layout::CreatePicture(&watch->gameObject(), "AdIcon", "Hub/Ad", {-150, 0}, {76, 76});
    screen.txt_popWatch = layout::CreateLabel(&watch->gameObject(), "Text", "", {40, 4}, {300, 90}, 52);
    layout::Fit(screen.txt_popWatch.get());
    layout::Shadow(screen.txt_popWatch.get());
    screen.rewardAmount = kRewardScrap;

    engine::Button* close =
        layout::CreateIconButton(overlay.panel, "Close", "Hub/Close", "ScreenUpgrade.SetRewardedPopUpActive",
                                 {0, 0}, {96, 96}, &screen);
    close->args.values = {"false"};
    layout::PinTo(close, {1, 1}, {-20, -20});
}

}  // namespace

void BuildUpgradeScene(engine::Engine& e) {
    RegisterHubArt(e);
    RegisterPlayerArt(e);  // the upgrades' icons are the battle buttons' ones
    RegisterEffectSprites(e);
    GameObject* cam = layout::CreateCamera(e);
    auto* screen = cam->AddComponent<ScreenUpgrade>();
    GameObject* panel = layout::CreateCanvas(e);
    GameObject* canvas = panel->transform.parent();

    screen->txt_back = layout::ButtonLabel(layout::CreateBackButton(panel, "ScreenUpgrade.Back", screen));
    screen->txt_name = layout::CreateLabel(panel, "Title", "UPGRADES", {0, 0}, kTitleSize, 80);
    layout::Fit(screen->txt_name.get());
    layout::Shadow(screen->txt_name.get());
    layout::PinTo(screen->txt_name.get(), {0.5f, 1}, {0, -30});
    screen->txt_scrap = layout::CreateScrapCounter(panel);

    for (int k = 0; k < GameManager::kSpellSlots; ++k)
        screen->fieldsArr[static_cast<size_t>(k)] = BuildRow(panel, k);
    BuildRewardedPopUp(canvas, *screen);
}

}  // namespace content
