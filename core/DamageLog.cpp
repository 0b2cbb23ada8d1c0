#include "core/DamageLog.h"

#include <algorithm>

namespace zendra {

namespace {
std::vector<Damage>& Log() {
    static std::vector<Damage> log;
    return log;
}
}  // namespace

void DamageLog::Note(const std::string& what, const std::string& insteadUsed) {
    auto& log = Log();
    // Two entries naming one clip read it once; it is one damage.
    if (std::none_of(log.begin(), log.end(), [&](const Damage& d) { return d.what == what; }))
        log.push_back({what, insteadUsed});
}

const std::vector<Damage>& DamageLog::All() { return Log(); }

void DamageLog::Clear() { Log().clear(); }

}  // namespace zendra
