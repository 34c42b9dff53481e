#pragma once
// What the desktop window (SdlBackend.cpp) and the page's canvas (WebBackend.cpp) share as backends:
// the SDL window and renderer the game is drawn with, the sound device, presenting a frame, and
// closing in the reverse order of opening. Their events go through SdlEvents.
#include <SDL.h>

#include "app/Backend.hpp"
#include "app/SdlEvents.hpp"

namespace app {

class SdlWindowBackend : public Backend {
public:
    SdlWindowBackend(const SdlWindowBackend&) = delete;
    SdlWindowBackend& operator=(const SdlWindowBackend&) = delete;

    // Hands every pending event but the quit to OnEvent; false once the window (the page) is being
    // closed.
    bool PollEvents() override;
    // Draws the frame that just ran at the renderer's size and shows it.
    void Present() override;
    bool IsHeadless() const override { return false; }
    void IgnorePlayerInput() override { events_.SetIgnored(true); }

protected:
    explicit SdlWindowBackend(engine::Engine& engine) : engine_(engine), events_(engine) {}
    ~SdlWindowBackend() override { CloseWindow(); }

    // One event of SDL's, the quit aside: what the backend does with it.
    virtual void OnEvent(const SDL_Event& e) = 0;

    // The last step of opening, once the window draws: the engine's way of opening a web page, and
    // the sound device (without one the game still runs; AudioSystem has said why).
    void OpenLinksAndSound();
    // Fullscreen on or off (F11, the settings' switch), and the engine's flag kept true to it.
    void SetFullscreen(bool on);
    // The sound device, the renderer, the window and SDL's video, in that order, and the engine's
    // ways of opening a web page and of switching fullscreen; what is not open is skipped, so a second call
    // does nothing.
    void CloseWindow();

    engine::Engine& engine_;
    SdlEvents events_;  // pointer, keys, screen size and focus
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool videoUp_ = false;    // SDL's video, events and timer are started
    bool audioOpen_ = false;  // the engine's sound device is open
    bool quit_ = false;       // the window (the page) is being closed
};

}  // namespace app
