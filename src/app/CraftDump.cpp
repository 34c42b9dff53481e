/*
 * Writes the visible craft board as JSON text, reading the screen's cells and points without
 * changing them. One pass over the slots fills both lists, so the same index means the same slot
 * in each.
 */
#include "app/CraftDump.hpp"

#include <nlohmann/json.hpp>

#include "core/GameManager.hpp"
#include "engine/Engine.hpp"
#include "screens/Cell.hpp"
#include "screens/CraftPanel.hpp"
#include "screens/ScreenCraft.hpp"

namespace app {

namespace {

nlohmann::ordered_json Point(engine::Vec2 p) {
    return {{"x", p.x}, {"y", p.y}};
}

}  // namespace

std::string CraftDumpJson(engine::Engine& engine) {
    // Searched in the engine being dumped (ScreenCraft::OnMainCamera reads the current one's camera).
    ScreenCraft* screen = engine.FindObjectOfType<ScreenCraft>();
    const CraftPanel* panel = screen ? screen->VisiblePanel() : nullptr;
    if (!panel) return "null";
    nlohmann::ordered_json slots = nlohmann::ordered_json::array();
    nlohmann::ordered_json cells = nlohmann::ordered_json::array();
    for (int k = 0; k < craft::kSlots; ++k) {
        engine::Vec2 p;
        // A slot without a screen point still adds a null, or the later entries would shift to
        // wrong slots.
        slots.push_back(screen->SlotScreenPoint(k, p) ? Point(p) : nlohmann::ordered_json(nullptr));
        const Cell* c = panel->cellArr[static_cast<size_t>(k)].get();
        // A cell being destroyed counts as empty; other ids, negative ones included, are written
        // as they are.
        cells.push_back(c && !c->isDestroying() ? c->id : craft::kEmptySlot);
    }
    engine::Vec2 trash;
    const GameManager* gm = GameManager::instance;
    const nlohmann::ordered_json out = {
        {"tab", ScreenCraft::selectType},
        {"localstate", gm ? NameOf(gm->localstate) : ""},
        {"slots", slots},
        {"trash", screen->TrashScreenPoint(trash) ? Point(trash) : nlohmann::ordered_json(nullptr)},
        {"cells", cells},
    };
    return out.dump();
}

}  // namespace app
