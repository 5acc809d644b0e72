#pragma once

#include "foundation/Singleton.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <string_view>

namespace velmora::platform {
class AudioSource;
class GameObject;
struct AudioClip;
}

namespace velmora {

// Plays one looping music track at a time, fading it in, and any number of overlapping
// short effects on one shared effects source. Music and effects each have a switch, set
// from the stored preferences at start-up (Common::Init reaches SetBGM and SetSE) and by the
// settings page. Every clip is read from the resource folder once and cached, a missing one
// included.
//
// Found in the loaded scenes or made on first use ("_GameSoundManager", kept across loads);
// a manager made by the accessor also gets the effects source.
class GameSoundManager : public FindOrCreateSingleton<GameSoundManager> {
public:
    static constexpr std::string_view kClassName = "GameSoundManager";

    enum class GameMusic : int32_t { None = 0, bgm_Lobby = 1, bgm_Field = 2, bgm_Battle = 3, bgm_Clear = 4 };
    enum class GameSound : int32_t {
        snd_click = 0,
        snd_hit = 1,
        snd_critical = 2,
        snd_block = 3,
        snd_bow = 4,
        snd_buff = 5,
        snd_claw = 6,
        snd_congrats = 7,
        snd_debuff = 8,
        snd_debuff_hit = 9,
        snd_equip = 10,
        snd_heal = 11,
        snd_magic = 12,
        snd_magic_hit = 13,
        snd_revive = 14,
        snd_skill = 15,
        snd_slide = 16,
        snd_swing = 17,
        snd_upgrade = 18,
        snd_wand = 19,
    };

    // Volume the fade-in adds per real second, from silence to full in about 2.9 s.
    static constexpr float kFadeInRate = 0.35f;

    // Starts a track from silence, fading it in on real time; nothing while music is off.
    // None stops the current track and keeps last_musicid. volumeRate has no effect.
    void PlayMusic(GameMusic musicid, float volumeRate = 1);
    // Mutes and hides the music object and ends a fade-in still running.
    void StopMusic();
    // Music on or off; switching it on restarts the track the active scene calls for.
    void SetBGM(bool bBGM);
    // Effects on or off; effects already sounding are not stopped.
    void SetSE(bool bSE);
    // Plays one effect over whatever sounds; a sound with variants draws one of them.
    // volumeRatio and isAudioSelfDestory have no effect. Nothing while effects are off.
    void PlaySFX(GameSound soundid, float pitch = 1, float volumeRatio = 0, bool isAudioSelfDestory = false);
    // The click of every button, on the instance.
    static void PlayButtonSound();
    // Connects Common::Init's sound switches to SetBGM and SetSE of the instance; done once
    // when the program starts.
    static void InstallSoundSwitches();

    // The clip at `source`, read once: a path that found nothing stays absent for the run.
    // With assetbundle true nothing is read (there are no bundles) and none is cached.
    std::shared_ptr<platform::AudioClip> LoadAudio(const std::string& source, bool assetbundle = false);
    // Puts the track of `musicid` into `ac` (ids 1 to 4; another id leaves it as it was);
    // logs "Music id <name> is null" when `ac` then has no clip.
    void LoadBGM(GameMusic musicid, platform::AudioSource& ac);

    // The resource path of a track; empty for None and unknown ids.
    static std::string MusicPath(GameMusic musicid);
    // The path stem of an effect and its number of variants (0: one clip, no number).
    struct SoundClip {
        std::string_view stem;
        int variants = 0;
    };
    static SoundClip SoundPath(GameSound soundid);
    // The names the game writes in its log lines ("bgm_Field", "snd_hit").
    static std::string_view MusicName(GameMusic musicid);
    static std::string_view SoundName(GameSound soundid);

    bool isBGM = true;
    bool isSE = true;
    GameMusic last_musicid = GameMusic::None;

    // The music object "BackgroundMusic", or null before the first track.
    platform::GameObject* CurrentMusic() const { return mCurrentMusic.Get(); }
    // Whether a fade-in is under way.
    bool IsFading() const { return mFade.IsRunning(); }

protected:
    void OnMadeByAccessor() override;
    void Start() override;

private:
    platform::Sequence FadeIn();
    // The effects source: the one taken at Start, or this object's when Start has not run yet.
    platform::AudioSource* EffectsSource();

    platform::Ref<platform::GameObject> mCurrentMusic;
    platform::Ref<platform::AudioSource> mAc;
    platform::SequenceHandle mFade;
    std::map<std::string, std::shared_ptr<platform::AudioClip>, std::less<>> mAudioData;
    // Music and effect names already reported as missing, so a silent one writes one line per run.
    std::set<std::string, std::less<>> mReported;
    // Variants are drawn from a source of their own, so sound settings never shift the
    // battle's random numbers.
    std::mt19937 mVariantRandom { std::random_device {}() };
};

} // namespace velmora
