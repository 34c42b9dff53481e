#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/SdlWindowBackend.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"

namespace app {

namespace {

constexpr int kMinWindowWidth = 320;  // pixels: the smallest window the layouts are made for
constexpr int kMinWindowHeight = 240;
constexpr double kMaxFrameSeconds = 0.1;  // a stall (window drag, breakpoint) counts as one slow frame
constexpr double kDefaultRefreshSeconds = 1.0 / 60;  // when the display does not say
constexpr double kSnapShare = 0.1;  // frame times this close to a refresh (as a share of it) are one

class SdlBackend final : public SdlWindowBackend {
public:
    SdlBackend(engine::Engine& engine, ScreenOptions screen) : SdlWindowBackend(engine), screen_(screen) {}
    ~SdlBackend() override { Close(); }

    bool Open(std::string& error) override {
        // A click on an unfocused window is a click, as a tap on a phone would be.
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        // SIGINT/SIGTERM/SIGHUP are the driver's (app/StopSignals.hpp): all three end the run the
        // same way, in the window as headless.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // The art is painted at about the density of a large screen and drawn smaller on smaller
        // ones: filtered, not picked pixel by pixel.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        const char* asked = SDL_getenv("SDL_VIDEODRIVER");
        const bool driverChosen = asked && *asked;
#if defined(__linux__) && !defined(__ANDROID__)
        // A desktop session names its display; without one SDL would probe Wayland (which complains
        // on stderr) and settle for a window nobody sees. A console user can still pick a driver.
        if (!driverChosen && !HasEnv("DISPLAY") && !HasEnv("WAYLAND_DISPLAY")) {
            error = NoWindow("no display: DISPLAY and WAYLAND_DISPLAY are unset");
            return false;
        }
#endif
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
            error = NoWindow(SDL_GetError());
            return false;
        }
        videoUp_ = true;
        // Left to choose, SDL falls back to its offscreen driver where there is no display: a window
        // nobody sees. Only an explicit SDL_VIDEODRIVER may pick that one.
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if (!driverChosen && (driver == "offscreen" || driver == "dummy")) {
            error = NoWindow("no display found");
            return false;
        }
        const Uint32 flags = SDL_WINDOW_RESIZABLE | (screen_.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        window_ = SDL_CreateWindow("Voltrex", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screen_.width,
                                   screen_.height, flags);
        if (!window_) {
            error = NoWindow(SDL_GetError());
            return false;
        }
        SDL_SetWindowMinimumSize(window_, kMinWindowWidth, kMinWindowHeight);
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) {
            engine::Debug::LogWarning(std::string("no accelerated renderer (") + SDL_GetError() +
                                      "); drawing in software");
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!renderer_) {
            error = NoWindow(SDL_GetError());
            return false;
        }
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(renderer_, &info) == 0)
            vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        SDL_DisplayMode mode{};
        if (SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window_)), &mode) == 0 &&
            mode.refresh_rate > 0)
            refreshSeconds_ = 1.0 / mode.refresh_rate;
        engine::Debug::Log("window: video " + driver + ", renderer " + (info.name ? info.name : "?"));

        events_.UpdateScreenSize(window_, renderer_);
        OpenControllers();
        OpenLinksAndSound();
        return true;
    }

    double NextFrameSeconds() override {
        if (lastCounter_ == 0) {  // the first frame: nothing measured yet (start-up is not game time)
            lastCounter_ = SDL_GetPerformanceCounter();
            return refreshSeconds_;
        }
        // Vsync that does not block (some drivers ignore it) would let the loop spin: pace it then.
        if (!vsync_) PaceFrame();
        const uint64_t now = SDL_GetPerformanceCounter();
        double dt =
            static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
        lastCounter_ = now;
        if (dt < refreshSeconds_ / 2) vsync_ = false;  // presenting did not wait for the display
        // A frame within a tenth of the refresh is one refresh: the display shows frames at that
        // rhythm, so the game moves evenly, and a replay of it writes runs of equal frames.
        if (std::abs(dt - refreshSeconds_) < refreshSeconds_ * kSnapShare) {
            snapDebt_ += dt - refreshSeconds_;
            // The time snapped away is paid back once it adds up to a tenth of a refresh, so the
            // game's clock keeps up with the wall clock.
            if (std::abs(snapDebt_) < refreshSeconds_ * kSnapShare) return refreshSeconds_;
            // Paid in whole microseconds (the rest stays owed): short numbers in a replay.
            dt = std::round((refreshSeconds_ + snapDebt_) * 1e6) / 1e6;
            snapDebt_ -= dt - refreshSeconds_;
            return dt;
        }
        snapDebt_ = 0;
        return std::clamp(dt, 0.0, kMaxFrameSeconds);
    }

private:
    void OnEvent(const SDL_Event& e) override {
        switch (e.type) {
            case SDL_WINDOWEVENT:
                events_.OnWindowEvent(e.window, window_, renderer_);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // F11 belongs to the window, as in every desktop game; the game never sees it.
                if (e.key.keysym.sym != SDLK_F11)
                    events_.Queue(e);
                else if (e.type == SDL_KEYDOWN && !e.key.repeat)
                    SetFullscreen(!engine_.platform().fullscreen);
                break;
            case SDL_CONTROLLERDEVICEADDED:
                AddController(e.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                RemoveController(e.cdevice.which);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
                QueueButton(e.cbutton.button, true);
                break;
            case SDL_CONTROLLERBUTTONUP:
                QueueButton(e.cbutton.button, false);
                break;
            default:
                events_.Queue(e);
                break;
        }
    }

    static bool HasEnv(const char* name) {
        const char* v = SDL_getenv(name);
        return v && *v;
    }

    static std::string NoWindow(const std::string& why) {
        return "cannot open a window (" + why + "); use --headless to run without a display";
    }

    void Close() {
        for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
        controllers_.clear();
        if (controllersUp_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        controllersUp_ = false;
        CloseWindow();
    }

    // Controllers are optional: without the subsystem (no device support) the game runs on. SDL
    // reports the pads already plugged in as added devices at the next poll.
    void OpenControllers() {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            engine::Debug::Log(std::string("no game controller support: ") + SDL_GetError());
            return;
        }
        controllersUp_ = true;
    }

    void AddController(int deviceIndex) {
        if (!controllersUp_ || !SDL_IsGameController(deviceIndex)) return;
        SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
        if (!c) return;
        if (std::find(controllers_.begin(), controllers_.end(), c) == controllers_.end()) {
            controllers_.push_back(c);
            const char* name = SDL_GameControllerName(c);
            engine::Debug::Log(std::string("game controller: ") + (name ? name : "unnamed"));
        } else {
            SDL_GameControllerClose(c);  // opened twice: keep one reference
        }
    }

    void RemoveController(SDL_JoystickID id) {
        for (auto it = controllers_.begin(); it != controllers_.end(); ++it) {
            if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) != id) continue;
            SDL_GameControllerClose(*it);
            controllers_.erase(it);
            return;
        }
    }

    void QueueButton(Uint8 button, bool down) {
        struct Pad {
            Uint8 sdl;
            engine::GamepadButton button;
        };
        static constexpr Pad kPad[] = {{SDL_CONTROLLER_BUTTON_A, engine::GamepadButton::A},
                                       {SDL_CONTROLLER_BUTTON_B, engine::GamepadButton::B},
                                       {SDL_CONTROLLER_BUTTON_X, engine::GamepadButton::X},
                                       {SDL_CONTROLLER_BUTTON_Y, engine::GamepadButton::Y},
                                       {SDL_CONTROLLER_BUTTON_START, engine::GamepadButton::Start},
                                       {SDL_CONTROLLER_BUTTON_BACK, engine::GamepadButton::Back}};
        for (const Pad& p : kPad)
            if (p.sdl == button) engine_.input().QueueGamepadButton(p.button, down);
    }

    // Sleeps off the rest of one display refresh since the last frame began.
    void PaceFrame() {
        const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - lastCounter_) / freq;
        if (spent < refreshSeconds_) SDL_Delay(static_cast<Uint32>((refreshSeconds_ - spent) * 1000));
    }

    ScreenOptions screen_;                          // the size and mode the window opens with
    std::vector<SDL_GameController*> controllers_;  // open pads
    bool controllersUp_ = false;
    bool vsync_ = false;  // presenting waits for the display's refresh
    uint64_t lastCounter_ = 0;
    double snapDebt_ = 0;  // seconds measured but not yet given to the game by snapping
    double refreshSeconds_ = kDefaultRefreshSeconds;  // one display refresh
};

}  // namespace

std::unique_ptr<Backend> MakeSdlBackend(engine::Engine& engine, ScreenOptions screen) {
    return std::make_unique<SdlBackend>(engine, screen);
}

}  // namespace app
