// The save: every progress field of GameManager as keys of the preference store.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <span>
#include <string>

#include "core/Counters.hpp"
#include "core/GameManager.hpp"
#include "core/GameShape.hpp"
#include "core/SaveNotice.hpp"
#include "engine/Log.hpp"
#include "engine/MessageText.hpp"
#include "engine/PrefsStore.hpp"

namespace {

constexpr const char* kLabelKey = "saveLabel";
constexpr const char* kConsentKey = "gdpr_accept_qx";
constexpr const char* kAdTimeKey = "LastRandomItemAdWatched";
constexpr const char* kAdTimeLocalKey = "LastRandomItemAdWatchedLocal";
constexpr float kDefaultVolume = 0.4f;

std::string CellKey(const char* prefix, int index) {
    return prefix + std::to_string(index);
}

void WarnCorrected(const std::string& key, const std::string& stored, const std::string& used) {
    engine::Debug::LogWarning("Save: key '" + key + "' held " + stored + ", using " + used);
}

using ValueType = engine::PrefValue::Type;

// What a key of another type than the game writes held, for a warning.
std::string Described(const engine::PrefValue& v) {
    switch (v.type) {
        case ValueType::Int:
            return "the int " + std::to_string(v.i);
        case ValueType::Float:
            return "the float " + std::to_string(v.f);
        case ValueType::String:
            return "the text '" + engine::ClipForMessage(v.s) + "'";
    }
    return "a value";
}

// A key holding another type than the one the game writes (a hand-edited or foreign store) reads
// like a missing key; the warning names the key, what it held and the value used instead.
void WarnIfOtherType(const engine::PrefsStore& prefs, const std::string& key, ValueType type,
                     const std::string& used) {
    const auto it = prefs.Entries().find(key);
    if (it != prefs.Entries().end() && it->second.type != type)
        WarnCorrected(key, Described(it->second), used);
}

// A hand-edited or damaged store may hold values no game could have written. Each is replaced, with
// a warning, by what a new game starts with, never by the nearest valid value: a weapon_id of 9999 is
// not the best weapon, a curStage of 999 does not open the last battle, a level of 25 is not the top
// level. Every valid value loads exactly as written. (A missing key reads 0, as it always has.)
int ReadChoice(const engine::PrefsStore& prefs, const std::string& key, int lo, int hi, int fresh) {
    WarnIfOtherType(prefs, key, ValueType::Int, "0");
    const int v = prefs.GetInt(key, 0);
    if (v >= lo && v <= hi) return v;
    WarnCorrected(key, std::to_string(v), std::to_string(fresh));
    return fresh;
}

// Scrap and kills only grow by additions that stop at kMaxCounter (core/Counters.hpp); one past it
// stops there too, as in play. Below 0 is the new game's 0.
int ReadCounter(const engine::PrefsStore& prefs, const std::string& key) {
    WarnIfOtherType(prefs, key, ValueType::Int, "0");
    const int v = prefs.GetInt(key, 0);
    const int fixed = v < 0 ? 0 : std::min(v, kMaxCounter);
    if (fixed != v) WarnCorrected(key, std::to_string(v), std::to_string(fixed));
    return fixed;
}

float ReadVolume(const engine::PrefsStore& prefs, const std::string& key) {
    WarnIfOtherType(prefs, key, ValueType::Float, "0");
    const float v = prefs.GetFloat(key, 0.0f);
    if (v >= 0.0f && v <= 1.0f) return v;  // false for a NaN
    WarnCorrected(key, std::to_string(v), std::to_string(kDefaultVolume));
    return kDefaultVolume;
}

// A craft cell is empty (-1) or an item id; anything else becomes an empty cell.
int ReadCell(const engine::PrefsStore& prefs, const std::string& key) {
    return ReadChoice(prefs, key, -1, GameManager::kItemIds - 1, -1);
}

// -1 locked, else a level 0..19; punch and speed attack (slots 0 and 1) are never locked. A new game
// has them at 0 and the others locked (the map unlocks those again by the weapon).
int ReadSpellLevel(const engine::PrefsStore& prefs, int slot) {
    const int fresh = slot < 2 ? 0 : -1;
    return ReadChoice(prefs, CellKey("spell_levels_arr", slot), fresh, GameManager::kMaxSpellLevel, fresh);
}

// The equipped item of a kind is the best that has lain on its board (the craft screen equips it
// and never lowers it), so one no game could have written becomes the best item on the board now:
// item 0, as in a new game, when the board is empty.
int ReadEquipped(const engine::PrefsStore& prefs, const std::string& key, std::span<const int> board) {
    const int best = std::max(0, *std::max_element(board.begin(), board.end()));
    return ReadChoice(prefs, key, 0, GameManager::kItemIds - 1, best);
}

// The ad times are stored as text; only a plain decimal number that fits 32 bits is accepted
// (no sign, no spaces), anything else reads as 0.
uint32_t ReadAdTime(const engine::PrefsStore& prefs, const std::string& key) {
    if (!prefs.HasKey(key)) return 0;
    WarnIfOtherType(prefs, key, ValueType::String, "0");
    const std::string text = prefs.GetString(key, "0");
    uint32_t value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    const bool digitsOnly =
        !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (digitsOnly) {
        auto [ptr, ec] = std::from_chars(first, last, value);
        if (ec == std::errc() && ptr == last) return value;
    }
    // A damaged store can hold megabytes here: the warning shows the head only.
    WarnCorrected(key, "'" + engine::ClipForMessage(text) + "'", "0");
    return 0;
}

}  // namespace

void GameManager::Init_Data() {
    engine::PrefsStore& prefs = engine().prefs();
    if (prefs.HasKey(kLabelKey) && prefs.GetString(kLabelKey) == saveLabel) {
        LoadData();
        return;
    }
    // No save, or one of an older format: start fresh and replace it completely. A store without a
    // label is the usual first start; one with another label is worth a line in the log.
    if (const auto it = prefs.Entries().find(kLabelKey); it != prefs.Entries().end())
        engine::Debug::LogWarning("Save: '" + std::string(kLabelKey) + "' held " + Described(it->second) +
                                  ", not '" + saveLabel + "'; starting a new game over that save");
    Init_vars();
    SaveData();
}

void GameManager::LoadData() {
    const engine::PrefsStore& prefs = engine().prefs();
    soundVolume = ReadVolume(prefs, "soundVolume");
    musVolume = ReadVolume(prefs, "musVolume");

    scrap = ReadCounter(prefs, "scrap");
    curStage = ReadChoice(prefs, "curStage", 0, shape::kLastBattleStage, 0);
    // The boards before the equipped ids, which fall back on them.
    for (int i = 0; i < kBoardCells; ++i) {
        helmetArr[i] = ReadCell(prefs, CellKey("helmetArr", i));
        armorArr[i] = ReadCell(prefs, CellKey("armorArr", i));
        weaponArr[i] = ReadCell(prefs, CellKey("weaponArr", i));
    }
    helmet_id = ReadEquipped(prefs, "helmet_id", helmetArr);
    weapon_id = ReadEquipped(prefs, "weapon_id", weaponArr);
    armor_id = ReadEquipped(prefs, "armor_id", armorArr);
    kills = ReadCounter(prefs, "kills");
    box = ReadChoice(prefs, "box", 0, 1, 0);

    WarnIfOtherType(prefs, ASKED_FOR_REVIEW_KEY, ValueType::Int, "0");
    askedForAndroidReview = prefs.GetInt(ASKED_FOR_REVIEW_KEY, 0) == 1;

    for (int j = 0; j < kSpellSlots; ++j) spell_levels_arr[j] = ReadSpellLevel(prefs, j);

    lastTimeWhenRandomItemAdWasShown = ReadAdTime(prefs, kAdTimeKey);
    lastTimeWhenRandomItemAdWasShownLocal = ReadAdTime(prefs, kAdTimeLocalKey);
}

void GameManager::SaveData() {
    engine::PrefsStore& prefs = engine().prefs();
    prefs.DeleteAll();
    prefs.SetString(kLabelKey, saveLabel);
    prefs.SetFloat("soundVolume", soundVolume);
    prefs.SetFloat("musVolume", musVolume);
    prefs.SetInt("scrap", scrap);
    prefs.SetInt("curStage", curStage);
    prefs.SetInt("helmet_id", helmet_id);
    prefs.SetInt("weapon_id", weapon_id);
    prefs.SetInt("armor_id", armor_id);
    prefs.SetInt("kills", kills);
    prefs.SetInt("box", box);
    prefs.SetInt(ASKED_FOR_REVIEW_KEY, askedForAndroidReview ? 1 : 0);
    // The store was just cleared, so the consent given at start-up is written again.
    prefs.SetInt(kConsentKey, 1);
    for (int j = 0; j < kSpellSlots; ++j) prefs.SetInt(CellKey("spell_levels_arr", j), spell_levels_arr[j]);
    for (int i = 0; i < kBoardCells; ++i) {
        prefs.SetInt(CellKey("helmetArr", i), helmetArr[i]);
        prefs.SetInt(CellKey("armorArr", i), armorArr[i]);
        prefs.SetInt(CellKey("weaponArr", i), weaponArr[i]);
    }
    prefs.SetString(kAdTimeKey, std::to_string(lastTimeWhenRandomItemAdWasShown));
    prefs.SetString(kAdTimeLocalKey, std::to_string(lastTimeWhenRandomItemAdWasShownLocal));
    // The store keeps the previous save on disk when this fails; the player hears of it once.
    if (!prefs.Save()) ShowSaveNotice();
}

void GameManager::ShowSaveNotice() {
    if (saveNoticeShown_) return;
    saveNoticeShown_ = true;
    engine::Debug::LogWarning("Save: progress cannot be saved; told the player");
    SaveNotice::Create(engine());
}

void GameManager::Reset_Data() {
    Init_vars();
    SaveData();
}
