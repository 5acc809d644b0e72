#pragma once

#include "foundation/UIMainBase.h"
#include "platform/Ref.h"

#include <string_view>
#include <vector>

namespace velmora::platform {
class Button;
class GameObject;
}

namespace velmora {

class wgDungeonField;
class wgMercenaryField;
class wgMercenaryMyInfo;
class wgRanking;
class wgWorldField;
class wgWorldMercenaryList;

// The lobby's world-map page: three tabs, each a panel with two widgets, and nothing of its
// own but the switch between them. Switching deactivates the widgets of the tab left and
// activates those of the tab shown; every request, list and dialog of the world map comes
// from those widgets. The page reopens on the tab shown last, and showing it again refreshes
// that tab.
//
// Template fields: "worldMapInfo.worldField", "worldMapInfo.worldMercenaryList",
// "worldMapMercenary.mercenaryField", "worldMapMercenary.mercenaryMyInfo",
// "worldMapDungeon.dungeonField", "worldMapDungeon.ranking", "goTabOn", "goTabOff", "goPanels",
// "btnTabs".
class UIWorldMap : public UIMainBase {
public:
    // The tabs, in the order of their buttons and panels.
    static constexpr int kWorldTab = 0;
    static constexpr int kMercenaryTab = 1;
    static constexpr int kDungeonTab = 2;
    static constexpr int kTabCount = 3;

    // Each tab's widgets, in the order they are activated, set in the template.
    struct WORLDMAP_INFO {
        platform::Ref<wgWorldField> worldField;
        platform::Ref<wgWorldMercenaryList> worldMercenaryList;
    };
    struct WORLDMAP_MERCENARY {
        platform::Ref<wgMercenaryField> mercenaryField;
        platform::Ref<wgMercenaryMyInfo> mercenaryMyInfo;
    };
    struct WORLDMAP_DUNGEON {
        platform::Ref<wgDungeonField> dungeonField;
        platform::Ref<wgRanking> ranking;
    };

    // Sets the flag and shows the remembered tab again, so that its widgets fetch anew.
    void OnActivate() override;
    // Clears the flag; the tab's widgets keep listening until the next tab change.
    void OnDeactivate() override;
    // A tab button: nothing for the tab shown; otherwise the button sound and ChangeTab.
    void OnClickTab(int tabIndex);
    // Shows the tab's look and panel alone, deactivates the widgets of the tab in mTabIndex
    // (the same tab when called from OnActivate), then activates the new tab's widgets in
    // order. An index without a tab changes nothing.
    void ChangeTab(int tabIndex);

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "UIWorldMap"; }

    WORLDMAP_INFO worldMapInfo;
    WORLDMAP_MERCENARY worldMapMercenary;
    WORLDMAP_DUNGEON worldMapDungeon;
    // Per tab: the button's chosen look, its unchosen look, and the panel.
    std::vector<platform::Ref<platform::GameObject>> goTabOn;
    std::vector<platform::Ref<platform::GameObject>> goTabOff;
    std::vector<platform::Ref<platform::GameObject>> goPanels;
    // The tab shown; kept while the page is hidden.
    int mTabIndex = kWorldTab;
    // The tab buttons, per tab.
    std::vector<platform::Ref<platform::Button>> btnTabs;

protected:
    // Wires the world tab's carousel and mercenary list together, and the tab buttons.
    void Awake() override;
    void OnDestroy() override { mSubscriptions.Reset(); }

private:
    // Activates (on) or deactivates the widgets of a tab.
    void TurnTab(int tabIndex, bool on);
};

} // namespace velmora
