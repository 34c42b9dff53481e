/*
 * Turns script text into a list of checked commands, which ScriptDriver later indexes without
 * checking argument counts again. LoadScript reads a file of limited size and gives the text to
 * ParseScript, which goes line by line: tokenize, split off the verb, then check. CheckCommand
 * takes counts and plain numbers from the shape table and leaves tap and drag to CheckPoints; both
 * fill in the command's numbers and points as they check. The first bad line ends the parse.
 */
#include "app/Script.hpp"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

#include "app/ShownText.hpp"
#include "engine/NumberText.hpp"
#include "engine/RegularFile.hpp"

namespace app {

namespace {

// Arity and numeric arguments of each command. `firstNumber`: index of the first numeric argument
// (-1: none); every argument from there on is a number.
struct Shape {
    size_t minArgs, maxArgs;
    int firstNumber;
    const char* usage;
};

// The largest size_t, so the upper bound can never refuse a `call`.
constexpr size_t kMany = static_cast<size_t>(-1);
constexpr size_t kMaxScriptBytes = 16u << 20;  // a long script is some kilobytes

// A verb added here also needs a branch in ScriptDriver::Execute, or it parses and then fails as
// unknown when it runs.
const std::map<std::string, Shape>& Shapes() {
    static const std::map<std::string, Shape> shapes = {
        {"wait", {1, 1, 0, "wait SECONDS"}},
        {"wait-scene", {1, 2, 1, "wait-scene NAME [TIMEOUT]"}},
        {"press", {1, 1, -1, "press WHAT"}},
        {"call", {1, kMany, -1, "call Component.Operation [ARGS...]"}},
        {"set", {2, 2, -1, "set PREFIX.FIELD VALUE"}},
        {"key", {1, 1, -1, "key NAME"}},
        // Points are X Y or a name; CheckPoints reads them.
        {"tap", {1, 2, -1, "tap X Y | tap NAME"}},
        {"drag", {2, 5, -1, "drag X1 Y1 X2 Y2 [SECONDS] (NAME in place of X Y)"}},
        {"screenshot", {1, 1, -1, "screenshot FILE"}},
        {"dump", {1, 1, -1, "dump FILE"}},
        {"quit", {0, 0, -1, "quit"}},
    };
    return shapes;
}

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// The line up to an unquoted '#'.
std::string StripComment(const std::string& line) {
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        // An escaped quote must not end the quoted part: in "a\"#b" the # still belongs to the
        // argument. Skipping whatever follows the backslash agrees with the tokenizer, since only
        // a quote or a backslash there would matter.
        if (quoted && c == '\\' && i + 1 < line.size()) {
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == '#' && !quoted) {
            return line.substr(0, i);
        }
    }
    return line;
}

// Reads the points of `tap` (one) and `drag` (two, then an optional duration) into cmd.points and
// cmd.numbers; "" when they are well formed.
std::string CheckPoints(ScriptCommand& cmd, size_t count, const char* usage) {
    const auto& a = cmd.args;
    size_t i = 0;
    while (cmd.points.size() < count && i < a.size()) {
        ScriptPoint p;
        // A word that reads as a number starts an X Y pair, any other is a name. `drag 10 20
        // Slot_B 0.5` gives the points (10, 20) and Slot_B with i at 3, which leaves 0.5 as the
        // duration.
        if (engine::ParseFiniteDouble(a[i], p.x)) {
            if (i + 1 >= a.size()) return std::string("usage: ") + usage;
            if (!engine::ParseFiniteDouble(a[i + 1], p.y)) return "'" + a[i + 1] + "' is not a number";
            i += 2;
        } else {
            if (a[i].empty()) return "an empty name";
            p.name = a[i++];
        }
        cmd.points.push_back(std::move(p));
    }
    // The shape table only bounds the number of words, so the real count is settled here: `drag 10
    // 20` has two words but makes one point, and `tap A B` leaves a word over.
    if (cmd.points.size() < count || a.size() - i > (cmd.verb == "drag" ? 1u : 0u))
        return std::string("usage: ") + usage;
    if (i < a.size()) {
        double seconds = 0;
        if (!engine::ParseFiniteDouble(a[i], seconds)) return "'" + a[i] + "' is not a number";
        if (seconds < 0) return "a drag cannot take negative time";
        cmd.numbers.push_back(seconds);
    }
    return "";
}

// A key the window build can deliver: SDL's key names, any case ("Escape", "space", "A", "1").
bool IsKeyName(const std::string& name) {
    return !name.empty() && SDL_GetScancodeFromName(name.c_str()) != SDL_SCANCODE_UNKNOWN;
}

// Checks what can be checked before the game runs; "" when the command is well formed.
std::string CheckCommand(ScriptCommand& cmd) {
    auto it = Shapes().find(cmd.verb);
    if (it == Shapes().end()) return "unknown command '" + cmd.verb + "'";
    const Shape& shape = it->second;
    // Has to come before the checks below, which read args[0] without looking at the size.
    if (cmd.args.size() < shape.minArgs || cmd.args.size() > shape.maxArgs)
        return std::string("usage: ") + shape.usage;
    if (shape.firstNumber >= 0) {
        // For `wait-scene Menu 5` this starts at index 1 and stores just the 5. Without a timeout
        // numbers stays empty, which the driver takes as a request for its default.
        for (size_t i = static_cast<size_t>(shape.firstNumber); i < cmd.args.size(); ++i) {
            double v = 0;
            if (!engine::ParseFiniteDouble(cmd.args[i], v)) return "'" + cmd.args[i] + "' is not a number";
            cmd.numbers.push_back(v);
        }
    }
    auto negative = [&](size_t i) { return i < cmd.numbers.size() && cmd.numbers[i] < 0; };
    if (cmd.verb == "wait" && negative(0)) return "a wait cannot be negative";
    if (cmd.verb == "wait-scene" && negative(0)) return "a timeout cannot be negative";
    if (cmd.verb == "tap" || cmd.verb == "drag")
        return CheckPoints(cmd, cmd.verb == "tap" ? 1 : 2, shape.usage);
    if (cmd.verb == "key" && !IsKeyName(cmd.args[0])) return "no key is named '" + cmd.args[0] + "'";
    if (cmd.verb == "call" && cmd.args[0].find('.') == std::string::npos)
        return "'" + cmd.args[0] + "' is not Component.Operation";
    if (cmd.verb == "set" && cmd.args[0].find('.') == std::string::npos)
        return "'" + cmd.args[0] + "' is not PREFIX.FIELD (e.g. gm.scrap)";
    return "";
}

}  // namespace

bool TokenizeScriptLine(const std::string& line, std::vector<std::string>& out, std::string& error) {
    out.clear();
    const std::string text = StripComment(line);
    std::string current;
    bool inToken = false, quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            if (c == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) {
                current += text[++i];
            } else if (c == '"') {
                quoted = false;
            } else {
                current += c;
            }
        } else if (c == '"') {
            // Setting inToken here lets "" become an empty argument. A quote may also open inside
            // a word: a" b"c is the single argument a bc.
            quoted = inToken = true;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (inToken) out.push_back(std::move(current));
            // A moved-from string has no specified value, so the clear is what gives the next
            // token an empty start.
            current.clear();
            inToken = false;
        } else {
            current += c;
            inToken = true;
        }
    }
    if (quoted) {
        error = "unclosed quote";
        return false;
    }
    if (inToken) out.push_back(std::move(current));
    return true;
}

std::string ScriptError(const std::string& file, const ScriptCommand& cmd, const std::string& reason) {
    // Only the line's text is made printable here; a caller whose reason may quote an argument has
    // to pass that through MessageText itself.
    return file + ":" + std::to_string(cmd.line) + ": " + MessageText(cmd.text) + ": " + reason;
}

bool ParseScript(const std::string& source, const std::string& fileName, Script& out, std::string& error) {
    // After a failure `out` keeps the commands before the bad line, so only the return value tells
    // whether the script is whole.
    out = Script{fileName, {}};
    // Editors on some systems start a UTF-8 file with a byte order mark.
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    std::istringstream in(source.starts_with(kBom) ? source.substr(kBom.size()) : source);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        ScriptCommand cmd;
        cmd.line = lineNo;
        cmd.text = Trim(StripComment(raw));
        // Looks at the raw line, so a NUL inside a comment is refused too, and the message then
        // shows the line with its comment.
        if (raw.find('\0') != std::string::npos) {
            cmd.text = Trim(raw);
            error = ScriptError(fileName, cmd, "holds a NUL byte; a script is a text file");
            return false;
        }
        std::vector<std::string> tokens;
        std::string why;
        if (!TokenizeScriptLine(raw, tokens, why)) {
            error = ScriptError(fileName, cmd, why);
            return false;
        }
        if (tokens.empty()) continue;
        cmd.verb = tokens[0];
        cmd.args.assign(tokens.begin() + 1, tokens.end());
        // Must run before the command is moved into the list, because it also fills in numbers and
        // points.
        if (std::string problem = CheckCommand(cmd); !problem.empty()) {
            error = ScriptError(fileName, cmd, MessageText(problem));  // it may quote an argument
            return false;
        }
        out.commands.push_back(std::move(cmd));
    }
    return true;
}

ScriptLoad LoadScript(const std::string& path, Script& out, std::string& error) {
    std::string text, why;
    if (engine::ReadRegularFile(path, kMaxScriptBytes, text, why) != engine::FileRead::Ok) {
        // The path is added only here; errors from ParseScript already start with the file name.
        error = path + ": " + why;
        return ScriptLoad::Unreadable;
    }
    return ParseScript(text, path, out, error) ? ScriptLoad::Ok : ScriptLoad::Invalid;
}

}  // namespace app
