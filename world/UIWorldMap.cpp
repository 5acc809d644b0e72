#include "world/UIWorldMap.h"

#include "foundation/GameSoundManager.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/UiGlue.h"
#include "world/wgDungeonField.h"
#include "world/wgMercenaryField.h"
#include "world/wgMercenaryMyInfo.h"
#include "world/wgRanking.h"
#include "world/wgWorldField.h"
#include "world/wgWorldMercenaryList.h"

namespace velmora {

VELMORA_REGISTER_COMPONENT(UIWorldMap)

namespace {

// Activates or deactivates one widget of a tab; nothing when it is gone.
template<class Widget>
void Turn(const platform::Ref<Widget>& widget, bool on)
{
    if (Widget* live = widget.Get()) {
        if (on)
            live->OnActivate();
        else
            live->OnDeactivate();
    }
}

} // namespace

void UIWorldMap::Bind(platform::Binder& b)
{
    b.Ref("worldMapInfo.worldField", worldMapInfo.worldField);
    b.Ref("worldMapInfo.worldMercenaryList", worldMapInfo.worldMercenaryList);
    b.Ref("worldMapMercenary.mercenaryField", worldMapMercenary.mercenaryField);
    b.Ref("worldMapMercenary.mercenaryMyInfo", worldMapMercenary.mercenaryMyInfo);
    b.Ref("worldMapDungeon.dungeonField", worldMapDungeon.dungeonField);
    b.Ref("worldMapDungeon.ranking", worldMapDungeon.ranking);
    b.RefList("goTabOn", goTabOn);
    b.RefList("goTabOff", goTabOff);
    b.RefList("goPanels", goPanels);
    b.RefList("btnTabs", btnTabs);
}

void UIWorldMap::Awake()
{
    platform::OnClickEach(btnTabs, [this](int tab) { OnClickTab(tab); });

    // The list's checks go to the carousel's party, and the carousel tells the list whether
    // the field shown is open and whether it is changing field. The widgets are the page's
    // children, so they are reached through their handles.
    wgWorldMercenaryList* list = worldMapInfo.worldMercenaryList.Get();
    wgWorldField* field = worldMapInfo.worldField.Get();
    if (!list || !field)
        return;
    list->SetHeroInfoCB([field = worldMapInfo.worldField](const platform::Json& hero) {
        if (wgWorldField* carousel = field.Get())
            carousel->SetMercenary(hero);
    });
    list->SetFieldMoveCB([field = worldMapInfo.worldField] {
        const wgWorldField* carousel = field.Get();
        return carousel && carousel->IsFieldMoving();
    });
    field->SetActivePartyCB([list = worldMapInfo.worldMercenaryList](bool bActiveField) {
        if (wgWorldMercenaryList* mercenaries = list.Get())
            mercenaries->SetActiveParty(bActiveField);
    });
}

void UIWorldMap::OnActivate()
{
    mActivation = true;
    ChangeTab(mTabIndex);
}

void UIWorldMap::OnDeactivate() { mActivation = false; }

void UIWorldMap::OnClickTab(int tabIndex)
{
    if (tabIndex == mTabIndex)
        return;
    GameSoundManager::PlayButtonSound();
    ChangeTab(tabIndex);
}

void UIWorldMap::ChangeTab(int tabIndex)
{
    if (tabIndex < 0 || tabIndex >= kTabCount) {
        platform::Log::Warning("[UIWorldMap] there is no tab " + std::to_string(tabIndex));
        return;
    }
    platform::TabStrip(goTabOn, goTabOff, goPanels).Show(tabIndex);
    TurnTab(mTabIndex, false);
    mTabIndex = tabIndex;
    TurnTab(tabIndex, true);
}

void UIWorldMap::TurnTab(int tabIndex, bool on)
{
    // In the order of the tab's widgets: the carousels first, each through its own activation.
    // On the world tab the carousel so subscribes to the field answer before the list, and on
    // each answer tells the list whether the field is open before the list builds its cards.
    switch (tabIndex) {
    case kWorldTab:
        Turn(worldMapInfo.worldField, on);
        Turn(worldMapInfo.worldMercenaryList, on);
        break;
    case kMercenaryTab:
        Turn(worldMapMercenary.mercenaryField, on);
        Turn(worldMapMercenary.mercenaryMyInfo, on);
        break;
    case kDungeonTab:
        // The league panel's request fills the ranking list too.
        Turn(worldMapDungeon.dungeonField, on);
        Turn(worldMapDungeon.ranking, on);
        break;
    default: break;
    }
}

} // namespace velmora
