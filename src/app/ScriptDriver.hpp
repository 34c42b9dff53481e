#pragma once
// Runs a parsed script beside the game. The App calls Step() at every frame boundary (before each
// engine frame); commands run there, in order, until one has to wait for frames to pass:
//   - wait / wait-scene wait on loop time (unscaled, so a paused game does not stall a script);
//   - press, tap and key let the game run the frames that see the click or the key (press: one frame,
//     tap and key: two, down and up), drag runs for its duration plus one frame;
//   - call, set, screenshot and dump take no frame.
// A failing command ends the script with Status::Failed and an error "FILE:LINE: TEXT: reason".
#include <functional>
#include <map>
#include <string>

#include "app/Script.hpp"
#include "engine/Math.hpp"

namespace engine {
class Engine;
}

namespace app {

class ScriptDriver final {
public:
    enum class Status { Running, Finished, Quit, Failed };

    // Sets `field` (the text after "PREFIX.", e.g. "coins" or "helmetArr[3]") to `value`; false with
    // `error` for an unknown field or a value of the wrong kind.
    using Setter = std::function<bool(const std::string& field, const std::string& value, std::string& error)>;
    // Writers for `screenshot FILE` and `dump FILE`; false with `error` on failure.
    using FileWriter = std::function<bool(const std::string& path, std::string& error)>;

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

private:
    // Runs one command; false when it failed (error_ set). May leave a wait behind.
    bool Execute(const ScriptCommand& cmd);
    bool Fail(const ScriptCommand& cmd, const std::string& reason);
    bool Blocked();  // a wait is still in progress (fails on a wait-scene timeout)
    void WaitFrames(int frames);
    void StepDrag();

    static std::map<std::string, Setter>& Setters();

    engine::Engine& engine_;
    Script script_;
    FileWriter screenshot_, dump_;
    size_t next_ = 0;
    Status status_ = Status::Running;
    std::string error_;

    // The wait in progress, at most one kind at a time.
    double waitUntil_ = -1;          // loop time (s) a `wait` ends at
    uint64_t resumeFrame_ = 0;       // frame count input commands wait for
    std::string waitScene_;          // scene a `wait-scene` waits for
    double sceneDeadline_ = 0;       // loop time (s) the wait-scene fails at
    const ScriptCommand* waitingCmd_ = nullptr;

    struct Drag {
        bool active = false;
        engine::Vec2 from, to;
        double start = 0, seconds = 0;  // loop time (s) at the press, duration (s)
    } drag_;
};

}  // namespace app
