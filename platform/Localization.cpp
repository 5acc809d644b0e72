#include "platform/Localization.h"

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/TextAsset.h"

#include <mutex>
#include <set>
#include <unordered_map>
#include <utility>

namespace velmora::platform {

namespace {

struct LocalizationState {
    std::mutex mutex;
    std::string name = "English";
    std::string code = "en";
    bool loaded = false;
    bool tableMissing = false;
    std::unordered_map<std::string, std::string> table;
    // (code, term) pairs already reported, so a missing term is logged once, not per frame.
    std::set<std::pair<std::string, std::string>, std::less<>> reported;
    std::set<std::string, std::less<>> reportedTables;
};

LocalizationState& State()
{
    static LocalizationState state;
    return state;
}

// A code becomes part of a resource path: letters, digits and "-" only ("zh-CN").
bool IsValidCode(std::string_view code)
{
    if (code.empty())
        return false;
    for (char c : code) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        if (!ok)
            return false;
    }
    return true;
}

void LoadTable(LocalizationState& state)
{
    state.loaded = true;
    state.table.clear();
    state.tableMissing = true;
    auto reportOnce = [&](const std::string& why) {
        if (state.reportedTables.insert(state.code).second)
            Log::Error("[Localization] " + why + "; terms show as themselves");
    };
    if (!IsValidCode(state.code)) {
        reportOnce("language code \"" + state.code + "\" is not a table name");
        return;
    }
    auto asset = Resources::Load<TextAsset>("Localization/" + state.code);
    if (!asset || !asset->json.IsObject()) {
        reportOnce("no table Localization/" + state.code + ".json (a JSON object of term: text)");
        return;
    }
    state.tableMissing = false;
    for (auto& [term, text] : asset->json.Members()) {
        if (auto value = text.GetString())
            state.table.emplace(term, *value);
        else
            Log::Warning("[Localization] Localization/" + state.code + ": \"" + term + "\" is not a text; ignored");
    }
}

} // namespace

void Localization::SetLanguage(std::string_view name, std::string_view code)
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.name = std::string(name);
    state.code = std::string(code);
    state.loaded = false;
    state.table.clear();
}

std::string Localization::CurrentLanguage()
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.name;
}

std::string Localization::CurrentCode()
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.code;
}

std::string Localization::Get(std::string_view term)
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    if (!state.loaded)
        LoadTable(state);
    std::string key(term);
    if (auto found = state.table.find(key); found != state.table.end())
        return found->second;
    // A missing table was reported already; only terms of a loaded table are reported.
    if (!state.tableMissing && state.reported.emplace(state.code, key).second)
        Log::Warning("[Localization] no \"" + key + "\" in Localization/" + state.code);
    return key;
}

void Localization::Reset()
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.name = "English";
    state.code = "en";
    state.loaded = false;
    state.table.clear();
    state.reported.clear();
    state.reportedTables.clear();
}

} // namespace velmora::platform
