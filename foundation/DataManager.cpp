#include "foundation/DataManager.h"

#include "foundation/EventManager.h"
#include "foundation/JsonFlag.h"
// The one call up into the online layer: the wallet's bid outcome sends "/auction/bid". Every
// executable links all game libraries whole, so a direct include is enough and simpler than a
// hook the online layer would have to install.
#include "foundation/net/APIService.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/Time.h"

#include <algorithm>
#include <array>
#include <vector>

namespace velmora {

using platform::Json;
using platform::Log;

namespace {

// The store's reading rules. A text member is a JSON text, or a number written as its
// shortest decimal text; any other kind of value has no text.
std::string ReadText(const Json& value)
{
    return value.IsString() || value.IsNumber() ? value.AsString() : std::string();
}

// An integer member: a number truncated toward zero, or a decimal text; 0 for anything else.
int64_t ReadLong(const Json& value)
{
    return value.IsString() || value.IsNumber() ? value.AsLong() : 0;
}

int ReadInt(const Json& value)
{
    return value.IsString() || value.IsNumber() ? value.AsInt() : 0;
}

// An integer that must really be there: a missing member or a word is no match for a code
// or a slot (where reading 0 would wrongly match slot 0).
std::optional<int64_t> ReadExact(const Json& value)
{
    if (!value.IsString() && !value.IsNumber())
        return std::nullopt;
    return value.GetInteger();
}

// Whether a member is there at all: a missing member and a JSON null are both absent.
bool Present(const Json& value) { return static_cast<bool>(value); }

// A member that can be read as a text: a JSON text or a number.
bool IsText(const Json& value) { return value.IsString() || value.IsNumber(); }

// An integer member that must really be there: a number truncated toward zero or a decimal
// integer text; nothing for any other value, so a malformed count is not taken as 0.
std::optional<int64_t> ReadInteger(const Json& value)
{
    if (value.IsNumber())
        return value.AsLong();
    if (value.IsString())
        return value.GetInteger();
    return std::nullopt;
}

// An array of item records.
bool IsRecordList(const Json& value)
{
    if (!value.IsArray())
        return false;
    for (const Json& record : value.Items())
        if (!record.IsObject())
            return false;
    return true;
}

// An array of "_id" texts.
bool IsIdList(const Json& value)
{
    if (!value.IsArray())
        return false;
    for (const Json& id : value.Items())
        if (!IsText(id))
            return false;
    return true;
}

// The answer handlers log only what is malformed; a failed "result" is the screens' to show.
// No member value goes into the line, so nothing the server sent (a token least of all)
// reaches the log.
void Malformed(std::string_view path, std::string_view what)
{
    Log::Warning("[DataManager] " + std::string(path) + " answer " + std::string(what) + "; nothing changed");
}

// Kind of an item record: 3 stackables, 5 equipment, 6 pets.
int ItemKind(const Json& record) { return static_cast<int>(ReadLong(record["code"]) / 100000); }

bool IsEquipped(const Json& record) { return ReadInt(record["equipState"]) == static_cast<int>(Common::EQUIP_STATE::equipped); }

// Position of the first record with that "_id"; an empty id matches nothing.
std::optional<size_t> FindById(const Json& array, std::string_view id)
{
    if (id.empty() || !array.IsArray())
        return std::nullopt;
    const size_t count = array.Size();
    for (size_t i = 0; i < count; ++i)
        if (ReadText(array[i]["_id"]) == id)
            return i;
    return std::nullopt;
}

// The arrays are absent until the first inventory answer; an item arriving before that
// starts an empty array rather than being lost.
Json& EnsureArray(Json& slot)
{
    if (!slot.IsArray())
        slot = Json::Array();
    return slot;
}

// Keeps bad server text short and printable in the log.
std::string Printable(std::string_view text)
{
    std::string out;
    for (char c : text.substr(0, 64))
        out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    if (text.size() > 64)
        out += "...";
    return out;
}

DataManager::MonotonicClock& MonotonicSource()
{
    static DataManager::MonotonicClock clock;
    return clock;
}

std::chrono::steady_clock::time_point MonotonicNow()
{
    if (const auto& clock = MonotonicSource())
        return clock();
    return std::chrono::steady_clock::now();
}

DateTime DeviceNow() { return std::chrono::time_point_cast<std::chrono::microseconds>(platform::Time::Now()); }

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
        if (ReadExact(entry["slot"]) == static_cast<int64_t>(slot))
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

// ---- Set-up ----

void DataManager::SetUp()
{
    LoadSampleData();
    // Until the first login the server clock reads the device clock.
    mDBDateTime = mStartDateTime = DeviceNow();
    mStartMonotonic = MonotonicNow();

    platform::Time::SetVSyncCount(0);
    platform::Time::SetTargetFrameRate(60);
    platform::Screen::SetNeverSleep(true);

    SubscribeAnswerHandlers();
}

namespace {

using AnswerHandler = void (DataManager::*)(const std::string&, const Json&);

struct AnswerSubscription {
    std::string_view name;
    AnswerHandler handler;
};

// The store's answers in subscription order. A screen subscribes to the same names later,
// so on every one of them the store has already updated when the screen's listener runs.
constexpr AnswerSubscription kAnswerSubscriptions[] = {
    { "/getProducts", &DataManager::OnGetProducts },
    { "/auth/login", &DataManager::OnLogin },
    { "/auth/connectWallet", &DataManager::OnConnectWallet },
    { "/hero/create", &DataManager::OnCreateHero },
    { "/hero/ability", &DataManager::OnSetHero },
    { "/battle/enter/field", &DataManager::OnEnterField },
    { "/battle/enter/area", &DataManager::OnEnterArea },
    { "/battle/finish/stage", &DataManager::OnFinishStage },
    { "/battle/claimRewards", &DataManager::OnClaimRewards },
    { "/hero/getSkillList", &DataManager::OnGetSkillList },
    { "/hero/skill/equip", &DataManager::OnSkillequip },
    { "/hero/skill/unequip", &DataManager::OnSkillequip },
    { "/hero/equip", &DataManager::OnChangEquip },
    { "/hero/unequip", &DataManager::OnChangEquip },
    { "/hero/unequipPet", &DataManager::OnChangEquip },
    { "/item/levelup", &DataManager::OnLevelupItem },
    { "/item/enchant", &DataManager::OnEnchantItem },
    { "/item/combine", &DataManager::OnCombineItem },
    { "/item/skillup", &DataManager::OnSkillUp },
    { "/item/disenchant", &DataManager::OnDisenchant },
    { "/message/claim", &DataManager::OnMessageClaim },
    { "/inventory/get", &DataManager::OnGetInventory },
    { "/inventory/extend", &DataManager::OnExpendInven },
    { "/shop/info", &DataManager::OnShopInfo },
    { "/shop/openTimeChest", &DataManager::OnShopOpenTimeChest },
    { "/shop/buy", &DataManager::OnShopBuy },
    { "/auction/claim", &DataManager::OnAuctionClaim },
    { "/auction/register", &DataManager::OnAuctionRegister },
    { "/dungeon/info", &DataManager::OnDungeonInfo },
    { "/dungeon/enter", &DataManager::OnDungeonEnter },
    { "/dungeon/enter/nextfloor", &DataManager::OnDungeonNextFloor },
    { "/battle/claimMercenaryRewards", &DataManager::OnClaimMercenaryRewards },
    { "/battle/claimDungeonRewards", &DataManager::OnClaimDungeonRewards },
    { "/hero/promote", &DataManager::OnPromote },
    { "/scatter/bid", &DataManager::OnScatterBid },
};

constexpr size_t kAnswerCount = std::size(kAnswerSubscriptions);

constexpr std::array<std::string_view, kAnswerCount> kAnswerNames = [] {
    std::array<std::string_view, kAnswerCount> names {};
    for (size_t i = 0; i < kAnswerCount; ++i)
        names[i] = kAnswerSubscriptions[i].name;
    return names;
}();

} // namespace

std::span<const std::string_view> DataManager::AnswerEventNames() { return kAnswerNames; }

void DataManager::SubscribeAnswerHandlers()
{
    for (const auto& subscription : kAnswerSubscriptions)
        EventManager::StartListening(this, subscription.name, EventManager::Listener(this, subscription.handler));
}

void DataManager::OnDestroy()
{
    EventManager::StopListening(this);
}

// ---- Player ----

Json DataManager::Hero() const { return UserInfo["hero"]; }

void DataManager::UpdateCrystal(int64_t count)
{
    if (UserInfo.IsObject())
        UserInfo.Set("crystal", Json(count));
    EventManager::TriggerEvent("/ui/refresh/crystal", "/ui/refresh/crystal");
}

bool DataManager::IsGuest() const
{
    if (!UserInfo.IsObject() || !UserInfo.Has("wallet"))
        return true;
    const Json wallet = UserInfo["wallet"];
    return wallet.IsString() && wallet.AsString() == "GUEST";
}

std::optional<int> DataManager::GetProductCP(Common::CRYSTAL_CODE code) const
{
    const Json price = Products[std::to_string(static_cast<int>(code))];
    if (price.IsNumber())
        return price.AsInt();
    if (price.IsString() && price.GetInteger())
        return price.AsInt();
    // No price is not a price of 0: a purchase must not be offered for free.
    return std::nullopt;
}

Json DataManager::GetSkillData(int skillCode) const
{
    for (const Json& entry : SkillList.Items())
        if (ReadExact(entry["code"]) == skillCode)
            return entry;
    return {};
}

void DataManager::UpdateEquippedSkill(const Json& list)
{
    const Json equipped = Hero()["equippedSkills"];
    for (const Json& entry : list.Items()) {
        const auto code = ReadExact(entry["code"]);
        if (!code)
            continue;
        for (const Json& skill : equipped.Items()) {
            if (ReadExact(skill["skillCode"]) == code) {
                Json(skill).Set("level", Json(ReadLong(entry["level"])));
                break;
            }
        }
    }
}

// ---- Server clock ----

void DataManager::SetMonotonicClock(MonotonicClock clock) { MonotonicSource() = std::move(clock); }

bool DataManager::InitDBTime(std::string_view text)
{
    const auto parsed = DateTimeText::Parse(text);
    if (!parsed) {
        Log::Warning("[DataManager] unreadable dbTime \"" + Printable(text) + "\"; the server clock is unchanged");
        return false;
    }
    mDBDateTime = *parsed;
    mStartDateTime = DeviceNow();
    mStartMonotonic = MonotonicNow();
    return true;
}

DateTime DataManager::GetDBDateTime() const
{
    using namespace std::chrono;
    auto elapsed = round<milliseconds>(MonotonicNow() - mStartMonotonic);
    if (elapsed < milliseconds::zero())
        elapsed = milliseconds::zero();
    return mDBDateTime + elapsed;
}

std::optional<DateTime> DataManager::ReadDateTime(std::string_view text) const
{
    auto parsed = DateTimeText::Parse(text);
    if (!parsed && text != mLastBadDateTime) {
        mLastBadDateTime = std::string(text);
        Log::Warning("[DataManager] unreadable date-time \"" + Printable(text) + "\"; counted as server-now");
    }
    return parsed;
}

int64_t DataManager::GetRemainSec(std::string_view text) const
{
    const auto when = ReadDateTime(text);
    return when ? std::chrono::duration_cast<std::chrono::seconds>(*when - GetDBDateTime()).count() : 0;
}

int64_t DataManager::GetLeftSec(std::string_view text) const
{
    const auto when = ReadDateTime(text);
    return when ? std::chrono::duration_cast<std::chrono::seconds>(GetDBDateTime() - *when).count() : 0;
}

int64_t DataManager::GetRemainMilliSec(std::string_view text) const
{
    const auto when = ReadDateTime(text);
    return when ? std::chrono::duration_cast<std::chrono::milliseconds>(*when - GetDBDateTime()).count() : 0;
}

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
        const int kind = ItemKind(record);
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
    const int kind = ItemKind(record);
    if (!record.IsObject() || (kind != 3 && kind != 5 && kind != 6)) {
        Log::Warning("[DataManager] item of code \"" + Printable(ReadText(record["code"])) + "\" is not an inventory item; ignored");
        return;
    }
    Json& array = EnsureArray(kind == 6 ? PetInventoryInfo : InventoryInfo);

    // A stone stacks onto the stored stone of its code, one at a time.
    if (ReadInt(record["group"]) == static_cast<int>(Common::ITEM_GROUP::stone)) {
        const auto code = ReadExact(record["code"]);
        for (const Json& stored : array.Items()) {
            if (code && ReadExact(stored["code"]) == code) {
                Json(stored).Set("amount", Json(ReadLong(stored["amount"]) + 1));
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
    return std::max(0, ReadInt(UserInfo["numInventory"])) * 6;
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
    if (!IsTrueFlag(json["result"]) || ReadText(json["task"]["code"]) != "enchant")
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

// ---- Run state and tally ----

Json DataManager::GetCurrentPartyInfo() const
{
    Json tally = Json::Array();
    for (const Json& member : mFieldInfo.PartyInfo.Items()) {
        const int64_t hp = ReadLong(member["abilities"][std::to_string(static_cast<int>(Common::ABILITY_CODE::HP))]);
        Json row = Json::Array();
        row.Add(Json(hp));
        row.Add(Json(hp));
        row.Add(Json(static_cast<int>(Common::HERO_STATUS::live)));
        row.Add(Json(0));
        row.Add(Json(0));
        row.Add(Json(0));
        tally.Add(row);
    }
    return tally;
}

Json DataManager::GetCurrentAreaInfo() const
{
    const Json areas = mFieldInfo.AreaInfo["areas"];
    const int index = mFieldInfo.CurrentAreaId - 1;
    if (index < 0 || static_cast<size_t>(index) >= areas.Size())
        return {};
    return areas[static_cast<size_t>(index)];
}

void DataManager::SetCurBattleAreaNone()
{
    if (Json area = GetCurrentAreaInfo(); area.IsObject())
        area.Set("obj", Json(static_cast<int>(Common::FIELD_OBJECT_TYPE::none)));
}

void DataManager::SetBattleHP(int slot, int64_t hp)
{
    if (slot < 0)
        return;
    Json row = mFieldInfo.CurrentPartyInfo[static_cast<size_t>(slot)];
    if (!row.IsArray() || row.Size() < 3)
        return;
    const bool alive = hp > 0;
    row.SetAt(2, Json(static_cast<int>(alive ? Common::HERO_STATUS::live : Common::HERO_STATUS::dead)));
    row.SetAt(1, Json(alive ? hp : int64_t { 0 }));
}

void DataManager::AddToTally(int slot, size_t position, int64_t amount)
{
    if (amount < 1 || slot < 0)
        return;
    Json row = mFieldInfo.CurrentPartyInfo[static_cast<size_t>(slot)];
    if (!row.IsArray() || row.Size() <= position)
        return;
    row.SetAt(position, Json(ReadLong(row[position]) + amount));
}

void DataManager::AddBattleDamage(int slot, int64_t amount) { AddToTally(slot, 3, amount); }

void DataManager::AddBattleTank(int slot, int64_t amount) { AddToTally(slot, 4, amount); }

void DataManager::AddBattleHeal(int slot, int64_t amount) { AddToTally(slot, 5, amount); }

void DataManager::OnEnterField(const std::string&, const Json& json)
{
    if (!IsTrueFlag(json["result"]))
        return;
    // Checked before anything changes, so a run is never half replaced.
    // A field without an area map is only an empty walk; a map of another kind is malformed.
    if (!json["parties"].IsArray() || (Present(json["areas"]) && !json["areas"].IsArray())) {
        Log::Warning("[DataManager] /battle/enter/field answer without a party or with areas that are not a list; the run is unchanged");
        return;
    }
    mFieldInfo.AreaInfo = json.Clone();
    mFieldInfo.StageSize = ReadInt(json["stageSize"]);
    mFieldInfo.PartyInfo = json["parties"].Clone();
    mFieldInfo.FieldId = ReadText(json["fieldId"]);
    mFieldInfo.CurrentPartyInfo = GetCurrentPartyInfo();
    mFieldInfo.FieldCode = ReadInt(json["fieldCode"]);
    mFieldInfo.Difficulty = ReadInt(json["difficulty"]);
}

void DataManager::OnEnterArea(const std::string&, const Json& json)
{
    const Json areas = mFieldInfo.AreaInfo["areas"];
    const int index = ReadInt(json["areaId"]) - 1;
    if (index < 0 || static_cast<size_t>(index) >= areas.Size() || !json["params"].IsObject()) {
        Log::Warning("[DataManager] /battle/enter/area for an area outside the map or without params; ignored");
        return;
    }
    Json area = areas[static_cast<size_t>(index)];
    area.Set("params", json["params"]);
}

void DataManager::OnDungeonInfo(const std::string&, const Json& json)
{
    if (!IsTrueFlag(json["result"]) || !Present(json["dungeonLeague"]))
        return;
    if (!json["dungeonLeague"].IsObject() || !json["rankingList"].IsArray()) {
        Malformed("/dungeon/info", "with a league that is not an object or a ranking that is not a list");
        return;
    }
    mDungeonInfo.DungeonLeague = json["dungeonLeague"];
    mDungeonInfo.DungeonId = ReadText(json["dungeonId"]);
    mDungeonInfo.NumTicket = ReadInt(json["numTicket"]);
    mDungeonInfo.Floor = ReadInt(json["floor"]);
    mDungeonInfo.RankingList = json["rankingList"];
    mDungeonInfo.MyRanking = ReadInt(json["myRanking"]);
}

void DataManager::OnDungeonEnter(const std::string&, const Json& json)
{
    if (!IsTrueFlag(json["result"]))
        return;
    if (!json["parties"].IsArray()) {
        Log::Warning("[DataManager] /dungeon/enter answer without a party; the run is unchanged");
        return;
    }
    mDungeonInfo.NumTicket = ReadInt(json["numTicket"]);
    mDungeonInfo.Floor = ReadInt(json["floor"]);
    mFieldInfo.PartyInfo = json["parties"].Clone();
    mFieldInfo.CurrentPartyInfo = GetCurrentPartyInfo();
}

void DataManager::OnDungeonNextFloor(const std::string&, const Json& json)
{
    if (!IsTrueFlag(json["result"]))
        return;
    if (!json["dungeonFloor"].IsObject()) {
        Malformed("/dungeon/enter/nextfloor", "without a floor");
        return;
    }
    mDungeonInfo.DungeonFloor = json["dungeonFloor"];
}

// ---- Answer handlers of the player, items, shop, auction and wallet ----

void DataManager::OnGetProducts(const std::string&, const Json& json)
{
    // Built aside and swapped in whole: a failed or malformed answer keeps the old prices
    // rather than leaving the shop with none, or with a price of 0 read from a bad entry.
    const Json products = json["products"];
    if (!products.IsArray()) {
        Malformed("/getProducts", "without a product list");
        return;
    }
    Json table = Json::Object();
    for (const Json& entry : products.Items()) {
        const std::string code = ReadText(entry["code"]);
        const auto crystal = ReadInteger(entry["crystal"]);
        if (code.empty() || !crystal) {
            Malformed("/getProducts", "with a product without code or price");
            return;
        }
        table.Set(code, Json(*crystal));
    }
    Products = table;
}

void DataManager::ApplySignIn(const Json& json, std::string_view path)
{
    const Json user = json["user"];
    const Json token = json["token"];
    if (!user.IsObject() || !IsText(token)) {
        Malformed(path, "without a user record or a token");
        return;
    }
    // A copy: later changes of the stored user (crystals, hero) must not show through the
    // answer that other listeners of the sign-in hold.
    UserInfo = user.Clone();
    // An unreadable "dbTime" is reported by InitDBTime and leaves the clock as it was; the
    // sign-in itself still counts.
    InitDBTime(ReadText(json["dbTime"]));
    authToken = ReadText(token);
}

void DataManager::OnLogin(const std::string&, const Json& json)
{
    if (!IsTrueFlag(json["result"]))
        return;
    ApplySignIn(json, "/auth/login");
}

void DataManager::OnConnectWallet(const std::string&, const Json& json)
{
    if (!IsTrueFlag(json["result"]))
        return;
    // The wallet is already bound to another user: the screen asks the player what to do
    // and the store keeps the signed-in user. Only an absent (or null) flag or a JSON false
    // lets the connection through; a flag of any other kind counts as duplicated.
    const Json duplicated = json["duplicated"];
    if (Present(duplicated) && !(duplicated.IsBool() && !duplicated.AsBool()))
        return;
    ApplySignIn(json, "/auth/connectWallet");
}

bool DataManager::ReplaceHero(const Json& json, std::string_view path)
{
    if (!UserInfo.IsObject()) {
        Malformed(path, "arrived with no user record held");
        return false;
    }
    const Json hero = json["hero"];
    if (!hero.IsObject()) {
        Malformed(path, "without a hero record");
        return false;
    }
    UserInfo.Set("hero", hero);
    return true;
}

void DataManager::OnCreateHero(const std::string&, const Json& json)
{
    if (!IsTrueFlag(json["result"]))
        return;
    const Json token = json["token"];
    std::optional<int64_t> numInventory;
    // Sent as null is not sent: the hero and the token still count.
    if (Present(json["numInventory"])) {
        numInventory = ReadInteger(json["numInventory"]);
        if (!numInventory) {
            Malformed("/hero/create", "with an unreadable numInventory");
            return;
        }
    }
    if (!IsText(token)) {
        Malformed("/hero/create", "without a token");
        return;
    }
    if (!ReplaceHero(json, "/hero/create"))
        return;
    if (numInventory)
        UserInfo.Set("numInventory", Json(*numInventory));
    authToken = ReadText(token);
}

void DataManager::OnSetHero(const std::string&, const Json& json)
{
    if (IsTrueFlag(json["result"]))
        ReplaceHero(json, "/hero/ability");
}

void DataManager::OnFinishStage(const std::string&, const Json&) { }

void DataManager::OnClaimRewards(const std::string&, const Json&) { }

void DataManager::OnGetSkillList(const std::string&, const Json& json)
{
    const Json skills = json["skills"];
    if (!skills.IsArray()) {
        Malformed("/hero/getSkillList", "without a skill list");
        return;
    }
    SkillList = skills;
}

void DataManager::OnSkillequip(const std::string& cmd, const Json& json)
{
    if (!IsTrueFlag(json["result"]))
        return;
    Json hero = Hero();
    const Json equipped = json["equippedSkills"];
    if (!hero.IsObject() || !equipped.IsArray()) {
        Malformed(cmd, "without equipped skills, or with no hero held");
        return;
    }
    hero.Set("equippedSkills", equipped);
}

void DataManager::OnChangEquip(const std::string& cmd, const Json& json)
{
    if (!IsTrueFlag(json["result"]))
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
    if (!IsTrueFlag(json["result"]))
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
    if (!IsTrueFlag(json["result"]) || ReadInteger(json["enchantType"]) != static_cast<int64_t>(Common::ENCHANT_TYPE::premium))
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
    if (!IsTrueFlag(json["result"]))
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
    if (!IsTrueFlag(json["result"]))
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
    if (!IsTrueFlag(json["result"]))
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

namespace {

// A list of records to add: absent means none; anything but a list of records is malformed.
bool RecordsToAdd(const Json& list, std::string_view path, std::string_view member, bool required)
{
    if (!Present(list) && !required)
        return false;
    if (!IsRecordList(list)) {
        Malformed(path, "with \"" + std::string(member) + "\" that is not a list of items");
        return false;
    }
    return true;
}

} // namespace

void DataManager::OnMessageClaim(const std::string&, const Json& json)
{
    if (!IsTrueFlag(json["result"]) || !RecordsToAdd(json["rewards"], "/message/claim", "rewards", false))
        return;
    for (const Json& record : json["rewards"].Items())
        AddInventoryItem(record);
}

void DataManager::OnGetInventory(const std::string&, const Json& json)
{
    if (IsTrueFlag(json["result"]))
        SetInventory(json["inventory"]); // keeps the stored inventory, with a log line, unless a list
}

void DataManager::OnExpendInven(const std::string&, const Json& json)
{
    if (!IsTrueFlag(json["result"]))
        return;
    const Json numInventory = json["numInventory"];
    if (!UserInfo.IsObject() || !ReadInteger(numInventory)) {
        Malformed("/inventory/extend", "without a readable numInventory, or with no user held");
        return;
    }
    UserInfo.Set("numInventory", numInventory); // as sent
}

void DataManager::OnShopInfo(const std::string&, const Json& json)
{
    if (!IsTrueFlag(json["result"]))
        return;
    const Json shops = json["shops"];
    const Json timeChests = json["timeChests"];
    if (!shops.IsArray() || !timeChests.IsArray()) {
        Malformed("/shop/info", "without both the shops and the time chests");
        return;
    }
    Shops = shops;
    TimeChests = timeChests;
}

void DataManager::OnShopOpenTimeChest(const std::string&, const Json& json)
{
    const Json items = json["items"];
    if (!IsTrueFlag(json["result"]) || items.Size() == 0)
        return;
    const Json timeChests = json["timeChests"];
    if (!items.IsArray() || !items[0].IsObject() || !timeChests.IsArray()) {
        Malformed("/shop/openTimeChest", "without the chest's item or the time chests");
        return;
    }
    // Only the first record: the others are shown by the opening dialog, not stored.
    AddInventoryItem(items[0]);
    TimeChests = timeChests;
}

void DataManager::OnShopBuy(const std::string&, const Json& json)
{
    if (!IsTrueFlag(json["result"]) || !RecordsToAdd(json["items"], "/shop/buy", "items", false))
        return;
    for (const Json& record : json["items"].Items())
        AddInventoryItem(record);
}

void DataManager::OnAuctionClaim(const std::string&, const Json& json)
{
    // Claiming a finished sale brings EOS, not an item: no "updateItem" then.
    const Json item = json["updateItem"];
    if (!IsTrueFlag(json["result"]) || !Present(item))
        return;
    if (!item.IsObject()) {
        Malformed("/auction/claim", "with an updated item that is not a record");
        return;
    }
    UpdateInventoryItem(item);
}

void DataManager::OnAuctionRegister(const std::string&, const Json& json)
{
    if (!IsTrueFlag(json["result"]))
        return;
    const Json id = json["item"]["_id"];
    if (!json["item"].IsObject() || !IsText(id)) {
        Malformed("/auction/register", "without the item put up for sale");
        return;
    }
    RemoveInventoryItem(ReadText(id));
}

void DataManager::OnClaimMercenaryRewards(const std::string&, const Json& json)
{
    if (!IsTrueFlag(json["result"]) || !RecordsToAdd(json["items"], "/battle/claimMercenaryRewards", "items", true))
        return;
    for (const Json& record : json["items"].Items())
        AddInventoryItem(record);
}

void DataManager::OnClaimDungeonRewards(const std::string&, const Json& json)
{
    if (!IsTrueFlag(json["result"]) || !RecordsToAdd(json["items"], "/battle/claimDungeonRewards", "items", true))
        return;
    for (const Json& record : json["items"].Items())
        AddInventoryItem(record);
}

void DataManager::OnPromote(const std::string&, const Json& json)
{
    if (IsTrueFlag(json["result"]))
        ReplaceHero(json, "/hero/promote");
}

void DataManager::OnScatterBid(const std::string&, const Json& json)
{
    if (BidId == 0)
        return;
    // Without a transaction the wallet paid nothing: the bid stays pending, so a later
    // outcome for it can still be sent.
    const std::string txId = ReadText(json["txID"]);
    if (txId.empty()) {
        Log::Warning("[DataManager] /scatter/bid without a transaction id; the bid stays pending");
        return;
    }
    APIService::Bid(BidId, txId);
    BidId = 0;
}

} // namespace velmora
