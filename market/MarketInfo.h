#pragma once

#include "foundation/PopupManager.h"
#include "platform/Localization.h"

#include <string_view>

namespace velmora {

// How the market's screens tell the player why a tap did nothing: the info dialog with the
// localised text of a term, over the popup root.
inline void ShowMarketInfo(std::string_view term)
{
    PopupManager::Instance()->AddModalInfo(nullptr, platform::Localization::Get(term));
}

} // namespace velmora
