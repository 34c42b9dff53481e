#include "app/App.hpp"

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <thread>

#include "Version.hpp"
#include "app/Autoplay.hpp"
#include "app/Backend.hpp"
#include "app/CommandLine.hpp"
#include "app/DataDirLock.hpp"
#include "app/FrameLoop.hpp"
#include "app/GameHooks.hpp"
#include "app/Replay.hpp"
#include "app/Screenshot.hpp"
#include "app/Script.hpp"
#include "app/ScriptDriver.hpp"
#include "app/StateDump.hpp"
#include "app/StopSignals.hpp"
#include "content/Content.hpp"
#include "content/SoundBank.hpp"
#include "content/SoundCache.hpp"
#include "core/ServerTime.hpp"
#include "engine/Due.hpp"
#include "engine/Engine.hpp"
#include "engine/Graphics.hpp"
#include "engine/Log.hpp"
#include "engine/OutputFile.hpp"
#include "engine/PrefsStore.hpp"
#include "engine/RegularFile.hpp"
#include "engine/Settings.hpp"
#include "engine/SignalName.hpp"
#include "engine/WallClock.hpp"
#include "tools/balance/BalanceReport.hpp"

namespace app {

namespace {

namespace fs = std::filesystem;

constexpr uint64_t kHeadlessSeed = 1;

int Complain(int code, const std::string& message) {
    std::fprintf(stderr, "voltrex: %s\n", message.c_str());
    return code;
}

// Folders this start created; removed again (when still empty) unless the start succeeds, so a
// failed start leaves nothing behind.
class CreatedDirs final {
public:
    CreatedDirs() = default;
    CreatedDirs(const CreatedDirs&) = delete;
    CreatedDirs& operator=(const CreatedDirs&) = delete;
    ~CreatedDirs() {
        if (kept_) return;
        std::error_code ec;
        for (auto it = dirs_.rbegin(); it != dirs_.rend(); ++it) fs::remove(*it, ec);
    }
    void Add(const fs::path& p) { dirs_.push_back(p); }
    void Keep() { kept_ = true; }

private:
    std::vector<fs::path> dirs_;
    bool kept_ = false;
};

// Makes `dir` and its missing parents and checks that files can be written there.
bool PrepareDataDir(const std::string& dir, CreatedDirs& created, std::string& error) {
    std::error_code ec;
    fs::path target = fs::absolute(dir, ec);
    if (ec) {
        error = "cannot use data directory " + dir + ": " + ec.message();
        return false;
    }
    fs::path walk;
    for (const fs::path& part : target.lexically_normal()) {
        walk /= part;
        if (part.empty()) continue;
        fs::file_status st = fs::status(walk, ec);
        if (fs::is_directory(st)) continue;
        if (fs::exists(st)) {
            error = "cannot create data directory " + dir + ": " + walk.string() + " is not a directory";
            return false;
        }
        if (!fs::create_directory(walk, ec) || ec) {
            error = "cannot create data directory " + dir + ": " + (ec ? ec.message() : "failed");
            return false;
        }
        created.Add(walk);
    }
    if (::access(target.c_str(), W_OK | X_OK) != 0) {
        error = "data directory " + dir + " is not writable";
        return false;
    }
    return true;
}

std::string ResolveDataDir(const Options& o) {
    if (!o.dataDir.empty()) return o.dataDir;
    return DefaultDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

bool EnvFlag(const char* name) {
    const char* v = std::getenv(name);
    return v && *v && std::string(v) != "0";
}

// The whole process's peak resident memory in kilobytes (Linux reports ru_maxrss in KiB).
long PeakRssKb() {
    rusage usage{};
    return ::getrusage(RUSAGE_SELF, &usage) == 0 ? usage.ru_maxrss : 0;
}

// "2h 41m 3s" for a number of seconds.
std::string Duration(double seconds) {
    const long total = std::lround(seconds);
    const long h = total / 3600, m = total / 60 % 60, sec = total % 60;
    return (h ? std::to_string(h) + "h " : "") + (h || m ? std::to_string(m) + "m " : "") +
           std::to_string(sec) + "s";
}

uint64_t ClockSeed() {
    return static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

// The dump and screenshots replace only a regular file or make a new one, or write in place behind an
// open descriptor (engine/OutputFile.hpp). A path that cannot be written is refused before a
// screenshot is rendered.
bool WriteDumpTo(engine::Engine& engine, const std::string& path, std::string& error) {
    return StateDump::Write(engine, path, error);
}

bool WriteScreenshotTo(engine::Engine& engine, const std::string& path, std::string& error) {
    std::string target;
    return engine::CheckOutputPath(path, target, error) && WriteScreenshot(engine, path, error);
}

// The server-time query refuses such an endpoint each time it runs; say so once at the start.
void WarnAboutTimeEndpoint(const engine::Settings& settings) {
    if (settings.timeEndpoint.empty()) return;
    std::string why;
    if (!IsAllowedTimeEndpoint(settings.timeEndpoint, why))
        engine::Debug::LogWarning("settings: timeEndpoint: " + why + "; the server-time query will fail");
}

// One run of the game, after the command line and the files it names have been checked. Everything the
// frames use lives here, so the browser's frame callback can drive it as well as a plain loop.
class GameRun final : public LoopBody {
public:
    GameRun(Options options, std::optional<Script> script, engine::Settings settings, std::string dataDir,
            std::optional<Replay> replay = std::nullopt)
        : options_(std::move(options)),
          script_(std::move(script)),
          settings_(std::move(settings)),
          dataDir_(std::move(dataDir)),
          replay_(std::move(replay)) {}
    ~GameRun() override { engine::PinWallClock({}); }

    // Opens the backend and loads the first scene; false with the exit code in `code` when it cannot.
    bool Start(CreatedDirs& created, int& code) {
        engine::Engine& engine = engine_;
        const ScreenOptions screen{options_.width, options_.height, options_.fullscreen};
        backend_ = options_.headless ? MakeHeadlessBackend(engine, options_.fps, screen)
                                     : MakeSdlBackend(engine, screen);

        ConfigureEngine(engine);
        std::string error;
        if (!backend_->Open(error)) {
            code = Complain(kExitStartFailed, error);
            return false;
        }
        // What the run starts from, read before the game opens (and may change) its stores.
        const std::vector<std::pair<std::string, std::string>> stores = ReadStartingStores();
        if (!StartReplayFiles(stores, code)) return false;
        // VOLTREX_SAVE_JOURNAL=FILE records every load and save of the store, for the kill tests.
        const char* journal = std::getenv("VOLTREX_SAVE_JOURNAL");
        auto prefs = std::make_unique<engine::PrefsStore>((fs::path(dataDir_) / "prefs.db").string(),
                                                          journal ? journal : "");
        // A save that exists but cannot be read may be fine: a new game would be saved over it.
        if (!prefs->readError().empty()) {
            code = Complain(kExitUsage, prefs->readError() + "; stopping so that the save is not replaced");
            return false;
        }
        created.Keep();
        engine.SetPrefs(std::move(prefs));

#ifndef __EMSCRIPTEN__
        // The synthesized sounds are kept in the user's cache; a page has no folder that outlives it
        // besides its saves, so the browser build synthesizes them at every start.
        content::SetSoundCacheDir(
            content::DefaultSoundCacheDir(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME")));
#endif
        content::SetSoundSamplesWanted(!options_.headless);  // headless opens no device: nothing is mixed
        content::RegisterContent(engine);
        hooks_ = std::make_unique<GameHooks>(engine);
        const std::string start = content::StartScene();
        engine::Debug::Log("Voltrex " + std::string(options_.headless ? "headless" : "window") + ", seed " +
                           std::to_string(seed_) + ", scene " + start);
        WarnAboutTimeEndpoint(settings_);
        engine.LoadSceneNow(start);

        if (script_) {
            driver_ = std::make_unique<ScriptDriver>(
                engine, std::move(*script_),
                [&engine](const std::string& path, std::string& err) {
                    return WriteScreenshotTo(engine, path, err);
                },
                [&engine](const std::string& path, std::string& err) {
                    return WriteDumpTo(engine, path, err);
                });
        }
        if (options_.autoplay)
            autoplay_ = std::make_unique<Autoplay>(engine, (fs::path(dataDir_) / "autoplay.jsonl").string(),
                                                   options_.untilStage);
        wholeGame_ = autoplay_ && !driver_;

        limit_ = options_.maxSeconds;
        // The whole-game autoplay runs to the end of the game, however long that takes; a replay runs
        // to its last frame.
        if (!limit_ && backend_->IsHeadless() && !driver_ && !wholeGame_ && !replay_)
            limit_ = kDefaultHeadlessSeconds;
        return true;
    }

    // One frame; false once the run is over (the window closed, a stop signal, the script ended or
    // failed, the limit).
    bool Step() override {
        engine::Engine& engine = engine_;
        if (!backend_->PollEvents()) return false;
        if (replay_) engine.input().DropQueued();  // the player's own input does not play
        if (const int signal = StopSignals::Received()) {
            engine::Debug::Log(std::string("stopping on ") + engine::SignalName(signal));
            stoppedBy_ = signal;
            return false;
        }
        // Commands due now run first, so a script can still dump at the last boundary.
        if (driver_) {
            const ScriptDriver::Status s = driver_->Step();
            if (s == ScriptDriver::Status::Failed) {
                failed_ = true;
                return false;
            }
            if (s == ScriptDriver::Status::Quit) return false;
            if (s == ScriptDriver::Status::Finished && backend_->IsHeadless() && !options_.maxSeconds)
                return false;
        }
        if (limit_ && engine::IsDue(engine.unscaledTime(), *limit_)) return false;
        // With a script the script decides when the run ends; the whole-game autoplay ends itself.
        if (wholeGame_ && autoplay_->finished()) return false;
        if (wholeGame_ && autoplay_->stuck()) {
            stuck_ = true;
            return false;
        }
        if (autoplay_) autoplay_->Step();
        if (replay_) return ReplayFrame();
        std::vector<ReplayEvent> changes;
        if (recorder_.IsOpen()) changes = ScreenChanges();
        const double dt = backend_->NextFrameSeconds();
        engine.Frame(dt);
        ++frames_;
        if (recorder_.IsOpen()) {
            std::vector<ReplayEvent> applied = AppliedEvents(engine.input());
            changes.insert(changes.end(), applied.begin(), applied.end());
            recorder_.Frame(dt, changes,
                            frames_ % kReplayChecksumFrames == 0 ? std::optional(GameStateChecksum(engine))
                                                                 : std::nullopt);
        }
        backend_->Present();
        return true;
    }

    // The end of the run: the save, then the end-of-run files; the exit code.
    int Finish() override {
        engine::Engine& engine = engine_;
        std::string error;
        int code = kExitOk;
        if (failed_) {
            code = Complain(kExitScriptFailed, driver_->error());
        } else if (divergedAt_) {
            code = Complain(kExitReplayDiverged, "replay " + options_.replayPath + " diverged at frame " +
                                                     std::to_string(divergedAt_) +
                                                     ": the game state differs from the recorded one");
        } else {
            // A screen that keeps its changes in memory until it is left (the craft board's merges,
            // the upgrades bought) saves them now, as its own way back would.
            engine.SendApplicationQuit();
            if (!engine.prefs().Save())
                code = Complain(kExitStartFailed, "cannot save the game to " + engine.prefs().Path() + ": " +
                                                      engine.prefs().saveError() +
                                                      "; the last save that worked is kept");
        }
        // The end-of-run outputs are written after a failed script too: they show where it stopped.
        // The dump goes first so its log does not depend on where the screenshot went.
        if (!options_.dumpStatePath.empty() && !WriteDumpTo(engine, options_.dumpStatePath, error))
            code = code != kExitOk ? code : Complain(kExitStartFailed, error);
        if (!options_.screenshotPath.empty() && !WriteScreenshotTo(engine, options_.screenshotPath, error))
            code = code != kExitOk ? code : Complain(kExitStartFailed, error);
        if (wholeGame_) code = FinishWholeGame(code);
        recorder_.End(frames_);
        if (replay_ && !divergedAt_ && replayIndex_ >= replay_->frames.size() && !replay_->complete)
            std::cerr << "voltrex: replay " << options_.replayPath << " was cut short (the recorded run "
                      << "did not end normally): played its " << replay_->frameCount << " whole frames"
                      << std::endl;
        return code;
    }

    bool IsHeadless() const override {
        return options_.headless;
    }
    engine::Engine& engine() override {
        return engine_;
    }

private:
    // The stores the game reads at start, as they are in the data directory now.
    std::vector<std::pair<std::string, std::string>> ReadStartingStores() const {
        std::vector<std::pair<std::string, std::string>> stores;
        for (const char* name : kReplaySaveFiles) {
            std::string bytes, why;
            if (engine::ReadRegularFile((fs::path(dataDir_) / name).string(), kMaxReplayBytes, bytes, why) ==
                engine::FileRead::Ok)
                stores.emplace_back(name, std::move(bytes));
        }
        return stores;
    }

    // True when `path` names a file the game keeps in its data directory (a store, the settings).
    bool IsGameFile(const std::string& path) const {
        std::error_code ec;
        const fs::path target = fs::weakly_canonical(path, ec);
        if (ec) return false;
        std::vector<std::string> names(std::begin(kReplaySaveFiles), std::end(kReplaySaveFiles));
        names.push_back("settings.json");
        for (const std::string& name : names)
            if (fs::weakly_canonical(fs::path(dataDir_) / name, ec) == target) return true;
        return false;
    }

    // The settings that change play, as JSON: never a secret, an address or a path.
    std::string PlaySettingsJson() const {
        const engine::Settings& s = settings_;
        std::string json = "{\"requestTimeoutSeconds\":" + std::to_string(s.requestTimeoutSeconds) +
                           ",\"ads\":{\"fillRate\":" + std::to_string(s.ads.fillRate) +
                           ",\"adLengthSeconds\":" + std::to_string(s.ads.adLengthSeconds) +
                           ",\"revenue\":" + std::to_string(s.ads.revenue);
        if (s.ads.interstitials)
            json += std::string(",\"interstitials\":") + (*s.ads.interstitials ? "true" : "false");
        json += "},\"remoteConfig\":{";
        bool first = true;
        for (const auto& [key, value] : s.remoteConfig) {
            json += (first ? "\"" : ",\"") + JsonText(key) + "\":\"" + JsonText(value) + "\"";
            first = false;
        }
        return json + "}}";
    }

    static std::string JsonText(const std::string& text) {
        std::string out;
        for (unsigned char c : text) {
            if (c == '"' || c == '\\') {
                out += '\\';
                out += static_cast<char>(c);
            } else if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
        return out;
    }

    // The recording (--record, or the window's last-run.replay) or the playback, once the backend is
    // open: the clock is pinned to the start plus the loop time in both, so both read the same times.
    bool StartReplayFiles(const std::vector<std::pair<std::string, std::string>>& stores, int& code) {
        engine::Engine& engine = engine_;
        if (replay_) {
            backend_->IgnorePlayerInput();
            clockStart_ = replay_->header.clockMillis;
        } else {
            clockStart_ = engine::WallClockMillis();
        }
        std::string path = options_.recordPath;
        if (path.empty() && !replay_ && !options_.headless && settings_.lastRunReplay)
            path = (fs::path(dataDir_) / "last-run.replay").string();
        if (!options_.recordPath.empty() && IsGameFile(options_.recordPath)) {
            code = Complain(kExitUsage,
                            "--record " + options_.recordPath + " would replace one of the game's own files");
            return false;
        }
        if (!path.empty()) {
            const engine::PlatformInfo& p = engine.platform();
            ReplayHeader h;
            h.version = kGameVersion;
            h.build = ReplayBuildName();
            h.platform = engine::PlatformName(p.platform);
            h.language = p.language;
            h.width = p.screenWidth;
            h.height = p.screenHeight;
            h.fps = options_.fps;
            h.seed = seed_;
            h.clockMillis = clockStart_;
            h.settings = PlaySettingsJson();
            h.stores = stores;
            h.startHash = HashStores(stores);
            std::string target, error;
            if (!engine::CheckOutputPath(path, target, error) || !recorder_.Open(target, h, error)) {
                if (!options_.recordPath.empty()) {
                    code = Complain(kExitUsage, error);
                    return false;
                }
                // The window's own replay is a help for bug reports, never a reason not to play.
                engine::Debug::LogWarning(error);
            }
        }
        if (replay_ || recorder_.IsOpen())
            engine::PinWallClock(
                [this] { return clockStart_ + std::llround(engine_.unscaledTime() * 1000); });
        wallStart_ = std::chrono::steady_clock::now();
        return true;
    }

    // Focus and screen size as the engine has them now, against what the replay last wrote.
    std::vector<ReplayEvent> ScreenChanges() {
        std::vector<ReplayEvent> out;
        const engine::PlatformInfo& p = engine_.platform();
        if (!recordedScreen_) recordedScreen_ = {p.screenWidth, p.screenHeight, p.focused};
        if (p.screenWidth != recordedScreen_->w || p.screenHeight != recordedScreen_->h)
            out.push_back({ReplayEvent::Kind::Size,
                           static_cast<float>(p.screenWidth),
                           static_cast<float>(p.screenHeight),
                           {}});
        if (p.focused != recordedScreen_->focused)
            out.push_back({ReplayEvent::Kind::Focus, p.focused ? 1.f : 0.f, 0, {}});
        recordedScreen_ = {p.screenWidth, p.screenHeight, p.focused};
        return out;
    }

    // One recorded frame: its size and focus changes, its input, its time; false at the end of the
    // recording or at a divergence. In the window it keeps the recorded pace (times --replay-speed).
    bool ReplayFrame() {
        engine::Engine& engine = engine_;
        if (replayIndex_ >= replay_->frames.size()) return false;
        const app::ReplayFrame& f = replay_->frames[replayIndex_];
        if (++repeatIndex_ >= f.repeat) {
            ++replayIndex_;
            repeatIndex_ = 0;
        }
        engine::Input& input = engine.input();
        for (const ReplayEvent& e : f.events) {
            switch (e.kind) {
                case ReplayEvent::Kind::PointerDown:
                    input.QueuePointerDown({e.x, e.y});
                    break;
                case ReplayEvent::Kind::PointerMove:
                    input.QueuePointerMove({e.x, e.y});
                    break;
                case ReplayEvent::Kind::PointerUp:
                    input.QueuePointerUp({e.x, e.y});
                    break;
                case ReplayEvent::Kind::PointerHover:
                    input.QueuePointerHover({e.x, e.y});
                    break;
                case ReplayEvent::Kind::PointerLeave:
                    input.QueuePointerLeave();
                    break;
                case ReplayEvent::Kind::KeyDown:
                    input.QueueKeyDown(e.key);
                    break;
                case ReplayEvent::Kind::KeyUp:
                    input.QueueKeyUp(e.key);
                    break;
                case ReplayEvent::Kind::Focus:
                    engine.SetFocus(e.x != 0);
                    break;
                case ReplayEvent::Kind::Size: {
                    engine::PlatformInfo& p = engine.platform();
                    p.screenWidth = static_cast<int>(e.x);
                    p.screenHeight = static_cast<int>(e.y);
                    p.safeArea = {0, 0, e.x, e.y};
                    break;
                }
            }
        }
        engine.Frame(f.dt);
        ++frames_;
        if (f.checksum && GameStateChecksum(engine) != *f.checksum) {
            divergedAt_ = frames_;
            return false;
        }
        if (!options_.headless) {
            replayedSeconds_ += f.dt;
            const auto due =
                wallStart_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                 std::chrono::duration<double>(replayedSeconds_ / options_.replaySpeed));
            // Behind the pace (a display's refresh is slower than a fast replay): play, do not draw.
            if (std::chrono::steady_clock::now() > due + std::chrono::milliseconds(20)) return true;
            std::this_thread::sleep_until(due);
        }
        backend_->Present();
        return true;
    }

    // The summary of a whole-game autoplay on stdout and at the end of its record; a run that did
    // not get to the end says why on stderr; a stuck one ends with kExitUnfinished.
    int FinishWholeGame(int code) {
        const AutoplayRecord& record = autoplay_->record();
        const bool done = autoplay_->finished();
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
        const double game = engine_.unscaledTime();
        const long rssKb = PeakRssKb();
        autoplay_->record().WriteEnd(seed_, done && !options_.untilStage, game, wall, rssKb);
        const std::string stopped =
            stoppedBy_ ? std::string("stopped by ") + engine::SignalName(stoppedBy_) : "";
        const std::string how = done     ? (options_.untilStage ? "stage goal reached" : "played to the end")
                                : stuck_ ? "stuck"
                                : stoppedBy_ ? stopped
                                             : "out of time";
        char figures[160];
        std::snprintf(figures, sizeof figures, "game time %.0f s (%s), wall time %.1f s, peak memory %ld MB",
                      game, Duration(game).c_str(), wall, (rssKb + 512) / 1024);
        std::cout << "autoplay: seed " << seed_ << ": " << how << ": " << record.stagesCleared()
                  << " stages cleared, " << record.defeats() << " defeats, last battle "
                  << (record.lastBattleOver() ? std::to_string(record.lastBattleLevel()) + " of 10 levels (" +
                                                    std::to_string(record.lastBattleKills()) + " kills)"
                                              : std::string("not played"))
                  << "; " << figures << std::endl;
        if (code != kExitOk || done) return code;
        if (stuck_)
            return Complain(kExitUnfinished, "the autoplay is stuck in scene " + engine_.ActiveScene() +
                                                 ": no battle began or ended for " +
                                                 Duration(Autoplay::kStuckSeconds));
        // The time limit and a stop signal are a normal end of any run (scripts and checks rely on
        // that); the summary and this line say the game was not played through, and why.
        std::cerr << "voltrex: the autoplay "
                  << (stoppedBy_ ? "was " + stopped : std::string("ran out of time (--max-seconds)"))
                  << " before the end of the game" << std::endl;
        return code;
    }

    void ConfigureEngine(engine::Engine& engine) {
        engine::Settings::Current() = settings_;
        engine::RenderContext::fontPathOverride = settings_.fontPath;

        engine::PlatformInfo& p = engine.platform();
        p.language = options_.lang.empty() ? LanguageFromEnvironment() : LanguageFromLocale(options_.lang);
        if (options_.platform) p.platform = *options_.platform;
        p.dataDir = dataDir_;

        seed_ = options_.seed ? *options_.seed : (options_.headless ? kHeadlessSeed : ClockSeed());
        engine.random().Seed(seed_);
        engine.SetFps(options_.fps);
        if (options_.headless) {
            engine.openUrl = [](const std::string& url) {
                engine::Debug::Log("open url " + url);
                return true;
            };
        }
    }

    const Options options_;
    std::optional<Script> script_;
    engine::Settings settings_;
    std::string dataDir_;
    uint64_t seed_ = kHeadlessSeed;
    const StopSignals stopSignals_;
    // Destroyed in reverse: the backend goes before the engine (it hands its renderer back to the
    // engine's drawing caches and closes the audio device while the engine still lives).
    engine::Engine engine_;
    std::unique_ptr<Backend> backend_;
    std::unique_ptr<GameHooks> hooks_;
    std::unique_ptr<ScriptDriver> driver_;
    std::unique_ptr<Autoplay> autoplay_;
    std::optional<Replay> replay_;  // --replay: the recording being played
    size_t replayIndex_ = 0;        // its next frame
    int64_t repeatIndex_ = 0;       // frames of that one's repeat played
    int64_t divergedAt_ = 0;        // the frame after which its game state differed, 0 for none
    double replayedSeconds_ = 0;    // its frame times so far, for the window's pace
    ReplayWriter recorder_;         // --record, or the window's last-run.replay
    struct Screen {
        int w, h;
        bool focused;
    };
    std::optional<Screen> recordedScreen_;  // the size and focus the recording last wrote
    int64_t clockStart_ = 0;                // the device clock at the start, milliseconds
    int64_t frames_ = 0;                    // frames run
    std::optional<double> limit_;           // seconds of loop time the run lasts
    bool failed_ = false;                   // the script failed
    bool wholeGame_ = false;                // --autoplay without a script: the run is the whole game
    bool stuck_ = false;                    // the whole-game autoplay stopped because it could not go on
    int stoppedBy_ = 0;                     // the stop signal that ended the run, 0 for none
    std::chrono::steady_clock::time_point wallStart_ = std::chrono::steady_clock::now();
};

// A folder of its own under the temporary directory, removed with everything in it at the end.
class TempDataDir final {
public:
    TempDataDir() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern =
            (fs::path(tmp && tmp[0] == '/' ? tmp : "/tmp") / "voltrex-replay-XXXXXX").string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        if (::mkdtemp(buf.data())) path_ = buf.data();
    }
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;
    ~TempDataDir() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// --replay FILE: the recorded run again, from its own stores in a fresh data dir, with its seed,
// language, platform, screen and settings; the player's data dir is never opened.
int PlayReplay(Options o) {
    Replay replay;
    std::string error;
    if (!LoadReplay(o.replayPath, replay, error)) return Complain(kExitUsage, error);
    if (const std::string why = ReplayMismatch(replay.header); !why.empty())
        return Complain(kExitUsage, "cannot play replay " + o.replayPath + ": " + why);
    const ReplayHeader& h = replay.header;
    engine::Settings settings = engine::Settings::Parse(h.settings, &error, "replay settings");
    if (!error.empty()) return Complain(kExitUsage, "replay " + o.replayPath + " is damaged: " + error);
    // Only what changes play comes from the file; nothing in it names a place to go to.
    engine::Settings played;
    played.requestTimeoutSeconds = settings.requestTimeoutSeconds;
    played.ads = settings.ads;
    played.remoteConfig = settings.remoteConfig;
    played.lastRunReplay = false;

    const TempDataDir dir;
    if (dir.path().empty()) return Complain(kExitStartFailed, "cannot make a temporary data directory");
    for (const auto& [name, bytes] : h.stores) {
        std::ofstream out(fs::path(dir.path()) / name, std::ios::binary);  // names are the known stores
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) return Complain(kExitStartFailed, "cannot write the replay's stores to " + dir.path());
    }
    o.dataDir = dir.path();
    o.seed = h.seed;
    o.lang = h.language;
    engine::PlatformKind platform{};
    ReplayPlatformKind(h.platform, platform);
    o.platform = platform;
    o.width = h.width;
    o.height = h.height;
    o.fps = h.fps;
    DataDirLock lock;
    if (lock.Acquire(dir.path(), error) == DataDirLock::Result::Failed)
        return Complain(kExitStartFailed, error);
    auto run = std::make_unique<GameRun>(o, std::nullopt, std::move(played), dir.path(), std::move(replay));
    CreatedDirs created;
    int code = kExitOk;
    if (!run->Start(created, code)) return code;
    return RunFrameLoop(std::move(run));
}

// --balance-report: the balance tool with what the command line asked, its outcome as an exit code.
int BalanceReport(const Options& o) {
    balance::Request request;
    request.reportPath = o.balanceReport;
    request.seedsFirst = o.seedsFirst;
    request.seedsLast = o.seedsLast;
    request.maxSeconds = o.maxSeconds;
    request.fps = o.fps;
    switch (balance::RunBalanceReport(request)) {
        case balance::Outcome::AllEnded:
            return kExitOk;
        case balance::Outcome::SomeUnfinished:
        case balance::Outcome::Stopped:
            return kExitUnfinished;
        case balance::Outcome::StartFailed:
            return kExitStartFailed;
        case balance::Outcome::NeedsDesktop:
            break;
    }
    return kExitUsage;
}

}  // namespace

int RunApp(const std::vector<std::string>& args) {
#ifdef SIGXFSZ
    // A file-size limit (ulimit -f) would otherwise kill the program in the middle of a write, with no
    // message and no save; ignored, the write fails with EFBIG and takes the path of a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    ParseResult parsed = ParseCommandLine(args);
    if (!parsed.ok) return Complain(kExitUsage, parsed.error);
    const Options& o = parsed.options;
    if (o.help) {
        std::cout << UsageText();
        return kExitOk;
    }
    if (o.version) {
        std::cout << VersionText();
        return kExitOk;
    }
    if (!o.balanceReport.empty()) return BalanceReport(o);

    // The log reaches stderr in the window; headless runs keep stderr for failures only (the log is in
    // the state dump) unless VOLTREX_ECHO_LOG=1.
    engine::Debug::SetEcho(!o.headless || EnvFlag("VOLTREX_ECHO_LOG"));
    if (!o.replayPath.empty()) return PlayReplay(o);

    // Everything the command line names is checked before anything is created.
    std::optional<Script> script;
    if (!o.scriptPath.empty()) {
        Script s;
        std::string error;
        switch (LoadScript(o.scriptPath, s, error)) {
            case ScriptLoad::Ok:
                break;
            case ScriptLoad::Unreadable:
                return Complain(kExitUsage, "script " + error);
            case ScriptLoad::Invalid:
                return Complain(kExitScriptFailed, error);
        }
        script = std::move(s);
    }
    engine::Settings settings;
    std::string error;
    if (!o.configPath.empty()) {
        settings = engine::Settings::Load(o.configPath, &error);
        if (!error.empty()) return Complain(kExitUsage, "config " + error);
    }
    const std::string dataDir = ResolveDataDir(o);
    if (dataDir.empty())
        return Complain(kExitUsage, "no data directory: set HOME or XDG_DATA_HOME, or give --data-dir");

    CreatedDirs created;
    if (!PrepareDataDir(dataDir, created, error)) return Complain(kExitUsage, error);
    // Declared after `created`: the lock file goes before the folders this start made.
    DataDirLock lock;
    switch (lock.Acquire(dataDir, error)) {
        case DataDirLock::Result::Locked:
            break;
        case DataDirLock::Result::Unsupported:
            engine::Debug::LogWarning(error + "; a second copy of the game could use it at the same time");
            break;
        case DataDirLock::Result::InUse:
        case DataDirLock::Result::Failed:
            return Complain(kExitUsage, error);
    }
    if (o.configPath.empty()) {
        const std::string own = (fs::path(dataDir) / "settings.json").string();
        std::error_code ec;
        if (fs::exists(own, ec)) {
            settings = engine::Settings::Load(own, &error);
            if (!error.empty()) return Complain(kExitUsage, "settings " + error);
        }
    }

    auto run = std::make_unique<GameRun>(o, std::move(script), std::move(settings), dataDir);
    int code = kExitOk;
    if (!run->Start(created, code)) return code;
    return RunFrameLoop(std::move(run));
}

}  // namespace app
