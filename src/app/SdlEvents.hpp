#pragma once
// What the desktop window (SdlBackend.cpp) and the page's canvas (WebBackend.cpp) share of SDL's
// events: the game's screen in drawable pixels, the pointer in those pixels (the left mouse button;
// SDL turns a touch into it), keys by name, and the window events both treat alike. Each backend
// keeps what is its own: the desktop its F11 and pads, the page its shown, hidden and resized canvas.
#include <SDL.h>

#include "engine/Math.hpp"

namespace engine {
class Engine;
}

namespace app {

class SdlEvents final {
public:
    explicit SdlEvents(engine::Engine& engine) : engine_(engine) {}

    // Hands a pointer or key event (a key's first press, not its repeats) to the engine's input;
    // any other event is left alone.
    void Queue(const SDL_Event& e);
    // A new size and focus gained or lost; other window events are left alone.
    void OnWindowEvent(const SDL_WindowEvent& w, SDL_Window* window, SDL_Renderer* renderer);
    // The game sees the drawable size; on a high-density display it differs from window units
    // (in the page, SDL's window units are CSS pixels, and the canvas has more pixels than those).
    // Nothing changes while the renderer reports no size.
    void UpdateScreenSize(SDL_Window* window, SDL_Renderer* renderer);
    // While ignored, Queue and OnWindowEvent hand nothing to the engine (a replay is playing).
    void SetIgnored(bool ignored) { ignored_ = ignored; }

private:
    engine::Vec2 ToScreen(int x, int y) const;
    void QueueKey(SDL_Keycode sym, bool down);

    engine::Engine& engine_;
    float scaleX_ = 1, scaleY_ = 1;  // drawable pixels per window unit
    bool ignored_ = false;
};

}  // namespace app
