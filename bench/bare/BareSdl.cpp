// The floor of a headless start: a program that starts SDL and stops it, nothing else.
// scripts/bench-start.sh times the game's headless start against it.
#include <SDL.h>

#include <cstdio>

int main(int, char**) {
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "voltrex_bare_sdl: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Quit();
    return 0;
}
