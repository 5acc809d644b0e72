/*
 * Moves picked items between the inventory grid and the material slots, keeping the slots, the
 * grid's marks and the material count in step. PickMaterial fills the first free slot, or hands an
 * item already placed to removeMaterialItem, which undoes the pick. The records in the slot cells
 * are what counts: the id list, the selection key and the confirmation all read them through
 * MaterialAt. For stones the grid's record also holds the units left, so a unit taken by a pick
 * must come back when its slot is emptied by hand.
 */
#include "heroes/MaterialSlots.h"

#include "foundation/Common.h"
#include "foundation/GameSoundManager.h"
#include "foundation/JsonFlag.h"
#include "foundation/PopupManager.h"
#include "heroes/wgEquipmentInInventory.h"
#include "heroes/wgHeroEquipInventory.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Localization.h"

namespace velmora {

using platform::Json;

namespace {

constexpr int kHighestPlainGrade = 3;

bool IsEquipped(const Json& record)
{
    return record["equipState"].AsInt() == static_cast<int>(Common::EQUIP_STATE::equipped);
}

} // namespace

bool MaterialSlots::IsStone(const Json& itemInfo)
{
    return itemInfo["group"].AsInt() == static_cast<int>(Common::ITEM_GROUP::stone);
}

void MaterialSlots::BindMaterials(platform::Binder& b)
{
    b.RefList("mMaterialItem", mMaterialItem);
}

void MaterialSlots::Awake()
{
    // A cell that was given a record before this runs stays visible.
    for (const auto& cell : mMaterialItem)
        if (cell && !cell->GetItemInfo())
            cell->gameObject().SetActive(false);
}

Json MaterialSlots::MaterialAt(int nIdx) const
{
    // An index out of range, a missing cell and an empty cell all give an empty handle, so the
    // loops below need only one test.
    if (nIdx < 0 || nIdx >= static_cast<int>(mMaterialItem.size()))
        return Json();
    wgEquipmentInInventory* cell = mMaterialItem[static_cast<size_t>(nIdx)].Get();
    return cell ? cell->GetItemInfo() : Json();
}

std::vector<std::string> MaterialSlots::MaterialIds() const
{
    std::vector<std::string> ids;
    // Empty slots leave no gap: with slots 0 and 3 filled the list has two entries, so a position
    // in it is not a slot index.
    for (int i = 0; i < static_cast<int>(mMaterialItem.size()); ++i)
        if (const Json material = MaterialAt(i))
            ids.push_back(material["_id"].AsString());
    return ids;
}

std::string MaterialSlots::SelectionKey() const
{
    std::string key;
    // The line break ends each id, so "ab" and "c" do not read the same as "a" and "bc". The key
    // follows slot order, so the same items in another order give another key.
    for (const std::string& id : MaterialIds())
        key += id + "\n";
    return key;
}

void MaterialSlots::Refuse(std::string_view term)
{
    PopupManager::Instance()->AddModalInfo(&transform(), platform::Localization::Get(std::string(term)), nullptr, true);
}

void MaterialSlots::PickMaterial(const Json& itemInfo)
{
    const std::string id = itemInfo["_id"].AsString();
    const bool stone = IsStone(itemInfo);
    // An empty id means that nothing is being enchanted, so it must not match a record without an
    // "_id".
    if (!strEnchantItemId.empty() && id == strEnchantItemId) {
        Refuse("enchant_ing");
        return;
    }
    // Each placed stone lowers the amount in the grid's record, so a stack of 2 fills two slots
    // and a third pick with that record is refused here.
    if (stone && itemInfo["amount"].AsLong() < 1) {
        Refuse("no_stone_material");
        return;
    }
    // Stones skip this search, since picking one again fills a further slot. It comes before the
    // equipped test, so an item equipped after it was placed can still be taken out.
    if (!stone) {
        for (int i = 0; i < static_cast<int>(mMaterialItem.size()); ++i) {
            if (const Json material = MaterialAt(i); material && material["_id"].AsString() == id) {
                if (mMaterialSound)
                    GameSoundManager::PlayButtonSound();
                removeMaterialItem(i, false, false);
                return;
            }
        }
    }
    if (IsEquipped(itemInfo)) {
        Refuse("item_noMaterial");
        return;
    }
    // The lowest free slot wins: with slots 0 and 2 filled, the item goes into slot 1. When all
    // are filled the pick ends without a message.
    int free = -1;
    for (int i = 0; i < static_cast<int>(mMaterialItem.size()) && free < 0; ++i)
        if (mMaterialItem[static_cast<size_t>(i)] && !MaterialAt(i))
            free = i;
    if (free < 0)
        return;
    wgEquipmentInInventory* slot = mMaterialItem[static_cast<size_t>(free)].Get();
    // The amount is set on a copy, because writing 1 into the picked record would lose the stack's
    // real amount.
    Json copy = itemInfo.Clone();
    copy.Set("amount", 1);
    slot->SetItem(copy, false);
    slot->gameObject().SetActive(true);
    // The cell wires its own sounding click when it first shows; the combine tab's taps are
    // silent, so the tab's own handler goes over it.
    if (auto* button = slot->gameObject().GetComponent<platform::Button>())
        button->onClick = [this, free] { OnClickMaterialItem(free); };
    wgHeroEquipInventory* grid = mInventory.Get();
    if (grid)
        grid->SetCheck(itemInfo, true);
    ++mMaterialCnt;
    // The slot, its count and the grid's mark are already in place, so the hook sees the new
    // material in MaterialIds.
    OnMaterialAdded();
    if (stone && grid) {
        if (wgEquipmentInInventory* cell = grid->GetItemObj(itemInfo)) {
            // The unit comes off the record the grid's cell holds, not the slot's copy: a stack of
            // 5 shows 4 while the slot keeps its 1.
            Json record = cell->GetItemInfo();
            record.Set("amount", record["amount"].AsLong() - 1);
            grid->UpdateItem(record);
            // A redraw hides the mark: the stone is still a material.
            grid->SetCheck(record, true);
        }
    }
}

void MaterialSlots::removeMaterialItem(int nIdx, bool bAll, bool isLevelup)
{
    // This handle is taken before the slot is emptied, because the grid steps below still need the
    // item's id and group.
    const Json material = MaterialAt(nIdx);
    if (!material)
        return;
    wgEquipmentInInventory* slot = mMaterialItem[static_cast<size_t>(nIdx)].Get();
    // The slot is emptied first, so the search below finds only the other slots.
    slot->SetItem(Json(), false);
    slot->gameObject().SetActive(false);
    --mMaterialCnt;

    wgHeroEquipInventory* grid = mInventory.Get();
    if (grid) {
        // With isLevelup a stone's unit is not given back: the grid's amount stays lowered and
        // only the mark goes.
        if (isLevelup || !IsStone(material)) {
            grid->SetCheck(material, false);
        } else {
            const std::string id = material["_id"].AsString();
            bool elsewhere = false;
            for (int i = 0; i < static_cast<int>(mMaterialItem.size()); ++i)
                if (const Json other = MaterialAt(i); other && other["_id"].AsString() == id)
                    elsewhere = true;
            // For a stack of 5 with two units placed, the grid shows 3. Emptying one slot makes it
            // 4 and keeps the mark, and emptying the other makes it 5 and clears it.
            if (wgEquipmentInInventory* cell = grid->GetItemObj(material)) {
                Json record = cell->GetItemInfo();
                record.Set("amount", record["amount"].AsLong() + 1);
                grid->UpdateItem(record);
            }
            // The mark is set after UpdateItem, whose redraw would hide it again.
            grid->SetCheck(material, elsewhere);
        }
    }
    // The hook comes last, when the slot, the count and the grid agree again.
    OnMaterialRemoved(bAll);
}

void MaterialSlots::OnClickMaterialItem(int nIdx)
{
    if (mMaterialSound)
        GameSoundManager::PlayButtonSound();
    removeMaterialItem(nIdx, false, false);
}

void MaterialSlots::ConfirmMaterials(std::function<void()> send)
{
    bool precious = false;
    // One material of grade 4 is enough to ask; a selection with nothing above grade 3 goes
    // straight through.
    for (int i = 0; i < static_cast<int>(mMaterialItem.size()); ++i)
        if (const Json material = MaterialAt(i))
            precious = precious || material["grade"].AsInt() > kHighestPlainGrade;
    if (!precious) {
        // The call is made without a test for an empty function, so callers must pass a real one.
        send();
        return;
    }
    // The action moves into the dialog and may run much later, so whatever it captures must still
    // be valid then.
    PopupManager::Instance()->AddModalYesNo(&transform(), platform::Localization::Get("checkMaterial"), "ok", std::move(send));
}

void MaterialSlots::EnchantState(const std::string&, const Json& json)
{
    // A failed answer leaves the last known id in place, so that item stays barred as a material.
    if (!AnswerSucceeded(json))
        return;
    const Json task = json["task"];
    // A successful answer without a task clears the id, and the item can be picked again.
    strEnchantItemId = task.IsObject() ? task["params"]["itemId"].AsString() : std::string();
}

} // namespace velmora
