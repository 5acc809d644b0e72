/*
 * Turns each game operation into one POST: the arguments become a JSON body, and Post hands it
 * with its path to the network queue. The class keeps no state of its own, but Login and
 * ConnectWallet also read DataManager, so the store has to be filled before they are called.
 * Flags, enums and text lists pass through small shared helpers that fix their form on the wire,
 * with a few exceptions noted where they occur. The timed-task operations take a detour through
 * PostTask, because their id becomes part of the path. Apart from that id, argument values are not
 * checked here.
 */
#include "foundation/net/APIService.h"

#include "foundation/DataManager.h"
#include "foundation/net/QRXNetwork.h"
#include "platform/Device.h"
#include "platform/Log.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace velmora {

using platform::Json;

namespace {

// Every request body starts as a new empty object.
Json Body() { return Json::Object(); }

// The single way out to the network for this class. Path and body are taken by value and moved on,
// so the queue does not depend on the caller's locals once an operation has returned.
void Post(std::string path, Json body) { QRXNetwork::Instance()->Send(std::move(path), std::move(body)); }

// A JSON array of identifier texts.
Json Texts(const std::vector<std::string>& items)
{
    // Order and duplicates are kept as given. An empty vector gives an empty array, so the field
    // is still present in the body.
    Json array = Json::Array();
    for (const auto& item : items)
        array.Add(item);
    return array;
}

// Gives a number and not a JSON boolean; ReserveBid deliberately bypasses it.
int Flag(bool value) { return value ? 1 : 0; }

// One template serves the different Common enums. The value is cast without a range check, so
// whatever number the enum holds is what the server receives.
template<class E>
int Number(E value)
{
    return static_cast<int>(value);
}

// "/task/" + id + suffix, or nothing (logged) for an id that would change the path's shape.
void PostTask(std::string_view operation, std::string_view taskId, std::string_view suffix)
{
    // The check comes before any joining because the id becomes a path segment: "12/claim" would
    // add a segment and "12?x" would start a query.
    if (!APIService::IsValidTaskId(taskId)) {
        // The id comes from an answer; it is not written out, a log line must stay one line.
        platform::Log::Warning("[APIService::" + std::string(operation)
            + "] refused a task id that is not made of letters, digits, '-' and '_'; nothing sent");
        // The caller gets no sign of the refusal beyond the log. Since no request goes out, a
        // screen that waits for the answer must not count on one coming.
        return;
    }
    // Joined without adding a separator, so the suffix has to bring its own slash: id "t_9" with
    // "/claim" gives "/task/t_9/claim". The id travels in the path alone and the body stays empty.
    Post("/task/" + std::string(taskId) + std::string(suffix), Body());
}

// ISO 3166 two-letter codes, each followed by its three-letter name, in order of the first.
constexpr std::string_view RegionNames =
    "ADANDAEAREAFAFGAGATGAIAIAALALBAMARMAOAGOAQATAARARGASASMATAUTAUAUSAWABWAXALAAZAZEBABIHBBBRBBDBGD"
    "BEBELBFBFABGBGRBHBHRBIBDIBJBENBLBLMBMBMUBNBRNBOBOLBQBESBRBRABSBHSBTBTNBVBVTBWBWABYBLRBZBLZCACAN"
    "CCCCKCDCODCFCAFCGCOGCHCHECICIVCKCOKCLCHLCMCMRCNCHNCOCOLCRCRICUCUBCVCPVCWCUWCXCXRCYCYPCZCZEDEDEU"
    "DJDJIDKDNKDMDMADODOMDZDZAECECUEEESTEGEGYEHESHERERIESESPETETHFIFINFJFJIFKFLKFMFSMFOFROFRFRAGAGAB"
    "GBGBRGDGRDGEGEOGFGUFGGGGYGHGHAGIGIBGLGRLGMGMBGNGINGPGLPGQGNQGRGRCGSSGSGTGTMGUGUMGWGNBGYGUYHKHKG"
    "HMHMDHNHNDHRHRVHTHTIHUHUNIDIDNIEIRLILISRIMIMNININDIOIOTIQIRQIRIRNISISLITITAJEJEYJMJAMJOJORJPJPN"
    "KEKENKGKGZKHKHMKIKIRKMCOMKNKNAKPPRKKRKORKWKWTKYCYMKZKAZLALAOLBLBNLCLCALILIELKLKALRLBRLSLSOLTLTU"
    "LULUXLVLVALYLBYMAMARMCMCOMDMDAMEMNEMFMAFMGMDGMHMHLMKMKDMLMLIMMMMRMNMNGMOMACMPMNPMQMTQMRMRTMSMSR"
    "MTMLTMUMUSMVMDVMWMWIMXMEXMYMYSMZMOZNANAMNCNCLNENERNFNFKNGNGANINICNLNLDNONORNPNPLNRNRUNUNIUNZNZL"
    "OMOMNPAPANPEPERPFPYFPGPNGPHPHLPKPAKPLPOLPMSPMPNPCNPRPRIPSPSEPTPRTPWPLWPYPRYQAQATREREUROROURSSRB"
    "RURUSRWRWASASAUSBSLBSCSYCSDSDNSESWESGSGPSHSHNSISVNSJSJMSKSVKSLSLESMSMRSNSENSOSOMSRSURSSSSDSTSTP"
    "SVSLVSXSXMSYSYRSZSWZTCTCATDTCDTFATFTGTGOTHTHATJTJKTKTKLTLTLSTMTKMTNTUNTOTONTRTURTTTTOTVTUVTWTWN"
    "TZTZAUAUKRUGUGAUMUMIUSUSAUYURYUZUZBVAVATVCVCTVEVENVGVGBVIVIRVNVNMVUVUTWFWLFWSWSMYEYEMYTMYTZAZAF"
    "ZMZMBZWZWE"
    ;

// The phone's three-letter region names follow the ISO names above except for these few,
// which keep older names; the server knows the regions by the phone's names.
struct RegionNameException {
    // Upper case, since it is compared with a key that has already been upper-cased.
    std::string_view twoLetter;
    std::string_view name;
};
// Consulted before RegionNames, which also has rows for these regions. A further exception needs
// just a row here; the packed table can keep its ISO name.
constexpr RegionNameException kPhoneRegionNames[] = {
    { "MO", "MCO" }, // Macao; ISO has MAC
    { "RO", "ROM" }, // Romania; ISO has ROU
    { "TJ", "TAJ" }, // Tajikistan; ISO has TJK
};

} // namespace

bool APIService::IsValidTaskId(std::string_view taskId)
{
    // The empty test is needed because all_of is true for an empty range. The ranges are spelled
    // out instead of using isalnum, so the result does not depend on the locale, and bytes of
    // non-ASCII text are refused, as are "." and "/".
    return !taskId.empty() && std::all_of(taskId.begin(), taskId.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

std::string APIService::ThreeLetterRegionName(std::string_view twoLetter)
{
    // The size is tested first because the next step reads both characters by index.
    if (twoLetter.size() != 2)
        return {};
    // toupper is undefined for negative values other than EOF, hence the cast through unsigned
    // char. Upper-casing lets "kr" match like "KR". The array has no terminating zero, so a view
    // of it must be given the length 2.
    const char key[2] = { static_cast<char>(std::toupper(static_cast<unsigned char>(twoLetter[0]))),
        static_cast<char>(std::toupper(static_cast<unsigned char>(twoLetter[1]))) };
    // Must run before the table search: "RO" would otherwise be found there first and give "ROU"
    // instead of "ROM".
    for (const auto& exception : kPhoneRegionNames)
        if (exception.twoLetter == std::string_view(key, 2))
            return std::string(exception.name);
    // Steps by whole five-character entries, so a match cannot straddle two of them. For "AE" the
    // entry "ADAND" at 0 fails, "AEARE" at 5 matches, and the three characters from 7 give "ARE".
    // The bound i + 5 keeps the reads inside the table.
    for (size_t i = 0; i + 5 <= RegionNames.size(); i += 5)
        if (RegionNames[i] == key[0] && RegionNames[i + 1] == key[1])
            return std::string(RegionNames.substr(i + 2, 3));
    // An unlisted pair gives an empty text, and Login then still sends "country", with that empty
    // value.
    return {};
}

// ---- Start-up and sign-in ----

void APIService::LogTX(const std::string& txId, const std::string& txName, const Json& txData)
{
    Json body = Body();
    body.Set("txId", txId);
    body.Set("txName", txName);
    // Dump turns the object into text, so the body holds a string and not a nested object: {"a":1}
    // arrives as a string that the receiver has to parse a second time.
    body.Set("txData", txData.Dump());
    Post("/logTX", body);
}

void APIService::CheckUpdate()
{
    Json body = Body();
    // Taken from Common, while Login reports the version read from the device; a change to one
    // does not reach the other.
    body.Set("version", Common::mVersion);
    body.Set("platform", "android");
    Post("/checkUpdate", body);
}

void APIService::GetProducts() { Post("/getProducts", Body()); }

void APIService::Login(const std::string& publicKey, const std::string& userName)
{
    // The wallet, ping and server index are read at the moment of the call. Later changes to the
    // store do not reach this request, so the server choice and its ping have to be settled first.
    const DataManager* store = DataManager::Instance();
    Json body = Body();
    body.Set("publicKey", publicKey);
    body.Set("userName", userName);
    body.Set("wallet", store->Wallet);
    body.Set("country", ThreeLetterRegionName(platform::Device::Region()));
    body.Set("version", platform::Device::AppVersion());
    // The cast settles the JSON value as a whole number; a fractional figure such as 42.9 would go
    // out as 42.
    body.Set("ping", static_cast<int64_t>(store->mPingTime));
    body.Set("server", store->mServerIdx);
    Post("/auth/login", body);
}

void APIService::ConnectWallet(const std::string& publicKey, const std::string& userName, bool isForce)
{
    Json body = Body();
    body.Set("publicKey", publicKey);
    body.Set("userName", userName);
    // The wallet is not an argument: the new one has to be in the store before this call, or the
    // previous value is sent.
    body.Set("wallet", DataManager::Instance()->Wallet);
    body.Set("isForce", Flag(isForce));
    Post("/auth/connectWallet", body);
}

// ---- Hero ----

void APIService::CheckDuplicated(const std::string& heroName)
{
    Json body = Body();
    body.Set("heroName", heroName);
    Post("/hero/checkDuplicated", body);
}

void APIService::CreateHero(const std::string& heroName, Common::CLASS_CODE classCode)
{
    Json body = Body();
    body.Set("heroName", heroName);
    // Sent as a number, unlike in Promote, where the same enum goes out as text.
    body.Set("classCode", Number(classCode));
    Post("/hero/create", body);
}

void APIService::UnEquip(Common::GEAR_SLOT slot)
{
    Json body = Body();
    body.Set("slot", Number(slot));
    Post("/hero/unequip", body);
}

// The pet has a path of its own and no slot number, so it does not go through UnEquip.
void APIService::UnEquipPet() { Post("/hero/unequipPet", Body()); }

// Names just the item; the request carries no slot.
void APIService::Equip(const std::string& itemId)
{
    Json body = Body();
    body.Set("itemId", itemId);
    Post("/hero/equip", body);
}

void APIService::GetHeroAbility() { Post("/hero/ability", Body()); }

void APIService::GetHeroInfo(const std::string& heroId)
{
    Json body = Body();
    body.Set("heroId", heroId);
    Post("/hero/get", body);
}

void APIService::Promote(Common::CLASS_CODE classCode)
{
    Json body = Body();
    // Text on purpose of the wire form: a class code with value 3 is sent as "3" here and as 3 by
    // CreateHero. Using Number alone would change the JSON type.
    body.Set("classCode", std::to_string(Number(classCode)));
    Post("/hero/promote", body);
}

// ---- Skills ----

void APIService::GetSkillList() { Post("/hero/getSkillList", Body()); }

void APIService::GetSkillTraining() { Post("/hero/skill/getTraining", Body()); }

void APIService::SkillTrain(int skillCode, Common::TRAIN_TYPE trainType)
{
    Json body = Body();
    body.Set("skillCode", skillCode);
    body.Set("trainType", Number(trainType));
    Post("/hero/skill/train", body);
}

void APIService::GetEquippedSkills() { Post("/hero/skill/getEquippedSkills", Body()); }

void APIService::EquipSkill(int skillCode)
{
    Json body = Body();
    body.Set("skillCode", skillCode);
    Post("/hero/skill/equip", body);
}

void APIService::UnEquipSkill(int skillCode)
{
    Json body = Body();
    body.Set("skillCode", skillCode);
    Post("/hero/skill/unequip", body);
}

// ---- World map and field runs ----

void APIService::GetFields() { Post("/worldmap/getFields", Body()); }

void APIService::GetFieldInfo(int fieldCode)
{
    Json body = Body();
    body.Set("fieldCode", fieldCode);
    Post("/worldmap/getFieldInfo", body);
}

// Asks about the same field code as GetFieldInfo but for one difficulty, under a separate path, so
// its answer is a separate event.
void APIService::GetFieldDetailInfo(int fieldCode, Common::DIFFICULTY difficulty)
{
    Json body = Body();
    body.Set("fieldCode", fieldCode);
    body.Set("difficulty", Number(difficulty));
    Post("/worldmap/getFieldDetailInfo", body);
}

// The field is named by its numeric code here, while the calls for a run, such as EnterArea and
// FinishBattle, take a text fieldId. The two are not interchangeable.
void APIService::EnterField(int fieldCode, Common::DIFFICULTY difficulty, const std::vector<std::string>& parties)
{
    Json body = Body();
    body.Set("fieldCode", fieldCode);
    body.Set("difficulty", Number(difficulty));
    body.Set("parties", Texts(parties));
    Post("/battle/enter/field", body);
}

void APIService::EnterArea(const std::string& fieldId, int areaId)
{
    Json body = Body();
    body.Set("fieldId", fieldId);
    body.Set("areaId", areaId);
    Post("/battle/enter/area", body);
}

void APIService::FinishBattle(const std::string& fieldId, int areaId, const Json& partyInfo, bool isClear)
{
    Json body = Body();
    body.Set("fieldId", fieldId);
    body.Set("areaId", areaId);
    // Cloned before queueing, so the caller may clear or refill its tally as soon as this returns.
    // Any new operation that passes a Json through needs the same step.
    body.Set("partyInfo", partyInfo.Clone());
    body.Set("isClear", Flag(isClear));
    Post("/battle/finish/battle", body);
}

// Carries neither an area nor a tally: it reports on the field as a whole, where FinishBattle
// reports on one area.
void APIService::FinishStage(const std::string& fieldId, bool isClear)
{
    Json body = Body();
    body.Set("fieldId", fieldId);
    body.Set("isClear", Flag(isClear));
    Post("/battle/finish/stage", body);
}

void APIService::ClaimRewards(const std::string& fieldId)
{
    Json body = Body();
    body.Set("fieldId", fieldId);
    Post("/battle/claimRewards", body);
}

// The two flags are independent, and each of the four combinations is sent as given.
void APIService::Resurrection(const std::string& fieldId, bool inBattle, bool justMe)
{
    Json body = Body();
    body.Set("fieldId", fieldId);
    body.Set("inBattle", Flag(inBattle));
    body.Set("justMe", Flag(justMe));
    Post("/battle/resurrection", body);
}

void APIService::GetMercenaryInfo(int fieldCode)
{
    Json body = Body();
    body.Set("fieldCode", fieldCode);
    Post("/worldmap/mercenary/info", body);
}

void APIService::RegisterMercenary(int fieldCode)
{
    Json body = Body();
    body.Set("fieldCode", fieldCode);
    Post("/worldmap/mercenary/register", body);
}

void APIService::UnregisterMercenary(int fieldCode)
{
    Json body = Body();
    body.Set("fieldCode", fieldCode);
    Post("/worldmap/mercenary/unregister", body);
}

// The mercenary reward calls live under "/battle", not under "/worldmap/mercenary" like the three
// above, so listeners need that prefix.
void APIService::GetMercenaryRewards() { Post("/battle/getMercenaryRewards", Body()); }

void APIService::ClaimMercenaryRewards() { Post("/battle/claimMercenaryRewards", Body()); }

// ---- Dungeon league ----

void APIService::GetDungeonInfo() { Post("/dungeon/info", Body()); }

void APIService::EnterDungeon() { Post("/dungeon/enter", Body()); }

// Needs the dungeon's id, which EnterDungeon neither takes nor returns.
void APIService::EnterDungeonNextFloor(const std::string& dungeonId)
{
    Json body = Body();
    body.Set("dungeonId", dungeonId);
    Post("/dungeon/enter/nextfloor", body);
}

void APIService::FinishDungeonFloor(const std::string& dungeonId, int floor, const Json& partyInfo, bool isClear)
{
    Json body = Body();
    body.Set("dungeonId", dungeonId);
    body.Set("floor", floor);
    // Copied for the same reason as in FinishBattle.
    body.Set("partyInfo", partyInfo.Clone());
    body.Set("isClear", Flag(isClear));
    Post("/dungeon/finish/floor", body);
}

void APIService::GetDungeonRewards() { Post("/battle/getDungeonRewards", Body()); }

void APIService::ClaimDungeonRewards() { Post("/battle/claimDungeonRewards", Body()); }

void APIService::DungeonResurrection(const std::string& dungeonId)
{
    Json body = Body();
    body.Set("dungeonId", dungeonId);
    Post("/dungeon/resurrection", body);
}

void APIService::GetDungeonHOF(int week)
{
    Json body = Body();
    // Week 0 leaves the field out altogether, so the server sees {} and not {"week":0}. Other
    // values, negative ones included, are sent: 3 gives {"week":3}.
    if (week != 0)
        body.Set("week", week);
    Post("/dungeon/getHOF", body);
}

// ---- Items and inventory ----

void APIService::GearLevelupCalc(const std::string& itemId, const std::vector<std::string>& materials)
{
    Json body = Body();
    body.Set("itemId", itemId);
    body.Set("materials", Texts(materials));
    Post("/item/levelup_calc", body);
}

// Sends the same fields as GearLevelupCalc under another path. Keep the two bodies in step, so
// that the calculation and the level-up describe the same request.
void APIService::GearLevelup(const std::string& itemId, const std::vector<std::string>& materials)
{
    Json body = Body();
    body.Set("itemId", itemId);
    body.Set("materials", Texts(materials));
    Post("/item/levelup", body);
}

void APIService::EnchantStatus() { Post("/item/enchant/status", Body()); }

void APIService::EnchantInfo(const std::string& itemId)
{
    Json body = Body();
    body.Set("itemId", itemId);
    Post("/item/enchant/info", body);
}

void APIService::Enchant(const std::string& itemId, Common::ENCHANT_TYPE enchantType)
{
    Json body = Body();
    body.Set("itemId", itemId);
    body.Set("enchantType", Number(enchantType));
    Post("/item/enchant", body);
}

void APIService::Combine(const std::vector<std::string>& itemIds)
{
    Json body = Body();
    body.Set("itemIds", Texts(itemIds));
    Post("/item/combine", body);
}

// Same list as Combine; the path alone separates the enquiry from the act, so a mixed-up path
// would combine the items.
void APIService::CombineInfo(const std::vector<std::string>& itemIds)
{
    Json body = Body();
    body.Set("itemIds", Texts(itemIds));
    Post("/item/combine/info", body);
}

void APIService::SkillupCalc(const std::string& itemId, const std::string& materialId)
{
    Json body = Body();
    body.Set("itemId", itemId);
    body.Set("materialId", materialId);
    Post("/item/skillup_calc", body);
}

// Pairs with SkillupCalc in the same way: identical fields, different path.
void APIService::Skillup(const std::string& itemId, const std::string& materialId)
{
    Json body = Body();
    body.Set("itemId", itemId);
    body.Set("materialId", materialId);
    Post("/item/skillup", body);
}

void APIService::Disenchant(const std::string& itemId)
{
    Json body = Body();
    body.Set("itemId", itemId);
    Post("/item/disenchant", body);
}

void APIService::GetInventory() { Post("/inventory/get", Body()); }

void APIService::ExtendInventory() { Post("/inventory/extend", Body()); }

// ---- Timed tasks ----

void APIService::CancelTask(std::string_view taskId) { PostTask("CancelTask", taskId, "/cancel"); }

// The first argument serves the refusal log alone; the request is shaped by the id and the suffix.
void APIService::CompleteTask(std::string_view taskId) { PostTask("CompleteTask", taskId, "/complete"); }

void APIService::ClaimTask(std::string_view taskId) { PostTask("ClaimTask", taskId, "/claim"); }

// ---- Shop and time items ----

void APIService::GetShopInfo() { Post("/shop/info", Body()); }

void APIService::OpenTimeChest(const std::string& chestId)
{
    Json body = Body();
    body.Set("chestId", chestId);
    Post("/shop/openTimeChest", body);
}

void APIService::Buy(Common::CRYSTAL_CODE shopCode)
{
    Json body = Body();
    body.Set("shopCode", Number(shopCode));
    Post("/shop/buy", body);
}

void APIService::GetGatchaId() { Post("/shop/getGatchaId", Body()); }

// Takes the id of a transaction made elsewhere; nothing here starts the payment or checks it.
void APIService::BuyCP(int64_t gatchaId, const std::string& txId)
{
    Json body = Body();
    body.Set("gatchaId", gatchaId);
    body.Set("txId", txId);
    Post("/shop/buyCP", body);
}

void APIService::GetTimeItemValidTime(Common::TIME_ITEM_CODE code)
{
    Json body = Body();
    body.Set("code", Number(code));
    Post("/timeitem/getValidTime", body);
}

// Same body as GetTimeItemValidTime, but this path buys the item.
void APIService::BuyTimeItem(Common::TIME_ITEM_CODE code)
{
    Json body = Body();
    body.Set("code", Number(code));
    Post("/timeitem/buy", body);
}

// ---- Auction market ----

void APIService::GetAuctionRecommendPrice(const std::string& itemId)
{
    Json body = Body();
    body.Set("itemId", itemId);
    Post("/auction/recommendPrice", body);
}

void APIService::GetRegisterCost(int time)
{
    Json body = Body();
    body.Set("time", time);
    Post("/auction/getRegisterCost", body);
}

void APIService::RegisterAuction(const std::string& itemId, int time, int64_t startPrice, int64_t buyOutPrice)
{
    // Whole units of 0.0001 EOS: a single-precision float would round prices above 2^24.
    Json body = Body();
    body.Set("itemId", itemId);
    body.Set("time", time);
    // Prices are counted in the small unit: 1.5 EOS is passed as 15000. The 2^24 limit of a float
    // would already be reached at 1677.7216 EOS.
    body.Set("startPrice", startPrice);
    // Set even when it is 0, so a sale without buy-out still has the field.
    body.Set("buyOutPrice", buyOutPrice);
    Post("/auction/register", body);
}

// All five numbers are sent as they are, zeros included; no value makes a filter drop out of the
// body as week 0 does in GetDungeonHOF.
void APIService::AuctionSearch(int filterClass, int filterGrade, int filterItem, int page, int num)
{
    Json body = Body();
    body.Set("filterClass", filterClass);
    body.Set("filterGrade", filterGrade);
    body.Set("filterItem", filterItem);
    body.Set("page", page);
    body.Set("num", num);
    Post("/auction/search", body);
}

void APIService::GetSalesList() { Post("/auction/getSalesList", Body()); }

void APIService::GetAuctionFinished() { Post("/auction/getFinished", Body()); }

void APIService::ClaimAuctionItem(const std::string& auctionId)
{
    Json body = Body();
    body.Set("auctionId", auctionId);
    Post("/auction/claim", body);
}

// Shares its path with ClaimAuctionItem; the key "bidId" instead of "auctionId" is what tells the
// server which claim is meant. Both answers also come under the same event name, so a listener
// cannot tell them apart by name.
void APIService::ClaimBidItem(const std::string& bidId)
{
    Json body = Body();
    body.Set("bidId", bidId);
    Post("/auction/claim", body);
}

void APIService::ReserveBid(const std::string& auctionId, bool buyOut)
{
    Json body = Body();
    body.Set("auctionId", auctionId);
    // Passed as a bool without Flag, so it goes out as true or false. Wrapping it for uniformity
    // would change the JSON type.
    body.Set("buyOut", buyOut);
    Post("/auction/reserveBid", body);
}

// The bid id is a 64-bit number here but text in ClaimBidItem, so the two forms must not be
// swapped.
void APIService::Bid(int64_t bidId, const std::string& txId)
{
    Json body = Body();
    body.Set("bidId", bidId);
    body.Set("txId", txId);
    Post("/auction/bid", body);
}

void APIService::GetBids() { Post("/auction/getBids", Body()); }

void APIService::GetSalesHistory() { Post("/auction/getSalesHistory", Body()); }

void APIService::GetPurchaseHistory() { Post("/auction/getPurchaseHistory", Body()); }

void APIService::AuctionCancelSale(const std::string& auctionId)
{
    Json body = Body();
    body.Set("auctionId", auctionId);
    Post("/auction/cancelSale", body);
}

// ---- Account, mail and lobby ----

void APIService::GetAccount() { Post("/setting/getAccount", Body()); }

void APIService::GetNotices() { Post("/notice/getNotices", Body()); }

void APIService::GetMessages() { Post("/message/getMessages", Body()); }

void APIService::ReadMessage(const std::string& messageId)
{
    Json body = Body();
    body.Set("messageId", messageId);
    Post("/message/read", body);
}

// Independent of ReadMessage: claiming sends no read request, and reading claims nothing.
void APIService::ClaimMessage(const std::string& messageId)
{
    Json body = Body();
    body.Set("messageId", messageId);
    Post("/message/claim", body);
}

void APIService::GetReddot() { Post("/user/getReddot", Body()); }

void APIService::GetEvents() { Post("/getEvents", Body()); }

} // namespace velmora
