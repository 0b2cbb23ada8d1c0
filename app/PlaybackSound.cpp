/*
 * Keeps an SDL audio device open while playback in the paths mode wants sound. Update polls the
 * editor's state and starts or stops the sound; a start decodes it at the device's rate, puts the
 * clock at the current queue frame and only then unpauses the device. After that FixedUpdate moves
 * the clock, while Callback, run on SDL's audio thread, pulls samples from the same follower.
 */
#include "app/PlaybackSound.h"

#include <algorithm>
#include <filesystem>

#include "animation/AnimsController.h"
#include "animation/TimelineClass.h"
#include "capture/SoundTrack.h"
#include "core/Constansts.h"
#include "core/DebugDisplay.h"
#include "core/SM.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace zendra::app {

namespace {
constexpr double kMaxSoundSeconds = 600;  // as in the movies
constexpr int kWantedRate = 48000;        // Hz; the device may give another, the sound follows it

bool Wanted() {
    return TimelineClass::Play && !TimelineClass::RecordVideo && SM::EditMode == EditModes::PathsEdit;
}
}  // namespace

void PlaybackSound::Update() {
    if (!Wanted()) {
        StopSound();
        triedScene_.clear();
        return;
    }
    // The scene is noted before the try, as StartSound can fail: otherwise a missing or
    // undecodable sound would be looked for again, and its error shown again, on each Update.
    // Stopping clears the note, so the next playback tries anew.
    if (!Playing() && triedScene_ != SM::SceneName) {
        triedScene_ = SM::SceneName;
        StartSound();
    }
}

void PlaybackSound::FixedUpdate() {
    if (!Playing() || !TimelineClass::Play) return;
    // The queues play round: the movie's clock starts over after its last frame.
    if (++frame_ >= movieFrames_ && movieFrames_ > 0) {
        // With 90 movie frames the step from 89 gives 90, which becomes 0. A count of 0 never gets
        // here, so the clock then just runs on.
        frame_ = 0;
        follower_.Seek(0);
        return;
    }
    follower_.SetClock(capture::SampleOfFrame(frame_, deviceRate_));
}

bool PlaybackSound::OpenDevice(bool probe) {
    if (noDevice_) return false;
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        noDevice_ = true;
        engine::Log::Dev(std::string("audio: ") + SDL_GetError());
        DebugDisplay::DisplayWarning("no audio device: playback is silent");
        return false;
    }
    SDL_AudioSpec want{};
    // The first open asks for kWantedRate, later ones for the rate last obtained, so that a
    // decoded sound can be used again.
    want.freq = deviceRate_ > 0 ? deviceRate_ : kWantedRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &PlaybackSound::Callback;
    want.userdata = this;
    // Rate and channel count may differ from the request and are read back from spec_; the sample
    // format may not, so Callback can treat the stream as floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &spec_,
                                  SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device_ == 0) {
        noDevice_ = true;
        engine::Log::Dev(std::string("audio: ") + SDL_GetError());
        DebugDisplay::DisplayWarning("no audio device: playback is silent");
        return false;
    }
    deviceRate_ = spec_.freq;
    if (probe) {
        // A paused device still plays silence: it stays closed until the sound is ready.
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    return true;
}

bool PlaybackSound::StartSound() {
    const std::string path =
        capture::SceneSoundPath(engine::Files::DataDir() + Constansts::Slash + "Sounds", SM::SceneName);
    // The path is checked first, so a scene without sound opens no device. The probe is skipped
    // once a rate is known.
    if (path.empty() || (deviceRate_ == 0 && !OpenDevice(true))) return false;
    std::error_code ec;
    const long long stamp =
        static_cast<long long>(std::filesystem::last_write_time(path, ec).time_since_epoch().count());
    if (!sound_ || path != soundPath_ || stamp != soundStamp_ || deviceRate_ != soundRate_) {
        std::string error;
        auto decoded = capture::DecodeSoundFile(path, kMaxSoundSeconds, error, deviceRate_);
        if (!decoded) {
            DebugDisplay::DisplayError("sound not played: " + error);
            return false;
        }
        sound_ = std::make_shared<const capture::SoundTrack>(std::move(*decoded));
        soundPath_ = path;
        soundStamp_ = stamp;
        soundRate_ = deviceRate_;
    }
    // As long as the movie: the longest queue of the characters in the scene.
    movieFrames_ = 0;
    for (const AnimsController* c : SM::AnimsControllers)
        if (c && c->gameObject()->activeInHierarchy())
            movieFrames_ = std::max<long>(movieFrames_, c->TotalFrames());
    // Playback goes on from where the active character's queue stands.
    frame_ = 0;
    const int active = SM::ActiveAnimController;
    if (active >= 0 && active < SM::CharactersCount())
        if (const AnimsController* c = SM::AnimsControllers[static_cast<size_t>(active)])
            frame_ =
                capture::QueueFrameOf(c->Queue(), c->currAnim, c->cyclesLeft, c->currFrameInd, c->inbetwNum);
    // The follower is set up while no device is open, so no callback can run meanwhile. SDL opens
    // devices paused, hence the unpause below.
    follower_.Start(sound_, deviceRate_, capture::SampleOfFrame(frame_, deviceRate_));
    if (!OpenDevice(false)) return false;
    engine::Log::Dev("sound: " + path + " from frame " + std::to_string(frame_) + " at " +
                     std::to_string(deviceRate_) + " Hz");
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

// Update calls this on each pass without playback, so it does nothing when no device is open. The
// decoded sound is kept for the next start.
void PlaybackSound::StopSound() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);  // waits for a running callback
    device_ = 0;
}

void PlaybackSound::Callback(void* self, Uint8* stream, int len) {
    auto* p = static_cast<PlaybackSound*>(self);
    const int channels = p->spec_.channels > 0 ? p->spec_.channels : 2;
    // len counts bytes over all channels: 1024 stereo frames of 4-byte floats are 8192 bytes, a
    // span of 2048 floats.
    p->follower_.Fill(
        std::span<float>(reinterpret_cast<float*>(stream), static_cast<size_t>(len) / sizeof(float)),
        channels);
}

void AddPlaybackSound() {
    engine::GameObject::Create("PlaybackSound")->AddComponent<PlaybackSound>();
}

}  // namespace zendra::app
