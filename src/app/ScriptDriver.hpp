#pragma once
// Runs a parsed script beside the game. The App calls Step() at every frame boundary (before each
// engine frame); commands run there, in order, until one has to wait for frames to pass:
//   - wait / wait-scene wait on loop time (unscaled, so a paused game does not stall a script);
//     wait-scene ends once the scene has arrived as a player sees it: it is the active scene, it has
//     had its first full frame since it was loaded and every object it was loaded with that is active
//     has run its Start (a pop-up its first frame shows included), and the arrival checks the game
//     registers have passed (the scene change's fade no longer covers the screen);
//   - press, tap and key let the game run the frames that see the click or the key (press: one frame,
//     tap and key: two, down and up), drag runs for its duration plus one frame;
//   - call, set, screenshot and dump take no frame.
// press, tap and drag keep a finger's rules (app/Buttons.hpp): what is covered, hidden, off the
// screen or not started yet is out of reach, and the command fails saying why.
// A failing command ends the script with Status::Failed and an error "FILE:LINE: TEXT: reason".
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Script.hpp"
#include "engine/Math.hpp"
#include "engine/Ref.hpp"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace app {

class ScriptDriver final {
public:
    enum class Status { Running, Finished, Quit, Failed };

    // Sets `field` (the text after "PREFIX.", e.g. "scrap" or "helmetArr[3]") to `value`; false with
    // `error` for an unknown field or a value of the wrong kind.
    using Setter =
        std::function<bool(const std::string& field, const std::string& value, std::string& error)>;
    // Writers for `screenshot FILE` and `dump FILE`; false with `error` on failure.
    using FileWriter = std::function<bool(const std::string& path, std::string& error)>;
    // A condition a freshly loaded scene meets before `wait-scene` sees it as arrived: "" when met,
    // else what is still pending ("its fade has not ended"), for the time-out message.
    using ArrivalCheck = std::function<std::string()>;

    ScriptDriver(engine::Engine& engine, Script script, FileWriter screenshot, FileWriter dump);

    // Runs what is due at this frame boundary.
    Status Step();
    Status status() const { return status_; }
    bool Done() const { return status_ != Status::Running; }
    const std::string& error() const { return error_; }

    // The owners of game state register their fields under a prefix ("gm" for the GameManager).
    // Process-wide, like the console commands of a debug build; a later registration replaces an
    // earlier one with the same prefix.
    static void RegisterSetter(const std::string& prefix, Setter setter);
    static void UnregisterSetter(const std::string& prefix);
    // Arrival checks by name, process-wide in the same way.
    static void RegisterArrivalCheck(const std::string& name, ArrivalCheck check);
    static void UnregisterArrivalCheck(const std::string& name);

private:
    // Runs one command; false when it failed (error_ set). May leave a wait behind.
    bool Execute(const ScriptCommand& cmd);
    bool Fail(const ScriptCommand& cmd, const std::string& reason);
    bool Blocked();  // a wait is still in progress (fails on a wait-scene timeout)
    // "" when waitScene_ has arrived, else what it still waits for.
    std::string ArrivalPending() const;
    void WaitFrames(int frames);
    void StepDrag();
    // A point of tap/drag in screen pixels; `start` points must be within a finger's reach, an end
    // point only on the screen.
    bool Locate(const ScriptPoint& p, bool start, engine::Vec2& out, std::string& error);

    static std::map<std::string, Setter>& Setters();
    static std::map<std::string, ArrivalCheck>& ArrivalChecks();

    engine::Engine& engine_;
    Script script_;
    FileWriter screenshot_, dump_;
    size_t next_ = 0;
    Status status_ = Status::Running;
    std::string error_;

    // The last scene load: its frame and the objects there were then (shared with the engine's load
    // callback, which may outlive this driver).
    struct SceneLoad {
        uint64_t frame = 0;
        std::vector<engine::Ref<engine::GameObject>> objects;
    };
    static void Record(SceneLoad& load, const engine::Engine& engine);
    std::shared_ptr<SceneLoad> sceneLoad_;

    // The wait in progress, at most one kind at a time.
    double waitUntil_ = -1;     // loop time (s) a `wait` ends at
    uint64_t resumeFrame_ = 0;  // frame count input commands wait for
    std::string waitScene_;     // scene a `wait-scene` waits for
    double sceneDeadline_ = 0;  // loop time (s) the wait-scene fails at
    const ScriptCommand* waitingCmd_ = nullptr;

    struct Drag {
        bool active = false;
        engine::Vec2 from, to;
        double start = 0, seconds = 0;  // loop time (s) at the press, duration (s)
    } drag_;
};

}  // namespace app
