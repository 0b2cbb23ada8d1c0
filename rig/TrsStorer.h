#pragma once
// Authoring: writes the active character's rig setup (the local positions of its 19 bones and of
// the two foot IK points) to <data folder>/<type name>.trs. Turning the file into a built-in
// resource is done outside the app.

#include <string>

#include "engine/Component.h"

namespace zendra {

class TrsStorer : public engine::Component {
public:
    std::string fileExtens = ".trs";

    // False, with a red message, when there is no active character or the file cannot be written.
    bool WriteTrs();
    // Where WriteTrs writes for the active character's type; empty when there is none.
    std::string TrsPath() const;
};

}  // namespace zendra
