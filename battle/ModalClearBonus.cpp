/*
 * Fills the first-clear dialog from the current run, animates its glow and closes it through one
 * path shared by the button and the back key. PopupManager opens the dialog and calls SetInfo,
 * which keeps the callback that OnClickClaim later runs. Update polls the back key and counts
 * frames for the glow.
 */
#include "battle/ModalClearBonus.h"

#include "foundation/Common.h"
#include "foundation/DataManager.h"
#include "foundation/PopupManager.h"
#include "foundation/ResourcesManager.h"
#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Localization.h"
#include "platform/UiGlue.h"

#include <utility>

namespace velmora {

using platform::GameObject;
using platform::Transform;

VELMORA_REGISTER_COMPONENT(ModalClearBonus)

namespace {

void ShowSprite(const platform::Ref<platform::Image>& ref, const platform::Sprite* sprite)
{
    if (platform::Image* image = ref.Get())
        image->SetSprite(sprite);
}

} // namespace

void ModalClearBonus::Bind(platform::Binder& b)
{
    b.Ref("imgBackEffect", imgBackEffect);
    b.Ref("txtMapName", txtMapName);
    b.Ref("imgMap", imgMap);
    b.Ref("imgDifficulty", imgDifficulty);
    b.Ref("txtRewardCrystal", txtRewardCrystal);
    b.Ref("btnClaim", btnClaim);
}

void ModalClearBonus::Awake()
{
    platform::OnClick(btnClaim, this, &ModalClearBonus::OnClickClaim);
}

void ModalClearBonus::SetInfo(int nRewardCrystal, ActionCallback clickCB)
{
    // Field code and difficulty come from the shared run record, not from the arguments, so that
    // record must still describe the cleared run when the dialog opens.
    const DataManager::FieldInfo& run = DataManager::Instance()->mFieldInfo;
    platform::SetText(txtMapName, platform::Localization::Get("field_" + std::to_string(run.FieldCode)));
    // Takes the two digits above the lowest four as the picture's number: 1020304 / 10000 is 102,
    // and 102 % 100 is 2.
    ShowSprite(imgMap, ResourcesManager::GetActFieldImage1(run.FieldCode / 10000 % 100));
    ShowSprite(imgDifficulty, ResourcesManager::GetDifficultyIcon(static_cast<Common::DIFFICULTY>(run.Difficulty)));
    platform::SetText(txtRewardCrystal, std::to_string(nRewardCrystal));
    mClickCB = std::move(clickCB);
}

void ModalClearBonus::OnClickClaim()
{
    // The back key and the button may both act in one frame; the dialog runs its callback once.
    if (mClosing)
        return;
    // Set before the callback runs, so a call that comes back here from inside it returns at once.
    mClosing = true;
    if (mClickCB)
        mClickCB();
    PopupManager::Instance()->CloseModal(&gameObject());
}

void ModalClearBonus::NextAnimation()
{
    // With start 0 and length 3 the index runs 0, 1, 2 and back to 0, shown as sprites 1 to 3. The
    // index moves before it is drawn, so the first call shows sprite 2.
    if (mAnimationIndex + 1 < mAnimationStartIndex + mAnimationLength)
        ++mAnimationIndex;
    else
        mAnimationIndex = mAnimationStartIndex;
    ShowSprite(imgBackEffect, ResourcesManager::GetLevelupSprite(mAnimationIndex + 1));
}

void ModalClearBonus::Update()
{
    // TakeBackKey is asked only once Escape has gone down, and its answer decides whether this
    // dialog acts on the key.
    if (platform::Input::GetKeyDown(platform::KeyCode::Escape) && PopupManager::Instance()->TakeBackKey(gameObject()))
        OnClickClaim();
    // Five frames count mFrame from 0 up to 5 and the sixth draws, so the glow's speed follows the
    // frame rate, not the clock.
    if (mFrame >= mFrameSkip) {
        mFrame = 0;
        NextAnimation();
    } else {
        ++mFrame;
    }
}

GameObject* PopupManager::AddModalClearBonus(Transform* parent, int nRewardCrystal, Callback clickCB)
{
    return OpenDialog<ModalClearBonus>(parent, "ModalClearBonus",
        [&](ModalClearBonus& modal) { modal.SetInfo(nRewardCrystal, std::move(clickCB)); });
}

} // namespace velmora
