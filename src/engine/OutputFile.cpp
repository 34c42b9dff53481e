#include "engine/OutputFile.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/RegularFile.hpp"

namespace engine {

namespace {

namespace fs = std::filesystem;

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
    if (::lstat(path.c_str(), &link) != 0) {
        if (errno == ENOENT) {
            writeTo = path;  // a new file; a missing folder fails at the write with its own message
            return true;
        }
        error = "cannot write " + path + ": " + std::strerror(errno);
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
        error = "cannot write " + path + ": it is a symbolic link that leads nowhere (" +
                std::strerror(errno) + ")";
        return false;
    }
    if (!S_ISREG(target.st_mode)) {
        error = "cannot write " + path + ": it is a symbolic link to " + FileKindText(target.st_mode) +
                ", not to a regular file";
        return false;
    }
    std::error_code ec;
    const fs::path resolved = fs::canonical(path, ec);
    if (ec) {
        error = "cannot write " + path + ": " + ec.message();
        return false;
    }
    writeTo = resolved.string();
    return true;
}

}  // namespace engine
