#pragma once

#include "platform/Json.h"

#include <filesystem>
#include <memory>
#include <string>
#include <typeinfo>

namespace velmora::platform {

// One file of the resource folder, as Resources::Load found it. Assets are shared and
// never change after loading, except for the typed cache that Resources::Load<T> fills.
struct Asset {
    std::string path;           // the path as asked, without extension ("Prefabs/Shop")
    std::filesystem::path file; // the file that was found
    // "text" (.txt, or JSON without a "kind" text member, or malformed JSON), the "kind"
    // member of a JSON object ("template", "scene", "atlas", ...), "texture" (.png) or
    // "audio" (.ogg, .wav, .mp3).
    std::string kind;
    std::string text; // the file content for .txt and .json files; empty otherwise
    Json json;        // the parsed document for a well-formed .json file; empty otherwise

    // Typed view built once by Resources::Load<T>; which type built it is kept beside it
    // so that a second type asking for the same kind never gets a wrong cast.
    mutable std::shared_ptr<void> typed;
    mutable const std::type_info* typedType = nullptr;
    mutable bool typedFailed = false; // the build failed (and was logged) once already
};

} // namespace velmora::platform
