#pragma once
// What a process killed inside a transaction of a rollback-journal store leaves behind: the file
// partly rewritten and its hot journal beside it, with no process holding a lock. Made by copying
// both files while a live connection is in the middle of a transaction that has already spilled
// pages into the file; the live connection then rolls back and the copies stay as a kill left them.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace test_support {

// The store at `path` (closed; none for a file being made, which the journal gives back empty) is
// the state that committed; the cut-off transaction rewrites its table.
inline void LeaveHotJournal(const std::string& path) {
    namespace fs = std::filesystem;
    const std::string live = path + ".live";
    fs::remove(live);
    if (fs::exists(path)) fs::copy_file(path, live);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(live.c_str(), &db), SQLITE_OK);
    auto exec = [db](const std::string& sql) {
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db) << " in " << sql;
    };
    exec("PRAGMA journal_mode=DELETE");
    // A cache of one page spills the transaction's pages into the file long before its commit.
    exec("PRAGMA cache_size=1");
    exec("BEGIN");
    exec(
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
        "WITHOUT ROWID");
    exec("DELETE FROM prefs");
    exec(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
        "INSERT INTO prefs SELECT 'cut_' || i, 2, printf('%.100c', 'x') FROM n");
    ASSERT_TRUE(fs::exists(live + "-journal"));
    fs::copy_file(live, path, fs::copy_options::overwrite_existing);
    fs::copy_file(live + "-journal", path + "-journal", fs::copy_options::overwrite_existing);
    exec("ROLLBACK");
    sqlite3_close(db);
    fs::remove(live);
}

}  // namespace test_support
