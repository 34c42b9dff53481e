#pragma once
// The test script language: one command a line, `#` starts a comment, blank lines are ignored.
// Arguments are separated by spaces; "double quotes" keep spaces (and `#`) inside one argument.
//
//   wait S                        let S seconds of loop time pass
//   wait-scene NAME [TIMEOUT]     until NAME is the active scene (default 30 s, then it fails)
//   press WHAT                    click the button within reach named by binding, object name or
//                                 Name:Binding
//   call Component.Operation [ARGS...]
//   set PREFIX.FIELD VALUE        e.g. set gm.scrap 100, set gm.helmetArr[3] 1
//   key NAME                      press and release a key (SDL key names: Escape, Space, A)
//   tap POINT                     POINT is X Y (screen pixels, origin top-left) or an element's
//                                 object name (its on-screen centre)
//   drag POINT POINT [S]          pointer down at the first, moves for S seconds (default 0.3), up at
//                                 the second; e.g. drag 10 20 30 40, drag Cell_A Slot_B 0.5
//   screenshot FILE | dump FILE | quit
//
// Parsing checks every line up front (key names included), so a misspelt command fails before the
// game starts. A UTF-8 byte order mark at the start of the file is skipped; a line holding a NUL byte
// is refused (a script is text). An argument that reads as a number is a coordinate, never a name.
#include <string>
#include <vector>

namespace app {

// A point of `tap` or `drag`: screen pixels, or the object name of a UI element.
struct ScriptPoint {
    std::string name;  // empty: x, y
    double x = 0, y = 0;
};

struct ScriptCommand {
    int line = 0;      // 1-based line in the file
    std::string text;  // the line without its comment, trimmed
    std::string verb;  // "wait", "press", ...
    std::vector<std::string> args;
    std::vector<double> numbers;      // numeric arguments: wait's and wait-scene's, drag's duration
    std::vector<ScriptPoint> points;  // tap: one, drag: two
};

struct Script {
    std::string file;  // as given on the command line; used in messages
    std::vector<ScriptCommand> commands;
};

// Parses a script. On failure returns false and sets `error` to "FILE:LINE: TEXT: reason".
bool ParseScript(const std::string& source, const std::string& fileName, Script& out, std::string& error);
enum class ScriptLoad { Ok, Unreadable, Invalid };
// Reads and parses a file. Unreadable: `error` is "FILE: no such file" or similar; Invalid: `error` is
// the parse error of the first bad line.
ScriptLoad LoadScript(const std::string& path, Script& out, std::string& error);

// Splits a line into arguments (quotes and comments as described above). False on an unclosed quote.
bool TokenizeScriptLine(const std::string& line, std::vector<std::string>& out, std::string& error);

// "FILE:LINE: TEXT: reason", the text cut and made printable (app/ShownText.hpp)
std::string ScriptError(const std::string& file, const ScriptCommand& cmd, const std::string& reason);

}  // namespace app
