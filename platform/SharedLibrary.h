#pragma once
// Libraries opened when a feature first needs them rather than linked in. Each linked library
// joins the scope that every later symbol lookup walks, the GL driver's above all: libav's and
// libcurl's dependencies (some 110 libraries) made each start of the editor or a render about
// 80 ms slower.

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

}  // namespace platform
