#pragma once
// The panels the map opens over itself: settings (with the reset dialog) and credits. The map's
// builder calls these after building its own content, so the panels lie over it, and points its
// settings and credits buttons (bindings ScreenSettings.Init, ScreenCredits.Init) at the screens
// they return.
namespace engine {
class GameObject;
}
class ScreenSettings;
class ScreenCredits;

namespace content {

// "ScreenSettings" (the component, on an object of its own) with "SettingsPanel" and "ResetPanel"
// under `canvas`, both hidden: titles, a slider between - and + for music and for sound, the two
// languages, the reset button and a close button; the dialog's question, "Yes", "No" and close.
ScreenSettings* BuildSettingsPanel(engine::GameObject* canvas);

// "ScreenCredits" with "CreditsPanel" under `canvas`, hidden: the title, the publisher line and
// logo, four link buttons, the six-digit lock with its check button, the developer panel (god
// mode with its on and off marks, scrap, box; hidden until unlocked) and a close button.
ScreenCredits* BuildCreditsPanel(engine::GameObject* canvas);

}  // namespace content
