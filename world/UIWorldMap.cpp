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
    DeactivateTab(mTabIndex);
    mTabIndex = tabIndex;
    ActivateTab(tabIndex);
}

void UIWorldMap::DeactivateTab(int tabIndex)
{
    switch (tabIndex) {
    case kWorldTab:
        if (wgWorldField* field = worldMapInfo.worldField.Get())
            field->OnDeactivate();
        if (wgWorldMercenaryList* list = worldMapInfo.worldMercenaryList.Get())
            list->OnDeactivate();
        break;
    case kMercenaryTab:
        // The registration carousel stops as the world carousel does.
        if (wgWorldField* field = worldMapMercenary.mercenaryField.Get())
            field->OnDeactivate();
        if (wgMercenaryMyInfo* myInfo = worldMapMercenary.mercenaryMyInfo.Get())
            myInfo->OnDeactivate();
        break;
    case kDungeonTab:
        if (wgDungeonField* league = worldMapDungeon.dungeonField.Get())
            league->OnDeactivate();
        if (wgRanking* ranking = worldMapDungeon.ranking.Get())
            ranking->OnDeactivate();
        break;
    default: break;
    }
}

void UIWorldMap::ActivateTab(int tabIndex)
{
    // The carousels first: the world carousel subscribes to the field answer before the list,
    // so that on each answer it tells the list whether the field is open before the list
    // builds its cards.
    switch (tabIndex) {
    case kWorldTab:
        if (wgWorldField* field = worldMapInfo.worldField.Get())
            field->OnActivate();
        if (wgWorldMercenaryList* list = worldMapInfo.worldMercenaryList.Get())
            list->OnActivate();
        break;
    case kMercenaryTab:
        // Through the carousel's virtual activation: the registration carousel has its own.
        if (wgWorldField* field = worldMapMercenary.mercenaryField.Get())
            field->OnActivate();
        if (wgMercenaryMyInfo* myInfo = worldMapMercenary.mercenaryMyInfo.Get())
            myInfo->OnActivate();
        break;
    case kDungeonTab:
        // The league panel's request fills the ranking list too.
        if (wgDungeonField* league = worldMapDungeon.dungeonField.Get())
            league->OnActivate();
        if (wgRanking* ranking = worldMapDungeon.ranking.Get())
            ranking->OnActivate();
        break;
    default: break;
    }
}

} // namespace velmora
