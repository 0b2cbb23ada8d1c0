#pragma once
// An open folder to write into, reached without following a symbolic link out of the data or
// storage folder. Below either folder every step is opened with O_NOFOLLOW from the one before,
// so a link put in the way (even between a check and the write) is refused, never followed;
// the write then goes through the handle (openat, renameat, unlinkat), or through Reach() for a
// library that takes a path. A folder elsewhere (a path the user named, a test's folder) is
// opened as it is.

#include <optional>
#include <string>

namespace engine {

class FolderHandle {
public:
    FolderHandle() = default;
    ~FolderHandle();
    FolderHandle(FolderHandle&& other) noexcept;
    FolderHandle& operator=(FolderHandle&& other) noexcept;
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;

    // Opens `folder`, making the missing steps when `create`; nothing with `error` saying why
    // (a symbolic link or a file in the way, a step that leads out, the system's reason).
    static std::optional<FolderHandle> Open(const std::string& folder, bool create, std::string& error);
    // Opens the folder that holds `path`, and gives the last step of `path` in `name`.
    static std::optional<FolderHandle> OpenParent(const std::string& path, std::string& name, bool create,
                                                  std::string& error);
    // The data or storage folder that `path` lies in ("" for neither).
    static std::string RootOf(const std::string& path);

    int fd() const { return fd_; }
    const std::string& path() const { return path_; }
    // A path naming `name` inside this very folder, whatever happens to the path it was opened by.
    std::string Reach(const std::string& name) const;

private:
    int fd_ = -1;
    std::string path_;
};

}  // namespace engine
