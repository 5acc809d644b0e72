/*
 * Leads from the world map page into a run by two routes. The field button opens the field dialog
 * directly. The dungeon button starts a chain of two server answers, info and then enter, and the
 * second one sets the dungeon flag and opens the battle scene.
 */
#include "online/UIWorldMap.h"

#include "foundation/DataManager.h"
#include "foundation/GameSceneManager.h"
#include "foundation/GameSoundManager.h"
#include "foundation/JsonFlag.h"
#include "foundation/PopupManager.h"
#include "foundation/net/APIService.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/UiGlue.h"

namespace velmora {

VELMORA_REGISTER_COMPONENT(UIWorldMap)

void UIWorldMap::Bind(platform::Binder& b)
{
    UIMainPage::Bind(b);
    b.Ref("btnEasy", btnEasy);
    b.Ref("btnDungeon", btnDungeon);
}

void UIWorldMap::Awake()
{
    UIMainPage::Awake();
    platform::OnClick(btnEasy, this, &UIWorldMap::OnClickField);
    platform::OnClick(btnDungeon, this, &UIWorldMap::OnClickDungeon);
}

void UIWorldMap::OnActivate()
{
    UIMainPage::OnActivate();
    mSubscriptions.Listen("/dungeon/info", this, &UIWorldMap::OnDungeonInfo);
    mSubscriptions.Listen("/dungeon/enter", this, &UIWorldMap::OnDungeonEnter);
}

void UIWorldMap::OnClickField()
{
    GameSoundManager::PlayButtonSound();
    PopupManager::Instance()->AddModalFieldInfo(&transform(), kFieldCode, static_cast<int>(Common::DIFFICULTY::easy),
        platform::Json::Array());
}

void UIWorldMap::OnClickDungeon()
{
    GameSoundManager::PlayButtonSound();
    // Two taps before an answer still enter once: the first info answer clears the mark and the
    // second is ignored.
    mDungeonAsked = true;
    APIService::GetDungeonInfo();
}

void UIWorldMap::OnDungeonInfo(const std::string&, const platform::Json& json)
{
    // The lobby asks for the dungeon's info for its own pages as well; only the button's
    // question leads into the dungeon.
    if (!mDungeonAsked)
        return;
    // Cleared before the answer is judged, so a failed one also ends the question and a later info
    // answer for the lobby cannot enter the dungeon.
    mDungeonAsked = false;
    if (AnswerSucceeded(json))
        APIService::EnterDungeon();
}

void UIWorldMap::OnDungeonEnter(const std::string&, const platform::Json& json)
{
    if (!AnswerSucceeded(json))
        return;
    // Set first, so the flag already stands when GoBattle runs.
    DataManager::Instance()->mIsDungeon = true;
    GameSceneManager::GoBattle();
}

} // namespace velmora
