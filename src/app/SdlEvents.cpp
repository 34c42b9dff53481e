/*
 * Translates SDL events into calls on the engine's input queue, focus and platform info. Pointer
 * positions come in window units and go through ToScreen, which applies the factors
 * UpdateScreenSize last stored, so that method has to run before the first pointer event and after
 * a size change. The ignore flag stops Queue and OnWindowEvent at their first line, but not
 * UpdateScreenSize, which SdlWindowBackend also calls directly.
 */
#include "app/SdlEvents.hpp"

#include "engine/Engine.hpp"

namespace app {

void SdlEvents::Queue(const SDL_Event& e) {
    if (ignored_) return;
    engine::Input& input = engine_.input();
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // A finger's press (SDL reports touches as the touch mouse too) ends any mouse hover.
            if (e.button.which == SDL_TOUCH_MOUSEID) input.QueuePointerLeave();
            if (e.button.button == SDL_BUTTON_LEFT) input.QueuePointerDown(ToScreen(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) input.QueuePointerUp(ToScreen(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            // Only a real mouse hovers; a finger sliding over the screen just moves the pointer.
            if (e.motion.which == SDL_TOUCH_MOUSEID)
                input.QueuePointerMove(ToScreen(e.motion.x, e.motion.y));
            else
                input.QueuePointerHover(ToScreen(e.motion.x, e.motion.y));
            break;
        case SDL_KEYDOWN:
            // Holding a key queues one down and, on release, one up, however many repeats SDL
            // sends between.
            if (!e.key.repeat) QueueKey(e.key.keysym.sym, true);
            break;
        case SDL_KEYUP:
            QueueKey(e.key.keysym.sym, false);
            break;
        default:
            break;
    }
}

void SdlEvents::OnWindowEvent(const SDL_WindowEvent& w, SDL_Window* window, SDL_Renderer* renderer) {
    if (ignored_) return;
    switch (w.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            UpdateScreenSize(window, renderer);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            engine_.SetFocus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            engine_.SetFocus(false);
            break;
        case SDL_WINDOWEVENT_LEAVE:
            engine_.input().QueuePointerLeave();
            break;
        default:
            break;
    }
}

void SdlEvents::UpdateScreenSize(SDL_Window* window, SDL_Renderer* renderer) {
    int w = 0, h = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_GetWindowSize(window, &ww, &wh);
    // The sizes start at zero, so a failed query also ends here and the last good scale and screen
    // size stay.
    if (w <= 0 || h <= 0) return;
    // A drawable 1600 wide in a window 800 wide gives 2, so a click at x 100 lands at 200.
    scaleX_ = ww > 0 ? static_cast<float>(w) / static_cast<float>(ww) : 1.f;
    scaleY_ = wh > 0 ? static_cast<float>(h) / static_cast<float>(wh) : 1.f;
    engine::PlatformInfo& p = engine_.platform();
    p.screenWidth = w;
    p.screenHeight = h;
    // A desktop window or a page's canvas has no notch: the whole screen is safe.
    p.safeArea = {0, 0, static_cast<float>(w), static_cast<float>(h)};
}

engine::Vec2 SdlEvents::ToScreen(int x, int y) const {
    return {static_cast<float>(x) * scaleX_, static_cast<float>(y) * scaleY_};
}

void SdlEvents::QueueKey(SDL_Keycode sym, bool down) {
    const char* name = SDL_GetKeyName(sym);
    // A key SDL has no name for is dropped on press and release alike.
    if (!name || !*name) return;
    if (down)
        engine_.input().QueueKeyDown(name);
    else
        engine_.input().QueueKeyUp(name);
}

}  // namespace app
