/*
 * Plays a parsed script against the running engine, one frame boundary at a time. Step takes the
 * next command whenever Blocked finds nothing to wait for; Execute acts on the game or queues
 * input, and leaves its wait behind as a resume frame, an end time, a scene name or an active
 * drag, which Blocked looks at before the next command. Scene arrival rests on the objects
 * recorded by the engine's load callback and on checks registered process-wide. Once the status is
 * no longer Running, Step does nothing more.
 */
#include "app/ScriptDriver.hpp"

#include "app/Buttons.hpp"
#include "app/ShownText.hpp"
#include "engine/Due.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/UI.hpp"

namespace app {

namespace {
constexpr double kDefaultSceneTimeout = 30;  // seconds of loop time
constexpr double kDefaultDragSeconds = 0.3;
}  // namespace

// Built on first use, so a registration made during static initialization finds the map ready.
std::map<std::string, ScriptDriver::Setter>& ScriptDriver::Setters() {
    static std::map<std::string, Setter> setters;
    return setters;
}

std::map<std::string, ScriptDriver::ArrivalCheck>& ScriptDriver::ArrivalChecks() {
    static std::map<std::string, ArrivalCheck> checks;
    return checks;
}

void ScriptDriver::RegisterSetter(const std::string& prefix, Setter setter) {
    Setters()[prefix] = std::move(setter);
}

void ScriptDriver::UnregisterSetter(const std::string& prefix) {
    Setters().erase(prefix);
}

void ScriptDriver::RegisterArrivalCheck(const std::string& name, ArrivalCheck check) {
    ArrivalChecks()[name] = std::move(check);
}

void ScriptDriver::UnregisterArrivalCheck(const std::string& name) {
    ArrivalChecks().erase(name);
}

ScriptDriver::ScriptDriver(engine::Engine& engine, Script script, FileWriter screenshot, FileWriter dump)
    : engine_(engine),
      script_(std::move(script)),
      screenshot_(std::move(screenshot)),
      dump_(std::move(dump)),
      sceneLoad_(std::make_shared<SceneLoad>()) {
    // The scene already loaded counts as loaded now: at worst a wait-scene waits one frame more.
    Record(*sceneLoad_, engine);
    // The callback captures the record weakly and not the driver itself: once the driver is gone,
    // lock() yields null and a later scene load does nothing here.
    std::weak_ptr<SceneLoad> load = sceneLoad_;
    const engine::Engine* e = &engine;
    engine.sceneLoaded.push_back([load, e](const std::string&) {
        if (auto l = load.lock()) Record(*l, *e);
    });
}

void ScriptDriver::Record(SceneLoad& load, const engine::Engine& engine) {
    load.frame = engine.frameCount();
    // Replaces the list of the scene before. Objects created after the load are not in it, so they
    // cannot hold up a wait-scene.
    load.objects.clear();
    load.objects.reserve(engine.objects().size());
    for (const auto& go : engine.objects()) load.objects.emplace_back(go.get());
}

ScriptDriver::Status ScriptDriver::Step() {
    while (status_ == Status::Running) {
        if (Blocked()) break;
        if (status_ != Status::Running) break;  // a wait-scene timed out
        // Reached only when nothing blocks, so a wait or drag at the end of the script completes
        // before it counts as finished.
        if (next_ >= script_.commands.size()) {
            status_ = Status::Finished;
            break;
        }
        const ScriptCommand& cmd = script_.commands[next_++];
        if (!Execute(cmd)) status_ = Status::Failed;
    }
    return status_;
}

bool ScriptDriver::Fail(const ScriptCommand& cmd, const std::string& reason) {
    error_ = ScriptError(script_.file, cmd, MessageText(reason));  // a reason may quote a value
    status_ = Status::Failed;
    return false;
}

void ScriptDriver::WaitFrames(int frames) {
    // At frame count 100, WaitFrames(2) blocks while the count is 100 or 101 and lets go at 102.
    resumeFrame_ = engine_.frameCount() + static_cast<uint64_t>(frames);
}

bool ScriptDriver::Blocked() {
    const double now = engine_.unscaledTime();
    // Comes before the drag, so that the frame wait set at the press also holds back the first
    // move.
    if (engine_.frameCount() < resumeFrame_) return true;
    if (drag_.active) {
        StepDrag();
        // Blocks even on the step that ends the drag; the frame wait set there then holds the next
        // command until the release has had its frame.
        return true;
    }
    if (waitUntil_ >= 0) {
        if (!engine::IsDue(now, waitUntil_)) return true;
        waitUntil_ = -1;
    }
    if (!waitScene_.empty()) {
        // Arrival is tested before the deadline, so a scene that is ready at the very boundary
        // where its time runs out still counts as arrived.
        const std::string pending = ArrivalPending();
        if (pending.empty()) {
            waitScene_.clear();
            return false;
        }
        if (engine::IsDue(now, sceneDeadline_)) {
            Fail(*waitingCmd_, "timed out; " + pending);
            waitScene_.clear();
        }
        return true;
    }
    return false;
}

std::string ScriptDriver::ArrivalPending() const {
    const std::string& active = engine_.ActiveScene();
    // The name alone is not enough: when the active scene is loaded again, it matches while the
    // load is still pending.
    if (active != waitScene_ || engine_.SceneLoadPending()) {
        std::string why = "the scene is " + (active.empty() ? std::string("none") : "'" + active + "'");
        if (!engine_.HasScene(waitScene_)) why += " and no scene is named '" + waitScene_ + "'";
        return why;
    }
    // Loaded at the end of frame N, its objects start in frame N + 1: the first full frame.
    if (engine_.frameCount() <= sceneLoad_->frame)
        return "the scene is '" + active + "' but has not had a frame yet";
    for (const auto& ref : sceneLoad_->objects) {
        const engine::GameObject* go = ref.get();
        // Objects that are gone, being destroyed or inactive are passed over, as are disabled
        // components below; waiting for their Start could last until the time-out.
        if (!go || go->isDestroying() || !go->activeInHierarchy()) continue;
        for (const auto& c : go->components())
            if (c->enabled() && !c->hasStarted())
                return "the scene is '" + active + "' but '" + go->name + "' has not started yet";
    }
    // A check registered as an empty function counts as met. The message names the first one
    // pending, in order of the checks' names.
    for (const auto& [name, check] : ArrivalChecks())
        if (std::string why = check ? check() : ""; !why.empty())
            return "the scene is '" + active + "' but " + why;
    return "";
}

bool ScriptDriver::Locate(const ScriptPoint& p, bool start, engine::Vec2& out, std::string& error) {
    if (p.name.empty()) {
        out = {static_cast<float>(p.x), static_cast<float>(p.y)};
        return true;
    }
    return ElementCentre(engine_, p.name, start, out, error);
}

void ScriptDriver::StepDrag() {
    engine::Input& input = engine_.input();
    const double now = engine_.unscaledTime();
    // The position follows loop time, not the number of frames: going from x 10 to x 30 in 0.3 s,
    // a step at 0.15 s has k = 0.5 and x = 20. A duration of zero skips the division and ends the
    // drag at once.
    if (drag_.seconds > 0 && !engine::IsDue(now, drag_.start + drag_.seconds)) {
        const float k = static_cast<float>((now - drag_.start) / drag_.seconds);
        input.QueuePointerMove(drag_.from + (drag_.to - drag_.from) * k);
        return;
    }
    // Ends exactly on the target, however far the last interpolated move got.
    input.QueuePointerMove(drag_.to);
    input.QueuePointerUp(drag_.to);
    drag_.active = false;
    WaitFrames(1);
}

bool ScriptDriver::Execute(const ScriptCommand& cmd) {
    engine::Debug::Log("script: " + MessageText(cmd.text));
    // The parser has checked the counts, so the elements read by index below exist for each verb.
    const auto& a = cmd.args;
    const auto& n = cmd.numbers;
    engine::Input& input = engine_.input();

    if (cmd.verb == "wait") {
        waitUntil_ = engine_.unscaledTime() + n[0];
    } else if (cmd.verb == "wait-scene") {
        waitScene_ = a[0];
        sceneDeadline_ = engine_.unscaledTime() + (n.empty() ? kDefaultSceneTimeout : n[0]);
        // Points into script_.commands, which does not change while the script runs; a time-out
        // needs the command for its message.
        waitingCmd_ = &cmd;
    } else if (cmd.verb == "press") {
        std::vector<ButtonEntry> buttons = InteractableButtons(engine_);
        std::string why;
        const int index = PickButton(buttons, a[0], why);
        if (index < 0) return Fail(cmd, why);
        engine::Button* button = buttons[static_cast<size_t>(index)].button.get();
        if (!button) return Fail(cmd, "no active button");
        button->Click();
        WaitFrames(1);
    } else if (cmd.verb == "call") {
        engine::OpArgs args{{a.begin() + 1, a.end()}};
        if (!engine_.CallOperation(a[0], args)) return Fail(cmd, "no active component publishes " + a[0]);
    } else if (cmd.verb == "set") {
        const std::string& target = a[0];
        // Splits at the first dot, which the parser made sure of: gm.helmetArr[3] gives gm and
        // helmetArr[3]. `gm.` gets through the parser with an empty field and is refused below
        // without calling the setter.
        const size_t dot = target.find('.');
        const std::string prefix = target.substr(0, dot), field = target.substr(dot + 1);
        auto it = Setters().find(prefix);
        if (it == Setters().end()) return Fail(cmd, "no game state to set under '" + prefix + "'");
        std::string why;
        if (field.empty() || !it->second(field, a[1], why))
            return Fail(cmd, why.empty() ? "cannot set '" + target + "'" : why);
    } else if (cmd.verb == "key") {
        input.QueueKeyDown(a[0]);
        input.QueueKeyUp(a[0]);
        WaitFrames(2);
    } else if (cmd.verb == "tap") {
        engine::Vec2 p;
        std::string why;
        if (!Locate(cmd.points[0], true, p, why)) return Fail(cmd, why);
        input.QueuePointerMove(p);
        input.QueuePointerDown(p);
        input.QueuePointerUp(p);
        WaitFrames(2);
    } else if (cmd.verb == "drag") {
        std::string why;
        // Both points are found before the press is queued, so a bad end point fails without
        // leaving the pointer down. They are fixed from then on: an element that moves during the
        // drag is not followed.
        if (!Locate(cmd.points[0], true, drag_.from, why) || !Locate(cmd.points[1], false, drag_.to, why))
            return Fail(cmd, why);
        drag_.seconds = n.empty() ? kDefaultDragSeconds : n[0];
        drag_.start = engine_.unscaledTime();
        drag_.active = true;
        input.QueuePointerMove(drag_.from);
        input.QueuePointerDown(drag_.from);
        WaitFrames(1);  // the press gets a frame of its own before the moves begin
    } else if (cmd.verb == "screenshot" || cmd.verb == "dump") {
        std::string why;
        const FileWriter& write = cmd.verb == "dump" ? dump_ : screenshot_;
        // A writer that was not supplied and one that fails without a reason give the same
        // message.
        if (!write || !write(a[0], why)) return Fail(cmd, why.empty() ? "cannot write " + a[0] : why);
    } else if (cmd.verb == "quit") {
        // Execute still returns true, since false would make Step replace Quit with Failed.
        status_ = Status::Quit;
    } else {
        return Fail(cmd, "unknown command '" + cmd.verb + "'");
    }
    return true;
}

}  // namespace app
