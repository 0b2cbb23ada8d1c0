#pragma once
// One clip: a named list of key frames. Frame i is entry i of both lists; the library (Anims)
// owns every clip and queue entries refer to clips by library index.

#include <string>
#include <vector>

#include "animation/ClipFile.h"
#include "engine/MathUtil.h"

namespace zendra {

class AnimClass {
public:
    std::string AnimName;                       // file base name, no folder or extension
    std::vector<BoneRots> RotsFramesList;       // local rotations per frame, bone-number order
    std::vector<engine::Vec3> PosFramesList;    // local position of bone 0 per frame
    // The timing of each key into the next; may be shorter than the frames (the keys past its end
    // have the defaults), so code that only appends frames need not know of it.
    std::vector<KeyTiming> TimingList;
    bool IsSaved = false;                       // nothing to write at the next scene save

    int FramesCount() const { return static_cast<int>(RotsFramesList.size()); }

    // The timing of 0-based key `frame` (the defaults for a key without one).
    const KeyTiming& Timing(int frame) const;
    // Gives key `frame` the timing `t` (growing TimingList as needed); false for no such key.
    bool SetTiming(int frame, const KeyTiming& t);
    // A key inserted before `frame` (with the defaults), or key `frame` removed: the timing of
    // the other keys stays with them.
    void TimingInserted(int frame);
    void TimingErased(int frame);

    // Appends the frames of the clip's file (.a01 preferred over .a03) and marks the clip saved;
    // a missing file leaves the clip as it was and shows a red message.
    void ReadAnimFromFile();
    // Writes the .a03 file when the clip is unsaved; a legacy file of the same name is removed
    // once the new file is safely in place.
    // False, with the reason in `error` and shown in red, when the file could not be written.
    bool SaveAnimation(std::string* error = nullptr);
    // Gives an empty clip two frames of the rest pose (SM.InitEulerRots, SM.InitPos).
    void AddFirstFrames();

    // Data folder + "/Anims/" + AnimName (no extension).
    std::string BasePath() const;
};

}  // namespace zendra
