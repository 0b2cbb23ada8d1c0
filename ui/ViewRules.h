#pragma once
// The control table: one row per control (or group of controls) of the editor. A row says what
// the control is called, where it lies and how it looks (anchor, offset, size, icon, caption),
// what its tooltip says, which key presses it, what a tap does, and where it shows: the edit
// modes and menu panels, and the pure rule that derives its visibility from the view's mode value
// and the scene's facts. The layout, the script names, the shortcuts, the tooltips, the F1 list,
// the control sweep and the README's key and controls tables are all made from these rows.

#include <cstdint>
#include <span>

#include "engine/MathUtil.h"
#include "engine/UIWidget.h"
#include "ui/ViewMode.h"

namespace zendra {

// The scene's facts that visibility depends on, gathered by the view pass.
struct ViewFacts {
    int frames = 0;              // key frames of the active clip
    int characters = 0;          // characters in the scene
    int queueEntries = 0;        // entries of the active character's queue
    bool queueOpen = true;       // the queue column is unfolded
    bool posesOpen = false;      // the pose tools panel is open
    bool undo = false;           // a pose change can be undone
    bool limbShapes = false;     // the active character has limb shapes to tweak
    bool propInHand = false;     // the hand being dressed holds a prop
    bool propTextures = false;   // that prop has several textures
    bool hatWorn = false;
    bool skinnedCharacter = false;  // the active character wears a picture skin
    bool unsaved = false;           // the document holds work not yet saved
    bool pasteWaiting = false;      // a copied pose waits to be pasted
    bool pictureTaken = false;      // a picture of the scene was saved: it can be shared
    int cameraKeys = 0;             // keys of the movie camera
    bool cameraKeySelected = false; // the camera row has a key selected
};

// Bits of the editing modes outside the menu.
enum ModeBits : uint8_t { kPosing = 1, kPaths = 2, kLand = 4, kAllModes = 7 };
// Bits of the menu panels 0 to 8.
constexpr uint16_t PanelBit(int p) { return static_cast<uint16_t>(1u << p); }
constexpr uint16_t kAllPanels = 0x1ff;

// How a row fares in a state that covers part of the editor.
enum class In : uint8_t { hide, keep, only };

// What a row stands for: a control the user presses or types into needs a tooltip; a group
// holds other rows; a label only shows.
enum class RowKind : uint8_t { control, group, label };

struct ViewRule {
    const char* name;              // the object's name (a script names the control by it)
    const char* in = nullptr;      // the row it lies in: its object is looked for inside that one's
    RowKind kind = RowKind::control;
    // Where it lies and how it looks; a row with no size keeps what its maker gives it.
    engine::Anchor anchor = engine::Anchor::Center;
    engine::Vec2 at{0.0f};         // offset from the anchor, UI units
    engine::Vec2 size{0.0f};       // UI units
    const char* icon = nullptr;    // sprite of the editor's icon atlas
    const char* caption = nullptr;
    const char* tip = nullptr;     // what it does, as its tooltip says it
    const char* key = nullptr;     // the shortcut as the user reads it ("Ctrl+Shift+Z")
    bool keyRepeats = false;       // a held key repeats it
    void (*keyAction)() = nullptr; // the key runs this instead of pressing the control (also where it is hidden)
    void (*action)() = nullptr;    // what a tap does, where that is one call
    // Where it shows: a row with neither modes nor panels shows where its `in` row shows.
    uint8_t modes = 0;     // ModeBits where it shows outside the menu
    uint16_t panels = 0;   // PanelBits where it shows while the menu is open
    In playing = In::hide;
    In clips = In::hide;   // the clip files browser
    bool scenes = false;   // shows with the scenes browser alone
    bool recording = false;  // stays while a recording runs and its movie is saved
    bool (*when)(const ViewMode&, const ViewFacts&) = nullptr;  // a further condition on the facts
    // Shown and hidden by its owner (a dialog, a picker, a fold): the view pass leaves it alone.
    const char* owner = nullptr;
    const char* script = nullptr;  // a further script name: the field that holds it
};

// The view pass sets this row's object (it has a place of its own in the modes or the menu).
bool Placed(const ViewRule& r);
// Where the row shows; a row inside another shows where that one shows. False for a row whose
// owner decides.
bool Shows(const ViewRule& r, const ViewMode& v, const ViewFacts& f);

// Keys with no control of their own (the view, the quit, the help): the app wires their actions
// by name where the table leaves them empty.
struct KeyCommand {
    const char* key;
    const char* name;  // what the key does
    void (*action)() = nullptr;
};

std::span<const ViewRule> ViewRules();
const ViewRule* FindViewRule(const char* name);
std::span<const KeyCommand> KeyCommands();

}  // namespace zendra
