// The window backend of the browser build: the page's canvas. SDL draws into it with WebGL and turns
// the page's mouse, touch and key events into its own (a touch arrives as the left button, as on a
// phone), so the game gets the same input as in the desktop window. The page sizes the canvas (at the
// game's aspect, letterboxed) and SDL follows it. The browser paces the frames; sound starts with the
// first tap or key, when the browser lets the page's audio run.
#include <SDL.h>

#include <algorithm>

#include "app/Backend.hpp"
#include "engine/Audio.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Renderer2D.hpp"

namespace app {

namespace {

constexpr int kCanvasWidth = 1280;  // CSS pixels before the page's style sizes it
constexpr int kCanvasHeight = 720;
constexpr double kMaxFrameSeconds = 0.1;  // a hidden tab or a stall counts as one slow frame
constexpr double kFirstFrameSeconds = 1.0 / 60;

class WebBackend final : public Backend {
public:
    explicit WebBackend(engine::Engine& engine) : engine_(engine) {}
    ~WebBackend() override { Close(); }
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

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
        UpdateScreenSize();
        engine_.SetFocus(true);
        engine_.openUrl = [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; };
        // The browser holds the sound back until the first gesture and then lets it run by itself.
        audioOpen_ = engine_.Sys<engine::AudioSystem>().OpenDevice();
        return true;
    }

    bool PollEvents() override {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    quit_ = true;
                    break;  // the page is being closed
                case SDL_WINDOWEVENT:
                    OnWindowEvent(e.window);
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.button == SDL_BUTTON_LEFT)
                        engine_.input().QueuePointerDown(ToScreen(e.button.x, e.button.y));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT)
                        engine_.input().QueuePointerUp(ToScreen(e.button.x, e.button.y));
                    break;
                case SDL_MOUSEMOTION:
                    engine_.input().QueuePointerMove(ToScreen(e.motion.x, e.motion.y));
                    break;
                case SDL_KEYDOWN:
                    if (!e.key.repeat) QueueKey(e.key.keysym.sym, true);
                    break;
                case SDL_KEYUP:
                    QueueKey(e.key.keysym.sym, false);
                    break;
                default:
                    break;
            }
        }
        return !quit_;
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
        return std::clamp(dt, 0.0, kMaxFrameSeconds);
    }

    void Present() override {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        engine_.Sys<engine::Renderer2D>().Render(renderer_, w, h);
        SDL_RenderPresent(renderer_);
    }

    bool IsHeadless() const override { return false; }

private:
    void Close() {
        if (audioOpen_) engine_.Sys<engine::AudioSystem>().CloseDevice();
        audioOpen_ = false;
        if (renderer_) {
            engine_.Sys<engine::Renderer2D>().ReleaseRenderer(renderer_);
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
        }
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
        if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
        videoUp_ = false;
        engine_.openUrl = nullptr;
    }

    void OnWindowEvent(const SDL_WindowEvent& w) {
        switch (w.event) {
            case SDL_WINDOWEVENT_RESIZED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                UpdateScreenSize();
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_SHOWN:
                engine_.SetFocus(true);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_HIDDEN:
                engine_.SetFocus(false);
                break;
            default:
                break;
        }
    }

    // The game sees the canvas's pixels; on a high-density screen there are more of them than CSS
    // pixels, which is what SDL's window units are.
    void UpdateScreenSize() {
        int w = 0, h = 0, ww = 0, wh = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        SDL_GetWindowSize(window_, &ww, &wh);
        if (w <= 0 || h <= 0) return;
        scaleX_ = ww > 0 ? static_cast<float>(w) / static_cast<float>(ww) : 1.f;
        scaleY_ = wh > 0 ? static_cast<float>(h) / static_cast<float>(wh) : 1.f;
        engine::PlatformInfo& p = engine_.platform();
        p.screenWidth = w;
        p.screenHeight = h;
        p.safeArea = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    }

    engine::Vec2 ToScreen(int x, int y) const {
        return {static_cast<float>(x) * scaleX_, static_cast<float>(y) * scaleY_};
    }

    void QueueKey(SDL_Keycode sym, bool down) {
        const char* name = SDL_GetKeyName(sym);
        if (!name || !*name) return;
        if (down)
            engine_.input().QueueKeyDown(name);
        else
            engine_.input().QueueKeyUp(name);
    }

    engine::Engine& engine_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool videoUp_ = false;
    bool audioOpen_ = false;
    bool quit_ = false;
    uint64_t lastCounter_ = 0;
    float scaleX_ = 1, scaleY_ = 1;  // canvas pixels per CSS pixel
};

}  // namespace

// In the browser build the window is the page's canvas.
std::unique_ptr<Backend> MakeSdlBackend(engine::Engine& engine, ScreenOptions /*screen: the page sizes it*/) {
    return std::make_unique<WebBackend>(engine);
}

}  // namespace app
