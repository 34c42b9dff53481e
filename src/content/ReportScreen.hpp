#pragma once
// The battle report overlay: a full-screen tap area ("Continue", binding ScreenReport.Continue) with
// a framed panel in the safe area: the title and the defeat line, the progress bar (or the kills of
// the last battle), scrap, chests and loot with their icons, and the pulsing "continue" hint.
namespace engine {
class GameObject;
}
class ScreenReport;

namespace content {

// Builds the report, hidden, as the last child of `canvas` so it covers the whole HUD.
ScreenReport* BuildReportScreen(engine::GameObject* canvas);

}  // namespace content
