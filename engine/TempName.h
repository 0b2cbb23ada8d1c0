#pragma once
// Names of files and folders that grow before they replace their final name. Several machines,
// containers or pid namespaces may share one storage folder, and their process ids mean nothing
// to each other, so a name carries the writer's host, boot, pid namespace, process id and a token
// drawn at the process's start:
//     <base>.tmp-<host>-<boot>-<pidns>-<pid>-<token><n>
// A leftover is deleted only when its writer is provably gone: the same host, boot and pid
// namespace and no such process (or this process's pid under another token: the process that
// had it before), or untouched for a day.

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace engine {

// Who wrote a temporary name.
struct TempWriter {
    std::string host;   // host name, letters and digits only (others become '_')
    std::string boot;   // the kernel's boot id, hex digits
    std::string pidns;  // the pid namespace's inode number, digits
    long pid = 0;       // in that namespace
    std::string token;  // hex digits, drawn once per process
};

class TempName {
public:
    // The next unique temporary name for `base` (a path or a plain name).
    static std::string For(const std::string& base);
    // This process as a writer.
    static const TempWriter& Self();
    // The writer of `name` (a file name, not a path), when it is one of ours.
    static std::optional<TempWriter> WriterOf(const std::string& name);
    // True when the writer of `name` is gone for sure; `modified` is the entry's change time and
    // `now` the time to judge by (seconds since 1970). Names from before writers were named (a
    // bare ".tmp<pid>") only go after a day.
    static bool ProvablyDead(const std::string& name, std::time_t modified, std::time_t now);
    // True for a name For() made, or an old-style one (".tmp<pid>", ".tmp<pid>_<n>",
    // ".movie<pid>_<n>.avi.tmp").
    static bool IsTemp(const std::string& name);

    static constexpr std::time_t kStaleSeconds = 24 * 60 * 60;
};

}  // namespace engine
