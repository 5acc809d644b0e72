#pragma once

#include "foundation/Common.h"
#include "foundation/DateTimeText.h"
#include "foundation/Singleton.h"
#include "platform/Json.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace velmora {

// The client's copy of the player's server state. Answers are kept as the server's own JSON
// trees and shared, not copied, unless an operation says "copy" (Json::Clone): a change made
// through the store is seen by every holder of the same node. Every screen reads the player
// from here; none keeps its own copy of the user.
//
// Members are read leniently (platform/Json.h): integers from numbers (truncated) or decimal
// texts, texts from texts or numbers, booleans only from JSON booleans. Nothing an answer
// holds, however malformed, may throw or leave the store half changed.
//
// Created on first use (object "_DataManager"); a duplicate destroys itself before any set-up.
// The intro screen asks for it first, so its answer handlers run before any screen's.
//
// One class over several source files by subject: DataManager.cpp (set-up, the answer table,
// player and server clock), DataManagerSignIn.cpp, DataManagerItems.cpp, DataManagerRun.cpp and
// DataManagerMarket.cpp; their shared reading rules are in DataManagerReading.h. A new answer
// handler goes into the file of its subject and into the answer table.
class DataManager : public Singleton<DataManager> {
public:
    static constexpr std::string_view kClassName = "DataManager";
    // The store records itself only once its set-up (and its subscriptions) are done.
    static constexpr bool kRecordAfterSetUp = true;

    // The wallet sign-in: filled by the wallet services, emptied by the intro screen.
    struct ACCOUNT {
        std::string wallet;    // "tp", "meetone", "mykey" or "nova"
        std::string name;      // the EOS account name
        std::string publicKey; // the account's public key
        std::string reffer;    // the wallet app's "ref" value; may be empty
    };

    // The current field run, filled by "/battle/enter/field".
    struct FieldInfo {
        platform::Json AreaInfo;         // copy of the whole enter answer ("areas", "stageSize", ...)
        platform::Json PartyInfo;        // copy of "parties": one hero record per member
        platform::Json CurrentPartyInfo; // the tally: per member [max HP, HP, status, dealt, taken, healed]
        int StageSize = 0;               // side of the square grid of areas
        int CurrentAreaId = 0;           // id (from 1) of the area the party stands on
        std::string FieldId;             // the server's id of this run
        int FieldCode = 0;               // design-table code of the field
        int Difficulty = 0;              // Common::DIFFICULTY
        Common::FIELD_OBJECT_TYPE NextBuff = Common::FIELD_OBJECT_TYPE::none; // shrine buff for the next fight
    };

    // The weekly dungeon league and the current dungeon run.
    struct DungeonInfo {
        platform::Json DungeonLeague; // "dungeonLeague" of "/dungeon/info"
        std::string DungeonId;
        int NumTicket = 0;
        int Floor = 0;
        platform::Json RankingList;
        int MyRanking = 0;
        platform::Json DungeonFloor; // "dungeonFloor" of "/dungeon/enter/nextfloor"
        int NumRetry = 0;            // resurrections bought in this dungeon run
    };

    // ---- Fields (read and written directly by the handlers and the screens) ----

    DateTime mDBDateTime {};    // the server's clock as sent at the last login
    DateTime mStartDateTime {}; // the device's clock when mDBDateTime was taken
    double mPingTime = 0;       // ping figure of the chosen server
    int mServerIdx = -1;        // index of the chosen server; -1 for the fallback host
    std::string authToken;      // access token; never logged
    ACCOUNT Account;
    std::string Wallet = "GUEST"; // "GUEST", "tp", "meetone", "mykey" or "nova"
    platform::Json UserInfo;      // the user record ("hero", "crystal", "numInventory", "wallet", ...)
    DungeonInfo mDungeonInfo;
    bool mIsDungeon = false;
    platform::Json InventoryInfo;    // stackables and equipment (kinds 3 and 5); absent until the first inventory
    platform::Json PetInventoryInfo; // pets (kind 6)
    Common::ITEM_SORTING mItemSorting = Common::ITEM_SORTING::grade; // set only by InventorySorting
    platform::Json SkillList;  // "skills" of "/hero/getSkillList"
    platform::Json Shops;      // "shops" of "/shop/info"
    platform::Json TimeChests; // "timeChests" of "/shop/info"
    platform::Json Products;   // product code as decimal text -> crystal price
    int64_t BidId = 0;         // the reserved bid waiting for the wallet's transfer; 0 for none
    FieldInfo mFieldInfo;

    // ---- Player ----

    // Sets the user's "crystal" (when a user is held) and always raises "/ui/refresh/crystal".
    void UpdateCrystal(int64_t count);
    // True without a user record, without its "wallet" member, or with "wallet" "GUEST".
    bool IsGuest() const;
    // The crystal price of the product, or nothing when the price list has no price for it.
    std::optional<int> GetProductCP(Common::CRYSTAL_CODE code) const;
    // The first skill-list entry whose "code" is the code; an empty handle when there is none.
    platform::Json GetSkillData(int skillCode) const;
    // Copies each entry's "level" into the hero's equipped skill of the same code.
    void UpdateEquippedSkill(const platform::Json& list);

    // ---- Server clock ----

    // Reads the server's "dbTime" and notes the device's clock; an unreadable text is logged
    // and changes nothing. True when the text was read.
    bool InitDBTime(std::string_view text);
    // The server's present: the last "dbTime" plus the time elapsed since, to the millisecond.
    DateTime GetDBDateTime() const;
    // Whole seconds from the server's present until the date-time text (negative once past,
    // cut toward zero); 0 for an unreadable text.
    int64_t GetRemainSec(std::string_view text) const;
    // Whole seconds since the date-time text (negative for a future one); 0 for an unreadable text.
    int64_t GetLeftSec(std::string_view text) const;
    // As GetRemainSec, in milliseconds.
    int64_t GetRemainMilliSec(std::string_view text) const;

    // The elapsed time of the server clock is measured on a monotonic clock, so a change of
    // the device's clock never shifts a countdown. Tests inject one; null restores steady_clock.
    using MonotonicClock = std::function<std::chrono::steady_clock::time_point()>;
    static void SetMonotonicClock(MonotonicClock clock);

    // ---- Inventory ----

    // Replaces both arrays with new ones made from the list (kinds 3 and 5 / kind 6; others
    // left out), then sorts them.
    void SetInventory(const platform::Json& list);
    // Stores the criterion and reorders both arrays in place: equipped items first (by group),
    // then the others by the criterion; the equipped pet first, then the other pets.
    void InventorySorting(Common::ITEM_SORTING criterion);
    // Adds a record: a stone raises the stored stack of its code by one, a known "_id" is
    // replaced in place, a new record is appended and the arrays re-sorted.
    void AddInventoryItem(const platform::Json& record);
    // Replaces the stored record of the same "_id" (and the hero's equipped copy), else adds it.
    void UpdateInventoryItem(const platform::Json& record);
    // Removes the first record with that "_id", items first, then pets; nothing when absent.
    void RemoveInventoryItem(std::string_view id);
    // The record with that "_id" (items, then pets); an empty handle when there is none.
    platform::Json GetInventoryItem(std::string_view id) const;
    // Writes the record into the hero's equipped gear entry of the same item "_id", if any.
    void UpdateEquippedItem(const platform::Json& record);
    // Writes the record into the hero's equipped pet entry of the same item "_id", if any.
    void UpdateEquippedPet(const platform::Json& record);
    // The equipped item an item of the group would replace; an empty handle for none.
    platform::Json GetItemSlotEquipped(int nItemGroup) const;
    // The gear slot the item is equipped in, or 11 (GEAR_PART_END) when it is not equipped.
    int GetItemSlot(std::string_view strItemId) const;
    // Item slots of the inventory: six per unit of the user's "numInventory".
    int GetInventoryCapacity() const;
    // Subscribes the store's task handler of the state (comlete, claim, cancel) to the task's
    // event name under the store; any other state subscribes nothing.
    void AddTaskListening(std::string_view name, Common::TASK_STATE state);

    // ---- Run state and tally ----

    // A fresh tally from mFieldInfo.PartyInfo: [HP, HP, 1, 0, 0, 0] per member.
    platform::Json GetCurrentPartyInfo() const;
    // The area at CurrentAreaId - 1 of the run's "areas"; an empty handle outside the map.
    platform::Json GetCurrentAreaInfo() const;
    // Same as GetCurrentAreaInfo.
    platform::Json GetCurrentArea() const { return GetCurrentAreaInfo(); }
    // Marks the current area's object as used up ("obj" 0).
    void SetCurBattleAreaNone();
    // hp above 0: status live and HP hp; otherwise status dead (99) and HP 0.
    void SetBattleHP(int slot, int64_t hp);
    // Adds a positive amount to the member's damage dealt; 0 or below changes nothing.
    void AddBattleDamage(int slot, int64_t amount);
    // Adds a positive amount to the member's damage taken (counted before reduction).
    void AddBattleTank(int slot, int64_t amount);
    // Adds a positive amount to the member's healing done.
    void AddBattleHeal(int slot, int64_t amount);

    // ---- Answer handlers (command, answer) ----
    //
    // Subscribed once when the store is made, under the store, in the order of
    // AnswerEventNames(); nothing else calls them. Each reads "result" (a JSON true) first
    // where it needs it, and checks the shape of what it reads before it changes anything:
    // a malformed answer is logged and changes nothing.

    // The event names of the store's answer handlers, in subscription order (35).
    static std::span<const std::string_view> AnswerEventNames();

    // "/getProducts": a new price table from "products" ({"code", "crystal"} entries) replaces
    // the stored one; a missing or malformed list keeps it.
    void OnGetProducts(const std::string& cmd, const platform::Json& json);
    // "/auth/login": a copy of "user", the server clock from "dbTime" and the access token.
    void OnLogin(const std::string& cmd, const platform::Json& json);
    // "/auth/connectWallet": as OnLogin, unless the answer says "duplicated".
    void OnConnectWallet(const std::string& cmd, const platform::Json& json);
    // "/hero/create": the user's "hero", "numInventory" when sent, and the access token.
    void OnCreateHero(const std::string& cmd, const platform::Json& json);
    // "/hero/ability": the user's "hero".
    void OnSetHero(const std::string& cmd, const platform::Json& json);
    // "/battle/enter/field": with "result" true, a new field run and a fresh tally.
    void OnEnterField(const std::string& cmd, const platform::Json& json);
    // "/battle/enter/area": stores "params" in the area "areaId" (whatever "result" says).
    void OnEnterArea(const std::string& cmd, const platform::Json& json);
    // "/battle/finish/stage": nothing to store.
    void OnFinishStage(const std::string& cmd, const platform::Json& json);
    // "/battle/claimRewards": nothing to store.
    void OnClaimRewards(const std::string& cmd, const platform::Json& json);
    // "/hero/getSkillList": SkillList = "skills" (whatever "result" says).
    void OnGetSkillList(const std::string& cmd, const platform::Json& json);
    // "/hero/skill/equip" and "/hero/skill/unequip": the hero's "equippedSkills".
    void OnSkillequip(const std::string& cmd, const platform::Json& json);
    // "/hero/equip", "/hero/unequip", "/hero/unequipPet": the user's "hero" and the inventory.
    void OnChangEquip(const std::string& cmd, const platform::Json& json);
    // "/item/levelup": the item (inventory, equipped gear and pets), then "deleteItems" removed,
    // then "updateItems" (when sent) updated.
    void OnLevelupItem(const std::string& cmd, const platform::Json& json);
    // "/item/enchant": a premium enchant's item goes to the inventory and the equipped gear;
    // a normal enchant's outcome comes with its timed task.
    void OnEnchantItem(const std::string& cmd, const platform::Json& json);
    // "/item/combine": the new item, then the removals and updates as for a level-up.
    void OnCombineItem(const std::string& cmd, const platform::Json& json);
    // "/item/skillup": "deleteItems" removed, then "item" updated.
    void OnSkillUp(const std::string& cmd, const platform::Json& json);
    // "/item/disenchant": "deleteItemId" removed, then "updateItem" updated.
    void OnDisenchant(const std::string& cmd, const platform::Json& json);
    // "/message/claim": every record of "rewards" added.
    void OnMessageClaim(const std::string& cmd, const platform::Json& json);
    // "/inventory/get": the whole inventory from "inventory".
    void OnGetInventory(const std::string& cmd, const platform::Json& json);
    // "/inventory/extend": the user's "numInventory", stored as sent.
    void OnExpendInven(const std::string& cmd, const platform::Json& json);
    // "/shop/info": "shops" and "timeChests", both or neither.
    void OnShopInfo(const std::string& cmd, const platform::Json& json);
    // "/shop/openTimeChest": the first record of "items" added, then "timeChests" stored.
    void OnShopOpenTimeChest(const std::string& cmd, const platform::Json& json);
    // "/shop/buy": every record of "items" added.
    void OnShopBuy(const std::string& cmd, const platform::Json& json);
    // "/auction/claim": "updateItem", when sent, updated.
    void OnAuctionClaim(const std::string& cmd, const platform::Json& json);
    // "/auction/register": the item put up for sale leaves the inventory.
    void OnAuctionRegister(const std::string& cmd, const platform::Json& json);
    // "/dungeon/info": with "result" true and "dungeonLeague", the league's state.
    void OnDungeonInfo(const std::string& cmd, const platform::Json& json);
    // "/dungeon/enter": with "result" true, tickets, floor, a copy of the party and a fresh tally.
    void OnDungeonEnter(const std::string& cmd, const platform::Json& json);
    // "/dungeon/enter/nextfloor": with "result" true, the floor to fight.
    void OnDungeonNextFloor(const std::string& cmd, const platform::Json& json);
    // "/battle/claimMercenaryRewards": every record of "items" added.
    void OnClaimMercenaryRewards(const std::string& cmd, const platform::Json& json);
    // "/battle/claimDungeonRewards": every record of "items" added.
    void OnClaimDungeonRewards(const std::string& cmd, const platform::Json& json);
    // "/hero/promote": the user's "hero".
    void OnPromote(const std::string& cmd, const platform::Json& json);
    // "/scatter/bid" (the wallet's outcome): with a pending BidId and a non-empty "txID", sends
    // "/auction/bid" and clears BidId; otherwise sends nothing and keeps BidId.
    void OnScatterBid(const std::string& cmd, const platform::Json& json);
    // A timed task's completion and claim: an enchant task's item goes to the inventory and
    // to the hero's equipped gear and pets.
    void OnCompleteTask(const std::string& cmd, const platform::Json& json);
    void OnClaimTask(const std::string& cmd, const platform::Json& json);
    // A timed task's cancellation: nothing to update.
    void OnCancelTask(const std::string& cmd, const platform::Json& json);

protected:
    void SetUp() override;
    void OnDestroy() override;

private:
    // The store's answer subscriptions, made once from SetUp under the store as owner.
    void SubscribeAnswerHandlers();
    // Placeholder user, field and party so screens can be shown before any login.
    void LoadSampleData();
    void ApplyEnchantTask(const platform::Json& json);
    // Login and wallet connection: a copy of the user, the server clock and the token.
    void ApplySignIn(const platform::Json& json, std::string_view path);
    // The shared steps of level-up and combine: removals, then the updates when sent.
    void ApplyRemovalsAndUpdates(const platform::Json& json);
    // Replaces the user's "hero" with the answer's, when both are objects.
    bool ReplaceHero(const platform::Json& json, std::string_view path);
    void AddToTally(int slot, size_t position, int64_t amount);
    platform::Json Hero() const;
    std::optional<DateTime> ReadDateTime(std::string_view text) const;

    std::chrono::steady_clock::time_point mStartMonotonic {};
    // The last unreadable date-time text reported, so a countdown redrawn every frame
    // reports it once rather than sixty times a second.
    mutable std::string mLastBadDateTime;
};

} // namespace velmora
