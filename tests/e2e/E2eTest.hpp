#pragma once
// What the end-to-end fixtures share: a temporary folder for each test, the paths in it, and the
// state dumps the runs write there.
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

    TempDir dir;
};

}  // namespace e2e
