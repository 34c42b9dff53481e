// The browser build's entry point and frame loop (the desktop's are main.cpp and FrameLoop.cpp).
//
// In a page: the saves live in the browser's IndexedDB, mounted at kSaveDir and read in before the
// game starts; every save is written back (PrefsStore calls Module.persistSaves). The game runs with
// platform "web" (no consent pop-up) unless the arguments say otherwise, and the page's frame
// callback turns its frames. Under node (the same program linked for it, with the machine's files)
// it is the plain command-line program, so a headless run there is comparable with a native one.
#include <emscripten.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/App.hpp"
#include "app/Buttons.hpp"
#include "app/FrameLoop.hpp"
#include "app/StateDump.hpp"
#include "engine/UI.hpp"

namespace {

constexpr const char* kSaveDir = "/voltrex";

std::vector<std::string>& PageArgs() {
    static std::vector<std::string> args;
    return args;
}

// The run the page's frames drive; null before it starts and after it ends.
app::LoopBody*& Running() {
    static app::LoopBody* running = nullptr;
    return running;
}

bool InPage() {
    // (Plain != inside EM_ASM: the formatter would split a strict comparison into two tokens.)
    return EM_ASM_INT({ return typeof window != 'undefined' && typeof document != 'undefined'; }) != 0;
}

bool HasFlag(const std::vector<std::string>& args, const std::string& flag) {
    return std::find(args.begin(), args.end(), flag) != args.end();
}

// The page's dumps also say where each reachable button's centre is, in canvas pixels, so a test in
// the browser clicks where a player would.
std::string ButtonCentersSection() {
    nlohmann::json out = nlohmann::json::array();
    app::LoopBody* body = Running();
    if (!body) return out.dump();
    for (const app::ButtonEntry& entry : app::ActiveButtons(body->engine())) {
        engine::Vec2 centre;
        engine::Button* button = entry.button.get();
        if (!button || !app::ButtonScreenCenter(body->engine(), *button, centre)) continue;
        out.push_back({{"button", entry.Label()}, {"x", centre.x}, {"y", centre.y}});
    }
    return out.dump();
}

void PageFrame() {
    app::LoopBody* body = Running();
    if (!body || body->Step()) return;
    emscripten_cancel_main_loop();
    const int code = body->Finish();
    Running() = nullptr;
    delete body;
    EM_ASM(
        {
            if (Module.onGameEnd) Module.onGameEnd($0);
        },
        code);
}

// Mounts the save folder on IndexedDB and reads it in, then starts the game. Module.persistSaves
// writes the folder back; a write asked for while one runs is done once more after it, so the last
// save always reaches the browser's storage.
void MountSavesThenStart() {
    EM_ASM(
        {
            var dir = UTF8ToString($0);
            FS.mkdir(dir);
            FS.mount(IDBFS, {}, dir);
            var writing = false;
            var again = false;
            Module.savesInFlight = function() {
                return writing || again;
            };
            Module.persistSaves = function() {
                if (writing) {
                    again = true;
                    return;
                }
                writing = true;
                FS.syncfs(
                    false, function(error) {
                        writing = false;
                        if (error)
                            console.warn('voltrex: the save could not be written to the browser storage: ' +
                                         error);
                        if (Module.onSavesPersisted) Module.onSavesPersisted(!error);
                        if (again) {
                            again = false;
                            Module.persistSaves();
                        }
                    });
            };
            FS.syncfs(
                true, function(error) {
                    if (error)
                        console.warn('voltrex: no browser storage, saves will not survive a reload: ' +
                                     error);
                    _voltrex_start();
                });
        },
        kSaveDir);
}

}  // namespace

extern "C" {

// Called once the saves are in.
EMSCRIPTEN_KEEPALIVE void voltrex_start() {
    const int code = app::RunApp(PageArgs());
    if (code != app::kExitOk || !Running()) {
        EM_ASM(
            {
                if (Module.onGameEnd) Module.onGameEnd($0);
            },
            code);
        return;
    }
    EM_ASM({
        if (Module.onGameStarted) Module.onGameStarted();
    });
}

// Writes the state dump of the running game to `path` in the page's file system (for tests and
// debugging from the browser's console); 0 on success.
EMSCRIPTEN_KEEPALIVE int voltrex_dump_state(const char* path) {
    app::LoopBody* body = Running();
    if (!body || !path) return 1;
    std::string error;
    return app::StateDump::Write(body->engine(), path, error) ? 0 : 1;
}

}  // extern "C"

namespace app {

int RunFrameLoop(std::unique_ptr<LoopBody> body) {
    if (body->IsHeadless() || !InPage()) {
        while (body->Step()) {
        }
        return body->Finish();
    }
    Running() = body.release();
    // 0: at the display's refresh; false: return now, the page keeps the program alive.
    emscripten_set_main_loop(&PageFrame, 0, false);
    return kExitOk;
}

}  // namespace app

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (!InPage()) return app::RunApp(args);
    if (!HasFlag(args, "--platform")) args.insert(args.begin(), {"--platform", "web"});
    if (!HasFlag(args, "--data-dir")) args.insert(args.begin(), {"--data-dir", kSaveDir});
    PageArgs() = std::move(args);
    app::StateDump::RegisterSection("buttonCenters", &ButtonCentersSection);
    MountSavesThenStart();
    return 0;
}
