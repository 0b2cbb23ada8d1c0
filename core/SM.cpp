#include "core/SM.h"

#include "core/Constansts.h"
#include "engine/Files.h"

namespace zendra {

std::string SM::ComputeScenesPath() { return engine::Files::DataDir() + Constansts::Slash + Constansts::ScenesDir; }

void SM::Reset() { state = SMState{}; }

}  // namespace zendra
