// zendra: the editor, and the headless commands.
#include <cstdio>
#include <string>

#include "engine/Files.h"
#include "engine/Resources.h"

int main(int argc, char** argv) {
    engine::Files::UseDefaultFolders();
    engine::Resources::SetRoot(engine::Resources::LocateRoot(argv[0]));
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--version") {
            std::puts("zendra 0.1");
            return 0;
        }
    }
    std::printf("zendra: data folder %s, resources %s\n", engine::Files::DataDir().c_str(),
                engine::Resources::Root().c_str());
    return 0;
}
