#include "battle/ModalClearBonus.h"

#include "foundation/PopupManager.h"
#include "platform/ComponentRegistry.h"

#include <utility>

namespace velmora {

using platform::GameObject;
using platform::Transform;

VELMORA_REGISTER_COMPONENT(ModalClearBonus)

void ModalClearBonus::SetInfo(int nRewardCrystal, ActionCallback clickCB)
{
    mRewardCrystal = nRewardCrystal;
    mClickCB = std::move(clickCB);
}

void ModalClearBonus::OnClickClose()
{
    // Taken first: closing may be followed by the callback opening the next dialog.
    ActionCallback callback = mClickCB;
    Close();
    if (callback)
        callback();
}

GameObject* PopupManager::AddModalClearBonus(Transform* parent, int nRewardCrystal, Callback clickCB)
{
    return OpenDialog<ModalClearBonus>(parent, "ModalClearBonus",
        [&](ModalClearBonus& modal) { modal.SetInfo(nRewardCrystal, std::move(clickCB)); });
}

} // namespace velmora
