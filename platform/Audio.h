#pragma once

#include <memory>

namespace velmora::platform {

struct AudioClip;

// What an audio backend implements. There is one music channel (a new music clip
// replaces the current one) and any number of overlapping one-shot effects. Volumes run from
// 0 to 1. The current device is a NullAudioDevice until a backend installs its own, so
// headless runs and tests never need a sound card.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Starts the clip on the music channel, replacing whatever played there.
    virtual void PlayMusic(const AudioClip& clip, bool loop, float volume) = 0;
    // Stops the music channel; effects keep playing.
    virtual void StopMusic() = 0;
    // Changes the volume of the music that plays now (and of the channel until the next PlayMusic).
    virtual void SetMusicVolume(float volume) = 0;
    // Whether the music channel still plays (a clip without loop ends by itself).
    virtual bool IsMusicPlaying() const = 0;
    // Plays the clip once on a free effect channel, over the other effects and the music.
    virtual void PlayEffect(const AudioClip& clip, float volume) = 0;
    // Stops the music and every effect.
    virtual void StopAll() = 0;

    // Installs the device every AudioSource plays through; null installs a NullAudioDevice.
    static void Set(std::unique_ptr<AudioDevice> device);
    // The installed device (a NullAudioDevice when none was installed).
    static AudioDevice& Current();
};

} // namespace velmora::platform
