/*
 * Builds a clip record from a found asset after checking its file extension; the sound data itself
 * is not read here.
 */
#include "platform/AudioClip.h"

#include "platform/Log.h"

namespace velmora::platform {

std::shared_ptr<AudioClip> AudioClip::FromAsset(const Asset& asset)
{
    auto extension = asset.file.extension();
    if (extension != ".ogg" && extension != ".wav" && extension != ".mp3") {
        Log::Error("[AudioClip] " + asset.file.string() + " is not a sound file");
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    auto slash = asset.path.rfind('/');
    // A path without a slash is its own name.
    clip->name = slash == std::string::npos ? asset.path : asset.path.substr(slash + 1);
    clip->path = asset.path;
    clip->file = asset.file;
    return clip;
}

} // namespace velmora::platform
