// The recovery note reader on arbitrary text: whatever it takes names only plain file names, so a
// damaged or hostile note can never point a restore outside the recovery folder.

#include <cstddef>
#include <cstdint>
#include <string>

#include "assembly/Recovery.h"
#include "engine/Files.h"

// Checked with a trap rather than assert: the fuzz build defines NDEBUG.

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto note = zendra::Recovery::ParseNote(text);
    if (!note) return 0;
    if (!engine::Files::IsPlainName(note->scene)) __builtin_trap();  // recovery fuzz: scene name escapes
    if (!note->land.empty() && !engine::Files::IsPlainName(note->land)) __builtin_trap();  // recovery fuzz: land name escapes
    for (const std::string& c : note->clips)
        if (!engine::Files::IsPlainName(c)) __builtin_trap();  // recovery fuzz: clip name escapes
    return 0;
}
