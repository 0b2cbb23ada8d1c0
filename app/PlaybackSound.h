#pragma once
// Plays the open scene's sound through SDL audio while the paths mode plays: from the time of
// the frame playback starts at, following the playback clock (one frame per playback step, frame
// k at k/30 s), until playback stops, a recording starts or the mode is left. Without an audio
// device the editor stays silent and says so once.

#include <SDL.h>

#include <memory>
#include <string>

#include "capture/SoundPlayback.h"
#include "engine/Component.h"

namespace zendra::app {

class PlaybackSound : public engine::Component {
public:
    void Update() override;       // starts and stops with playback
    void FixedUpdate() override;  // one playback step: the clock moves one frame on
    void OnDestroy() override { StopSound(); }

    bool Playing() const { return device_ != 0; }

private:
    bool StartSound();
    void StopSound();
    // `probe`: only learns the device's rate and closes it again.
    bool OpenDevice(bool probe);
    static void Callback(void* self, Uint8* stream, int len);

    capture::SoundFollower follower_;
    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec spec_{};
    int deviceRate_ = 0;      // Hz, once a device was opened
    long frame_ = 0;          // playback frame the clock stands at
    long movieFrames_ = 0;    // frames of the longest queue, after which the clock starts over
    bool noDevice_ = false;   // told once; no more tries
    std::string triedScene_;  // a scene without sound is looked at once per playback
    // The decoded sound, kept while its file and the device rate stay the same.
    std::shared_ptr<const capture::SoundTrack> sound_;
    std::string soundPath_;
    long long soundStamp_ = 0;
    int soundRate_ = 0;
};

// Adds the player to the editor scene.
void AddPlaybackSound();

}  // namespace zendra::app
