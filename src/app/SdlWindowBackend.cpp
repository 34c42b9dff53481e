/*
 * Runs the window side of a frame: PollEvents drains SDL's queue into the derived class's OnEvent,
 * and Present draws through the engine's Renderer2D and shows the result. OpenLinksAndSound gives
 * the engine callbacks that CloseWindow later takes back. The flags and null pointers record how
 * far opening got, so CloseWindow can follow an open that stopped halfway.
 */
#include "app/SdlWindowBackend.hpp"

#include "engine/Audio.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Renderer2D.hpp"

namespace app {

bool SdlWindowBackend::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT)
            quit_ = true;
        else
            OnEvent(e);
    }
    // The page (Escape in the browser) or the desktop may leave fullscreen on their own.
    if (window_)
        engine_.platform().fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    return !quit_;
}

void SdlWindowBackend::SetFullscreen(bool on) {
    if (!window_) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        engine::Debug::LogWarning(std::string("cannot change fullscreen: ") + SDL_GetError());
    events_.UpdateScreenSize(window_, renderer_);  // some drivers send no size event for the change
    // Read back from the window, not copied from the argument, so a refused change leaves the flag
    // matching the window.
    engine_.platform().fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindowBackend::Present() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    engine_.Sys<engine::Renderer2D>().Render(renderer_, w, h);
    SDL_RenderPresent(renderer_);
}

void SdlWindowBackend::OpenLinksAndSound() {
    engine_.openUrl = [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; };
    engine_.setFullscreen = [this](bool on) { SetFullscreen(on); };
    audioOpen_ = engine_.Sys<engine::AudioSystem>().OpenDevice();
}

void SdlWindowBackend::CloseWindow() {
    // The callback captures this object, so the engine must drop it before the object is gone.
    engine_.setFullscreen = nullptr;
    if (audioOpen_) engine_.Sys<engine::AudioSystem>().CloseDevice();
    audioOpen_ = false;
    if (renderer_) {
        // Has to come while the renderer still exists: the next call frees it.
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

}  // namespace app
