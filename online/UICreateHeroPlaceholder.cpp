/*
 * Joins a button press to a scene change through the "/hero/create" message. OnClickCreate only
 * sends the request; the outcome arrives later in OnCreateHero, by way of the subscription that
 * Start makes and OnDestroy drops. The pressed button and the answer share no state in this class,
 * so OnCreateHero judges by the answer alone.
 */
#include "online/UICreateHeroPlaceholder.h"

#include "foundation/Common.h"
#include "foundation/EventManager.h"
#include "foundation/GameSoundManager.h"
#include "foundation/JsonFlag.h"
#include "foundation/net/APIService.h"
#include "foundation/PopupManager.h"
#include "foundation/TutorialManager.h"
#include "online/CanvasFit.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/SceneManager.h"
#include "platform/UiGlue.h"

namespace velmora {

VELMORA_REGISTER_COMPONENT(UICreateHeroPlaceholder)

void UICreateHeroPlaceholder::Bind(platform::Binder& b)
{
    b.Ref("btnCreate", btnCreate);
}

void UICreateHeroPlaceholder::Awake()
{
    CanvasFit::Apply(gameObject());
    Common::InitScreenRatio();
    PopupManager::SetRootTransform(&transform());
    // The button is a child of this screen, so it never outlives it.
    platform::OnClick(btnCreate, this, &UICreateHeroPlaceholder::OnClickCreate);
}

void UICreateHeroPlaceholder::Start()
{
    mSubscriptions.Listen("/hero/create", this, &UICreateHeroPlaceholder::OnCreateHero);
}

void UICreateHeroPlaceholder::OnDestroy()
{
    mSubscriptions.Reset();
}

void UICreateHeroPlaceholder::OnClickCreate()
{
    GameSoundManager::PlayButtonSound();
    APIService::CreateHero(std::string(kSampleName), static_cast<Common::CLASS_CODE>(kSampleClass));
}

void UICreateHeroPlaceholder::OnCreateHero(const std::string&, const platform::Json& json)
{
    if (!AnswerSucceeded(json)) {
        platform::Log::Warning("[UICreateHeroPlaceholder] the server refused the hero");
        return;
    }
    // Stored before the scene loads, because UIMain::Start reads this preference to decide whether
    // to attach the party tutorial in place of asking for the event banners.
    platform::PlayerPrefs::SetInt(TutorialManager::kPrefKey, static_cast<int>(TutorialManager::TUTORIAL::TUTORIAL_PARTY));
    platform::SceneManager::LoadScene("Main");
}

} // namespace velmora
