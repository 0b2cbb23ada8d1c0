#pragma once
// The data folder at start-up, for the editor and the headless commands alike: it must be a
// folder; one process at a time may write it (a lock file, released by the system when the
// process ends, however it ends); a folder that cannot be written or that another process holds
// is opened read-only; temporary files of writes cut short by a crash are removed.

#include <string>

namespace zendra::app {

class DataFolderGuard {
public:
    enum class Outcome { Writable, ReadOnly, Unusable };

    // Name of the lock file in the data folder.
    static constexpr const char* LockName = "zendra.lock";

    ~DataFolderGuard();
    // Takes the folder engine::Files::DataDir(). `message` says why it is read-only or unusable.
    Outcome Open(std::string& message);
    void Release();

    // Removes the leftovers of crashed writers in the data folder, its file folders and the
    // movie folder of the storage folder; returns how many files went.
    static int RemoveLeftoverTempFiles();

private:
    int lockFd_ = -1;
};

}  // namespace zendra::app
