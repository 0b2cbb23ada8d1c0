#pragma once
// What a script's NAME is on the screen. The rule, in order:
//   1. `char:K`: character K's number label (K from 1).
//   2. `K:NAME`: the object called NAME inside character K (1 to 5), e.g. `2:footTarg_R`.
//   3. A control's name in the control table (ui/ViewRules), or the field name a row gives
//      (`CharTargetBtn`): the object inside the row's group. Then a registry slot
//      (`MenuCtrlrScript`, `TrsRestore`, ...): the object that carries the registered component.
//   4. The path handles by character number K from 1: `PathNode_K_I` (node I of the curve
//      shown, from 0), `PosController_K`, `RotController_K`.
//   5. Any scene object whose name is NAME (or whose path ends in NAME, for `Panel/Child`),
//      preferring the one inside the active character. Several shown matches elsewhere are an
//      error: the script must say which (a path).
// The convention for new controls: a row in the control table, named after the field that holds
// the control; where the object must be called otherwise, the row's `script` names the field.
//
// A name is shown when its object is active in the hierarchy and, for a widget, enabled while the
// interface is drawn (a recording hides it); a 3D object also needs one of its own renderers or
// colliders on, if it has any (path nodes and position handles hide by switching them off). Its
// point is the centre of a widget's rectangle, or, as the main camera sees it, the centre of a 3D
// object's own box (a bone's picker) or else its origin. A widget is also hidden where it is off
// the screen, scrolled out of its list's view, fully transparent or covered by a widget drawn above.

#include <string>
#include <vector>

#include "engine/MathUtil.h"

namespace engine {
class GameObject;
}

namespace zendra::app {

enum class TargetLookup { Shown, Hidden, Unknown, Ambiguous };

struct ScriptTarget {
    engine::GameObject* object = nullptr;
    engine::Vec2 screen{0.0f};  // drawable pixels, origin bottom left
    bool inFront = true;        // 3D objects: in front of the camera
};

// `detail` says why a name is unknown, which objects an ambiguous name matches, or the path of a
// hidden object.
TargetLookup FindScriptTarget(const std::string& name, ScriptTarget& out, std::string& detail);

// Every two controls shown together that lie over each other, and every pose or path handle that
// lies under a control, one line each ("A overlaps B by 12 x 30"). A control resting wholly on a
// control below it (a button on its panel) is not an overlap; a backdrop that covers the whole
// screen (the menu's) hides the scene's handles on purpose.
std::vector<std::string> Overlaps();

// "Root/Child/Object": how a failure names the object it means.
std::string ObjectPath(const engine::GameObject* go);

// The names of the alias table (a test holds the README to them).
std::vector<std::string> ScriptAliasNames();

}  // namespace zendra::app
