#pragma once
// Replays (docs/replays.md): a run written as it happens — a header saying what it started from
// (version, build, platform, language, screen, seed, clock, the settings that change play, the
// starting stores) and then each frame's delta time and the input events the engine applied in it —
// and read back to play the same game again. The file is outside input: it is read with limits on
// lines, counts and values, and a store it carries may only be one of the stores the game reads.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/Input.hpp"

namespace app {

inline constexpr int kReplayFormat = 1;
// Frames between two checksums of the game state (about five seconds at 60 frames a second).
inline constexpr int64_t kReplayChecksumFrames = 300;
// The stores a run reads from its data directory at start, and so the only names a replay may carry.
inline constexpr const char* kReplaySaveFiles[] = {"prefs.db", "notifications.json"};

// One thing that reached the engine in a frame: an input event, or a change of focus or screen size.
struct ReplayEvent {
    enum class Kind {
        PointerDown,
        PointerMove,
        PointerUp,
        PointerHover,
        PointerLeave,
        KeyDown,
        KeyUp,
        Focus,
        Size
    };
    Kind kind = Kind::PointerMove;
    float x = 0, y = 0;  // pointer: screen pixels; Size: width and height; Focus: x is 1 or 0
    std::string key;     // keys: the engine's (lower-case) name
};

// One frame, or `repeat` equal frames without events (kept as one, however many they are).
struct ReplayFrame {
    int64_t repeat = 1;
    double dt = 0;
    std::vector<ReplayEvent> events;
    std::optional<uint64_t> checksum;  // the game state after this frame (the last of a repeat)
};

struct ReplayHeader {
    std::string version;   // the game's version
    std::string build;     // linux, web, ...: the program that recorded it
    std::string platform;  // the platform the game believed it ran on
    std::string language;  // "English", "Russian", ...
    int width = 0, height = 0;
    int fps = 60;
    uint64_t seed = 0;
    int64_t clockMillis = 0;  // the device clock at the start
    std::string settings;     // JSON of the settings that change play (never a secret)
    std::vector<std::pair<std::string, std::string>> stores;  // name, bytes
    uint64_t startHash = 0;                                   // of the stores
};

struct Replay {
    ReplayHeader header;
    std::vector<ReplayFrame> frames;
    int64_t frameCount = 0;  // frames in all, repeats counted
    bool complete = false;   // the run ended normally (an "end" line); else it was cut short
};

// The build this program is: "linux", "web", ...
const char* ReplayBuildName();
bool ReplayPlatformKind(const std::string& name, engine::PlatformKind& kind);
// FNV-1a 64 of the stores, in order (names and bytes).
uint64_t HashStores(const std::vector<std::pair<std::string, std::string>>& stores);
// The game state a replay checks: the scene, the game manager, the battle and the reminders.
uint64_t GameStateChecksum(engine::Engine& engine);

// Parses a replay; false with a one-line reason (naming the line) when it is damaged. A last line
// without its line end (the run was killed while writing it) is left out, not an error.
bool ParseReplay(const std::string& text, Replay& out, std::string& error);
// Reads and parses FILE (at most kMaxReplayBytes); the reason names the file.
inline constexpr size_t kMaxReplayBytes = 64u << 20;
bool LoadReplay(const std::string& path, Replay& out, std::string& error);
// Why this program cannot play `header` (another version or build), "" when it can.
std::string ReplayMismatch(const ReplayHeader& header);

// Writes a replay as the run goes: the header at once, then each frame; runs of equal frames
// without events become one line, written at least once a second of frames, so a kill loses
// almost nothing.
class ReplayWriter final {
public:
    ReplayWriter() = default;
    ReplayWriter(const ReplayWriter&) = delete;
    ReplayWriter& operator=(const ReplayWriter&) = delete;
    ~ReplayWriter();

    // Creates (replaces) `path` and writes the header; false with a reason.
    bool Open(const std::string& path, const ReplayHeader& header, std::string& error);
    bool IsOpen() const { return file_ != nullptr; }
    // One frame that ran: its delta time, what the engine applied, and the checksum when one is due.
    void Frame(double dt, const std::vector<ReplayEvent>& events, std::optional<uint64_t> checksum);
    // The run ended normally after `frames` frames.
    void End(int64_t frames);

private:
    void FlushRun();
    // A frame time as written: "=" for the same as the frame line before.
    std::string Time(double dt);
    void Line(const std::string& line);

    std::FILE* file_ = nullptr;
    double runDt_ = 0;
    int64_t runCount_ = 0;  // frames of runDt_ without events, not yet written
    int64_t frames_ = 0;    // frames written or pending
    double lastDt_ = 0;     // the frame time of the last frame line
    bool written_ = false;  // a frame line was written
    bool failed_ = false;
};

// The events the engine applied in its last frame, as replay events.
std::vector<ReplayEvent> AppliedEvents(const engine::Input& input);

}  // namespace app
