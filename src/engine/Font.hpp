#pragma once
// A TrueType font (SDL_ttf) that draws the game's texts, both proper Unicode and the single-byte
// Russian form (see TextCodec.hpp). One file, opened lazily at each pixel size asked for.
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The font to use: `overridePath` when that file exists, else the game's face (Play Bold) from the
// usual system places, else DejaVu Sans (with a warning). "" (and a warning) when none is found.
std::string FindDefaultFontPath(const std::string& overridePath = "");

class Font final {
public:
    // nullptr and a warning when the file cannot be opened as a font.
    static std::shared_ptr<Font> Load(const std::string& path);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Blended ARGB8888 surface of the text, decoded with DecodeGameText first. "\n" starts a new line;
    // wrapWidth (pixels) > 0 also wraps long lines, 0 breaks only at "\n". nullptr for empty text.
    SurfacePtr RenderText(std::string_view utf8, int pixelSize, SDL_Color color, int wrapWidth = 0);
    // Size in pixels of the surface RenderText would make ({0, 0} for empty text).
    SDL_Point MeasureText(std::string_view utf8, int pixelSize, int wrapWidth = 0);
    bool HasGlyph(char32_t cp, int pixelSize);

    const std::string& Path() const { return path_; }

private:
    struct TtfLibrary;
    struct TtfFontCloser {
        void operator()(TTF_Font* font) const;
    };
    using TtfFontPtr = std::unique_ptr<TTF_Font, TtfFontCloser>;

    Font(std::string path, std::shared_ptr<TtfLibrary> library);
    // The face at this pixel size, opened on first use; nullptr (and a warning) if it cannot be.
    TTF_Font* AtSize(int pixelSize);

    std::string path_;
    // Declared before the faces so the library outlives them: TTF_Quit must follow TTF_CloseFont.
    std::shared_ptr<TtfLibrary> library_;
    std::map<int, TtfFontPtr> sizes_;  // pixel size -> open face
};

}  // namespace engine
