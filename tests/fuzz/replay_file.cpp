// A replay is outside input (a player's bug report): any bytes. Checks that parsing never fails
// silently, that an error is one line naming the line, and that every accepted value is within
// the limits playback relies on.
#include <cmath>
#include <cstdint>
#include <string>

#include "app/Replay.hpp"
#include "fuzz/FuzzSupport.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::ForgetLog forgetLog;
    const std::string text(reinterpret_cast<const char*>(data), size);
    app::Replay replay;
    std::string error;
    if (!app::ParseReplay(text, replay, error)) {
        fuzz::Check(!error.empty(), "a refused replay says why");
        fuzz::Check(error.find('\n') == std::string::npos, "the reason is one line");
        return 0;
    }
    const app::ReplayHeader& h = replay.header;
    fuzz::Check(h.width >= 1 && h.height >= 1 && h.fps >= 1 && h.fps <= 1000, "screen and fps in range");
    fuzz::Check(app::HashStores(h.stores) == h.startHash, "the stores match their hash");
    for (const auto& [name, bytes] : h.stores) {
        bool known = false;
        for (const char* s : app::kReplaySaveFiles) known = known || name == s;
        fuzz::Check(known, "only the game's own stores are accepted");
    }
    for (const app::ReplayFrame& f : replay.frames) {
        fuzz::Check(std::isfinite(f.dt) && f.dt >= 0 && f.dt <= 1, "frame times in range");
        for (const app::ReplayEvent& e : f.events) {
            fuzz::Check(std::isfinite(e.x) && std::isfinite(e.y), "positions are finite");
            if (e.kind == app::ReplayEvent::Kind::KeyDown || e.kind == app::ReplayEvent::Kind::KeyUp)
                fuzz::Check(!e.key.empty() && e.key.find('\n') == std::string::npos, "key names are names");
        }
    }
    return 0;
}
