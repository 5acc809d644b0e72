/*
 * Plays looping music on a child object and short effects on this object's own source, so muting
 * or hiding the music leaves the effects alone. Ids become resource paths through the tables
 * below, clips come from a cache keyed by path, and missing ones are reported by name. A new track
 * passes through StopMusic first, which ends the running fade, and then gets a fade of its own.
 * The two switches are checked when a sound is requested, so a request made while its switch is
 * off is dropped, not kept for later.
 */
#include "foundation/GameSoundManager.h"

#include "foundation/Common.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"

#include <array>
#include <exception>

namespace velmora {

namespace {

using platform::AudioSource;
using platform::Log;

// Common::Init switches music and effects from the stored preferences; it reaches this
// manager through hooks installed when the program starts, so that Common needs nothing of
// the sound code.
[[maybe_unused]] const bool kSoundSwitchesInstalled = [] {
    GameSoundManager::InstallSoundSwitches();
    return true;
}();

// With variants above 0 the stem is completed by a number from 1 to that count, so "sounds/hit_"
// with 4 stands for "sounds/hit_1" to "sounds/hit_4". With 0 the stem is already the whole path.
struct SoundRow {
    std::string_view name;
    std::string_view stem;
    int variants;
};

// Indexed by GameSound.
constexpr std::array<SoundRow, 20> kSounds { {
    { "snd_click", "sounds/click_2", 0 },
    { "snd_hit", "sounds/hit_", 4 },
    { "snd_critical", "sounds/cri_1", 0 },
    { "snd_block", "sounds/block_", 4 },
    { "snd_bow", "sounds/bow_", 2 },
    { "snd_buff", "sounds/Buff_", 4 },
    { "snd_claw", "sounds/claw_", 2 },
    { "snd_congrats", "sounds/congratulations", 0 },
    { "snd_debuff", "sounds/Debuff_", 2 },
    { "snd_debuff_hit", "sounds/Debuff_hit_1", 0 },
    { "snd_equip", "sounds/equip_", 5 },
    { "snd_heal", "sounds/heal_", 2 },
    { "snd_magic", "sounds/magic_", 3 },
    { "snd_magic_hit", "sounds/magic_hit_", 2 },
    { "snd_revive", "sounds/Revive_1", 0 },
    { "snd_skill", "sounds/skill_", 2 },
    { "snd_slide", "sounds/slide_", 3 },
    { "snd_swing", "sounds/swing_", 5 },
    { "snd_upgrade", "sounds/upgrade", 0 },
    { "snd_wand", "sounds/wand_1", 0 },
} };

// Indexed by GameMusic.
constexpr std::array<std::string_view, 5> kMusicNames { "None", "bgm_Lobby", "bgm_Field", "bgm_Battle", "bgm_Clear" };
// Must keep the order of GameMusic and the length of kMusicNames, as both are read by the id's
// value.
constexpr std::array<std::string_view, 5> kMusicPaths { "", "sounds/Lobby", "sounds/Field", "sounds/Battle", "sounds/Clear" };

const SoundRow* RowOf(GameSoundManager::GameSound soundid)
{
    // A negative id turns into a huge unsigned index, so the one comparison with the size rejects
    // ids on both sides of the table.
    auto index = static_cast<size_t>(soundid);
    return index < kSounds.size() ? &kSounds[index] : nullptr;
}

} // namespace

std::string GameSoundManager::MusicPath(GameMusic musicid)
{
    auto index = static_cast<size_t>(musicid);
    return index < kMusicPaths.size() ? std::string(kMusicPaths[index]) : std::string();
}

GameSoundManager::SoundClip GameSoundManager::SoundPath(GameSound soundid)
{
    const SoundRow* row = RowOf(soundid);
    return row ? SoundClip { row->stem, row->variants } : SoundClip {};
}

std::string_view GameSoundManager::MusicName(GameMusic musicid)
{
    auto index = static_cast<size_t>(musicid);
    return index < kMusicNames.size() ? kMusicNames[index] : std::string_view("unknown");
}

std::string_view GameSoundManager::SoundName(GameSound soundid)
{
    const SoundRow* row = RowOf(soundid);
    return row ? row->name : std::string_view("unknown");
}

void GameSoundManager::InstallSoundSwitches()
{
    // The instance is looked up when a switch is thrown, not here, so installing the hooks at
    // program start makes no manager.
    Common::SetSoundSwitches([](bool on) { Instance()->SetBGM(on); }, [](bool on) { Instance()->SetSE(on); });
}

void GameSoundManager::OnMadeByAccessor()
{
    gameObject().AddComponent<AudioSource>();
}

void GameSoundManager::Start()
{
    mAc = gameObject().GetComponent<AudioSource>();
}

AudioSource* GameSoundManager::EffectsSource()
{
    // Covers an effect asked for before Start as well as a source that has gone since it was
    // remembered.
    if (!mAc)
        mAc = gameObject().GetComponent<AudioSource>();
    return mAc.Get();
}

std::shared_ptr<platform::AudioClip> GameSoundManager::LoadAudio(const std::string& source, bool assetbundle)
{
    // A stored null counts as found too, so a missing clip costs one lookup in the resources. Each
    // variant has its own path and therefore its own entry.
    if (auto found = mAudioData.find(source); found != mAudioData.end())
        return found->second;
    std::shared_ptr<platform::AudioClip> clip;
    // The repository ships no sounds: a clip that is not there is this manager's one warning,
    // not a second line from the resource loader.
    if (!assetbundle && platform::Resources::Exists(source))
        clip = platform::Resources::Load<platform::AudioClip>(source);
    mAudioData.emplace(source, clip);
    return clip;
}

void GameSoundManager::LoadBGM(GameMusic musicid, AudioSource& ac)
{
    // Any id outside this range keeps the clip already in the source, and the check below then
    // looks at that older clip.
    if (musicid >= GameMusic::bgm_Lobby && musicid <= GameMusic::bgm_Clear)
        ac.SetClip(LoadAudio(MusicPath(musicid)));
    if (!ac.clip()) {
        const std::string name(MusicName(musicid));
        if (mReported.insert(name).second)
            Log::Warning("Music id " + name + " is null");
    }
}

void GameSoundManager::PlayMusic(GameMusic musicid, float /*volumeRate*/)
{
    if (!isBGM)
        return;
    try {
        // Stopping comes before the test for None, so that None silences the current track. It
        // also ends the old fade, which would otherwise go on raising the volume of the same
        // source.
        StopMusic();
        if (musicid == GameMusic::None)
            return;
        // True before the first track and again if the music object has been destroyed; otherwise
        // one object serves every track.
        if (!mCurrentMusic) {
            auto* music = platform::GameObject::Create("BackgroundMusic", &transform());
            music->AddComponent<AudioSource>();
            mCurrentMusic = music;
        }
        auto* source = mCurrentMusic->GetComponent<AudioSource>();
        if (!source)
            source = mCurrentMusic->AddComponent<AudioSource>();
        source->SetLoop(true);
        LoadBGM(musicid, *source);
        // Recorded even when the clip is missing, but not for None or while music is off, since
        // both return earlier.
        last_musicid = musicid;
        source->SetVolume(0);
        // StopMusic left the object inactive, so it is shown again before Play.
        mCurrentMusic->SetActive(true);
        if (source->clip())
            source->Play();
        mFade = StartSequence(FadeIn());
    } catch (const std::exception& error) {
        Log::Error(std::string("[GameSoundManager::PlayMusic] ") + error.what());
    }
}

platform::Sequence GameSoundManager::FadeIn()
{
    // Real time, so the battle's faster time scales do not hurry the music.
    for (;;) {
        // Waits before the first step, so the volume PlayMusic set to 0 holds for the rest of that
        // frame. The object and its source are looked up again after each wait, because either may
        // be gone by then.
        co_await platform::NextFrame();
        platform::GameObject* music = mCurrentMusic.Get();
        auto* source = music ? music->GetComponent<AudioSource>() : nullptr;
        if (!source)
            co_return;
        // A frame of 0.02 s adds 0.35 * 0.02 = 0.007; the step that would reach or pass 1 is
        // clamped to exactly 1 and ends the fade.
        float volume = source->volume() + kFadeInRate * platform::Time::unscaledDeltaTime();
        if (volume >= 1.0f) {
            source->SetVolume(1.0f);
            co_return;
        }
        source->SetVolume(volume);
    }
}

void GameSoundManager::StopMusic()
{
    // The fade ends first, so no later step can lift the volume again after it is set to 0.
    mFade.Stop();
    if (platform::GameObject* music = mCurrentMusic.Get()) {
        if (auto* source = music->GetComponent<AudioSource>())
            source->SetVolume(0);
        music->SetActive(false);
    }
}

void GameSoundManager::SetBGM(bool bBGM)
{
    // Setting the same value again does nothing, so a repeated "on" does not restart the track
    // from silence.
    if (bBGM == isBGM)
        return;
    // Must be stored before PlayMusic is called below, which returns at once while isBGM is false.
    isBGM = bBGM;
    if (!bBGM) {
        StopMusic();
        return;
    }
    platform::Scene* scene = platform::SceneManager::GetActiveScene();
    // 0 is the splash scene and 4 the battle, as in GameSceneManager::SCENE_IDX. No active scene
    // gives -1 and falls through to the lobby track. In the splash scene with nothing played yet,
    // last_musicid is None and the call only stops.
    int buildIndex = scene ? scene->buildIndex() : -1;
    if (buildIndex == 0)
        PlayMusic(last_musicid);
    else if (buildIndex == 4)
        PlayMusic(GameMusic::bgm_Field);
    else
        PlayMusic(GameMusic::bgm_Lobby);
}

void GameSoundManager::SetSE(bool bSE)
{
    isSE = bSE;
}

void GameSoundManager::PlaySFX(GameSound soundid, float pitch, float /*volumeRatio*/, bool /*isAudioSelfDestory*/)
{
    if (!isSE)
        return;
    try {
        AudioSource* source = EffectsSource();
        if (!source) {
            Log::Error("[GameSoundManager] no effects source on " + gameObject().name());
            return;
        }
        const SoundRow* row = RowOf(soundid);
        std::string path;
        if (row) {
            path = std::string(row->stem);
            if (row->variants > 0) {
                // Both ends are included, matching file numbers that start at 1.
                std::uniform_int_distribution<int> pick(1, row->variants);
                path += std::to_string(pick(mVariantRandom));
            }
        }
        // An id outside the table clears the clip, so the effect played before is not repeated in
        // its place.
        source->SetClip(row ? LoadAudio(path) : nullptr);
        if (!source->clip()) {
            // Once per effect, whichever of its variants was drawn: a missing clip is expected
            // where the sounds are not installed, and a tap must not add a line each time.
            const std::string name(SoundName(soundid));
            if (mReported.insert(name).second)
                Log::Warning(name + " is not");
            return;
        }
        // FIXME: the audio device has no pitch control; callers pass 1 everywhere.
        (void)pitch;
        source->SetVolume(1.0f);
        source->PlayOneShot(source->clip());
    } catch (const std::exception& error) {
        Log::Error(std::string("[GameSoundManager::PlaySFX] ") + error.what());
    }
}

void GameSoundManager::PlayButtonSound()
{
    Instance()->PlaySFX(GameSound::snd_click, 1, 0, false);
}

} // namespace velmora
