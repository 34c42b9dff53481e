#pragma once
// One Voltrex per data directory. Two copies on one folder would overwrite each other's save and
// stores (the last writer wins), so the first takes an exclusive lock on "voltrex.lock" in the folder
// for its whole run and writes its process id there; a second copy finds the lock taken and stops,
// naming that process.
//
// The lock is flock(2) on an open file: the system drops it when the process ends in any way (a
// kill included), so a stale file never keeps the game out. The file is removed when the run ends;
// an acquirer checks after locking that the file it locked is still the one in the folder, so a
// removal racing with a start can never let two copies in.
#include <string>

namespace app {

class DataDirLock final {
public:
    static constexpr const char* kFileName = "voltrex.lock";

    enum class Result {
        Locked,       // this process holds the folder
        InUse,        // another process holds it; `error` names it
        Unsupported,  // the file system has no locks; `error` says so, the run may go on
        Failed,       // the lock file cannot be made; `error` says why
    };

    DataDirLock() = default;
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    // Takes the lock on `dir` (which exists) without waiting.
    Result Acquire(const std::string& dir, std::string& error);
    bool held() const { return fd_ >= 0; }

private:
    void Release();

    int fd_ = -1;
    std::string path_;
};

}  // namespace app
