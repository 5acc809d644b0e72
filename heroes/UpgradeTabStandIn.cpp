/*
 * Keeps one picked item per tab and mirrors it as a check mark in the tab's grid, which reports
 * picks through the callback set in Awake.
 */
#include "heroes/UpgradeTabStandIn.h"

#include "heroes/wgHeroEquipInventory.h"
#include "platform/Binder.h"
#include "platform/Localization.h"
#include "platform/Text.h"
#include "platform/UiGlue.h"

namespace velmora {

using platform::Json;

void UpgradeTabStandIn::Bind(platform::Binder& b)
{
    b.Ref("mInventory", mInventory);
    b.Ref("txtTitle", txtTitle);
    b.Value("titleTerm", mTitleTerm);
}

void UpgradeTabStandIn::Awake()
{
    if (!mTitleTerm.empty())
        platform::SetText(txtTitle, platform::Localization::Get(mTitleTerm));
    // The grid is the tab's own child, so it never calls a tab that is gone.
    if (wgHeroEquipInventory* grid = mInventory.Get())
        grid->SetCallback([this](const Json& itemInfo) { SetItem(itemInfo); });
}

void UpgradeTabStandIn::SetItem(const Json& itemInfo)
{
    wgHeroEquipInventory* grid = mInventory.Get();
    // Compared by "_id", so a second record of the same item still counts as a repeat pick.
    const bool again = mSelected && mSelected["_id"].AsString() == itemInfo["_id"].AsString();
    // The old mark must go before mSelected is overwritten, since mSelected is what names it.
    // Picking A, B, B marks A, moves the mark to B, then leaves none.
    if (grid && mSelected)
        grid->SetCheck(mSelected, false);
    mSelected = again ? Json() : itemInfo;
    if (grid && mSelected)
        grid->SetCheck(mSelected, true);
}

} // namespace velmora
