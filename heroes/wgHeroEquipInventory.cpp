/*
 * Shows a list of items or pets as a grid of reusable cells and passes taps on them to the owner.
 * SetInventory takes a copy of the list, and Refresh matches the number of cells to the larger of
 * capacity and list. Cell i in lstItemSlot shows record i of mInventory; lookups by id depend on
 * this, so OnDropdown reorders both together. The item grid also has a locked area below the rows
 * inside the capacity, sized by ApplyCapacity and moved along with scrolling by PlaceOverlay.
 * Successful server answers lead back to Refresh or SetInventory.
 */
#include "heroes/wgHeroEquipInventory.h"

#include "foundation/Common.h"
#include "foundation/DataManager.h"
#include "foundation/GameSoundManager.h"
#include "foundation/ItemCellPool.h"
#include "foundation/JsonFlag.h"
#include "foundation/PopupManager.h"
#include "foundation/PrefabLoader.h"
#include "foundation/net/APIService.h"
#include "foundation/net/QRXNetwork.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/ContentSizeFitter.h"
#include "platform/Dropdown.h"
#include "platform/GameObject.h"
#include "platform/GridLayoutGroup.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/ObjectPool.h"
#include "platform/ScrollList.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/UiGlue.h"

#include <algorithm>

namespace velmora {

VELMORA_REGISTER_COMPONENT(wgHeroEquipInventory)

using platform::GameObject;
using platform::Json;

namespace {

constexpr std::string_view kCellTemplate = "wgEquipmentInInventory";
constexpr std::string_view kExtendPath = "/inventory/extend";

bool IsEquipped(const Json& record)
{
    return record["equipState"].AsInt() == static_cast<int>(Common::EQUIP_STATE::equipped);
}

// The member a sorting choice orders the unequipped items by (descending, but parts).
const char* SortKey(Common::ITEM_SORTING sorting)
{
    switch (sorting) {
    case Common::ITEM_SORTING::parts: return "group";
    case Common::ITEM_SORTING::enchant: return "enchant";
    case Common::ITEM_SORTING::level: return "level";
    default: return "grade";
    }
}

// One cell of a re-sort, its key read once.
struct SortedCell {
    wgEquipmentInInventory* cell;
    Json record;
    int key;
};

} // namespace

// ---- Set-up ----

void wgHeroEquipInventory::Bind(platform::Binder& b)
{
    b.Ref("mScrollRect", mScrollRect);
    b.Ref("traContent", traContent);
    b.Ref("mItemSorting", mItemSorting);
    b.Enum("mInvenState", mInvenState, { { "item", INVEN_STATE::item }, { "pet", INVEN_STATE::pet } });
    b.Ref("traLockInven", traLockInven);
    b.Ref("txtInven", txtInven);
    b.Ref("txtCrystal", txtCrystal);
    b.Ref("btnExpansion", btnExpansion);
}

void wgHeroEquipInventory::Awake()
{
    if (platform::Dropdown* sorting = mItemSorting.Get()) {
        // The order must follow the numeric values of Common::ITEM_SORTING: OnDropdown casts the
        // picked index to it, and OnEnable sets the index from it.
        sorting->SetOptions({ platform::Localization::Get("grade"), platform::Localization::Get("parts"),
            platform::Localization::Get("ENCHANT"), platform::Localization::Get("level") });
        sorting->onValueChanged = [this](int value) { OnDropdown(value); };
    }
    platform::OnClick(btnExpansion, this, &wgHeroEquipInventory::OnClickInvenExpansion);
}

void wgHeroEquipInventory::OnEnable()
{
    // The store's choice as the value, without the change handler: with only the caption
    // showing it, picking the value the dropdown still held would be no change and be lost.
    if (platform::Dropdown* sorting = mItemSorting.Get())
        sorting->SetValue(static_cast<int>(DataManager::Instance()->mItemSorting), false);
    ApplyCapacity();
    mSubscriptions.Listen("/inventory/extend", this, &wgHeroEquipInventory::OnExpendInven);
    mSubscriptions.Listen("/item/disenchant", this, &wgHeroEquipInventory::OnDisenchant);
    mSubscriptions.Listen("/item/combine", this, &wgHeroEquipInventory::OnItemCombine);
}

void wgHeroEquipInventory::Start()
{
    // The item grid's content height is computed in ApplyCapacity; the pet grid has no locked rows
    // and lets a fitter size the content, adding one if the template has none.
    if (IsItemGrid()) {
        platform::SetActive(traLockInven, true);
        if (platform::ScrollList* scroll = mScrollRect.Get())
            scroll->onValueChanged = [this](platform::Vec2 position) { OnScrollViewChanged(position); };
    } else {
        platform::SetActive(traLockInven, false);
        if (GameObject* content = traContent.Get()) {
            auto* fitter = content->GetComponent<platform::ContentSizeFitter>();
            if (!fitter)
                fitter = content->AddComponent<platform::ContentSizeFitter>();
            fitter->SetVerticalFit(platform::ContentSizeFitter::FitMode::PreferredSize);
            fitter->SetHorizontalFit(platform::ContentSizeFitter::FitMode::Unconstrained);
        }
    }
    if (const auto price = DataManager::Instance()->GetProductCP(Common::CRYSTAL_CODE::inventory_expand))
        platform::SetText(txtCrystal, std::to_string(*price));
}

void wgHeroEquipInventory::OnDestroy()
{
    // Listening stops first, so no answer redraws the grid while its cells leave.
    mSubscriptions.Reset();
    // At a scene's unload the pool's holder or the cells may already be gone: then there is
    // nothing to return (and the pool would log a refusal per cell). A grid that never took a
    // cell has no pool to return to, and makes none now.
    platform::ObjectPool* pool = !mPoolChosen ? nullptr : mUsesLobbyPool ? ItemCellPool::Pool() : mOwnPool.get();
    GameObject* content = traContent.Get();
    if (!pool || !pool->Holder() || !content)
        return;
    // Gathered first, because Despawn may take a cell out of the child list being walked.
    std::vector<GameObject*> cells;
    for (const auto& child : content->transform().children())
        if (!child->IsMarkedDestroyed() && pool->Owns(child.get()))
            cells.push_back(child.get());
    for (GameObject* cell : cells)
        pool->Despawn(cell);
}

// ---- Pool ----

platform::ObjectPool* wgHeroEquipInventory::CellPool()
{
    // The choice is made once, at the first call, and holds for the grid's life, so cells go back
    // to the kind of pool they came from even if a lobby pool turns up or goes away later.
    if (!mPoolChosen) {
        mPoolChosen = true;
        mUsesLobbyPool = ItemCellPool::Pool() != nullptr;
    }
    if (mUsesLobbyPool)
        return ItemCellPool::Pool();
    if (!mOwnPool) {
        // Outside the lobby (tests, a screen of its own) the grid keeps its own pool, whose
        // idle cells wait under a hidden child.
        mPrefabEquipmentInInventory = PrefabLoader::GetPrefab(kCellTemplate);
        if (!mPrefabEquipmentInInventory)
            return nullptr;
        GameObject* holder = GameObject::Create("CellPool", &transform());
        // The prototype is created under this inactive holder, so it is not shown itself.
        holder->SetActive(false);
        GameObject* prototype = platform::Instantiate(*mPrefabEquipmentInInventory, &holder->transform(), false);
        if (!prototype)
            return nullptr;
        mOwnPrototype = prototype;
        mOwnPool = std::make_unique<platform::ObjectPool>(&holder->transform());
        mOwnPool->SetFactory(prototype);
    }
    // A pool whose holder has been destroyed is of no use: the result is then null, and callers
    // check for that.
    return mOwnPool->Holder() ? mOwnPool.get() : nullptr;
}

GameObject* wgHeroEquipInventory::CellPrototype()
{
    // CellPool comes first: it settles which pool is used and creates mOwnPrototype.
    if (!CellPool())
        return nullptr;
    return mUsesLobbyPool ? ItemCellPool::Prototype() : mOwnPrototype.Get();
}

// ---- Drawing ----

void wgHeroEquipInventory::SetInventory(const Json& inventory)
{
    if (inventory.IsArray()) {
        // A copy of the array, since OnDropdown empties and refills mInventory and the store's
        // list must not change with it.
        mInventory = inventory.Clone();
        Refresh();
        return;
    }
    if (inventory.IsValid() && !inventory.IsNull())
        platform::Log::Warning("[wgHeroEquipInventory] the inventory is not an array; the grid shows none");
    mInventory = Json::Array();
    Refresh();
}

// The rows needed for the capacity or, when more, for the items. If kColumns were 5, 4 rows would
// hold 20 items; 22 items need 22 / 5 = 4 full rows and one for the remaining 2, so 5.
int wgHeroEquipInventory::RowsFor(int numInventory, int items)
{
    if (numInventory * kColumns >= items)
        return numInventory;
    return items / kColumns + (items % kColumns != 0 ? 1 : 0);
}

void wgHeroEquipInventory::ApplyCapacity()
{
    if (!IsItemGrid()) {
        mInventoryCnt = kPetCapacity;
        return;
    }
    const int units = std::max(0, DataManager::Instance()->UserInfo["numInventory"].AsInt());
    mInventoryCnt = units * kColumns;
    // Before the first SetInventory only the cell count is known, and there is nothing to size.
    if (!mInventory.IsArray())
        return;
    const int items = static_cast<int>(mInventory.Size());
    const int rows = RowsFor(units, items);

    GameObject* content = traContent.Get();
    const auto* grid = content ? content->GetComponent<platform::GridLayoutGroup>() : nullptr;
    if (grid) {
        const float cellHeight = grid->cellSize().y;
        const float spacing = grid->spacing().y;
        const float inset = grid->padding().top;
        // Height of count rows with the top padding and the gaps between them: cells of 100, gaps
        // of 10 and a padding of 20 make 3 rows 300 + 20 + 20 = 340 high.
        const auto span = [&](int count) { return cellHeight * static_cast<float>(count) + inset + spacing * static_cast<float>(count - 1); };
        const float height = span(rows);
        mPaddingLockInven = span(units);
        platform::Transform& place = content->transform();
        place.SetSizeDelta({ place.sizeDelta().x, height });
        // RowsFor never returns less than units, so this is zero when all items fit. With the
        // sizes above, 5 rows over 3 units leave 560 - 340 = 220, two rows with their gaps.
        const float locked = height - mPaddingLockInven;
        if (GameObject* overlay = traLockInven.Get())
            overlay->transform().SetSizeDelta({ overlay->transform().sizeDelta().x, locked });
        // With every item inside the capacity, one more row holds the expansion button.
        if (locked <= 0)
            place.SetSizeDelta({ place.sizeDelta().x, height + cellHeight + spacing });
    }
    // Items may exceed the capacity, as in "23/20".
    platform::SetText(txtInven, std::to_string(items) + "/" + std::to_string(units * kColumns));
}

void wgHeroEquipInventory::PlaceOverlay()
{
    GameObject* content = traContent.Get();
    GameObject* overlay = traLockInven.Get();
    if (!content || !overlay)
        return;
    // The overlay is set below the open rows, measured from the content, whose position changes
    // with scrolling; hence the call from OnScrollViewChanged as well as from Refresh.
    const platform::Vec3 at = content->transform().localPosition();
    overlay->transform().SetLocalPosition({ at.x, at.y - mPaddingLockInven, at.z });
}

std::vector<wgEquipmentInInventory*> wgHeroEquipInventory::ContentCells() const
{
    // In child order, which OnDropdown sets through the sibling index. Cells already marked
    // destroyed may still be listed as children and are left out.
    std::vector<wgEquipmentInInventory*> cells;
    if (GameObject* content = traContent.Get()) {
        cells.reserve(content->transform().childCount());
        for (const auto& child : content->transform().children())
            if (!child->IsMarkedDestroyed())
                if (auto* cell = child->GetComponent<wgEquipmentInInventory>())
                    cells.push_back(cell);
    }
    return cells;
}

void wgHeroEquipInventory::Refresh()
{
    if (!mInventory.IsArray())
        return;
    GameObject* content = traContent.Get();
    if (!content)
        return;
    lstItemSlot.clear();
    ApplyCapacity();
    const std::vector<Json> records = mInventory.Items();
    const int items = static_cast<int>(records.size());
    // ApplyCapacity has just set the count to the capacity; a longer list raises it. With capacity
    // 20, 23 items get 23 cells, and 8 items get 20 cells, 12 of them empty.
    mInventoryCnt = std::max(mInventoryCnt, items);

    std::vector<wgEquipmentInInventory*> cells = ContentCells();
    const int have = static_cast<int>(cells.size());
    if (have < mInventoryCnt) {
        platform::ObjectPool* pool = CellPool();
        GameObject* prototype = CellPrototype();
        for (int i = have; i < mInventoryCnt && pool && prototype; ++i) {
            GameObject* made = pool->Spawn(prototype, &content->transform());
            auto* cell = made ? made->GetComponent<wgEquipmentInInventory>() : nullptr;
            // The grid goes on with the cells it got; later records then have no cell, which
            // IndexOf allows for.
            if (!cell)
                break;
            cell->SetClickCallback(mSlotCallback);
            cells.push_back(cell);
        }
    } else if (have > mInventoryCnt) {
        // The surplus at the end goes back; a pool that is gone takes nothing back.
        platform::ObjectPool* pool = CellPool();
        // A cell the pool does not take back is destroyed, so none stays in the content beyond the
        // count.
        for (int i = mInventoryCnt; i < have; ++i)
            if (!pool || !pool->Despawn(&cells[static_cast<size_t>(i)]->gameObject()))
                platform::Destroy(&cells[static_cast<size_t>(i)]->gameObject());
        cells.resize(static_cast<size_t>(mInventoryCnt));
    }

    lstItemSlot.reserve(cells.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        wgEquipmentInInventory* cell = cells[i];
        lstItemSlot.emplace_back(cell);
        if (static_cast<int>(i) < items) {
            cell->SetItem(records[i], false);
            cell->SetClickCallback(mSlotCallback);
        } else {
            // Reused cells may still show an old record, so the rest are cleared explicitly.
            cell->SetItem(Json(), false);
        }
    }
    if (IsItemGrid())
        PlaceOverlay();
}

// ---- Modes and lookups ----

void wgHeroEquipInventory::SetCallback(ActionCallback clickCB)
{
    mClickCB = std::move(clickCB);
}

void wgHeroEquipInventory::SetSlotCallbackEquip()
{
    // Cells receive this in Refresh, so a mode chosen after one reaches them at the next.
    mSlotCallback = [this](const Json& itemInfo) { OnEquipItem(itemInfo); };
}

void wgHeroEquipInventory::SetSlotCallbackSelectItem()
{
    mSlotCallback = [this](const Json& itemInfo) { OnSelectItem(itemInfo); };
}

void wgHeroEquipInventory::OnEquipItem(const Json& itemInfo)
{
    GameSoundManager::PlayButtonSound();
    if (itemInfo)
        PopupManager::Instance()->AddModalItemInfo(&transform(), itemInfo, false, Common::ENCHANT_RESULT::none, false);
}

void wgHeroEquipInventory::OnSelectItem(const Json& itemInfo)
{
    GameSoundManager::PlayButtonSound();
    // mClickCB is read at the tap, so SetCallback takes effect without a Refresh. Empty cells make
    // the sound only.
    if (itemInfo && mClickCB)
        mClickCB(itemInfo);
}

int wgHeroEquipInventory::IndexOf(const Json& itemInfo) const
{
    const std::string id = itemInfo["_id"].AsString();
    // The shorter of the two, as there may be fewer cells than records.
    const size_t count = std::min(mInventory.Size(), lstItemSlot.size());
    for (size_t i = 0; i < count; ++i)
        if (mInventory[i]["_id"].AsString() == id)
            return static_cast<int>(i);
    return -1;
}

void wgHeroEquipInventory::SetCheck(const Json& itemInfo, bool bCheck)
{
    if (wgEquipmentInInventory* cell = GetItemObj(itemInfo))
        cell->SetCheck(bCheck);
}

void wgHeroEquipInventory::UpdateItem(const Json& itemInfo)
{
    // The cell alone takes the record; mInventory gets it when OnDropdown next collects the cells'
    // records.
    if (wgEquipmentInInventory* cell = GetItemObj(itemInfo))
        cell->SetItem(itemInfo, false);
}

wgEquipmentInInventory* wgHeroEquipInventory::GetItemObj(const Json& itemInfo) const
{
    const int index = IndexOf(itemInfo);
    return index < 0 ? nullptr : lstItemSlot[static_cast<size_t>(index)].Get();
}

// ---- Player's controls ----

void wgHeroEquipInventory::OnDropdown(int value)
{
    const auto sorting = static_cast<Common::ITEM_SORTING>(value);
    DataManager::Instance()->InventorySorting(sorting);
    GameObject* content = traContent.Get();
    if (!content)
        return;

    // Worn items come first, by group, whatever the choice; then the others by the chosen key;
    // empty cells end the list.
    std::vector<SortedCell> equipped;
    std::vector<SortedCell> others;
    std::vector<wgEquipmentInInventory*> empty;
    const char* key = SortKey(sorting);
    for (const auto& ref : lstItemSlot) {
        wgEquipmentInInventory* cell = ref.Get();
        if (!cell)
            continue;
        const Json record = cell->GetItemInfo();
        if (!record)
            empty.push_back(cell);
        else if (IsEquipped(record))
            equipped.push_back({ cell, record, record["group"].AsInt() });
        else
            others.push_back({ cell, record, record[key].AsInt() });
    }
    // Stable, like the store's sorts: equal keys keep the order they had.
    std::stable_sort(equipped.begin(), equipped.end(), [](const SortedCell& a, const SortedCell& b) { return a.key < b.key; });
    // Only parts sorts upwards. By level, others of 5, 9 and 5 become 9, 5, 5, the two fives in
    // their former order.
    if (sorting == Common::ITEM_SORTING::parts)
        std::stable_sort(others.begin(), others.end(), [](const SortedCell& a, const SortedCell& b) { return a.key < b.key; });
    else
        std::stable_sort(others.begin(), others.end(), [](const SortedCell& a, const SortedCell& b) { return a.key > b.key; });

    lstItemSlot.clear();
    Json order = Json::Array();
    int position = 0;
    // Moves the cell in the display and in lstItemSlot at once, so both keep one order.
    const auto attach = [&](wgEquipmentInInventory* cell) {
        cell->transform().SetSiblingIndex(position++);
        lstItemSlot.emplace_back(cell);
    };
    for (const auto& entry : equipped) {
        attach(entry.cell);
        order.Add(entry.record);
    }
    for (const auto& entry : others) {
        attach(entry.cell);
        order.Add(entry.record);
    }
    // Empty cells add nothing to order, and coming last they leave the indexes of records and
    // cells matching.
    for (wgEquipmentInInventory* cell : empty)
        attach(cell);
    // The copy takes the cells' order, keeping its own records (and any the cells changed).
    mInventory.Clear();
    for (const Json& record : order.Items())
        mInventory.Add(record);
}

void wgHeroEquipInventory::OnClickInvenExpansion()
{
    DataManager* store = DataManager::Instance();
    const auto price = store->GetProductCP(Common::CRYSTAL_CODE::inventory_expand);
    if (!price) {
        platform::Log::Warning("[wgHeroEquipInventory] the inventory expansion has no price; nothing is sent");
        return;
    }
    // An exact amount is enough: 50 crystals pay a price of 50.
    if (store->UserInfo["crystal"].AsLong() < *price) {
        PopupManager::Instance()->AddModalNoCrystal(&transform());
        return;
    }
    // Five grids carry the button and any answer hides the loading overlay: one expansion
    // waits at a time, wherever it was asked for.
    if (QRXNetwork::Instance()->IsWaiting(kExtendPath))
        return;
    APIService::ExtendInventory();
}

void wgHeroEquipInventory::OnScrollViewChanged(platform::Vec2)
{
    PlaceOverlay();
}

// ---- Answers ----

void wgHeroEquipInventory::OnExpendInven(const std::string&, const Json& json)
{
    // Refresh reads numInventory again through ApplyCapacity, so the records need not be set anew.
    if (IsTrueFlag(json["result"]))
        Refresh();
}

void wgHeroEquipInventory::OnDisenchant(const std::string&, const Json& json)
{
    // Pet grids skip this, as InventoryInfo would replace their pets with items.
    if (IsTrueFlag(json["result"]) && IsItemGrid())
        SetInventory(DataManager::Instance()->InventoryInfo);
}

void wgHeroEquipInventory::OnItemCombine(const std::string&, const Json& json)
{
    // Takes the store's list anew instead of patching single cells, as the positions of many
    // records may shift.
    if (IsTrueFlag(json["result"]) && IsItemGrid())
        SetInventory(DataManager::Instance()->InventoryInfo);
}

} // namespace velmora
