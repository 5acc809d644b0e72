// The preferences file as it may be found on disk: whatever it holds, the game reads its
// values, and a value stored afterwards is kept and read back from the file.
#include "FuzzSupport.h"

#include "platform/Json.h"
#include "platform/PlayerPrefs.h"

using velmora::platform::Json;
using velmora::platform::PlayerPrefs;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    velmora::fuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text = velmora::fuzz::Text(data, size);
    // A file that cannot be read is set aside beside it: each input starts in an empty folder.
    const std::filesystem::path folder = velmora::fuzz::Scratch() / "prefs";
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path file = folder / "prefs.json";
    velmora::fuzz::WriteFile(file, text);

    PlayerPrefs::SetFile(file);
    const Json::ParseResult parsed = Json::Parse(text);
    for (const std::string& key : parsed.value.Keys()) {
        PlayerPrefs::HasKey(key);
        PlayerPrefs::GetInt(key);
        PlayerPrefs::GetString(key);
    }
    PlayerPrefs::SetString("fuzz.checked", "kept");
    PlayerPrefs::SetFile(file);
    if (PlayerPrefs::GetString("fuzz.checked") != "kept")
        velmora::fuzz::Fail("a value stored after loading the file was not read back from it");
    return 0;
}
