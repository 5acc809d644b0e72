/*
 * Looks up three font files once, at construction, and opens them on demand. Get settles which
 * face to use, looks in mOpen and calls Open only for a new combination of face, boldness and
 * size. The opened fonts belong to this object, so callers must not close them or keep them beyond
 * its life. It has to be destroyed before TTF_Quit.
 */
#include "platform/sdl/SdlFonts.h"

#include "platform/Log.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace velmora::platform {

namespace {

constexpr const char* kRegularFile = "DejaVuSans.ttf";
constexpr const char* kBoldFile = "DejaVuSans-Bold.ttf";
constexpr const char* kFallbackFile = "wqy-microhei.ttc";

} // namespace

SdlFonts::SdlFonts()
    : SdlFonts(DefaultFolders())
{
}

SdlFonts::SdlFonts(std::vector<std::filesystem::path> folders)
{
    mRegular = FindFile(folders, kRegularFile);
    mBold = FindFile(folders, kBoldFile);
    mFallback = FindFile(folders, kFallbackFile);
    // One line per missing file, at start-up: the texts still draw with whatever was found.
    if (!mRegular)
        Log::Warning(std::string("[fonts] ") + kRegularFile
            + " not found in the font folders (install fonts-dejavu-core); texts use the fallback face");
    // Silent when the regular face is missing too, since the warning above already covers that.
    if (!mBold && mRegular)
        Log::Info(std::string("[fonts] ") + kBoldFile + " not found; bold texts are emboldened from the regular face");
    if (!mFallback)
        Log::Warning(std::string("[fonts] ") + kFallbackFile
            + " not found in the font folders (install fonts-wqy-microhei); Chinese and Korean characters may not show");
    if (!mRegular && !mFallback)
        Log::Error("[fonts] no usable font found: texts are not drawn");
}

SdlFonts::~SdlFonts()
{
    // Entries can be null, as Get also stores failed attempts.
    for (auto& [key, font] : mOpen)
        if (font)
            TTF_CloseFont(font);
}

bool SdlFonts::HasFace(Face face) const
{
    return face == Face::Primary ? mRegular.has_value() : mFallback.has_value();
}

TTF_Font* SdlFonts::Get(Face face, int pixelSize, bool bold)
{
    // Clamped before the key is built, so sizes 400 and 1000 share one entry.
    const int size = std::clamp(pixelSize, 1, 400);
    // The else keeps the face from being swapped back: with both files missing it ends as
    // Fallback, and Open returns null.
    if (face == Face::Primary && !mRegular)
        face = Face::Fallback;
    else if (face == Face::Fallback && !mFallback)
        face = Face::Primary;
    const auto key = std::make_tuple(static_cast<int>(face), bold, size);
    if (auto it = mOpen.find(key); it != mOpen.end())
        return it->second;

    TTF_Font* font = nullptr;
    // A real bold file is opened without the synthetic style, which would thicken it a second
    // time.
    if (face == Face::Primary)
        font = bold && mBold ? Open(mBold, false, size) : Open(mRegular, bold, size);
    else
        font = Open(mFallback, bold, size);
    // Failures are stored as well, so a file that cannot be opened is not tried again at this size
    // for each text.
    mOpen[key] = font;
    return font;
}

TTF_Font* SdlFonts::Open(const std::optional<std::filesystem::path>& file, bool synthesizeBold, int size)
{
    if (!file)
        return nullptr;
    // Index 0 picks the first face, which matters for a .ttc file as it can hold several.
    TTF_Font* font = TTF_OpenFontIndex(file->string().c_str(), size, 0);
    if (!font) {
        // The flag is shared by all files and sizes: only the first failure is logged.
        if (!mReportedUnopenable)
            Log::Error("[fonts] cannot open " + file->filename().string() + ": " + TTF_GetError());
        mReportedUnopenable = true;
        return nullptr;
    }
    if (synthesizeBold)
        TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    return font;
}

std::vector<std::filesystem::path> SdlFonts::DefaultFolders()
{
    std::vector<std::filesystem::path> folders;
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome)
        folders.emplace_back(std::filesystem::path(dataHome) / "fonts");
    if (const char* home = std::getenv("HOME"); home && *home) {
        folders.emplace_back(std::filesystem::path(home) / ".local/share/fonts");
        folders.emplace_back(std::filesystem::path(home) / ".fonts");
    }
    folders.emplace_back("/usr/local/share/fonts");
    folders.emplace_back("/usr/share/fonts");
    return folders;
}

std::optional<std::filesystem::path> SdlFonts::FindFile(
    const std::vector<std::filesystem::path>& folders, const std::string& fileName)
{
    namespace fs = std::filesystem;
    // Folder order decides: a copy in the user's folder wins over the system's.
    for (const auto& folder : folders) {
        std::error_code ec;
        // The error_code overloads turn a missing or unreadable folder into a skipped one instead
        // of an exception.
        if (!fs::is_directory(folder, ec))
            continue;
        // The Debian packages put each family in its own folder; other systems nest deeper.
        for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
             !ec && it != end; it.increment(ec)) {
            // The name must match exactly, including case, and a directory of that name does not
            // count.
            if (it->path().filename() == fileName && it->is_regular_file(ec))
                return it->path();
        }
    }
    return std::nullopt;
}

} // namespace velmora::platform
