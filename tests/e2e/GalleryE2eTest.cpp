// The gallery's scripts (docs/screenshots/scripts, read from the folder itself) still reach their
// states in the real game: every command succeeds and the picture has the size asked for, also at
// 4:3 and 21:9 for the map and the battle. So a renamed button or a slower scene shows here, not
// only when scripts/gallery.sh is next run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "RunVoltrex.hpp"

namespace {

using namespace e2e;

struct Shot {
    std::string script;  // file name without ".txt"
    std::string size;    // WxH
};

const fs::path kScripts = fs::path(VOLTREX_SOURCE_DIR) / "docs" / "screenshots" / "scripts";

std::vector<Shot> Shots() {
    std::vector<Shot> shots;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(kScripts, ec))
        if (entry.path().extension() == ".txt") shots.push_back({entry.path().stem().string(), "1280x720"});
    std::sort(shots.begin(), shots.end(), [](const Shot& a, const Shot& b) { return a.script < b.script; });
    for (const char* script : {"map", "battle-early"})
        for (const char* size : {"1024x768", "2560x1080"}) shots.push_back({script, size});
    return shots;
}

// Width and height from a PNG's header, {0, 0} when it is none.
std::pair<uint32_t, uint32_t> PngSize(const std::string& png) {
    if (png.size() < 24 || png.compare(1, 3, "PNG") != 0 || png.compare(12, 4, "IHDR") != 0) return {0, 0};
    auto be32 = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(png[at + i]);
        return v;
    };
    return {be32(16), be32(20)};
}

class GalleryE2e : public ::testing::TestWithParam<Shot> {
protected:
    TempDir dir;
};

TEST_P(GalleryE2e, TheScriptReachesItsStateAndThePictureHasItsSize) {
    const Shot& shot = GetParam();
    const fs::path png = dir / "shot.png";
    std::vector<std::string> args = {"--headless",
                                     "--seed",
                                     "1",
                                     "--lang",
                                     "en",
                                     "--data-dir",
                                     (dir / "data").string(),
                                     "--size",
                                     shot.size,
                                     "--script",
                                     (kScripts / (shot.script + ".txt")).string(),
                                     "--screenshot",
                                     png.string()};
    // As scripts/gallery.sh does: a shot's own settings sit beside its script.
    const fs::path settings = kScripts / (shot.script + ".settings.json");
    if (fs::exists(settings)) args.insert(args.end(), {"--config", settings.string()});
    RunResult r = RunVoltrex(args, dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto [w, h] = PngSize(ReadText(png));
    EXPECT_EQ(std::to_string(w) + "x" + std::to_string(h), shot.size);
}

INSTANTIATE_TEST_SUITE_P(Scripts, GalleryE2e, ::testing::ValuesIn(Shots()),
                         [](const ::testing::TestParamInfo<Shot>& info) {
                             std::string name = info.param.script + "_" + info.param.size;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
