#pragma once
// Files dropped on the window. Each part of the editor that opens some kind of file adds a
// handler; the first that takes the path wins. A file that nothing takes gets a message, so a
// drop is never lost in silence.

#include <functional>
#include <string>

namespace zendra::app {

class FileDrops {
public:
    // True when the handler took the file (it tells the user itself how that went).
    using Handler = std::function<bool(const std::string& path)>;

    static void Add(Handler handler);
    static void Dispatch(const std::string& path);
    static void Reset();
};

}  // namespace zendra::app
