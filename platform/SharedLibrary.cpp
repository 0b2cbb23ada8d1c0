#include "platform/SharedLibrary.h"

#include <dlfcn.h>

namespace platform {

void* OpenSharedLibrary(const char* name, std::string& error) {
    // Local: its symbols stay out of the scope that later libraries are bound through.
    void* library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        error = std::string("cannot load ") + (why ? why : name);
    }
    return library;
}

void* FindSymbol(void* library, const char* libraryName, const char* symbol, std::string& error) {
    void* address = library ? dlsym(library, symbol) : nullptr;
    if (!address) error = std::string("cannot load ") + libraryName + ": it lacks " + symbol;
    return address;
}

}  // namespace platform
