#pragma once

#include "foundation/UIMainBase.h"
#include "platform/Json.h"
#include "platform/Ref.h"
#include "platform/UiGlue.h"

#include <string>
#include <vector>

namespace velmora::platform {
class Button;
class GameObject;
}

namespace velmora {

class UpgradeTab;
class wgHeroEquipInventory;
class wgHeroEquips;

// What the inventory and pet pages share: a row of tabs over panels, each panel one working
// widget with its own item grid. The page switches the tabs, chooses each grid's click mode
// (the first tab's grid equips, the others select for their tab), activates and deactivates
// the tab widgets, and hands the store's inventory to the current tab's grid whenever
// equipment or items change.
//
// The lobby calls OnActivate on every return from a run without an OnDeactivate before, so
// activation drops the page's subscriptions first. Leaving the page keeps the current tab
// and leaves its widget active; only a tab switch deactivates a tab widget.
class ItemPage : public UIMainBase {
public:
    // A tab button: nothing for the current tab; else the button sound, the tab's look and
    // panel, the widget of the tab left deactivated, the new tab's widget activated, and the
    // page redrawn (the panel first, so the grid's own showing runs before it is filled).
    void OnClickTab(int tabIndex);
    // The six equipment and item answers, whatever their "result": the page redraws from
    // the store.
    void OnChangeEquip(const std::string& cmd, const platform::Json& json);
    // Subscribed by nothing: the current tab's grid takes the store's inventory.
    void OnChangeInventory(const std::string& cmd, const platform::Json& json);
    // The current tab's grid takes the store's inventory; a tab without a grid takes none.
    void SetInventory();

    std::vector<platform::Ref<platform::GameObject>> goTabOn;
    std::vector<platform::Ref<platform::GameObject>> goTabOff;
    std::vector<platform::Ref<platform::GameObject>> goPanels;
    int mTabIndex = 0;
    // The tab buttons, by tab.
    std::vector<platform::Ref<platform::Button>> btnTabs;

protected:
    // The paper doll of the first tab; null when the template has none.
    virtual wgHeroEquips* Doll() const = 0;
    // The grid of a tab; null for a tab without one.
    virtual wgHeroEquipInventory* Grid(int tab) const = 0;
    // The working widget of a tab; null for the first tab.
    virtual UpgradeTab* TabWidget(int tab) const = 0;
    // The store's array this page shows.
    virtual platform::Json StoreInventory() const = 0;
    // The doll takes the user's hero in its change-equip mode, then SetInventory.
    void Redraw();
    // What a tab switch does last, after the new widget is active.
    virtual void AfterTabSwitch() { Redraw(); }

    // Activation up to the redraw: the page's subscriptions dropped, the flag set, and with
    // a doll the six answers, the click modes and the redraw. False without a doll.
    bool ActivatePage();
    void BindTabs(platform::Binder& b);
    // Wires the tab buttons and hands each tab widget its grid.
    void Awake() override;
    void OnDestroy() override;
};

} // namespace velmora
