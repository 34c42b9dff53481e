#pragma once
// Stands in for a save that cannot be written (a full disk, a read-only file): another connection
// holds the store file's write lock, so every save meanwhile fails inside its transaction, after the
// store's short busy wait, with "database is locked", and the last save stays on disk. Release()
// (or the end of the scope) lets saves through again.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

namespace test_support {

class HeldSaveLock final {
public:
    explicit HeldSaveLock(const std::string& path) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db_);
    }
    ~HeldSaveLock() { Release(); }
    HeldSaveLock(const HeldSaveLock&) = delete;
    HeldSaveLock& operator=(const HeldSaveLock&) = delete;

    void Release() {
        if (!db_) return;
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};

}  // namespace test_support
