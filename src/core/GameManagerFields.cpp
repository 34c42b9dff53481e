/*
 * Lets GameManager's data be written from text and dumped as JSON through one table of names and
 * member pointers. A write splits the text into a name and an optional index, finds the table
 * entry, and visits its member pointer so that the field's own type picks the parser. The value is
 * parsed into a copy and stored only on success. The dump walks the same table, then adds by hand
 * three containers that the table leaves out, so those can be read but not set.
 */
#include "core/GameManagerFields.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>
#include <variant>

#include "core/GameManager.hpp"
#include "engine/FloatText.hpp"
#include "engine/NumberText.hpp"
#include "engine/StateNames.hpp"

namespace {

using GM = GameManager;
using Field =
    std::variant<int GM::*, float GM::*, bool GM::*, std::string GM::*, uint32_t GM::*, CraftState GM::*,
                 std::array<int, GM::kBoardCells> GM::*, std::array<int, GM::kSpellSlots> GM::*,
                 std::vector<int> GM::*, std::vector<float> GM::*>;

// Every field that can be set by name, in the order the dump lists them.
const std::vector<std::pair<std::string, Field>>& Fields() {
    // Built on the first call and shared by the setter and the dump, so an entry added here is
    // both settable and dumped. Its type must be one of the alternatives of Field.
    static const std::vector<std::pair<std::string, Field>> fields = {
        {"sceenName", &GM::sceenName},
        {"oldName", &GM::oldName},
        {"isMusicChenged", &GM::isMusicChenged},
        {"language", &GM::language},
        {"soundVolume", &GM::soundVolume},
        {"musVolume", &GM::musVolume},
        {"saveLabel", &GM::saveLabel},
        {"curStage", &GM::curStage},
        {"scrap", &GM::scrap},
        {"box", &GM::box},
        {"kills", &GM::kills},
        {"helmet_id", &GM::helmet_id},
        {"armor_id", &GM::armor_id},
        {"weapon_id", &GM::weapon_id},
        {"helmetArr", &GM::helmetArr},
        {"armorArr", &GM::armorArr},
        {"weaponArr", &GM::weaponArr},
        {"spell_levels_arr", &GM::spell_levels_arr},
        {"askedForAndroidReview", &GM::askedForAndroidReview},
        {"lastTimeWhenRandomItemAdWasShown", &GM::lastTimeWhenRandomItemAdWasShown},
        {"lastTimeWhenRandomItemAdWasShownLocal", &GM::lastTimeWhenRandomItemAdWasShownLocal},
        {"curLevel", &GM::curLevel},
        {"curMap", &GM::curMap},
        {"newScrap", &GM::newScrap},
        {"extraKills", &GM::extraKills},
        {"camPosX", &GM::camPosX},
        {"enPos", &GM::enPos},
        {"enHeight", &GM::enHeight},
        {"isTouch", &GM::isTouch},
        {"localstate", &GM::localstate},
        {"stat_bullet", &GM::stat_bullet},
        {"stat_punch", &GM::stat_punch},
        {"stat_jaw", &GM::stat_jaw},
        {"stat_speed", &GM::stat_speed},
        {"stat_spell_1", &GM::stat_spell_1},
        {"stat_spell_2", &GM::stat_spell_2},
        {"isSecret", &GM::isSecret},
        {"isGod", &GM::isGod},
        {"isFocus", &GM::isFocus},
        {"weapon_damages_arr", &GM::weapon_damages_arr},
        {"weapon_delay_arr", &GM::weapon_delay_arr},
        {"bite_power", &GM::bite_power},
        {"punch_power", &GM::punch_power},
        {"hp_power", &GM::hp_power},
        {"dpm", &GM::dpm},
        {"spell_pricess", &GM::spell_pricess},
    };
    return fields;
}

// A linear search for the exact name, case included. The pointer stays valid because the table is
// static and const.
const Field* FindField(std::string_view name) {
    for (const auto& [n, f] : Fields())
        if (n == name) return &f;
    return nullptr;
}

// Accepts just these four lower-case spellings; for other text `out` keeps its value.
bool ParseBool(const std::string& text, bool& out) {
    if (text == "true" || text == "1") {
        out = true;
        return true;
    }
    if (text == "false" || text == "0") {
        out = false;
        return true;
    }
    return false;
}

// A value of the cell's element type into `slot`; false when the text has the wrong form.
bool ParseInto(const std::string& text, int& slot) {
    return engine::ParseWhole(text, slot);
}
bool ParseInto(const std::string& text, float& slot) {
    return engine::ParseFloatText(text, slot);
}
bool ParseInto(const std::string& text, bool& slot) {
    return ParseBool(text, slot);
}
bool ParseInto(const std::string& text, uint32_t& slot) {
    return engine::ParseWhole(text, slot);  // an unsigned type refuses a sign
}
bool ParseInto(const std::string& text, std::string& slot) {
    slot = text;
    return true;
}
// A state by its name.
template <engine::NamedState E>
bool ParseInto(const std::string& text, E& slot) {
    const std::optional<E> state = engine::StateNamed<E>(text);
    if (state) slot = *state;
    return state.has_value();
}

// These overloads use their argument only for its type, and each text completes the message "'x'
// is not ... for field".
const char* KindName(int) {
    return "an integer";
}
const char* KindName(float) {
    return "a real number";
}
const char* KindName(bool) {
    return "true, false, 1 or 0";
}
const char* KindName(uint32_t) {
    return "an unsigned 32-bit integer";
}
// Parsing a text cannot fail, yet the overload is needed: the setter's error branch is compiled
// for string fields too.
const char* KindName(const std::string&) {
    return "a text";
}
template <engine::NamedState E>
std::string KindName(E) {
    return engine::StateNameList<E>();
}

// Tells arrays and vectors from single values at compile time. A std::string does not match, so it
// is set and dumped whole, not by character.
template <class T>
constexpr bool kIsList = false;
template <class E, size_t N>
constexpr bool kIsList<std::array<E, N>> = true;
template <class E>
constexpr bool kIsList<std::vector<E>> = true;

// "name" or "name[index]".
bool SplitIndex(const std::string& field, std::string& name, int& index, std::string& error) {
    const size_t open = field.find('[');
    if (open == std::string::npos) {
        name = field;
        // -1 means that no index was given; it cannot clash with a typed one, since negative
        // indexes are refused below.
        index = -1;
        return true;
    }
    name = field.substr(0, open);
    // For "helmetArr[3]" the bracket is at 9 and the size is 12, so 12 - 9 - 2 = 1 character is
    // read from position 10. The check for the closing bracket must come first: with "helmetArr["
    // the subtraction would wrap around.
    if (field.back() != ']' || !engine::ParseWhole(field.substr(open + 1, field.size() - open - 2), index) ||
        index < 0) {
        error = "'" + field + "': the index must be a whole number 0 or more in brackets";
        return false;
    }
    return true;
}

// Floats as their shortest decimal form, so 0.4f shows as 0.4 and not 0.4000000059604645.
nlohmann::json FloatJson(float f) {
    // JSON has no infinity or NaN, so these become null.
    if (!std::isfinite(f)) return nullptr;
    return std::stod(engine::ShortestFloatText(f));
}

template <class T>
nlohmann::json ValueJson(const T& v) {
    if constexpr (std::is_same_v<T, float>) {
        return FloatJson(v);
    } else if constexpr (engine::NamedState<T>) {
        return NameOf(v);
    } else if constexpr (kIsList<T>) {
        nlohmann::json arr = nlohmann::json::array();
        // Recursion gives each element the rule of its own type, so the cells of a float table are
        // shortened like single floats, and nested arrays work too.
        for (const auto& e : v) arr.push_back(ValueJson(e));
        return arr;
    } else {
        return v;
    }
}

}  // namespace

bool SetGameManagerField(GameManager& gm, const std::string& field, const std::string& value,
                         std::string& error) {
    std::string name;
    int index = -1;
    if (!SplitIndex(field, name, index, error)) return false;
    const Field* f = FindField(name);
    if (!f) {
        error = "GameManager has no field '" + name + "' that can be set";
        return false;
    }
    // The lambda is compiled once for each alternative of Field, and `if constexpr` drops the
    // branch that would not compile for that type, such as indexing an int.
    return std::visit(
        [&](auto member) -> bool {
            auto& target = gm.*member;
            using T = std::remove_reference_t<decltype(target)>;
            if constexpr (kIsList<T>) {
                if (index < 0) {
                    error = "'" + name + "' is a list: set one cell, e.g. " + name + "[0]";
                    return false;
                }
                // The cast is sound because negative indexes were turned away above. An empty
                // vector refuses even index 0.
                if (static_cast<size_t>(index) >= target.size()) {
                    error = "'" + field + "': index out of range (" + name + " has " +
                            std::to_string(target.size()) + " cells)";
                    return false;
                }
                // Parsed into a copy, so a refused value leaves the cell as it was.
                auto cell = target[index];
                if (!ParseInto(value, cell)) {
                    error = "'" + value + "' is not " + KindName(cell) + " for " + field;
                    return false;
                }
                target[index] = cell;
                return true;
            } else {
                if (index >= 0) {
                    error = "'" + name + "' is not a list; it takes no index";
                    return false;
                }
                T parsed = target;
                if (!ParseInto(value, parsed)) {
                    error = "'" + value + "' is not " + KindName(parsed) + " for " + field;
                    return false;
                }
                target = std::move(parsed);
                return true;
            }
        },
        *f);
}

std::string GameManagerToJson(const GameManager& gm) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [name, f] : Fields())
        std::visit([&, n = &name](auto member) { out[*n] = ValueJson(gm.*member); }, f);

    // Loot entries are pairs in a vector, a type that Field does not hold, so they are written out
    // here.
    nlohmann::json loot = nlohmann::json::array();
    for (const auto& pair : gm.lootFromBattle) loot.push_back({pair[0], pair[1]});
    out["lootFromBattle"] = loot;

    nlohmann::json stats = nlohmann::json::object();
    // JSON keys are texts, so enemy id 5 becomes "5". Assigned whole, a map with int keys would
    // turn into an array of pairs.
    for (const auto& [id, row] : gm.EnStat) stats[std::to_string(id)] = row;
    out["EnStat"] = stats;

    nlohmann::json boxes = nlohmann::json::array();
    for (const auto& row : gm.loot_boxesArr) boxes.push_back(ValueJson(row));
    out["loot_boxesArr"] = boxes;
    // Without an indent argument the result is a single line. Text fields must hold valid UTF-8,
    // or dump() throws.
    return out.dump();
}
