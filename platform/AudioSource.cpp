/*
 * Sends clips to the current audio device and remembers in one shared holder which source started
 * the music. Play takes the holder, Stop gives it up, and volume or mute changes reach the music
 * channel only from the source that holds it. One-shots bypass the holder altogether.
 */
#include "platform/AudioSource.h"

#include "platform/Audio.h"
#include "platform/AudioClip.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

#include <algorithm>
#include <string>

namespace velmora::platform {

namespace {

// The source that started the music now playing. A Ref, so a freed source never holds it.
Ref<AudioSource>& MusicHolder()
{
    static Ref<AudioSource> holder;
    return holder;
}

} // namespace

bool AudioSource::HoldsMusic() const
{
    // By id: a source marked for destruction no longer resolves, yet its OnDisable must
    // still stop its music.
    return MusicHolder().Id() == Id();
}

void AudioSource::SetVolume(float volume)
{
    mVolume = std::clamp(volume, 0.0f, 1.0f);
    // While muted the new volume is only stored; SetMute(false) sends it later.
    if (HoldsMusic() && !mMute)
        AudioDevice::Current().SetMusicVolume(mVolume);
}

void AudioSource::SetMute(bool mute)
{
    if (mute == mMute)
        return;
    mMute = mute;
    if (HoldsMusic())
        AudioDevice::Current().SetMusicVolume(mMute ? 0.0f : mVolume);
}

void AudioSource::Play()
{
    if (!mClip) {
        Log::Warning("[AudioSource] " + gameObject().name() + ": Play without a clip");
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("[AudioSource] " + gameObject().name() + ": Play on an inactive source");
        return;
    }
    if (mMute)
        return;
    AudioDevice::Current().PlayMusic(*mClip, mLoop, mVolume);
    // Overwriting the holder is what makes a later Stop or disable of the previous source harmless
    // to this music.
    MusicHolder() = this;
}

void AudioSource::Stop()
{
    if (!HoldsMusic())
        return;
    AudioDevice::Current().StopMusic();
    MusicHolder().Reset();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale)
{
    if (!clip) {
        Log::Warning("[AudioSource] " + gameObject().name() + ": PlayOneShot without a clip");
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("[AudioSource] " + gameObject().name() + ": PlayOneShot on an inactive source");
        return;
    }
    if (mMute)
        return;
    // The product is clamped, not the scale: volume 0.8 with scale 2 gives 1.6 and plays at 1.
    AudioDevice::Current().PlayEffect(*clip, std::clamp(mVolume * volumeScale, 0.0f, 1.0f));
}

// The holder stays set when a clip ends by itself, so the device must be asked as well.
bool AudioSource::isPlaying() const { return HoldsMusic() && AudioDevice::Current().IsMusicPlaying(); }

void AudioSource::OnDisable() { Stop(); }

} // namespace velmora::platform
