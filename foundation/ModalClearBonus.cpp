#include "foundation/ModalClearBonus.h"

#include "platform/ComponentRegistry.h"

#include <utility>

namespace velmora {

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

} // namespace velmora
