/*
 * Keeps the player's place in the scripted tutorials as a tutorial number and a step within it.
 * Awake loads the step lists before it makes the overlay and gives the overlay a link back.
 * GetTutorialData reads the current step, and NextStep moves on and stores the tutorial number
 * whenever a list runs out.
 */
#include "foundation/TutorialManager.h"

#include "foundation/PrefabLoader.h"
#include "foundation/wgTutorial.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/TextAsset.h"

namespace velmora {

VELMORA_REGISTER_COMPONENT(TutorialManager)

void TutorialManager::Awake()
{
    LoadScript();
    auto prefab = PrefabLoader::GetPrefab("wgTutorial");
    if (!prefab)
        return; // reported by the loader
    mWgTutorial = prefab->InstantiateAs<wgTutorial>();
    if (wgTutorial* overlay = mWgTutorial.Get())
        overlay->mManager = this;
}

bool TutorialManager::ReadScript(const platform::Json& document, std::array<platform::Json, 3>& steps, std::string& error)
{
    const platform::Json list = document["tutorial"];
    if (!list.IsArray() || list.Size() < steps.size()) {
        error = "\"tutorial\" is not an array of three step lists";
        return false;
    }
    for (size_t i = 0; i < steps.size(); ++i) {
        if (!list[i].IsArray()) {
            error = "\"tutorial\" entry " + std::to_string(i) + " is not an array of steps";
            return false;
        }
    }
    // Copied only after every entry has passed, so a bad third list does not leave the first two
    // replaced. Entries beyond the third are ignored.
    for (size_t i = 0; i < steps.size(); ++i)
        steps[i] = list[i];
    return true;
}

void TutorialManager::LoadScript()
{
    // Empty lists come first, so after a failed load GetTutorialData returns an empty handle.
    for (auto& steps : mTutorialInfo)
        steps = platform::Json::Array();
    auto script = platform::Resources::Load<platform::TextAsset>(kScriptPath);
    if (!script) {
        platform::Log::Error("[TutorialManager] no tutorial script at " + std::string(kScriptPath));
        return;
    }
    std::string error;
    if (!ReadScript(script->json, mTutorialInfo, error))
        platform::Log::Error("[TutorialManager] " + std::string(kScriptPath) + " is unusable: " + error);
}

platform::Json TutorialManager::GetTutorialData() const
{
    const int tutorial = static_cast<int>(mTutorial);
    if (tutorial < 0 || tutorial >= static_cast<int>(mTutorialInfo.size()) || mCurStep < 0)
        return {};
    const platform::Json& steps = mTutorialInfo[static_cast<size_t>(tutorial)];
    if (static_cast<size_t>(mCurStep) >= steps.Size())
        return {};
    return steps[static_cast<size_t>(mCurStep)];
}

// True means that the same tutorial has another step to show. False means that the tutorial has
// just finished or that this object is being destroyed.
bool TutorialManager::NextStep()
{
    if (mTutorial == TUTORIAL::TUTORIAL_END) {
        gameObject().SetActive(false);
        platform::Destroy(&gameObject());
        return false;
    }
    // mTutorial is written by the screens; a value that names no tutorial of the script
    // (a broken stored "Tutorial", say) cannot go on and must not index past the steps.
    const int tutorial = static_cast<int>(mTutorial);
    if (tutorial < 0 || tutorial >= static_cast<int>(mTutorialInfo.size())) {
        platform::Log::Error("[TutorialManager] no tutorial " + std::to_string(tutorial) + " to advance; the tutorials end");
        SkipStep();
        return false;
    }
    ++mCurStep;
    const size_t count = mTutorialInfo[static_cast<size_t>(tutorial)].Size();
    // With four steps, moving on from step 3 gives 4, which is past the end, so the next tutorial
    // begins at step 0.
    if (static_cast<size_t>(mCurStep) < count)
        return true;

    mTutorial = static_cast<TUTORIAL>(static_cast<int>(mTutorial) + 1);
    // Only the tutorial number is stored, not the step.
    platform::PlayerPrefs::SetInt(kPrefKey, static_cast<int>(mTutorial));
    mCurStep = 0;
    // The overlay is hidden, not destroyed, so it can serve the next tutorial. The manager also
    // stays until a later call finds TUTORIAL_END.
    if (wgTutorial* overlay = mWgTutorial.Get())
        overlay->gameObject().SetActive(false);
    return false;
}

void TutorialManager::SkipStep()
{
    mTutorial = TUTORIAL::TUTORIAL_END;
    // The end is stored before the object goes, so the skip outlives this manager.
    platform::PlayerPrefs::SetInt(kPrefKey, static_cast<int>(TUTORIAL::TUTORIAL_END));
    gameObject().SetActive(false);
    platform::Destroy(&gameObject());
}

} // namespace velmora
