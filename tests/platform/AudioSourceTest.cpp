/*
 * Plays sources through a null device that records each request as an entry, so the tests compare
 * entries instead of sound. Music has one channel that sources take from each other, while
 * one-shots are recorded as separate effects. SetUp installs a new device and a source with a
 * clip; the table tests call it again for each case, so the device and source pointers are good
 * for one case only.
 */
#include "platform/Audio.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/NullAudioDevice.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace velmora::platform;
using Kind = NullAudioDevice::Entry::Kind;

namespace {

std::shared_ptr<AudioClip> Clip(std::string path)
{
    // The name is what follows the last slash: "Sound/hit" gives "hit". Without a slash rfind
    // returns npos, npos + 1 wraps to 0, and the whole path is the name.
    auto clip = std::make_shared<AudioClip>();
    clip->path = std::move(path);
    clip->name = clip->path.substr(clip->path.rfind('/') + 1);
    return clip;
}

// Every test plays through a fresh null device it can read back.
class AudioSourceTest : public velmora::testing::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        auto made = std::make_unique<NullAudioDevice>();
        // The raw pointer is taken before the move, because the unique_ptr is empty afterwards. It
        // is for reading entries only; ownership goes to AudioDevice.
        device = made.get();
        AudioDevice::Set(std::move(made));
        source = MakeSource("Music");
        source->SetClip(Clip("Sound/bgm_town"));
    }
    void TearDown() override
    {
        // Puts the default device back, so later tests do not record into this one. The device
        // member must not be used from here on.
        AudioDevice::Set(nullptr);
        EngineFixture::TearDown();
    }
    static AudioSource* MakeSource(std::string name)
    {
        return GameObject::Create(std::move(name))->AddComponent<AudioSource>();
    }
    size_t CountOf(Kind kind) const
    {
        size_t count = 0;
        for (const auto& entry : device->Entries())
            count += entry.kind == kind;
        return count;
    }

    NullAudioDevice* device = nullptr;
    AudioSource* source = nullptr;
};

} // namespace

TEST_F(AudioSourceTest, PlayStartsMusicWithTheSourcesLoopAndVolume)
{
    source->SetLoop(true);
    source->SetVolume(0.5f);
    source->Play();
    ASSERT_EQ(device->Entries().size(), 1u);
    const auto& entry = device->Entries()[0];
    EXPECT_EQ(entry.kind, Kind::Music);
    EXPECT_EQ(entry.clipPath, "Sound/bgm_town");
    EXPECT_TRUE(entry.loop);
    EXPECT_FLOAT_EQ(entry.volume, 0.5f);
    EXPECT_TRUE(source->isPlaying());

    // The value is out of range on purpose: 2 becomes 1, and the playing music gets the clamped
    // value too.
    source->SetVolume(2);
    EXPECT_FLOAT_EQ(source->volume(), 1) << "volumes are clamped";
    EXPECT_EQ(device->Entries().back().kind, Kind::MusicVolume);
    EXPECT_FLOAT_EQ(device->Entries().back().volume, 1);

    source->Stop();
    EXPECT_EQ(device->Entries().back().kind, Kind::StopMusic);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndTheMusic)
{
    // An effect's volume is the source's volume times the one-shot's scale, capped at 1: 0.8 * 0.5
    // = 0.4, 0.8 * 1 = 0.8 with the default scale, and 0.8 * 4 = 3.2, which becomes 1.
    source->SetVolume(0.8f);
    source->Play();
    auto hit = Clip("Sound/hit");
    source->PlayOneShot(hit, 0.5f);
    source->PlayOneShot(hit);
    source->PlayOneShot(Clip("Sound/coin"), 4);

    ASSERT_EQ(device->Entries().size(), 4u);
    const float volumes[] = { 0.4f, 0.8f, 1.0f };
    const char* paths[] = { "Sound/hit", "Sound/hit", "Sound/coin" };
    for (size_t i = 0; i < 3; ++i) {
        // Entry 0 is the music started by Play, so the effects begin at index 1.
        const auto& entry = device->Entries()[i + 1];
        EXPECT_EQ(entry.kind, Kind::Effect);
        EXPECT_EQ(entry.clipPath, paths[i]);
        EXPECT_FLOAT_EQ(entry.volume, volumes[i]);
    }
    EXPECT_EQ(CountOf(Kind::StopMusic) + CountOf(Kind::StopAll), 0u) << "an effect stops nothing";
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, AMutedSourceIsSilent)
{
    source->SetMute(true);
    // Muted before playing, the source sends the device nothing, unlike the mute during play
    // below, which sends volume 0.
    source->Play();
    source->PlayOneShot(Clip("Sound/hit"));
    EXPECT_TRUE(device->Entries().empty());
    EXPECT_FALSE(source->isPlaying());

    // Muting what plays silences it in place; unmuting brings the volume back.
    source->SetMute(false);
    source->SetVolume(0.6f);
    source->Play();
    source->SetMute(true);
    EXPECT_EQ(device->Entries().back().kind, Kind::MusicVolume);
    EXPECT_FLOAT_EQ(device->Entries().back().volume, 0);
    source->SetVolume(0.9f);
    EXPECT_FLOAT_EQ(device->Entries().back().volume, 0) << "a volume change while muted stays silent";
    source->SetMute(false);
    // Unmuting sends the volume set last, 0.9, and not the 0.6 that was heard before the mute.
    EXPECT_FLOAT_EQ(device->Entries().back().volume, 0.9f);
}

TEST_F(AudioSourceTest, ASecondSourceTakesTheMusicChannel)
{
    AudioSource* battle = MakeSource("Battle");
    battle->SetClip(Clip("Sound/bgm_battle"));
    source->Play();
    battle->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(battle->isPlaying());

    // Emptied so that an entry found afterwards can only come from the Stop below.
    device->Clear();
    source->Stop();
    EXPECT_TRUE(device->Entries().empty()) << "a source that lost the channel stops nothing";
    EXPECT_TRUE(battle->isPlaying());
}

TEST_F(AudioSourceTest, MusicEndsWithItsSource)
{
    // The lambdas capture nothing, so they convert to plain function pointers and get the source
    // as an argument. The last field is the entry kind expected at the end: stopping the device
    // directly records StopAll, the other ways StopMusic.
    struct Case {
        const char* name;
        void (*end)(AudioSource*);
        Kind recorded;
    };
    const Case cases[] = {
        { "object deactivated", [](AudioSource* s) { s->gameObject().SetActive(false); }, Kind::StopMusic },
        { "source disabled", [](AudioSource* s) { s->SetEnabled(false); }, Kind::StopMusic },
        { "source destroyed", [](AudioSource* s) { Destroy(s); }, Kind::StopMusic },
        { "device stopped everything", [](AudioSource*) { AudioDevice::Current().StopAll(); }, Kind::StopAll },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case may have left its source disabled or destroyed, so the engine is
        // emptied and SetUp makes a new device and source.
        Engine::Reset();
        SetUp();
        source->Play();
        c.end(source);
        // A frame passes before the check so that a deferred destroy can take effect. After it the
        // source may be gone, so only the device and a new source are read.
        Frames(1);
        EXPECT_EQ(device->Entries().back().kind, c.recorded);
        AudioSource* next = MakeSource("Next");
        EXPECT_FALSE(next->isPlaying());
    }
}

TEST_F(AudioSourceTest, PlayingNeedsAClipAndAnActiveSource)
{
    struct Case {
        const char* name;
        void (*call)(AudioSource*);
        const char* logged;
    };
    // Each case breaks one condition only: the inactive one-shot passes the source's own valid
    // clip, so the missing clip cannot be what stops it.
    const Case cases[] = {
        { "play without a clip", [](AudioSource* s) { s->SetClip(nullptr); s->Play(); }, "without a clip" },
        { "one-shot without a clip", [](AudioSource* s) { s->PlayOneShot(nullptr); }, "without a clip" },
        { "play while inactive", [](AudioSource* s) { s->gameObject().SetActive(false); s->Play(); }, "inactive" },
        { "one-shot while inactive", [](AudioSource* s) { s->SetEnabled(false); s->PlayOneShot(s->clip()); }, "inactive" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        SetUp();
        // Capturing starts after SetUp, so the expected line has to come from the call itself.
        LogCapture log;
        c.call(source);
        EXPECT_EQ(CountOf(Kind::Music) + CountOf(Kind::Effect), 0u);
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_FALSE(source->isPlaying());
    }
}

TEST(AudioDevice, TheNullDeviceIsTheDefault)
{
    // This test has no fixture, so it selects the default itself and does not depend on which
    // device was set before.
    AudioDevice::Set(nullptr);
    auto* null = dynamic_cast<NullAudioDevice*>(&AudioDevice::Current());
    ASSERT_NE(null, nullptr);
    AudioClip clip;
    clip.path = "Sound/bgm";
    null->PlayMusic(clip, false, 1);
    EXPECT_TRUE(null->IsMusicPlaying()) << "a clip without loop still plays: the null device never learns its length";
    null->StopMusic();
    EXPECT_FALSE(null->IsMusicPlaying());
}
