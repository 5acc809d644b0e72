#include "market/ModalOpenChest.h"

#include "foundation/PopupManager.h"
#include "platform/ComponentRegistry.h"

#include <utility>

namespace velmora {

using platform::GameObject;
using platform::Transform;

VELMORA_REGISTER_COMPONENT(ModalOpenChest)

void ModalOpenChest::SetChest(Common::CHEST_GRADE chestGrade)
{
    mChestGrade = chestGrade;
}

void ModalOpenChest::SetEgg(Common::CRYSTAL_CODE eggCode)
{
    mEggCode = eggCode;
}

GameObject* PopupManager::AddModalOpenChest(Transform* parent, Common::CHEST_GRADE chestGrade)
{
    return OpenDialog<ModalOpenChest>(parent, "ModalOpenChest",
        [&](ModalOpenChest& modal) { modal.SetChest(chestGrade); });
}

GameObject* PopupManager::AddModalOpenChest(Transform* parent, Common::CRYSTAL_CODE eggCode)
{
    return OpenDialog<ModalOpenChest>(parent, "ModalOpenChest", [&](ModalOpenChest& modal) { modal.SetEgg(eggCode); });
}

} // namespace velmora
