#pragma once
// A record of what the preference store read and wrote, for the kill tests: with
// VOLTREX_SAVE_JOURNAL=FILE the game appends one JSON line per event of its store, so a test that
// kills the game at any moment can tell which saves it wrote and whether the next start loaded one
// of them whole. Nothing else reads it; without the variable there is no journal at all.
//
// Lines, in the order they happen:
//   {"event":"loaded","entries":{...}}    the store as it was read at the start ({} for a new one),
//                                         with "movedAside":true when a damaged file was moved away
//   {"event":"unreadable"}                the file exists but could not be read (it is kept)
//   {"event":"saving","entries":{...}}    written before the transaction of a save begins
//   {"event":"saved"}                     that transaction committed
//   {"event":"save failed"}               it did not; the previous save is still on disk
// Entries map each key to its value: an int as a JSON integer, a float as a JSON real (a NaN as
// null), a text as a JSON string (bytes that are not UTF-8 replaced). Each line goes out in one
// append, so a kill leaves at most a torn last line, and a "saving" line always precedes the writes
// it announces.
#include <map>
#include <string>

namespace engine {

struct PrefValue;

class SaveJournal final {
public:
    // The file is opened (created when missing) for appending at each line; nothing happens here.
    explicit SaveJournal(std::string path) : path_(std::move(path)) {}

    void Loaded(const std::map<std::string, PrefValue>& entries, bool movedAside) const;
    void Unreadable() const;
    void Saving(const std::map<std::string, PrefValue>& entries) const;
    void Saved(bool ok) const;

    // The entries as the journal writes them; tests build the same text from what they read back.
    static std::string EntriesJson(const std::map<std::string, PrefValue>& entries);

private:
    void Append(const std::string& line) const;

    std::string path_;
    mutable bool failing_ = false;  // an append failed (warned once)
};

}  // namespace engine
