#pragma once
// The pose steps of the document's undo history, beside the one-step undo button: every change
// written into a key frame is a step (the frame before and after), across frames and characters.
// Undo puts the frame back and shows it on its character; redo applies it again.
//
// One drag is one step: the changes between a handle's TransformationStarted and the ShowUndoBtn
// of its release (the twist control stores the frame on every drag step) merge into it.

#include <cstddef>
#include <string>
#include <vector>

#include "animation/ClipFile.h"
#include "engine/MathUtil.h"

namespace zendra {

class AnimsController;

class PoseHistory {
public:
    struct Step {
        int charInd = 0;
        std::string clip;  // clip name: library indices shift when clips are dropped
        int frame = 0;     // 0-based key frame
        BoneRots before{};
        engine::Vec3 posBefore{0.0f};
        BoneRots after{};
        engine::Vec3 posAfter{0.0f};
    };

    // The controller is about to write its bones into its current frame (StoreChangesOfAnimFrame).
    static void Recording(const AnimsController& c);
    // ...and has written them.
    static void Recorded(const AnimsController& c);
    // A handle drag begins (its changes merge) and ends.
    static void OpenStep();
    static void CloseStep();

    // Subscribes the drag brackets to the event bus (once, by the scene assembly).
    static void Subscribe();
    static void Reset();

private:
    static bool Apply(const Step& s, bool redo);
};

}  // namespace zendra
