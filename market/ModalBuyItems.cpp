/*
 * Fills a fixed set of cells with item records and lets a tap on a filled cell open that item's
 * details. PopupManager::AddModalBuyItem opens the dialog and hands the records to SetItem, which
 * keeps them in mItemsData. Each cell's click carries only its index, so OnClickItem reads the
 * record from mItemsData at the time of the tap.
 */
#include "market/ModalBuyItems.h"

#include "foundation/GameSoundManager.h"
#include "foundation/PopupManager.h"
#include "heroes/wgEquipmentInInventory.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/UiGlue.h"

#include <algorithm>
#include <utility>

namespace velmora {

using platform::GameObject;
using platform::Json;
using platform::Transform;

VELMORA_REGISTER_COMPONENT(ModalBuyItems)

void ModalBuyItems::Bind(platform::Binder& b)
{
    b.RefList("mItems", mItems);
    b.Ref("btnClose", btnClose);
}

void ModalBuyItems::Awake()
{
    platform::OnClick(btnClose, this, &ModalBuyItems::OnClickClose);
}

// Record i goes to cell i, up to the shorter of the two lists: 3 records and 11 cells fill cells 0
// to 2. An unset cell is skipped without shifting the records after it.
void ModalBuyItems::SetItem(Json itemsData)
{
    mItemsData = std::move(itemsData);
    const size_t shown = std::min(mItemsData.Size(), mItems.size());
    for (size_t i = 0; i < shown; ++i) {
        if (wgEquipmentInInventory* cell = mItems[i].Get()) {
            cell->SetItem(mItemsData[i], false);
            cell->gameObject().SetActive(true);
            // Bound to its index in place of the cell's own click (which a hidden cell wires
            // when first shown, so only now), so a tap plays one sound and names its place.
            if (auto* button = cell->gameObject().GetComponent<platform::Button>())
                button->onClick = [this, i] { OnClickItem(static_cast<int>(i)); };
        }
    }
}

void ModalBuyItems::OnClickItem(int nIdx)
{
    GameSoundManager::PlayButtonSound();
    if (nIdx < 0 || static_cast<size_t>(nIdx) >= mItemsData.Size())
        return;
    PopupManager::Instance()->AddModalItemInfo(&transform(), mItemsData[nIdx], true);
}

GameObject* PopupManager::AddModalBuyItem(Transform* parent, Json items)
{
    // The lambda holds items by reference and moves it out, so it must run once, before this
    // function returns.
    return OpenDialog<ModalBuyItems>(parent, "ModalBuyItems",
        [&](ModalBuyItems& modal) { modal.SetItem(std::move(items)); });
}

} // namespace velmora
