/*
 * Runs the sound manager against a recording audio device and checks which clips it starts, how
 * loud they are and what it logs. SetUp fills a resource folder with tiny files, installs the
 * device and fetches the manager; the tests then compare the device's entries, split into music
 * and effects, with the expected paths. Effects share one source on the manager's own object,
 * while music plays on a child object whose volume is raised over the frames. The isBGM and isSE
 * switches gate the two kinds, and last_musicid remembers a track for when music is switched on
 * again.
 */
#include "foundation/Common.h"
#include "foundation/GameSoundManager.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/NullAudioDevice.h"
#include "platform/PlayerPrefs.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "ScopedResourceRoot.h"
#include "support/EngineFixture.h"

#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace velmora;
using velmora::platform::NullAudioDevice;
using Music = velmora::GameSoundManager::GameMusic;
using Sound = velmora::GameSoundManager::GameSound;

namespace {

// A resource folder with every music track and the hit variants, a recording audio device,
// and the five scenes registered so a test can stand in any of them.
class GameSoundManagerTest : public velmora::testing::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        for (const char* track : { "Lobby", "Field", "Battle", "Clear" })
            mRoot.Folder().Write(std::string("sounds/") + track + ".ogg", "ogg");
        for (const char* clip : { "click_2", "hit_1", "hit_2", "hit_3", "hit_4" })
            mRoot.Folder().Write(std::string("sounds/") + clip + ".ogg", "ogg");
        // Ownership moves to the audio layer, so mDevice is only a borrowed pointer and must not
        // be used once TearDown has replaced the device.
        auto device = std::make_unique<NullAudioDevice>();
        mDevice = device.get();
        platform::AudioDevice::Set(std::move(device));
        // The loaders are empty because the manager's choice of music depends on the scene's build
        // index, not on its contents.
        for (int index = 0; index <= 4; ++index)
            platform::SceneManager::RegisterScene(index, "Scene" + std::to_string(index), [](platform::Scene&) { });
        sound = GameSoundManager::Instance();
    }
    void TearDown() override
    {
        platform::Time::SetTimeScale(1);
        // The device is removed after the base teardown, so audio objects that go away there still
        // find it installed.
        EngineFixture::TearDown();
        platform::AudioDevice::Set(nullptr);
    }

    // A fatal assertion in a helper leaves only the helper, so a test that calls this carries on
    // after a failed scene change.
    void EnterScene(int index)
    {
        platform::SceneManager::LoadScene(index);
        Frames(1);
        ASSERT_EQ(platform::SceneManager::GetActiveScene()->buildIndex(), index);
    }
    // The music clips started, in order.
    std::vector<std::string> MusicStarted() const
    {
        std::vector<std::string> paths;
        for (const auto& entry : mDevice->Entries())
            if (entry.kind == NullAudioDevice::Entry::Kind::Music)
                paths.push_back(entry.clipPath);
        return paths;
    }
    std::vector<std::string> EffectsPlayed() const
    {
        std::vector<std::string> paths;
        for (const auto& entry : mDevice->Entries())
            if (entry.kind == NullAudioDevice::Entry::Kind::Effect)
                paths.push_back(entry.clipPath);
        return paths;
    }
    // Reads through CurrentMusic() without a null check, so a track must have been requested
    // before this is called.
    float MusicVolume() const
    {
        return sound->CurrentMusic()->GetComponent<platform::AudioSource>()->volume();
    }

    velmora::tests::ScopedResourceRoot mRoot;
    NullAudioDevice* mDevice = nullptr;
    GameSoundManager* sound = nullptr;
};

TEST_F(GameSoundManagerTest, AManagerMadeByTheAccessorCarriesTheEffectsSource)
{
    EXPECT_EQ(sound->gameObject().name(), "_GameSoundManager");
    EXPECT_NE(sound->gameObject().GetComponent<platform::AudioSource>(), nullptr);
    GameSoundManager::PlayButtonSound();
    EXPECT_EQ(EffectsPlayed(), (std::vector<std::string> { "sounds/click_2" }));
}

TEST_F(GameSoundManagerTest, PlayMusicStartsTheTrackLoopingFromSilence)
{
    sound->PlayMusic(Music::bgm_Battle);
    ASSERT_NE(sound->CurrentMusic(), nullptr);
    EXPECT_EQ(sound->CurrentMusic()->name(), "BackgroundMusic");
    EXPECT_EQ(sound->CurrentMusic()->transform().parent(), &sound->transform());
    EXPECT_EQ(MusicStarted(), (std::vector<std::string> { "sounds/Battle" }));
    for (const auto& entry : mDevice->Entries()) {
        if (entry.kind == NullAudioDevice::Entry::Kind::Music) {
            EXPECT_TRUE(entry.loop);
        }
    }
    // No frame has run since PlayMusic, so the fade has not yet raised the volume.
    EXPECT_EQ(MusicVolume(), 0);
    EXPECT_EQ(sound->last_musicid, Music::bgm_Battle);
}

TEST_F(GameSoundManagerTest, MusicOffKeepsTheLastTrackAndPlaysNothing)
{
    sound->PlayMusic(Music::bgm_Lobby);
    sound->SetBGM(false);
    EXPECT_FALSE(sound->CurrentMusic()->activeSelf());
    mDevice->Clear();
    sound->PlayMusic(Music::bgm_Battle);
    EXPECT_TRUE(MusicStarted().empty());
    // The Battle request made while music is off is dropped before it is remembered, so the id is
    // still that of Lobby.
    EXPECT_EQ(sound->last_musicid, Music::bgm_Lobby);
}

struct SwitchOnCase {
    int scene;
    Music last;
    const char* plays; // null: nothing
};

TEST_F(GameSoundManagerTest, SwitchingMusicOnPlaysWhatTheSceneCallsFor)
{
    // Scene 4 plays Field although Battle was last. Scene 0 goes by the remembered id: Clear is
    // played again, and None starts nothing. Scenes 1 and 3 play Lobby, whether Field or Battle
    // was last.
    const SwitchOnCase cases[] = {
        { 4, Music::bgm_Battle, "sounds/Field" },
        { 0, Music::bgm_Clear, "sounds/Clear" },
        { 0, Music::None, nullptr },
        { 1, Music::bgm_Field, "sounds/Lobby" },
        { 3, Music::bgm_Battle, "sounds/Lobby" },
    };
    for (const SwitchOnCase& c : cases) {
        SCOPED_TRACE(c.scene);
        EnterScene(c.scene);
        // Music has to be off first, because switching it on while it is on restarts nothing. The
        // device is cleared last, so that only the final SetBGM(true) can add an entry.
        sound->SetBGM(false);
        sound->last_musicid = c.last;
        mDevice->Clear();
        sound->SetBGM(true);
        EXPECT_EQ(MusicStarted(), c.plays ? std::vector<std::string> { c.plays } : std::vector<std::string> {});
    }
}

TEST_F(GameSoundManagerTest, SwitchingMusicOnWhileOnRestartsNothing)
{
    sound->PlayMusic(Music::bgm_Lobby);
    mDevice->Clear();
    sound->SetBGM(true);
    EXPECT_TRUE(MusicStarted().empty());
    EXPECT_TRUE(sound->CurrentMusic()->activeSelf());
}

TEST_F(GameSoundManagerTest, NoneStopsTheTrackAndKeepsTheLastId)
{
    sound->PlayMusic(Music::bgm_Field);
    // These frames let the fade get under way, so that the zero volume and the ended fade below
    // are the work of None.
    Frames(10);
    sound->PlayMusic(Music::None);
    // The music object is kept and only deactivated, which is why CurrentMusic() can still be read
    // here.
    EXPECT_FALSE(sound->CurrentMusic()->activeSelf());
    EXPECT_EQ(MusicVolume(), 0);
    EXPECT_FALSE(sound->IsFading());
    EXPECT_EQ(sound->last_musicid, Music::bgm_Field);
}

TEST_F(GameSoundManagerTest, FadeInCountsRealTimeAndEndsAtExactlyOne)
{
    // Ten frames of 0.1 make one real second and a volume of 0.35; if the scale of 3 counted, the
    // fade would be about full by then. After 30 frames a steady rate would reach 1.05, so the
    // exact 1.0 shows that the end value is capped.
    platform::Time::SetTimeScale(3);
    sound->PlayMusic(Music::bgm_Battle);
    Frames(10, 0.1); // one real second
    EXPECT_NEAR(MusicVolume(), 0.35f, 1e-4f) << "the battle's time scale does not hurry the fade";
    Frames(20, 0.1);
    EXPECT_EQ(MusicVolume(), 1.0f);
    EXPECT_FALSE(sound->IsFading());
}

TEST_F(GameSoundManagerTest, ASecondTrackFadesFromSilenceAlone)
{
    sound->PlayMusic(Music::bgm_Field);
    Frames(10, 0.1);
    // The first fade is still running here. Were it left alive beside the second, both would raise
    // the volume and one second would give about 0.7 instead of 0.35.
    sound->PlayMusic(Music::bgm_Battle);
    EXPECT_EQ(MusicVolume(), 0);
    Frames(10, 0.1);
    EXPECT_NEAR(MusicVolume(), 0.35f, 1e-4f) << "the first fade adds nothing to the second";
    EXPECT_EQ(MusicStarted(), (std::vector<std::string> { "sounds/Field", "sounds/Battle" }));
}

TEST_F(GameSoundManagerTest, HitVariantsAreTheFourHitClips)
{
    std::set<std::string> heard;
    // The variant is drawn at random, so many plays are needed to hear all four. With an even
    // draw, the chance that a given clip is missed 200 times is 0.75 to the power 200, about
    // 1e-25.
    for (int i = 0; i < 200; ++i)
        sound->PlaySFX(Sound::snd_hit);
    for (const auto& path : EffectsPlayed())
        heard.insert(path);
    EXPECT_EQ(heard, (std::set<std::string> { "sounds/hit_1", "sounds/hit_2", "sounds/hit_3", "sounds/hit_4" }));
    EXPECT_EQ(EffectsPlayed().size(), 200u) << "effects overlap on the one source";
}

TEST_F(GameSoundManagerTest, EffectsOffLoadNothing)
{
    // The congratulations clip does not exist yet. An attempt to load it now would log a warning
    // and cache the miss, and the play after SetSE(true) would then stay silent.
    platform::LogCapture log;
    sound->SetSE(false);
    sound->PlaySFX(Sound::snd_congrats);
    sound->PlaySFX(Sound::snd_click);
    EXPECT_TRUE(EffectsPlayed().empty());
    EXPECT_TRUE(log.Lines().empty()) << "the missing clip was not even looked for";
    // Written now, it is found by the first play once effects are on again.
    mRoot.Folder().Write("sounds/congratulations.ogg", "ogg");
    sound->SetSE(true);
    sound->PlaySFX(Sound::snd_congrats);
    EXPECT_EQ(EffectsPlayed(), (std::vector<std::string> { "sounds/congratulations" }));
}

// The sounds are not in the repository: each missing one is a single warning for the run,
// however often it is tapped and whichever of its variants is drawn.
void ExpectOneWarningEach(const platform::LogCapture& log, std::initializer_list<const char*> lines)
{
    // The total is compared first, so an unexpected extra line fails too; the later checks then
    // need each expected fragment to appear in exactly one warning.
    ASSERT_EQ(log.Lines().size(), lines.size());
    for (const auto& line : log.Lines())
        EXPECT_EQ(line.level, platform::LogLevel::Warning) << line.text;
    for (const char* line : lines)
        EXPECT_EQ(log.Count(line), 1) << line;
}

TEST_F(GameSoundManagerTest, AMissingClipIsReadOnceAndReportedOnce)
{
    platform::LogCapture log;
    // Forty plays in all may leave just two lines. Warnings are counted per sound and not per
    // file, so drawing another missing variant of snd_block adds nothing.
    for (int i = 0; i < 20; ++i) {
        sound->PlaySFX(Sound::snd_upgrade);
        sound->PlaySFX(Sound::snd_block); // four variants, none of them there
    }
    ExpectOneWarningEach(log, { "snd_upgrade is not", "snd_block is not" });
    // Added later, it stays absent: the miss is cached for the run.
    mRoot.Folder().Write("sounds/upgrade.ogg", "ogg");
    sound->PlaySFX(Sound::snd_upgrade);
    EXPECT_TRUE(EffectsPlayed().empty());
    EXPECT_EQ(sound->LoadAudio("sounds/upgrade"), nullptr);
}

TEST_F(GameSoundManagerTest, AMissingTrackIsReportedByName)
{
    platform::LogCapture log;
    // A separate source lets the test see which clip LoadBGM assigns without starting the
    // manager's own music.
    auto* probe = platform::GameObject::Create("Probe")->AddComponent<platform::AudioSource>();
    sound->LoadBGM(Music::bgm_Clear, *probe);
    EXPECT_NE(probe->clip(), nullptr);
    EXPECT_TRUE(log.Lines().empty());
    // Lobby has not been requested in this test yet, so no cached clip hides the removal. It is
    // then loaded twice to show that a repeated miss adds no second warning and leaves the clip
    // null.
    std::filesystem::remove(mRoot.Folder().Path() / "sounds" / "Lobby.ogg");
    sound->LoadBGM(Music::bgm_Lobby, *probe);
    sound->LoadBGM(Music::bgm_Lobby, *probe);
    EXPECT_EQ(probe->clip(), nullptr);
    ExpectOneWarningEach(log, { "Music id bgm_Lobby is null" });
}

TEST_F(GameSoundManagerTest, LoadAudioCachesByPath)
{
    auto first = sound->LoadAudio("sounds/hit_1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(sound->LoadAudio("sounds/hit_1"), first);
    EXPECT_EQ(sound->LoadAudio("sounds/hit_2", true), nullptr) << "there are no asset bundles";
}

TEST_F(GameSoundManagerTest, StartUpPreferencesReachTheSwitches)
{
    // The preferences go to a temporary folder, so the test neither reads nor changes a real
    // preference file.
    velmora::tests::TempFolder prefs;
    platform::PlayerPrefs::SetFile(prefs.Path() / "prefs.json");
    // The switches must be installed before Common::Init, which passes the stored options on
    // through them. Both values are tried, because a switch that is already on would not show that
    // a stored 1 arrives.
    GameSoundManager::InstallSoundSwitches();
    platform::PlayerPrefs::SetInt("vlm_option_0", 0);
    platform::PlayerPrefs::SetInt("vlm_option_1", 0);
    Common::Init();
    EXPECT_FALSE(sound->isBGM);
    EXPECT_FALSE(sound->isSE);
    platform::PlayerPrefs::SetInt("vlm_option_0", 1);
    platform::PlayerPrefs::SetInt("vlm_option_1", 1);
    Common::Init();
    EXPECT_TRUE(sound->isBGM);
    EXPECT_TRUE(sound->isSE);
    // The file is let go before the temporary folder goes out of scope at the end of the test.
    platform::PlayerPrefs::SetFile({});
}

} // namespace
