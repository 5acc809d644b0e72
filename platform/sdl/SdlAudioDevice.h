#pragma once

#include "platform/Audio.h"

#include <SDL_mixer.h>

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace velmora::platform {

// Plays sound through SDL_mixer: one music stream (looping or not, with its volume) and
// one-shot effects that overlap on mixer channels. Decoded clips are kept by file, so a
// button click is read from disk once. A clip that cannot be loaded is reported once and
// stays silent.
class SdlAudioDevice : public AudioDevice {
public:
    // Channels the mixer starts with; more are added while every one is busy, up to the most.
    static constexpr int kChannels = 16;
    static constexpr int kMostChannels = 64;

    // Opens the default sound output; nullptr, with one log line, when there is none (a CI
    // machine): the caller then keeps the silent null device.
    static std::unique_ptr<SdlAudioDevice> Open();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    void PlayMusic(const AudioClip& clip, bool loop, float volume) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    bool IsMusicPlaying() const override;
    void PlayEffect(const AudioClip& clip, float volume) override;
    void StopAll() override;

private:
    SdlAudioDevice() = default;
    Mix_Music* Music(const AudioClip& clip);
    Mix_Chunk* Effect(const AudioClip& clip);
    void ReportOnce(const std::string& file, const std::string& what);

    std::unordered_map<std::string, Mix_Music*> mMusic;  // null: could not be loaded
    std::unordered_map<std::string, Mix_Chunk*> mEffects; // null: could not be loaded
    std::unordered_set<std::string> mReported;
    int mChannels = kChannels;
    bool mReportedFullChannels = false;
};

} // namespace velmora::platform
