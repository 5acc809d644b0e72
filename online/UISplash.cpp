#include "online/UISplash.h"

#include "foundation/CanvasFit.h"
#include "foundation/EffectManager.h"
#include "foundation/GameSceneManager.h"
#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"

#include <cmath>
#include <string>

namespace velmora {

VELMORA_REGISTER_COMPONENT(UISplash)

using platform::SceneManager;

void UISplash::Bind(platform::Binder& b)
{
    b.Ref("objImage", objImage);
}

void UISplash::Awake()
{
    CanvasFit::Apply(gameObject());
}

void UISplash::Start()
{
    StartSequence(Show());
}

platform::Sequence UISplash::Show()
{
    mIntroLoad = SceneManager::LoadSceneAsync(static_cast<int>(GameSceneManager::SCENE_IDX::intro));
    mIntroLoad->allowSceneActivation = false;

    // Without a logo there is nothing to show, but the intro must still come.
    if (platform::GameObject* logo = objImage.Get())
        EffectManager::Instance()->FadeInPenel(logo, kFadeTime);
    else
        platform::Log::Warning("[UISplash] no logo panel to show");
    co_await platform::Wait(kShowTime);

    if (platform::GameObject* logo = objImage.Get())
        EffectManager::Instance()->FadeOutPenel(logo, kFadeTime);
    co_await platform::Wait(kFadeTime);

    mIntroLoad->allowSceneActivation = true;
    // The load finishes at the end of a frame, and this scene goes with it.
    while (!mIntroLoad->isDone) {
        platform::Log::Info("[UISplash] loading intro " + std::to_string(std::lround(mIntroLoad->progress * 100)) + "%");
        co_await platform::NextFrame();
    }
}

} // namespace velmora
