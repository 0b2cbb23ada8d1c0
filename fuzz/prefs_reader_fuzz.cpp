// The preferences reader on arbitrary bytes, and the write back after a change: a damaged file
// (deep nesting included) leaves an empty store and never crashes the writer.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/Files.h"
#include "engine/Prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string dir = [] {
        char templ[] = "/tmp/zendra-prefs-fuzz-XXXXXX";
        const char* made = ::mkdtemp(templ);
        return std::string(made ? made : "/tmp");
    }();
    const std::string path = dir + "/prefs.json";
    engine::Files::WriteAll(path, std::span<const uint8_t>(data, size));
    engine::Prefs::Reset();
    engine::Prefs::Load(path);
    engine::Prefs::GetString("UserScene");
    engine::Prefs::GetInt("NewGhostShader");
    engine::Prefs::SetInt("NewGhostShader", 1);
    return 0;
}
