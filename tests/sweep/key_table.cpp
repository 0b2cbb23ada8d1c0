// Prints the editor's keys as the README's Markdown table, from the control table through the shortcuts
// (scripts/readme-keys puts it into the README and checks it there).

#include <cstdio>
#include <string>

#include "app/Shortcuts.h"

int main() {
    std::printf("| Key | Action |\n|---|---|\n");
    for (const zendra::app::Shortcut& s : zendra::app::Shortcuts::Table()) {
        std::string what = s.name;
        if (s.repeats) what += " (held: repeats)";
        if (!s.control.empty()) what += " — presses `" + s.control + "`";
        std::printf("| %s | %s |\n", s.label.c_str(), what.c_str());
    }
    return 0;
}
