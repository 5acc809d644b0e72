#pragma once

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace velmora::platform {

// The system fonts texts are drawn with: DejaVu Sans (regular and bold) for Latin and
// Cyrillic, and a CJK-capable face for Chinese and Korean, each found at run time in the
// usual font folders. A missing file is reported once; texts then draw with what exists.
class SdlFonts {
public:
    enum class Face { Primary, Fallback };

    // Searches the default folders (see DefaultFolders). Needs TTF_Init to have run.
    SdlFonts();
    // Searches only the given folders (tests point it at an empty folder).
    explicit SdlFonts(std::vector<std::filesystem::path> folders);
    ~SdlFonts();
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    // The opened face at a pixel size (clamped to 1..400); nullptr when that face's file was
    // not found or cannot be opened. A missing primary face is stood in for by the fallback
    // and the other way round, so a text draws whenever any face exists.
    TTF_Font* Get(Face face, int pixelSize, bool bold);
    // Whether a file was found for the face (before standing in).
    bool HasFace(Face face) const;

    // The font folders of this machine, most specific first: the user's, then the system's.
    static std::vector<std::filesystem::path> DefaultFolders();
    // The first file of that name under any folder (searched recursively), or nothing.
    static std::optional<std::filesystem::path> FindFile(
        const std::vector<std::filesystem::path>& folders, const std::string& fileName);

private:
    TTF_Font* Open(const std::optional<std::filesystem::path>& file, bool synthesizeBold, int size);

    std::optional<std::filesystem::path> mRegular;
    std::optional<std::filesystem::path> mBold;
    std::optional<std::filesystem::path> mFallback;
    std::map<std::tuple<int, bool, int>, TTF_Font*> mOpen; // (face, bold, size)
    bool mReportedUnopenable = false;
};

} // namespace velmora::platform
