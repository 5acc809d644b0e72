#pragma once

#include "platform/Asset.h"
#include "platform/Json.h"

#include <memory>
#include <string>
#include <string_view>

namespace velmora::platform {

// A text file (.txt), or a JSON file that names no kind (tables, plain data).
struct TextAsset {
    static constexpr std::string_view kAssetKind = "text";
    // Never refuses: every text asset has a text, and a JSON one its document too.
    static std::shared_ptr<TextAsset> FromAsset(const Asset& asset);

    std::string path;
    std::string text;
    Json json; // empty for a .txt file or a malformed JSON file
};

} // namespace velmora::platform
