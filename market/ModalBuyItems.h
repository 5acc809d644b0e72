#pragma once

#include "heroes/ItemDialog.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <string_view>
#include <vector>

namespace velmora::platform {
class Button;
}

namespace velmora {

class wgEquipmentInInventory;

// The summary of the items a purchase, a time chest or a claimed message brought: one item
// cell per record, in the template's fixed cells (at least eleven, the largest purchase), each
// opening the item's information when tapped. It closes with its close button and the back
// key. Opened by PopupManager::AddModalBuyItem from the template "ModalBuyItems".
//
// Template fields: "mItems" (the cells, hidden until filled), "btnClose".
class ModalBuyItems : public ItemDialog {
public:
    // Keeps the records; the cell of each record's index shows it (no enchant-up mark) and is
    // shown. Cells past the records stay as they are; records past the cells are not shown.
    void SetItem(platform::Json itemsData);
    // A cell's tap: the button sound and the information of record nIdx, information only and
    // back-only; nothing for an index without a record.
    void OnClickItem(int nIdx);

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "ModalBuyItems"; }

    std::vector<platform::Ref<wgEquipmentInInventory>> mItems;
    platform::Json mItemsData;
    platform::Ref<platform::Button> btnClose;

protected:
    // Wires the close button.
    void Awake() override;
};

} // namespace velmora
