#pragma once
// GameManager fields by name, for the script driver's `set gm.FIELD VALUE` and the state dump.
// A testing aid only: nothing a player does reaches it.
#include <string>

class GameManager;

// Sets a plain field ("scrap", "language", "isGod", "lastTimeWhenRandomItemAdWasShown") or an array
// cell ("helmetArr[3]", "spell_levels_arr[2]", "punch_power[8]") from text: ints and uints as
// decimal numbers, floats as reals, bools as true/false/1/0, texts as they are, states by their
// names ("localstate" "Dialog"). False with `error` saying why for an unknown field, a bad index or a
// value of the wrong form; nothing changes then.
bool SetGameManagerField(GameManager& gm, const std::string& field, const std::string& value,
                         std::string& error);

// Every plain-data field under its own name, as the text of one JSON object: numbers, bools, texts,
// states as their names, the arrays and tuning tables as JSON arrays (EnStat as an object keyed by
// enemy id), lootFromBattle as [[id, kind], ...].
std::string GameManagerToJson(const GameManager& gm);
