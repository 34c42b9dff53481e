/*
 * Checks how a finished text reaches disk: which paths may be written, under which temporary name,
 * and whether the target is replaced or rewritten in place. The tests build real files, links and
 * pipes in a fresh directory, so the answers come from the file system itself, and inode numbers
 * tell a replaced file from a rewritten one. The fixture removes the directory after the test.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/OutputFile.hpp"

namespace fs = std::filesystem;

namespace {

class OutputFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X in place, so it needs a writable string and not a literal.
        std::string tmpl = testing::TempDir() + "outputfile-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string At(const std::string& name) const { return (dir_ / name).string(); }
    fs::path dir_;
};

TEST_F(OutputFileTest, TemporaryNamesAreNeverShared) {
    const std::string target = At("dump.json");
    std::set<std::string> names;
    for (int i = 0; i < 100; ++i) names.insert(engine::UniqueTempPath(target));
    EXPECT_EQ(names.size(), 100u);
    for (const std::string& name : names) {
        // rfind at position 0 is a prefix test. The process id in the name keeps two running
        // processes apart.
        EXPECT_EQ(name.rfind(target + ".tmp-" + std::to_string(::getpid()) + "-", 0), 0u) << name;
        EXPECT_EQ(fs::path(name).parent_path(), dir_);  // the rename stays on one file system
    }
}

TEST_F(OutputFileTest, OnlyRegularFilesAndNewPathsMayBeReplaced) {
    std::ofstream(At("file")) << "x";
    fs::create_directory(At("folder"));
    ASSERT_EQ(mkfifo(At("pipe").c_str(), 0600), 0);
    fs::create_symlink(At("file"), At("to-file"));
    // A link to a link: the path to write must be the file at the end of the chain, not the first
    // link's target.
    fs::create_symlink(At("to-file"), At("to-link"));
    fs::create_symlink("/dev/null", At("to-device"));
    fs::create_symlink(At("folder"), At("to-folder"));
    fs::create_symlink(At("gone"), At("dangling"));
    struct Case {
        std::string path;
        std::string writeTo;  // empty: refused
        std::string why;
    };
    const Case cases[] = {
        {At("new.json"), At("new.json"), ""},
        {At("file"), At("file"), ""},
        {At("to-file"), At("file"), ""},
        {At("to-link"), At("file"), ""},
        {At("folder"), "", "it is a directory, not a regular file"},
        {At("pipe"), "", "it is a named pipe, not a regular file"},
        {"/dev/null", "", "it is a character device, not a regular file"},
        {At("to-device"), "", "it is a symbolic link to a character device, not to a regular file"},
        {At("to-folder"), "", "it is a symbolic link to a directory, not to a regular file"},
        {At("dangling"), "", "it is a symbolic link that leads nowhere"},
        {"", "", "no file name given"},
    };
    for (const Case& c : cases) {
        std::string writeTo, error;
        const bool ok = engine::CheckOutputPath(c.path, writeTo, error);
        EXPECT_EQ(ok, !c.writeTo.empty()) << c.path << ": " << error;
        if (ok) {
            // Only the parent goes through canonical, which fails on a path that does not exist,
            // as new.json does not yet. It is needed because the temporary directory may itself
            // lie behind a link.
            EXPECT_EQ(fs::path(writeTo),
                      fs::canonical(fs::path(c.writeTo).parent_path()) / fs::path(c.writeTo).filename());
        } else {
            EXPECT_NE(error.find(c.why), std::string::npos) << c.path << ": " << error;
        }
    }
}

// A regular file is replaced whole through a new temporary file; one under /dev (or /proc) is
// written in place, since it may stand behind a descriptor someone holds.
TEST_F(OutputFileTest, FilesAreReplacedUnlessUnderDevOrProc) {
    std::error_code ec;
    const std::string shm = "/dev/shm/voltrex-outputfile-" + std::to_string(::getpid());
    std::ofstream(shm) << "old and long";
    // Where /dev/shm is missing, the ofstream above fails silently and leaves no file, which is
    // noticed here.
    if (!fs::is_regular_file(shm, ec)) GTEST_SKIP() << "no /dev/shm here";
    std::ofstream(At("file")) << "old and long";
    struct stat before {
    }, shmBefore{};
    ASSERT_EQ(::stat(At("file").c_str(), &before), 0);
    ASSERT_EQ(::stat(shm.c_str(), &shmBefore), 0);
    for (const std::string& path : {At("file"), shm}) {
        std::string error;
        ASSERT_TRUE(engine::WriteOutputFile(path, "new", error)) << error;
        std::ifstream in(path);
        // The old text is longer than "new", so a rewrite in place without truncation would leave
        // a tail here.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "new") << path;
    }
    struct stat after {
    }, shmAfter{};
    ASSERT_EQ(::stat(At("file").c_str(), &after), 0);
    ASSERT_EQ(::stat(shm.c_str(), &shmAfter), 0);
    // A new inode means another file took the name; the same inode means the existing file was
    // rewritten.
    EXPECT_NE(after.st_ino, before.st_ino);
    EXPECT_EQ(shmAfter.st_ino, shmBefore.st_ino);
    fs::remove(shm, ec);

    // A failing step says what the system said.
    std::string error;
    EXPECT_FALSE(engine::WriteOutputFile(At("no/such/folder/x"), "x", error));
    EXPECT_EQ(error, "cannot write " + At("no/such/folder/x") + ": No such file or directory");
    // After the writes above, no temporary file may be left in the directory.
    for (const auto& entry : fs::directory_iterator(dir_))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

}  // namespace
