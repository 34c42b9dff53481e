/*
 * Builds the battle report's object tree under a canvas and hands its pieces to a ScreenReport
 * component, which the caller gets back on an inactive root. BuildReportScreen works from the
 * outside in: root, full-screen button, safe area, framed panel, then the panel's contents from
 * the title down to the hint. The helpers create the labels, icons and bar, and some write
 * straight into the component's fields. Only starting texts such as "0" and "0%" are set here, so
 * the results have to be filled in through those fields.
 */
#include "content/ReportScreen.hpp"

#include <memory>
#include <string>

#include "battle/ScreenReport.hpp"
#include "content/HudArt.hpp"
#include "content/LootTemplates.hpp"
#include "content/Palette.hpp"
#include "content/PanelArt.hpp"
#include "content/ScreenLayout.hpp"
#include "engine/Graphics.hpp"
#include "engine/Tween.hpp"
#include "engine/UI.hpp"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace UI = engine::UI;

constexpr Vec2 kPanelSize{1180, 880};  // reference units
// Offsets run from the panel's centre and mark the middle of each box. The icon covers -512 to
// -428, the label -400 to 120 and the value 150 to 470, so a wider box soon eats the gap of about
// 30 units beside it.
constexpr float kRowLabelX = -140, kRowValueX = 310;
constexpr Vec2 kRowLabelSize{520, 80}, kRowValueSize{320, 80};
constexpr float kIconX = -470;
constexpr Vec2 kRowIconSize{84, 84};
constexpr int kRowFont = 58;
constexpr Vec2 kLootCell{92, 92};
constexpr float kLootGap = 10;
constexpr int kLootColumns = 10;
constexpr float kHintPulseSeconds = 0.6f;

// Alpha 0.8 lets a fifth of what lies behind show through.
const Color kBackdrop{0.03f, 0.04f, 0.07f, 0.8f};
const Color kDefeatRed = Color::Rgb(236, 72, 64);
const Color kValue = Color::Rgb(250, 224, 140);

engine::Text* Label(GameObject* parent, const std::string& name, float x, float y, Vec2 size, int font,
                    Color color, engine::TextAnchor align) {
    engine::Text* t = layout::CreateLabel(parent, name, "", {x, y}, size, font, color);
    t->alignment = align;
    return t;
}

engine::Image* ReportScreenIcon(GameObject* parent, const std::string& name, float y,
                                std::shared_ptr<engine::Sprite> sprite) {
    engine::Image* img =
        UI::CreateImage(parent, name, Color::White(), {kIconX, y}, kRowIconSize, std::move(sprite));
    // Icons lie over the full-screen button, so they stay out of hit testing and leave the tap to
    // it.
    img->raycastTarget = false;
    img->preserveAspect = true;
    return img;
}

// One row: icon, label on the left, value on the right.
void Row(GameObject* panel, const char* name, float y, std::shared_ptr<engine::Sprite> icon,
         engine::Ref<engine::Text>& label, engine::Ref<engine::Text>& value) {
    ReportScreenIcon(panel, std::string(name) + "Icon", y, std::move(icon));
    // `label` and `value` are references to the report's own fields, so these assignments are what
    // connects the row to the component. The label stays empty here; only the value gets a
    // starting text.
    label = Label(panel, std::string(name) + "Txt", kRowLabelX, y, kRowLabelSize, kRowFont, layout::kText,
                  engine::TextAnchor::MiddleLeft);
    value = Label(panel, std::string(name) + "Num", kRowValueX, y, kRowValueSize, kRowFont, kValue,
                  engine::TextAnchor::MiddleRight);
    value->text = "0";
}

// Groups caption, bar and number under one object, so the whole row can be switched with a single
// SetActive. The caption ends at -190 and the frame runs from -170 to 470, level with the right
// edge of the row values.
GameObject* BuildProgressField(GameObject* panel, ScreenReport& report, float y) {
    engine::RectTransform* rt = UI::CreateRect(panel, "ProgressField", {0, y}, {kPanelSize.x - 120, 90});
    GameObject* field = &rt->gameObject();
    report.txtProgress = Label(field, "ProgressTxt", -355, 0, {330, 80}, kRowFont, layout::kText,
                               engine::TextAnchor::MiddleLeft);
    // The battle's own progress bar: its frame and its glossy line.
    layout::CreatePicture(field, "Frame", "Hud/ProgressFrame", {150, 0}, {640, 66});
    engine::Image* fill =
        layout::CreatePicture(field, "Line", "Hud/ProgressBar", {150, 0}, {616, 46}, Color::Rgb(96, 214, 92));
    fill->fillAmount = 0;
    report.line = fill;
    // Created after the bar's line so that the number is drawn on top of it.
    report.numProgress = Label(field, "ProgressNum", 150, 0, {616, 66}, layout::kMinMenuFont + 3,
                               layout::kText, engine::TextAnchor::MiddleCenter);
    layout::Shadow(report.numProgress.get());
    report.numProgress->text = "0%";
    return field;
}

// Makes one loot cell with neither parent nor sprite; whoever creates an icon from it must supply
// both.
GameObject* BuildLootIcon(engine::Engine& e) {
    GameObject* go = e.CreateObject("LootIcon");
    go->AddComponent<engine::RectTransform>()->sizeDelta = kLootCell;
    auto* img = go->AddComponent<engine::Image>();
    img->preserveAspect = true;
    img->raycastTarget = false;
    return go;
}

}  // namespace

// A null canvas gives null, before anything is registered or created.
ScreenReport* BuildReportScreen(GameObject* canvas) {
    if (!canvas) return nullptr;
    engine::Engine& e = canvas->engine();
    // Keep both registrations ahead of the first use of a "Loot/" or "Hud/" picture below.
    RegisterLootSprites(e);
    RegisterHudArt(e);
    auto& resources = e.Sys<engine::Resources>();

    engine::RectTransform* rootRect = UI::CreateRect(canvas, "ScreenReport");
    rootRect->Stretch();
    GameObject* root = &rootRect->gameObject();
    auto* report = root->AddComponent<ScreenReport>();
    report->titleColor = palette::kGoldText;
    report->defeatColor = kDefeatRed;

    // The whole screen is the button: a tap anywhere continues once the report is unlocked.
    engine::Image* backdrop = UI::CreateImage(root, "Continue", kBackdrop);
    UI::SetAnchors(backdrop->gameObject().GetComponent<engine::RectTransform>(), {0, 0}, {1, 1});
    auto* tap = backdrop->gameObject().AddComponent<engine::Button>();
    // The handler is named by text, so renaming ScreenReport's Continue means changing this string
    // too.
    tap->binding = "ScreenReport.Continue";
    tap->target = report;
    tap->pressedColor = engine::Color::White();  // a tap does not darken the whole screen

    // The safe area is a child of the backdrop: dimming and taps reach the screen's edges, while
    // the panel keeps inside the safe part.
    engine::RectTransform* safe = UI::CreateRect(&backdrop->gameObject(), "SafeArea");
    safe->Stretch();
    safe->gameObject().AddComponent<engine::SafeArea>();
    GameObject* panel = &layout::CreateFrame(&safe->gameObject(), "Panel", {0, 0}, kPanelSize)->gameObject();

    report->txtResults =
        Label(panel, "Title", 0, 360, {1000, 120}, 100, palette::kGoldText, engine::TextAnchor::MiddleCenter);
    report->txtResults->text = "RESULTS";
    layout::Shadow(report->txtResults.get());
    report->txtDefeat =
        Label(panel, "Defeat", 0, 262, {1000, 80}, 66, kDefeatRed, engine::TextAnchor::MiddleCenter);
    report->txtDefeat->gameObject().SetActive(false);

    report->progressField = BuildProgressField(panel, *report, 150);
    // Shares y = 150 with the progress field, so only one of the two may be active at a time; the
    // progress field starts as the visible one.
    report->txtKills =
        Label(panel, "Kills", 0, 150, {1000, 90}, 76, kValue, engine::TextAnchor::MiddleCenter);
    report->txtKills->gameObject().SetActive(false);

    // Rows step down by 95 units, which leaves 11 between icons 84 high.
    Row(panel, "Scrap", 45, PanelIcon("gear"), report->txtScrap, report->numScrap);
    Row(panel, "Chest", -50, resources.LoadSprite("Loot/Chest"), report->txtChest, report->numChest);
    Row(panel, "Loot", -145, resources.LoadSprite("Loot/Box"), report->txtBoxes, report->numBoxes);

    // Width is 10 * (92 + 10) = 1020, while ten cells with nine gaps need 1010, so a full row
    // fits. A shorter row stays centred: three icons take 296 units.
    engine::RectTransform* lootRect =
        UI::CreateRect(panel, "LootIcons", {0, -245}, {kLootColumns * (kLootCell.x + kLootGap), kLootCell.y});
    auto* grid = lootRect->gameObject().AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = kLootCell;
    grid->spacing = {kLootGap, kLootGap};
    grid->columns = kLootColumns;
    grid->childAlignment = engine::GridAlignment::UpperCenter;
    report->lootContainer = &lootRect->gameObject();
    // Stores the builder function, not an icon; the container starts empty.
    report->lootIcon = {"LootIcon", BuildLootIcon};

    engine::RectTransform* hintRect = UI::CreateRect(panel, "TapHint", {0, -365}, {900, 90});
    GameObject* hint = &hintRect->gameObject();
    engine::Text* hintText =
        Label(hint, "Continue", 0, 0, {900, 90}, 62, layout::kText, engine::TextAnchor::MiddleCenter);
    hintText->text = "continue";
    layout::Shadow(hintText);
    report->txtContinue = hintText;
    report->tapTxt = hint;
    hint->SetActive(false);
    // The hint breathes, so it reads as "tap to go on".
    engine::Ref<engine::Text> pulsing(hintText);
    // Alpha goes from 1 to 0.35 in 0.6 seconds and back again, without end, so one breath lasts
    // 1.2 seconds. The tween outlives this function, hence the captured Ref instead of a raw
    // pointer.
    engine::Tweens::Alpha(hint, 1, 0.35f, kHintPulseSeconds,
                          [pulsing](float a) {
                              // The Ref yields null once the text is gone, and the step is then
                              // skipped.
                              if (engine::Text* t = pulsing.get()) t->color.a = a;
                          })
        .SetLoops(-1, true)
        .SetEase(engine::EaseType::InOutSine);

    root->SetActive(false);
    return report;
}

}  // namespace content
