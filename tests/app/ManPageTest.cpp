// The man page the build makes from --help (cmake/ManPage.cmake): every option the help text lists
// is on the page, with its value, and the page names this version.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "Version.hpp"
#include "app/CommandLine.hpp"

namespace {

// Text as the page writes it: hyphens escaped.
std::string Roff(std::string text) {
    std::string out;
    for (char c : text) {
        if (c == '-') out += '\\';
        out += c;
    }
    return out;
}

TEST(ManPage, SaysWhatHelpSays) {
    std::ifstream in(VOLTREX_MAN_PAGE);
    ASSERT_TRUE(in) << VOLTREX_MAN_PAGE;
    std::stringstream page;
    page << in.rdbuf();
    const std::string text = page.str();
    EXPECT_NE(text.find("\"" + Roff(std::string("voltrex ") + kGameVersion) + "\""), std::string::npos);

    const std::regex option("^  (-[^ ]+)(?: ([^ ]+))? {2,}(.*)$");
    std::istringstream help(app::UsageText());
    int options = 0;
    for (std::string line; std::getline(help, line);) {
        std::smatch m;
        if (!std::regex_match(line, m, option)) continue;
        ++options;
        std::string entry = ".TP\n\\fB" + Roff(m[1]) + "\\fR";
        if (m[2].matched) entry += " \\fI" + Roff(m[2]) + "\\fR";
        entry += "\n" + Roff(m[3]) + "\n";
        EXPECT_NE(text.find(entry), std::string::npos) << "missing from the page:\n" << entry;
    }
    EXPECT_GE(options, 15);  // the pattern found the option lines
    EXPECT_NE(text.find(".SH EXIT STATUS\n0 normal end"), std::string::npos);
}

}  // namespace
