/*
 * Checks who may hold a data directory and what a refused caller is told. Each test gets a fresh
 * temporary folder, calls Acquire on it and reads both the result and the error text. Releasing is
 * tested through destruction of the holder, so the order of the steps matters.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "app/DataDirLock.hpp"

namespace fs = std::filesystem;

namespace {

class DataDirLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = testing::TempDir() + "datadirlock-XXXXXX";
        // mkdtemp replaces the X's inside the string itself, so dir_ may be taken from tmpl only
        // after this call.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code form does not throw, so a failed clean-up cannot end the test run.
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

TEST_F(DataDirLockTest, OneHolderAtATimeAndTheSecondIsToldWho) {
    auto first = std::make_unique<app::DataDirLock>();
    std::string error;
    ASSERT_EQ(first->Acquire(dir_.string(), error), app::DataDirLock::Result::Locked) << error;
    EXPECT_TRUE(fs::exists(dir_ / app::DataDirLock::kFileName));

    // A second open of the file is a second holder, even in this process.
    app::DataDirLock second;
    EXPECT_EQ(second.Acquire(dir_.string(), error), app::DataDirLock::Result::InUse);
    EXPECT_EQ(error, "data directory " + dir_.string() + " is in use by another Voltrex (pid " +
                         std::to_string(::getpid()) + ")");
    EXPECT_FALSE(second.held());

    // Destroying the holder both frees the lock and removes its file, which lets the second object
    // succeed on a retry.
    first.reset();  // the run ends
    EXPECT_FALSE(fs::exists(dir_ / app::DataDirLock::kFileName));
    EXPECT_EQ(second.Acquire(dir_.string(), error), app::DataDirLock::Result::Locked) << error;
}

TEST_F(DataDirLockTest, AStaleLockFileFromAKilledRunDoesNotKeepTheGameOut) {
    { std::ofstream(dir_ / app::DataDirLock::kFileName) << "99999\n"; }
    // The file exists but nobody holds it, so mere presence must not count as InUse.
    app::DataDirLock lock;
    std::string error;
    EXPECT_EQ(lock.Acquire(dir_.string(), error), app::DataDirLock::Result::Locked) << error;
}

TEST_F(DataDirLockTest, AFolderThatCannotHoldTheFileFails) {
    app::DataDirLock lock;
    std::string error;
    EXPECT_EQ(lock.Acquire((dir_ / "missing").string(), error), app::DataDirLock::Result::Failed);
    EXPECT_NE(error.find("cannot lock data directory"), std::string::npos) << error;
}

}  // namespace
