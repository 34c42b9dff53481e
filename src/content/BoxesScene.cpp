// "Boxes": the box in the upper half, bobbing between two points, with its stage on the front; the
// unlock minigame below it (a hint and three key bars); the button that offers the ad, and in its
// place after the opening the double-reward offer; the no-box notice; the ad dialog over everything.
#include <string>

#include "content/HubArt.hpp"
#include "content/LootTemplates.hpp"
#include "content/MenuArt.hpp"
#include "content/Scenes.hpp"
#include "content/ScreenLayout.hpp"
#include "engine/UI.hpp"
#include "screens/BonusItem.hpp"
#include "screens/Key.hpp"
#include "screens/ScreenBoxes.hpp"
#include "screens/Unlocker.hpp"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// From the top down: the title (ends 130 below the top), the bobbing box, the hint, the three keys
// (108 units tall each at their scale) and the bottom button, 40 units or more from the bottom.
constexpr float kBoxY = 235;          // the box's rest height, reference units from the middle
constexpr float kBobHeight = 20;      // up and down from the rest height
constexpr float kFlightHeight = 320;  // pointCircle above the box: how far the items fly
constexpr Vec2 kBoxSize{280, 240};
constexpr float kIconSize = 100;

constexpr float kHintY = 55;
constexpr float kFirstKeyY = -60;
constexpr float kKeyStep = 116;
constexpr float kKeyScale = 2;                        // the bars are drawn twice their local size
constexpr float kBarWidth = Key::kReferenceBarWidth;  // local units
constexpr Vec2 kKeySize{kBarWidth + 24, 54};          // the key's button, local units
constexpr float kBottomButtonY = -440;

// The summary of a grant: two rows of five, in the middle of the screen where the keys were.
constexpr float kSummaryY = -120;
constexpr Vec2 kSummarySize{1240, 460};
constexpr float kSlotStep = 230;
constexpr float kSlotRowStep = 150;
constexpr float kSlotIconSize = 100;
const Color kLostColour = Color::Rgb(236, 84, 70);

const Color kKeyBack = Color::Rgb(28, 32, 44);
const Color kTrack = Color::Rgb(96, 104, 124);
const Color kWindow = Color::Rgb(74, 200, 96);

// An empty rect standing at a height, whose transform position the screen reads.
GameObject* AddPoint(GameObject* parent, const std::string& name, engine::Vec3 local) {
    GameObject* go = &engine::UI::CreateRect(parent, name, {0, 0}, {10, 10})->gameObject();
    go->transform.localPosition = local;
    return go;
}

Key* BuildKey(GameObject* parent, Unlocker& unlocker, int n) {
    engine::Button* button =
        layout::CreateButton(parent, "Key_" + std::to_string(n), "", "Key.Stop",
                             {0, kFirstKeyY - kKeyStep * static_cast<float>(n - 1)}, kKeySize, kKeyBack);
    GameObject* go = &button->gameObject();
    go->transform.localScale = {kKeyScale, kKeyScale, 1};
    auto* key = go->AddComponent<Key>();
    button->target = key;
    key->unlocker = &unlocker;

    layout::CreateWell(go, "Track", {0, 0}, {kBarWidth, 12}, kTrack);
    engine::Image* window = layout::CreatePanel(go, "Window", {0, 0}, {0, Key::kWindowHeight}, kWindow);
    window->raycastTarget = false;
    layout::UsePlate(window, "Menu/Bar", kBarBorder / kKeyScale);
    auto* line = window->gameObject().GetComponent<engine::RectTransform>();
    line->pivot = {0, 0.5f};  // the window grows to the right of its position
    key->line = line;
    key->p1 = AddPoint(go, "P1", {-kBarWidth / 2, 0, 0});
    key->p2 = AddPoint(go, "P2", {kBarWidth / 2, 0, 0});
    key->p3 = AddPoint(go, "P3", {0, 0, 0});
    key->p4 = AddPoint(go, "P4", {0, 0, 0});
    // Where the arrow stopped: a thin post taller than the arrow, so it shows around it.
    engine::Image* mark = layout::CreatePanel(go, "StopMark", {0, 0}, {6, 50}, Color::White());
    mark->raycastTarget = false;
    mark->gameObject().SetActive(false);
    key->mark = mark;
    engine::Image* arrow = layout::CreatePicture(go, "Arrow", "Hub/Arrow", {0, 0}, {18, 42});
    arrow->transform().localPosition = {0, 5, 0};
    key->arrow = &arrow->gameObject();
    key->arrowImage = arrow;
    key->bar = go->GetComponent<engine::Image>();
    return key;
}

void BuildUnlocker(GameObject* panel, ScreenBoxes& screen) {
    GameObject* go = &engine::UI::CreateRect(panel, "Unlocker", {0, 0}, {10, 10})->gameObject();
    auto* unlocker = go->AddComponent<Unlocker>();
    unlocker->screenBoxes = &screen;
    screen.unlocker = unlocker;
    screen.txt_hint = layout::CreateLabel(go, "Hint", "", {0, kHintY}, {1300, 60}, 40, layout::kDimText);
    layout::Fit(screen.txt_hint.get());
    unlocker->key_1 = BuildKey(go, *unlocker, 1);
    unlocker->key_2 = BuildKey(go, *unlocker, 2);
    unlocker->key_3 = BuildKey(go, *unlocker, 3);
}

void BuildBox(GameObject* panel, ScreenBoxes& screen) {
    screen.pointUp = AddPoint(panel, "PointUp", {0, kBoxY + kBobHeight, 0});
    screen.poinDown = AddPoint(panel, "PointDown", {0, kBoxY - kBobHeight, 0});
    screen.pointCircle = AddPoint(panel, "PointCircle", {0, kBoxY + kFlightHeight, 0});
    GameObject* box = &engine::UI::CreateRect(panel, "Box", {0, 0}, kBoxSize)->gameObject();
    box->transform.localPosition = {0, kBoxY, 0};
    screen.box = box;
    screen.boxClose =
        &layout::CreatePicture(box, "BoxClose", "Hub/BoxClosed", {0, 0}, kBoxSize)->gameObject();
    GameObject* open = &layout::CreatePicture(box, "BoxOpen", "Hub/BoxOpen", {0, 0}, kBoxSize)->gameObject();
    open->SetActive(false);
    screen.boxOpen = open;
    screen.txt_level =
        layout::CreateLabel(box, "Level", "", {0, -58}, {220, 56}, 42, Color::Rgb(255, 240, 200));
    layout::Shadow(screen.txt_level.get());
}

// A wide button with the ad picture before its label.
engine::Button* AdButton(GameObject* parent, const std::string& name, const std::string& binding,
                         Vec2 position, engine::Component& target, engine::Ref<engine::Text>& label) {
    engine::Button* b =
        layout::CreateButton(parent, name, "", binding, position, {620, 116}, layout::kAccentButton, &target);
    layout::CreatePicture(&b->gameObject(), "AdIcon", "Hub/Ad", {-250, 0}, {72, 72});
    engine::Text* text = layout::CreateLabel(&b->gameObject(), "Text", "", {40, 4}, {480, 90}, 46);
    layout::Fit(text);
    layout::Shadow(text);
    label = text;
    return b;
}

void BuildDialog(GameObject* canvas, ScreenBoxes& screen) {
    layout::Overlay overlay = layout::CreateOverlay(canvas, "Dialog", {1000, 500});
    screen.dialog = overlay.root;
    screen.txt_dialog = layout::CreateLabel(overlay.panel, "Text", "", {0, 90}, {860, 180}, 54);
    layout::Fit(screen.txt_dialog.get());
    AdButton(overlay.panel, "Watch", "ScreenBoxes.Show_Reward", {0, -120}, screen, screen.txt_watch);
    engine::Button* close = layout::CreateIconButton(overlay.panel, "Close", "Hub/Close",
                                                     "ScreenBoxes.Close_Dialog", {0, 0}, {96, 96}, &screen);
    layout::PinTo(close, {1, 1}, {-20, -20});
}

// One item of the summary: its icon, its level under it, and a "board full" tag over a lost one.
ScreenBoxes::SummarySlot BuildSummarySlot(GameObject* panel, int i) {
    const float x = kSlotStep * static_cast<float>(i % 5 - 2);
    const float y = 60 - kSlotRowStep * static_cast<float>(i / 5);
    ScreenBoxes::SummarySlot slot;
    GameObject* root =
        &engine::UI::CreateRect(panel, "Item_" + std::to_string(i), {x, y}, {200, 140})->gameObject();
    slot.root = root;
    engine::Image* icon =
        UI::CreateImage(root, "Icon", Color::White(), {0, 15}, {kSlotIconSize, kSlotIconSize});
    icon->raycastTarget = false;
    icon->preserveAspect = true;
    icon->gameObject().AddComponent<BonusItem>()->img = icon;
    slot.icon = icon;
    slot.level = layout::CreateLabel(root, "Level", "", {0, -58}, {200, 50}, layout::kMinMenuFont + 1,
                                     layout::kDimText);
    layout::Fit(slot.level.get());
    engine::Image* tag = layout::CreateWell(root, "Lost", {0, 15}, {210, 56}, kLostColour);
    slot.lost = &tag->gameObject();
    slot.lostText = layout::CreateLabel(&tag->gameObject(), "Text", "board full", {0, 0}, {200, 52},
                                        layout::kMinMenuFont + 1);
    layout::Fit(slot.lostText.get());
    layout::Shadow(slot.lostText.get());
    tag->gameObject().SetActive(false);
    return slot;
}

void BuildSummary(GameObject* panel, ScreenBoxes& screen) {
    GameObject* go = &layout::CreateWell(panel, "Summary", {0, kSummaryY}, kSummarySize)->gameObject();
    screen.summary = go;
    screen.txt_summary = layout::CreateLabel(go, "Title", "", {0, 180}, {1000, 70}, 54);
    layout::Fit(screen.txt_summary.get());
    layout::Shadow(screen.txt_summary.get());
    for (int i = 0; i < ScreenBoxes::kItemsPerBox; ++i)
        screen.summarySlots[static_cast<size_t>(i)] = BuildSummarySlot(go, i);
    screen.txt_lost =
        layout::CreateLabel(go, "Lost", "", {0, -200}, {1100, 52}, layout::kMinMenuFont + 1, kLostColour);
    layout::Fit(screen.txt_lost.get());
    go->SetActive(false);
}

// The icon of one granted item.
engine::Prefab BonusItemPrefab() {
    return {"BonusItem", [](engine::Engine& e) {
                RegisterLootSprites(e);
                GameObject* go = e.CreateObject("BonusItem");
                auto* rt = go->AddComponent<engine::RectTransform>();
                rt->sizeDelta = {kIconSize, kIconSize};
                auto* img = go->AddComponent<engine::Image>();
                img->raycastTarget = false;
                img->preserveAspect = true;
                go->AddComponent<BonusItem>()->img = img;
                return go;
            }};
}

}  // namespace

void BuildBoxesScene(engine::Engine& e) {
    RegisterHubArt(e);
    RegisterLootSprites(e);
    GameObject* cam = layout::CreateCamera(e);
    auto* screen = cam->AddComponent<ScreenBoxes>();
    GameObject* panel = layout::CreateCanvas(e);
    GameObject* canvas = panel->transform.parent();

    screen->txt_back = layout::ButtonLabel(layout::CreateBackButton(panel, "ScreenBoxes.Back", screen));
    screen->txt_title = layout::CreateLabel(panel, "Title", "BOXES", {0, 0}, {900, 100}, 80);
    layout::Shadow(screen->txt_title.get());
    layout::PinTo(screen->txt_title.get(), {0.5f, 1}, {0, -30});

    BuildBox(panel, *screen);
    BuildUnlocker(panel, *screen);
    screen->btnOpen = &AdButton(panel, "OpenDialog", "ScreenBoxes.Open_Dialog", {0, kBottomButtonY}, *screen,
                                screen->txt_open)
                           ->gameObject();
    screen->doubleByRewardedButton = &AdButton(panel, "DoubleReward", "ScreenBoxes.DoubleByRewarded",
                                               {0, kBottomButtonY}, *screen, screen->txt_double)
                                          ->gameObject();
    engine::Text* notice = layout::CreateLabel(panel, "NoBoxes", "", {0, 40}, {1300, 100}, 64);
    layout::Shadow(notice);
    screen->txt_info = notice;
    screen->txtObj = &notice->gameObject();
    notice->gameObject().SetActive(false);
    engine::Text* earn =
        layout::CreateLabel(panel, "HowToEarn", "", {0, -60}, {1400, 70}, 42, layout::kDimText);
    layout::Fit(earn);
    screen->txt_earn = earn;
    earn->gameObject().SetActive(false);
    BuildSummary(panel, *screen);

    // The icons fly over everything on the screen but the dialog.
    GameObject* items = &engine::UI::CreateRect(panel, "Items")->gameObject();
    items->GetComponent<engine::RectTransform>()->Stretch();
    screen->canvas = items;
    screen->iconTemplate = BonusItemPrefab();
    BuildDialog(canvas, *screen);
}

}  // namespace content
