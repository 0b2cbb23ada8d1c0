#pragma once
// The process-wide event bus of the editing actions. Raising calls every handler subscribed to the
// event, synchronously, in subscription order; a handler subscribed more than once is called once
// per subscription. The raise works on the list as it stood when it began: handlers that subscribe
// or unsubscribe meanwhile change only later raises. Nested raises run to completion first.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
}

namespace zendra {

using GameEvent = std::function<void(engine::GameObject* sender)>;
using TransformEvent = std::function<void(int charInd, engine::GameObject* sender)>;
using TimelineEvent = std::function<void(int integer)>;
using ChangeEvent = std::function<void()>;

// A change of a character's queue or of a clip's file, as the queue panel and the clip files
// browser follow them.
struct QueueChange {
    enum class Kind : uint8_t {
        added,        // entry `place` of the active character (a new clip: standing, not on a path)
        addedClip,    // entry `place` plays an existing clip
        removedLast,  // the active character's last entry
        cleared,      // every entry of character `charInd`
        cycles,       // the current entry's repeats are now `count`
        inbetweens,   // the current entry's in-between steps are now `count`
        current,      // the active character's current entry changed
        renamed,      // the current entry plays clip `name` now
        selected,     // character `charInd` became the active one
        clipSaved,    // clip file `name` was written
    };
    QueueChange(Kind k, int charInd_ = 0, int place_ = 0, int count_ = 0, std::string name_ = {})
        : kind(k), charInd(charInd_), place(place_), count(count_), name(std::move(name_)) {}
    Kind kind;
    int charInd = 0;
    int place = 0;
    int count = 0;
    std::string name;
};
using QueueEvent = std::function<void(const QueueChange&)>;

template <class Handler>
class EventList {
public:
    using Token = int;

    Token Subscribe(Handler h) {
        entries_.push_back({++lastToken_, std::move(h)});
        return lastToken_;
    }
    Token operator+=(Handler h) { return Subscribe(std::move(h)); }
    void Unsubscribe(Token t) {
        if (raising_ > 0)
            pendingRemovals_.push_back(t);
        else
            Remove(t);
    }

    template <class... Args>
    void Raise(Args... args) {
        // The size taken now bounds this raise; subscriptions made meanwhile are appended after it.
        size_t n = entries_.size();
        ++raising_;
        for (size_t i = 0; i < n; ++i) entries_[i].handler(args...);
        if (--raising_ == 0 && !pendingRemovals_.empty()) {
            for (Token t : pendingRemovals_) Remove(t);
            pendingRemovals_.clear();
        }
    }

    size_t Count() const { return entries_.size(); }
    void Clear() {
        entries_.clear();
        pendingRemovals_.clear();
    }

private:
    struct Entry {
        Token token;
        Handler handler;
    };
    void Remove(Token t) {
        for (size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].token == t) {
                entries_.erase(entries_.begin() + static_cast<long>(i));
                return;
            }
    }
    // A deque keeps the running handler in place while a handler subscribes another.
    std::deque<Entry> entries_;
    std::vector<Token> pendingRemovals_;
    int raising_ = 0;
    Token lastToken_ = 0;
};

// The class-wide state of GameEventManager, with its initial values.
struct GameEventManagerState {
    EventList<TransformEvent> TransformationStarted;
    EventList<TransformEvent> TransformationEnded;
    EventList<GameEvent> DisableZoomer;
    EventList<GameEvent> TargetSelected;
    EventList<TimelineEvent> ChangeFrame;
    EventList<TimelineEvent> FrameChanged;
    EventList<TimelineEvent> ShowPaths;
    EventList<TimelineEvent> PlusFrame;
    EventList<TimelineEvent> DeleteFrame;
    EventList<TimelineEvent> FramesCountChanged;
    EventList<TimelineEvent> GoToFrame;
    EventList<TimelineEvent> MirrorBones;
    EventList<TimelineEvent> CopyPastePose;
    EventList<TimelineEvent> SetPoseToZero;
    EventList<TimelineEvent> UnDo;
    EventList<TimelineEvent> ShowUndoBtn;
    // Something the interface shows changed (a count, a flag, what is worn): it derives its
    // controls again. RecordingDone: a movie was saved and the editing controls may come back.
    EventList<ChangeEvent> ViewChanged;
    EventList<ChangeEvent> RecordingDone;
    EventList<QueueEvent> QueueChanged;
    EventList<ChangeEvent> PoseApplied;  // a copied, mirrored or rest pose was put on the character
    // The land's name changed (SM::landName), or the land was written: the land browser follows.
    EventList<ChangeEvent> LandNameChanged;
    EventList<ChangeEvent> LandSaved;
    // A character was listed, or whether the characters' numbers show may have changed
    // (SM::CharDigitsShown): the number labels follow.
    EventList<ChangeEvent> CharDigitsChanged;
    EventList<ChangeEvent> CameraChanged;  // the movie camera's keys changed (edited, undone or read)
};

class GameEventManager {
public:
    // All class-wide state; Reset assigns a fresh one. The names below refer into it.
    static inline GameEventManagerState state;
    static inline EventList<TransformEvent>& TransformationStarted = state.TransformationStarted;
    static inline EventList<TransformEvent>& TransformationEnded = state.TransformationEnded;
    static inline EventList<GameEvent>& DisableZoomer = state.DisableZoomer;
    static inline EventList<GameEvent>& TargetSelected = state.TargetSelected;
    static inline EventList<TimelineEvent>& ChangeFrame = state.ChangeFrame;
    static inline EventList<TimelineEvent>& FrameChanged = state.FrameChanged;
    static inline EventList<TimelineEvent>& ShowPaths = state.ShowPaths;
    static inline EventList<TimelineEvent>& PlusFrame = state.PlusFrame;
    static inline EventList<TimelineEvent>& DeleteFrame = state.DeleteFrame;
    static inline EventList<TimelineEvent>& FramesCountChanged = state.FramesCountChanged;
    static inline EventList<TimelineEvent>& GoToFrame = state.GoToFrame;
    static inline EventList<TimelineEvent>& MirrorBones = state.MirrorBones;
    static inline EventList<TimelineEvent>& CopyPastePose = state.CopyPastePose;
    static inline EventList<TimelineEvent>& SetPoseToZero = state.SetPoseToZero;
    static inline EventList<TimelineEvent>& UnDo = state.UnDo;
    static inline EventList<TimelineEvent>& ShowUndoBtn = state.ShowUndoBtn;
    static inline EventList<ChangeEvent>& ViewChanged = state.ViewChanged;
    static inline EventList<ChangeEvent>& RecordingDone = state.RecordingDone;
    static void TriggerViewChanged() { ViewChanged.Raise(); }
    static void TriggerRecordingDone() { RecordingDone.Raise(); }
    static inline EventList<QueueEvent>& QueueChanged = state.QueueChanged;
    static void TriggerQueueChanged(const QueueChange& c) { QueueChanged.Raise(c); }
    static inline EventList<ChangeEvent>& PoseApplied = state.PoseApplied;
    static void TriggerPoseApplied() { PoseApplied.Raise(); }
    static inline EventList<ChangeEvent>& LandNameChanged = state.LandNameChanged;
    static void TriggerLandNameChanged() { LandNameChanged.Raise(); }
    static inline EventList<ChangeEvent>& LandSaved = state.LandSaved;
    static void TriggerLandSaved() { LandSaved.Raise(); }
    static inline EventList<ChangeEvent>& CharDigitsChanged = state.CharDigitsChanged;
    static void TriggerCharDigitsChanged() { CharDigitsChanged.Raise(); }
    static inline EventList<ChangeEvent>& CameraChanged = state.CameraChanged;
    static void TriggerCameraChanged() { CameraChanged.Raise(); }

    static void TriggerTransformationStarted(int charInd, engine::GameObject* sender) {
        TransformationStarted.Raise(charInd, sender);
    }
    static void TriggerTransformationEnded(int charInd, engine::GameObject* sender) {
        TransformationEnded.Raise(charInd, sender);
    }
    static void TriggerDisableZoomer(engine::GameObject* sender) { DisableZoomer.Raise(sender); }
    static void TriggerTargetSelected(engine::GameObject* sender) { TargetSelected.Raise(sender); }
    static void TriggerChangeFrame(int step) { ChangeFrame.Raise(step); }
    static void TriggerFrameChanged(int frameNumber) { FrameChanged.Raise(frameNumber); }
    static void TriggerShowPaths(int show) { ShowPaths.Raise(show); }
    static void TriggerPlusFrame(int v) { PlusFrame.Raise(v); }
    static void TriggerDeleteFrame(int v) { DeleteFrame.Raise(v); }
    static void TriggerFramesCountChanged(int count) { FramesCountChanged.Raise(count); }
    static void TriggerGoToFrame(int frameNumber) { GoToFrame.Raise(frameNumber); }
    static void TriggerMirrorBones(int v) { MirrorBones.Raise(v); }
    static void TriggerCopyPastePose(int paste) { CopyPastePose.Raise(paste); }
    static void TriggerSetPoseToZero(int v) { SetPoseToZero.Raise(v); }
    static void TriggerUnDo(int v) { UnDo.Raise(v); }
    static void TriggerShowUndoBtn(int show) { ShowUndoBtn.Raise(show); }

    // Drops every subscription (state reset between tests and scenes of the test suite).
    static void Reset();
};

}  // namespace zendra
