#pragma once
// The file system as the system sees it: the private data folder, the shared storage folder and
// whole-file reads and writes. Writes are atomic: a temporary file in the same folder is renamed
// over the target, so a failed or interrupted save never loses the earlier file.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Files {
public:
    // The private data folder (default $XDG_DATA_HOME/zendra or ~/.local/share/zendra).
    static const std::string& DataDir();
    static void SetDataDir(const std::string& dir);
    // The shared storage folder (default the user's pictures folder).
    static const std::string& StorageDir();
    static void SetStorageDir(const std::string& dir);  // kept absolute and normal
    // Chooses both defaults from the environment; called once at start.
    static void UseDefaultFolders();

    static bool Exists(const std::string& path);
    static bool IsDirectory(const std::string& path);
    // Makes the folder and its parents; true if it exists afterwards. Below the data or storage
    // folder no symbolic link is followed (engine/FolderHandle.h); `error` says why it failed.
    static bool CreateDirectory(const std::string& path, std::string* error = nullptr);
    // Plain file names (not paths) in `dir` whose name ends with `suffix` ("" = all), sorted by name.
    static std::vector<std::string> List(const std::string& dir, const std::string& suffix = "");
    // Whole file, or nothing when it cannot be read or is larger than maxBytes.
    static std::optional<std::vector<uint8_t>> ReadAll(const std::string& path, size_t maxBytes = 64u << 20);
    static std::optional<std::string> ReadText(const std::string& path, size_t maxBytes = 16u << 20);
    // Atomic whole-file write; on failure `error` says why and the old file is untouched. Below the
    // data or storage folder no symbolic link on the way is followed, and a link at `path` itself
    // is replaced by the file.
    static bool WriteAll(const std::string& path, std::span<const uint8_t> bytes, std::string* error = nullptr);
    // All `n` bytes to the open file `fd`, through short writes and interruptions; false on an error
    // (errno says which).
    static bool WriteFully(int fd, const uint8_t* p, size_t n);
    static bool WriteText(const std::string& path, const std::string& text, std::string* error = nullptr);
    // A fresh temporary name beside `path`, unique across machines and processes (engine/TempName.h).
    static std::string TempPathFor(const std::string& path);
    // Deletes the temporary files and folders of writes cut short in `dir` whose writer is
    // provably gone (engine/TempName.h); returns how many went.
    static int RemoveStaleTempFiles(const std::string& dir);
    // True for a writer's temporary name.
    static bool IsTempName(const std::string& name);

    // While set, nothing below the data folder is written, moved, deleted or made: every such
    // call fails with `reason` (a read-only folder, or one another process holds). Empty = allowed.
    static void BlockDataWrites(const std::string& reason);
    static const std::string& DataWritesBlocked();

    // Fault injection for tests: while set, every WriteAll and Copy whose target contains
    // `pathPart` fails at step `at` with errno `err` (ENOSPC: a full disk): creating the temporary
    // file, writing it (half its bytes reach it), syncing it, or renaming it over the target.
    // Empty pathPart = every write.
    enum class WriteStep { open, write, fsync, rename };
    static void InjectWriteFault(const std::string& pathPart, int err, WriteStep at = WriteStep::write);
    static void ClearWriteFault();
    static bool WriteFaultFor(const std::string& path, WriteStep step, int* err);
    static bool Move(const std::string& from, const std::string& to);
    // Streams `from` into `to` through a temporary file, atomically, as WriteAll does.
    static bool Copy(const std::string& from, const std::string& to, std::string* error = nullptr);
    static bool Delete(const std::string& path);
    static int64_t Size(const std::string& path);  // -1 when missing

    // A folder that replaces another only once it is complete: MakeStagingFolder makes an empty
    // one beside `folder` under a temporary name (the path, or "" with `error`); ReplaceFolder
    // puts it in the place of `folder` in one step, carrying over the earlier folder's entries
    // that `keep` accepts (by name) and then removing the rest with it. A symbolic link in the
    // place of `folder` is replaced, its target untouched. DropFolder removes a staging folder.
    static std::string MakeStagingFolder(const std::string& folder, std::string* error = nullptr);
    static bool ReplaceFolder(const std::string& staging, const std::string& folder,
                              const std::function<bool(const std::string&)>& keep, std::string* error = nullptr);
    static void DropFolder(const std::string& staging);

    // A name typed by the user may become a file name only if it is plain: not empty, no '/' or
    // '\\', not "." or "..", no control characters, at most 64 bytes.
    static bool IsPlainName(const std::string& name);
    // Why `name` is not plain, for the user ("" when it is).
    static std::string WhyNotPlainName(const std::string& name);
    static std::string Join(const std::string& a, const std::string& b);
};

}  // namespace engine
