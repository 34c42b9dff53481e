/*
 * Writes a run's starting state and its input, frame by frame, as lines of text, and reads such a
 * text back into a Replay. When recording, Open puts down the header, Frame takes the frames in
 * order and folds equal event-free ones into one line, and End closes the text; they share one
 * file handle and a failure flag that stays set. When reading, LoadReplay bounds the file's size
 * and hands its text to ParseReplay, which stops at the first line it cannot accept. The two hash
 * functions reduce stores and game state to numbers that two runs can compare.
 */
#include "app/Replay.hpp"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Version.hpp"
#include "app/StateDump.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/NumberText.hpp"
#include "engine/RegularFile.hpp"

namespace app {

namespace {

constexpr const char* kMagic = "voltrex-replay";
constexpr size_t kMaxLineBytes = 4096;        // a frame line, a header line
constexpr size_t kMaxStoreBytes = 64u << 20;  // one store's bytes
constexpr size_t kMaxEventsPerFrame = 256;    // more than any hand or bot feeds in 1/60 s
constexpr size_t kMaxFrames = 50'000'000;     // more than a week at 60 frames a second
// The same bound as for a whole replay, so adding a repeat count to the frames read so far stays
// within 100 million and cannot overflow before the total is checked.
constexpr int64_t kMaxRun = kMaxFrames;
constexpr size_t kMaxKeyBytes = 40;
constexpr float kMaxCoordinate = 100000;  // pixels, far beyond any screen
constexpr int kMaxSide = 7680 * 2;        // pixels: a screen side (a high-density 8K screen)
constexpr int kMinSide = 240;             // pixels: the smallest window side the layouts are made for
constexpr int64_t kFlushFrames = 60;      // a run of equal frames is written at least this often

// --- base64 --------------------------------------------------------------------------------------
constexpr char kB64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Each three bytes become a 24-bit number that is cut into four 6-bit digits, highest first. The
// output length is a multiple of four, which Unbase64 insists on.
std::string Base64(const std::string& in) {
    std::string out;
    out.reserve((in.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < in.size(); i += 3) {
        // The casts matter where char is signed: a byte above 0x7F would widen to a negative
        // number, and its leading ones would spoil the neighbouring digits.
        const uint32_t v = (uint8_t(in[i]) << 16) | (uint8_t(in[i + 1]) << 8) | uint8_t(in[i + 2]);
        for (int s = 18; s >= 0; s -= 6) out += kB64[(v >> s) & 63];
    }
    // One or two bytes are left over. A lone 'A' (0x41) gives v = 0x410000, digits 16 and 16, so
    // "QQ=="; with two bytes left a third digit is written and only one '='.
    if (i < in.size()) {
        uint32_t v = uint8_t(in[i]) << 16;
        if (i + 1 < in.size()) v |= uint8_t(in[i + 1]) << 8;
        out += kB64[(v >> 18) & 63];
        out += kB64[(v >> 12) & 63];
        out += i + 1 < in.size() ? kB64[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Strict reader of what Base64 writes: no blanks, no missing padding. Empty input is valid and
// gives empty output; after a failure `out` may hold the groups decoded so far.
bool Unbase64(const std::string& in, std::string& out) {
    if (in.size() % 4 != 0) return false;
    out.clear();
    out.reserve(in.size() / 4 * 3);
    for (size_t i = 0; i < in.size(); i += 4) {
        uint32_t v = 0;
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = in[i + k];
            // strchr also finds the terminating zero of the table, so a zero byte in the input
            // would pass as digit 64 without the test on c.
            const char* at = c ? std::strchr(kB64, c) : nullptr;
            // '=' counts as padding only in the last two places of the last group; anywhere else
            // it is not in the table and the next test refuses it.
            if (c == '=' && i + 4 == in.size() && k >= 2) {
                ++pad;
                v <<= 6;
                continue;
            }
            // With pad set, a digit has followed a '=', as in "QQ=A".
            if (!at || pad) return false;
            v = (v << 6) | static_cast<uint32_t>(at - kB64);
        }
        out += static_cast<char>((v >> 16) & 0xFF);
        // Each '=' stands for one byte that was not there: "QQ==" yields v = 0x410000 and only the
        // top byte, 'A', is kept.
        if (pad < 2) out += static_cast<char>((v >> 8) & 0xFF);
        if (pad < 1) out += static_cast<char>(v & 0xFF);
    }
    return true;
}

// --- numbers and names -----------------------------------------------------------------------------
// The shortest text that reads back as the same number, so a replay feeds the very same values.
#if defined(__cpp_lib_to_chars)
template <class Real>
std::string Shortest(Real v) {
    // to_chars without a precision gives the fewest digits that read back exactly and ignores the
    // locale, so the decimal sign is a point on every machine.
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : "0";
}

// The whole token must be the number, so "1.5x" is refused. from_chars accepts "inf" and "nan",
// hence the test for a finite value.
template <class Real>
bool ReadReal(const std::string& t, Real& v) {
    if (t.empty()) return false;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    return ec == std::errc() && end == t.data() + t.size() && std::isfinite(v);
}
#else
// A standard library without the floating-point conversions (the browser build's): the fewest
// significant digits that read back as the same value, and a reader as strict as from_chars.
template <class Real>
Real ParseC(const char* text, char** end) {
    // A float is parsed as a float: going through double would round twice and could land on the
    // neighbouring value.
    if constexpr (sizeof(Real) == sizeof(float))
        return std::strtof(text, end);
    else
        return std::strtod(text, end);
}

// Tries one more digit until the text reads back equal: 0.25 first gives "0.2", which differs,
// then "0.25", which is taken. 17 digits are enough for any double, so the loop ends with an exact
// text. NaN equals nothing, itself included, and is turned away beforehand with the infinities.
template <class Real>
std::string Shortest(Real v) {
    if (!std::isfinite(v)) return "0";
    char buf[64];
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
        if (ParseC<Real>(buf, nullptr) == v) break;
    }
    return buf;
}

template <class Real>
bool ReadReal(const std::string& t, Real& v) {
    // from_chars takes no leading space or '+', no hex and no "inf"/"nan".
    if (t.empty() || t.find_first_not_of("0123456789.-eE") != std::string::npos) return false;
    char* end = nullptr;
    // strtof and strtod set errno on a range error but do not clear it on success, so an old
    // ERANGE would refuse a good number. `v` is written only once all the tests have passed.
    errno = 0;
    const Real r = ParseC<Real>(t.c_str(), &end);
    if (errno == ERANGE || end != t.c_str() + t.size() || !std::isfinite(r)) return false;
    v = r;
    return true;
}
#endif

// Exactly the 16 digits that Hex pads to, so a value that lost some digits is refused rather than
// read as a smaller number.
bool ReadHex(const std::string& t, uint64_t& v) {
    if (t.size() != 16) return false;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v, 16);
    return ec == std::errc() && end == t.data() + t.size();
}

std::string Hex(uint64_t v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

// Key names may hold blanks ("left shift"): '%' and anything outside printable ASCII or a blank
// is written as %XX.
std::string EncodeKey(const std::string& key) {
    std::string out;
    // A frame line is split at blanks, so a key must stay one token: "left shift" becomes
    // "left%20shift". Reading the bytes as unsigned keeps each escape at two hex digits, which is
    // all that buf has room for beside the '%' and the final zero.
    for (unsigned char c : key) {
        if (c > 0x20 && c < 0x7F && c != '%') {
            out += static_cast<char>(c);
        } else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

// Undoes EncodeKey. The length limit applies to the decoded name, and control characters are
// refused even when they come in as escapes such as "%0A".
bool DecodeKey(const std::string& in, std::string& out) {
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '%') {
            out += in[i];
            continue;
        }
        unsigned v = 0;
        // Both hex digits must lie inside the text before they are read. from_chars must then use
        // up both, so "%2" and "%2G" fail alike.
        if (i + 3 > in.size()) return false;
        auto [end, ec] = std::from_chars(in.data() + i + 1, in.data() + i + 3, v, 16);
        if (ec != std::errc() || end != in.data() + i + 3) return false;
        out += static_cast<char>(v);
        i += 2;
    }
    if (out.empty() || out.size() > kMaxKeyBytes) return false;
    for (unsigned char c : out)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

// Runs of blanks count as one separator, and a line of blanks gives no tokens at all. A tab does
// not separate; it stays inside its token.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// Exact match against a fixed list, so a replay cannot bring in a store name of its own.
bool IsStoreName(const std::string& name) {
    for (const char* s : kReplaySaveFiles)
        if (name == s) return true;
    return false;
}

// Control characters other than the tab are refused, zero bytes among them. Bytes from 0x80 up
// pass, so UTF-8 text is allowed.
bool PrintableLine(const std::string& line) {
    for (unsigned char c : line)
        if (c < 0x20 && c != '\t') return false;
    return true;
}

// One FNV-1a run over `bytes`, going on from `h`; the multiplication is meant to wrap at 64 bits.
// Chained calls give the same sum as one call on the joined text, so callers must mark the borders
// between parts themselves.
uint64_t Fnv(uint64_t h, const std::string& bytes) {
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// The usual 64-bit FNV starting value. With another one, or another multiplier in Fnv, the start
// hashes and checksums in existing replays would no longer match.
constexpr uint64_t kFnvBasis = 14695981039346656037ull;

// The events of one frame: "d X Y", "m X Y", "u X Y", "h X Y" (a mouse hovering), "l" (it left), "k+ NAME",
// "k- NAME", "focus 0|1", "size W H".
bool ParseEvents(const std::vector<std::string>& t, size_t i, std::vector<ReplayEvent>& out,
                 std::string& why) {
    // `i` is the first event token, and each event moves it on by its own width. For "f 0.5 d 10
    // 20 k+ a" it starts at 2, goes to 5 past the pointer event and to 7 past the key, which ends
    // the line. Each branch checks that its last token exists before reading one. On failure `why`
    // is set and `out` keeps the events before the bad one.
    while (i < t.size()) {
        if (out.size() >= kMaxEventsPerFrame) {
            why = "more than " + std::to_string(kMaxEventsPerFrame) + " events in a frame";
            return false;
        }
        ReplayEvent e;
        const std::string& code = t[i];
        if (code == "l") {
            e.kind = ReplayEvent::Kind::PointerLeave;
            i += 1;
        } else if (code == "d" || code == "m" || code == "u" || code == "h") {
            float x = 0, y = 0;
            if (i + 2 >= t.size() || !ReadReal(t[i + 1], x) || !ReadReal(t[i + 2], y) ||
                std::fabs(x) > kMaxCoordinate || std::fabs(y) > kMaxCoordinate) {
                why = "a pointer event needs two coordinates within the screen's reach";
                return false;
            }
            e.kind = code == "d"   ? ReplayEvent::Kind::PointerDown
                     : code == "m" ? ReplayEvent::Kind::PointerMove
                     : code == "h" ? ReplayEvent::Kind::PointerHover
                                   : ReplayEvent::Kind::PointerUp;
            e.x = x;
            e.y = y;
            i += 3;
        } else if (code == "k+" || code == "k-") {
            if (i + 1 >= t.size() || !DecodeKey(t[i + 1], e.key)) {
                why = "a key event needs a key name of 1 to " + std::to_string(kMaxKeyBytes) + " characters";
                return false;
            }
            e.kind = code == "k+" ? ReplayEvent::Kind::KeyDown : ReplayEvent::Kind::KeyUp;
            i += 2;
        } else if (code == "focus") {
            if (i + 1 >= t.size() || (t[i + 1] != "0" && t[i + 1] != "1")) {
                why = "focus needs 0 or 1";
                return false;
            }
            e.kind = ReplayEvent::Kind::Focus;
            // Focus travels in the x field as 1 or 0; ReplayWriter::Frame reads it back from
            // there.
            e.x = t[i + 1] == "1" ? 1.f : 0.f;
            i += 2;
        } else if (code == "size") {
            int w = 0, h = 0;
            if (i + 2 >= t.size() || !engine::ParseWhole(t[i + 1], w) || !engine::ParseWhole(t[i + 2], h) ||
                w < kMinSide || h < kMinSide || w > kMaxSide || h > kMaxSide) {
                why = "size needs a width and a height of " + std::to_string(kMinSide) + " to " +
                      std::to_string(kMaxSide) + " pixels";
                return false;
            }
            e.kind = ReplayEvent::Kind::Size;
            // Sides of at most 15360 are exact in a float, so the cast back to int in
            // ReplayWriter::Frame returns the same numbers.
            e.x = static_cast<float>(w);
            e.y = static_cast<float>(h);
            i += 3;
        } else {
            why = "unknown event '" + code.substr(0, 16) + "'";
            return false;
        }
        out.push_back(std::move(e));
    }
    return true;
}

}  // namespace

// Android compilers define __linux__ as well, so __ANDROID__ has to be tested before it. The names
// end up in replay headers and are compared by ReplayMismatch, so renaming one shuts out the
// replays already recorded with it.
const char* ReplayBuildName() {
#if defined(__EMSCRIPTEN__)
    return "web";
#elif defined(__ANDROID__)
    return "android";
#elif defined(__APPLE__)
    return "apple";
#elif defined(_WIN32)
    return "windows";
#elif defined(__linux__)
    return "linux";
#else
    return "other";
#endif
}

// Compares with the engine's own names, so the spelling is kept in one place. `kind` is left alone
// when no name fits.
bool ReplayPlatformKind(const std::string& name, engine::PlatformKind& kind) {
    for (engine::PlatformKind k : {engine::PlatformKind::Desktop, engine::PlatformKind::Android,
                                   engine::PlatformKind::IOS, engine::PlatformKind::Web})
        if (name == engine::PlatformName(k)) {
            kind = k;
            return true;
        }
    return false;
}

// The zero byte and the size mark where a name ends and how long its bytes are: store "a" holding
// "bc" feeds a, 0, "2", bc, while "ab" holding "c" feeds ab, 0, "1", c. The order of the stores
// counts too; writer and parser both keep it.
uint64_t HashStores(const std::vector<std::pair<std::string, std::string>>& stores) {
    uint64_t h = kFnvBasis;
    for (const auto& [name, bytes] : stores) {
        h = Fnv(h, name);
        h = Fnv(h, std::string(1, '\0'));
        h = Fnv(h, std::to_string(bytes.size()));
        h = Fnv(h, bytes);
    }
    return h;
}

// Sums the scene's name and the text of three dump sections, a zero byte before each. GameHooks
// registers these sections and takes them back in its destructor, so the sum belongs within that
// object's life. Any change to a section's text, even in its layout, changes the sum.
uint64_t GameStateChecksum(engine::Engine& engine) {
    uint64_t h = Fnv(kFnvBasis, engine.ActiveScene());
    for (const char* section : {"gm", "battle", "notifications"}) {
        h = Fnv(h, std::string(1, '\0'));
        h = Fnv(h, StateDump::SectionText(section));
    }
    return h;
}

// An empty result means that version and build both match exactly. The version is tested first, so
// a replay that differs in both names only the version.
std::string ReplayMismatch(const ReplayHeader& header) {
    if (header.version != kGameVersion)
        return "it was recorded by voltrex " + header.version + " and this is voltrex " + kGameVersion;
    if (header.build != ReplayBuildName())
        return "it was recorded by the " + header.build + " build and this is the " + ReplayBuildName() +
               " build";
    return "";
}

// Goes through the text once, in two phases: header lines until the first "f", then frames,
// checksums and the end. `out` is reset first and after a failure holds what was read up to then.
// A text without its end line is still accepted, with `complete` left false, so a run that was cut
// off can be played.
bool ParseReplay(const std::string& text, Replay& out, std::string& error) {
    out = Replay{};
    size_t pos = 0;
    int lineNo = 0;
    bool inFrames = false;
    int64_t frameNo = 0;
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNo) + ": " + why;
        return false;
    };
    // Zero could be a real seed or hash, so these flags tell a given value from a missing one.
    // Missing text fields show by being empty, while fps, clock and settings may be absent and
    // keep the header's defaults.
    bool sawSeed = false, sawSize = false, sawStart = false;
    while (pos < text.size()) {
        const size_t nl = text.find('\n', pos);
        if (nl == std::string::npos) break;  // the last line was being written when the run stopped
        ++lineNo;
        std::string line = text.substr(pos, nl - pos);
        pos = nl + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const bool storeLine = line.rfind("store ", 0) == 0;
        // Base64 makes four characters of three bytes, hence 4 / 3; the extra 64 leave room for
        // the word "store" and the name.
        if (line.size() > (storeLine ? kMaxStoreBytes * 4 / 3 + 64 : kMaxLineBytes))
            return fail("line too long");
        if (!PrintableLine(line)) return fail("not a line of text");
        if (line.empty() || line[0] == '#') continue;
        if (out.complete) return fail("text after the end");
        const std::vector<std::string> t = Split(line);
        // A line of nothing but blanks is not empty, yet has no first token to look at.
        if (t.empty()) continue;
        const std::string& key = t[0];
        if (lineNo == 1) {
            int format = 0;
            if (key != kMagic || t.size() != 2 || !engine::ParseWhole(t[1], format))
                return fail("not a voltrex replay");
            if (format != kReplayFormat)
                return fail("replay format " + t[1] + " (this program reads format " +
                            std::to_string(kReplayFormat) + ")");
            continue;
        }
        ReplayHeader& h = out.header;
        if (!inFrames) {
            if (key == "version" && t.size() == 2 && t[1].size() <= 32) {
                h.version = t[1];
            } else if (key == "build" && t.size() == 2 && t[1].size() <= 32) {
                h.build = t[1];
            } else if (key == "platform" && t.size() == 2) {
                engine::PlatformKind kind{};
                if (!ReplayPlatformKind(t[1], kind)) return fail("unknown platform");
                h.platform = t[1];
            } else if (key == "language" && t.size() == 2) {
                if (t[1] != "English" && t[1] != "Russian" && t[1] != "Ukrainian" && t[1] != "Belarusian")
                    return fail("unknown language");
                h.language = t[1];
            } else if (key == "size" && t.size() == 3) {
                if (!engine::ParseWhole(t[1], h.width) || !engine::ParseWhole(t[2], h.height) ||
                    h.width < kMinSide || h.height < kMinSide || h.width > kMaxSide || h.height > kMaxSide)
                    return fail("bad screen size");
                sawSize = true;
            } else if (key == "fps" && t.size() == 2) {
                if (!engine::ParseWhole(t[1], h.fps) || h.fps < 1 || h.fps > 1000) return fail("bad fps");
            } else if (key == "seed" && t.size() == 2) {
                if (!engine::ParseWhole(t[1], h.seed)) return fail("bad seed");
                sawSeed = true;
            } else if (key == "clock" && t.size() == 2) {
                if (!engine::ParseWhole(t[1], h.clockMillis) || h.clockMillis < 0) return fail("bad clock");
            } else if (key == "settings") {
                // Cut from the raw line, not from the tokens, so blanks inside the settings
                // survive. Open writes a blank after the word even when there are no settings, and
                // these then read back as empty text.
                h.settings = line.substr(line.find(' ') + 1);
            } else if (key == "store" && (t.size() == 2 || t.size() == 3)) {
                // Without bytes: the store existed and was empty.
                if (!IsStoreName(t[1])) return fail("a store the game does not read");
                for (const auto& s : h.stores)
                    if (s.first == t[1]) return fail("a store given twice");
                std::string bytes;
                if (t.size() == 3 && !Unbase64(t[2], bytes)) return fail("a store that is not base64");
                h.stores.emplace_back(t[1], std::move(bytes));
            } else if (key == "start" && t.size() == 2) {
                if (!ReadHex(t[1], h.startHash)) return fail("bad start hash");
                sawStart = true;
            } else if (key == "f") {
                inFrames = true;
            } else {
                return fail("unknown or malformed header line '" + key.substr(0, 16) + "'");
            }
            // The first "f" line ends the header and falls through: the checks below run for it,
            // once, and then it is read as a frame. Header lines after it are refused as unknown.
            if (!inFrames) continue;
            if (h.version.empty() || h.build.empty() || h.platform.empty() || h.language.empty() ||
                !sawSize || !sawSeed || !sawStart)
                return fail("the header is incomplete");
            // Catches a store that was changed but is still valid base64 before any frame is
            // accepted.
            if (HashStores(h.stores) != h.startHash)
                return fail("the starting stores do not match their hash");
        }
        if (key == "f") {
            // "=" repeats the time of the frame entry before it, so the first frame cannot use it.
            // Times are seconds from 0 to 1.
            double dt = 0;
            if (t.size() >= 2 && t[1] == "=" && !out.frames.empty())
                dt = out.frames.back().dt;
            else if (t.size() < 2 || !ReadReal(t[1], dt) || dt < 0 || dt > 1)
                return fail("bad frame time");
            size_t next = 2;
            int64_t count = 1;
            // No event code starts with 'x', so this token cannot be mistaken for an event.
            if (t.size() > 2 && t[2].size() > 1 && t[2][0] == 'x') {
                if (!engine::ParseWhole(t[2].substr(1), count) || count < 1 || count > kMaxRun)
                    return fail("bad repeat count");
                if (t.size() > 3) return fail("a repeated frame has no events");
                next = 3;
            }
            if (frameNo + count > static_cast<int64_t>(kMaxFrames)) return fail("too many frames");
            ReplayFrame frame;
            frame.repeat = count;
            frame.dt = dt;
            std::string why;
            if (!ParseEvents(t, next, frame.events, why)) return fail(why);
            out.frames.push_back(std::move(frame));
            // frameNo counts frames played, not entries: "f 0.5 x3" and then "f =" make two
            // entries and four frames.
            frameNo += count;
            out.frameCount = frameNo;
        } else if (key == "c" && t.size() == 3) {
            int64_t at = 0;
            uint64_t sum = 0;
            if (!engine::ParseWhole(t[1], at) || !ReadHex(t[2], sum)) return fail("bad checksum line");
            // A checksum has to follow its frame directly and carry that frame's number; a second
            // one for the same frame is refused.
            if (at != frameNo || out.frames.empty() || out.frames.back().checksum)
                return fail("a checksum for frame " + t[1] + " after frame " + std::to_string(frameNo));
            // The checksum is of the last frame of a repeat: that frame stands alone.
            if (out.frames.back().repeat > 1) {
                // After "f 0.5 x60" and a checksum for frame 60, the entry shrinks to 59 repeats
                // and a copy with one repeat takes the sum, so the total stays 60. The copy is
                // made before push_back, which may move the vector's elements.
                ReplayFrame last = out.frames.back();
                --out.frames.back().repeat;
                last.repeat = 1;
                out.frames.push_back(std::move(last));
            }
            out.frames.back().checksum = sum;
        } else if (key == "end" && t.size() == 2) {
            int64_t at = 0;
            // The count guards against frame lines lost from the middle of the text.
            if (!engine::ParseWhole(t[1], at) || at != frameNo)
                return fail("the end does not match the frames");
            out.complete = true;
        } else {
            return fail("unknown or malformed line '" + key.substr(0, 16) + "'");
        }
    }
    // No full line was found: the text is empty or has no line break.
    if (lineNo == 0) {
        error = "line 1: not a voltrex replay";
        return false;
    }
    // The loop checks the header only at the first frame, so a text that stops earlier is tested
    // here. A header without frames can pass.
    if (!inFrames) {
        if (out.header.version.empty() || !sawSize || !sawSeed || !sawStart) {
            error = "the header is incomplete";
            return false;
        }
    }
    return true;
}

bool LoadReplay(const std::string& path, Replay& out, std::string& error) {
    engine::RegularFile file(path, engine::RegularFile::Mode::Read);
    if (file.ok() && file.size() > kMaxReplayBytes) {
        error = "replay " + path + " is larger than " + std::to_string(kMaxReplayBytes >> 20) + " MiB";
        return false;
    }
    std::string text;
    if (!file.ok() || !file.ReadAll(kMaxReplayBytes, text)) {
        error = "cannot read replay " + path + ": " + file.error();
        return false;
    }
    if (!ParseReplay(text, out, error)) {
        error = "replay " + path + " is damaged: " + error;
        return false;
    }
    return true;
}

// Saves the idle frames still held back but writes no end line, so a writer dropped without End
// leaves a replay that parses as incomplete.
ReplayWriter::~ReplayWriter() {
    if (!file_) return;
    FlushRun();
    std::fclose(file_);
}

// Replaces a file already at `path`; binary mode keeps the line ends as a bare "\n" on every
// system. The header goes out as given, so startHash must already be HashStores of the same
// stores, or ParseReplay will refuse the file at its first frame.
bool ReplayWriter::Open(const std::string& path, const ReplayHeader& h, std::string& error) {
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        error = "cannot write replay " + path + ": " + std::strerror(errno);
        return false;
    }
    std::string head = std::string(kMagic) + " " + std::to_string(kReplayFormat) + "\n";
    head += "version " + h.version + "\n";
    head += "build " + h.build + "\n";
    head += "platform " + h.platform + "\n";
    head += "language " + h.language + "\n";
    head += "size " + std::to_string(h.width) + " " + std::to_string(h.height) + "\n";
    head += "fps " + std::to_string(h.fps) + "\n";
    head += "seed " + std::to_string(h.seed) + "\n";
    head += "clock " + std::to_string(h.clockMillis) + "\n";
    head += "settings " + h.settings + "\n";
    for (const auto& [name, bytes] : h.stores)
        head += "store " + name + (bytes.empty() ? "" : " " + Base64(bytes)) + "\n";
    head += "start " + Hex(h.startHash) + "\n";
    Line(head);
    return !failed_;
}

// `line` brings its own line break. Flushing after each call hands the text to the system, so it
// outlives a crash of the program. Once a write has failed, later calls do nothing, so no later
// line can follow a gap; a last line without its break is ignored by ParseReplay.
void ReplayWriter::Line(const std::string& line) {
    if (!file_ || failed_) return;
    if (std::fwrite(line.data(), 1, line.size(), file_) == line.size() && std::fflush(file_) == 0) return;
    // A full disk ends the replay, not the game; what was written still plays.
    failed_ = true;
    engine::Debug::LogWarning(std::string("cannot write the replay any further: ") + std::strerror(errno));
}

// Times of 0.5, 0.5 and 0.25 come out as "0.5", "=" and "0.25". It remembers the time it was
// given, so it must be called once for each frame line, in the order of the file; the reader
// resolves "=" from the entry before.
std::string ReplayWriter::Time(double dt) {
    const bool same = written_ && dt == lastDt_;
    written_ = true;
    lastDt_ = dt;
    return same ? "=" : Shortest(dt);
}

// Does nothing when no frames are held, so callers need not ask first. A run of 60 frames of 0.5 s
// becomes "f 0.5 x60", and an equal run after it "f = x60".
void ReplayWriter::FlushRun() {
    if (runCount_ == 0) return;
    std::string line = "f " + Time(runDt_);
    if (runCount_ > 1) line += " x" + std::to_string(runCount_);
    runCount_ = 0;
    Line(line + "\n");
}

// Frames without events are held in runDt_ and runCount_ and written as one line; a frame with
// events is written at once. If the process is killed, fewer than kFlushFrames idle frames are
// lost.
void ReplayWriter::Frame(double dt, const std::vector<ReplayEvent>& events,
                         std::optional<uint64_t> checksum) {
    if (!file_) return;
    if (events.empty()) {
        // A run has one time for all its frames, so a different one starts a new run.
        if (runCount_ > 0 && dt != runDt_) FlushRun();
        runDt_ = dt;
        ++runCount_;
        if (runCount_ >= kFlushFrames) FlushRun();
    } else {
        // The held frames came earlier and must go out first. This also has to happen before
        // Time(dt), whose "=" refers to the line just above.
        FlushRun();
        std::string line = "f " + Time(dt);
        for (const ReplayEvent& e : events) {
            switch (e.kind) {
                case ReplayEvent::Kind::PointerDown:
                case ReplayEvent::Kind::PointerMove:
                case ReplayEvent::Kind::PointerUp:
                case ReplayEvent::Kind::PointerHover:
                    line += e.kind == ReplayEvent::Kind::PointerDown    ? " d "
                            : e.kind == ReplayEvent::Kind::PointerMove  ? " m "
                            : e.kind == ReplayEvent::Kind::PointerHover ? " h "
                                                                        : " u ";
                    line += Shortest(e.x) + " " + Shortest(e.y);
                    break;
                case ReplayEvent::Kind::PointerLeave:
                    line += " l";
                    break;
                case ReplayEvent::Kind::KeyDown:
                case ReplayEvent::Kind::KeyUp:
                    line += (e.kind == ReplayEvent::Kind::KeyDown ? " k+ " : " k- ") + EncodeKey(e.key);
                    break;
                case ReplayEvent::Kind::Focus:
                    line += e.x != 0 ? " focus 1" : " focus 0";
                    break;
                case ReplayEvent::Kind::Size:
                    line += " size " + std::to_string(static_cast<int>(e.x)) + " " +
                            std::to_string(static_cast<int>(e.y));
                    break;
            }
        }
        Line(line + "\n");
    }
    // Counts each frame taken, idle or not, even after a write has failed; checksum lines are
    // numbered by it.
    ++frames_;
    if (checksum) {
        // ParseReplay wants the checksum's number to equal the frames read so far, so the run has
        // to end here. Three idle frames with a sum on the third give "f 0.5 x3" and "c 3 SUM".
        FlushRun();
        Line("c " + std::to_string(frames_) + " " + Hex(*checksum) + "\n");
    }
}

// `frames` must equal the number of Frame calls, or ParseReplay refuses the end line. It must also
// be the last call, because frames after the end are refused too.
void ReplayWriter::End(int64_t frames) {
    FlushRun();
    Line("end " + std::to_string(frames) + "\n");
}

// Turns the events the input reports as applied into replay events, in the same order. It yields
// no Focus or Size events; a caller that wants those recorded adds them to the list.
std::vector<ReplayEvent> AppliedEvents(const engine::Input& input) {
    std::vector<ReplayEvent> out;
    for (const engine::Input::Event& e : input.Applied()) {
        ReplayEvent r;
        switch (e.kind) {
            case engine::Input::Kind::PointerDown:
                r.kind = ReplayEvent::Kind::PointerDown;
                break;
            case engine::Input::Kind::PointerMove:
                r.kind = ReplayEvent::Kind::PointerMove;
                break;
            case engine::Input::Kind::PointerUp:
                r.kind = ReplayEvent::Kind::PointerUp;
                break;
            case engine::Input::Kind::PointerHover:
                r.kind = ReplayEvent::Kind::PointerHover;
                break;
            case engine::Input::Kind::PointerLeave:
                r.kind = ReplayEvent::Kind::PointerLeave;
                break;
            case engine::Input::Kind::KeyDown:
                r.kind = ReplayEvent::Kind::KeyDown;
                break;
            case engine::Input::Kind::KeyUp:
                r.kind = ReplayEvent::Kind::KeyUp;
                break;
        }
        // Copied for every kind; ReplayWriter::Frame writes only the fields that the event's kind
        // uses.
        r.x = e.pos.x;
        r.y = e.pos.y;
        r.key = e.key;
        out.push_back(std::move(r));
    }
    return out;
}

}  // namespace app
