#pragma once

#include "platform/Audio.h"

#include <string>
#include <vector>

namespace velmora::platform {

// The device of headless runs and tests: it plays nothing and records every request in order.
// Music "plays" from PlayMusic until StopMusic or StopAll, whatever its loop flag, because
// the device never decodes the clip and so never learns its length.
class NullAudioDevice : public AudioDevice {
public:
    // One request, as the device received it.
    struct Entry {
        enum class Kind { Music, StopMusic, MusicVolume, Effect, StopAll };
        Kind kind = Kind::Music;
        std::string clipPath; // the clip's resource path; empty for stops and volume changes
        bool loop = false;    // music only
        float volume = 0;     // music, music volume and effects
    };

    void PlayMusic(const AudioClip& clip, bool loop, float volume) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    bool IsMusicPlaying() const override { return mMusicPlaying; }
    void PlayEffect(const AudioClip& clip, float volume) override;
    void StopAll() override;

    // Every request since the device was made or last cleared, oldest first.
    const std::vector<Entry>& Entries() const { return mEntries; }
    void Clear() { mEntries.clear(); }

private:
    std::vector<Entry> mEntries;
    bool mMusicPlaying = false;
};

} // namespace velmora::platform
