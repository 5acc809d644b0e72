#pragma once

#include "foundation/Common.h"
#include "platform/Json.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// The game server's requests, one static operation each. Every operation builds its JSON
// body from its arguments (fields in the order the server documents them; flags as the
// numbers 1 and 0, except "buyOut", a JSON boolean) and queues it with QRXNetwork::Send under
// its path, as a POST. None waits for or returns the answer: it is published on the event
// bus under the same path, for whoever listens there.
//
// Identifier arguments ("_id" texts of items, heroes, fields, ...) are sent as given. Arrays
// passed through (the battle tally) are copied when the request is made, so later changes of
// the caller's array do not alter a request that waits to be sent or retried.
class APIService {
public:
    APIService() = delete;

    // ---- Start-up and sign-in ----

    // "/logTX" {txId, txName, txData}: txData is sent as the object's JSON text.
    static void LogTX(const std::string& txId, const std::string& txName, const platform::Json& txData);
    // "/checkUpdate" {version: Common::mVersion, platform: "android"}.
    static void CheckUpdate();
    // "/getProducts" {}.
    static void GetProducts();
    // "/auth/login" {publicKey, userName, wallet, country, version, ping, server}: the store's
    // wallet, the device region's three-letter name, the client version, the chosen server's
    // ping figure (whole) and its list index.
    static void Login(const std::string& publicKey, const std::string& userName);
    // "/auth/connectWallet" {publicKey, userName, wallet, isForce}.
    static void ConnectWallet(const std::string& publicKey, const std::string& userName, bool isForce);

    // ---- Hero ----

    // "/hero/checkDuplicated" {heroName}.
    static void CheckDuplicated(const std::string& heroName);
    // "/hero/create" {heroName, classCode} with the class code as a number.
    static void CreateHero(const std::string& heroName, Common::CLASS_CODE classCode);
    // "/hero/unequip" {slot}.
    static void UnEquip(Common::GEAR_SLOT slot);
    // "/hero/unequipPet" {}.
    static void UnEquipPet();
    // "/hero/equip" {itemId}.
    static void Equip(const std::string& itemId);
    // "/hero/ability" {}.
    static void GetHeroAbility();
    // "/hero/get" {heroId}.
    static void GetHeroInfo(const std::string& heroId);
    // "/hero/promote" {classCode} with the class code as decimal text.
    static void Promote(Common::CLASS_CODE classCode);

    // ---- Skills ----

    // "/hero/getSkillList" {}.
    static void GetSkillList();
    // "/hero/skill/getTraining" {}.
    static void GetSkillTraining();
    // "/hero/skill/train" {skillCode, trainType}.
    static void SkillTrain(int skillCode, Common::TRAIN_TYPE trainType);
    // "/hero/skill/getEquippedSkills" {}.
    static void GetEquippedSkills();
    // "/hero/skill/equip" {skillCode}.
    static void EquipSkill(int skillCode);
    // "/hero/skill/unequip" {skillCode}.
    static void UnEquipSkill(int skillCode);

    // ---- World map and field runs ----

    // "/worldmap/getFields" {}.
    static void GetFields();
    // "/worldmap/getFieldInfo" {fieldCode}.
    static void GetFieldInfo(int fieldCode);
    // "/worldmap/getFieldDetailInfo" {fieldCode, difficulty}.
    static void GetFieldDetailInfo(int fieldCode, Common::DIFFICULTY difficulty);
    // "/battle/enter/field" {fieldCode, difficulty, parties}: the party's hero "_id"s in slot order.
    static void EnterField(int fieldCode, Common::DIFFICULTY difficulty, const std::vector<std::string>& parties);
    // "/battle/enter/area" {fieldId, areaId}.
    static void EnterArea(const std::string& fieldId, int areaId);
    // "/battle/finish/battle" {fieldId, areaId, partyInfo, isClear}.
    static void FinishBattle(const std::string& fieldId, int areaId, const platform::Json& partyInfo, bool isClear);
    // "/battle/finish/stage" {fieldId, isClear}.
    static void FinishStage(const std::string& fieldId, bool isClear);
    // "/battle/claimRewards" {fieldId}.
    static void ClaimRewards(const std::string& fieldId);
    // "/battle/resurrection" {fieldId, inBattle, justMe}.
    static void Resurrection(const std::string& fieldId, bool inBattle, bool justMe);
    // "/worldmap/mercenary/info" {fieldCode}.
    static void GetMercenaryInfo(int fieldCode);
    // "/worldmap/mercenary/register" {fieldCode}.
    static void RegisterMercenary(int fieldCode);
    // "/worldmap/mercenary/unregister" {fieldCode}.
    static void UnregisterMercenary(int fieldCode);
    // "/battle/getMercenaryRewards" {}.
    static void GetMercenaryRewards();
    // "/battle/claimMercenaryRewards" {}.
    static void ClaimMercenaryRewards();

    // ---- Dungeon league ----

    // "/dungeon/info" {}.
    static void GetDungeonInfo();
    // "/dungeon/enter" {}.
    static void EnterDungeon();
    // "/dungeon/enter/nextfloor" {dungeonId}.
    static void EnterDungeonNextFloor(const std::string& dungeonId);
    // "/dungeon/finish/floor" {dungeonId, floor, partyInfo, isClear}.
    static void FinishDungeonFloor(const std::string& dungeonId, int floor, const platform::Json& partyInfo, bool isClear);
    // "/battle/getDungeonRewards" {}.
    static void GetDungeonRewards();
    // "/battle/claimDungeonRewards" {}.
    static void ClaimDungeonRewards();
    // "/dungeon/resurrection" {dungeonId}.
    static void DungeonResurrection(const std::string& dungeonId);
    // "/dungeon/getHOF" {week}; with week 0 the empty object.
    static void GetDungeonHOF(int week);

    // ---- Items and inventory ----

    // "/item/levelup_calc" {itemId, materials}.
    static void GearLevelupCalc(const std::string& itemId, const std::vector<std::string>& materials);
    // "/item/levelup" {itemId, materials}.
    static void GearLevelup(const std::string& itemId, const std::vector<std::string>& materials);
    // "/item/enchant/status" {}.
    static void EnchantStatus();
    // "/item/enchant/info" {itemId}.
    static void EnchantInfo(const std::string& itemId);
    // "/item/enchant" {itemId, enchantType}.
    static void Enchant(const std::string& itemId, Common::ENCHANT_TYPE enchantType);
    // "/item/combine" {itemIds}.
    static void Combine(const std::vector<std::string>& itemIds);
    // "/item/combine/info" {itemIds}.
    static void CombineInfo(const std::vector<std::string>& itemIds);
    // "/item/skillup_calc" {itemId, materialId}: the pet and the material pet.
    static void SkillupCalc(const std::string& itemId, const std::string& materialId);
    // "/item/skillup" {itemId, materialId}.
    static void Skillup(const std::string& itemId, const std::string& materialId);
    // "/item/disenchant" {itemId}.
    static void Disenchant(const std::string& itemId);
    // "/inventory/get" {}.
    static void GetInventory();
    // "/inventory/extend" {}.
    static void ExtendInventory();

    // ---- Timed tasks ----
    // The path holds the task id, so the answer's event name does too. An id that is not made
    // of letters, digits, "-" and "_" alone is refused (logged) and nothing is sent.

    // "/task/{taskId}/cancel" {}.
    static void CancelTask(std::string_view taskId);
    // "/task/{taskId}/complete" {}.
    static void CompleteTask(std::string_view taskId);
    // "/task/{taskId}/claim" {}.
    static void ClaimTask(std::string_view taskId);

    // ---- Shop and time items ----

    // "/shop/info" {}.
    static void GetShopInfo();
    // "/shop/openTimeChest" {chestId}.
    static void OpenTimeChest(const std::string& chestId);
    // "/shop/buy" {shopCode}.
    static void Buy(Common::CRYSTAL_CODE shopCode);
    // "/shop/getGatchaId" {}.
    static void GetGatchaId();
    // "/shop/buyCP" {gatchaId, txId}: the crystal payment's chain transaction.
    static void BuyCP(int64_t gatchaId, const std::string& txId);
    // "/timeitem/getValidTime" {code}.
    static void GetTimeItemValidTime(Common::TIME_ITEM_CODE code);
    // "/timeitem/buy" {code}.
    static void BuyTimeItem(Common::TIME_ITEM_CODE code);

    // ---- Auction market ----

    // "/auction/recommendPrice" {itemId}.
    static void GetAuctionRecommendPrice(const std::string& itemId);
    // "/auction/getRegisterCost" {time}: a sale's duration in seconds.
    static void GetRegisterCost(int time);
    // "/auction/register" {itemId, time, startPrice, buyOutPrice}: prices in 0.0001 EOS, sent
    // exactly; buyOutPrice 0 for a sale without buy-out.
    static void RegisterAuction(const std::string& itemId, int time, int64_t startPrice, int64_t buyOutPrice);
    // "/auction/search" {filterClass, filterGrade, filterItem, page, num}.
    static void AuctionSearch(int filterClass, int filterGrade, int filterItem, int page, int num);
    // "/auction/getSalesList" {}.
    static void GetSalesList();
    // "/auction/getFinished" {}.
    static void GetAuctionFinished();
    // "/auction/claim" {auctionId}: a finished sale.
    static void ClaimAuctionItem(const std::string& auctionId);
    // "/auction/claim" {bidId}: a won bid.
    static void ClaimBidItem(const std::string& bidId);
    // "/auction/reserveBid" {auctionId, buyOut} with buyOut a JSON boolean.
    static void ReserveBid(const std::string& auctionId, bool buyOut);
    // "/auction/bid" {bidId, txId}: the paid bid's chain transaction.
    static void Bid(int64_t bidId, const std::string& txId);
    // "/auction/getBids" {}.
    static void GetBids();
    // "/auction/getSalesHistory" {}.
    static void GetSalesHistory();
    // "/auction/getPurchaseHistory" {}.
    static void GetPurchaseHistory();
    // "/auction/cancelSale" {auctionId}.
    static void AuctionCancelSale(const std::string& auctionId);

    // ---- Account, mail and lobby ----

    // "/setting/getAccount" {}.
    static void GetAccount();
    // "/notice/getNotices" {}.
    static void GetNotices();
    // "/message/getMessages" {}.
    static void GetMessages();
    // "/message/read" {messageId}.
    static void ReadMessage(const std::string& messageId);
    // "/message/claim" {messageId}.
    static void ClaimMessage(const std::string& messageId);
    // "/user/getReddot" {}.
    static void GetReddot();
    // "/getEvents" {}.
    static void GetEvents();

    // Whether a task id may be joined into a request path: letters, digits, "-" and "_" only,
    // and at least one of them.
    static bool IsValidTaskId(std::string_view taskId);
    // The phone's three-letter name of a two-letter region ("KR" -> "KOR", "RO" -> "ROM"), as
    // sent at login: the ISO name but for the few regions the phone names otherwise; empty for
    // a region it does not know.
    static std::string ThreeLetterRegionName(std::string_view twoLetter);
};

} // namespace velmora
