#include "foundation/GameSceneManager.h"

#include "foundation/TutorialManager.h"
#include "foundation/wgTutorial.h"

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"

#include <utility>

namespace velmora {

using platform::Log;
using platform::SceneManager;

namespace {

constexpr std::string_view kBattleScene = "Battle";

GameSceneManager::PopupRootSource& RootSource()
{
    static GameSceneManager::PopupRootSource sSource;
    return sSource;
}

} // namespace

void GameSceneManager::SetPopupRootSource(PopupRootSource source)
{
    RootSource() = std::move(source);
}

void GameSceneManager::GoBattle()
{
    // A load takes effect at the end of the frame, so a second call in the same frame does
    // not see the scene yet: the pending load counts as open too.
    platform::Scene* battle = SceneManager::GetSceneByName(kBattleScene);
    auto pending = sBattleLoad.lock();
    if ((battle && battle->isLoaded()) || (pending && !pending->isDone)) {
        Log::Warning("[GameSceneManager::GoBattle] \"Battle\" is already open; ignored");
        return;
    }
    platform::GameObject* lobby = RootSource() ? RootSource()() : nullptr;
    objMain = lobby;
    if (lobby)
        lobby->SetActive(false);
    else
        Log::Warning("[GameSceneManager::GoBattle] no popup root to hide");
    sBattleLoad = SceneManager::LoadSceneAsync(kBattleScene, platform::LoadSceneMode::Additive);
}

void GameSceneManager::GoMain()
{
    platform::Time::SetTimeScale(1.0f);
    if (platform::GameObject* lobby = objMain.Get()) {
        lobby->SetActive(true);
        // The tutorial overlay is lent to the screen that shows a step. One still lent to the
        // battle scene (a run left during the battle tutorial) comes back to the lobby, hidden,
        // rather than going with the scene, so that the next run can show it again.
        if (TutorialManager* tutorials = TutorialManager::Existing())
            if (wgTutorial* overlay = tutorials->mWgTutorial.Get())
                if (platform::Scene* scene = overlay->transform().root().gameObject().scene();
                    scene && scene->name() == kBattleScene) {
                    overlay->gameObject().SetActive(false);
                    overlay->transform().SetParent(&lobby->transform(), false);
                }
    } else
        Log::Warning("[GameSceneManager::GoMain] no lobby object to show");
    objMain.Reset();
    SceneManager::UnloadSceneAsync(kBattleScene);
}

} // namespace velmora
