/*
 * Runs a page of tabs whose grids and paper doll are redrawn from the store. ActivatePage
 * subscribes to the equipment answers and sets the grids' click modes, and each answer then leads
 * to Redraw. Only the current tab's grid is filled, so mTabIndex decides where the inventory goes,
 * and a tab switch has to update it before the new grid can be filled.
 */
#include "heroes/ItemPage.h"

#include "foundation/DataManager.h"
#include "foundation/GameSoundManager.h"
#include "heroes/UpgradeTab.h"
#include "heroes/wgHeroEquipInventory.h"
#include "heroes/wgHeroEquips.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/GameObject.h"

namespace velmora {

using platform::Json;

namespace {

// The answers after which the page redraws from the store.
constexpr std::string_view kChangePaths[] = {
    "/hero/equip", "/hero/unequip", "/hero/unequipPet", "/item/levelup", "/item/enchant", "/item/combine",
};

} // namespace

void ItemPage::BindTabs(platform::Binder& b)
{
    b.RefList("goTabOn", goTabOn);
    b.RefList("goTabOff", goTabOff);
    b.RefList("goPanels", goPanels);
    b.RefList("btnTabs", btnTabs);
}

void ItemPage::Awake()
{
    platform::OnClickEach(btnTabs, [this](int tab) { OnClickTab(tab); });
    for (int tab = 0; tab < static_cast<int>(goPanels.size()); ++tab)
        if (UpgradeTab* widget = TabWidget(tab))
            widget->AttachGrid(Grid(tab));
}

void ItemPage::OnDestroy()
{
    // The listeners were registered with this page's pointer, so they go when the page does.
    mSubscriptions.Reset();
}

bool ItemPage::ActivatePage()
{
    // Again after every run, without a deactivation between.
    mSubscriptions.Reset();
    mActivation = true;
    // The activation flag is already set here, but nothing is subscribed and no grid has a click
    // mode; the false result tells the caller so.
    if (!Doll())
        return false;
    for (std::string_view path : kChangePaths)
        mSubscriptions.Listen(path, this, &ItemPage::OnChangeEquip);
    for (int tab = 0; tab < static_cast<int>(goPanels.size()); ++tab) {
        if (wgHeroEquipInventory* grid = Grid(tab)) {
            if (tab == 0)
                grid->SetSlotCallbackEquip();
            else
                grid->SetSlotCallbackSelectItem();
        }
    }
    // The answers only announce later changes, so the first drawing has to be made here.
    Redraw();
    return true;
}

void ItemPage::Redraw()
{
    if (wgHeroEquips* doll = Doll())
        doll->SetHeroInfo(DataManager::Instance()->UserInfo["hero"], true);
    // The other tabs' grids stay as they were; by default each is filled when its tab is opened,
    // through AfterTabSwitch.
    SetInventory();
}

void ItemPage::SetInventory()
{
    if (wgHeroEquipInventory* grid = Grid(mTabIndex))
        grid->SetInventory(StoreInventory());
}

void ItemPage::OnClickTab(int tabIndex)
{
    if (tabIndex == mTabIndex)
        return;
    GameSoundManager::PlayButtonSound();
    platform::TabStrip(goTabOn, goTabOff, goPanels).Show(tabIndex);
    // The index still names the old tab here. Moving it first would deactivate the widget about to
    // open and leave the old one active.
    if (UpgradeTab* leaving = TabWidget(mTabIndex))
        leaving->OnDeactivate();
    mTabIndex = tabIndex;
    if (UpgradeTab* opening = TabWidget(mTabIndex))
        opening->OnActivate();
    AfterTabSwitch();
}

void ItemPage::OnChangeEquip(const std::string&, const Json&)
{
    // The answer's content is not read: whatever it says, the page shows what the store holds now.
    Redraw();
}

void ItemPage::OnChangeInventory(const std::string&, const Json&)
{
    SetInventory();
}

} // namespace velmora
