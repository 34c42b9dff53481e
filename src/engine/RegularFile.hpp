#pragma once
// The files the game reads or appends to (settings, scripts, its stores and logs, the sound cache)
// are only ever opened as regular files, a symbolic link to one included: a named pipe in their place
// would block the open for ever (a stop signal included), a link to /dev/zero would be read without
// end, and a device may act on being opened. So what stands at the path is looked at before the open,
// the open itself never waits (O_NONBLOCK), what was opened is checked again (fstat: nothing can be
// swapped in between), and a read takes at most a given number of bytes. Every refusal is a reason
// in words; the callers name the file and go on without it, or stop the start, as suits the file.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// What stands at a path, in words for a message: "a directory", "a named pipe", "a character device".
const char* FileKindText(mode_t mode);

class RegularFile final {
public:
    enum class Mode {
        Read,     // the file must exist
        Append,   // writes go to the end; made when missing
        Rewrite,  // emptied, or made when missing
    };

    RegularFile(const std::string& path, Mode mode);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool ok() const { return fd_ >= 0; }
    // Nothing was at the path (Read only; the other modes make the file).
    bool missing() const { return missing_; }
    // Something other than a regular file stands there (a directory, a pipe, a device).
    bool notRegular() const { return notRegular_; }
    // Why the open or the last read or write failed: "no such file", "not a regular file (a named
    // pipe)", "too big (N bytes, at most M are read)", or the system's reason.
    const std::string& error() const { return error_; }
    // The size when it was opened.
    uint64_t size() const { return size_; }

    // The whole file when it has at most `maxBytes`; false with error() when it is bigger (or grows
    // past that while being read) or a read fails.
    bool ReadAll(size_t maxBytes, std::string& bytes);
    // Exactly `n` bytes from `offset`; false at the end of the file or on an error.
    bool ReadAt(uint64_t offset, void* into, size_t n);
    // One write of `text` (at the end in Append mode, so a line lands whole or cut short, never
    // mixed with another writer's): the bytes written, -1 with error() when nothing was.
    long Write(std::string_view text);

private:
    void Fail(int errnoValue);
    void RefuseKind(mode_t mode);
    int fd_ = -1;
    bool missing_ = false;
    bool notRegular_ = false;
    uint64_t size_ = 0;
    std::string error_;
};

// The whole of the regular file at `path`, at most `maxBytes`. Missing when nothing is there;
// Failed with a reason in `error` (as RegularFile::error) for anything else that is not a readable
// regular file of that size.
enum class FileRead { Ok, Missing, Failed };
FileRead ReadRegularFile(const std::string& path, size_t maxBytes, std::string& bytes, std::string& error);

}  // namespace engine
