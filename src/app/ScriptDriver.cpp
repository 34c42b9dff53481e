#include "app/ScriptDriver.hpp"

#include "app/Buttons.hpp"
#include "engine/Due.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/UI.hpp"

namespace app {

namespace {
constexpr double kDefaultSceneTimeout = 30;  // seconds of loop time
constexpr double kDefaultDragSeconds = 0.3;
}  // namespace

std::map<std::string, ScriptDriver::Setter>& ScriptDriver::Setters() {
    static std::map<std::string, Setter> setters;
    return setters;
}

void ScriptDriver::RegisterSetter(const std::string& prefix, Setter setter) { Setters()[prefix] = std::move(setter); }

void ScriptDriver::UnregisterSetter(const std::string& prefix) { Setters().erase(prefix); }

ScriptDriver::ScriptDriver(engine::Engine& engine, Script script, FileWriter screenshot, FileWriter dump)
    : engine_(engine), script_(std::move(script)), screenshot_(std::move(screenshot)), dump_(std::move(dump)) {}

ScriptDriver::Status ScriptDriver::Step() {
    while (status_ == Status::Running) {
        if (Blocked()) break;
        if (status_ != Status::Running) break;  // a wait-scene timed out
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
    error_ = ScriptError(script_.file, cmd, reason);
    status_ = Status::Failed;
    return false;
}

void ScriptDriver::WaitFrames(int frames) { resumeFrame_ = engine_.frameCount() + static_cast<uint64_t>(frames); }

bool ScriptDriver::Blocked() {
    const double now = engine_.unscaledTime();
    if (engine_.frameCount() < resumeFrame_) return true;
    if (drag_.active) {
        StepDrag();
        return true;
    }
    if (waitUntil_ >= 0) {
        if (!engine::IsDue(now, waitUntil_)) return true;
        waitUntil_ = -1;
    }
    if (!waitScene_.empty()) {
        if (engine_.ActiveScene() == waitScene_ && !engine_.SceneLoadPending()) {
            waitScene_.clear();
            return false;
        }
        if (engine::IsDue(now, sceneDeadline_)) {
            std::string why = "timed out; the scene is ";
            why += engine_.ActiveScene().empty() ? "none" : "'" + engine_.ActiveScene() + "'";
            if (!engine_.HasScene(waitScene_)) why += " and no scene is named '" + waitScene_ + "'";
            Fail(*waitingCmd_, why);
            waitScene_.clear();
        }
        return true;
    }
    return false;
}

void ScriptDriver::StepDrag() {
    engine::Input& input = engine_.input();
    const double t = drag_.seconds <= 0 ? 1.0 : (engine_.unscaledTime() - drag_.start) / drag_.seconds;
    if (!engine::IsDue(t, 1.0)) {
        const float k = static_cast<float>(t);
        input.QueuePointerMove(drag_.from + (drag_.to - drag_.from) * k);
        return;
    }
    input.QueuePointerMove(drag_.to);
    input.QueuePointerUp(drag_.to);
    drag_.active = false;
    WaitFrames(1);
}

bool ScriptDriver::Execute(const ScriptCommand& cmd) {
    engine::Debug::Log("script: " + cmd.text);
    const auto& a = cmd.args;
    const auto& n = cmd.numbers;
    engine::Input& input = engine_.input();

    if (cmd.verb == "wait") {
        waitUntil_ = engine_.unscaledTime() + n[0];
    } else if (cmd.verb == "wait-scene") {
        waitScene_ = a[0];
        sceneDeadline_ = engine_.unscaledTime() + (n.empty() ? kDefaultSceneTimeout : n[0]);
        waitingCmd_ = &cmd;
    } else if (cmd.verb == "press") {
        std::vector<ButtonEntry> buttons = ActiveButtons(engine_);
        std::string why;
        int index = MatchButton(buttons, a[0], why);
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
        const engine::Vec2 p{static_cast<float>(n[0]), static_cast<float>(n[1])};
        input.QueuePointerMove(p);
        input.QueuePointerDown(p);
        input.QueuePointerUp(p);
        WaitFrames(2);
    } else if (cmd.verb == "drag") {
        drag_.from = {static_cast<float>(n[0]), static_cast<float>(n[1])};
        drag_.to = {static_cast<float>(n[2]), static_cast<float>(n[3])};
        drag_.seconds = n.size() > 4 ? n[4] : kDefaultDragSeconds;
        drag_.start = engine_.unscaledTime();
        drag_.active = true;
        input.QueuePointerMove(drag_.from);
        input.QueuePointerDown(drag_.from);
        WaitFrames(1);  // the press gets a frame of its own before the moves begin
    } else if (cmd.verb == "screenshot" || cmd.verb == "dump") {
        std::string why;
        const FileWriter& write = cmd.verb == "dump" ? dump_ : screenshot_;
        if (!write || !write(a[0], why)) return Fail(cmd, why.empty() ? "cannot write " + a[0] : why);
    } else if (cmd.verb == "quit") {
        status_ = Status::Quit;
    } else {
        return Fail(cmd, "unknown command '" + cmd.verb + "'");
    }
    return true;
}

}  // namespace app
