/*
 * Checks how script text becomes a list of commands and what is said when it does not. Good text
 * goes through Parse, which expects success, and the tests then look at each command's verb, args,
 * points, numbers and line. Bad text goes straight to ParseScript, whose false return comes with a
 * message naming the file, the line and the offending text. No engine is needed, since nothing is
 * run here.
 */
#include <gtest/gtest.h>

#include "app/Script.hpp"

namespace {

app::Script Parse(const std::string& text) {
    app::Script s;
    std::string error;
    EXPECT_TRUE(app::ParseScript(text, "t.txt", s, error)) << error;
    return s;
}

TEST(Script, ParsesCommandsSkippingCommentsAndBlankLines) {
    app::Script s = Parse(
        "# a test\n"
        "\n"
        "wait 0.5   # half a second\n"
        "  press Continue:ScreenMap.Attack\n"
        "set gm.playerName \"Big # Rex\"\n"
        "drag 10 20 30 40\n"
        "call GameManager.AddCoins 100 2\n"
        "quit\r\n");
    ASSERT_EQ(s.commands.size(), 6u);
    EXPECT_EQ(s.commands[0].line, 3);
    EXPECT_EQ(s.commands[0].verb, "wait");
    EXPECT_EQ(s.commands[0].numbers, std::vector<double>{0.5});
    // The kept text has lost the trailing comment and the spaces before it.
    EXPECT_EQ(s.commands[0].text, "wait 0.5");
    EXPECT_EQ(s.commands[1].args, std::vector<std::string>{"Continue:ScreenMap.Attack"});
    // A # inside quotes is part of the value and starts no comment.
    EXPECT_EQ(s.commands[2].args, (std::vector<std::string>{"gm.playerName", "Big # Rex"}));
    ASSERT_EQ(s.commands[3].points.size(), 2u);
    EXPECT_EQ(s.commands[3].points[1].x, 30);
    EXPECT_EQ(s.commands[3].points[1].y, 40);
    EXPECT_TRUE(s.commands[3].numbers.empty());  // the default duration
    EXPECT_EQ(s.commands[4].args, (std::vector<std::string>{"GameManager.AddCoins", "100", "2"}));
    // The carriage return of a Windows line end does not become part of the verb.
    EXPECT_EQ(s.commands[5].verb, "quit");
    EXPECT_EQ(s.commands[5].line, 8);
}

TEST(Script, QuotesKeepSpacesAndEscapes) {
    std::vector<std::string> tokens;
    std::string error;
    ASSERT_TRUE(app::TokenizeScriptLine(R"(set gm.t "say \"hi\" \\ ok" x)", tokens, error));
    EXPECT_EQ(tokens, (std::vector<std::string>{"set", "gm.t", "say \"hi\" \\ ok", "x"}));
    ASSERT_TRUE(app::TokenizeScriptLine(R"(call A.B "")", tokens, error));
    // An empty pair of quotes is still a token. The vector is reused, so this also shows that the
    // tokens of the line before are dropped.
    EXPECT_EQ(tokens, (std::vector<std::string>{"call", "A.B", ""}));
}

TEST(Script, BadLinesFailWithFileLineAndText) {
    // Each expected text is only searched for, so a row may give the whole message or just its
    // end. A number opens a coordinate pair: "tap 1 y" complains about y, while "tap A B" has one
    // word too many.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"jump 3", "t.txt:2: jump 3: unknown command 'jump'"},
        {"wait", "t.txt:2: wait: usage: wait SECONDS"},
        {"wait soon", "t.txt:2: wait soon: 'soon' is not a number"},
        {"wait -1", "t.txt:2: wait -1: a wait cannot be negative"},
        {"wait-scene Map 1 2", "usage: wait-scene NAME [TIMEOUT]"},
        {"wait-scene Map x", "'x' is not a number"},
        {"press", "usage: press WHAT"},
        {"press a b", "usage: press WHAT"},
        {"call Attack", "'Attack' is not Component.Operation"},
        {"set coins 5", "'coins' is not PREFIX.FIELD"},
        {"set gm.coins", "usage: set PREFIX.FIELD VALUE"},
        {"tap 1", "usage: tap X Y | tap NAME"},
        {"tap 1 y", "'y' is not a number"},
        {"tap A B", "usage: tap X Y | tap NAME"},
        {"tap \"\"", "an empty name"},
        {"drag 1 2 3", "usage: drag X1 Y1 X2 Y2 [SECONDS]"},
        {"drag A", "usage: drag X1 Y1 X2 Y2 [SECONDS]"},
        {"drag A 1", "usage: drag X1 Y1 X2 Y2 [SECONDS]"},
        {"drag A B C", "'C' is not a number"},
        {"drag 1 2 3 4 -1", "a drag cannot take negative time"},
        {"drag A B -1", "a drag cannot take negative time"},
        {"key NoSuchKey", "t.txt:2: key NoSuchKey: no key is named 'NoSuchKey'"},
        {"screenshot", "usage: screenshot FILE"},
        {"quit now", "usage: quit"},
        {"press \"open", "t.txt:2: press \"open: unclosed quote"},
    };
    for (const auto& [line, expected] : cases) {
        app::Script s;
        std::string error;
        // The bad line stands between two good ones, so its number in the message must be 2.
        EXPECT_FALSE(app::ParseScript("wait 1\n" + line + "\nquit\n", "t.txt", s, error)) << line;
        EXPECT_NE(error.find(expected), std::string::npos) << line << " -> " << error;
    }
}

TEST(Script, PointsAreCoordinatesOrNamesAndMayBeMixed) {
    struct Case {
        std::string line;
        std::vector<std::string> names;  // "" for a coordinate pair
        std::vector<double> numbers;
    };
    // A number after a name can be read two ways. In "drag Cell_A 30 40" the two numbers are the
    // end point and no duration is left; in "drag Cell_A Slot_B 0.5" both points are already
    // named, so the number is the duration. Zero is a valid duration and is kept, unlike a missing
    // one.
    const std::vector<Case> cases = {
        {"tap 10 20", {""}, {}},
        {"tap Upgrade_3", {"Upgrade_3"}, {}},
        {"drag Cell_A Slot_B", {"Cell_A", "Slot_B"}, {}},
        {"drag Cell_A Slot_B 0.5", {"Cell_A", "Slot_B"}, {0.5}},
        {"drag Cell_A 30 40", {"Cell_A", ""}, {}},
        {"drag 10 20 Slot_B 0", {"", "Slot_B"}, {0}},
        {"drag 10 20 30 40 1", {"", ""}, {1}},
    };
    for (const auto& c : cases) {
        const app::Script s = Parse(c.line + "\n");
        ASSERT_EQ(s.commands.size(), 1u) << c.line;
        std::vector<std::string> names;
        for (const app::ScriptPoint& p : s.commands[0].points) names.push_back(p.name);
        EXPECT_EQ(names, c.names) << c.line;
        EXPECT_EQ(s.commands[0].numbers, c.numbers) << c.line;
    }
    EXPECT_EQ(Parse("drag Cell_A 30 40\n").commands[0].points[1].y, 40);
}

TEST(Script, KeysAreTheWindowBuildsKeyNamesInAnyCase) {
    // Parse itself expects no error, so each key is checked for acceptance as well as for giving
    // one command.
    for (const char* key : {"Escape", "escape", "Space", "A", "q", "1", "Return", "Left"})
        EXPECT_EQ(Parse(std::string("key ") + key + "\n").commands.size(), 1u) << key;
}

TEST(Script, AByteOrderMarkIsSkippedAndNulBytesAreRefusedReadably) {
    const app::Script s = Parse("\xEF\xBB\xBFwait 1\n");
    ASSERT_EQ(s.commands.size(), 1u);
    EXPECT_EQ(s.commands[0].verb, "wait");

    app::Script bad;
    std::string error;
    // The length must be given, 7 bytes for the first line and 8 for the second, or the string
    // would end at the NUL.
    EXPECT_FALSE(app::ParseScript(std::string("wait 1\nwa\0it 1\n", 15), "t.txt", bad, error));
    EXPECT_EQ(error, "t.txt:2: wa\\x00it 1: holds a NUL byte; a script is a text file");
}

TEST(Script, LongLinesAreCutInMessages) {
    const std::string name(5000, 'x');
    app::Script s;
    std::string error;
    EXPECT_FALSE(app::ParseScript("jump " + name + "\n", "t.txt", s, error));
    EXPECT_LT(error.size(), 800u);
    // The length is that of the whole line: "jump " is 5 bytes and the name 5000.
    EXPECT_NE(error.find("... [cut, 5005 bytes]: unknown command 'jump'"), std::string::npos) << error;
    // Control bytes are shown, not sent to the terminal.
    EXPECT_FALSE(app::ParseScript("jump\x1b[2J\n", "t.txt", s, error));
    // The escape byte is made readable in both places, the quoted line and the command name.
    EXPECT_EQ(error, "t.txt:1: jump\\x1B[2J: unknown command 'jump\\x1B[2J'");
}

TEST(Script, MissingFileIsUnreadable) {
    app::Script s;
    std::string error;
    EXPECT_EQ(app::LoadScript("/nonexistent/dir/s.txt", s, error), app::ScriptLoad::Unreadable);
    EXPECT_EQ(error, "/nonexistent/dir/s.txt: no such file");
    // A directory exists but cannot be read as a script, so it gives the same result as a missing
    // file.
    EXPECT_EQ(app::LoadScript("/", s, error), app::ScriptLoad::Unreadable);
}

}  // namespace
