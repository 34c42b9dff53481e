// The font library, the sound mixer, the image loader and the transfer library are loaded when the
// game first calls one of their functions (the first text drawn, the window's sound, a picture read
// or a screenshot written, the time query), not at start: together they pull in about sixty more
// shared libraries, most of a headless start's time. Each function the game uses is defined here with the
// library's own declaration (the compiler checks the signature) and forwards to the library's, found on the
// first call. A library that is missing when needed is one line in the log; its functions then fail the way
// they fail on their own (an error code, a null pointer, SDL's error text), so every caller's handling holds.
// The packages must list these libraries by hand (dpkg-shlibdeps only sees linked ones).
#ifndef __EMSCRIPTEN__  // the browser build links them statically

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <curl/curl.h>
#include <dlfcn.h>

#include <cstdarg>
#include <mutex>
#include <string>

#include "engine/Log.hpp"

namespace {

class LazyLibrary {
public:
    explicit LazyLibrary(const char* soname) : soname_(soname) {}

    // The library's function `name`, or null (once logged) when the library or the function is missing.
    void* Find(const char* name) {
        std::call_once(opened_, [this] {
            handle_ = ::dlopen(soname_, RTLD_NOW | RTLD_LOCAL);
            if (!handle_) {
                const char* why = ::dlerror();
                error_ = std::string(soname_) +
                         " is needed and cannot be loaded: " + (why ? why : "unknown error");
                engine::Debug::LogWarning(error_);
            }
        });
        if (!handle_) return nullptr;
        void* fn = ::dlsym(handle_, name);
        if (!fn) engine::Debug::LogWarning(std::string(soname_) + " has no " + name);
        return fn;
    }
    const char* error() const { return error_.c_str(); }

private:
    const char* soname_;
    std::once_flag opened_;
    void* handle_ = nullptr;
    std::string error_;
};

LazyLibrary& Fonts() {
    static LazyLibrary lib("libSDL2_ttf-2.0.so.0");
    return lib;
}
LazyLibrary& Mixer() {
    static LazyLibrary lib("libSDL2_mixer-2.0.so.0");
    return lib;
}
LazyLibrary& Image() {
    static LazyLibrary lib("libSDL2_image-2.0.so.0");
    return lib;
}
LazyLibrary& Curl() {
    static LazyLibrary lib("libcurl.so.4");
    return lib;
}

template <typename Fn>
Fn Resolve(LazyLibrary& lib, const char* name) {
    return reinterpret_cast<Fn>(lib.Find(name));
}

// SDL's libraries report through SDL_GetError (Mix_GetError and IMG_GetError are that).
template <typename T>
T SdlFailure(LazyLibrary& lib, T value) {
    SDL_SetError("%s", lib.error());
    return value;
}

}  // namespace

// One forwarding function: RET NAME PARAMS { ... return the library's NAME ARGS, or FAIL }.
#define VOLTREX_FORWARD(lib, ret, name, params, args, fail)            \
    ret name params {                                                  \
        static const auto fn = Resolve<decltype(&name)>(lib(), #name); \
        return fn ? fn args : fail;                                    \
    }
#define VOLTREX_FORWARD_VOID(lib, name, params, args)                  \
    void name params {                                                 \
        static const auto fn = Resolve<decltype(&name)>(lib(), #name); \
        if (fn) fn args;                                               \
    }

// ---- the font library
VOLTREX_FORWARD(Fonts, int, TTF_Init, (void), (), SdlFailure(Fonts(), -1))
VOLTREX_FORWARD_VOID(Fonts, TTF_Quit, (void), ())
VOLTREX_FORWARD(Fonts, TTF_Font*, TTF_OpenFont, (const char* file, int ptsize), (file, ptsize),
                SdlFailure<TTF_Font*>(Fonts(), nullptr))
VOLTREX_FORWARD_VOID(Fonts, TTF_CloseFont, (TTF_Font * font), (font))
VOLTREX_FORWARD(Fonts, SDL_Surface*, TTF_RenderUTF8_Blended,
                (TTF_Font * font, const char* text, SDL_Color fg), (font, text, fg),
                SdlFailure<SDL_Surface*>(Fonts(), nullptr))
VOLTREX_FORWARD(Fonts, SDL_Surface*, TTF_RenderUTF8_Blended_Wrapped,
                (TTF_Font * font, const char* text, SDL_Color fg, Uint32 wrapLength),
                (font, text, fg, wrapLength), SdlFailure<SDL_Surface*>(Fonts(), nullptr))
VOLTREX_FORWARD(Fonts, int, TTF_SizeUTF8, (TTF_Font * font, const char* text, int* w, int* h),
                (font, text, w, h), SdlFailure(Fonts(), -1))
VOLTREX_FORWARD(Fonts, int, TTF_GlyphIsProvided32, (TTF_Font * font, Uint32 ch), (font, ch), 0)

// ---- the sound mixer
VOLTREX_FORWARD(Mixer, int, Mix_OpenAudio, (int frequency, Uint16 format, int channels, int chunksize),
                (frequency, format, channels, chunksize), SdlFailure(Mixer(), -1))
VOLTREX_FORWARD_VOID(Mixer, Mix_CloseAudio, (void), ())
VOLTREX_FORWARD(Mixer, int, Mix_QuerySpec, (int* frequency, Uint16* format, int* channels),
                (frequency, format, channels), SdlFailure(Mixer(), 0))
VOLTREX_FORWARD(Mixer, int, Mix_AllocateChannels, (int numchans), (numchans), 0)
VOLTREX_FORWARD(Mixer, Mix_Chunk*, Mix_LoadWAV_RW, (SDL_RWops * src, int freesrc), (src, freesrc),
                (freesrc && src ? SDL_RWclose(src) : 0, SdlFailure<Mix_Chunk*>(Mixer(), nullptr)))
VOLTREX_FORWARD_VOID(Mixer, Mix_FreeChunk, (Mix_Chunk * chunk), (chunk))
VOLTREX_FORWARD(Mixer, int, Mix_PlayChannel, (int channel, Mix_Chunk* chunk, int loops),
                (channel, chunk, loops), SdlFailure(Mixer(), -1))
VOLTREX_FORWARD(Mixer, int, Mix_HaltChannel, (int channel), (channel), 0)
VOLTREX_FORWARD(Mixer, int, Mix_Playing, (int channel), (channel), 0)
VOLTREX_FORWARD(Mixer, Mix_Chunk*, Mix_GetChunk, (int channel), (channel), nullptr)
VOLTREX_FORWARD(Mixer, int, Mix_Volume, (int channel, int volume), (channel, volume), 0)
VOLTREX_FORWARD_VOID(Mixer, Mix_Pause, (int channel), (channel))
VOLTREX_FORWARD_VOID(Mixer, Mix_Resume, (int channel), (channel))

// ---- the image loader
VOLTREX_FORWARD(Image, SDL_Surface*, IMG_Load, (const char* file), (file),
                SdlFailure<SDL_Surface*>(Image(), nullptr))
VOLTREX_FORWARD(Image, int, IMG_SavePNG_RW, (SDL_Surface * surface, SDL_RWops* dst, int freedst),
                (surface, dst, freedst), (freedst && dst ? SDL_RWclose(dst) : 0, SdlFailure(Image(), -1)))

// ---- the transfer library
VOLTREX_FORWARD(Curl, CURLcode, curl_global_init, (long flags), (flags), CURLE_FAILED_INIT)
VOLTREX_FORWARD(Curl, CURL*, curl_easy_init, (void), (), nullptr)
VOLTREX_FORWARD_VOID(Curl, curl_easy_cleanup, (CURL * curl), (curl))
VOLTREX_FORWARD(Curl, const char*, curl_easy_strerror, (CURLcode code), (code), Curl().error())
VOLTREX_FORWARD(Curl, CURLM*, curl_multi_init, (void), (), nullptr)
VOLTREX_FORWARD(Curl, CURLMcode, curl_multi_add_handle, (CURLM * multi, CURL* easy), (multi, easy),
                CURLM_INTERNAL_ERROR)
VOLTREX_FORWARD(Curl, CURLMcode, curl_multi_remove_handle, (CURLM * multi, CURL* easy), (multi, easy),
                CURLM_INTERNAL_ERROR)
VOLTREX_FORWARD(Curl, CURLMcode, curl_multi_perform, (CURLM * multi, int* running), (multi, running),
                CURLM_INTERNAL_ERROR)
VOLTREX_FORWARD(Curl, CURLMcode, curl_multi_poll,
                (CURLM * multi, struct curl_waitfd* fds, unsigned int count, int timeoutMs, int* numfds),
                (multi, fds, count, timeoutMs, numfds), CURLM_INTERNAL_ERROR)
VOLTREX_FORWARD(Curl, CURLMcode, curl_multi_wakeup, (CURLM * multi), (multi), CURLM_INTERNAL_ERROR)
VOLTREX_FORWARD(Curl, CURLMsg*, curl_multi_info_read, (CURLM * multi, int* queued), (multi, queued), nullptr)
VOLTREX_FORWARD(Curl, CURLMcode, curl_multi_cleanup, (CURLM * multi), (multi), CURLM_INTERNAL_ERROR)
VOLTREX_FORWARD(Curl, struct curl_slist*, curl_slist_append, (struct curl_slist * list, const char* text),
                (list, text), nullptr)
VOLTREX_FORWARD_VOID(Curl, curl_slist_free_all, (struct curl_slist * list), (list))

#undef VOLTREX_FORWARD
#undef VOLTREX_FORWARD_VOID

// The option functions take one value of a type given by the option's number range (curl.h's
// CURLOPTTYPE_*), so it is read as that type and passed on.
#undef curl_easy_setopt
#undef curl_easy_getinfo
#undef curl_multi_setopt
namespace {
using AnyFunction = void (*)();

template <typename Fn, typename Handle, typename Option>
auto ForwardOption(Fn fn, Handle handle, Option option, va_list args) {
    const long kind = static_cast<long>(option);
    if (kind < CURLOPTTYPE_OBJECTPOINT) return fn(handle, option, va_arg(args, long));
    if (kind < CURLOPTTYPE_FUNCTIONPOINT) return fn(handle, option, va_arg(args, void*));
    if (kind < CURLOPTTYPE_OFF_T) return fn(handle, option, va_arg(args, AnyFunction));
    if (kind < CURLOPTTYPE_BLOB) return fn(handle, option, va_arg(args, curl_off_t));
    return fn(handle, option, va_arg(args, void*));
}
}  // namespace

#define VOLTREX_FORWARD_OPTION(ret, name, handleType, optionType, fail)     \
    ret name(handleType handle, optionType option, ...) {                   \
        static const auto fn = Resolve<decltype(&name)>(Curl(), #name);     \
        va_list args;                                                       \
        va_start(args, option);                                             \
        const ret rc = fn ? ForwardOption(fn, handle, option, args) : fail; \
        va_end(args);                                                       \
        return rc;                                                          \
    }
VOLTREX_FORWARD_OPTION(CURLcode, curl_easy_setopt, CURL*, CURLoption, CURLE_FAILED_INIT)
VOLTREX_FORWARD_OPTION(CURLMcode, curl_multi_setopt, CURLM*, CURLMoption, CURLM_INTERNAL_ERROR)
#undef VOLTREX_FORWARD_OPTION

// Every query writes through one pointer.
CURLcode curl_easy_getinfo(CURL* curl, CURLINFO info, ...) {
    static const auto fn = Resolve<decltype(&curl_easy_getinfo)>(Curl(), "curl_easy_getinfo");
    if (!fn) return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, info);
    void* out = va_arg(args, void*);
    va_end(args);
    return fn(curl, info, out);
}

#endif  // __EMSCRIPTEN__
