#pragma once

#include <string>
#include <string_view>

namespace velmora::platform {

// Terms shown in the player's language. Each language has one table in the resource
// folder, Localization/<code>.json = {"term": "text", ...}, loaded on first use. A term
// missing from the table shows as itself (reported once per term and language); a missing
// table is reported once and every term shows as itself. English ("en") until the game
// chooses another language.
class Localization {
public:
    // Chooses the language by its display name and table code ("Korean", "ko") and loads
    // its table again on the next Get.
    static void SetLanguage(std::string_view name, std::string_view code);
    // The display name given to SetLanguage ("English" by default).
    static std::string CurrentLanguage();
    // The table code given to SetLanguage ("en" by default).
    static std::string CurrentCode();
    // The text of term in the current language, or the term itself when it has none.
    static std::string Get(std::string_view term);
    // Back to English with no table loaded and nothing reported yet (a new resource root,
    // tests).
    static void Reset();
};

} // namespace velmora::platform
