#pragma once
// Who owns a clip file: a clip's file is written by every scene row that plays it, so a name or a
// pick that would make two scenes write one file is refused, with the owner named.

#include <string>

namespace zendra {

// The saved scene other than the open one whose rows play the clip file `name`, "" when none.
std::string OtherSceneWithClip(const std::string& name);

// Who already has a clip of this name, for the message that refuses a rename onto it ("" when
// nobody does): a rename onto it would write this clip's frames over that file at the next save.
std::string ClipNameOwner(const std::string& name);

}  // namespace zendra
