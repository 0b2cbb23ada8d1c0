#include "app/FileDrops.h"

#include <filesystem>
#include <vector>

#include "core/DebugDisplay.h"
#include "engine/StateResets.h"

namespace zendra::app {

namespace {
std::vector<FileDrops::Handler>& Handlers() {
    static std::vector<FileDrops::Handler> handlers;
    return handlers;
}
}  // namespace

void FileDrops::Add(Handler handler) {
    Handlers().push_back(std::move(handler));
}

void FileDrops::Dispatch(const std::string& path) {
    // A handler may add another; walk by index over the list as it is now.
    const size_t n = Handlers().size();
    for (size_t i = 0; i < n; ++i)
        if (Handlers()[i](path)) return;
    DebugDisplay::DisplayError("cannot open " + std::filesystem::path(path).filename().string() +
                               ": the editor takes no such file");
}

void FileDrops::Reset() {
    Handlers().clear();
}

const engine::StateResets::Entry kFileDropsReset(&FileDrops::Reset);

}  // namespace zendra::app
