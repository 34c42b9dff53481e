#pragma once
// Where frames come from and go to. The window backend (SDL2) shows the game, feeds mouse, keyboard
// and focus into the engine and plays sound; the headless backend has no window and no audio device
// and advances exactly 1/fps seconds of virtual time per frame, as fast as the machine allows.
#include <memory>
#include <string>

namespace engine {
class Engine;
}

namespace app {

class Backend {
public:
    virtual ~Backend() = default;

    // Opens the window / device; false with a one-line reason.
    virtual bool Open(std::string& error) = 0;
    // Hands pending OS events to the engine; false once the user asked to quit (window closed).
    virtual bool PollEvents() = 0;
    // Seconds of unscaled time the next frame advances.
    virtual double NextFrameSeconds() = 0;
    // Shows the frame that just ran.
    virtual void Present() = 0;
    virtual bool IsHeadless() const = 0;
    // From now on the player's pointer, keys, pads, focus and resizes do not reach the game (a
    // replay feeds its own); closing the window still ends the run.
    virtual void IgnorePlayerInput() {}
};

// The size the game's screen starts at (pixels) and whether the window starts fullscreen.
struct ScreenOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
};

// The desktop window titled "Voltrex": resizable (every screen lays itself out again at once), F11
// toggles fullscreen, and a game controller's buttons stand for the battle keys (engine/Input.hpp).
// In the browser build: the page's canvas (WebBackend.cpp), sized by the page, so `screen` is only
// where it starts.
std::unique_ptr<Backend> MakeSdlBackend(engine::Engine& engine, ScreenOptions screen = {});
// Frames of exactly 1/fps seconds (fps above 0) on a screen of the given size; no window, so
// `fullscreen` means nothing here.
std::unique_ptr<Backend> MakeHeadlessBackend(engine::Engine& engine, int fps, ScreenOptions screen = {});

}  // namespace app
