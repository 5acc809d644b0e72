#pragma once

#include "platform/Asset.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace velmora::platform {

// A sound file; the audio backend decodes and plays it.
struct AudioClip {
    static constexpr std::string_view kAssetKind = "audio";
    // nullptr (logged) unless the asset is an .ogg, .wav or .mp3 file.
    static std::shared_ptr<AudioClip> FromAsset(const Asset& asset);

    std::string name; // the last segment of the path ("Sound/click" -> "click")
    std::string path;
    std::filesystem::path file;
};

} // namespace velmora::platform
