/*
 * Drives the SDL sound device with small files written to a temporary folder and checks the
 * outcome through SDL_mixer's own queries and the log. The fixture selects the headless drivers
 * before opening the device, and prepares one playable clip, one whose file does not exist and one
 * whose content is no real WAV. Opening without a usable driver is tested outside the fixture,
 * whose SetUp needs a device.
 */
#include "SdlTestSupport.h"

#include "platform/AudioClip.h"
#include "platform/Log.h"
#include "platform/TempFolder.h"
#include "platform/sdl/SdlAudioDevice.h"

#include <cstdint>
#include <string>

namespace velmora::tests {
namespace {

using platform::AudioClip;
using platform::SdlAudioDevice;

// A mono 16-bit PCM WAV file of silence, long enough to still play while a test looks.
std::string SilentWav(int seconds)
{
    // Five seconds make 110250 samples of two bytes, 220500 bytes of data.
    const uint32_t rate = 22050, samples = rate * seconds, dataBytes = samples * 2;
    std::string out;
    // WAV numbers are little-endian; shifting the bytes out one by one gives that order on any
    // host.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto u16 = [&](uint16_t v) {
        out += static_cast<char>(v & 0xFF);
        out += static_cast<char>(v >> 8);
    };
    out += "RIFF";
    // The size of all that follows this field: 4 bytes for "WAVE", 24 for the format chunk, 8 for
    // the data header, then the samples.
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(rate);
    // Bytes per second, then bytes per sample frame and bits per sample; all three must agree with
    // mono 16-bit.
    u32(rate * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(dataBytes);
    out.append(dataBytes, '\0');
    return out;
}

class SdlAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseHeadlessDrivers();
        mClip.name = "theme";
        mClip.file = mFolder.Write("theme.wav", SilentWav(5));
        mMissing.name = "gone";
        mMissing.file = mFolder.Path() / "gone.ogg";
        mBroken.name = "broken";
        mBroken.file = mFolder.Write("broken.wav", "RIFF not really");
        mDevice = SdlAudioDevice::Open();
        ASSERT_NE(mDevice, nullptr);
    }

    TempFolder mFolder;
    AudioClip mClip, mMissing, mBroken;
    std::unique_ptr<SdlAudioDevice> mDevice;
};

TEST_F(SdlAudioDeviceTest, MusicPlaysWithItsVolumeUntilStopped)
{
    mDevice->PlayMusic(mClip, true, 0.5f);
    EXPECT_TRUE(mDevice->IsMusicPlaying());
    // Passing -1 reads the volume without changing it.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    mDevice->SetMusicVolume(2.0f); // clamped
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    mDevice->StopMusic();
    EXPECT_FALSE(mDevice->IsMusicPlaying());
}

TEST_F(SdlAudioDeviceTest, EffectsOverlapAndStopAllSilencesEverything)
{
    mDevice->PlayMusic(mClip, false, 1);
    for (int i = 0; i < SdlAudioDevice::kChannels + 4; ++i)
        mDevice->PlayEffect(mClip, 0.25f);
    // More effects than the first channels: the mixer grew instead of dropping them.
    EXPECT_EQ(Mix_Playing(-1), SdlAudioDevice::kChannels + 4);
    mDevice->StopAll();
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_FALSE(mDevice->IsMusicPlaying());
}

TEST_F(SdlAudioDeviceTest, UnloadableClipsAreReportedOnceAndStaySilent)
{
    platform::LogCapture log;
    mDevice->PlayMusic(mClip, true, 1);
    for (int i = 0; i < 3; ++i) {
        mDevice->PlayMusic(mMissing, true, 1);
        mDevice->PlayEffect(mBroken, 1);
    }
    EXPECT_FALSE(mDevice->IsMusicPlaying()); // the new piece replaced the old one
    EXPECT_EQ(Mix_Playing(-1), 0);
    // Three attempts leave one line per file.
    EXPECT_EQ(log.Count("gone.ogg"), 1);
    EXPECT_EQ(log.Count("broken.wav"), 1);
}

TEST(SdlAudioDeviceOpen, NoSoundOutputLeavesTheNullDevice)
{
    SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    platform::LogCapture log;
    auto device = SdlAudioDevice::Open();
    // The environment is shared by the whole process, so the headless drivers are restored before
    // anything is checked.
    UseHeadlessDrivers();
    EXPECT_EQ(device, nullptr);
    EXPECT_EQ(log.Count("no sound output"), 1);
}

} // namespace
} // namespace velmora::tests
