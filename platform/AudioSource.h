#pragma once

#include "platform/Component.h"

#include <memory>
#include <string_view>

namespace velmora::platform {

struct AudioClip;

// Plays a clip through the current AudioDevice: Play uses the music channel (one source at a
// time holds it), PlayOneShot plays an effect that overlaps everything else. A muted source
// sends nothing to the device.
class AudioSource : public Component {
public:
    const std::shared_ptr<AudioClip>& clip() const { return mClip; }
    // The clip Play starts; changing it does not touch what plays now.
    void SetClip(std::shared_ptr<AudioClip> clip) { mClip = std::move(clip); }
    bool loop() const { return mLoop; }
    // Read by the next Play.
    void SetLoop(bool loop) { mLoop = loop; }
    float volume() const { return mVolume; }
    // Clamped to 0..1; applies at once to the music this source plays.
    void SetVolume(float volume);
    bool mute() const { return mMute; }
    // Muting silences the music this source plays (it keeps its place) and drops one-shots.
    void SetMute(bool mute);

    // Starts the clip on the music channel, taking it from any other source. Nothing happens
    // (logged) without a clip or while inactive, and nothing (silently) while muted.
    void Play();
    // Stops the music channel if this source holds it.
    void Stop();
    // Plays a clip once at volume * volumeScale over whatever plays; nothing while muted,
    // inactive (logged) or without a clip (logged).
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);
    // This source holds the music channel and the device still plays it.
    bool isPlaying() const;

    std::string_view TypeName() const override { return "AudioSource"; }

protected:
    // A source that stops being active stops its music.
    void OnDisable() override;

private:
    bool HoldsMusic() const;

    std::shared_ptr<AudioClip> mClip;
    bool mLoop = false;
    float mVolume = 1;
    bool mMute = false;
};

} // namespace velmora::platform
