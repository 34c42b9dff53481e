#include "app/SdlWindowBackend.hpp"

#include "engine/Audio.hpp"
#include "engine/Engine.hpp"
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
    return !quit_;
}

void SdlWindowBackend::Present() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    engine_.Sys<engine::Renderer2D>().Render(renderer_, w, h);
    SDL_RenderPresent(renderer_);
}

void SdlWindowBackend::OpenLinksAndSound() {
    engine_.openUrl = [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; };
    audioOpen_ = engine_.Sys<engine::AudioSystem>().OpenDevice();
}

void SdlWindowBackend::CloseWindow() {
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

}  // namespace app
