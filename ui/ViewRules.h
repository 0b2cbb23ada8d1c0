#pragma once
// Where each control of the editor shows: one row per control (or group of controls), and the
// pure rule that derives its visibility from the view's mode value and the scene's facts.

#include <cstdint>
#include <span>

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

struct ViewRule {
    const char* name;      // the object's name
    uint8_t modes = 0;     // ModeBits where it shows outside the menu
    uint16_t panels = 0;   // PanelBits where it shows while the menu is open
    In playing = In::hide;
    In clips = In::hide;   // the clip files browser
    bool scenes = false;   // shows with the scenes browser alone
    bool recording = false;  // stays while a recording runs and its movie is saved
    bool (*when)(const ViewMode&, const ViewFacts&) = nullptr;  // a further condition on the facts
};

bool Shows(const ViewRule& r, const ViewMode& v, const ViewFacts& f);

// The rows of every control the view pass sets.
std::span<const ViewRule> ViewRules();
const ViewRule* FindViewRule(const char* name);

}  // namespace zendra
