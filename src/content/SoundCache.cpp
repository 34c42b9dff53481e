#include "content/SoundCache.hpp"

#include <bit>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "engine/Log.hpp"
#include "engine/OutputFile.hpp"
#include "engine/RegularFile.hpp"

#ifndef VOLTREX_SOUND_KEY
#define VOLTREX_SOUND_KEY "dev"  // a build without the key of its sources
#endif

namespace content {

namespace {

namespace fs = std::filesystem;

constexpr char kMagic[4] = {'V', 'X', 'S', 'B'};
constexpr const char* kPrefix = "sounds-";
constexpr const char* kSuffix = ".bin";
constexpr uint32_t kMaxNameBytes = 256;
constexpr uint64_t kMaxFrames = 44100ull * 600;   // ten minutes: anything longer is a damaged file
constexpr uint64_t kMaxCacheBytes = 64ull << 20;  // the bank is about 10 MB
// A bank is written in well under a second; a temporary file this old is one a stopped run left.
constexpr auto kStaleTemporaryAge = std::chrono::hours(1);

// FNV-1a over 8-byte words (then the last bytes): catches a torn or damaged file, and reads a bank
// of several megabytes in a millisecond or two.
uint64_t Checksum(const std::string& bytes, size_t length) {
    constexpr uint64_t kPrime = 1099511628211ull;
    uint64_t h = 14695981039346656037ull;
    size_t i = 0;
    for (; i + sizeof(uint64_t) <= length; i += sizeof(uint64_t)) {
        uint64_t word = 0;
        std::memcpy(&word, bytes.data() + i, sizeof(word));
        h = (h ^ word) * kPrime;
    }
    for (; i < length; ++i) h = (h ^ static_cast<unsigned char>(bytes[i])) * kPrime;
    return h;
}

// A cache file that is there but cannot be used: not a regular file, unreadable, or far bigger than
// any bank (a damaged or foreign file; reading it whole could exhaust the memory).
void WarnCacheUnusable(const fs::path& path, const std::string& why) {
    engine::Debug::LogWarning("sound cache " + path.string() + ": " + why + "; synthesizing again");
}

// True when the cache file is open and of a size a bank can have; says why not when one is there.
bool CacheFileUsable(const engine::RegularFile& file, const fs::path& path) {
    if (file.ok() && file.size() <= kMaxCacheBytes) return true;
    if (!file.missing())
        WarnCacheUnusable(path,
                          file.ok() ? "too big (" + std::to_string(file.size()) + " bytes)" : file.error());
    return false;
}

// The whole file, or "" when there is none that can be read.
std::string ReadAll(const fs::path& path) {
    engine::RegularFile file(path.string(), engine::RegularFile::Mode::Read);
    std::string bytes;
    if (CacheFileUsable(file, path) && !file.ReadAll(kMaxCacheBytes, bytes))
        WarnCacheUnusable(path, file.error());
    return bytes;
}

template <class T>
void Put(std::string& out, T value) {
    char raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    out.append(raw, sizeof(T));
}

class Reader {
public:
    explicit Reader(const std::string& bytes, size_t end) : bytes_(bytes), end_(end) {}
    template <class T>
    bool Get(T& value) {
        if (end_ - at_ < sizeof(T)) return false;
        std::memcpy(&value, bytes_.data() + at_, sizeof(T));
        at_ += sizeof(T);
        return true;
    }
    bool GetBytes(void* into, size_t n) {
        if (end_ - at_ < n) return false;
        std::memcpy(into, bytes_.data() + at_, n);
        at_ += n;
        return true;
    }
    bool AtEnd() const { return at_ == end_; }

private:
    const std::string& bytes_;
    size_t end_;
    size_t at_ = 0;
};

fs::path FileIn(const std::string& dir) {
    return fs::path(dir) / (std::string(kPrefix) + SoundCacheKey() + kSuffix);
}

// One clip as stored: name, channels, rate, frames, samples.
bool ReadClip(Reader& r, std::shared_ptr<engine::AudioClip>& clip) {
    uint32_t nameBytes = 0, channels = 0, rate = 0;
    uint64_t frames = 0;
    if (!r.Get(nameBytes) || nameBytes == 0 || nameBytes > kMaxNameBytes) return false;
    std::string name(nameBytes, '\0');
    if (!r.GetBytes(name.data(), nameBytes) || !r.Get(channels) || !r.Get(rate) || !r.Get(frames))
        return false;
    if ((channels != 1 && channels != 2) || rate == 0 || frames == 0 || frames > kMaxFrames) return false;
    std::vector<int16_t> samples(static_cast<size_t>(frames * channels));
    if (!r.GetBytes(samples.data(), samples.size() * sizeof(int16_t))) return false;
    clip = engine::AudioClip::FromSamples(std::move(name), std::move(samples), static_cast<int>(channels),
                                          static_cast<int>(rate));
    return true;
}

// The clips' shapes (name, channels, rate, frames) read from the file's headers, the samples
// skipped over: the 10 MB of samples are never read. The checksum covers the samples and so is not
// checked here; the headers must still chain exactly to the end of the file, so a torn or foreign
// file is refused as before. A shape read wrongly would only change a silent clip's length.
std::vector<std::shared_ptr<engine::AudioClip>> ReadShapes(const fs::path& path, size_t count) {
    engine::RegularFile file(path.string(), engine::RegularFile::Mode::Read);
    if (!CacheFileUsable(file, path)) return {};
    const uint64_t size = file.size();
    if (size < sizeof(kMagic) + sizeof(uint64_t)) return {};
    uint64_t at = 0;
    auto get = [&](void* into, size_t n) {
        if (!file.ReadAt(at, into, n)) return false;
        at += n;
        return true;
    };
    char magic[sizeof(kMagic)];
    uint32_t keyBytes = 0, clips = 0;
    if (!get(magic, sizeof(magic)) || std::memcmp(magic, kMagic, sizeof(kMagic)) != 0 ||
        !get(&keyBytes, sizeof(keyBytes)) || keyBytes > kMaxNameBytes)
        return {};
    std::string key(keyBytes, '\0');
    if (!get(key.data(), keyBytes) || key != SoundCacheKey() || !get(&clips, sizeof(clips)) || clips != count)
        return {};
    std::vector<std::shared_ptr<engine::AudioClip>> bank(count);
    for (auto& clip : bank) {
        uint32_t nameBytes = 0, channels = 0, rate = 0;
        uint64_t frames = 0;
        if (!get(&nameBytes, sizeof(nameBytes)) || nameBytes == 0 || nameBytes > kMaxNameBytes) return {};
        std::string name(nameBytes, '\0');
        if (!get(name.data(), nameBytes) || !get(&channels, sizeof(channels)) || !get(&rate, sizeof(rate)) ||
            !get(&frames, sizeof(frames)))
            return {};
        if ((channels != 1 && channels != 2) || rate == 0 || frames == 0 || frames > kMaxFrames) return {};
        at += frames * channels * sizeof(int16_t);  // the samples, skipped
        if (at > size - sizeof(uint64_t)) return {};
        clip = engine::AudioClip::Silent(std::move(name), static_cast<size_t>(frames),
                                         static_cast<int>(channels), static_cast<int>(rate));
    }
    if (at != size - sizeof(uint64_t)) return {};
    return bank;
}

}  // namespace

std::string SoundCacheKey() {
    return VOLTREX_SOUND_KEY;
}

std::vector<std::shared_ptr<engine::AudioClip>> LoadSoundCache(const std::string& dir, size_t count,
                                                               bool samples) {
    // The file is native 16-bit samples; a big-endian machine simply synthesizes.
    if constexpr (std::endian::native != std::endian::little) return {};
    if (!samples) return ReadShapes(FileIn(dir), count);
    const std::string bytes = ReadAll(FileIn(dir));
    if (bytes.size() < sizeof(kMagic) + sizeof(uint64_t)) return {};
    const size_t body = bytes.size() - sizeof(uint64_t);
    uint64_t stored = 0;
    std::memcpy(&stored, bytes.data() + body, sizeof(stored));
    if (stored != Checksum(bytes, body) || std::memcmp(bytes.data(), kMagic, sizeof(kMagic)) != 0) {
        engine::Debug::Log("sound cache " + FileIn(dir).string() + " is damaged; synthesizing again");
        return {};
    }
    Reader r(bytes, body);
    char magic[sizeof(kMagic)];
    uint32_t keyBytes = 0, clips = 0;
    if (!r.GetBytes(magic, sizeof(magic)) || !r.Get(keyBytes) || keyBytes > kMaxNameBytes) return {};
    std::string key(keyBytes, '\0');
    if (!r.GetBytes(key.data(), keyBytes) || key != SoundCacheKey() || !r.Get(clips) || clips != count)
        return {};
    std::vector<std::shared_ptr<engine::AudioClip>> bank(count);
    for (auto& clip : bank)
        if (!ReadClip(r, clip)) return {};
    if (!r.AtEnd()) return {};
    return bank;
}

bool SaveSoundCache(const std::string& dir, const std::vector<std::shared_ptr<engine::AudioClip>>& bank) {
    if constexpr (std::endian::native != std::endian::little) return false;
    std::string out(kMagic, sizeof(kMagic));
    const std::string key = SoundCacheKey();
    Put(out, static_cast<uint32_t>(key.size()));
    out += key;
    Put(out, static_cast<uint32_t>(bank.size()));
    for (const auto& clip : bank) {
        if (!clip || clip->name().empty() || clip->name().size() > kMaxNameBytes) return false;
        Put(out, static_cast<uint32_t>(clip->name().size()));
        out += clip->name();
        Put(out, static_cast<uint32_t>(clip->channels()));
        Put(out, static_cast<uint32_t>(clip->frequency()));
        Put(out, static_cast<uint64_t>(clip->sampleFrames()));
        const auto& s = clip->samples();
        out.append(reinterpret_cast<const char*>(s.data()), s.size() * sizeof(int16_t));
    }
    Put(out, Checksum(out, out.size()));

    std::error_code ec;
    fs::create_directories(dir, ec);
    const fs::path target = FileIn(dir);
    std::string error;
    if (!engine::WriteOutputFile(target.string(), out, error)) {
        engine::Debug::Log("sound cache: " + error + "; the sounds are synthesized at each start");
        return false;
    }
    // The files of other versions are of no further use, nor are the temporaries of runs stopped while
    // writing; another copy of the game may be writing its own right now (the folder is shared by
    // every data directory), so only old ones go.
    const auto staleBefore = fs::file_time_type::clock::now() - kStaleTemporaryAge;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(kPrefix, 0) != 0 || entry.path() == target) continue;
        const bool otherVersion =
            name.size() > std::strlen(kSuffix) &&
            name.compare(name.size() - std::strlen(kSuffix), std::string::npos, kSuffix) == 0;
        const bool temporary = name.find(std::string(kSuffix) + ".tmp-") != std::string::npos;
        std::error_code timeError;
        const bool old = temporary && entry.last_write_time(timeError) < staleBefore && !timeError;
        if (otherVersion || old) fs::remove(entry.path(), ec);
    }
    return true;
}

std::string DefaultSoundCacheDir(const char* xdgCacheHome, const char* home) {
    // XDG says a relative value is invalid and must be ignored.
    if (xdgCacheHome && xdgCacheHome[0] == '/') return std::string(xdgCacheHome) + "/voltrex";
    if (home && *home) return std::string(home) + "/.cache/voltrex";
    return "";
}

}  // namespace content
