/*
 * Claims the data folder for one writing process. Open makes the folder when it is absent, opens
 * the lock file in it and takes an exclusive flock; Writable comes back only after all of these
 * succeed. lockFd_ carries the claim: the lock lasts while that descriptor is open, and Release or
 * the destructor closes it. Both read-only outcomes drop the descriptor and block data writes, so
 * scenes are read without holding the lock.
 */
#include "app/DataFolderGuard.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "core/Constansts.h"
#include "engine/Files.h"

namespace zendra::app {

DataFolderGuard::~DataFolderGuard() { Release(); }

void DataFolderGuard::Release() {
    if (lockFd_ >= 0) {
        ::close(lockFd_);
        lockFd_ = -1;
    }
}

DataFolderGuard::Outcome DataFolderGuard::Open(std::string& message) {
    Release();
    engine::Files::BlockDataWrites("");
    const std::string& dir = engine::Files::DataDir();
    if (engine::Files::Exists(dir) && !engine::Files::IsDirectory(dir)) {
        message = "the data folder " + dir + " is not a folder";
        return Outcome::Unusable;
    }
    if (!engine::Files::CreateDirectory(dir)) {
        message = "the data folder " + dir + " cannot be made: " + std::strerror(errno);
        return Outcome::Unusable;
    }
    const std::string lockPath = engine::Files::Join(dir, LockName);
    // A link in the lock's place would have its target truncated.
    lockFd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (lockFd_ < 0 && errno == ELOOP) {
        message = "the lock file " + lockPath + " is a symbolic link; remove it to use the data folder";
        return Outcome::Unusable;
    }
    if (lockFd_ < 0 || ::access(dir.c_str(), W_OK) != 0) {
        // Saved before Release, whose close may overwrite errno. The value comes from open when
        // there is no descriptor, otherwise from access.
        const int err = errno;
        Release();
        // Nothing can be written, but the scenes in it can still be opened and looked at.
        message = "the data folder " + dir + " is read-only (" + std::strerror(err) + "): nothing will be saved";
        engine::Files::BlockDataWrites("the data folder is read-only");
        return Outcome::ReadOnly;
    }
    // LOCK_NB makes a held lock fail at once instead of stalling the start until the other process
    // ends.
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        char pid[32] = {};
        const ssize_t n = ::pread(lockFd_, pid, sizeof pid - 1, 0);
        std::string holder = n > 0 ? std::string(pid, static_cast<size_t>(n)) : "";
        while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.pop_back();
        Release();
        message = "the data folder " + dir + " is in use by another zendra" +
                  (holder.empty() ? std::string() : " (process " + holder + ")") + ": nothing will be saved";
        engine::Files::BlockDataWrites("the data folder is in use by another zendra");
        return Outcome::ReadOnly;
    }
    const std::string me = std::to_string(::getpid()) + "\n";
    // Emptied first: writing 678 over 12345 would otherwise leave a stray 5 on a second line. The
    // number only informs other processes; the flock does the locking, so a failed write is
    // tolerated.
    if (::ftruncate(lockFd_, 0) == 0) {
        [[maybe_unused]] const ssize_t w = ::pwrite(lockFd_, me.data(), me.size(), 0);
    }
    // Done only after the lock is taken, since another process holding it could still be writing
    // its temporary files.
    RemoveLeftoverTempFiles();
    return Outcome::Writable;
}

int DataFolderGuard::RemoveLeftoverTempFiles() {
    const std::string& data = engine::Files::DataDir();
    int removed = engine::Files::RemoveStaleTempFiles(data);
    for (const std::string& sub : {Constansts::AnimsDir, Constansts::ScenesDir, Constansts::ChunksDir})
        removed += engine::Files::RemoveStaleTempFiles(engine::Files::Join(data, sub));
    const std::string shots = engine::Files::Join(engine::Files::StorageDir(), Constansts::OutImgDir);
    removed += engine::Files::RemoveStaleTempFiles(shots);
    return removed;
}

}  // namespace zendra::app
