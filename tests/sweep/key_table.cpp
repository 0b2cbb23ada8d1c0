// Prints the README's tables from the control table (scripts/readme-keys puts them into the README
// and checks them there):
//   key_table             the editor's keys, through the shortcuts made from the rows
//   key_table --controls  every control a script can name: its row, where it lies, its tooltip and key

#include <cstdio>
#include <cstring>
#include <string>

#include "app/Shortcuts.h"
#include "ui/ViewRules.h"

namespace {

void Keys() {
    std::printf("| Key | Action |\n|---|---|\n");
    for (const zendra::app::Shortcut& s : zendra::app::Shortcuts::Table()) {
        std::string what = s.name;
        if (s.repeats) what += " (held: repeats)";
        if (!s.control.empty()) what += " — presses `" + s.control + "`";
        std::printf("| %s | %s |\n", s.label.c_str(), what.c_str());
    }
}

// A cell's text with the table's own separator escaped.
std::string Cell(const char* text) {
    std::string out;
    for (const char* c = text ? text : ""; *c; ++c)
        out += *c == '|' ? std::string("\\|") : std::string(1, *c);
    return out;
}

void Controls() {
    std::printf("| Name | Lies in | What it does | Key |\n|---|---|---|---|\n");
    for (const zendra::ViewRule& r : zendra::ViewRules()) {
        std::string name = std::string("`") + r.name + "`";
        if (r.script) name += std::string(" (`") + r.script + "`)";
        const char* what = r.tip ? r.tip : r.kind == zendra::RowKind::group ? "(a group)" : "(a label)";
        const std::string in = r.in ? std::string("`") + r.in + "`" : "";
        std::printf("| %s | %s | %s | %s |\n", name.c_str(), in.c_str(), Cell(what).c_str(),
                    Cell(r.key).c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--controls") == 0)
        Controls();
    else
        Keys();
    return 0;
}
