#pragma once
// What the end-to-end fixtures share: a temporary folder for each test, the paths in it, the state
// dumps the runs write there, a first launch that leaves a save, and the one-line end of a failed run.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "RunVoltrex.hpp"

namespace e2e {

class E2eTest : public ::testing::Test {
protected:
    // The data dir most runs use.
    std::string Data() const { return (dir / "data").string(); }
    std::string At(const std::string& name) const { return (dir / name).string(); }
    nlohmann::json Dump(const std::string& name) const { return nlohmann::json::parse(ReadText(dir / name)); }
    // True when a line of the dump's log contains `text`.
    static bool LogHas(const nlohmann::json& dump, const std::string& text) {
        for (const auto& l : dump["log"])
            if (l.get<std::string>().find(text) != std::string::npos) return true;
        return false;
    }
    // A first launch that accepts consent and reaches the map, leaving a save in `data`.
    void MakeSave(const fs::path& data) {
        RunResult r = RunVoltrex(
            {"--headless", "--data-dir", data.string(), "--autoplay", "--max-seconds", "3.5"}, dir.path());
        ASSERT_EQ(r.exitCode, 0) << r.err;
        ASSERT_TRUE(fs::exists(data / "prefs.db"));
    }
    void MakeSave() { MakeSave(dir / "data"); }
    // The run ended with `code` and said why in one short line: "voltrex: " and then `text`.
    static void ExpectOneLine(const RunResult& r, int code, const std::string& text) {
        EXPECT_EQ(r.exitCode, code) << r.err;
        const auto lines = Lines(r.err);
        ASSERT_EQ(lines.size(), 1u) << r.err.substr(0, 2000);
        EXPECT_EQ(lines[0].rfind("voltrex: ", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find(text), std::string::npos) << lines[0];
        EXPECT_LT(lines[0].size(), 1000u);
    }

    TempDir dir;
};

}  // namespace e2e
