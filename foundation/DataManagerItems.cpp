// The store's inventory: the item lists, their sorting and slots, the enchant tasks and the answers
// that change items.
#include "foundation/DataManager.h"

#include "foundation/DataManagerReading.h"
#include "foundation/EventManager.h"
#include "foundation/JsonFlag.h"
#include "foundation/JsonNumber.h"
#include "platform/Log.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

namespace velmora {

using namespace storeread;

namespace {

// One record of a sort: its keys are read once, not on every comparison, and the sort
// moves these small entries rather than JSON handles.
struct SortEntry {
    int group = 0;
    int key = 0;
    uint32_t index = 0; // position in the walked records
};

// The member a criterion orders by (descending); parts orders by group instead.
const char* CriterionMember(Common::ITEM_SORTING criterion)
{
    switch (criterion) {
    case Common::ITEM_SORTING::enchant: return "enchant";
    case Common::ITEM_SORTING::level: return "level";
    case Common::ITEM_SORTING::parts: return "group";
    case Common::ITEM_SORTING::grade:
    default: return "grade";
    }
}

SortEntry MakeEntry(const Json& record, const char* keyMember, size_t index)
{
    return { ReadInt(record["group"]), ReadInt(record[keyMember]), static_cast<uint32_t>(index) };
}

void SortByGroup(std::vector<SortEntry>& entries)
{
    std::stable_sort(entries.begin(), entries.end(), [](const SortEntry& a, const SortEntry& b) { return a.group < b.group; });
}

void SortByCriterion(std::vector<SortEntry>& entries, Common::ITEM_SORTING criterion)
{
    if (criterion == Common::ITEM_SORTING::parts) {
        SortByGroup(entries);
        return;
    }
    std::stable_sort(entries.begin(), entries.end(), [](const SortEntry& a, const SortEntry& b) { return a.key > b.key; });
}

// Refills the same array object, so every holder of it sees the new order.
void Refill(Json& array, std::vector<Json>& records, const std::vector<SortEntry>& first, const std::vector<SortEntry>& rest)
{
    array.Clear();
    for (const auto& entry : first)
        array.Add(std::move(records[entry.index]));
    for (const auto& entry : rest)
        array.Add(std::move(records[entry.index]));
}

// The gear slot an item group goes into; the ring and pet groups have their own rules.
Common::GEAR_SLOT SlotOfGroup(int group)
{
    using enum Common::GEAR_SLOT;
    if (group < 124)
        return GEAR_PART_WEAPON_1;
    if (group == 131 || group == 132)
        return GEAR_PART_WEAPON_2;
    if (group >= 211 && group <= 213)
        return GEAR_PART_HELM;
    if (group >= 221 && group <= 223)
        return GEAR_PART_ARMOR;
    if (group >= 231 && group <= 233)
        return GEAR_PART_PANTS;
    if (group >= 241 && group <= 243)
        return GEAR_PART_BOOTS;
    if (group == 310)
        return GEAR_PART_EARRING;
    if (group == 320)
        return GEAR_PART_NECKLACE;
    return GEAR_PART_WEAPON_1;
}

// The first equipped-gear entry of the slot; an empty handle for none.
Json GearEntryOfSlot(const Json& gears, Common::GEAR_SLOT slot)
{
    for (const Json& entry : gears.Items())
        if (ReadAnswerInteger(entry["slot"]) == static_cast<int64_t>(slot))
            return entry;
    return {};
}

// The first entry of a hero list (gear or pets) whose "item" has that "_id".
Json EntryOfItem(const Json& list, std::string_view id)
{
    if (id.empty())
        return {};
    for (const Json& entry : list.Items())
        if (ReadText(entry["item"]["_id"]) == id)
            return entry;
    return {};
}

} // namespace

// ---- Inventory ----

void DataManager::SetInventory(const Json& list)
{
    if (!list.IsArray()) {
        Log::Warning("[DataManager] inventory is not an array; the stored inventory is kept");
        return;
    }
    Json items = Json::Array();
    Json pets = Json::Array();
    for (const Json& record : list.Items()) {
        const int64_t kind = ItemKind(record);
        if (kind == 3 || kind == 5)
            items.Add(record);
        else if (kind == 6)
            pets.Add(record);
    }
    InventoryInfo = items;
    PetInventoryInfo = pets;
    InventorySorting(mItemSorting);
}

void DataManager::InventorySorting(Common::ITEM_SORTING criterion)
{
    mItemSorting = criterion;
    const char* keyMember = CriterionMember(criterion);

    if (InventoryInfo.IsArray()) {
        std::vector<Json> records = InventoryInfo.Items();
        std::vector<SortEntry> equipped;
        std::vector<SortEntry> others;
        others.reserve(records.size());
        for (size_t i = 0; i < records.size(); ++i)
            (IsEquipped(records[i]) ? equipped : others).push_back(MakeEntry(records[i], keyMember, i));
        SortByGroup(equipped);
        SortByCriterion(others, criterion);
        Refill(InventoryInfo, records, equipped, others);
    }

    if (PetInventoryInfo.IsArray()) {
        // One pet slot: the last equipped pet walked is the equipped one. Should several be
        // marked equipped (a stale answer), the one the hero wears is preferred, so the front
        // pet does not change with every re-sort, and the others stay among the unequipped
        // rather than being lost.
        const std::string worn = ReadText(Hero()["equippedPets"][0]["item"]["_id"]);
        std::vector<Json> records = PetInventoryInfo.Items();
        std::vector<SortEntry> equipped;
        std::vector<SortEntry> others;
        for (size_t i = 0; i < records.size(); ++i)
            (IsEquipped(records[i]) ? equipped : others).push_back(MakeEntry(records[i], keyMember, i));
        std::vector<SortEntry> first;
        if (!equipped.empty()) {
            size_t chosen = equipped.size() - 1;
            for (size_t i = 0; i < equipped.size(); ++i)
                if (!worn.empty() && ReadText(records[equipped[i].index]["_id"]) == worn)
                    chosen = i;
            first.push_back(equipped[chosen]);
            for (size_t i = 0; i < equipped.size(); ++i)
                if (i != chosen)
                    others.push_back(equipped[i]);
        }
        SortByGroup(others);
        if (criterion != Common::ITEM_SORTING::parts)
            SortByCriterion(others, criterion);
        Refill(PetInventoryInfo, records, first, others);
    }
}

void DataManager::AddInventoryItem(const Json& record)
{
    const int64_t kind = ItemKind(record);
    if (!record.IsObject() || (kind != 3 && kind != 5 && kind != 6)) {
        Log::Warning("[DataManager] item of code \"" + Printable(ReadText(record["code"])) + "\" is not an inventory item; ignored");
        return;
    }
    Json& array = EnsureArray(kind == 6 ? PetInventoryInfo : InventoryInfo);

    // A stone stacks onto the stored stone of its code, one at a time.
    if (ReadInt(record["group"]) == static_cast<int>(Common::ITEM_GROUP::stone)) {
        const auto code = ReadAnswerInteger(record["code"]);
        for (const Json& stored : array.Items()) {
            if (code && ReadAnswerInteger(stored["code"]) == code) {
                Json(stored).Set("amount", Json(SaturatedAdd(ReadLong(stored["amount"]), 1)));
                return;
            }
        }
    }
    if (const auto position = FindById(array, ReadText(record["_id"]))) {
        array.SetAt(*position, record);
        return;
    }
    array.Add(record);
    InventorySorting(mItemSorting);
}

void DataManager::UpdateInventoryItem(const Json& record)
{
    const std::string id = ReadText(record["_id"]);
    if (const auto position = FindById(InventoryInfo, id)) {
        InventoryInfo.SetAt(*position, record);
        UpdateEquippedItem(record);
        return;
    }
    if (const auto position = FindById(PetInventoryInfo, id)) {
        PetInventoryInfo.SetAt(*position, record);
        UpdateEquippedPet(record);
        return;
    }
    AddInventoryItem(record);
}

void DataManager::RemoveInventoryItem(std::string_view id)
{
    if (const auto position = FindById(InventoryInfo, id)) {
        InventoryInfo.RemoveAt(*position);
        return;
    }
    if (const auto position = FindById(PetInventoryInfo, id))
        PetInventoryInfo.RemoveAt(*position);
}

Json DataManager::GetInventoryItem(std::string_view id) const
{
    if (const auto position = FindById(InventoryInfo, id))
        return InventoryInfo[*position];
    if (const auto position = FindById(PetInventoryInfo, id))
        return PetInventoryInfo[*position];
    return {};
}

void DataManager::UpdateEquippedItem(const Json& record)
{
    if (Json entry = EntryOfItem(Hero()["equippedGears"], ReadText(record["_id"])))
        entry.Set("item", record);
}

void DataManager::UpdateEquippedPet(const Json& record)
{
    if (Json entry = EntryOfItem(Hero()["equippedPets"], ReadText(record["_id"])))
        entry.Set("item", record);
}

Json DataManager::GetItemSlotEquipped(int nItemGroup) const
{
    using enum Common::GEAR_SLOT;
    const Json hero = Hero();
    const Json gears = hero["equippedGears"];
    if (nItemGroup == static_cast<int>(Common::ITEM_GROUP::ring)) {
        // A new ring goes into a free ring slot and replaces nothing while one is free.
        const Json first = GearEntryOfSlot(gears, GEAR_PART_RING_1)["item"];
        const Json second = GearEntryOfSlot(gears, GEAR_PART_RING_2)["item"];
        return first && second ? first : Json();
    }
    if (nItemGroup == static_cast<int>(Common::ITEM_GROUP::pet)) {
        if (const Json entry = GearEntryOfSlot(gears, GEAR_PART_PET); entry.IsValid())
            return entry["item"];
        return hero["equippedPets"][0]["item"];
    }
    return GearEntryOfSlot(gears, SlotOfGroup(nItemGroup))["item"];
}

int DataManager::GetItemSlot(std::string_view strItemId) const
{
    if (const Json entry = EntryOfItem(Hero()["equippedGears"], strItemId); entry.IsValid())
        return ReadInt(entry["slot"]);
    return static_cast<int>(Common::GEAR_SLOT::GEAR_PART_END);
}

int DataManager::GetInventoryCapacity() const
{
    // Compared before multiplying: a server's count past what fits stops at the largest capacity.
    constexpr int kSlotsPerUnit = 6;
    const int64_t units = std::max<int64_t>(0, ReadLong(UserInfo["numInventory"]));
    return units > INT_MAX / kSlotsPerUnit ? INT_MAX : static_cast<int>(units) * kSlotsPerUnit;
}

void DataManager::AddTaskListening(std::string_view name, Common::TASK_STATE state)
{
    switch (state) {
    case Common::TASK_STATE::comlete:
        EventManager::StartListening(this, name, EventManager::Listener(this, &DataManager::OnCompleteTask));
        break;
    case Common::TASK_STATE::claim:
        EventManager::StartListening(this, name, EventManager::Listener(this, &DataManager::OnClaimTask));
        break;
    case Common::TASK_STATE::cancel:
        EventManager::StartListening(this, name, EventManager::Listener(this, &DataManager::OnCancelTask));
        break;
    default: break;
    }
}

void DataManager::ApplyEnchantTask(const Json& json)
{
    if (!AnswerSucceeded(json) || ReadText(json["task"]["code"]) != "enchant")
        return;
    const Json item = json["task"]["result"]["item"];
    if (!item.IsObject()) {
        Log::Warning("[DataManager] enchant task answer without an item; nothing changed");
        return;
    }
    AddInventoryItem(item);
    UpdateEquippedItem(item);
    UpdateEquippedPet(item);
}

void DataManager::OnCompleteTask(const std::string&, const Json& json) { ApplyEnchantTask(json); }

void DataManager::OnClaimTask(const std::string&, const Json& json) { ApplyEnchantTask(json); }

void DataManager::OnCancelTask(const std::string&, const Json&) { }

void DataManager::OnChangEquip(const std::string& cmd, const Json& json)
{
    if (!AnswerSucceeded(json))
        return;
    // Both checked first, so the hero and the inventory never disagree.
    if (!json["inventory"].IsArray()) {
        Malformed(cmd, "without an inventory");
        return;
    }
    // The hero first: sorting the new inventory looks at the pet the hero wears.
    if (ReplaceHero(json, cmd))
        SetInventory(json["inventory"]);
}

void DataManager::ApplyRemovalsAndUpdates(const Json& json)
{
    // Removals before updates, so an item both deleted and re-sent in "updateItems" ends up present.
    for (const Json& id : json["deleteItems"].Items())
        RemoveInventoryItem(ReadText(id));
    for (const Json& record : json["updateItems"].Items())
        UpdateInventoryItem(record);
}

namespace {

// The removals and updates of a level-up or combine: a list of ids, and records when sent.
bool RemovalsAndUpdatesReadable(const Json& json)
{
    return IsIdList(json["deleteItems"]) && (!Present(json["updateItems"]) || IsRecordList(json["updateItems"]));
}

} // namespace

void DataManager::OnLevelupItem(const std::string&, const Json& json)
{
    if (!AnswerSucceeded(json))
        return;
    const Json item = json["item"];
    if (!item.IsObject() || !RemovalsAndUpdatesReadable(json)) {
        Malformed("/item/levelup", "without the item, its materials or readable updates");
        return;
    }
    AddInventoryItem(item);
    UpdateEquippedItem(item);
    UpdateEquippedPet(item);
    ApplyRemovalsAndUpdates(json);
}

void DataManager::OnEnchantItem(const std::string&, const Json& json)
{
    // A normal enchant is a timed task; its item arrives with the task's completion.
    if (!AnswerSucceeded(json) || ReadAnswerInteger(json["enchantType"]) != static_cast<int64_t>(Common::ENCHANT_TYPE::premium))
        return;
    const Json item = json["item"];
    if (!item.IsObject()) {
        Malformed("/item/enchant", "without the item");
        return;
    }
    AddInventoryItem(item);
    UpdateEquippedItem(item);
}

void DataManager::OnCombineItem(const std::string&, const Json& json)
{
    if (!AnswerSucceeded(json))
        return;
    const Json item = json["item"];
    if (!item.IsObject() || !RemovalsAndUpdatesReadable(json)) {
        Malformed("/item/combine", "without the item, its materials or readable updates");
        return;
    }
    AddInventoryItem(item);
    ApplyRemovalsAndUpdates(json);
}

void DataManager::OnSkillUp(const std::string&, const Json& json)
{
    if (!AnswerSucceeded(json))
        return;
    const Json item = json["item"];
    if (!item.IsObject() || !IsIdList(json["deleteItems"])) {
        Malformed("/item/skillup", "without the pet or its material");
        return;
    }
    for (const Json& id : json["deleteItems"].Items())
        RemoveInventoryItem(ReadText(id));
    UpdateInventoryItem(item);
}

void DataManager::OnDisenchant(const std::string&, const Json& json)
{
    if (!AnswerSucceeded(json))
        return;
    const Json deleted = json["deleteItemId"];
    const Json updated = json["updateItem"];
    if (!IsText(deleted) || !updated.IsObject()) {
        Malformed("/item/disenchant", "without the removed id or the updated item");
        return;
    }
    RemoveInventoryItem(ReadText(deleted));
    UpdateInventoryItem(updated);
}

void DataManager::OnMessageClaim(const std::string&, const Json& json)
{
    if (!AnswerSucceeded(json) || !RecordsToAdd(json["rewards"], "/message/claim", "rewards", false))
        return;
    for (const Json& record : json["rewards"].Items())
        AddInventoryItem(record);
}

void DataManager::OnGetInventory(const std::string&, const Json& json)
{
    if (AnswerSucceeded(json))
        SetInventory(json["inventory"]); // keeps the stored inventory, with a log line, unless a list
}

void DataManager::OnExpendInven(const std::string&, const Json& json)
{
    if (!AnswerSucceeded(json))
        return;
    const Json numInventory = json["numInventory"];
    if (!UserInfo.IsObject() || !ReadAnswerInteger(numInventory)) {
        Malformed("/inventory/extend", "without a readable numInventory, or with no user held");
        return;
    }
    UserInfo.Set("numInventory", numInventory); // as sent
}

} // namespace velmora
