// Unity builds compile the .cpp files of a target in batches, one translation unit each, so names
// with internal linkage (an anonymous namespace, a `static` at namespace scope) are shared by every
// file of a batch. Which files share a batch depends on the build (the browser build leaves other
// files out, so its batches differ), so a clash shows up in one build and not in another, or not as
// an error at all: two functions of one name and different parameters silently overload. Hence the
// rule that such a name is unique within its target, checked here over the source tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The text of a file with comments, string and character literals blanked out (lengths kept), so
// braces and semicolons inside them do not count.
std::string CodeOnly(const std::string& text) {
    std::string out = text;
    size_t i = 0;
    const size_t n = text.size();
    auto blank = [&](size_t from, size_t to) {
        for (size_t k = from; k < to && k < n; ++k)
            if (out[k] != '\n') out[k] = ' ';
    };
    while (i < n) {
        if (text.compare(i, 2, "//") == 0) {
            const size_t end = text.find('\n', i);
            blank(i, end == std::string::npos ? n : end);
            i = end == std::string::npos ? n : end;
        } else if (text.compare(i, 2, "/*") == 0) {
            const size_t end = text.find("*/", i + 2);
            const size_t stop = end == std::string::npos ? n : end + 2;
            blank(i, stop);
            i = stop;
        } else if (text.compare(i, 2, "R\"") == 0 &&
                   (i == 0 || !std::isalnum(static_cast<unsigned char>(text[i - 1])))) {
            const size_t open = text.find('(', i + 2);
            if (open == std::string::npos) break;
            const std::string close = ")" + text.substr(i + 2, open - i - 2) + "\"";
            const size_t end = text.find(close, open);
            const size_t stop = end == std::string::npos ? n : end + close.size();
            blank(i + 1, stop);
            i = stop;
        } else if (text[i] == '"' ||
                   (text[i] == '\'' && (i == 0 || !std::isxdigit(static_cast<unsigned char>(text[i - 1]))))) {
            // A quote after a hex digit is a digit separator (1'000), not a character literal.
            const char quote = text[i];
            size_t k = i + 1;
            while (k < n && text[k] != quote && text[k] != '\n') k += text[k] == '\\' ? 2 : 1;
            blank(i + 1, k);
            i = k + 1;
        } else {
            ++i;
        }
    }
    return out;
}

bool IsWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

std::string Trim(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    const size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// Words and single punctuation characters of a declaration.
std::vector<std::string> Tokens(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        if (std::isspace(static_cast<unsigned char>(s[i]))) {
            ++i;
        } else if (IsWordChar(s[i])) {
            size_t k = i;
            while (k < s.size() && IsWordChar(s[k])) ++k;
            out.push_back(s.substr(i, k - i));
            i = k;
        } else {
            out.push_back(std::string(1, s[i++]));
        }
    }
    return out;
}

struct Declaration {
    std::string name;
    std::string text;  // the head as written, white space folded: equal aliases may repeat
    bool alias = false;
};

// The name a namespace-scope declaration head declares (what stands before its body or `;`), or "".
Declaration NameOf(const std::string& head) {
    std::vector<std::string> t = Tokens(head);
    // template <...> prefixes
    while (!t.empty() && t[0] == "template") {
        int depth = 0;
        size_t k = 1;
        for (; k < t.size(); ++k) {
            if (t[k] == "<") ++depth;
            if (t[k] == ">" && --depth == 0) break;
        }
        t.erase(t.begin(), t.begin() + static_cast<long>(std::min(k + 1, t.size())));
    }
    Declaration d;
    std::string folded;
    for (const auto& w : t) folded += w + " ";
    d.text = folded;
    if (t.empty()) return d;
    if (t[0] == "using") {
        if (t.size() >= 3 && t[1] != "namespace" && t[2] == "=") {
            d.name = t[1];
            d.alias = true;
        }
        return d;  // using-declarations and using-directives declare nothing new
    }
    if (t[0] == "namespace" && t.size() >= 3 && t[2] == "=") {
        d.name = t[1];
        d.alias = true;
        return d;
    }
    if (t[0] == "typedef") {
        d.name = t.back();
        d.alias = true;
        return d;
    }
    if (t[0] == "extern" || t[0] == "friend" || t[0] == "static_assert") return d;
    // A macro at namespace scope (TEST, INSTANTIATE_TEST_SUITE_P): it defines names of its own.
    if (t.size() >= 2 && t[1] == "(" && std::all_of(t[0].begin(), t[0].end(), [](char c) {
            return std::isupper(static_cast<unsigned char>(c)) ||
                   std::isdigit(static_cast<unsigned char>(c)) || c == '_';
        }))
        return d;
    for (size_t k = 0; k + 1 < t.size(); ++k) {
        if ((t[k] == "struct" || t[k] == "class" || t[k] == "union" || t[k] == "enum") && k == 0) {
            size_t j = 1;
            if (j < t.size() && (t[j] == "class" || t[j] == "struct")) ++j;  // enum class
            if (j < t.size() && IsWordChar(t[j][0])) d.name = t[j];
            return d;
        }
    }
    // A function or a variable: the last word before the first '(' at the top (a function, or an
    // object built with parentheses), else before '=', '[' or '{' or the end.
    int angle = 0;
    std::string last;
    for (size_t k = 0; k < t.size(); ++k) {
        const std::string& w = t[k];
        if (w == "<") ++angle;
        if (w == ">") --angle;
        if (angle > 0) continue;
        if (w == "(" || w == "=" || w == "[" || w == "{") break;
        if (w == "operator") {
            d.name = "operator";
            for (size_t j = k + 1; j < t.size() && t[j] != "("; ++j) d.name += t[j];
            return d;
        }
        if (IsWordChar(w[0]) && !std::isdigit(static_cast<unsigned char>(w[0]))) last = w;
    }
    d.name = last;
    return d;
}

// Every internal-linkage name a file declares: those at the top of its anonymous namespaces, and
// `static` functions and variables at namespace scope.
std::vector<Declaration> InternalNames(const std::string& source) {
    const std::string code = CodeOnly(source);
    std::vector<Declaration> out;
    // What each open brace is: 'a' anonymous namespace, 'n' named namespace, 'o' anything else.
    std::vector<char> open;
    std::string head;  // the statement being read at namespace scope
    auto atNamespaceScope = [&] {
        return std::all_of(open.begin(), open.end(), [](char c) { return c != 'o'; });
    };
    auto inAnonymous = [&] { return !open.empty() && open.back() == 'a'; };
    auto finish = [&](bool anonymous) {
        const std::string h = Trim(head);
        head.clear();
        if (h.empty() || h[0] == '#') return;
        const std::vector<std::string> t = Tokens(h);
        const bool isStatic = !t.empty() && t[0] == "static";
        if (!anonymous && !isStatic) return;
        Declaration d = NameOf(isStatic ? h.substr(h.find("static") + 6) : h);
        if (!d.name.empty()) out.push_back(d);
    };
    for (size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '#' && Trim(head).empty()) {  // a preprocessor line
            const size_t end = code.find('\n', i);
            i = end == std::string::npos ? code.size() : end;
            continue;
        }
        if (!atNamespaceScope()) {
            if (c == '{') open.push_back('o');
            if (c == '}') open.pop_back();
            continue;
        }
        if (c == '{') {
            const std::vector<std::string> t = Tokens(head);
            if (!t.empty() && t.back() == "namespace") {
                open.push_back('a');
                head.clear();
            } else if (t.size() >= 2 && t[0] == "namespace") {
                open.push_back('n');
                head.clear();
            } else if (t.size() == 1 && t[0] == "extern") {
                open.push_back('n');  // extern "C" { (the literal is blanked)
                head.clear();
            } else if (std::count(head.begin(), head.end(), '(') >
                       std::count(head.begin(), head.end(), ')')) {
                open.push_back('o');  // a braced value inside parentheses: the statement goes on
            } else {
                // A body: the declaration is complete at its head (a function, a class, an initializer).
                finish(inAnonymous());
                open.push_back('o');
            }
            continue;
        }
        if (c == '}') {
            if (!open.empty()) open.pop_back();
            if (std::count(head.begin(), head.end(), '(') <= std::count(head.begin(), head.end(), ')'))
                head.clear();
            continue;
        }
        if (c == ';') {
            finish(inAnonymous());
            continue;
        }
        head += c;
    }
    return out;
}

struct Target {
    const char* name;
    std::vector<std::string> folders;   // relative to the source tree; a trailing "/**" goes into subfolders
    std::vector<std::string> excluded;  // folders or file names left out
};

std::vector<fs::path> FilesOf(const fs::path& root, const Target& target) {
    std::vector<fs::path> files;
    for (std::string folder : target.folders) {
        const bool deep = folder.ends_with("/**");
        if (deep) folder.resize(folder.size() - 3);
        const fs::path dir = root / folder;
        auto take = [&](const fs::path& p) {
            if (p.extension() != ".cpp") return;
            const std::string rel = fs::relative(p, root).generic_string();
            for (const auto& x : target.excluded)
                if (rel.starts_with(x)) return;
            files.push_back(p);
        };
        if (deep) {
            for (const auto& e : fs::recursive_directory_iterator(dir)) take(e.path());
        } else {
            for (const auto& e : fs::directory_iterator(dir)) take(e.path());
        }
    }
    return files;
}

const Target kTargets[] = {
    {"voltrex_engine", {"src/engine"}, {}},
    {"voltrex_game",
     {"src/core/**", "src/pool/**", "src/battle/**", "src/player/**", "src/enemies/**", "src/screens/**",
      "src/services/**", "src/content/**"},
     {}},
    {"voltrex_app", {"src/app"}, {}},
    {"voltrex_balance", {"src/tools/balance"}, {}},
    {"voltrex_tests", {"tests/**"}, {"tests/web/", "tests/fuzz/"}},
    {"voltrex_bench", {"bench"}, {}},
};

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(InternalNames, TheScannerFindsWhatABatchWouldShare) {
    const std::string source = R"(
#include "x.hpp"
namespace {
constexpr float kPopSeconds = 0.5f;  // "a { brace" in a comment
const char* kText = "};";
struct Probe { int a; };
enum class Mode { A, B };
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;
template <typename T>
T Twice(T v) { return v + v; }
bool operator==(const Probe& a, const Probe& b) { return a.a == b.a; }
INSTANTIATE_TEST_SUITE_P(Cases, Fixture, ::testing::Values(Case{1}, Case{2}), CaseName());
int Count(int n) {
    int inner = n;
    return inner;
}
}  // namespace
namespace game {
static int Helper(int a) { return a; }
int Public(int a) { return a; }
}
)";
    std::set<std::string> names;
    for (const auto& d : InternalNames(source)) names.insert(d.name);
    EXPECT_EQ(names, (std::set<std::string>{"kPopSeconds", "kText", "Probe", "Mode", "Clock", "fs", "Twice",
                                            "operator==", "Count", "Helper"}));
}

TEST(InternalNames, AreUniqueWithinEachTarget) {
    const fs::path root = VOLTREX_SOURCE_DIR;
    for (const Target& target : kTargets) {
        // name -> (file, declaration)
        std::map<std::string, std::vector<std::pair<std::string, Declaration>>> seen;
        const std::vector<fs::path> files = FilesOf(root, target);
        ASSERT_FALSE(files.empty()) << target.name;
        for (const fs::path& file : files)
            for (const Declaration& d : InternalNames(Read(file)))
                seen[d.name].push_back({fs::relative(file, root).generic_string(), d});
        for (const auto& [name, places] : seen) {
            std::set<std::string> inFiles;
            for (const auto& p : places) inFiles.insert(p.first);
            // GoogleTest finds a case type's PrintTo by its argument: one per type is how it is meant.
            if (inFiles.size() < 2 || name == "PrintTo") continue;
            // The same alias twice (`namespace fs = std::filesystem;`) is allowed: it may be redeclared.
            const bool sameAlias = std::all_of(places.begin(), places.end(), [&](const auto& p) {
                return p.second.alias && p.second.text == places.front().second.text;
            });
            if (sameAlias) continue;
            std::string where;
            for (const auto& p : places) where += "\n  " + p.first + ": " + p.second.text;
            ADD_FAILURE() << target.name << ": '" << name
                          << "' has internal linkage in several files:" << where;
        }
    }
}

}  // namespace
