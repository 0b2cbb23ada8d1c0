/*
 * Loads libav's libraries at run time and fills a table of function pointers through which the
 * program calls them. Av() opens them once and hands out the table only when every listed function
 * was found, so callers test one pointer instead of each function.
 */
#include "capture/AvLibrary.h"

#include "platform/SharedLibrary.h"

namespace capture {

// The name is quoted as written while AV_STRINGIFY expands the version macro first: avutil with
// major 58 gives "libavutil.so.58".
#define ZENDRA_SONAME(library, major) "lib" #library ".so." AV_STRINGIFY(major)
const char* const AvLibrary::kNames[AvLibrary::kLibraries] = {
    ZENDRA_SONAME(avutil, LIBAVUTIL_VERSION_MAJOR),
    ZENDRA_SONAME(swresample, LIBSWRESAMPLE_VERSION_MAJOR),
    ZENDRA_SONAME(avcodec, LIBAVCODEC_VERSION_MAJOR),
    ZENDRA_SONAME(avformat, LIBAVFORMAT_VERSION_MAJOR),
};
#undef ZENDRA_SONAME

std::optional<AvLibrary> OpenAvLibrary(const char* const (&names)[AvLibrary::kLibraries],
                                       std::string& error) {
    void* libraries[AvLibrary::kLibraries] = {};
    for (int i = 0; i < AvLibrary::kLibraries; ++i) {
        libraries[i] = platform::OpenSharedLibrary(names[i], error);
        if (!libraries[i]) return std::nullopt;
    }
    AvLibrary av;
// The first function not found ends the whole search, so a half-filled table is never returned.
#define ZENDRA_AV_FIND(library, name)                                                       \
    if (!platform::FindFunction(libraries[library], names[library], #name, av.name, error)) \
        return std::nullopt;
    ZENDRA_AV_FUNCTIONS(ZENDRA_AV_FIND)
#undef ZENDRA_AV_FIND
    return av;
}

namespace {
std::optional<AvLibrary> OpenInstalledAv(std::string& error) {
    return OpenAvLibrary(AvLibrary::kNames, error);
}
}  // namespace

const AvLibrary* Av(std::string& error) {
    return platform::OpenOnce<AvLibrary, &OpenInstalledAv>(error);
}

std::string AvError(int averror) {
    std::string unused;
    const AvLibrary* av = Av(unused);
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    // Without the library the number itself is the message: -22 becomes "error -22".
    if (!av) return "error " + std::to_string(averror);
    av->av_strerror(averror, text, sizeof text);  // fills in a general text for an unknown code
    return text;
}

}  // namespace capture
