/*
 * Checks the replay text format by writing a small run to a temporary file with ReplayWriter,
 * reading it back as a string and handing it to ParseReplay. Header gives a fixed header and
 * Written the text, which the parsing tests use whole, cut short or with one piece swapped. The
 * last two tests need no file: one compares headers through ReplayMismatch, the other asks
 * engine::Input which queued events a frame applied.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Version.hpp"
#include "app/Replay.hpp"

namespace {

namespace fs = std::filesystem;

app::ReplayHeader Header() {
    app::ReplayHeader h;
    h.version = kGameVersion;
    h.build = app::ReplayBuildName();
    h.platform = "desktop";
    h.language = "Russian";
    h.width = 1280;
    h.height = 720;
    h.seed = 42;
    h.clockMillis = 1700000000123;
    h.settings = "{}";
    // The length 9 keeps the bytes after the embedded zero: six letters, then 0, 1 and 255.
    // Without it the string would end at "SQLite" and no binary store would be tested. The second
    // store covers empty content.
    h.stores = {{"prefs.db", std::string("SQLite\0\x01\xff", 9)}, {"notifications.json", ""}};
    // Has to follow the stores, since the hash is taken over them and a replay whose stores do not
    // match it is refused.
    h.startHash = app::HashStores(h.stores);
    return h;
}

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A replay written by the writer: three quiet frames, one with every kind of event, a checksum, the end.
std::string Written(bool end) {
    // The process id keeps test processes that run side by side from overwriting each other's
    // file.
    const fs::path path = fs::temp_directory_path() / ("replay-test-" + std::to_string(::getpid()));
    {
        // The writer has its own block so that it is destroyed before the file is read back below.
        app::ReplayWriter w;
        std::string error;
        EXPECT_TRUE(w.Open(path.string(), Header(), error)) << error;
        using K = app::ReplayEvent::Kind;
        for (int i = 0; i < 3; ++i) w.Frame(1.0 / 60, {}, std::nullopt);
        w.Frame(1.0 / 60, {{K::PointerUp, 1, 2, {}}}, std::nullopt);  // written as "f = u 1 2"
        w.Frame(0.0171,
                {{K::Size, 1024, 768, {}},
                 {K::Focus, 0, 0, {}},
                 {K::PointerMove, 0.1f, 633.3334f, {}},
                 {K::PointerDown, 0.1f, 633.3334f, {}},
                 {K::PointerHover, 5, 6, {}},
                 {K::PointerLeave, 0, 0, {}},
                 {K::KeyDown, 0, 0, "left shift"},
                 {K::KeyUp, 0, 0, "%"}},
                0x0123456789abcdefull);
        // Without this call the text has no end line, like a run that was killed. The 5 is the
        // total of the frames above: 3 quiet ones, 1 with the release and 1 with the eight events.
        if (end) w.End(5);
    }
    std::string text = Slurp(path);
    fs::remove(path);
    return text;
}

TEST(Replay, WhatIsWrittenReadsBackExactly) {
    app::Replay r;
    std::string error;
    ASSERT_TRUE(app::ParseReplay(Written(true), r, error)) << error;
    EXPECT_TRUE(r.complete);
    EXPECT_EQ(r.header.seed, 42u);
    EXPECT_EQ(r.header.language, "Russian");
    EXPECT_EQ(r.header.clockMillis, 1700000000123);
    EXPECT_EQ(r.header.stores, Header().stores);
    // An empty answer means the replay fits this program; Header took its version and build name
    // from it.
    EXPECT_EQ(app::ReplayMismatch(r.header), "");
    EXPECT_EQ(r.frameCount, 5);
    ASSERT_EQ(r.frames.size(), 3u);  // three quiet frames are one
    EXPECT_EQ(r.frames[0].repeat, 3);
    EXPECT_EQ(r.frames[1].dt, 1.0 / 60);
    EXPECT_EQ(r.frames[0].dt, 1.0 / 60);  // the very same double, not a near one
    EXPECT_TRUE(r.frames[0].events.empty());
    const app::ReplayFrame& f = r.frames[2];
    EXPECT_EQ(f.dt, 0.0171);
    EXPECT_EQ(f.checksum, 0x0123456789abcdefull);
    ASSERT_EQ(f.events.size(), 8u);
    EXPECT_EQ(f.events[0].kind, app::ReplayEvent::Kind::Size);
    EXPECT_EQ(f.events[0].x, 1024);
    EXPECT_EQ(f.events[1].kind, app::ReplayEvent::Kind::Focus);
    EXPECT_EQ(f.events[1].x, 0);
    // Compared exactly: 0.1f is not a round number in binary, so the text must carry enough digits
    // to give the same float again.
    EXPECT_EQ(f.events[2].x, 0.1f);
    EXPECT_EQ(f.events[3].y, 633.3334f);
    EXPECT_EQ(f.events[4].kind, app::ReplayEvent::Kind::PointerHover);
    EXPECT_EQ(f.events[4].x, 5);
    EXPECT_EQ(f.events[5].kind, app::ReplayEvent::Kind::PointerLeave);
    // The name holds a space although spaces also part the fields of a line, so it must come back
    // in one piece.
    EXPECT_EQ(f.events[6].key, "left shift");
    EXPECT_EQ(f.events[7].key, "%");
}

TEST(Replay, ACutShortRunReadsToItsLastWholeLine) {
    std::string text = Written(false);
    // The piece has no newline, so it is dropped without an error; counted, it would make six
    // frames.
    text += "f 0.016";  // being written when the run was killed
    app::Replay r;
    std::string error;
    ASSERT_TRUE(app::ParseReplay(text, r, error)) << error;
    EXPECT_FALSE(r.complete);
    EXPECT_EQ(r.frameCount, 5);
}

TEST(Replay, DamagedFilesAreRefusedNamingTheLine) {
    const std::string good = Written(true);
    // Swaps the first match in the good text, so a case differs from a readable replay in one
    // place. When the pattern is not there the test fails, instead of running a case that damages
    // nothing.
    const auto replace = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        const size_t at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? t : t.replace(at, from.size(), to);
    };
    // Each `says` is the part of the message that must appear. In "f = x3" the first frame asks
    // for the time of the frame before it, and there is none. "start 0" makes the hash one digit
    // longer, and "c 3 " names a frame that is already past.
    const struct {
        std::string text;
        std::string says;
    } cases[] = {
        {"", "not a voltrex replay"},
        {"hello\n", "line 1: not a voltrex replay"},
        {replace("voltrex-replay 1", "voltrex-replay 9"), "replay format 9"},
        {replace("seed 42", "seed -1"), "line 8: bad seed"},
        {replace("size 1280 720", "size 0 720"), "bad screen size"},
        {replace("f 0.016666666666666666 x3", "f 0.1 x50000000"), "too many frames"},
        {replace("store prefs.db", "store ../../etc/passwd"), "a store the game does not read"},
        {replace("store notifications.json", "store prefs.db"), "a store given twice"},
        {replace("store prefs.db U", "store prefs.db *"), "not base64"},
        {replace("clock 1700000000123\n", "clock 1700000000123\nfps 0\n"), "bad fps"},
        {replace("start ", "start 0"), "bad start hash"},
        {replace("language Russian", "language Klingon"), "unknown language"},
        {replace("f 0.0171", "f 5"), "bad frame time"},
        {replace("f 0.0171", "f nan"), "bad frame time"},
        {replace("f 0.016666666666666666 x3", "f = x3"), "bad frame time"},
        {replace("f 0.0171", "f 0.0171 d 1e9 0"), "two coordinates"},
        {replace("f 0.0171", "f 0.0171 z"), "unknown event"},
        {replace("f 0.0171", "f 0.0171 k+ %0A"), "key name"},
        {replace("x3", "x0"), "bad repeat count"},
        {replace("c 5 ", "c 3 "), "a checksum for frame 3 after frame 5"},
        {replace("end 5", "end 4"), "the end does not match"},
        {replace("end 5\n", "end 5\nf 0.1\n"), "text after the end"},
        {replace("version ", "vers\x01ion "), "not a line of text"},
        {replace("seed 42", "seed 42 " + std::string(5000, '1')), "line too long"},
        {replace("seed 42\n", ""), "the header is incomplete"},
    };
    for (const auto& c : cases) {
        app::Replay r;
        std::string error;
        EXPECT_FALSE(app::ParseReplay(c.text, r, error)) << c.says;
        EXPECT_NE(error.find(c.says), std::string::npos) << "got: " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
    // The starting stores are checked against their hash: a changed save is damage.
    app::Replay r;
    std::string error;
    // In base64 the first letter carries the top six bits of the first byte, so V for U turns the
    // S of "SQLite" into W. The text stays valid base64 of the same length, which leaves the hash
    // to notice the change.
    EXPECT_FALSE(app::ParseReplay(replace("store prefs.db U", "store prefs.db V"), r, error));
}

TEST(Replay, AChecksumAfterARepeatBelongsToItsLastFrame) {
    std::string text = Written(true);
    // Goes in right behind the line of the three quiet frames; the + 3 steps over "x3" and its
    // newline. A checksum belongs to one frame, so the entry of 3 has to split into 2 without a
    // checksum and 1 with it, while the total stays 5.
    text.replace(text.find("x3\n") + 3, 0, "c 3 00000000000000ff\n");
    app::Replay r;
    std::string error;
    ASSERT_TRUE(app::ParseReplay(text, r, error)) << error;
    ASSERT_GE(r.frames.size(), 2u);
    EXPECT_EQ(r.frames[0].repeat, 2);
    EXPECT_FALSE(r.frames[0].checksum);
    EXPECT_EQ(r.frames[1].repeat, 1);
    EXPECT_EQ(r.frames[1].checksum, 0xffu);
    EXPECT_EQ(r.frameCount, 5);
}

TEST(Replay, AnotherVersionOrBuildIsNamed) {
    app::ReplayHeader h = Header();
    h.version = "0.9.0";
    EXPECT_EQ(app::ReplayMismatch(h),
              std::string("it was recorded by voltrex 0.9.0 and this is voltrex ") + kGameVersion);
    // Starts from a fresh header, so that the build is the one thing that differs.
    h = Header();
    h.build = "web";
    EXPECT_NE(app::ReplayMismatch(h).find("recorded by the web build"), std::string::npos);
}

TEST(Replay, InputKeepsWhatEachFrameApplied) {
    engine::Input input;
    input.QueuePointerDown({10, 20});
    input.QueuePointerUp({10, 20});
    input.BeginFrame();  // a press and its release are spread over two frames
    std::vector<app::ReplayEvent> first = app::AppliedEvents(input);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].kind, app::ReplayEvent::Kind::PointerDown);
    input.BeginFrame();
    ASSERT_EQ(app::AppliedEvents(input).size(), 1u);
    EXPECT_EQ(app::AppliedEvents(input)[0].kind, app::ReplayEvent::Kind::PointerUp);
    // A key that is dropped before a frame applies it must leave no trace in the recorded events,
    // or a playback would press a key the game never saw.
    input.QueueKeyDown("Q");
    input.DropQueued();
    input.BeginFrame();
    EXPECT_TRUE(app::AppliedEvents(input).empty());
}

}  // namespace
