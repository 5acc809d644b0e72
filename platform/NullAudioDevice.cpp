#include "platform/NullAudioDevice.h"

#include "platform/AudioClip.h"

namespace velmora::platform {

void NullAudioDevice::PlayMusic(const AudioClip& clip, bool loop, float volume)
{
    mEntries.push_back({ Entry::Kind::Music, clip.path, loop, volume });
    mMusicPlaying = true;
}

void NullAudioDevice::StopMusic()
{
    mEntries.push_back({ Entry::Kind::StopMusic, {}, false, 0 });
    mMusicPlaying = false;
}

void NullAudioDevice::SetMusicVolume(float volume)
{
    mEntries.push_back({ Entry::Kind::MusicVolume, {}, false, volume });
}

void NullAudioDevice::PlayEffect(const AudioClip& clip, float volume)
{
    mEntries.push_back({ Entry::Kind::Effect, clip.path, false, volume });
}

void NullAudioDevice::StopAll()
{
    mEntries.push_back({ Entry::Kind::StopAll, {}, false, 0 });
    mMusicPlaying = false;
}

} // namespace velmora::platform
