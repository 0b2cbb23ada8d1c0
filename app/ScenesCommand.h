#pragma once
// `zendra scenes [--json]`: lists the scenes of the data folder, one name a line (what
// `zendra render --scene` takes), or as JSON with what each scene holds.

#include <iosfwd>

namespace zendra::app {

// 0 with the list on `out` (an empty folder lists nothing); damaged scenes are named on `err`
// (and in the JSON with their error) but not listed by name. 1 when the scenes folder exists but
// cannot be read.
int RunScenes(bool json, std::ostream& out, std::ostream& err);

}  // namespace zendra::app
