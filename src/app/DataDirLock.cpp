#include "app/DataDirLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/RegularFile.hpp"

namespace app {

namespace {

// A removal by the holder between our open and our lock makes us retry; more than a few in a row
// means something keeps replacing the file.
constexpr int kMaxAttempts = 20;
// The holder writes its pid right after locking; give it this long before saying "unknown".
constexpr int kPidReadTries = 20;
constexpr useconds_t kPidReadPauseUs = 5000;

std::string ReadPid(int fd) {
    for (int i = 0; i < kPidReadTries; ++i) {
        char buf[32] = {};
        const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
        std::string text = n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
        while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
        if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos) return text;
        ::usleep(kPidReadPauseUs);
    }
    return "unknown";
}

// True when `fd` is still the file at `path` (not removed or replaced since it was opened).
bool StillInPlace(int fd, const std::string& path) {
    struct stat open {
    }, named{};
    if (::fstat(fd, &open) != 0 || ::stat(path.c_str(), &named) != 0) return false;
    return open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

}  // namespace

DataDirLock::~DataDirLock() {
    Release();
}

DataDirLock::Result DataDirLock::Acquire(const std::string& dir, std::string& error) {
    Release();
    const std::string path = (std::filesystem::path(dir) / kFileName).string();
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        // Close-on-exec: a web page opened through a helper program must not inherit the lock.
        // Never waiting in the open, and only ever a regular file: a pipe or a device there is refused.
        const int fd =
            ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
        if (fd < 0) {
            error = "cannot lock data directory " + dir + ": " + path + ": " + std::strerror(errno);
            return Result::Failed;
        }
        struct stat st {};
        const bool looked = ::fstat(fd, &st) == 0;
        const int why = errno;
        if (!looked || !S_ISREG(st.st_mode)) {
            error =
                "cannot lock data directory " + dir + ": " + path + ": " +
                (looked ? std::string("it is ") + engine::FileKindText(st.st_mode) + ", not a regular file"
                        : std::string(std::strerror(why)));
            ::close(fd);
            return Result::Failed;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int why = errno;
            if (why == EWOULDBLOCK) {
                error = "data directory " + dir + " is in use by another Voltrex (pid " + ReadPid(fd) + ")";
                ::close(fd);
                return Result::InUse;
            }
            ::close(fd);
            error = "cannot lock data directory " + dir + ": " + std::strerror(why);
            return why == ENOLCK || why == EOPNOTSUPP || why == ENOSYS ? Result::Unsupported : Result::Failed;
        }
        if (!StillInPlace(fd, path)) {  // the last holder removed it meanwhile: lock the new one
            ::close(fd);
            continue;
        }
        const std::string pid = std::to_string(::getpid()) + "\n";
        const bool pidWritten = ::ftruncate(fd, 0) == 0 &&
                                ::pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
        static_cast<void>(pidWritten);  // the lock holds without it; a second copy then says "pid unknown"
        fd_ = fd;
        path_ = path;
        return Result::Locked;
    }
    error = "cannot lock data directory " + dir + ": " + path + " keeps being replaced";
    return Result::Failed;
}

void DataDirLock::Release() {
    if (fd_ < 0) return;
    // Removed while still locked, so no other copy can have locked this file in between.
    ::unlink(path_.c_str());
    ::close(fd_);
    fd_ = -1;
    path_.clear();
}

}  // namespace app
