#pragma once
// The player-preference store: typed values (int, float, text) under string keys, kept in memory and
// written as a whole to an SQLite file by Save(). Each save is one transaction, so a crash or a kill at
// any moment leaves either the previous or the new save on disk, never a mix of both. A new file is
// made whole under another name and then renamed into place, so a kill while it is made leaves none;
// a transaction a kill cut off in a file in rollback-journal mode is rolled back at the next open.
//
// Failure policy: a damaged file (not a database, truncated, not laid out as a store, or carrying SQL
// of its own on the store's table: a trigger, an index, a constraint) is moved aside (never deleted)
// and the store starts empty. No SQL kept in a file ever runs: triggers and views are off. A file that exists
// but cannot be read for another reason (no permission, an I/O error, a directory in its place, a full disk
// that keeps SQLite from opening it) may well hold a good save: it is left alone, never saved over, and
// readError() says why, so the game can stop instead of starting a new game over it. A save that cannot be
// written logs a warning, returns false and leaves the previous save on disk. Nothing here throws.
#include <map>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SaveJournal;

// One stored value. Only the member matching `type` is meaningful; the others stay zero/empty.
struct PrefValue {
    enum class Type { Int, Float, String } type = Type::Int;
    int i = 0;
    float f = 0.0f;
    std::string s;

    bool operator==(const PrefValue&) const = default;
};

class PrefsStore final {
public:
    using PrefValue = engine::PrefValue;

    // Memory only: nothing is read, Save() does nothing and reports success.
    PrefsStore();
    // Backed by the SQLite file at `path` (e.g. <data-dir>/prefs.db), loaded now if it exists. With a
    // `journalPath`, what is loaded and each save are recorded there (engine/SaveJournal.hpp).
    explicit PrefsStore(std::string path, std::string journalPath = {});
    ~PrefsStore();

    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;
    PrefsStore(PrefsStore&&) noexcept;
    PrefsStore& operator=(PrefsStore&&) noexcept;

    bool HasKey(const std::string& key) const;
    // A missing key, or a key holding another type, gives `def`.
    int GetInt(const std::string& key, int def = 0) const;
    float GetFloat(const std::string& key, float def = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& def = "") const;

    // Changes stay in memory until Save(). Setting a key with another type replaces its old value.
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Replaces what is on disk with the whole in-memory store, in one transaction. False (with a
    // warning) when the file cannot be written; the in-memory values are kept either way.
    bool Save();
    // Moves what the write-ahead log holds into the file, so the log starts over. Saves never do it
    // themselves (a checkpoint costs milliseconds, a save microseconds): the engine calls this at
    // each scene change, and closing the store does it at exit. Does nothing without a file.
    void Checkpoint();

    // The in-memory view, sorted by key.
    const std::map<std::string, PrefValue>& Entries() const { return entries_; }
    // What a store file holds right now, read without changing or moving it. On failure: empty, and
    // `error` (when given) says why. A file without the table yet (a fresh 0-byte one) reads as empty.
    static std::map<std::string, PrefValue> ReadFile(const std::string& path, std::string* error = nullptr);

    // The file path; empty for a memory-only store.
    const std::string& Path() const { return path_; }
    // Why an existing file could not be read (see the failure policy); empty when it was read, was
    // missing, or was damaged and moved aside. While set, Save() writes nothing.
    const std::string& readError() const { return readError_; }
    // Why the last Save() failed, without the path; empty after a successful one.
    const std::string& saveError() const { return saveError_; }

private:
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    struct StmtFinalizer {
        void operator()(sqlite3_stmt* stmt) const;
    };
    using Db = std::unique_ptr<sqlite3, DbCloser>;
    using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

    void OpenAndLoad(bool& movedAside);
    bool PrepareForSaving();
    bool WriteAll(std::string& error);
    void Put(const std::string& key, PrefValue value);
    const PrefValue* Find(const std::string& key, PrefValue::Type type) const;

    std::string path_;
    std::string readError_;
    std::string saveError_;
    std::string cannotSave_;  // why there is no connection to save through
    std::map<std::string, PrefValue> entries_;
    std::unique_ptr<SaveJournal> journal_;  // null unless a journal was asked for
    // Pages in the write-ahead log after the last commit; on the heap, as the log's hook holds its
    // address and a moved store keeps the connection.
    std::unique_ptr<int> walPages_ = std::make_unique<int>(0);
    // Kept open between saves; null when memory-only or when the file could not be opened.
    // Declared before the statements so they are finalized first.
    Db db_;
    Stmt begin_;
    Stmt commit_;
    Stmt rollback_;
    Stmt deleteAll_;
    Stmt insert_;
};

}  // namespace engine
