/*
 * File access built around replacing things whole, so that a target path holds the old content or
 * the new and not a half-written file. WriteAll and Copy fill a temporary file beside the target,
 * sync it and rename it into place; MakeStagingFolder, ReplaceFolder and DropFolder do the like
 * for a folder. The writing calls work relative to an opened parent folder, so the steps of one
 * operation stay in the same directory even if its path changes meanwhile. The two base folders,
 * the write block and the injected fault are state shared by all calls, with no lock around it.
 */
#include "engine/Files.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/FolderHandle.h"
#include "engine/TempName.h"

namespace fs = std::filesystem;

namespace engine {
namespace {
std::string dataDir;
std::string storageDir;
bool faultOn = false;
// A fault strikes paths that contain this text, at the one step in faultStep, and keeps striking
// until ClearWriteFault.
std::string faultPathPart;
int faultErrno = 0;
Files::WriteStep faultStep = Files::WriteStep::write;

// Doubles as the switch: writes into the data folder are refused while this is not empty, and
// callers see the text as the reason.
std::string blockReason;

std::string Reason(int err) { return std::strerror(err); }

// The names in the folder open as `fd` (the descriptor stays open), without "." and "..".
std::vector<std::string> EntriesOf(int fd) {
    std::vector<std::string> names;
    // closedir closes the descriptor it was given, so the stream gets a duplicate. Both share one
    // read position, so a second listing through the same `fd` would start where the first ended;
    // callers list a descriptor once.
    const int copy = ::dup(fd);
    DIR* d = copy >= 0 ? ::fdopendir(copy) : nullptr;
    if (!d) {
        if (copy >= 0) ::close(copy);
        return names;
    }
    while (const dirent* e = ::readdir(d)) {
        const std::string n = e->d_name;
        if (n != "." && n != "..") names.push_back(n);
    }
    ::closedir(d);
    // The system returns entries in no particular order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

// Removes `name` in the folder open as `at`, and everything below it; a symbolic link goes as
// a link, never followed. Depth is bounded: our folders are one or two levels deep.
bool RemoveTree(int at, const std::string& name, int depth = 0) {
    // Tries the plain unlink first, which covers files and links. EISDIR or EPERM then hints at a
    // folder, and an entry that is already gone counts as removed.
    if (::unlinkat(at, name.c_str(), 0) == 0) return true;
    if (errno != EISDIR && errno != EPERM) return errno == ENOENT;
    const int fd = ::openat(at, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    if (depth < 8)
        for (const std::string& e : EntriesOf(fd)) RemoveTree(fd, e, depth + 1);
    ::close(fd);
    // The results of the inner calls are not collected, because this removal fails by itself if
    // anything was left in the folder.
    return ::unlinkat(at, name.c_str(), AT_REMOVEDIR) == 0;
}

// True (with the reason in `why`) when `path` lies in the data folder and its writes are blocked.
bool Blocked(const std::string& path, std::string* why = nullptr) {
    if (blockReason.empty() || dataDir.empty()) return false;
    // The character after the prefix must be a slash or the end. With the data folder "/a/zendra",
    // "/a/zendra/x" is inside but "/a/zendra2/x" is not.
    const bool inside = path.compare(0, dataDir.size(), dataDir) == 0 &&
                        (path.size() == dataDir.size() || path[dataDir.size()] == '/' || dataDir.back() == '/');
    if (inside && why) *why = blockReason;
    return inside;
}

// An unset and an empty HOME both lead to /tmp, so that paths built from the result stay absolute.
std::string HomeDir() {
    const char* home = std::getenv("HOME");
    return home && *home ? home : "/tmp";
}

std::string PicturesDir() {
    // xdg-user-dirs keeps the folder in ~/.config/user-dirs.dirs as XDG_PICTURES_DIR="$HOME/…".
    std::string config = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : HomeDir() + "/.config";
    if (auto text = Files::ReadText(config + "/user-dirs.dirs", 1 << 16)) {
        size_t at = text->find("XDG_PICTURES_DIR=\"");
        if (at != std::string::npos) {
            // 18 is the length of the key with its equals sign and opening quote, so `start` is
            // the first character of the value. "$HOME/Images" then becomes the home folder plus
            // "/Images"; a value that is not absolute after that is passed over for the default.
            size_t start = at + 18, end = text->find('"', start);
            if (end != std::string::npos) {
                std::string value = text->substr(start, end - start);
                if (value.rfind("$HOME", 0) == 0) value = HomeDir() + value.substr(5);
                if (!value.empty() && value[0] == '/') return value;
            }
        }
    }
    return HomeDir() + "/Pictures";
}
}  // namespace

// Resolved at first use. SetDataDir has to come before that to spare the lookup, though it may
// also replace the folder later.
const std::string& Files::DataDir() {
    if (dataDir.empty()) UseDefaultFolders();
    return dataDir;
}
void Files::SetDataDir(const std::string& dir) { dataDir = dir; }

const std::string& Files::StorageDir() {
    if (storageDir.empty()) UseDefaultFolders();
    return storageDir;
}
void Files::SetStorageDir(const std::string& dir) {
    // Absolute once, here: the share action refuses relative picture paths (a relative one could be
    // read as an option by the opener), and every path made below this folder starts with it.
    if (dir.empty()) {
        storageDir.clear();
        return;
    }
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(dir, ec);
    if (ec) p = dir;
    // From the working folder /home/u, "out/../pics/" becomes /home/u/pics/ here and loses its
    // last slash below. The size test there keeps a bare "/" from becoming empty.
    std::string s = p.lexically_normal().string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    storageDir = s;
}

// Fills only what is still empty, so asking for one folder never overrides the other if it was set
// before.
void Files::UseDefaultFolders() {
    if (dataDir.empty()) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        dataDir = (xdg && *xdg ? std::string(xdg) : HomeDir() + "/.local/share") + "/zendra";
    }
    if (storageDir.empty()) storageDir = PicturesDir();
}

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Files::IsDirectory(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool Files::CreateDirectory(const std::string& path, std::string* error) {
    std::error_code ec;
    if (std::string why; Blocked(path, &why)) {
        // Under a block, a folder that already exists still counts as success, since nothing would
        // have to be written.
        if (fs::is_directory(path, ec)) return true;
        if (error) *error = "cannot make " + path + ": " + why;
        return false;
    }
    std::string why;
    if (FolderHandle::Open(path, true, why)) return true;
    if (error) *error = why;
    return false;
}

std::vector<std::string> Files::List(const std::string& dir, const std::string& suffix) {
    std::vector<std::string> names;
    std::error_code ec;
    // The error_code forms keep the walk from throwing. A folder that cannot be opened gives an
    // empty list, and an error while advancing ends the list with the names found so far.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string name = it->path().filename().string();
        if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::vector<uint8_t>> Files::ReadAll(const std::string& path, size_t maxBytes) {
    std::error_code ec;
    // Tested before opening, because opening a named pipe could wait for a writer and a folder has
    // no bytes to give.
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes;
    char buf[1 << 15];
    while (in) {
        in.read(buf, sizeof buf);
        // The last block is usually short and sets the stream's fail state, yet its bytes count,
        // so gcount decides and not the stream.
        std::streamsize got = in.gcount();
        if (got <= 0) break;
        // Checked before the append, so the buffer never grows past the limit. A file of exactly
        // maxBytes is accepted; with a limit of 65536, one of 70000 bytes is refused at its third
        // block.
        if (bytes.size() + static_cast<size_t>(got) > maxBytes) return std::nullopt;
        bytes.insert(bytes.end(), buf, buf + got);
    }
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::optional<std::string> Files::ReadText(const std::string& path, size_t maxBytes) {
    auto bytes = ReadAll(path, maxBytes);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

// Leaves the earlier file alone until the final rename, and removes the temporary file if a step
// after its creation fails. A non-zero `err` in `fail` adds the system's text to the message.
bool Files::WriteAll(const std::string& path, std::span<const uint8_t> bytes, std::string* error) {
    auto fail = [&](const std::string& why, int err) {
        if (error) *error = err ? why + ": " + Reason(err) : why;
        return false;
    };
    if (std::string why; Blocked(path, &why)) return fail("cannot write " + path + ": " + why, 0);
    std::string name, why;
    const std::optional<FolderHandle> folder = FolderHandle::OpenParent(path, name, false, why);
    if (!folder) return fail("cannot write " + path + ": " + why, 0);
    // The temporary file shares the target's folder because a rename replaces in one step only
    // within one file system.
    const std::string tmp = TempName::For(name);
    int injected = 0;
    if (WriteFaultFor(path, WriteStep::open, &injected)) return fail("cannot create " + Join(folder->path(), tmp), injected);
    const int fd = ::openat(folder->fd(), tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return fail("cannot create " + Join(folder->path(), tmp), errno);
    const bool faultyWrite = WriteFaultFor(path, WriteStep::write, &injected);
    // An injected write fault leaves a real half file behind, 50 bytes of 100, so that the
    // clean-up below runs on what a full disk would leave.
    const size_t toWrite = faultyWrite ? bytes.size() / 2 : bytes.size();
    bool ok = WriteFully(fd, bytes.data(), toWrite);
    // Saved at once, since the close and unlink further down may overwrite errno.
    int err = errno;
    if (ok && !faultyWrite) {
        // Synced before the rename; otherwise a crash could leave the new name pointing at content
        // that never reached the disk.
        ok = ::fsync(fd) == 0 && !WriteFaultFor(path, WriteStep::fsync, &injected);
        err = ok ? 0 : (injected ? injected : errno);
    } else if (faultyWrite) {
        ok = false;
        err = injected;
    }
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        ::unlinkat(folder->fd(), tmp.c_str(), 0);
        return fail("cannot write " + path, err);
    }
    // Renaming over a symbolic link replaces the link; what it pointed to stays as it was.
    if (WriteFaultFor(path, WriteStep::rename, &injected) ||
        ::renameat(folder->fd(), tmp.c_str(), folder->fd(), name.c_str()) != 0) {
        err = injected ? injected : errno;
        ::unlinkat(folder->fd(), tmp.c_str(), 0);
        return fail("cannot replace " + path, err);
    }
    return true;
}

std::string Files::TempPathFor(const std::string& path) { return TempName::For(path); }

bool Files::IsTempName(const std::string& name) { return TempName::IsTemp(name); }

int Files::RemoveStaleTempFiles(const std::string& dir) {
    if (Blocked(dir)) return 0;
    std::string why;
    const std::optional<FolderHandle> folder = FolderHandle::Open(dir, false, why);
    if (!folder) return 0;
    const std::time_t now = std::time(nullptr);
    int removed = 0;
    // Works on a list of names taken beforehand, so removing entries does not disturb the walk.
    // Only names in the temporary pattern that ProvablyDead also accepts are removed, and the
    // count covers just those that went completely.
    for (const std::string& name : EntriesOf(folder->fd())) {
        struct stat st {};
        if (!TempName::IsTemp(name) || ::fstatat(folder->fd(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!TempName::ProvablyDead(name, st.st_mtime, now)) continue;
        // A folder that grew a sequence or a copy goes with what it holds.
        if (RemoveTree(folder->fd(), name)) ++removed;
    }
    return removed;
}

void Files::BlockDataWrites(const std::string& reason) { blockReason = reason; }
const std::string& Files::DataWritesBlocked() { return blockReason; }

void Files::InjectWriteFault(const std::string& pathPart, int err, WriteStep at) {
    faultOn = true;
    faultPathPart = pathPart;
    faultErrno = err;
    faultStep = at;
}

void Files::ClearWriteFault() {
    faultOn = false;
    faultPathPart.clear();
    faultErrno = 0;
    faultStep = WriteStep::write;
}

bool Files::WriteFaultFor(const std::string& path, WriteStep step, int* err) {
    // `err` is written only on a match. Callers start it at 0 and rely on that to choose between
    // the injected error and the real errno.
    if (!faultOn || step != faultStep || path.find(faultPathPart) == std::string::npos) return false;
    if (err) *err = faultErrno;
    return true;
}

bool Files::WriteText(const std::string& path, const std::string& text, std::string* error) {
    return WriteAll(path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()), error);
}

bool Files::Move(const std::string& from, const std::string& to) {
    // A move also removes the name from its old folder, so the block applies to both ends.
    if (Blocked(from) || Blocked(to)) return false;
    std::string fromName, toName, why;
    const std::optional<FolderHandle> a = FolderHandle::OpenParent(from, fromName, false, why);
    const std::optional<FolderHandle> b = a ? FolderHandle::OpenParent(to, toName, false, why) : std::nullopt;
    if (!a || !b) return false;
    if (::renameat(a->fd(), fromName.c_str(), b->fd(), toName.c_str()) == 0) return true;
    // Across devices rename fails; fall back to copy and delete.
    return errno == EXDEV && Copy(from, to) && Delete(from);
}

// Reads in blocks of 64 KiB, so the file's size does not matter for memory. As in WriteAll, the
// target keeps its earlier content until the rename.
bool Files::Copy(const std::string& from, const std::string& to, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (std::string why; Blocked(to, &why)) return fail("cannot write " + to + ": " + why);
    std::error_code ec;
    if (!fs::is_regular_file(from, ec)) return fail(from + " is not a regular file");
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return fail("cannot read " + from + ": " + Reason(errno));
    std::string name, why;
    const std::optional<FolderHandle> folder = FolderHandle::OpenParent(to, name, false, why);
    if (!folder) {
        ::close(in);
        return fail("cannot write " + to + ": " + why);
    }
    const std::string tmp = TempName::For(name);
    int injected = 0;
    const bool faultyOpen = WriteFaultFor(to, WriteStep::open, &injected);
    const int out = faultyOpen ? -1 : ::openat(folder->fd(), tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (out < 0) {
        const int err = faultyOpen ? injected : errno;
        ::close(in);
        return fail("cannot create " + Join(folder->path(), tmp) + ": " + Reason(err));
    }
    std::vector<uint8_t> block(size_t{1} << 16);
    bool ok = true;
    int err = 0;
    for (;;) {
        const ssize_t n = ::read(in, block.data(), block.size());
        // A signal can interrupt a read before any byte arrives; that is not an error, and the
        // read is repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        if (WriteFaultFor(to, WriteStep::write, &injected)) {
            WriteFully(out, block.data(), static_cast<size_t>(n) / 2);
            ok = false;
            break;
        }
        if (!WriteFully(out, block.data(), static_cast<size_t>(n))) {
            ok = false;
            break;
        }
    }
    ok = ok && ::fsync(out) == 0 && !WriteFaultFor(to, WriteStep::fsync, &injected);
    // Has to stand before the two closes, which may change errno.
    if (!ok) err = injected ? injected : errno;
    ok = (::close(out) == 0) && ok;
    ::close(in);
    if (ok && (WriteFaultFor(to, WriteStep::rename, &injected) ||
               ::renameat(folder->fd(), tmp.c_str(), folder->fd(), name.c_str()) != 0)) {
        ok = false;
        err = injected ? injected : errno;
    }
    if (!ok) {
        ::unlinkat(folder->fd(), tmp.c_str(), 0);
        // `err` is still 0 when only the close of the output failed, and EIO then stands in for
        // the reason.
        return fail("cannot write " + to + ": " + Reason(err ? err : EIO));
    }
    return true;
}

// Returns false for a name that does not exist. A symbolic link is removed itself, not what it
// points to.
bool Files::Delete(const std::string& path) {
    if (Blocked(path)) return false;
    std::string name, why;
    const std::optional<FolderHandle> folder = FolderHandle::OpenParent(path, name, false, why);
    if (!folder) return false;
    if (::unlinkat(folder->fd(), name.c_str(), 0) == 0) return true;
    // An empty folder goes too; a full one stays.
    return (errno == EISDIR || errno == EPERM) && ::unlinkat(folder->fd(), name.c_str(), AT_REMOVEDIR) == 0;
}

int64_t Files::Size(const std::string& path) {
    std::error_code ec;
    auto n = fs::file_size(path, ec);
    // -1 marks a failure, because 0 is the size of an empty file.
    return ec ? -1 : static_cast<int64_t>(n);
}

std::string Files::MakeStagingFolder(const std::string& folder, std::string* error) {
    std::string name, why;
    if (Blocked(folder, &why)) {
        if (error) *error = "cannot write " + folder + ": " + why;
        return "";
    }
    const std::optional<FolderHandle> parent = FolderHandle::OpenParent(folder, name, true, why);
    if (!parent) {
        if (error) *error = "cannot write " + folder + ": " + why;
        return "";
    }
    // Hidden: a gallery or a listing of the folder does not show it.
    const std::string staging = TempName::For("." + name);
    // mkdirat fails if the name is taken, so the caller gets a new, empty folder and never
    // somebody else's. It lies beside `folder`, as ReplaceFolder requires.
    if (::mkdirat(parent->fd(), staging.c_str(), 0777) != 0) {
        if (error) *error = "cannot make " + Join(parent->path(), staging) + ": " + Reason(errno);
        return "";
    }
    return Join(parent->path(), staging);
}

void Files::DropFolder(const std::string& staging) {
    std::string name, why;
    const std::optional<FolderHandle> parent = FolderHandle::OpenParent(staging, name, false, why);
    // The name test keeps a wrong argument from deleting an ordinary folder with everything in it.
    if (parent && TempName::IsTemp(name)) RemoveTree(parent->fd(), name);
}

// On success `folder` names what was staged, plus the earlier entries for which `keep` returns
// true. When this returns false, the staging folder is not removed here and the caller can pass it
// to DropFolder.
bool Files::ReplaceFolder(const std::string& staging, const std::string& folder,
                          const std::function<bool(const std::string&)>& keep, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = "cannot replace " + folder + ": " + why;
        return false;
    };
    if (std::string why; Blocked(folder, &why)) return fail(why);
    std::string name, stagingName, why;
    const std::optional<FolderHandle> parent = FolderHandle::OpenParent(folder, name, false, why);
    if (!parent) return fail(why);
    // Both names are used relative to one parent descriptor below, so the two paths must spell the
    // same parent.
    if (fs::path(staging).parent_path() != fs::path(folder).parent_path()) return fail("the new folder is elsewhere");
    stagingName = fs::path(staging).filename().string();
    const int p = parent->fd();
    // This also succeeds over an empty folder, which a directory rename replaces. The errors let
    // through below mean that something occupies the name.
    if (::renameat(p, stagingName.c_str(), p, name.c_str()) == 0) return true;  // nothing was there
    if (errno != EEXIST && errno != ENOTEMPTY && errno != EISDIR && errno != ENOTDIR) return fail(Reason(errno));

    struct stat st {};
    if (::fstatat(p, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return fail(Reason(errno));
    if (!S_ISDIR(st.st_mode) && !S_ISLNK(st.st_mode)) return fail("it is not a folder");
    std::vector<std::string> toMove;
    if (S_ISDIR(st.st_mode)) {
        // The entries to keep are linked into the new folder before the swap, so that a crash at
        // any moment leaves them in a folder of the user's; only what cannot be linked moves after.
        const int old = ::openat(p, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const int fresh = ::openat(p, stagingName.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (old < 0 || fresh < 0) {
            const int err = errno;
            if (old >= 0) ::close(old);
            if (fresh >= 0) ::close(fresh);
            return fail(Reason(err));
        }
        for (const std::string& e : EntriesOf(old)) {
            if (!keep || !keep(e)) continue;
            // Folders cannot be hard-linked, so they wait in toMove. So does an entry whose name
            // the new folder already has; the later rename puts the earlier file over the new one.
            if (::linkat(old, e.c_str(), fresh, e.c_str(), 0) != 0) toMove.push_back(e);
        }
        ::close(old);
        ::close(fresh);
    }
    std::string oldName = stagingName;
    // Swaps both names in one step, so `folder` exists at every moment. Afterwards the earlier
    // content goes by the staging name, which is why oldName starts out as that.
    if (::renameat2(p, stagingName.c_str(), p, name.c_str(), RENAME_EXCHANGE) != 0) {
        if (errno != EINVAL && errno != ENOSYS) return fail(Reason(errno));
        // A file system without exchange: the earlier folder steps aside first.
        oldName = TempName::For("." + name);
        if (::renameat(p, name.c_str(), p, oldName.c_str()) != 0) return fail(Reason(errno));
        // If the second rename fails, the earlier folder gets its name back, so the caller finds
        // things as they were.
        if (::renameat(p, stagingName.c_str(), p, name.c_str()) != 0) {
            const int err = errno;
            ::renameat(p, oldName.c_str(), p, name.c_str());
            return fail(Reason(err));
        }
    }
    if (S_ISLNK(st.st_mode)) {
        ::unlinkat(p, oldName.c_str(), 0);  // the link itself
        return true;
    }
    // The new folder is in place by now, so trouble from here on leaves old entries behind but no
    // longer makes the call fail.
    const int old = ::openat(p, oldName.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const int now = ::openat(p, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (old >= 0 && now >= 0) {
        std::vector<std::string> left;
        for (const std::string& e : toMove)
            if (::renameat(old, e.c_str(), now, e.c_str()) != 0) left.push_back(e);
        // Linked entries are still listed here as well. Removing them takes away only the old
        // name, as the new folder's link keeps the content.
        for (const std::string& e : EntriesOf(old))
            if (std::find(left.begin(), left.end(), e) == left.end()) RemoveTree(old, e);
        // A kept entry that could not move leaves the earlier folder where it is, named apart.
        ::unlinkat(p, oldName.c_str(), AT_REMOVEDIR);
    }
    if (old >= 0) ::close(old);
    if (now >= 0) ::close(now);
    return true;
}

bool Files::IsPlainName(const std::string& name) { return WhyNotPlainName(name).empty(); }

std::string Files::WhyNotPlainName(const std::string& name) {
    if (name.empty()) return "a name is needed";
    // Counts bytes, not characters: 33 letters of two UTF-8 bytes each are already too long.
    if (name.size() > 64) return "longer than 64 bytes";
    if (name == "." || name == "..") return "\".\" and \"..\" are folders";
    // The bytes must be unsigned. As signed char, UTF-8 bytes from 0x80 up could be negative and
    // be refused as control characters.
    for (unsigned char c : name) {
        if (c == '/' || c == '\\') return "no / or \\ in a name";
        if (c < 0x20 || c == 0x7F) return "no control characters in a name";
    }
    return "";
}

std::string Files::Join(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    return a.back() == '/' ? a + b : a + "/" + b;
}

// write may accept fewer bytes than asked, so this goes on from where it stopped. On failure errno
// is left for the caller to read.
bool Files::WriteFully(int fd, const uint8_t* p, size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

}  // namespace engine
