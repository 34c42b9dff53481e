// The floor of a window start and of a window's memory: a program that opens a window of the game's
// size with the renderer the game asks for first, shows frames and exits. scripts/bench-start.sh
// compares the game against it.
//   voltrex_bare_window            exits after its first shown frame
//   voltrex_bare_window SECONDS    shows frames for that long (for its resident set)
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 0;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "voltrex_bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                          SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
               : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "voltrex_bare_window: %s\n", SDL_GetError());
        return 1;
    }
    const Uint64 start = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    bool quit = false;
    do {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) quit = true;
        SDL_SetRenderDrawColor(renderer, 16, 24, 40, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    } while (!quit && static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency < seconds);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
