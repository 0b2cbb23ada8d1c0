#pragma once
// The damaged or missing inputs met while a scene was opened (a clip or land file that cannot be
// read whole, a clip the scene names that is not there), each with what took its place. The
// editor shows them on the message line as they come; the headless commands read them here, so
// that a movie made of a stand-in is never passed off as the scene's.

#include <string>
#include <vector>

namespace zendra {

struct Damage {
    std::string what;         // "clip walk (DATA/Anims/walk.a03) is damaged: 3 of 8 frames kept"
    std::string insteadUsed;  // "its first 3 frames"
};

class DamageLog {
public:
    static void Note(const std::string& what, const std::string& insteadUsed);
    static const std::vector<Damage>& All();
    static void Clear();
};

}  // namespace zendra
