#include "engine/PrefsStore.hpp"

#include <sqlite3.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/Log.hpp"
#include "engine/MessageText.hpp"
#include "engine/SaveJournal.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Codes of the `type` column. They are part of the file format: never renumber.
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeString = 2;

// How long a statement waits for another connection's lock (the dump reader, a second copy of the
// game) before failing, in milliseconds.
constexpr int kBusyTimeoutMs = 200;

// A log this long (in pages) is moved into the file by the save that made it, whatever the scene: a
// scene played for hours must not grow the log without end. Far above what a scene's saves write.
constexpr int kWalPagesCap = 16384;

// Give up looking for a free ".corrupt-N" name after this many; something else is wrong by then.
constexpr int kMaxMovedAside = 10000;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";
// The statement as the file keeps it (SQLite drops "IF NOT EXISTS"). Every store this game ever wrote
// has exactly this text; anything else (a CHECK, a DEFAULT, a generated column) is not our table.
constexpr const char* kTableSql =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";

// Files SQLite keeps beside the store. They hold part of its content, so they move with it.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

using LocalStmt = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

enum class LoadStatus {
    Loaded,      // the table was read
    Empty,       // a database without any table (a fresh or 0-byte file): nothing to lose
    Corrupt,     // not a database, damaged, or not laid out as a preference store
    Failed,      // could not be read for another reason (I/O, locks): the file may well be fine
    HotJournal,  // a transaction was cut off in rollback-journal mode; only a writer can roll it back
};

struct LoadResult {
    LoadStatus status = LoadStatus::Loaded;
    std::string why;
    int skipped = 0;  // rows that could not be decoded
};

// SQLite's message plus the system's reason behind it, when there is one: "disk I/O error" alone does
// not tell a full disk from a failing one.
std::string ErrorText(sqlite3* db) {
    std::string text = sqlite3_errmsg(db);
    const int primary = sqlite3_extended_errcode(db) & 0xff;
    const bool fromTheSystem =
        primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN || primary == SQLITE_FULL;
    if (const int sys = sqlite3_system_errno(db); fromTheSystem && sys != 0)
        text += std::string(" (") + std::strerror(sys) + ")";
    return text;
}

LoadResult Failure(sqlite3* db, int rc) {
    if (sqlite3_extended_errcode(db) == SQLITE_READONLY_ROLLBACK)
        return {LoadStatus::HotJournal, ErrorText(db), 0};
    const int primary = rc & 0xff;
    const bool corrupt = primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
    return {corrupt ? LoadStatus::Corrupt : LoadStatus::Failed, ErrorText(db), 0};
}

LocalStmt Prepare(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    return {raw, &sqlite3_finalize};
}

std::string ColumnString(sqlite3_stmt* stmt, int col) {
    // sqlite3_column_bytes must come after the text call, which may convert the value.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
    const int bytes = sqlite3_column_bytes(stmt, col);
    return text ? std::string(text, static_cast<size_t>(bytes)) : std::string();
}

// Decodes one (key, type, value) row; false when the row does not hold a value we can trust.
bool DecodeRow(sqlite3_stmt* row, std::string& key, PrefValue& value) {
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT || sqlite3_column_type(row, 1) != SQLITE_INTEGER) {
        return false;
    }
    key = ColumnString(row, 0);
    const int storage = sqlite3_column_type(row, 2);
    value = PrefValue{};
    switch (sqlite3_column_int64(row, 1)) {
        case kTypeInt: {
            const sqlite3_int64 n = sqlite3_column_int64(row, 2);
            if (storage != SQLITE_INTEGER || n < std::numeric_limits<int>::min() ||
                n > std::numeric_limits<int>::max()) {
                return false;
            }
            value.type = PrefValue::Type::Int;
            value.i = static_cast<int>(n);
            return true;
        }
        case kTypeFloat:
            if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER && storage != SQLITE_NULL) return false;
            value.type = PrefValue::Type::Float;
            // SQLite stores a NaN as NULL; give it back as a NaN rather than inventing a number.
            value.f = storage == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                             : static_cast<float>(sqlite3_column_double(row, 2));
            return true;
        case kTypeString:
            if (storage != SQLITE_TEXT && storage != SQLITE_BLOB) return false;
            value.type = PrefValue::Type::String;
            value.s = ColumnString(row, 2);
            return true;
        default:
            return false;
    }
}

// True when the file's prefs table is the one this game creates and nothing is attached to it. A
// save file is outside input: a trigger, index or constraint in it would be SQL of the file's choosing
// run by every save (rewriting values, failing each save, eating memory). Other tables and views
// are left alone; the store never reads or writes them.
bool HasExpectedLayout(sqlite3* db, LoadResult& result) {
    int rc = SQLITE_OK;
    LocalStmt schema = Prepare(db,
                               "SELECT type, name, sql FROM sqlite_master "
                               "WHERE tbl_name = 'prefs' COLLATE NOCASE OR name = 'prefs' COLLATE NOCASE",
                               rc);
    if (rc != SQLITE_OK) {
        result = Failure(db, rc);
        return false;
    }
    bool table = false;
    std::string foreign;  // the first object that is not our table
    while ((rc = sqlite3_step(schema.get())) == SQLITE_ROW) {
        const std::string type = ColumnString(schema.get(), 0);
        if (type == "table") {
            table = true;
            if (ColumnString(schema.get(), 2) != kTableSql)
                foreign = "its prefs table has an unexpected layout";
        } else if (foreign.empty()) {
            foreign = "its prefs table has a " + type + " attached (\"" +
                      ClipForMessage(ColumnString(schema.get(), 1)) + "\")";
        }
    }
    if (rc != SQLITE_DONE) {
        result = Failure(db, rc);
        return false;
    }
    if (!table && foreign.empty()) foreign = "it has no prefs table";
    if (!foreign.empty()) {
        result = {LoadStatus::Corrupt, foreign, 0};
        return false;
    }
    return true;
}

// Reads the whole store from an open database into `out` (left empty unless the status is Loaded).
LoadResult ReadEntries(sqlite3* db, std::map<std::string, PrefValue>& out) {
    out.clear();
    int rc = SQLITE_OK;
    {
        // Visits every page, so a truncated or damaged file is caught here rather than halfway
        // through reading it or during a later save.
        LocalStmt check = Prepare(db, "PRAGMA quick_check(1)", rc);
        if (rc != SQLITE_OK) return Failure(db, rc);
        rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW) return Failure(db, rc);
        const std::string verdict = ColumnString(check.get(), 0);
        if (verdict != "ok") return {LoadStatus::Corrupt, "integrity check failed: " + verdict, 0};
    }
    {
        LocalStmt tables = Prepare(db, "SELECT count(*) FROM sqlite_master", rc);
        if (rc != SQLITE_OK) return Failure(db, rc);
        rc = sqlite3_step(tables.get());
        if (rc != SQLITE_ROW) return Failure(db, rc);
        if (sqlite3_column_int(tables.get(), 0) == 0) return {LoadStatus::Empty, "", 0};
    }
    LoadResult result;
    if (!HasExpectedLayout(db, result)) return result;

    LocalStmt rows = Prepare(db, "SELECT key, type, value FROM prefs", rc);
    if (rc != SQLITE_OK) return Failure(db, rc);
    std::string key;
    PrefValue value;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        if (DecodeRow(rows.get(), key, value)) {
            out.insert_or_assign(key, value);
        } else {
            ++result.skipped;
        }
    }
    if (rc != SQLITE_DONE) {
        out.clear();
        return Failure(db, rc);
    }
    return result;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Renames the store and its companions to "<name>.corrupt-N" with the first N that overwrites nothing
// (only the companions with `companionsOnly`). The companions go first: a stale write-ahead log left
// next to a fresh file would be replayed into it.
bool MoveAside(const std::string& path, std::string& movedTo, std::string& error,
               bool companionsOnly = false) {
    std::string suffix;
    for (int n = 1;; ++n) {
        if (n > kMaxMovedAside) {
            error = "no free name for the moved file";
            return false;
        }
        suffix = ".corrupt-" + std::to_string(n);
        bool taken = Exists(path + suffix);
        for (const char* companion : kCompanions) taken = taken || Exists(path + companion + suffix);
        if (!taken) break;
    }
    std::error_code ec;
    for (const char* companion : kCompanions) {
        const std::string from = path + companion;
        if (!Exists(from)) continue;
        fs::rename(from, from + suffix, ec);
        if (ec) {
            error = "cannot rename " + from + ": " + ec.message();
            return false;
        }
        movedTo = from + suffix;
    }
    if (companionsOnly) return true;
    fs::rename(path, path + suffix, ec);
    if (ec) {
        error = "cannot rename " + path + ": " + ec.message();
        return false;
    }
    movedTo = path + suffix;
    return true;
}

void Warn(const std::string& text) {
    Debug::LogWarning("PrefsStore: " + text);
}

// In a page the file lives in memory until the page writes its save folder back to the browser's
// storage; after every save it does (the page sets that up, see app/WebMain.cpp). Elsewhere the
// committed transaction is already on disk.
void PersistSaves() {
#ifdef __EMSCRIPTEN__
    EM_ASM({
        if (Module.persistSaves) Module.persistSaves();
    });
#endif
}

// Opens `path`; on failure returns null with the reason in `error`.
sqlite3* OpenFile(const std::string& path, int flags, std::string& error) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        error = db ? ErrorText(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);  // a failed open still hands back a handle to close
        return nullptr;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // The file is outside input: no SQL stored in it runs here, whatever the layout check let through
    // (triggers and views off, the schema's functions limited to harmless ones, no writes to the
    // schema or the file's pages by SQL).
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    return db;
}

// Makes a new, empty store at `path`. It is built whole under another name and renamed into place,
// so `path` never holds half a store: made in place, the file's first transaction (the header that
// switches it to WAL, then the table) runs with a rollback journal, and a kill before that journal
// is gone leaves a hot journal that the next start's read-only reader cannot roll back.
bool CreateStoreFile(const std::string& path, std::string& error) {
    const std::string building = path + ".new";
    std::error_code ec;
    // Whatever a start killed while it built a store left there holds nothing yet.
    for (const std::string& leftover :
         {building + kCompanions[0], building + kCompanions[1], building + kCompanions[2], building}) {
        fs::remove(leftover, ec);
        if (ec) {
            error = "cannot remove " + leftover + ": " + ec.message();
            return false;
        }
    }
    {
        const std::unique_ptr<sqlite3, decltype(&sqlite3_close_v2)> db(
            OpenFile(building, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error), &sqlite3_close_v2);
        if (!db) return false;
        // Where WAL is not available (a browser's file system) the file keeps the default mode.
        sqlite3_exec(db.get(), "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        if (sqlite3_exec(db.get(), kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) {
            error = ErrorText(db.get());
            return false;
        }
    }  // closing the only connection moves the log into the file and removes it
    for (const char* companion : kCompanions) {
        if (Exists(building + companion)) {
            error = "cannot finish " + building + ": " + companion + " was left beside it";
            return false;
        }
    }
    // Companions still beside the store's name (its file deleted, or empty) would be taken for the new
    // file's own, a log replayed into it.
    std::string movedTo;
    if (!MoveAside(path, movedTo, error, true)) return false;
    if (!movedTo.empty())
        Warn("moved what an earlier store left beside " + path + " aside (" + movedTo + ")");
    fs::rename(building, path, ec);
    if (ec) {
        error = "cannot rename " + building + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace

void PrefsStore::DbCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}
void PrefsStore::StmtFinalizer::operator()(sqlite3_stmt* stmt) const {
    sqlite3_finalize(stmt);
}

PrefsStore::PrefsStore() = default;

PrefsStore::PrefsStore(std::string path, std::string journalPath) : path_(std::move(path)) {
    if (path_.empty()) return;
    if (!journalPath.empty()) journal_ = std::make_unique<SaveJournal>(std::move(journalPath));
    bool movedAside = false;
    OpenAndLoad(movedAside);
    if (!journal_) return;
    if (readError_.empty())
        journal_->Loaded(entries_, movedAside);
    else
        journal_->Unreadable();
}

PrefsStore::~PrefsStore() = default;
PrefsStore::PrefsStore(PrefsStore&&) noexcept = default;
PrefsStore& PrefsStore::operator=(PrefsStore&&) noexcept = default;

void PrefsStore::OpenAndLoad(bool& movedAside) {
    const std::string notSaved = "; preferences will not be saved";
    bool fresh = !Exists(path_);
    std::error_code ec;
    if (!fresh && !fs::is_regular_file(fs::status(path_, ec))) {
        // A directory, a device or a pipe in its place: opening a pipe would wait for ever.
        readError_ = "cannot read " + path_ + ": " + (ec ? ec.message() : "it is not a regular file");
        cannotSave_ = "the file there could not be read";
        Warn(readError_ + notSaved);
        return;
    }
    if (!fresh) {
        // Read through a read-only connection: closing it can neither replay a log into a damaged
        // file nor delete that log, so a file we move aside keeps its bytes.
        std::string error;
        Db reader(OpenFile(path_, SQLITE_OPEN_READONLY, error));
        LoadResult loaded;
        if (reader) loaded = ReadEntries(reader.get(), entries_);
        if (reader && loaded.status == LoadStatus::HotJournal) {
            // A kill inside a transaction of a store in rollback-journal mode (made by an older
            // version, or where WAL is not available) left a journal that must be rolled back before
            // the file can be read, and only a connection that may write does that, on its first
            // read. A file that cannot be written stays unreadable.
            reader.reset(OpenFile(path_, SQLITE_OPEN_READWRITE, error));
            if (reader) loaded = ReadEntries(reader.get(), entries_);
        }
        if (!reader) {
            readError_ = "cannot open " + path_ + ": " + error;
            cannotSave_ = "the file there could not be read";
            Warn(readError_ + notSaved);
            return;
        }
        reader.reset();  // release the file before it is renamed or opened for writing
        switch (loaded.status) {
            case LoadStatus::Loaded:
                if (loaded.skipped > 0) {
                    Warn("skipped " + std::to_string(loaded.skipped) + " unreadable entries in " + path_);
                }
                break;
            case LoadStatus::Empty:
                fresh = true;
                break;
            case LoadStatus::Failed:
            case LoadStatus::HotJournal:
                // The file may be fine (locked, an I/O hiccup): keep it and do not save over it.
                readError_ = "cannot read " + path_ + ": " + loaded.why;
                cannotSave_ = "the file there could not be read";
                Warn(readError_ + notSaved);
                return;
            case LoadStatus::Corrupt: {
                std::string movedTo;
                if (!MoveAside(path_, movedTo, error)) {
                    // Starting over would need its place: keep it, like a file we cannot read.
                    readError_ = path_ + " is not a readable preference store (" + loaded.why +
                                 ") and could not be moved aside (" + error + ")";
                    cannotSave_ = "the damaged file there could not be moved aside";
                    Warn(readError_ + notSaved);
                    return;
                }
                Warn(path_ + " is not a readable preference store (" + loaded.why + "); moved it to " +
                     movedTo + " and starting with empty preferences");
                movedAside = true;
                fresh = true;
                break;
            }
        }
    }

    std::string error;
    if (fresh && !CreateStoreFile(path_, error)) {
        cannotSave_ = "cannot create it: " + error;
        Warn("cannot create " + path_ + ": " + error + notSaved);
        return;
    }
    db_.reset(OpenFile(path_, SQLITE_OPEN_READWRITE, error));
    if (!db_) {
        cannotSave_ = "cannot open it: " + error;
        Warn("cannot open " + path_ + ": " + error + notSaved);
        return;
    }
    if (!PrepareForSaving()) {
        cannotSave_ = "cannot prepare saving: " + ErrorText(db_.get());
        Warn("cannot prepare saving to " + path_ + ": " + ErrorText(db_.get()) + notSaved);
        begin_.reset();
        commit_.reset();
        rollback_.reset();
        deleteAll_.reset();
        insert_.reset();
        db_.reset();
    }
}

bool PrefsStore::PrepareForSaving() {
    // WAL: a commit appends to the log and is only complete once its last frame is written, so a kill
    // in the middle of a save leaves a torn tail that the next open ignores: the old save survives.
    // synchronous=NORMAL drops the fsync per commit. A killed process still keeps every commit that
    // returned (it sits in the OS cache); only a power cut can lose the latest saves, and even then
    // the file stays consistent. A file that cannot switch mode (read-only) keeps its own; any mode
    // is atomic, so that is not an error.
    sqlite3* db = db_.get();
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
#ifndef __EMSCRIPTEN__  // the browser's SQLite has no write-ahead log
    // No checkpoint inside a save: they run at scene changes and at close (Checkpoint()). The hook
    // (which replaces SQLite's automatic checkpoints) only keeps count of the log's length.
    sqlite3_wal_hook(
        db,
        [](void* count, sqlite3*, const char*, int pages) {
            *static_cast<int*>(count) = pages;
            return SQLITE_OK;
        },
        walPages_.get());
#endif

    auto prepare = [db](Stmt& stmt, const char* sql) {
        sqlite3_stmt* raw = nullptr;
        const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        stmt.reset(raw);
        return rc == SQLITE_OK;
    };
    return prepare(begin_, "BEGIN IMMEDIATE") && prepare(commit_, "COMMIT") &&
           prepare(rollback_, "ROLLBACK") && prepare(deleteAll_, "DELETE FROM prefs") &&
           prepare(insert_, "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3)");
}

bool PrefsStore::Save() {
    saveError_.clear();
    if (path_.empty()) return true;
    if (!db_) {
        saveError_ = cannotSave_.empty() ? "the file is not open" : cannotSave_;
        Warn("cannot save to " + path_ + ": " + saveError_);
        return false;
    }
    if (journal_) journal_->Saving(entries_);
    std::string error;
    if (WriteAll(error)) {
        if (journal_) journal_->Saved(true);
        if (*walPages_ >= kWalPagesCap) Checkpoint();
        PersistSaves();
        return true;
    }
    if (!sqlite3_get_autocommit(db_.get())) {
        sqlite3_step(rollback_.get());
        sqlite3_reset(rollback_.get());
    }
    if (journal_) journal_->Saved(false);
    saveError_ = error.empty() ? "unknown failure" : error;
    Warn("cannot save to " + path_ + ": " + saveError_);
    return false;
}

bool PrefsStore::WriteAll(std::string& error) {
    sqlite3* db = db_.get();
    auto run = [db, &error](sqlite3_stmt* stmt) {
        const int rc = sqlite3_step(stmt);
        if (rc != SQLITE_DONE) error = ErrorText(db);
        sqlite3_reset(stmt);
        return rc == SQLITE_DONE;
    };
    if (!run(begin_.get()) || !run(deleteAll_.get())) return false;

    sqlite3_stmt* insert = insert_.get();
    bool ok = true;
    for (const auto& [key, value] : entries_) {
        // Keys and texts go in as bound parameters only; SQLITE_STATIC is fine as both outlive the step.
        int rc = sqlite3_bind_text64(insert, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        switch (value.type) {
            case PrefValue::Type::Int:
                if (rc == SQLITE_OK) rc = sqlite3_bind_int(insert, 2, kTypeInt);
                if (rc == SQLITE_OK) rc = sqlite3_bind_int(insert, 3, value.i);
                break;
            case PrefValue::Type::Float:
                if (rc == SQLITE_OK) rc = sqlite3_bind_int(insert, 2, kTypeFloat);
                if (rc == SQLITE_OK) rc = sqlite3_bind_double(insert, 3, value.f);
                break;
            case PrefValue::Type::String:
                if (rc == SQLITE_OK) rc = sqlite3_bind_int(insert, 2, kTypeString);
                if (rc == SQLITE_OK) {
                    rc = sqlite3_bind_text64(insert, 3, value.s.data(), value.s.size(), SQLITE_STATIC,
                                             SQLITE_UTF8);
                }
                break;
        }
        if (rc != SQLITE_OK) {
            error = "cannot store key \"" + ClipForMessage(key) + "\": " + sqlite3_errstr(rc);
            ok = false;
            break;
        }
        if (!run(insert)) {
            ok = false;
            break;
        }
    }
    // Drop the pointers into entries_ so no later step can read freed text.
    sqlite3_clear_bindings(insert);
    return ok && run(commit_.get());
}

void PrefsStore::Checkpoint() {
#ifndef __EMSCRIPTEN__
    if (!db_) return;
    // Passive: a reader in the middle of a read (the dump) is never waited for; what it still needs
    // stays in the log for the next checkpoint. The log is the file's either way, so nothing is lost.
    int logPages = 0;
    int moved = 0;
    if (sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &logPages, &moved) ==
        SQLITE_OK)
        *walPages_ = logPages > moved ? logPages - moved : 0;
#endif
}

void PrefsStore::Put(const std::string& key, PrefValue value) {
    entries_.insert_or_assign(key, std::move(value));
}

const PrefValue* PrefsStore::Find(const std::string& key, PrefValue::Type type) const {
    const auto it = entries_.find(key);
    return it != entries_.end() && it->second.type == type ? &it->second : nullptr;
}

bool PrefsStore::HasKey(const std::string& key) const {
    return entries_.contains(key);
}

int PrefsStore::GetInt(const std::string& key, int def) const {
    const PrefValue* v = Find(key, PrefValue::Type::Int);
    return v ? v->i : def;
}

float PrefsStore::GetFloat(const std::string& key, float def) const {
    const PrefValue* v = Find(key, PrefValue::Type::Float);
    return v ? v->f : def;
}

std::string PrefsStore::GetString(const std::string& key, const std::string& def) const {
    const PrefValue* v = Find(key, PrefValue::Type::String);
    return v ? v->s : def;
}

void PrefsStore::SetInt(const std::string& key, int value) {
    PrefValue v;
    v.type = PrefValue::Type::Int;
    v.i = value;
    Put(key, std::move(v));
}

void PrefsStore::SetFloat(const std::string& key, float value) {
    PrefValue v;
    v.type = PrefValue::Type::Float;
    v.f = value;
    Put(key, std::move(v));
}

void PrefsStore::SetString(const std::string& key, const std::string& value) {
    PrefValue v;
    v.type = PrefValue::Type::String;
    v.s = value;
    Put(key, std::move(v));
}

void PrefsStore::DeleteKey(const std::string& key) {
    entries_.erase(key);
}

void PrefsStore::DeleteAll() {
    entries_.clear();
}

std::map<std::string, PrefValue> PrefsStore::ReadFile(const std::string& path, std::string* error) {
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return std::map<std::string, PrefValue>{};
    };
    if (error) error->clear();
    // Read-only and without CREATE: the dump must neither create a missing file nor touch a bad one.
    std::string openError;
    Db db(OpenFile(path, SQLITE_OPEN_READONLY, openError));
    if (!db) return fail("cannot open " + path + ": " + openError);
    std::map<std::string, PrefValue> entries;
    const LoadResult loaded = ReadEntries(db.get(), entries);
    if (loaded.status == LoadStatus::Corrupt || loaded.status == LoadStatus::Failed) {
        return fail("cannot read " + path + ": " + loaded.why);
    }
    return entries;
}

}  // namespace engine
