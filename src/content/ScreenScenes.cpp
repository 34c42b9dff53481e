// The scenes after the loader. For now each is a plain screen: a camera, a canvas with a safe-area
// panel, a title naming the scene and the buttons that lead on; the screens' real content replaces
// these layouts as it is built.
#include "content/MapPanels.hpp"
#include "content/Scenes.hpp"
#include "content/ScreenLayout.hpp"
#include "screens/ScreenBoxes.hpp"
#include "screens/ScreenCraft.hpp"
#include "screens/ScreenCredits.hpp"
#include "screens/ScreenIntro.hpp"
#include "screens/ScreenMap.hpp"
#include "screens/ScreenSettings.hpp"
#include "screens/ScreenUpgrade.hpp"

namespace content {

namespace {

using engine::GameObject;

constexpr engine::Vec2 kBottomLeft{0, 0};
constexpr engine::Vec2 kBackOffset{50, 50};  // from the safe area's bottom-left corner
constexpr engine::Vec2 kBackSize{360, 120};

// The way back sits in the bottom-left corner of the safe area.
engine::Button* CreateBackButton(GameObject* panel, const char* name, const char* label, const char* binding,
                                 engine::Component* screen) {
    engine::Button* b =
        layout::CreateButton(panel, name, label, binding, {0, 0}, kBackSize, layout::kQuietButton, screen);
    layout::PinTo(b, kBottomLeft, kBackOffset);
    return b;
}

// Camera with the screen's controller, and the canvas panel its content goes into.
template <class Screen>
Screen* CreateScreen(engine::Engine& e, GameObject*& panel) {
    GameObject* cam = layout::CreateCamera(e);
    auto* screen = cam->AddComponent<Screen>();
    panel = layout::CreateCanvas(e);
    return screen;
}

// A screen that only leads back to the map.
template <class Screen>
void BuildBackOnlyScene(engine::Engine& e, const char* title, const char* note, const char* buttonName,
                        const char* binding) {
    GameObject* panel = nullptr;
    auto* screen = CreateScreen<Screen>(e, panel);
    layout::CreateTitle(panel, title);
    layout::CreateLabel(panel, "Note", note, {0, 120}, {1400, 80}, 48, layout::kDimText);
    CreateBackButton(panel, buttonName, "Back", binding, screen);
}

}  // namespace

void BuildIntroScene(engine::Engine& e) {
    GameObject* panel = nullptr;
    auto* intro = CreateScreen<ScreenIntro>(e, panel);
    layout::CreateTitle(panel, "Intro");
    layout::CreateLabel(panel, "Story", "A cybernetic dinosaur wakes up...", {0, 100}, {1400, 80}, 52,
                        layout::kDimText);
    engine::Button* skip = layout::CreateButton(panel, "Skip", "Skip", "ScreenIntro.Skip", {0, -400},
                                                {440, 130}, layout::kButton, intro);
    intro->txt_skip = layout::ButtonLabel(skip);
}

void BuildMapScene(engine::Engine& e) {
    GameObject* panel = nullptr;
    auto* map = CreateScreen<ScreenMap>(e, panel);
    layout::CreateTitle(panel, "Map", {0, 420}, 96);
    map->txtStage = layout::CreateLabel(panel, "Stage", "Stage 1", {0, 290}, {900, 90}, 64);
    // The scrap count keeps to the top-right corner of the safe area.
    layout::PinTo(layout::CreateLabel(panel, "ScrapTitle", "Scrap", {0, 0}, {360, 60}, 40, layout::kDimText),
                  {1, 1}, {-40, -30});
    map->txtScrap = layout::CreateLabel(panel, "Scrap", "0", {0, 0}, {360, 70}, 60);
    layout::PinTo(map->txtScrap.get(), {1, 1}, {-40, -90});

    engine::Button* attack = layout::CreateButton(panel, "Attack", "Attack", "ScreenMap.Attack", {0, 60},
                                                  {560, 170}, layout::kAccentButton, map);
    map->txt_5 = layout::ButtonLabel(attack);
    engine::Button* craft = layout::CreateButton(panel, "Craft", "Craft", "ScreenMap.Craft", {-520, -300},
                                                 {420, 130}, layout::kButton, map);
    map->txt_1 = layout::ButtonLabel(craft);
    engine::Button* upgrade = layout::CreateButton(panel, "Upgrade", "Upgrade", "ScreenMap.Upgrade",
                                                   {0, -300}, {420, 130}, layout::kButton, map);
    map->txt_3 = layout::ButtonLabel(upgrade);
    engine::Button* boxes = layout::CreateButton(panel, "Boxes", "Boxes", "ScreenMap.Boxes", {520, -300},
                                                 {420, 130}, layout::kButton, map);
    map->txt_2 = layout::ButtonLabel(boxes);

    // The settings and credits panels over the map, and their buttons in the top-left corner.
    GameObject* canvas = panel->transform.parent();
    ScreenSettings* settings = BuildSettingsPanel(canvas);
    ScreenCredits* credits = BuildCreditsPanel(canvas);
    layout::PinTo(layout::CreateButton(panel, "Settings", "Settings", "ScreenSettings.Init", {0, 0}, {300, 110},
                                       layout::kQuietButton, settings),
                  {0, 1}, {40, -40});
    layout::PinTo(layout::CreateButton(panel, "Credits", "Credits", "ScreenCredits.Init", {0, 0}, {300, 110},
                                       layout::kQuietButton, credits),
                  {0, 1}, {370, -40});
}

void BuildCraftScene(engine::Engine& e) {
    BuildBackOnlyScene<ScreenCraft>(e, "Craft", "The merge boards come here.", "Quit", "ScreenCraft.Quit");
}

void BuildUpgradeScene(engine::Engine& e) {
    BuildBackOnlyScene<ScreenUpgrade>(e, "Upgrade", "The upgrades come here.", "Back", "ScreenUpgrade.Back");
}

void BuildBoxesScene(engine::Engine& e) {
    BuildBackOnlyScene<ScreenBoxes>(e, "Boxes", "The boxes come here.", "Back", "ScreenBoxes.Back");
}

}  // namespace content
