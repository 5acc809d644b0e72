#include "platform/Audio.h"

#include "platform/NullAudioDevice.h"

namespace velmora::platform {

namespace {

std::unique_ptr<AudioDevice>& Installed()
{
    static std::unique_ptr<AudioDevice> device = std::make_unique<NullAudioDevice>();
    return device;
}

} // namespace

void AudioDevice::Set(std::unique_ptr<AudioDevice> device)
{
    // The old device goes first so that a backend can release its mixer before the next opens one.
    Installed().reset();
    Installed() = device ? std::move(device) : std::make_unique<NullAudioDevice>();
}

AudioDevice& AudioDevice::Current() { return *Installed(); }

} // namespace velmora::platform
