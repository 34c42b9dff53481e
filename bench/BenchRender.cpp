// One rendered frame of the busiest battle (the row-110 fight of BenchBattle, laid out for a
// 1920x1080 screen): the world, the HUD and the damage numbers drawn through SDL's software renderer
// into a surface, and through the accelerated renderer of a hidden window. Each timed frame is drawn
// to the end (the software renderer's queue flushed, the GL pipeline finished); between two timed
// frames the fight runs one frame on, untimed, so the frames drawn are the fight's own.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Row110Fight.hpp"
#include "engine/Log.hpp"
#include "engine/Renderer2D.hpp"

namespace {

constexpr int kWidth = 1920;  // pixels
constexpr int kHeight = 1080;

using GlFinish = void (*)();

// Renders frames of the fight on `renderer` until the benchmark has enough; `finish` waits for the
// frame to be complete.
template <class Finish>
void TimeFrames(benchmark::State& state, bench::Row110Fight& fight, SDL_Renderer* renderer, Finish finish) {
    std::string error;
    engine::Renderer2D& r2d = fight.engine().Sys<engine::Renderer2D>();
    r2d.Render(renderer, kWidth, kHeight);  // the first frame uploads the art: not timed
    finish();
    int64_t frames = 0, sprites = 0, drawn = 0;
    for (auto _ : state) {
        r2d.Render(renderer, kWidth, kHeight);
        finish();
        state.PauseTiming();
        ++frames;
        const std::vector<engine::WorldRenderer*> order = r2d.DrawOrder();
        sprites += static_cast<int64_t>(order.size());
        if (const engine::Camera* cam = r2d.MainCamera()) {
            const engine::CameraView view = cam->View(kWidth, kHeight);
            for (const engine::WorldRenderer* r : order) drawn += !r->OffScreen(view);
        }
        fight.Frame();
        if (fight.Spent() && !fight.Start(error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.ResumeTiming();
    }
    // Enabled world renderers per frame, and those of them on the screen (the others are culled).
    state.counters["renderers"] = frames ? static_cast<double>(sprites) / frames : 0;
    state.counters["drawn"] = frames ? static_cast<double>(drawn) / frames : 0;
    r2d.ReleaseRenderer(renderer);
}

void BM_RenderFrame1080pSoftware(benchmark::State& state) {
    engine::Debug::SetEcho(false);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");  // as the game draws
    bench::Row110Fight fight(kWidth, kHeight);
    std::string error;
    if (!fight.Start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target.get()) : nullptr;
    if (!renderer) {
        state.SkipWithError((std::string("no software renderer: ") + SDL_GetError()).c_str());
        return;
    }
    TimeFrames(state, fight, renderer, [renderer] { SDL_RenderFlush(renderer); });
    SDL_DestroyRenderer(renderer);
}

// A hidden window on the display SDL finds; with none (no DISPLAY, as on a build machine) on SDL's
// offscreen driver (EGL). Skipped with a message where there is no accelerated renderer at all. The
// label names the renderer and the GL implementation, which tells a real GPU from a CPU rasteriser.
void BM_RenderFrame1080pAccelerated(benchmark::State& state) {
    engine::Debug::SetEcho(false);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const bool display = SDL_getenv("DISPLAY") || SDL_getenv("WAYLAND_DISPLAY");
    const char* driver = asked && *asked ? asked : (display ? nullptr : "offscreen");
    if (SDL_VideoInit(driver) != 0) {
        state.SkipWithError((std::string("no video driver for a window: ") + SDL_GetError()).c_str());
        return;
    }
    SDL_Window* window = SDL_CreateWindow("Voltrex bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    SDL_RendererInfo info{};
    if (renderer) SDL_GetRendererInfo(renderer, &info);
    if (!renderer || !(info.flags & SDL_RENDERER_ACCELERATED) || std::strcmp(info.name, "software") == 0) {
        state.SkipWithError(
            (std::string("the accelerated renderer is not available here (") + SDL_GetError() + "): skipped")
                .c_str());
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_VideoQuit();
        return;
    }
    std::string label = std::string(SDL_GetCurrentVideoDriver()) + "/" + info.name;
    auto glFinish = reinterpret_cast<GlFinish>(SDL_GL_GetProcAddress("glFinish"));
    using GlGetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    if (auto glGetString = reinterpret_cast<GlGetString>(SDL_GL_GetProcAddress("glGetString")))
        if (const unsigned char* gl = glGetString(kGlRenderer))
            label += std::string(" on ") + reinterpret_cast<const char*>(gl);
    state.SetLabel(label);

    bench::Row110Fight fight(kWidth, kHeight);
    std::string error;
    if (!fight.Start(error)) {
        state.SkipWithError(error.c_str());
    } else {
        TimeFrames(state, fight, renderer, [renderer, glFinish] {
            SDL_RenderFlush(renderer);
            if (glFinish) glFinish();
        });
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_VideoQuit();
}

}  // namespace

BENCHMARK(BM_RenderFrame1080pSoftware)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFrame1080pAccelerated)->Unit(benchmark::kMillisecond);
