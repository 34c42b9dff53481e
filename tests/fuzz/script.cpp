// A test script is outside input: any bytes, checked as a whole before the game starts. Checks that
// parsing never fails silently, that every accepted command is well formed, and that error lines
// stay one printable line.
#include "app/Script.hpp"

#include <cmath>
#include <cstdint>
#include <set>
#include <string>

#include "fuzz/FuzzSupport.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::ForgetLog forgetLog;
    static const std::set<std::string> kVerbs = {"wait", "wait-scene", "press",      "call", "set", "key",
                                                 "tap",  "drag",       "screenshot", "dump", "quit"};
    const std::string source(reinterpret_cast<const char*>(data), size);
    app::Script script;
    std::string error;
    if (!app::ParseScript(source, "fuzz.txt", script, error)) {
        fuzz::Check(error.starts_with("fuzz.txt:"), "a parse error names the file");
        fuzz::Check(error.find('\n') == std::string::npos && error.find('\0') == std::string::npos,
                    "a parse error is one line of text");
        return 0;
    }
    int lastLine = 0;
    for (const app::ScriptCommand& cmd : script.commands) {
        fuzz::Check(kVerbs.contains(cmd.verb), "only known commands are accepted");
        fuzz::Check(cmd.line > lastLine, "commands keep their line order");
        lastLine = cmd.line;
        for (double n : cmd.numbers)
            fuzz::Check(std::isfinite(n) && n >= 0, "numbers are finite and not negative");
        for (const app::ScriptPoint& p : cmd.points)
            fuzz::Check(!p.name.empty() || (std::isfinite(p.x) && std::isfinite(p.y)),
                        "points are names or numbers");
        if (cmd.verb == "tap") fuzz::Check(cmd.points.size() == 1, "tap has one point");
        if (cmd.verb == "drag") fuzz::Check(cmd.points.size() == 2, "drag has two points");
        // Messages about a command are printable lines too.
        const std::string shown = app::ScriptError(script.file, cmd, "x");
        for (unsigned char c : shown)
            fuzz::Check(c >= 0x20 || c == '\t', "a shown command line is printable");
    }
    return 0;
}
