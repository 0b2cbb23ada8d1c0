#pragma once
// `zendra inspect FILE`: prints a clip, scene, land or rig setup file as one JSON object.

#include <iosfwd>
#include <string>

namespace zendra {

// Returns the exit code: 0 with the JSON on `out`, 2 with one line naming the file and what is
// wrong on `err`.
// `pretty` indents the JSON.
int RunInspect(const std::string& path, std::ostream& out, std::ostream& err, bool pretty = false);

}  // namespace zendra
