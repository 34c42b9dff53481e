// voltrex_icon: the game's icon as a PNG, made at build time for the desktop package (the hicolor
// sizes) and the web app (its manifest's icons).
//   voltrex_icon SIZE FILE.png [--maskable]
#include <charconv>
#include <iostream>
#include <string>

#include "content/GameIcon.hpp"
#include "engine/Renderer2D.hpp"

namespace {

constexpr int kMaxIconPixels = 4096;

int Usage() {
    std::cerr << "usage: voltrex_icon SIZE FILE.png [--maskable]   (SIZE 1.." << kMaxIconPixels
              << " pixels)\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) return Usage();
    const std::string sizeText = argv[1];
    int size = 0;
    const auto [end, ec] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
    if (ec != std::errc() || end != sizeText.data() + sizeText.size() || size < 1 || size > kMaxIconPixels)
        return Usage();
    const bool maskable = argc == 4 && std::string(argv[3]) == "--maskable";
    if (argc == 4 && !maskable) return Usage();
    const auto icon = content::PaintGameIcon(size, maskable);
    if (!engine::Renderer2D::SavePNG(icon->surface(), argv[2])) {
        std::cerr << "voltrex_icon: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
