// The screens still waiting for their content ("Craft"): a camera, a canvas with a safe-area panel, a
// title naming the scene and the buttons that lead on. The other scenes have files of their own
// (MapScene.cpp, IntroScene.cpp, UpgradeScene.cpp, BoxesScene.cpp, BattleScene.cpp, FinalScene.cpp).
#include "content/Scenes.hpp"
#include "content/ScreenLayout.hpp"
#include "screens/ScreenCraft.hpp"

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

void BuildCraftScene(engine::Engine& e) {
    BuildBackOnlyScene<ScreenCraft>(e, "Craft", "The merge boards come here.", "Quit", "ScreenCraft.Quit");
}

}  // namespace content
