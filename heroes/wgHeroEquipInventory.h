#pragma once

#include "foundation/Subscriptions.h"
#include "heroes/wgEquipmentInInventory.h"
#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Math.h"
#include "platform/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::platform {
class Button;
class Dropdown;
class GameObject;
class ObjectPool;
class ScrollList;
class Template;
class Text;
}

namespace velmora {

// The scrollable grid of item cells through which the player sees and picks items: its own
// copy of one of the store's two inventories (items or pets), six cells to a row.
//
// In the equip mode a click on an item opens its dialog with the compare choice; in the
// select mode it hands the record to the owner's callback (mClickCB), which marks its picks
// with SetCheck. An item grid also shows the count against the capacity ("numInventory" rows
// of six), covers the rows beyond the capacity with a locked-row overlay that carries the
// expansion button, and every grid offers the sorting that all grids and the store share.
//
// Rules after every redraw: the copy is never the store's array (a deep copy, so owners may
// change records inside it); cell i shows element i of the copy and every later cell is
// empty; there are max(capacity, items) cells.
//
// Cells come from the lobby's pool of item cells when it is published, else from a pool of
// the grid's own; a redraw keeps the cells it has, takes only the missing ones and returns
// only the surplus. The grid subscribes its three answers the first time it is shown and
// keeps them until it is destroyed, so a hidden grid still follows them.
class wgHeroEquipInventory : public platform::Component {
public:
    enum class INVEN_STATE : int32_t { item = 0, pet = 1 };
    // The owner's item-chosen callback.
    using ActionCallback = std::function<void(const platform::Json& itemInfo)>;

    // Cells a row.
    static constexpr int kColumns = 6;
    // Cells of a pet grid.
    static constexpr int kPetCapacity = 30;

    // Takes a deep copy of the array of item records and redraws. Anything but an array is
    // taken as an empty inventory.
    void SetInventory(const platform::Json& inventory);
    // Redraws every cell from the copy; nothing before the first SetInventory.
    void Refresh();
    // Stores the owner's item-chosen callback.
    void SetCallback(ActionCallback clickCB);
    // The equip mode: cells filled from now on call OnEquipItem.
    void SetSlotCallbackEquip();
    // The select mode: cells filled from now on call OnSelectItem.
    void SetSlotCallbackSelectItem();
    // Shows or hides the check mark of the cell that shows the item of the same "_id".
    void SetCheck(const platform::Json& itemInfo, bool bCheck);
    // Gives the cell that shows the item of the same "_id" this record, without enchant-up.
    void UpdateItem(const platform::Json& itemInfo);
    // The cell that shows the item of the same "_id", or null.
    wgEquipmentInInventory* GetItemObj(const platform::Json& itemInfo) const;

    // The sorting dropdown: the store re-sorts both inventories by the choice, and the cells
    // move (equipped ones first by group, then the others by the choice, then the empty
    // ones) without being redrawn; the copy follows their order. Nothing is sent.
    void OnDropdown(int value);
    // The expansion button: with enough crystals "/inventory/extend" at once (one at a time
    // in the whole game), else the no-crystal dialog. Without a price nothing is sent.
    void OnClickInvenExpansion();
    // The scroll view moved: the overlay keeps to the content.
    void OnScrollViewChanged(platform::Vec2 vecPos);

    // The cells' callbacks of the two modes.
    void OnEquipItem(const platform::Json& itemInfo);
    void OnSelectItem(const platform::Json& itemInfo);

    // "/inventory/extend": with a true "result", a redraw (the store holds the new capacity).
    void OnExpendInven(const std::string& cmd, const platform::Json& json);
    // "/item/disenchant" and "/item/combine": with a true "result", an item grid copies the
    // store's items again.
    void OnDisenchant(const std::string& cmd, const platform::Json& json);
    void OnItemCombine(const std::string& cmd, const platform::Json& json);

    // Rows of an item grid for its capacity units and item count: the units when the items
    // fit, else as many rows as the items need.
    static int RowsFor(int numInventory, int items);

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "wgHeroEquipInventory"; }

    platform::Ref<platform::ScrollList> mScrollRect;
    platform::Ref<platform::GameObject> traContent;
    platform::Ref<platform::Dropdown> mItemSorting;
    INVEN_STATE mInvenState = INVEN_STATE::item;
    platform::Ref<platform::GameObject> traLockInven;
    platform::Ref<platform::Text> txtInven;
    platform::Ref<platform::Text> txtCrystal;
    float mPaddingLockInven = 0;
    std::vector<platform::Ref<wgEquipmentInInventory>> lstItemSlot;
    std::shared_ptr<platform::Template> mPrefabEquipmentInInventory;
    platform::Json mInventory;
    int mInventoryCnt = 0;
    wgEquipmentInInventory::ActionCallback mSlotCallback;
    ActionCallback mClickCB;

    // The expansion button on the overlay.
    platform::Ref<platform::Button> btnExpansion;

protected:
    // The dropdown's option texts and the buttons.
    void Awake() override;
    // Each showing: the dropdown shows the store's choice, the capacity and layout, and the
    // first time the three answers.
    void OnEnable() override;
    // Once: the overlay (item grids) or the self-sizing content (pet grids), and the price.
    void Start() override;
    // Drops the subscriptions and returns the cells to their pool.
    void OnDestroy() override;

private:
    bool IsItemGrid() const { return mInvenState == INVEN_STATE::item; }
    // Capacity and layout: mInventoryCnt, and for an item grid with a copy the content and
    // overlay heights, mPaddingLockInven and the count text.
    void ApplyCapacity();
    void PlaceOverlay();
    // Where cells come from and go back to; null once that pool is gone (a scene unloading).
    platform::ObjectPool* CellPool();
    platform::GameObject* CellPrototype();
    // The cells under the content, in child order.
    std::vector<wgEquipmentInInventory*> ContentCells() const;
    // The index of the copy's first record with the "_id"; -1 for none.
    int IndexOf(const platform::Json& itemInfo) const;

    Subscriptions mSubscriptions;
    bool mUsesLobbyPool = false;
    bool mPoolChosen = false;
    std::unique_ptr<platform::ObjectPool> mOwnPool;
    platform::Ref<platform::GameObject> mOwnPrototype;
};

} // namespace velmora
