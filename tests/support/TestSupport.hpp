#pragma once
// Helpers that several test files share: sound plays, log warnings, the save's key set, pixels of
// a rendered frame, overlapping rectangles, and names for the cases of parametrised tests.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "core/SoundManager.hpp"
#include "engine/Audio.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"

namespace test_support {

// Two rectangles share some area (touching edges do not count).
inline bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// How often sound number `soundNumber` (an index into the sound object's clip list) was played, as
// the audio system recorded it. A missing clip counts 0.
inline int PlaysOf(engine::Engine& engine, const SoundManager& sound, int soundNumber) {
    if (soundNumber < 0 || static_cast<size_t>(soundNumber) >= sound.audioArr.size()) return 0;
    const auto& clip = sound.audioArr[static_cast<size_t>(soundNumber)];
    if (!clip) return 0;
    int n = 0;
    for (const engine::AudioEvent& e : engine.Sys<engine::AudioSystem>().Events())
        n += e.action == "Play" && e.clip == clip->name();
    return n;
}

// The warning lines logged since `mark` (a Debug::LineCount()), oldest first.
inline std::vector<std::string> WarningsSince(size_t mark) {
    std::vector<std::string> out;
    for (const std::string& line : engine::Debug::LastLines(engine::Debug::LineCount() - mark))
        if (line.starts_with("warning: ")) out.push_back(line);
    return out;
}

// Every key one save writes.
inline std::set<std::string> SaveKeys() {
    std::set<std::string> keys = {"saveLabel",
                                  "soundVolume",
                                  "musVolume",
                                  "scrap",
                                  "curStage",
                                  "helmet_id",
                                  "weapon_id",
                                  "armor_id",
                                  "kills",
                                  "box",
                                  "ASKED_FOR_ANDROID_REVIEW",
                                  "gdpr_accept_qx",
                                  "LastRandomItemAdWatched",
                                  "LastRandomItemAdWatchedLocal"};
    for (int i = 0; i < 10; ++i) keys.insert("spell_levels_arr" + std::to_string(i));
    for (int i = 0; i < 25; ++i)
        for (const char* board : {"helmetArr", "armorArr", "weaponArr"})
            keys.insert(board + std::to_string(i));
    return keys;
}

// 0..255 RGB of one pixel.
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << "," << c.g << "," << c.b << ")";
}
inline constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kBlack{0, 0, 0};

// A pixel of an RGBA32 surface (what the renderer reads back), x and y from the top-left.
inline Rgb PixelAt(SDL_Surface* s, int x, int y) {
    const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2]};
}

// Names each case of a parametrised test after its `name` field, so gtest and ctest list
// "Suite/Test.Name/StretchFull" instead of an index or the bytes of the case:
//   INSTANTIATE_TEST_SUITE_P(UI, UIRects, ::testing::ValuesIn(kCases), test_support::CaseName());
// Pair it with a PrintTo(const Case&, std::ostream*) beside the case struct for failure messages.
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};

}  // namespace test_support
