#pragma once
// Runs SQL on a database file directly, to build or damage files the store did not write.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

namespace test_support {

inline void ExecSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

}  // namespace test_support
