#include "animation/AnimClass.h"

#include <filesystem>
#include <fstream>

#include "animation/AnimsController.h"
#include "core/Constansts.h"
#include "core/DamageLog.h"
#include "core/DebugDisplay.h"
#include "core/GameEventManager.h"
#include "core/SM.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Transform.h"

namespace zendra {

namespace {

// The active character's pose, which stands in for the bones a legacy file does not carry.
BoneRots ActivePose() {
    BoneRots pose;
    pose.fill(engine::Identity());
    if (AnimsController* c = SM::CurrAnimController()) {
        for (size_t k = 0; k < pose.size(); ++k)
            if (c->bones[k]) pose[k] = c->bones[k]->localRotation;
    }
    return pose;
}

// At most the first maxBytes of a regular file; what lies past them is never looked at.
std::optional<std::vector<uint8_t>> ReadPrefix(const std::string& path, size_t maxBytes) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes(maxBytes);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(maxBytes));
    if (in.bad()) return std::nullopt;
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

// Clip names come from typed input and from scene files; only plain names may reach a path.
bool NameIsUsable(const std::string& name) {
    if (engine::Files::IsPlainName(name)) return true;
    DebugDisplay::DisplayError("clip name \"" + name + "\" can not be a file name");
    return false;
}

}  // namespace

std::string AnimClass::BasePath() const {
    return engine::Files::DataDir() + Constansts::Slash + Constansts::AnimsDir + Constansts::Slash + AnimName;
}

const KeyTiming& AnimClass::Timing(int frame) const {
    static const KeyTiming kDefaults;
    return frame >= 0 && frame < static_cast<int>(TimingList.size()) ? TimingList[static_cast<size_t>(frame)]
                                                                      : kDefaults;
}

bool AnimClass::SetTiming(int frame, const KeyTiming& t) {
    if (frame < 0 || frame >= FramesCount()) return false;
    if (static_cast<int>(TimingList.size()) <= frame) {
        if (t.IsDefault() && t.bezier == KeyTiming{}.bezier) return true;
        TimingList.resize(static_cast<size_t>(frame) + 1);
    }
    TimingList[static_cast<size_t>(frame)] = t;
    return true;
}

void AnimClass::TimingInserted(int frame) {
    if (frame >= 0 && frame < static_cast<int>(TimingList.size()))
        TimingList.insert(TimingList.begin() + frame, KeyTiming{});
}

void AnimClass::TimingErased(int frame) {
    if (frame >= 0 && frame < static_cast<int>(TimingList.size())) TimingList.erase(TimingList.begin() + frame);
}

void AnimClass::ReadAnimFromFile() {
    if (!NameIsUsable(AnimName)) return;
    const std::string base = BasePath();
    const std::string legacyPath = base + Constansts::AnimFileExtns01;
    const std::string currentPath = base + Constansts::AnimFileExtns02;
    bool legacy = engine::Files::Exists(legacyPath);
    if (!legacy && !engine::Files::Exists(currentPath)) {
        DebugDisplay::DisplayError(AnimName + " does NOT exist");
        return;
    }
    // A clip is at most 64 frames; anything larger than that is read only as far as it matters.
    constexpr size_t kMaxBytes = ClipFileLayout::A01Header + ClipFileLayout::A03Frame * 256;
    auto bytes = ReadPrefix(legacy ? legacyPath : currentPath, kMaxBytes);
    ClipFrames frames;
    bool headerOk = false;
    if (bytes) {
        headerOk = legacy ? ParseA01(*bytes, ActivePose(), frames) : ParseA03(*bytes, frames);
    }
    const std::string shown = legacy ? legacyPath : currentPath;
    if (!headerOk) {
        DebugDisplay::DisplayError(AnimName + " can not be read");
        DamageLog::Note("clip " + AnimName + " (" + shown + ") cannot be read", "a clip without frames");
        return;
    }
    if (frames.newerVersion) {
        // Marked saved, so that the next scene save never writes an empty clip over the file.
        DebugDisplay::DisplayError(AnimName + " is of clip version " + std::to_string(frames.version) +
                                   ", newer than this Zendra reads (up to " +
                                   std::to_string(ClipFileLayout::TimedVersion) + "): not opened");
        DamageLog::Note("clip " + AnimName + " (" + shown + ") is of a newer clip version " +
                            std::to_string(frames.version),
                        "a clip without frames");
        GameEventManager::TriggerFramesCountChanged(0);
        IsSaved = true;
        return;
    }
    // The count of the frames kept, not the stored byte: a damaged or foreign-version file must
    // not announce frames that the clip does not hold.
    GameEventManager::TriggerFramesCountChanged(static_cast<int>(frames.rots.size()));
    if (legacy) {
        // Bones 14 to 18 follow the active character at the moment of reading, after the event.
        BoneRots pose = ActivePose();
        for (BoneRots& f : frames.rots)
            for (size_t k = Constansts::LegacyBonesCount; k < f.size(); ++k) f[k] = pose[k];
    }
    if (!frames.timings.empty()) {
        // Frames already held keep their timing; those before the file's frames get defaults.
        TimingList.resize(RotsFramesList.size());
        TimingList.insert(TimingList.end(), frames.timings.begin(), frames.timings.end());
    }
    RotsFramesList.insert(RotsFramesList.end(), frames.rots.begin(), frames.rots.end());
    PosFramesList.insert(PosFramesList.end(), frames.positions.begin(), frames.positions.end());
    IsSaved = true;
    if (frames.truncated && static_cast<int>(frames.rots.size()) == std::min(frames.announcedCount, Constansts::MaxFrames)) {
        DebugDisplay::DisplayError(AnimName + " is damaged: its key timing is lost, the keys play linear");
        DamageLog::Note("clip " + AnimName + " (" + shown + ") is damaged: its key timing is cut short",
                        "its frames with linear timing");
    } else if (frames.truncated) {
        DebugDisplay::DisplayError(AnimName + " is damaged: " + std::to_string(frames.rots.size()) + " of " +
                                   std::to_string(frames.announcedCount) + " frames kept");
        DamageLog::Note("clip " + AnimName + " (" + shown + ") is damaged: it ends after " +
                            std::to_string(frames.rots.size()) + " of its " + std::to_string(frames.announcedCount) +
                            " frames",
                        frames.rots.empty() ? std::string("a clip without frames")
                                            : "its first " + std::to_string(frames.rots.size()) + " frames");
    } else if (frames.overLimit) {
        engine::Log::Dev(AnimName + ": " + std::to_string(frames.announcedCount) + " frames announced, first " +
                         std::to_string(Constansts::MaxFrames) + " kept");
    }
}

bool AnimClass::SaveAnimation(std::string* error) {
    if (IsSaved) return true;
    if (!NameIsUsable(AnimName)) {
        if (error) *error = "not a file name";
        return false;
    }
    const std::string dir = engine::Files::DataDir() + Constansts::Slash + Constansts::AnimsDir;
    engine::Files::CreateDirectory(dir);
    const std::string base = BasePath();
    std::vector<uint8_t> bytes = WriteA03(RotsFramesList, PosFramesList, TimingList);
    std::string why;
    if (!engine::Files::WriteAll(base + Constansts::AnimFileExtns02, bytes, &why)) {
        DebugDisplay::DisplayError(AnimName + " NOT saved: " + why);
        if (error) *error = why;
        return false;
    }
    // Only now that the current file is in place may the legacy one go.
    const std::string legacyPath = base + Constansts::AnimFileExtns01;
    if (engine::Files::Exists(legacyPath)) engine::Files::Delete(legacyPath);
    IsSaved = true;
    GameEventManager::TriggerQueueChanged({QueueChange::Kind::clipSaved, 0, 0, 0, AnimName});
    return true;
}

void AnimClass::AddFirstFrames() {
    if (!RotsFramesList.empty()) {
        engine::Log::Dev("Animation is NOT empty");
        return;
    }
    BoneRots rest;
    for (size_t i = 0; i < rest.size(); ++i)
        rest[i] = i < SM::InitEulerRots.size() ? RotationFromStoredEuler(SM::InitEulerRots[i]) : engine::Identity();
    for (int k = 0; k < 2; ++k) {
        RotsFramesList.push_back(rest);
        PosFramesList.push_back(SM::InitPos);
    }
}

}  // namespace zendra
