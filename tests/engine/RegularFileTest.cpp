/*
 * Checks how engine::RegularFile and engine::ReadRegularFile treat real file system entries: plain
 * files, a folder, a named pipe, a device and symbolic links to them. The fixture lays out the
 * same set of entries before each test, and the tests reach them by short names. The first test
 * covers what may be opened at all, the second the size limit on reads, the third how the append,
 * rewrite and read modes act on one file across several openings. It needs a POSIX system with
 * /dev/zero and /proc.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "e2e/RunVoltrex.hpp"
#include "engine/RegularFile.hpp"

namespace fs = std::filesystem;

namespace {

using engine::RegularFile;

class RegularFileTest : public ::testing::Test {
protected:
    // Nothing creates "gone", so "dangling" has no target; a test that made it would break the
    // checks relying on that.
    void SetUp() override {
        std::ofstream(At("file")) << "hello";
        fs::create_directory(At("folder"));
        ASSERT_EQ(mkfifo(At("pipe").c_str(), 0600), 0);
        fs::create_symlink(At("file"), At("to-file"));
        fs::create_symlink("/dev/zero", At("to-zero"));
        fs::create_symlink(At("pipe"), At("to-pipe"));
        fs::create_symlink(At("gone"), At("dangling"));
    }
    std::string At(const std::string& name) const { return (dir_ / name).string(); }
    e2e::TempDir dir_;
};

// Nothing but a regular file is opened, and nothing blocks: a pipe without a writer (or a reader)
// would wait in the open for ever.
TEST_F(RegularFileTest, OnlyRegularFilesAreOpenedAndNothingWaits) {
    struct Case {
        std::string path;
        engine::FileRead result;
        // The expected contents when result is Ok, otherwise the expected error text.
        std::string bytesOrWhy;
    };
    const Case cases[] = {
        {At("file"), engine::FileRead::Ok, "hello"},
        {At("to-file"), engine::FileRead::Ok, "hello"},
        {At("gone"), engine::FileRead::Missing, "no such file"},
        {At("dangling"), engine::FileRead::Missing, "no such file"},
        {At("folder"), engine::FileRead::Failed, "not a regular file (a directory)"},
        {At("pipe"), engine::FileRead::Failed, "not a regular file (a named pipe)"},
        {At("to-pipe"), engine::FileRead::Failed, "not a regular file (a named pipe)"},
        {At("to-zero"), engine::FileRead::Failed, "not a regular file (a character device)"},
    };
    for (const Case& c : cases) {
        std::string bytes, error;
        EXPECT_EQ(engine::ReadRegularFile(c.path, 100, bytes, error), c.result) << c.path << ": " << error;
        EXPECT_EQ(c.result == engine::FileRead::Ok ? bytes : error, c.bytesOrWhy) << c.path;
    }
    // Both writing modes must refuse the same entries, since Rewrite could otherwise empty or
    // replace something that is not a file.
    for (const RegularFile::Mode mode : {RegularFile::Mode::Append, RegularFile::Mode::Rewrite}) {
        for (const char* name : {"pipe", "to-pipe", "to-zero", "folder"}) {
            RegularFile file(At(name), mode);
            EXPECT_FALSE(file.ok()) << name;
            // rfind with start 0 can match only at the beginning, so this tests the prefix and
            // leaves the kind of entry open.
            EXPECT_EQ(file.error().rfind("not a regular file (", 0), 0u) << name << ": " << file.error();
        }
        // A dangling link would have the file made wherever it points.
        RegularFile file(At("dangling"), mode);
        EXPECT_FALSE(file.ok());
        EXPECT_EQ(file.error(), "a symbolic link that leads nowhere");
        EXPECT_FALSE(fs::exists(At("gone")));
    }
    EXPECT_TRUE(fs::is_fifo(At("pipe")));
}

TEST_F(RegularFileTest, ReadsAreCapped) {
    std::string bytes, error;
    // The limit is inclusive: 5 bytes pass with a limit of 5 and fail with 4.
    EXPECT_EQ(engine::ReadRegularFile(At("file"), 5, bytes, error), engine::FileRead::Ok);
    EXPECT_EQ(bytes, "hello");
    EXPECT_EQ(engine::ReadRegularFile(At("file"), 4, bytes, error), engine::FileRead::Failed);
    EXPECT_EQ(error, "too big (5 bytes, at most 4 are read)");
    // The "hello" of the earlier read must not survive a failed one.
    EXPECT_EQ(bytes, "");
    // A file that says it is empty and is not (as those of /proc do) is read to its end, and capped.
    EXPECT_EQ(engine::ReadRegularFile("/proc/self/status", 1 << 20, bytes, error), engine::FileRead::Ok)
        << error;
    EXPECT_NE(bytes.find("Pid:"), std::string::npos);
    EXPECT_EQ(engine::ReadRegularFile("/proc/self/status", 10, bytes, error), engine::FileRead::Failed);
    EXPECT_EQ(error, "too big (more than 10 bytes)");
}

TEST_F(RegularFileTest, AppendAndRewriteMakeAMissingFileAndKeepOrEmptyAnOldOne) {
    {
        // The braces end this object's life before the same path is opened again.
        RegularFile made(At("new"), RegularFile::Mode::Append);
        ASSERT_TRUE(made.ok()) << made.error();
        EXPECT_EQ(made.Write("one\n"), 4);
    }
    {
        RegularFile more(At("new"), RegularFile::Mode::Append);
        EXPECT_EQ(more.size(), 4u);
        EXPECT_EQ(more.Write("two\n"), 4);
    }
    std::string bytes, error;
    engine::ReadRegularFile(At("new"), 100, bytes, error);
    EXPECT_EQ(bytes, "one\ntwo\n");
    {
        // Opened through the link: the target is emptied and the link itself stays a link.
        RegularFile emptied(At("to-file"), RegularFile::Mode::Rewrite);
        ASSERT_TRUE(emptied.ok()) << emptied.error();
        EXPECT_EQ(emptied.size(), 0u);
    }
    EXPECT_EQ(fs::file_size(At("file")), 0u);
    EXPECT_TRUE(fs::is_symlink(At("to-file")));

    RegularFile reader(At("new"), RegularFile::Mode::Read);
    char c = 0;
    // "one\n" fills offsets 0 to 3, so offset 4 is the first letter of "two"; the 8 bytes end at
    // offset 7.
    EXPECT_TRUE(reader.ReadAt(4, &c, 1));
    EXPECT_EQ(c, 't');
    EXPECT_FALSE(reader.ReadAt(8, &c, 1));  // the end
    EXPECT_EQ(reader.Write("x"), -1);       // opened for reading
}

}  // namespace
