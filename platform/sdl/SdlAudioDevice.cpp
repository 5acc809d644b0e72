/*
 * Plays music and sound effects through SDL_mixer. Open brings up SDL audio and the mixer, or
 * returns null when there is no output. Clips are loaded on first play and cached by file path
 * until the destructor frees them. Music has a single stream, while effects share a pool of
 * channels that grows under load.
 */
#include "platform/sdl/SdlAudioDevice.h"

#include "platform/AudioClip.h"
#include "platform/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace velmora::platform {

namespace {

// Clamps before scaling to the mixer's 0 to 128 range: 0.5 gives 64, and 1.7 gives 128.
int MixerVolume(float volume)
{
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("[audio] no sound output (") + SDL_GetError() + "); playing silence");
        return nullptr;
    }
    // The decoders are optional: a format whose library is missing fails per clip, logged.
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Info(std::string("[audio] no sound output (") + Mix_GetError() + "); playing silence");
        // No device object exists yet to clean up in its destructor, so the steps taken so far are
        // undone here.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice());
}

// The order matters: playback stops before its data is freed, and the data is freed before the
// mixer closes. Null entries stand for files that failed to load.
SdlAudioDevice::~SdlAudioDevice()
{
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (auto& [file, music] : mMusic)
        if (music)
            Mix_FreeMusic(music);
    for (auto& [file, chunk] : mEffects)
        if (chunk)
            Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Music and effects share the set of reported files, so a file is logged once even if it fails as
// both.
void SdlAudioDevice::ReportOnce(const std::string& file, const std::string& what)
{
    if (mReported.insert(file).second)
        Log::Warning("[audio] cannot load " + what + " " + file + ": " + Mix_GetError() + "; it stays silent");
}

Mix_Music* SdlAudioDevice::Music(const AudioClip& clip)
{
    const std::string file = clip.file.string();
    if (auto it = mMusic.find(file); it != mMusic.end())
        return it->second;
    Mix_Music* music = Mix_LoadMUS(file.c_str());
    if (!music)
        ReportOnce(file, "music");
    // A null is stored too, so a broken file is not read again at every play.
    mMusic[file] = music;
    return music;
}

Mix_Chunk* SdlAudioDevice::Effect(const AudioClip& clip)
{
    const std::string file = clip.file.string();
    if (auto it = mEffects.find(file); it != mEffects.end())
        return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk)
        ReportOnce(file, "sound");
    mEffects[file] = chunk;
    return chunk;
}

void SdlAudioDevice::PlayMusic(const AudioClip& clip, bool loop, float volume)
{
    Mix_Music* music = Music(clip);
    if (!music) {
        Mix_HaltMusic(); // the new piece replaces the old one even when it cannot play
        return;
    }
    Mix_VolumeMusic(MixerVolume(volume));
    // For music, -1 repeats until stopped and 1 plays the piece once.
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0)
        ReportOnce(clip.file.string(), "music");
}

void SdlAudioDevice::StopMusic() { Mix_HaltMusic(); }

void SdlAudioDevice::SetMusicVolume(float volume) { Mix_VolumeMusic(MixerVolume(volume)); }

bool SdlAudioDevice::IsMusicPlaying() const { return Mix_PlayingMusic() != 0; }

void SdlAudioDevice::PlayEffect(const AudioClip& clip, float volume)
{
    Mix_Chunk* chunk = Effect(clip);
    if (!chunk)
        return;
    // Channel -1 asks for any free one, and 0 means no repeats.
    int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0 && mChannels < kMostChannels) {
        // Every channel is busy: a burst of effects (a battle) gets more of them.
        mChannels = std::min(kMostChannels, mChannels * 2);
        // Growing the pool leaves the effects already playing untouched; the doubling stops at
        // kMostChannels.
        Mix_AllocateChannels(mChannels);
        channel = Mix_PlayChannel(-1, chunk, 0);
    }
    if (channel < 0) {
        if (!mReportedFullChannels)
            Log::Warning("[audio] every effect channel is busy; further effects are dropped while they are");
        // The flag stays set, so later drops are silent.
        mReportedFullChannels = true;
        return;
    }
    // A channel keeps the volume of its last effect, so it is set anew for each one, once the
    // channel is known.
    Mix_Volume(channel, MixerVolume(volume));
}

// Loaded clips stay cached, so playing them again needs no reload.
void SdlAudioDevice::StopAll()
{
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
}

} // namespace velmora::platform
