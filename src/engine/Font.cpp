#include "engine/Font.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/Log.hpp"
#include "engine/TextCodec.hpp"

namespace engine {

namespace {

// The game's own face: Play Bold (Debian's fonts-play), a sturdy rounded sans with full Latin and
// Cyrillic that reads well on small phone screens. Where Debian/Ubuntu, Fedora and Arch put it.
constexpr const char* kGameFontFile = "Play-Bold.ttf";
constexpr std::array<const char*, 4> kGameFontPaths = {
    "/usr/share/fonts/truetype/play/Play-Bold.ttf",
    "/usr/share/fonts/play/Play-Bold.ttf",
    "/usr/share/fonts/TTF/Play-Bold.ttf",
    "/usr/local/share/fonts/Play-Bold.ttf",
};
// The fallback when the game's face is not installed: DejaVu Sans, which every desktop has.
constexpr const char* kFallbackFontFile = "DejaVuSans.ttf";
constexpr std::array<const char*, 5> kFallbackFontPaths = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
    "/usr/local/share/fonts/DejaVuSans.ttf",
};
constexpr const char* kDejaVuDir = "/usr/share/fonts/truetype/dejavu";
constexpr int kProbePixelSize = 16;  // opened by Load to check the file really is a font
constexpr int kMaxPixelSize = 1024;  // larger sizes are a caller's mistake, not a wish

bool IsRegularFile(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// Some other DejaVu face from the folder, preferring the plain Sans family, then any Sans, then any.
std::string ScanDejaVuDir() {
    std::error_code ec;
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(kDejaVuDir, ec)) {
        const auto& path = entry.path();
        if (path.extension() == ".ttf" && IsRegularFile(path)) files.push_back(path.string());
    }
    if (files.empty()) return "";
    std::sort(files.begin(), files.end());  // the same choice on every run
    auto rank = [](const std::string& file) {
        const std::string name = std::filesystem::path(file).filename().string();
        if (name.rfind("DejaVuSans-", 0) == 0 || name.rfind("DejaVuSans.", 0) == 0) return 0;
        if (name.rfind("DejaVuSans", 0) == 0) return 1;
        return 2;
    };
    return *std::min_element(files.begin(), files.end(),
                             [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
}

bool HasLineBreak(std::string_view text) {
    return text.find('\n') != std::string_view::npos;
}

}  // namespace

std::string FindDefaultFontPath(const std::string& overridePath) {
    if (!overridePath.empty()) {
        if (IsRegularFile(overridePath)) return overridePath;
        Debug::LogWarning("Font: file not found: " + overridePath + ", using the default font");
    }
    for (const char* path : kGameFontPaths) {
        if (IsRegularFile(path)) return path;
    }
    for (const char* path : kFallbackFontPaths) {
        if (IsRegularFile(path)) {
            Debug::LogWarning(std::string("Font: no ") + kGameFontFile + " found, using " + path);
            return path;
        }
    }
    if (std::string found = ScanDejaVuDir(); !found.empty()) {
        Debug::LogWarning(std::string("Font: no ") + kGameFontFile + " found, using " + found);
        return found;
    }
    Debug::LogWarning(std::string("Font: neither ") + kGameFontFile + " nor " + kFallbackFontFile +
                      " found, text will not be drawn");
    return "";
}

// Holds one TTF_Init; SDL_ttf counts them, so every font keeps the library up while it lives.
struct Font::TtfLibrary {
    TtfLibrary() : ok(TTF_Init() == 0) {}
    ~TtfLibrary() {
        if (ok) TTF_Quit();
    }
    TtfLibrary(const TtfLibrary&) = delete;
    TtfLibrary& operator=(const TtfLibrary&) = delete;

    const bool ok;
};

void Font::TtfFontCloser::operator()(TTF_Font* font) const {
    TTF_CloseFont(font);
}

std::shared_ptr<Font> Font::Load(const std::string& path) {
    auto library = std::make_shared<TtfLibrary>();
    if (!library->ok) {
        Debug::LogWarning(std::string("Font: TTF_Init failed: ") + TTF_GetError());
        return nullptr;
    }
    // Not make_shared: the constructor is private.
    std::shared_ptr<Font> font(new Font(path, std::move(library)));
    if (font->AtSize(kProbePixelSize) == nullptr) return nullptr;
    return font;
}

Font::Font(std::string path, std::shared_ptr<TtfLibrary> library)
    : path_(std::move(path)), library_(std::move(library)) {}

Font::~Font() = default;

TTF_Font* Font::AtSize(int pixelSize) {
    if (pixelSize <= 0 || pixelSize > kMaxPixelSize) {
        Debug::LogWarning("Font: bad pixel size " + std::to_string(pixelSize));
        return nullptr;
    }
    if (auto it = sizes_.find(pixelSize); it != sizes_.end()) return it->second.get();
    // SDL_ttf measures in points at 72 DPI, so points equal pixels.
    TtfFontPtr face(TTF_OpenFont(path_.c_str(), pixelSize));
    if (!face) {
        Debug::LogWarning("Font: cannot open " + path_ + ": " + TTF_GetError());
        return nullptr;
    }
    return sizes_.emplace(pixelSize, std::move(face)).first->second.get();
}

SurfacePtr Font::RenderText(std::string_view utf8, int pixelSize, SDL_Color color, int wrapWidth) {
    if (utf8.empty()) return nullptr;
    TTF_Font* face = AtSize(pixelSize);
    if (face == nullptr) return nullptr;

    const std::string text = DecodeGameText(utf8);
    SurfacePtr surface;
    if (wrapWidth > 0 || HasLineBreak(text)) {
        surface.reset(TTF_RenderUTF8_Blended_Wrapped(face, text.c_str(), color,
                                                     static_cast<Uint32>(std::max(wrapWidth, 0))));
    } else {
        surface.reset(TTF_RenderUTF8_Blended(face, text.c_str(), color));
    }
    if (!surface) {
        Debug::LogWarning(std::string("Font: cannot render text: ") + TTF_GetError());
        return nullptr;
    }
    // Blended output is ARGB8888 today; convert if a future SDL_ttf hands back something else.
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    }
    return surface;
}

SDL_Point Font::MeasureText(std::string_view utf8, int pixelSize, int wrapWidth) {
    if (utf8.empty()) return {0, 0};
    const std::string text = DecodeGameText(utf8);
    if (wrapWidth > 0 || HasLineBreak(text)) {
        // SDL_ttf 2 has no size query for wrapped text; its line breaking is only known by rendering.
        SurfacePtr surface = RenderText(utf8, pixelSize, SDL_Color{255, 255, 255, 255}, wrapWidth);
        return surface ? SDL_Point{surface->w, surface->h} : SDL_Point{0, 0};
    }
    TTF_Font* face = AtSize(pixelSize);
    SDL_Point size{0, 0};
    if (face == nullptr || TTF_SizeUTF8(face, text.c_str(), &size.x, &size.y) != 0) return {0, 0};
    return size;
}

bool Font::HasGlyph(char32_t cp, int pixelSize) {
    TTF_Font* face = AtSize(pixelSize);
    return face != nullptr && TTF_GlyphIsProvided32(face, static_cast<Uint32>(cp)) != 0;
}

}  // namespace engine
