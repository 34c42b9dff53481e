#pragma once
// The state dump: one JSON object describing the running game, for tests and bug reports.
//   scene, loopTime (unscaled loop seconds), gameTime (scaled seconds), timeScale, frame,
//   gm, battle, notifications (filled by their owners through sections), prefs (the save file as it
//   is on disk), buttons (the interactable buttons within a finger's reach as
//   "Name:Component.Operation"), ui (every element within reach that answers a touch, as {name,
//   binding, x, y, w, h} in screen pixels, origin top-left), settings (secrets only as "set"/"unset"),
//   log (the last 200 lines). Texts longer than 1000 bytes are cut, with a marker giving their length.
#include <functional>
#include <string>

namespace engine {
class Engine;
}

namespace app {

class StateDump final {
public:
    // Returns the section's JSON as text ("null", "{...}", "[...]"). Kept as text so owners of game
    // state do not have to pull the JSON library into their headers.
    using Section = std::function<std::string()>;

    // Process-wide; a later registration replaces an earlier one. Until registered, "gm" and
    // "battle" dump as null and "notifications" as [].
    static void RegisterSection(const std::string& name, Section section);
    static void UnregisterSection(const std::string& name);
    // A section's text as its owner gives it, "null" when none is registered.
    static std::string SectionText(const std::string& name);

    // The dump as pretty-printed JSON text.
    static std::string Build(engine::Engine& engine);
    // Writes the dump to `path` as every output file is written (engine/OutputFile.hpp: a temporary
    // file and a rename, so a reader never sees half a dump, or in place behind an open descriptor).
    // False with `error` on failure (nothing is left behind then).
    static bool Write(engine::Engine& engine, const std::string& path, std::string& error);
};

// A float as the shortest decimal that reads back as the same float (0.1f dumps as 0.1, not
// 0.10000000149011612).
double ShortestDouble(float f);

}  // namespace app
