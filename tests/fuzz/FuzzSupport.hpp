#pragma once
// Helpers shared by the libFuzzer programs of this folder: a private scratch folder per process
// (in memory where the system has one, so millions of runs do not wear a disk), emptied before each
// input, and a check that stops the run with a message a crash report shows.
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/Log.hpp"

namespace fuzz {

// Aborts with `what` when `ok` is false: libFuzzer then saves the input as a finding.
inline void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

// The folder this process works in, created once and removed when the process ends normally.
class Scratch final {
public:
    Scratch() {
        namespace fs = std::filesystem;
        std::error_code ec;
        const fs::path base =
            fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "voltrex-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) Check(false, "cannot create a scratch folder");
        dir_ = pattern;
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    // Empties the folder (a run may have left moved-aside copies and temporary files behind).
    void Clear() const {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(dir_, ec))
            std::filesystem::remove_all(entry.path(), ec);
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    const std::filesystem::path& Dir() const { return dir_; }

private:
    std::filesystem::path dir_;
};

inline void WriteFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Check(static_cast<bool>(out), "cannot write a scratch file");
}

// Drops the log lines of one input when it ends. The log keeps its last lines; left there, they would
// make every input look like it leaks and send libFuzzer into a leak check after each one.
struct ForgetLog final {
    ForgetLog() = default;
    ForgetLog(const ForgetLog&) = delete;
    ForgetLog& operator=(const ForgetLog&) = delete;
    ~ForgetLog() { engine::Debug::Clear(); }
};

// Takes values out of one input the way libFuzzer's FuzzedDataProvider does, byte for byte (numbers
// from the end; strings from the front, where a doubled backslash stands for one and a backslash before
// anything else ends the string), so the committed corpus means the same in the fuzzers and in the g++
// builds that replay it, which have no such header.
class InputReader final {
public:
    InputReader(const uint8_t* data, size_t size) : data_(data), left_(size) {}

    size_t remaining_bytes() const { return left_; }

    // A number in [min, max] from up to sizeof(T) bytes off the end; min once the input is used up.
    template <typename T>
    T ConsumeIntegralInRange(T min, T max) {
        static_assert(std::is_integral_v<T> && sizeof(T) <= sizeof(uint64_t));
        if (min > max) std::abort();
        const uint64_t range = static_cast<uint64_t>(max) - static_cast<uint64_t>(min);
        uint64_t result = 0;
        for (size_t bits = 0; bits < sizeof(T) * CHAR_BIT && (range >> bits) > 0 && left_ != 0;
             bits += CHAR_BIT)
            result = (result << CHAR_BIT) | data_[--left_];
        if (range != UINT64_MAX) result %= range + 1;
        return static_cast<T>(static_cast<uint64_t>(min) + result);
    }
    template <typename T>
    T ConsumeIntegral() {
        return ConsumeIntegralInRange(std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
    }
    bool ConsumeBool() { return (ConsumeIntegral<uint8_t>() & 1) != 0; }

    // Up to maxLength characters off the front.
    std::string ConsumeRandomLengthString(size_t maxLength) {
        std::string result;
        for (size_t i = 0; i < maxLength && left_ != 0; ++i) {
            char next = static_cast<char>(Take());
            if (next == '\\' && left_ != 0) {
                next = static_cast<char>(Take());
                if (next != '\\') break;
            }
            result += next;
        }
        return result;
    }

private:
    uint8_t Take() {
        --left_;
        return *data_++;
    }

    const uint8_t* data_;
    size_t left_;
};

// The game's log is quiet while fuzzing: millions of warnings on stderr would only slow the run.
inline void QuietLog() {
    engine::Debug::SetEcho(false);
}

}  // namespace fuzz
