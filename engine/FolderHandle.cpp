/*
 * Turns a path into an open descriptor for its folder, so that later writes depend on the folder
 * reached and not on the path text. `Open` first matches the path as text against the data and
 * storage folders. A matching root is opened with links followed, then each later step is opened
 * relative to the descriptor before it, with links refused. The handle owns one descriptor at a
 * time, closed by its destructor or handed on by a move. `OpenParent` splits off the last name and
 * leaves the rest to `Open`.
 */
#include "engine/FolderHandle.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/Files.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// Works on the text alone, so links are not resolved: "/data/a/../b/" becomes "/data/b". Trailing
// slashes go because `Within` looks at the character just after the root.
std::string Normal(const std::string& path) {
    std::string s = fs::path(path).lexically_normal().string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

// True when `path` is `root` or lies below it.
bool Within(const std::string& path, const std::string& root) {
    if (root.empty() || path.compare(0, root.size(), root) != 0) return false;
    // A shared prefix is not enough: "/data2" starts with "/data" but is not below it. The root
    // "/" already ends in its own slash.
    return path.size() == root.size() || path[root.size()] == '/' || root == "/";
}

int OpenDir(int at, const char* name, bool follow) {
    return ::openat(at, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW));
}

}  // namespace

FolderHandle::~FolderHandle() {
    if (fd_ >= 0) ::close(fd_);
}

FolderHandle::FolderHandle(FolderHandle&& other) noexcept : fd_(other.fd_), path_(std::move(other.path_)) {
    // Otherwise both destructors would close the same number, which by then could belong to
    // another file.
    other.fd_ = -1;
}

FolderHandle& FolderHandle::operator=(FolderHandle&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        path_ = std::move(other.path_);
        other.fd_ = -1;
    }
    return *this;
}

std::string FolderHandle::RootOf(const std::string& path) {
    const std::string p = Normal(path);
    std::string best;
    // The longer match wins when one folder lies inside the other.
    for (const std::string& root : {Normal(Files::DataDir()), Normal(Files::StorageDir())})
        if (Within(p, root) && root.size() > best.size()) best = root;
    return best;
}

std::string FolderHandle::Reach(const std::string& name) const {
    // Works only in this process and while the handle stays open, since the path names its
    // descriptor.
    return "/proc/self/fd/" + std::to_string(fd_) + "/" + name;
}

std::optional<FolderHandle> FolderHandle::Open(const std::string& folder, bool create, std::string& error) {
    FolderHandle h;
    h.path_ = folder;
    const std::string root = RootOf(folder);
    // "/data/../x" normalizes to "/x" and so has no root, though as written it starts in "/data";
    // the raw text is compared to catch this.
    if (root.empty()) {
        // Written from a root and "..": out of it as surely as through a link.
        for (const std::string& r : {Normal(Files::DataDir()), Normal(Files::StorageDir())})
            if (!r.empty() && folder.size() > r.size() && folder.compare(0, r.size(), r) == 0 && folder[r.size()] == '/') {
                error = folder + " leads out of " + r;
                return std::nullopt;
            }
    }
    // The root itself, or a folder outside both, is taken as named.
    const std::string start = root.empty() ? folder : root;
    h.fd_ = OpenDir(AT_FDCWD, start.c_str(), true);
    if (h.fd_ < 0 && errno == ENOENT && create) {
        std::error_code ec;
        // `ec` is not checked: the second open decides, and its errno goes into the message.
        fs::create_directories(start, ec);
        h.fd_ = OpenDir(AT_FDCWD, start.c_str(), true);
    }
    if (h.fd_ < 0) {
        error = "cannot open the folder " + start + ": " + std::strerror(errno);
        return std::nullopt;
    }
    if (root.empty()) return h;
    // With root "/data", "/data/a/b" leaves "/a/b", walked as "/", "a", "b"; the root itself
    // leaves nothing to walk.
    const std::string rest = Normal(folder).substr(root.size());
    std::string walked = root;
    for (const auto& part : fs::path(rest)) {
        const std::string step = part.string();
        if (step.empty() || step == "/" || step == ".") continue;
        walked += "/" + step;
        if (step == "..") {
            error = walked + " leads out of " + root;
            return std::nullopt;
        }
        int next = OpenDir(h.fd_, step.c_str(), false);
        if (next < 0 && errno == ENOENT && create) {
            // EEXIST is accepted because another process may have made the step meanwhile; the
            // open that follows still refuses a link or a file.
            if (::mkdirat(h.fd_, step.c_str(), 0777) != 0 && errno != EEXIST) {
                error = "cannot make the folder " + walked + ": " + std::strerror(errno);
                return std::nullopt;
            }
            next = OpenDir(h.fd_, step.c_str(), false);
        }
        if (next < 0) {
            // Kept because `fstatat` may overwrite errno.
            const int err = errno;
            struct stat st {};
            if (::fstatat(h.fd_, step.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
                error = walked + " is a symbolic link: nothing is written through a link below " + root;
            else if (err == ENOTDIR)
                error = walked + " is not a folder";
            else
                error = "cannot open the folder " + walked + ": " + std::strerror(err);
            return std::nullopt;
        }
        ::close(h.fd_);
        h.fd_ = next;
    }
    return h;
}

std::optional<FolderHandle> FolderHandle::OpenParent(const std::string& path, std::string& name, bool create,
                                                     std::string& error) {
    const fs::path p(path);
    name = p.filename().string();
    // A path ending in a slash, such as "a/b/", has an empty last name and is refused here.
    if (name.empty() || name == "." || name == "..") {
        error = path + " names no file";
        return std::nullopt;
    }
    const std::string parent = p.has_parent_path() ? p.parent_path().string() : ".";
    return Open(parent.empty() ? "/" : parent, create, error);
}

}  // namespace engine
