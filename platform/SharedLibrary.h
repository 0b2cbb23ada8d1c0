#pragma once
// Libraries opened when a feature first needs them rather than linked in. Each linked library
// joins the scope that every later symbol lookup walks, the GL driver's above all: libav's and
// libcurl's dependencies (some 110 libraries) made each start of the editor or a render about
// 80 ms slower.

#include <optional>
#include <string>

namespace platform {

// Opens the library of that file name, its symbols kept to itself; null with the reason.
void* OpenSharedLibrary(const char* name, std::string& error);
// The address of `symbol` in an opened library; null with the reason.
void* FindSymbol(void* library, const char* libraryName, const char* symbol, std::string& error);

template <class Fn>
bool FindFunction(void* library, const char* libraryName, const char* symbol, Fn& fn, std::string& error) {
    fn = reinterpret_cast<Fn>(FindSymbol(library, libraryName, symbol, error));
    return fn != nullptr;
}

// The table of functions that `Open` finds, made on the first call (from any thread) and kept;
// null when it could not be made, with the reason in `error`, on this and every later call.
template <class Table, std::optional<Table> (*Open)(std::string& error)>
const Table* OpenOnce(std::string& error) {
    struct Opened {
        std::string error;
        std::optional<Table> table = Open(error);
    };
    static const Opened opened;
    if (!opened.table) error = opened.error;
    return opened.table ? &*opened.table : nullptr;
}

}  // namespace platform
