// The window backend of the browser build: the page's canvas. SDL draws into it with WebGL and turns
// the page's mouse, touch and key events into its own (a touch arrives as the left button, as on a
// phone), so the game gets the same input as in the desktop window. The page sizes the canvas (at the
// game's aspect, letterboxed) and SDL follows it. The browser paces the frames; sound starts with the
// first tap or key, when the browser lets the page's audio run.
#include <SDL.h>

#include <algorithm>

#include "app/SdlWindowBackend.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"

namespace app {

namespace {

constexpr int kCanvasWidth = 1280;  // CSS pixels before the page's style sizes it
constexpr int kCanvasHeight = 720;
constexpr double kWebMaxFrameSeconds = 0.1;  // a hidden tab or a stall counts as one slow frame
constexpr double kFirstFrameSeconds = 1.0 / 60;

class WebBackend final : public SdlWindowBackend {
public:
    explicit WebBackend(engine::Engine& engine) : SdlWindowBackend(engine) {}

    bool Open(std::string& error) override {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
            error = std::string("cannot use the page's canvas (") + SDL_GetError() + ")";
            return false;
        }
        videoUp_ = true;
        window_ = SDL_CreateWindow("Voltrex", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kCanvasWidth,
                                   kCanvasHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer_) {
            error = std::string("cannot draw on the page's canvas (") + SDL_GetError() + ")";
            return false;
        }
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer_, &info);
        engine::Debug::Log(std::string("window: page canvas, renderer ") + (info.name ? info.name : "?"));
        events_.UpdateScreenSize(window_, renderer_);
        engine_.SetFocus(true);
        // The browser holds the sound back until the first gesture and then lets it run by itself.
        OpenLinksAndSound();
        return true;
    }

    // The page's frame callback comes once per display refresh; its spacing is the frame time.
    double NextFrameSeconds() override {
        const uint64_t now = SDL_GetPerformanceCounter();
        if (lastCounter_ == 0) {
            lastCounter_ = now;
            return kFirstFrameSeconds;
        }
        const double dt =
            static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
        lastCounter_ = now;
        return std::clamp(dt, 0.0, kWebMaxFrameSeconds);
    }

private:
    void OnEvent(const SDL_Event& e) override {
        if (e.type == SDL_WINDOWEVENT)
            OnWindowEvent(e.window);
        else
            events_.Queue(e);
    }

    // The page also reports its canvas resized and its tab shown or hidden: a hidden tab is out of
    // focus, as a phone's game in the background is.
    void OnWindowEvent(const SDL_WindowEvent& w) {
        switch (w.event) {
            case SDL_WINDOWEVENT_RESIZED:
                events_.UpdateScreenSize(window_, renderer_);
                break;
            case SDL_WINDOWEVENT_SHOWN:
                engine_.SetFocus(true);
                break;
            case SDL_WINDOWEVENT_HIDDEN:
                engine_.SetFocus(false);
                break;
            default:
                events_.OnWindowEvent(w, window_, renderer_);
                break;
        }
    }

    uint64_t lastCounter_ = 0;
};

}  // namespace

// In the browser build the window is the page's canvas.
std::unique_ptr<Backend> MakeSdlBackend(engine::Engine& engine, ScreenOptions /*screen: the page sizes it*/) {
    return std::make_unique<WebBackend>(engine);
}

}  // namespace app
