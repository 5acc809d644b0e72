#pragma once

#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <string>

namespace velmora::platform {
class Text;
}

namespace velmora {

class wgHeroEquipInventory;

// What the upgrade tabs of the inventory and pet pages share while they are stand-ins: a
// localised title, the tab's own item grid whose pick they mark, and the activation the page
// switches. A pick marks the item in the grid; picking it again, or another item, takes the
// mark off.
// FIXME: each tab (level-up, enchanting, combining, pet skill-up) replaces its stand-in when
// its own screen is built.
class UpgradeTabStandIn : public platform::Component {
public:
    // The page opened the tab.
    virtual void OnActivate() { mActivated = true; }
    // The page left the tab.
    virtual void OnDeactivate() { mActivated = false; }
    // The grid's item-chosen callback: marks the item, or takes the mark off a second pick.
    void SetItem(const platform::Json& itemInfo);

    void Bind(platform::Binder& b) override;

    platform::Ref<wgHeroEquipInventory> mInventory;
    platform::Ref<platform::Text> txtTitle;
    // Localisation term of the title (template field "titleTerm").
    std::string mTitleTerm;
    // The marked pick, or an empty handle.
    platform::Json mSelected;
    bool mActivated = false;

protected:
    // Shows the title and becomes the grid's item-chosen callback.
    void Awake() override;
};

} // namespace velmora
