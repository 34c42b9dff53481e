/*
 * Writes a block of bytes to a named path, either in place or by way of a temporary file renamed
 * over the target. WriteOutputFile first has CheckOutputPath refuse unsuitable paths and follow a
 * link to its file, then picks one of three routes: an already open descriptor, a rewrite for
 * existing files reached through /dev or /proc, or temporary file and rename. The order matters,
 * because the rename would detach a descriptor still open on the old file. Failures come back as
 * false plus a one-line error.
 */
#include "engine/OutputFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/RegularFile.hpp"

namespace engine {

namespace {

namespace fs = std::filesystem;

// Atomic, so calls from several threads still draw different numbers.
std::atomic<unsigned long> g_tempSerial{0};

}  // namespace

std::string UniqueTempPath(const std::string& target) {
    return target + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++g_tempSerial);
}

bool CheckOutputPath(const std::string& path, std::string& writeTo, std::string& error) {
    if (path.empty()) {
        error = "no file name given";
        return false;
    }
    struct stat link {};
    // lstat looks at the link itself; stat would follow it, and the link cases below could not be
    // told apart.
    if (::lstat(path.c_str(), &link) != 0) {
        // Saved at once, since the string building below may change errno.
        const int why = errno;
        if (why == ENOENT) {
            writeTo = path;  // a new file; a missing folder fails at the write with its own message
            return true;
        }
        error = "cannot write " + path + ": " + std::strerror(why);
        return false;
    }
    if (S_ISREG(link.st_mode)) {
        writeTo = path;
        return true;
    }
    if (!S_ISLNK(link.st_mode)) {
        error = "cannot write " + path + ": it is " + FileKindText(link.st_mode) + ", not a regular file";
        return false;
    }
    struct stat target {};
    if (::stat(path.c_str(), &target) != 0) {
        const int why = errno;
        error = "cannot write " + path + ": it is a symbolic link that leads nowhere (" + std::strerror(why) +
                ")";
        return false;
    }
    if (!S_ISREG(target.st_mode)) {
        error = "cannot write " + path + ": it is a symbolic link to " + FileKindText(target.st_mode) +
                ", not to a regular file";
        return false;
    }
    std::error_code ec;
    // Resolves the whole chain of links, so the later rename lands on the real file and leaves the
    // links standing.
    const fs::path resolved = fs::canonical(path, ec);
    if (ec) {
        error = "cannot write " + path + ": " + ec.message();
        return false;
    }
    writeTo = resolved.string();
    return true;
}

namespace {

// Every byte of `bytes` to `fd`; false with the system's reason in `why`.
bool WriteAll(int fd, std::string_view bytes, std::string& why) {
    // A write may take only part: if 4 of 10 bytes go out, the next pass offers the remaining 6.
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            why = n < 0 ? std::strerror(errno) : "nothing more could be written";
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// At most nine digits, so std::stoi cannot overflow an int: 999999999 still fits.
bool Digits(const std::string& text) {
    return !text.empty() && text.size() < 10 && text.find_first_not_of("0123456789") == std::string::npos;
}

// The descriptor of this process that `path` names: one it leads to through /proc/<pid>/fd/N (as
// /dev/stderr, /dev/fd/N and /proc/self/fd/N do), or a standard stream whose file it is. -1 for none.
int DescriptorNamedBy(const std::string& path) {
    const fs::path ownDescriptors = fs::path("/proc") / std::to_string(::getpid()) / "fd";
    std::error_code ec;
    fs::path at = fs::absolute(path, ec);
    // Follows one link at a time, because resolving the path in one go would pass through the fd
    // entry and lose its number. /dev/stderr may lead to /proc/self/fd/2, whose folder resolves to
    // this process's own, giving 2. The limit of 40 ends circular links.
    for (int hop = 0; hop < 40 && !ec; ++hop) {
        const fs::path folder = fs::canonical(at.parent_path(), ec);
        const std::string name = at.filename().string();
        if (ec) break;
        if (folder == ownDescriptors && Digits(name)) return std::stoi(name);
        const fs::path here = folder / name;
        if (!fs::is_symlink(here, ec)) break;
        const fs::path target = fs::read_symlink(here, ec);
        at = target.is_absolute() ? target : folder / target;
    }
    struct stat named {};
    if (::stat(path.c_str(), &named) != 0) return -1;
    // Device and inode together identify a file, so a standard stream is recognised under any name
    // of its file.
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        struct stat open {};
        if (::fstat(fd, &open) == 0 && open.st_dev == named.st_dev && open.st_ino == named.st_ino) return fd;
    }
    return -1;
}

// Compares whole path components after normalising: /tmp/../dev/x counts, /devices/x does not.
bool UnderDevOrProc(const fs::path& path) {
    const fs::path p = path.lexically_normal();
    auto first = p.begin();
    if (first == p.end() || *first != "/" || ++first == p.end()) return false;
    return *first == "dev" || *first == "proc";
}

}  // namespace

bool WriteOutputFile(const std::string& path, std::string_view bytes, std::string& error) {
    std::string target;
    if (!CheckOutputPath(path, target, error)) return false;
    std::string why;
    auto fail = [&](const std::string& reason) {
        error = "cannot write " + path + ": " + reason;
        return false;
    };

    // In place: through the descriptor itself, or by rewriting the file a /dev or /proc path leads to.
    if (const int fd = DescriptorNamedBy(path); fd >= 0) {
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
            return fail("the descriptor is not a regular file");
        std::fflush(nullptr);  // what stdio holds for it goes first
        return WriteAll(fd, bytes, why) || fail(why);
    }
    std::error_code ec;
    const bool exists = fs::exists(target, ec);
    if (exists && (UnderDevOrProc(fs::absolute(path, ec)) || UnderDevOrProc(target))) {
        RegularFile file(target, RegularFile::Mode::Rewrite);
        if (!file.ok()) return fail(file.error());
        long written = 0;
        for (std::string_view rest = bytes; !rest.empty(); rest.remove_prefix(static_cast<size_t>(written)))
            if ((written = file.Write(rest)) <= 0)
                return fail(written < 0 ? file.error() : "nothing more could be written");
        return true;
    }

    // Replaced: a new temporary file beside it, renamed over it once whole.
    const std::string temp = UniqueTempPath(target);
    // O_EXCL makes the open fail if the name exists, so the early return below has no file of ours
    // to remove.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) return fail(std::strerror(errno));
    bool ok = WriteAll(fd, bytes, why);
    // close runs even after a failed write, and can itself report a late write error; the first
    // reason is kept.
    if (::close(fd) != 0 && ok) {
        why = std::strerror(errno);
        ok = false;
    }
    // Skipped after any failure, which leaves the old target untouched.
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        why = std::strerror(errno);
        ok = false;
    }
    if (ok) return true;
    ::unlink(temp.c_str());
    return fail(why);
}

}  // namespace engine
