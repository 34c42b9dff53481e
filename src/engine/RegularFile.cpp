/*
 * Opens a path only if it leads to a regular file, then reads or writes it through the descriptor,
 * retrying calls that a signal interrupts. The constructor does the checking and leaves fd_ at -1
 * on every refusal, which the read and write methods test first. Failures end up as words in
 * error_. ReadRegularFile wraps opening, reading and closing in one call.
 */
#include "engine/RegularFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {

const char* FileKindText(mode_t mode) {
    if (S_ISREG(mode)) return "a regular file";
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISLNK(mode)) return "a symbolic link";
    return "something other than a file";
}

RegularFile::RegularFile(const std::string& path, Mode mode) {
    // Looked at first: a device or a pipe is never even opened.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            RefuseKind(st.st_mode);
            return;
        }
    } else {
        const int why = errno;
        struct stat link {};
        // Only a missing file in a writing mode goes on from here; a denied directory, for one,
        // fails in every mode.
        if (why != ENOENT || mode == Mode::Read) {
            missing_ = why == ENOENT;
            Fail(why);
            return;
        }
        // Making a file would create it wherever a dangling link points.
        if (::lstat(path.c_str(), &link) == 0) {
            error_ = "a symbolic link that leads nowhere";
            return;
        }
    }
    // There is no O_TRUNC: emptying the file waits until fstat has confirmed its kind. O_NOCTTY
    // keeps a terminal from becoming the process's controlling one.
    int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    if (mode == Mode::Read)
        flags |= O_RDONLY;
    else
        flags |= O_WRONLY | O_CREAT | (mode == Mode::Append ? O_APPEND : 0);
    int fd = -1;
    do fd = ::open(path.c_str(), flags, 0644);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int why = errno;
        missing_ = why == ENOENT && mode == Mode::Read;
        Fail(why);
        return;
    }
    // What was opened is what counts (the path may have changed since the look).
    struct stat opened {};
    const bool looked = ::fstat(fd, &opened) == 0;
    if (!looked || !S_ISREG(opened.st_mode)) {
        // The reason is taken before the close, which may overwrite errno.
        if (looked)
            RefuseKind(opened.st_mode);
        else
            Fail(errno);
        ::close(fd);
        return;
    }
    // Reads and writes of a regular file never wait anyway; plain blocking mode for the rest.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (mode == Mode::Rewrite && opened.st_size != 0 && ::ftruncate(fd, 0) != 0) {
        Fail(errno);
        ::close(fd);
        return;
    }
    // Set only after every check has passed. The returns above close fd themselves, since the
    // destructor sees just fd_.
    fd_ = fd;
    size_ = mode == Mode::Rewrite ? 0 : static_cast<uint64_t>(opened.st_size);
}

RegularFile::~RegularFile() {
    if (fd_ >= 0) ::close(fd_);
}

void RegularFile::RefuseKind(mode_t mode) {
    notRegular_ = true;
    error_ = std::string("not a regular file (") + FileKindText(mode) + ")";
}

void RegularFile::Fail(int errnoValue) {
    error_ = errnoValue == ENOENT ? "no such file" : std::strerror(errnoValue);
}

bool RegularFile::ReadAll(size_t maxBytes, std::string& bytes) {
    bytes.clear();
    if (fd_ < 0) return false;
    if (size_ > maxBytes) {
        error_ = "too big (" + std::to_string(size_) + " bytes, at most " + std::to_string(maxBytes) +
                 " are read)";
        return false;
    }
    // The size it had at the open, then on to the real end: a file may grow meanwhile, and some
    // (those of /proc) say 0 and still have bytes.
    bytes.resize(static_cast<size_t>(size_));
    size_t have = 0;
    char probe = 0;
    while (true) {
        // With the buffer full, a one-byte read into probe tells the end from further data. Take a
        // file that reports 0 bytes but holds 10, with maxBytes 100: probe gets the first byte,
        // the buffer grows to min(100, 4096) = 100, the next read brings 9 more and the one after
        // returns 0.
        const bool full = have == bytes.size();
        char* at = full ? &probe : bytes.data() + have;
        const ssize_t n = ::pread(fd_, at, full ? 1 : bytes.size() - have, static_cast<off_t>(have));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            Fail(errno);
            bytes.clear();
            return false;
        }
        if (n == 0) break;
        if (full) {
            // A file of exactly maxBytes never gets here, as its probe read returns 0.
            if (have >= maxBytes) {
                error_ = "too big (more than " + std::to_string(maxBytes) + " bytes)";
                bytes.clear();
                return false;
            }
            bytes.resize(std::min(maxBytes, std::max<size_t>(have * 2, 4096)));
            bytes[have] = probe;
        }
        have += static_cast<size_t>(n);
    }
    // Cuts off the unused tail, left by growing the buffer or by a file that shrank since the
    // open.
    bytes.resize(have);
    return true;
}

// pread takes its own offset, so the descriptor's position stays put. On false, the start of
// `into` may already be filled; at the end of the file error_ keeps its earlier text.
bool RegularFile::ReadAt(uint64_t offset, void* into, size_t n) {
    if (fd_ < 0) return false;
    auto* out = static_cast<char*>(into);
    while (n > 0) {
        const ssize_t got = ::pread(fd_, out, n, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            if (got < 0) Fail(errno);
            return false;
        }
        out += got;
        offset += static_cast<uint64_t>(got);
        n -= static_cast<size_t>(got);
    }
    return true;
}

// A short write is returned as its count and not continued, so the caller has to compare it with
// text.size().
long RegularFile::Write(std::string_view text) {
    if (fd_ < 0) return -1;
    ssize_t written = -1;
    do written = ::write(fd_, text.data(), text.size());
    while (written < 0 && errno == EINTR);
    if (written < 0) Fail(errno);
    return static_cast<long>(written);
}

FileRead ReadRegularFile(const std::string& path, size_t maxBytes, std::string& bytes, std::string& error) {
    RegularFile file(path, RegularFile::Mode::Read);
    // If the open is refused, bytes keeps what it held; ReadAll clears it on its own failures.
    if (file.ok() && file.ReadAll(maxBytes, bytes)) return FileRead::Ok;
    error = file.error();
    return file.missing() ? FileRead::Missing : FileRead::Failed;
}

}  // namespace engine
