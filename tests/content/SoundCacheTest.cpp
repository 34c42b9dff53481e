// The sound bank on disk: what is saved is read back exactly; anything else is ignored.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "content/SoundCache.hpp"
#include "engine/Log.hpp"

namespace {

namespace fs = std::filesystem;

// Gives each test a temporary folder of its own and three small clips to save there, so no test
// sees files left by another.
class SoundCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        // mkdtemp replaces the X's in place, so it needs a writable buffer that ends in them; dir
        // takes the finished name afterwards.
        std::string tmpl = (fs::temp_directory_path() / "voltrex-sounds-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        for (int n = 0; n < 3; ++n) {
            // Lengths (1000, 1100, 1200) and first samples (-1000, -999, -998) differ between the
            // clips, so clips swapped or cut on the way would show. The values run within
            // -1000..999; the subtraction wraps in size_t and the cast to int16_t brings the
            // negative value back.
            std::vector<int16_t> samples(1000 + 100 * n);
            for (size_t i = 0; i < samples.size(); ++i)
                samples[i] = static_cast<int16_t>((i * 37 + n) % 2000 - 1000);
            bank.push_back(engine::AudioClip::FromSamples(std::to_string(n) + "_test", samples));
        }
    }
    void TearDown() override { fs::remove_all(dir); }
    // Builds the name that SaveSoundCache is expected to use, so the tests can damage that very
    // file. The two must agree: with another name here the damaged bytes would land beside the
    // real cache.
    fs::path File() const { return fs::path(dir) / ("sounds-" + content::SoundCacheKey() + ".bin"); }

    std::string dir;
    std::vector<std::shared_ptr<engine::AudioClip>> bank;
};

TEST_F(SoundCacheTest, WhatIsSavedIsReadBackExactly) {
    ASSERT_TRUE(content::SaveSoundCache(dir, bank));
    // The caller states how many clips it expects; the loader returns an empty bank when the file
    // does not match.
    const auto loaded = content::LoadSoundCache(dir, bank.size());
    ASSERT_EQ(loaded.size(), bank.size());
    for (size_t i = 0; i < bank.size(); ++i) {
        EXPECT_EQ(loaded[i]->name(), bank[i]->name());
        EXPECT_EQ(loaded[i]->samples(), bank[i]->samples());
        EXPECT_EQ(loaded[i]->frequency(), 44100);
        EXPECT_EQ(loaded[i]->channels(), 1);
    }
    // Only the file itself is left: no temporary beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(SoundCacheTest, AMissingShortDamagedOrForeignFileIsIgnored) {
    EXPECT_TRUE(content::LoadSoundCache(dir, bank.size()).empty());  // none yet
    ASSERT_TRUE(content::SaveSoundCache(dir, bank));
    EXPECT_TRUE(content::LoadSoundCache(dir, bank.size() + 1).empty());  // another bank size

    std::ifstream in(File(), std::ios::binary);
    // istreambuf_iterator copies raw bytes without skipping whitespace, which formatted reading
    // would do.
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    // The stream is a temporary: opening it truncates the file, and its end at the semicolon
    // flushes and closes it before the loader reads.
    auto write = [&](const std::string& bytes) { std::ofstream(File(), std::ios::binary) << bytes; };
    std::string flipped = good;
    // Changes one byte and keeps the size, so the loader cannot notice this damage from the length
    // alone.
    flipped[flipped.size() / 2] ^= 0x5A;
    for (const std::string& bad :
         {good.substr(0, good.size() / 2), flipped, std::string(), std::string("VXSB")}) {
        write(bad);
        EXPECT_TRUE(content::LoadSoundCache(dir, bank.size()).empty()) << bad.size();
    }
    // The original bytes load again, which shows that the refusals above came from the contents
    // and not from the rewriting.
    write(good);
    EXPECT_EQ(content::LoadSoundCache(dir, bank.size()).size(), bank.size());
}

// A build that plays no sound reads only the clips' shapes: the same names and lengths, no samples;
// a torn file or one of another bank size is refused all the same.
TEST_F(SoundCacheTest, ShapesAloneAreTheClipsWithoutTheirSamples) {
    ASSERT_TRUE(content::SaveSoundCache(dir, bank));
    // The last argument, false, asks for the shapes alone.
    const auto shapes = content::LoadSoundCache(dir, bank.size(), false);
    ASSERT_EQ(shapes.size(), bank.size());
    for (size_t i = 0; i < bank.size(); ++i) {
        EXPECT_EQ(shapes[i]->name(), bank[i]->name());
        // The frame count must be known without the samples, since samples() is empty here.
        EXPECT_EQ(shapes[i]->sampleFrames(), bank[i]->sampleFrames());
        EXPECT_EQ(shapes[i]->length(), bank[i]->length());
        EXPECT_EQ(shapes[i]->channels(), 1);
        EXPECT_TRUE(shapes[i]->samples().empty());
    }
    EXPECT_TRUE(content::LoadSoundCache(dir, bank.size() + 1, false).empty());
    std::ifstream in(File(), std::ios::binary);
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    // One file is nine bytes short and one is a single byte too long: the size has to fit exactly
    // even when the samples are not read.
    for (const std::string& bad : {good.substr(0, good.size() - 9), good + "x", std::string("VXSB")}) {
        std::ofstream(File(), std::ios::binary) << bad;
        EXPECT_TRUE(content::LoadSoundCache(dir, bank.size(), false).empty()) << bad.size();
    }
}

// Another version's bank goes, and so does a temporary an hour old (a run stopped while writing); a
// fresh temporary may be another copy of the game writing right now, so it stays.
TEST_F(SoundCacheTest, SavingClearsOtherVersionsAndOldTemporariesOnly) {
    const fs::path d(dir);
    std::ofstream(d / "sounds-oldversion.bin") << "old";
    std::ofstream(d / "notes.txt") << "mine";
    const fs::path stale = d / "sounds-oldversion.bin.tmp-123-1";
    const fs::path writing = d / ("sounds-" + content::SoundCacheKey() + ".bin.tmp-456-1");
    std::ofstream(stale) << "torn";
    std::ofstream(writing) << "half";
    // Set after the files are written, because writing renews the time. 61 and 59 minutes lie on
    // either side of the one-hour limit.
    fs::last_write_time(stale, fs::file_time_type::clock::now() - std::chrono::minutes(61));
    fs::last_write_time(writing, fs::file_time_type::clock::now() - std::chrono::minutes(59));
    ASSERT_TRUE(content::SaveSoundCache(dir, bank));
    EXPECT_FALSE(fs::exists(d / "sounds-oldversion.bin"));
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(writing));
    // A file that does not follow the cache's naming is left alone.
    EXPECT_TRUE(fs::exists(d / "notes.txt"));
    EXPECT_TRUE(fs::exists(File()));
}

TEST_F(SoundCacheTest, AFolderThatCannotBeMadeOnlyMeansNoCache) {
    // A plain file stands where a parent folder is needed, so "file/sub" cannot be created
    // whatever rights the user has.
    std::ofstream(fs::path(dir) / "file") << "x";
    EXPECT_FALSE(content::SaveSoundCache((fs::path(dir) / "file" / "sub").string(), bank));
    EXPECT_TRUE(content::LoadSoundCache((fs::path(dir) / "file" / "sub").string(), bank.size()).empty());
}

// An absolute cache folder wins. A relative one is passed over just like null, and the home folder
// is used instead; with home null or empty as well, the result is empty.
TEST(SoundCacheDir, FollowsTheCacheConventions) {
    EXPECT_EQ(content::DefaultSoundCacheDir("/x/cache", "/home/a"), "/x/cache/voltrex");
    EXPECT_EQ(content::DefaultSoundCacheDir("relative", "/home/a"), "/home/a/.cache/voltrex");
    EXPECT_EQ(content::DefaultSoundCacheDir(nullptr, "/home/a"), "/home/a/.cache/voltrex");
    EXPECT_EQ(content::DefaultSoundCacheDir(nullptr, ""), "");
    EXPECT_EQ(content::DefaultSoundCacheDir(nullptr, nullptr), "");
}

}  // namespace
