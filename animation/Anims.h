#pragma once
// The clip library, one per process. A clip's index here is the AnimId of the queue entries that
// play it; clips are only ever appended, and removal moves later clips down by one.

#include <memory>
#include <string>
#include <vector>

#include "animation/AnimClass.h"

namespace zendra {

// The class-wide state of Anims, with its initial values.
struct AnimsState {
    std::vector<std::unique_ptr<AnimClass>> AnimsList;
};

class Anims {
public:
    // All class-wide state; Reset assigns a fresh one. The names below refer into it.
    static inline AnimsState state;
    static inline std::vector<std::unique_ptr<AnimClass>>& AnimsList = state.AnimsList;

    static int Count() { return static_cast<int>(AnimsList.size()); }
    // Appends a new empty clip and returns its index.
    static int Append(const std::string& animName);
    static AnimClass* At(int animInd) {
        return animInd >= 0 && animInd < Count() ? AnimsList[static_cast<size_t>(animInd)].get() : nullptr;
    }

    static void ReadAnimFromFile(int animInd);
    // Saves every unsaved clip, in index order.
    // Every clip is tried; the ones that could not be written come back as "name (reason)".
    static std::vector<std::string> SaveUnsavedAnimations();
    // Index of the clip named exactly animName (the highest when several are), or -1.
    static int CheckIfAnimInMemory(const std::string& animName);
    static void RemoveAnim(const std::string& animName);
    // Removes exactly library entry animInd (names need not be unique).
    static void RemoveAt(int animInd);

    static void Reset() { state = AnimsState{}; }
};

}  // namespace zendra
