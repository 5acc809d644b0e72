#pragma once

#include "foundation/Subscriptions.h"
#include "heroes/UpgradeTab.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::platform {
class Binder;
}

namespace velmora {

class wgEquipmentInInventory;

// The five material slots of the level-up and combine tabs and their rules.
//
// A slot's cell holds a deep copy of the picked record with "amount" 1. A stone (group 501)
// may fill several slots, one unit each: the grid's own record loses a unit per slot and gets
// it back when the slot is emptied, which the store never sees. Any other item fills one slot,
// and picking it again takes it out. The grid marks every item that fills a slot.
//
// The tabs differ in small things, given by their hooks: the level-up tab plays the button
// sound when a material is tapped out and asks for a preview from the first material on; the
// combine tab plays none and asks only from two materials on.
class MaterialSlots : public UpgradeTab {
public:
    static constexpr int mMaterialMaxCnt = 5;

    // Empties slot nIdx (nothing when it is empty). With isLevelup, or for a non-stone, the
    // grid's mark goes; a stone put back gives its unit back to the grid's record and keeps
    // the mark while another slot holds it. Then the tab's hook, told whether all the slots
    // are being emptied.
    void removeMaterialItem(int nIdx, bool bAll, bool isLevelup);
    // A tap on material cell nIdx: it is taken out again.
    void OnClickMaterialItem(int nIdx);
    // "/item/enchant/status": with a true "result", the item under enchanting is the task's
    // "params"."itemId", or none without a task.
    void EnchantState(const std::string& cmd, const platform::Json& json);
    // Drops every subscription of the tab.
    void OnDeactivate() override { mSubscriptions.Reset(); }

    // The "_id" of each filled slot, slot 0 to 4: a stone once per slot it fills.
    std::vector<std::string> MaterialIds() const;
    // Whether a record is a stone.
    static bool IsStone(const platform::Json& itemInfo);

    std::vector<platform::Ref<wgEquipmentInInventory>> mMaterialItem;
    int mMaterialCnt = 0;
    std::string strEnchantItemId;

protected:
    // materialSound: whether taking a material out plays the button sound.
    explicit MaterialSlots(bool materialSound)
        : mMaterialSound(materialSound)
    {
    }

    void BindMaterials(platform::Binder& b);
    // Hides the empty cells.
    void Awake() override;

    // A pick taken as a material, with its refusals: the item under enchanting, a stone
    // without units, an equipped item; an item already in a slot is taken out; a sixth is
    // ignored. A filled slot runs OnMaterialAdded before the stone's unit is taken.
    void PickMaterial(const platform::Json& itemInfo);
    virtual void OnMaterialAdded() = 0;
    virtual void OnMaterialRemoved(bool bAll) = 0;

    // The filled slots as one text, to tell selections apart.
    std::string SelectionKey() const;
    // Any material above grade 3 (epic or legendary) is asked about first ("checkMaterial");
    // otherwise `send` runs at once.
    void ConfirmMaterials(std::function<void()> send);
    // The info dialog with the translation of the term.
    void Refuse(std::string_view term);
    // The slot cell's record, or an empty handle.
    platform::Json MaterialAt(int nIdx) const;

    Subscriptions mSubscriptions;

private:
    bool mMaterialSound;
};

} // namespace velmora
