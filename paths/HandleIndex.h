#pragma once
// Handle objects carry their character's index in their name ("PathController_2").

#include <charconv>
#include <string>

namespace zendra {

// The integer after `prefix` in `name`, or -1 when the name does not have that form.
inline int IndexAfterPrefix(const std::string& name, const std::string& prefix) {
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return -1;
    int value = -1;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || ptr != last || value < 0) return -1;
    return value;
}

}  // namespace zendra
