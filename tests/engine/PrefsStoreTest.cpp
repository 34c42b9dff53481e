/*
 * Checks a key-value store kept in an SQLite file: typed reads, saves, and what a start does with
 * a file that is missing, unreadable, damaged or cut off by a kill. Opening loads the file into
 * memory, getters and setters work on memory, and Save writes the whole content. So a test
 * typically changes one store, saves, and reads the path again through a second store or ReadFile.
 * Two kinds of bad file are kept apart: one that cannot be read stays in place and blocks saving,
 * while a damaged one is renamed and an empty store is begun.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#ifdef __linux__
#include <sys/inotify.h>
#endif
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/PrefsStore.hpp"
#include "support/ExecSql.hpp"
#include "support/HeldSaveLock.hpp"
#include "support/HotJournal.hpp"
#include "support/TestSupport.hpp"

using namespace engine;
namespace fs = std::filesystem;
using test_support::WarningsSince;

namespace {

// A file that cannot be opened gives an empty string, the same as an empty file, so tests that
// depend on real content assert that it is not empty.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Creates the file or replaces its whole content; the binary mode keeps the bytes as given.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

using test_support::ExecSql;

// Each test gets its own directory, removed afterwards.
class PrefsStoreTest : public testing::Test {
protected:
    void SetUp() override {
        Debug::SetEcho(false);
        std::string dirTemplate = testing::TempDir() + "prefs-XXXXXX";
        ASSERT_NE(mkdtemp(dirTemplate.data()), nullptr);
        dir_ = dirTemplate;
        // Only the name is fixed here. The file does not exist until a test makes it.
        path_ = (dir_ / "prefs.db").string();
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
        Debug::SetEcho(true);
    }

    fs::path dir_;
    std::string path_;
};

// ---- Types and defaults -------------------------------------------------------------------------

struct TypeCase {
    // Becomes part of the test's name, so it has to be unique within the table.
    const char* name;
    std::function<void(PrefsStore&)> change;  // applied to key "k"
    // The next four fields are what reads must return afterwards. The defaults passed, -1 and
    // "none", stand for "missing or of another type", so no row may store them as real values.
    bool has;
    int asInt;             // GetInt("k", -1)
    float asFloat;         // GetFloat("k", -1)
    std::string asString;  // GetString("k", "none")
};

// GoogleTest finds this by argument type and prints the name; without it a failing row would
// appear as raw bytes.
void PrintTo(const TypeCase& c, std::ostream* os) {
    *os << c.name;
}

class PrefsStoreTypes : public PrefsStoreTest, public testing::WithParamInterface<TypeCase> {};

TEST_P(PrefsStoreTypes, ReadsBackOnlyAsTheStoredTypeInMemoryAndAfterReload) {
    const TypeCase& c = GetParam();
    // Used twice with the same expectations: once on the store that made the change and once on
    // one loaded from disk, so a type lost in saving shows up.
    auto expectState = [&c](const PrefsStore& store, const char* where) {
        SCOPED_TRACE(where);
        EXPECT_EQ(store.HasKey("k"), c.has);
        EXPECT_EQ(store.GetInt("k", -1), c.asInt);
        EXPECT_EQ(store.GetFloat("k", -1.0f), c.asFloat);
        EXPECT_EQ(store.GetString("k", "none"), c.asString);
    };
    PrefsStore store(path_);
    c.change(store);
    expectState(store, "in memory");
    ASSERT_TRUE(store.Save());
    // The first store is still open here, so a second one on the same path must already see the
    // finished save.
    expectState(PrefsStore(path_), "reloaded");
}

// The replacing rows show that a key holds one value of one type: after SetInt 7 and SetString
// "seven", GetInt gives the default -1 and not the old 7. EmptyText shows that a stored "" is not
// taken for a missing key.
INSTANTIATE_TEST_SUITE_P(
    PrefsStore, PrefsStoreTypes,
    testing::Values(TypeCase{"Missing", [](PrefsStore&) {}, false, -1, -1.0f, "none"},
                    TypeCase{"Int", [](PrefsStore& s) { s.SetInt("k", 42); }, true, 42, -1.0f, "none"},
                    TypeCase{"Float", [](PrefsStore& s) { s.SetFloat("k", 2.5f); }, true, -1, 2.5f, "none"},
                    TypeCase{"Text", [](PrefsStore& s) { s.SetString("k", "42"); }, true, -1, -1.0f, "42"},
                    TypeCase{"EmptyText", [](PrefsStore& s) { s.SetString("k", ""); }, true, -1, -1.0f, ""},
                    TypeCase{"IntReplacedByText",
                             [](PrefsStore& s) {
                                 s.SetInt("k", 7);
                                 s.SetString("k", "seven");
                             },
                             true, -1, -1.0f, "seven"},
                    TypeCase{"TextReplacedByFloat",
                             [](PrefsStore& s) {
                                 s.SetString("k", "x");
                                 s.SetFloat("k", 0.25f);
                             },
                             true, -1, 0.25f, "none"},
                    TypeCase{"FloatReplacedByInt",
                             [](PrefsStore& s) {
                                 s.SetFloat("k", 1.5f);
                                 s.SetInt("k", 0);
                             },
                             true, 0, -1.0f, "none"},
                    TypeCase{"Deleted",
                             [](PrefsStore& s) {
                                 s.SetInt("k", 5);
                                 s.DeleteKey("k");
                             },
                             false, -1, -1.0f, "none"}),
    test_support::CaseName());

TEST(PrefsStoreMemory, DefaultStoreKeepsValuesWithoutAFile) {
    PrefsStore store;
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetFloat("missing"), 0.0f);
    EXPECT_EQ(store.GetString("missing"), "");
    store.SetInt("coins", 10);
    // Without a path there is nothing to write, and that counts as success, so callers need no
    // special case.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.GetInt("coins"), 10);
    EXPECT_TRUE(store.Path().empty());
}

// ---- Saving -------------------------------------------------------------------------------------

TEST_F(PrefsStoreTest, ReloadAndReadFileGiveBackExactlyWhatWasSaved) {
    PrefsStore store(path_);
    // The extremes of int and the infinity check that nothing is clamped on the way to disk and
    // back. 0.1f has no exact binary form, so it also shows that no digits are lost.
    store.SetInt("int.min", INT_MIN);
    store.SetInt("int.max", INT_MAX);
    store.SetFloat("float.small", -1.0e-30f);
    store.SetFloat("float.odd", 0.1f);
    store.SetFloat("float.inf", std::numeric_limits<float>::infinity());
    store.SetString("helmetArr", "1,0,0,2,0,1,0,0,0,3");
    store.SetString("text.cyrillic", "Привет, мир");
    // The length is given because a string built from a plain literal would stop at the NUL and
    // hold only "a".
    store.SetString("text.nul", std::string("a\0b", 3));
    // Quotes and SQL text in both key and value must be stored as plain data. Pasted into a
    // statement, they would end the literal and run as commands.
    store.SetString("it's'); DROP TABLE prefs; --", "'\"; DELETE FROM prefs; --");
    ASSERT_TRUE(store.Save());

    const PrefsStore reloaded(path_);
    // Comparing the whole entry maps also catches keys that are extra, missing or of another type.
    EXPECT_EQ(reloaded.Entries(), store.Entries());
    std::string error;
    EXPECT_EQ(PrefsStore::ReadFile(path_, &error), store.Entries());
    EXPECT_EQ(error, "");
}

TEST_F(PrefsStoreTest, NanSurvivesAReload) {
    PrefsStore store(path_);
    // Tested apart from the other values because NaN is not equal to itself, so comparing entry
    // maps would fail. SQLite also turns a NaN bound as a double into NULL, so it needs care of
    // its own.
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(store.Save());
    // The default 1.0 is not NaN, so a lost key cannot pass for a kept one.
    EXPECT_TRUE(std::isnan(PrefsStore(path_).GetFloat("nan", 1.0f)));
}

TEST_F(PrefsStoreTest, DiskChangesOnlyOnSaveAndThenToTheWholeStore) {
    PrefsStore store(path_);
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    // Both values are still only in memory: nothing reaches disk before Save.
    EXPECT_TRUE(PrefsStore::ReadFile(path_).empty());
    ASSERT_TRUE(store.Save());

    store.DeleteKey("a");
    store.SetInt("c", 3);
    // The file still holds a and b, although memory already has b and c.
    EXPECT_EQ(PrefsStore::ReadFile(path_).size(), 2u);
    EXPECT_TRUE(PrefsStore::ReadFile(path_).contains("a"));
    ASSERT_TRUE(store.Save());
    // The save must also remove a from the file. Writing only the present keys over the old rows
    // would leave it there.
    EXPECT_EQ(PrefsStore::ReadFile(path_), store.Entries());
    EXPECT_FALSE(PrefsStore(path_).HasKey("a"));
}

TEST_F(PrefsStoreTest, DeleteAllEmptiesTheStoreAndTheNextSave) {
    PrefsStore store(path_);
    store.SetInt("a", 1);
    store.SetFloat("b", 2.0f);
    store.SetString("c", "3");
    ASSERT_TRUE(store.Save());

    store.DeleteAll();
    EXPECT_TRUE(store.Entries().empty());
    EXPECT_FALSE(store.HasKey("a"));
    // DeleteAll, like the setters, touches memory only; the three rows stay on disk until Save.
    EXPECT_EQ(PrefsStore::ReadFile(path_).size(), 3u);
    ASSERT_TRUE(store.Save());
    EXPECT_TRUE(PrefsStore::ReadFile(path_).empty());
    EXPECT_TRUE(PrefsStore(path_).Entries().empty());
}

TEST_F(PrefsStoreTest, ZeroByteFileIsAFreshStore) {
    // SQLite takes an empty file for a new database, so this is a first start and not damage: no
    // warning, nothing moved.
    WriteBytes(path_, "");
    // Remembers how long the log is now, so that WarningsSince looks only at what the next steps
    // add.
    const size_t mark = Debug::LineCount();
    PrefsStore store(path_);
    EXPECT_TRUE(WarningsSince(mark).empty());
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PrefsStore(path_).GetInt("a"), 1);
}

TEST_F(PrefsStoreTest, UnwritableLocationFailsSavesWithAWarning) {
    // A path component that is a regular file makes the open fail for root as well, which a
    // permission bit would not.
    WriteBytes((dir_ / "file").string(), "a file where a directory should be");
    const std::string path = (dir_ / "file" / "prefs.db").string();
    const size_t mark = Debug::LineCount();
    PrefsStore store(path);
    store.SetInt("a", 1);
    EXPECT_FALSE(store.Save());
    // The game goes on with its values in memory even when nothing can be written.
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_GE(WarningsSince(mark).size(), 2u);  // one for the open, one for the save
}

// A store that exists but cannot be read may hold a good save: it is kept as it is, nothing is saved
// over it, and the reason is there for the game to stop on.
struct UnreadableCase {
    const char* name;
    // Gets the path of a good, closed store and puts it into the state under test.
    std::function<void(const std::string& path)> make;
    bool needsNonRoot;  // root reads files whatever their permissions say
};

class PrefsStoreUnreadable : public PrefsStoreTest, public testing::WithParamInterface<UnreadableCase> {};

TEST_P(PrefsStoreUnreadable, IsKeptAsItIsAndNeverSavedOver) {
    if (GetParam().needsNonRoot && geteuid() == 0) GTEST_SKIP() << "root reads any file";
    {
        // The inner scope closes the store before the case replaces or locks its file, so no open
        // connection is left holding it.
        PrefsStore good(path_);
        good.SetInt("level", 7);
        ASSERT_TRUE(good.Save());
    }
    GetParam().make(path_);
    // Asks for the type without opening the file, since opening the pipe would block.
    const auto before = fs::symlink_status(path_).type();

    PrefsStore store(path_);
    EXPECT_NE(store.readError(), "");
    // The message must name the file, so that whoever reads it knows which one to look at.
    EXPECT_NE(store.readError().find(path_), std::string::npos) << store.readError();
    EXPECT_TRUE(store.Entries().empty());
    // Tries to save a different level over the good one. The save must refuse, and the last check
    // of this test still expects 7.
    store.SetInt("level", 1);
    EXPECT_FALSE(store.Save());
    EXPECT_NE(store.saveError(), "");

    EXPECT_EQ(fs::symlink_status(path_).type(), before);
    // Unreadable is not the same as damaged, so the file must not be moved aside.
    EXPECT_FALSE(fs::exists(path_ + ".corrupt-1"));
    // Gives the owner access again, so that the NoPermission file can be read back below.
    fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
    // Only the NoPermission case still has its original file here; the other two replaced it with
    // a directory or a pipe.
    if (fs::is_regular_file(path_)) {
        EXPECT_EQ(PrefsStore(path_).GetInt("level"), 7);
    }
}

INSTANTIATE_TEST_SUITE_P(
    PrefsStore, PrefsStoreUnreadable,
    testing::Values(UnreadableCase{"ADirectory",
                                   [](const std::string& path) {
                                       // The good file has to go first, because a directory cannot
                                       // be created over an existing file.
                                       fs::remove(path);
                                       fs::create_directory(path);
                                   },
                                   false},
                    UnreadableCase{"ANamedPipe",  // opening it would wait for a writer for ever
                                   [](const std::string& path) {
                                       // mkfifo also fails when the name is already taken.
                                       fs::remove(path);
                                       ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
                                   },
                                   false},
                    UnreadableCase{"NoPermission",
                                   [](const std::string& path) { fs::permissions(path, fs::perms::none); },
                                   true}),
    [](const testing::TestParamInfo<UnreadableCase>& info) { return std::string(info.param.name); });

// A save that fails must leave three things in order: the old file, the new values in memory, and
// a reason to show. Once the lock is gone, saving again needs no repeated changes.
TEST_F(PrefsStoreTest, AFailedSaveKeepsTheLastOneOnDiskAndSaysWhy) {
    {
        PrefsStore store(path_);
        store.SetInt("level", 7);
        store.SetString("name", "old");
        ASSERT_TRUE(store.Save());
    }
    const auto before = PrefsStore::ReadFile(path_);
    PrefsStore store(path_);
    EXPECT_EQ(store.readError(), "");
    EXPECT_EQ(store.GetInt("level"), 7);
    store.SetInt("level", 8);
    store.DeleteKey("name");
    // Keeps another writer's lock on the store, so Save fails while reading stays possible, as the
    // ReadFile below needs.
    test_support::HeldSaveLock refuse(path_);
    const size_t mark = Debug::LineCount();
    EXPECT_FALSE(store.Save());
    EXPECT_NE(store.saveError().find("database is locked"), std::string::npos) << store.saveError();
    // Exactly one, so that a failing save does not flood the log.
    EXPECT_EQ(WarningsSince(mark).size(), 1u);
    EXPECT_EQ(store.GetInt("level"), 8);  // memory keeps the new values
    EXPECT_EQ(PrefsStore::ReadFile(path_), before);

    refuse.Release();
    EXPECT_TRUE(store.Save());  // the next save that can write, writes
    // A save that succeeds clears the earlier reason; otherwise an old failure would still look
    // current.
    EXPECT_EQ(store.saveError(), "");
    EXPECT_EQ(PrefsStore(path_).GetInt("level"), 8);
}

// A save only appends to the write-ahead log; the file itself takes the saves at a scene change (or
// when the store closes), never inside a save, however long the log grows in one scene.
TEST_F(PrefsStoreTest, SavesLeaveTheFileAloneUntilTheNextSceneChange) {
    Engine engine;
    engine.RegisterScene("Next", [](Engine&) {});
    engine.SetPrefs(std::make_unique<PrefsStore>(path_));
    PrefsStore& store = engine.prefs();
    // The file's bytes right after the store was made, before any save. They must not change until
    // the scene does.
    const std::string made = ReadBytes(path_);
    // Far past SQLite's own checkpoint threshold (1000 pages): 100 saves of about 16 pages each.
    for (int i = 0; i < 100; ++i) {
        // The letter changes with each round, so every save has 64 KiB of new content to write. At
        // 16 pages each, 100 saves come to about 1600 pages, past the threshold of 1000.
        store.SetString("big", std::string(64 * 1024, static_cast<char>('a' + i % 26)));
        store.SetInt("n", i);
        ASSERT_TRUE(store.Save());
    }
    EXPECT_EQ(ReadBytes(path_), made);

    // The scene change is the moment when the log's content is moved into the file.
    engine.LoadSceneNow("Next");
    // The file alone, without its log, now holds the last save.
    const std::string copy = (dir_ / "copy.db").string();
    // The copy gets a name with no log beside it. Reading the original path would also take in its
    // log and could hide saves missing from the file.
    WriteBytes(copy, ReadBytes(path_));
    std::string error;
    EXPECT_EQ(PrefsStore::ReadFile(copy, &error), store.Entries());
    EXPECT_EQ(error, "");
}

// ---- Damaged files ------------------------------------------------------------------------------

// A real store file big enough to span many pages.
void WriteLargeStore(const std::string& path) {
    // 300 values of 100 bytes are 30,000 bytes, more than seven pages of 4096, so cutting the file
    // loses table pages. The store closes at the end of the function, which brings the saves from
    // the log into the file that the cases then cut.
    PrefsStore store(path);
    for (int i = 0; i < 300; ++i) store.SetString("key" + std::to_string(i), std::string(100, 'a' + i % 26));
    ASSERT_TRUE(store.Save());
}

struct DamageCase {
    const char* name;
    // Must leave a file with some content at the path; it runs before the store under test opens
    // it.
    std::function<void(const std::string& path)> make;
};

void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

class PrefsStoreDamaged : public PrefsStoreTest, public testing::WithParamInterface<DamageCase> {};

// The same outcome is expected for every kind of damage: one warning, the old bytes kept under a
// new name, and a working empty store under the old name.
TEST_P(PrefsStoreDamaged, FileIsMovedAsideIntactAndTheStoreStartsEmpty) {
    GetParam().make(path_);
    const std::string original = ReadBytes(path_);
    // If the case had produced nothing, the later comparison would set one empty string against
    // another and pass for the wrong reason.
    ASSERT_FALSE(original.empty());

    const size_t mark = Debug::LineCount();
    PrefsStore store(path_);
    EXPECT_TRUE(store.Entries().empty());
    const std::string movedTo = path_ + ".corrupt-1";
    const std::vector<std::string> warnings = WarningsSince(mark);
    // One warning in all, and it must say where the old file went, as its owner may want it back.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(movedTo), std::string::npos) << warnings[0];
    EXPECT_EQ(ReadBytes(movedTo), original);

    store.SetInt("level", 3);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PrefsStore(path_).GetInt("level"), 3);
    // Checked again after a save, to show that the new store does not write into the moved file.
    EXPECT_EQ(ReadBytes(movedTo), original);
}

INSTANTIATE_TEST_SUITE_P(
    PrefsStore, PrefsStoreDamaged,
    testing::Values(
        DamageCase{"Garbage",
                   [](const std::string& path) {
                       std::string bytes;
                       // Repeatable bytes that are no database: the first one is 0, while an
                       // SQLite file starts with the text "SQLite format 3".
                       for (int i = 0; i < 5000; ++i) bytes += static_cast<char>((i * 7919) % 251);
                       WriteBytes(path, bytes);
                   }},
        DamageCase{"TruncatedToHalf",
                   [](const std::string& path) {
                       WriteLargeStore(path);
                       fs::resize_file(path, fs::file_size(path) / 2);
                   }},
        DamageCase{"TruncatedToFirstPage",
                   [](const std::string& path) {
                       WriteLargeStore(path);
                       // The first page holds the SQLite header and the schema, so the file still
                       // looks like a database while its other pages are gone.
                       fs::resize_file(path, 4096);
                   }},
        DamageCase{
            "WrongColumns",
            [](const std::string& path) {
                // A sound database with a table of the right name, but without the columns the
                // store works with.
                ExecSql(path,
                        "CREATE TABLE prefs (name TEXT, data BLOB); INSERT INTO prefs VALUES ('a', x'00')");
            }},
        DamageCase{
            "OtherTablesOnly",
            [](const std::string& path) { ExecSql(path, "CREATE TABLE scores (id INTEGER PRIMARY KEY)"); }},
        // SQL stored in a hostile save that every save would run: it could rewrite what the game
        // saves, fail every save, or eat memory.
        DamageCase{
            "TriggerOnItsTable",
            [](const std::string& path) {
                // A complete, valid store comes first, so the trigger alone is what gets the file
                // refused.
                WriteLargeStore(path);
                ExecSql(path, "CREATE TRIGGER t AFTER INSERT ON prefs BEGIN UPDATE prefs SET value = 0; END");
            }},
        DamageCase{"IndexOnItsTable",
                   [](const std::string& path) {
                       WriteLargeStore(path);
                       ExecSql(path, "CREATE INDEX i ON prefs (length(value) * 2)");
                   }},
        DamageCase{"ConstraintInItsTable",
                   [](const std::string& path) {
                       // The CHECK lets in only rows whose type is 9, so the table looks usable
                       // while other rows would fail to insert.
                       ExecSql(path,
                               "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                               "value CHECK (type = 9)) WITHOUT ROWID");
                   }}),
    test_support::CaseName());

TEST_F(PrefsStoreTest, OtherTablesBesideTheStoreAreLeftAloneAndTheirTriggersNeverRun) {
    {
        // Closed before the extra tables are added, so the second store below meets them when it
        // opens.
        PrefsStore store(path_);
        store.SetInt("scrap", 5);
        ASSERT_TRUE(store.Save());
    }
    ExecSql(path_,
            "CREATE TABLE notes (n); CREATE TABLE log (n); "
            "CREATE TRIGGER t AFTER INSERT ON notes BEGIN INSERT INTO log VALUES (1); END");
    // Foreign tables beside the store's own are no damage, unlike a file that has only foreign
    // tables, so the saved value must load.
    PrefsStore store(path_);
    EXPECT_EQ(store.GetInt("scrap"), 5);
    store.SetInt("scrap", 6);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PrefsStore(path_).GetInt("scrap"), 6);

    // A trigger put on the store's table while the game runs does not run in its saves either.
    ExecSql(path_, "CREATE TRIGGER z AFTER INSERT ON prefs BEGIN UPDATE prefs SET value = 0; END");
    // The trigger would set every value to 0 on an insert, so a run of it would show in the
    // comparison at the end.
    store.SetInt("scrap", 7);
    ASSERT_TRUE(store.Save());
    // Removed before reading back, because a trigger on the store's table makes a file count as
    // damaged.
    ExecSql(path_, "DROP TRIGGER z");
    EXPECT_EQ(PrefsStore::ReadFile(path_), store.Entries());
}

TEST_F(PrefsStoreTest, MovingAsideNeverOverwritesEarlierMovedFiles) {
    // Number 1 is taken by an old store and number 2 by an old log. The store and its log must
    // move under one shared number, so the first one free for both is 3, although ".corrupt-2" is
    // free for the store alone.
    WriteBytes(path_ + ".corrupt-1", "older store");
    WriteBytes(path_ + "-wal.corrupt-2", "older log");
    WriteBytes(path_, std::string(2000, 'x'));
    // The log must move along with its store; left behind, it would lie beside the new one.
    WriteBytes(path_ + "-wal", std::string(300, 'w'));

    const PrefsStore store(path_);
    EXPECT_EQ(ReadBytes(path_ + ".corrupt-1"), "older store");
    EXPECT_EQ(ReadBytes(path_ + "-wal.corrupt-2"), "older log");
    EXPECT_EQ(ReadBytes(path_ + ".corrupt-3"), std::string(2000, 'x'));
    EXPECT_EQ(ReadBytes(path_ + "-wal.corrupt-3"), std::string(300, 'w'));
}

TEST_F(PrefsStoreTest, ReadFileReportsBadOrMissingFilesAndLeavesThemAlone) {
    std::string error;
    EXPECT_TRUE(PrefsStore::ReadFile(path_, &error).empty());
    EXPECT_NE(error, "");
    // Reading a missing file must not create it, as a plain SQLite open for writing would.
    EXPECT_FALSE(fs::exists(path_));

    WriteBytes(path_, std::string(2000, 'x'));
    // Emptied so that the check below cannot pass on the message from the missing file.
    error.clear();
    EXPECT_TRUE(PrefsStore::ReadFile(path_, &error).empty());
    EXPECT_NE(error, "");
    // ReadFile only looks: unlike opening a store, it does not move a damaged file aside.
    EXPECT_EQ(ReadBytes(path_), std::string(2000, 'x'));
    EXPECT_FALSE(fs::exists(path_ + ".corrupt-1"));
}

// ---- A transaction cut off in rollback-journal mode ---------------------------------------------

// A kill inside such a transaction (the first start making its store, or a store of an older
// version, or one where WAL is not available) leaves a hot journal, which only a connection that
// may write can roll back. The next start rolls it back and reads what had committed.
TEST_F(PrefsStoreTest, AHotJournalIsRolledBackAndTheCommittedStoreLoads) {
    for (const bool hadASave : {false, true}) {
        SCOPED_TRACE(hadASave ? "killed in a save" : "killed while the store was made");
        // Clears what the round before left; in the first round there is nothing to remove, and
        // that is no error.
        fs::remove(path_);
        if (hadASave) {
            PrefsStore store(path_);
            store.SetInt("level", 7);
            store.SetString("name", "kept");
            ASSERT_TRUE(store.Save());
        }
        test_support::LeaveHotJournal(path_);
        // Makes sure that the helper set up the situation; without the journal, the rest would
        // pass without testing anything.
        ASSERT_TRUE(fs::exists(path_ + "-journal"));

        PrefsStore store(path_);
        EXPECT_EQ(store.readError(), "");
        // Two keys after a finished save, none when the kill came before any save. The cut-off
        // transaction must add nothing.
        EXPECT_EQ(store.Entries().size(), hadASave ? 2u : 0u);
        if (hadASave) {
            EXPECT_EQ(store.GetInt("level"), 7);
            EXPECT_EQ(store.GetString("name"), "kept");
        }
        // A journal that is gone shows that the rollback was carried out, and no ".corrupt-1"
        // shows that the file was not taken for damaged.
        EXPECT_FALSE(fs::exists(path_ + "-journal"));
        EXPECT_FALSE(fs::exists(path_ + ".corrupt-1"));
        store.SetInt("level", 8);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(PrefsStore(path_).GetInt("level"), 8);
    }
}

TEST_F(PrefsStoreTest, AHotJournalOnAFileThatCannotBeWrittenKeepsItUnread) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes any file";
    {
        PrefsStore store(path_);
        store.SetInt("level", 7);
        ASSERT_TRUE(store.Save());
    }
    test_support::LeaveHotJournal(path_);
    // Rolling back means writing to the file, so read-only access is not enough to load it.
    fs::permissions(path_, fs::perms::owner_read);
    const PrefsStore store(path_);
    EXPECT_NE(store.readError(), "");
    // The journal has to stay, because it is the only way back to the committed state. The last
    // check depends on it: with write access restored, the next start still finds level 7.
    EXPECT_TRUE(fs::exists(path_ + "-journal"));
    fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(PrefsStore(path_).GetInt("level"), 7);
}

#ifdef __linux__
// The files created or renamed into `dir` while `act` runs, by name.
std::vector<std::string> FilesAppearingIn(const fs::path& dir, const std::function<void()>& act) {
    // Non-blocking, so that the read loop below ends when no events are left instead of waiting
    // for more.
    const int fd = inotify_init1(IN_NONBLOCK);
    EXPECT_GE(fd, 0);
    // Set before act runs, since inotify reports only what happens after the watch is in place.
    // IN_MOVED_TO covers files that arrive by a rename.
    EXPECT_GE(inotify_add_watch(fd, dir.c_str(), IN_CREATE | IN_MOVED_TO), 0);
    act();
    std::vector<std::string> names;
    // Aligned because the bytes are read through an inotify_event pointer.
    alignas(inotify_event) char buffer[64 * 1024];
    ssize_t got = 0;
    // One read may return many events of different lengths, so the inner loop walks the buffer and
    // the outer one reads until nothing is left.
    while ((got = read(fd, buffer, sizeof buffer)) > 0) {
        for (char* at = buffer; at < buffer + got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            if (event->len > 0) names.emplace_back(event->name);
            // The length counts the name with its NUL padding, so header plus length leads to the
            // next event.
            at += sizeof(inotify_event) + event->len;
        }
    }
    close(fd);
    return names;
}

// A new store is made whole before it takes its name: no rollback journal is ever put beside it, so
// no kill while it is made can leave a hot one there. Also when a damaged store was just moved aside.
TEST_F(PrefsStoreTest, ANewStoreAppearsWholeWithoutARollbackJournalBesideIt) {
    for (const bool damagedFirst : {false, true}) {
        SCOPED_TRACE(damagedFirst ? "after moving a damaged store aside" : "first start");
        fs::remove(path_);
        // Written before the watch starts, so the damaged file itself is not counted among the
        // names that appear.
        if (damagedFirst) WriteBytes(path_, std::string(3000, 'x'));
        const std::vector<std::string> names = FilesAppearingIn(dir_, [this] {
            PrefsStore store(path_);
            store.SetInt("a", 1);
            ASSERT_TRUE(store.Save());
        });
        // Exactly one appearance: the finished file takes its name once and is not made again
        // under it.
        EXPECT_EQ(std::count(names.begin(), names.end(), "prefs.db"), 1) << testing::PrintToString(names);
        EXPECT_EQ(std::count(names.begin(), names.end(), "prefs.db-journal"), 0)
            << testing::PrintToString(names);
        EXPECT_EQ(PrefsStore(path_).GetInt("a"), 1);
        // The name used while the store is being made must not stay behind.
        EXPECT_FALSE(fs::exists(path_ + ".new"));
    }
}
#endif

// A log and index left beside a store that is gone (the player deleted prefs.db alone) belong to no
// file: they are moved aside, never replayed into the new store.
TEST_F(PrefsStoreTest, ALogLeftBesideAMissingStoreIsMovedAsideNotReplayed) {
    std::string wal;
    {
        PrefsStore store(path_);
        store.SetInt("ghost", 1);
        ASSERT_TRUE(store.Save());
        // Closing the last connection makes SQLite fold the log into the file and delete it, so
        // the bytes have to be taken while the store is open.
        wal = ReadBytes(path_ + "-wal");  // while the store is open its last saves sit in the log
    }
    ASSERT_FALSE(wal.empty());
    fs::remove(path_);
    // Puts the log back without its store, as if only prefs.db had been deleted.
    WriteBytes(path_ + "-wal", wal);

    const PrefsStore store(path_);
    EXPECT_EQ(store.readError(), "");
    // The key "ghost" would appear here if the old log had been replayed.
    EXPECT_TRUE(store.Entries().empty());
    // Compared with == so that a mismatch does not print the whole binary log.
    EXPECT_TRUE(ReadBytes(path_ + "-wal.corrupt-1") == wal);
    EXPECT_TRUE(PrefsStore::ReadFile(path_).empty());
}

// ---- A save killed half-way ---------------------------------------------------------------------

constexpr int kGenerationKeys = 120;

// Every key holds generation `g`, spread over the three types.
void WriteGeneration(PrefsStore& store, int g) {
    for (int i = 0; i < kGenerationKeys; ++i) {
        const std::string key = "gen_" + std::to_string(i);
        // The index decides the type, 40 keys for each. CommonGeneration reads by the same rule,
        // so the two must change together.
        switch (i % 3) {
            case 0:
                store.SetInt(key, g);
                break;
            case 1:
                store.SetFloat(key, static_cast<float>(g));
                break;
            default:
                store.SetString(key, std::to_string(g));
                break;
        }
    }
}

// The generation every key holds, or -1 when keys are missing or disagree.
int CommonGeneration(const PrefsStore& store) {
    // A key too many or too few already means that the state is not one whole save.
    if (store.Entries().size() != kGenerationKeys) return -1;
    // Key 0 is an int by the rule above, so it can serve as the reference for the rest.
    const int g = store.GetInt("gen_0", -1);
    for (int i = 0; i < kGenerationKeys; ++i) {
        const std::string key = "gen_" + std::to_string(i);
        const bool same = i % 3 == 0   ? store.GetInt(key, -1) == g
                          : i % 3 == 1 ? store.GetFloat(key, -1.0f) == static_cast<float>(g)
                                       : store.GetString(key) == std::to_string(g);
        if (!same) return -1;
    }
    return g;
}

// Runs in the forked child: saves ever newer generations until killed; one byte on `readyFd` after
// the first save that returned.
[[noreturn]] void SaveGenerationsUntilKilled(const std::string& path, int readyFd) {
    // Opened in the child itself, because an SQLite connection must not be carried across a fork.
    PrefsStore store(path);
    // Continues from what the last round left on disk. On a new store GetInt gives 0, so the first
    // generation is 1.
    for (int g = store.GetInt("gen_0") + 1;; ++g) {
        WriteGeneration(store, g);
        // _exit skips the exit handlers and stream buffers copied from the parent, which must not
        // run twice.
        if (!store.Save()) _exit(2);
        // Reports only once: after the first byte the descriptor is closed and set to -1, and
        // later rounds skip this.
        if (readyFd >= 0) {
            if (write(readyFd, "s", 1) != 1) _exit(3);
            close(readyFd);
            readyFd = -1;
        }
    }
}

TEST_F(PrefsStoreTest, KilledSaveLeavesOneWholeGeneration) {
    // Time between the child's first save and the kill, microseconds; uneven so that the kills land
    // at different points inside a save.
    constexpr int kKillDelaysUs[] = {300, 1100, 1900, 3700, 5300, 8900};
    int lastGeneration = 0;
    for (const int delayUs : kKillDelaysUs) {
        SCOPED_TRACE("kill after " + std::to_string(delayUs) + " us");
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            SaveGenerationsUntilKilled(path_, ready[1]);
        }
        // The parent must give up its copy of the write end. Otherwise the read below would wait
        // for ever if the child died before sending its byte, since end-of-file needs every copy
        // closed.
        close(ready[1]);
        char byte = 0;
        const bool childSaved = read(ready[0], &byte, 1) == 1;
        close(ready[0]);
        if (childSaved) usleep(delayUs);
        // Sent even if the child has already failed: until waitpid collects it, its process id
        // still belongs to it.
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // Asserted only after waitpid, so a failing test leaves no child running or uncollected.
        ASSERT_TRUE(childSaved) << "the child could not save, exit status " << status;
        // The child must have ended by the signal. An exit with 2 or 3 would mean that a save or
        // the report had failed.
        ASSERT_TRUE(WIFSIGNALED(status));

        const size_t mark = Debug::LineCount();
        // Destroyed at the end of the round, so the parent has no open connection when it forks
        // again.
        const PrefsStore store(path_);
        EXPECT_TRUE(WarningsSince(mark).empty());
        // A mix of two saves gives -1, which fails the comparison below along with a lost save.
        const int g = CommonGeneration(store);
        // Every save that returned before the kill is kept, so the generation only grows.
        EXPECT_GT(g, lastGeneration);
        EXPECT_EQ(PrefsStore::ReadFile(path_), store.Entries());
        lastGeneration = g;
    }
    EXPECT_FALSE(fs::exists(path_ + ".corrupt-1"));
}

}  // namespace
