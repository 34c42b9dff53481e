// Every state machine's name table: each value's name reads back as that value, the names are the
// game's own texts in the order of the values, and any other text is refused.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "battle/LevelManager.hpp"
#include "core/GameManager.hpp"
#include "enemies/Boss_1.hpp"
#include "enemies/En_16.hpp"
#include "enemies/ScreenFinal.hpp"
#include "engine/StateNames.hpp"
#include "player/Garpun.hpp"
#include "player/Player.hpp"
#include "player/WeaponController.hpp"
#include "screens/DinoCraft.hpp"
#include "support/StatePrinting.hpp"

namespace {

struct TableCase {
    const char* machine;
    std::vector<std::string> names;  // the game's texts, in the order of the values
    // What the table does with them: its names in order, and the name each text reads back as
    // ("" when refused).
    std::vector<std::string> (*names_of)();
    std::string (*read_back)(const std::string& text);
};

template <engine::NamedState E>
std::vector<std::string> NamesOf() {
    std::vector<std::string> out;
    for (int i = 0; i < engine::StateCount<E>(); ++i) out.push_back(NameOf(static_cast<E>(i)));
    return out;
}

template <engine::NamedState E>
std::string ReadBack(const std::string& text) {
    const std::optional<E> state = engine::StateNamed<E>(text);
    return state ? NameOf(*state) : "(refused)";
}

template <engine::NamedState E>
TableCase Table(const char* machine, std::vector<std::string> names) {
    return {machine, std::move(names), NamesOf<E>, ReadBack<E>};
}

const std::vector<TableCase>& Tables() {
    static const std::vector<TableCase> tables = {
        Table<CraftState>("GameManager::localstate", {"Normal", "Dialog"}),
        Table<DinoCraftState>("DinoCraft::state", {"wait", "jump"}),
        Table<PlayerState>("Player::state", {"Run", "Attack", "Wait", "Back"}),
        Table<WeaponState>("WeaponController::state", {"", "NormalAttack", "Spell", "Stop"}),
        Table<LevelState>("LevelManager::state", {"Start", "Battle", "End", "Stop"}),
        Table<BossState>("Boss_1/2/3::state", {"Wait", "Attack", "Die", "Stop"}),
        Table<Boss1Step>("Boss_1::step", {"Open", "Launch", "Return"}),
        Table<En16State>("En_16::state", {"Close", "Wait", "Attack"}),
        Table<FinalState>("ScreenFinal::state", {"Walk", "Opened"}),
        Table<GarpunState>("Garpun::state", {"Out", "Back"}),
    };
    return tables;
}

TEST(StateNamesTest, EveryNameReadsBackAsItsOwnValue) {
    for (const TableCase& t : Tables()) {
        EXPECT_EQ(t.names_of(), t.names) << t.machine;
        for (const std::string& name : t.names) EXPECT_EQ(t.read_back(name), name) << t.machine;
    }
}

TEST(StateNamesTest, AnyOtherTextIsRefused) {
    for (const TableCase& t : Tables()) {
        // Names are matched exactly: no other case, no surrounding space, no made-up state.
        for (const std::string& name : t.names) {
            std::string shouted = name;
            for (char& c : shouted) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if (shouted != name) {
                EXPECT_EQ(t.read_back(shouted), "(refused)") << t.machine << " " << shouted;
            }
            EXPECT_EQ(t.read_back(" " + name), "(refused)") << t.machine;
            EXPECT_EQ(t.read_back(name + " "), "(refused)") << t.machine;
        }
        EXPECT_EQ(t.read_back("Fly"), "(refused)") << t.machine;
    }
}

TEST(StateNamesTest, TheListForMessagesQuotesEveryName) {
    EXPECT_EQ(engine::StateNameList<CraftState>(), "'Normal' or 'Dialog'");
    static_assert(engine::StateNamed<CraftState>("Dialog") == CraftState::Dialog);
    static_assert(engine::StateCount<DinoCraftState>() == 2);
}

}  // namespace
