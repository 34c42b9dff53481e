#include <gtest/gtest.h>

#include "app/Buttons.hpp"

namespace {

// Matching only looks at names and bindings; the handles stay empty here.
const std::vector<app::ButtonEntry> kButtons = {
    {"Punch", "Player.Action", {}},
    {"SpeedAttack", "Player.Action", {}},
    {"Continue", "ScreenMap.Attack", {}},
    {"Settings", "ScreenMap.OpenSettings", {}},
};

TEST(MatchButton, NamesABindingAnObjectOrBoth) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"ScreenMap.Attack", 2},        {"Continue", 2},         {"Continue:ScreenMap.Attack", 2},
        {"SpeedAttack:Player.Action", 1}, {"Punch", 0},          {"Settings", 3},
    };
    for (const auto& [what, index] : cases) {
        std::string error;
        EXPECT_EQ(app::MatchButton(kButtons, what, error), index) << what << ": " << error;
    }
}

TEST(MatchButton, FailsWhenNothingOrSeveralMatch) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ScreenMap.Leave", "no active button"},
        {"Punch:ScreenMap.Attack", "no active button"},
        {"Player.Action", "ambiguous, 2 active buttons match (Punch:Player.Action, SpeedAttack:Player.Action)"},
    };
    for (const auto& [what, expected] : cases) {
        std::string error;
        EXPECT_EQ(app::MatchButton(kButtons, what, error), -1) << what;
        EXPECT_NE(error.find(expected), std::string::npos) << error;
    }
}

}  // namespace
