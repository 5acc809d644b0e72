/*
 * Pins down the wire format of the game's API calls by invoking each operation and reading the
 * request it leaves in the network component's queue. A table pairs a call with the path and the
 * exact JSON text expected, and one test walks it; the remaining tests cover branches that the
 * table does not reach, such as refused task ids and omitted fields. Device values are overridden
 * and session values are written to DataManager before a call, because some bodies are filled from
 * them. No test steps a frame, so queued requests stay where they can be inspected.
 */
#include "foundation/net/APIService.h"

#include "foundation/DataManager.h"
#include "foundation/net/QRXNetwork.h"
#include "platform/Device.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace velmora {
namespace {

using platform::Json;
using C = Common;

// Nothing is handed over: no server selection is started, so every request stays in the
// queue, where its path and body text can be read as they would go out.
class APIServiceTest : public testing::EngineFixture {
protected:
    // The base fixture comes up first and the device values follow, so that a test body starts
    // with region KR and a known app version, whatever the machine reports.
    void SetUp() override
    {
        EngineFixture::SetUp();
        SetDevice("KR");
    }
    void TearDown() override
    {
        // Device overrides are set through static calls and belong to no fixture object, so they
        // have to be cleared here or they would carry over into whichever test runs next.
        platform::Device::ClearOverrides();
        EngineFixture::TearDown();
    }

    static void SetDevice(std::string region)
    {
        // A new set is built on each call and the app version is filled in again, so a test that
        // only wants another region keeps "1.1.0" in its request bodies.
        platform::Device::Overrides overrides;
        overrides.region = std::move(region);
        overrides.appVersion = "1.1.0";
        platform::Device::SetOverrides(overrides);
    }
    // Hands out the live queue by reference, not a snapshot: a size read before a call must be
    // copied into a variable, as the catalogue test does, to be compared with the size after it.
    static const std::deque<QRXNetwork::cRequest>& Queued() { return QRXNetwork::Instance()->QueuedRequests(); }
};

struct CatalogueCase {
    // Identifies the row in failure traces and serves as the key of the duplicate check, so it has
    // to be unique in the table.
    const char* operation;
    // Held as a callable so that building the table sends nothing; the request is made when the
    // test reaches the row, after the session values have been set.
    std::function<void()> call;
    const char* path;
    // Compared as text with the dumped parameters, so key order, number format and the difference
    // between 1 and true or 200 and "200" all count.
    const char* body;
};

// Builds the nested array [[1200,800,1,350,90,0]], one inner array in a list. The finish
// operations take it as ready-made JSON and pass it on under "partyInfo" without reshaping it.
Json Tally()
{
    Json tally = Json::Array();
    Json member = Json::Array();
    for (int value : { 1200, 800, 1, 350, 90, 0 })
        member.Add(value);
    tally.Add(member);
    return tally;
}

const std::vector<CatalogueCase>& Catalogue()
{
    // Similar values are deliberately not uniform. Flags such as isForce, isClear and inBattle
    // travel as 1 or 0, but buyOut travels as true. CreateHero sends the class code as the number
    // 200, Promote sends it as the text "210". ClaimAuctionItem and ClaimBidItem share one path
    // and differ in the key alone. LogTX puts its data in as JSON text inside a string. The bid id
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, and 4294967297 is 2^32 + 1, so a
    // narrower number type on the way would change the body.
    static const std::vector<CatalogueCase> cases = {
        { "LogTX", [] { APIService::LogTX("tx1", "bid", Json::Parse(R"({"a":1,"b":"x"})").value); }, "/logTX",
            R"({"txId":"tx1","txName":"bid","txData":"{\"a\":1,\"b\":\"x\"}"})" },
        { "CheckUpdate", [] { APIService::CheckUpdate(); }, "/checkUpdate", R"({"version":11,"platform":"android"})" },
        { "GetProducts", [] { APIService::GetProducts(); }, "/getProducts", "{}" },
        { "Login", [] { APIService::Login("EOS6pub", "player1"); }, "/auth/login",
            R"({"publicKey":"EOS6pub","userName":"player1","wallet":"tp","country":"KOR","version":"1.1.0","ping":111,"server":2})" },
        { "ConnectWallet", [] { APIService::ConnectWallet("EOS6pub", "player1", true); }, "/auth/connectWallet",
            R"({"publicKey":"EOS6pub","userName":"player1","wallet":"tp","isForce":1})" },
        { "CheckDuplicated", [] { APIService::CheckDuplicated("Aria"); }, "/hero/checkDuplicated", R"({"heroName":"Aria"})" },
        { "CreateHero", [] { APIService::CreateHero("Aria", C::CLASS_CODE::mage); }, "/hero/create",
            R"({"heroName":"Aria","classCode":200})" },
        { "UnEquip", [] { APIService::UnEquip(C::GEAR_SLOT::GEAR_PART_RING_2); }, "/hero/unequip", R"({"slot":9})" },
        { "UnEquipPet", [] { APIService::UnEquipPet(); }, "/hero/unequipPet", "{}" },
        { "Equip", [] { APIService::Equip("it7"); }, "/hero/equip", R"({"itemId":"it7"})" },
        { "EnterField", [] { APIService::EnterField(1203, C::DIFFICULTY::hard, { "h1", "h2" }); }, "/battle/enter/field",
            R"({"fieldCode":1203,"difficulty":3,"parties":["h1","h2"]})" },
        { "GetFields", [] { APIService::GetFields(); }, "/worldmap/getFields", "{}" },
        { "GetFieldInfo", [] { APIService::GetFieldInfo(1203); }, "/worldmap/getFieldInfo", R"({"fieldCode":1203})" },
        { "GetFieldDetailInfo", [] { APIService::GetFieldDetailInfo(1203, C::DIFFICULTY::easy); },
            "/worldmap/getFieldDetailInfo", R"({"fieldCode":1203,"difficulty":1})" },
        { "EnterArea", [] { APIService::EnterArea("f9", 4); }, "/battle/enter/area", R"({"fieldId":"f9","areaId":4})" },
        { "GetSkillList", [] { APIService::GetSkillList(); }, "/hero/getSkillList", "{}" },
        { "GetSkillTraining", [] { APIService::GetSkillTraining(); }, "/hero/skill/getTraining", "{}" },
        { "SkillTrain", [] { APIService::SkillTrain(2101, C::TRAIN_TYPE::premium); }, "/hero/skill/train",
            R"({"skillCode":2101,"trainType":2})" },
        { "FinishBattle", [] { APIService::FinishBattle("f9", 4, Tally(), true); }, "/battle/finish/battle",
            R"({"fieldId":"f9","areaId":4,"partyInfo":[[1200,800,1,350,90,0]],"isClear":1})" },
        { "FinishStage", [] { APIService::FinishStage("f9", false); }, "/battle/finish/stage",
            R"({"fieldId":"f9","isClear":0})" },
        { "GearLevelupCalc", [] { APIService::GearLevelupCalc("it7", { "m1", "m2" }); }, "/item/levelup_calc",
            R"({"itemId":"it7","materials":["m1","m2"]})" },
        { "GearLevelup", [] { APIService::GearLevelup("it7", { "m1" }); }, "/item/levelup",
            R"({"itemId":"it7","materials":["m1"]})" },
        { "EnchantStatus", [] { APIService::EnchantStatus(); }, "/item/enchant/status", "{}" },
        { "EnchantInfo", [] { APIService::EnchantInfo("it7"); }, "/item/enchant/info", R"({"itemId":"it7"})" },
        { "Enchant", [] { APIService::Enchant("it7", C::ENCHANT_TYPE::normal); }, "/item/enchant",
            R"({"itemId":"it7","enchantType":1})" },
        { "Combine", [] { APIService::Combine({ "a", "b", "c" }); }, "/item/combine", R"({"itemIds":["a","b","c"]})" },
        { "CombineInfo", [] { APIService::CombineInfo({}); }, "/item/combine/info", R"({"itemIds":[]})" },
        { "GetShopInfo", [] { APIService::GetShopInfo(); }, "/shop/info", "{}" },
        { "OpenTimeChest", [] { APIService::OpenTimeChest("tc1"); }, "/shop/openTimeChest", R"({"chestId":"tc1"})" },
        { "Buy", [] { APIService::Buy(C::CRYSTAL_CODE::gold_chest); }, "/shop/buy", R"({"shopCode":7})" },
        { "GetHeroAbility", [] { APIService::GetHeroAbility(); }, "/hero/ability", "{}" },
        { "GetHeroInfo", [] { APIService::GetHeroInfo("h1"); }, "/hero/get", R"({"heroId":"h1"})" },
        { "CancelTask", [] { APIService::CancelTask("5f2b-9c_01"); }, "/task/5f2b-9c_01/cancel", "{}" },
        { "CompleteTask", [] { APIService::CompleteTask("t42"); }, "/task/t42/complete", "{}" },
        { "ClaimTask", [] { APIService::ClaimTask("t42"); }, "/task/t42/claim", "{}" },
        { "GetAuctionRecommendPrice", [] { APIService::GetAuctionRecommendPrice("it7"); }, "/auction/recommendPrice",
            R"({"itemId":"it7"})" },
        { "GetRegisterCost", [] { APIService::GetRegisterCost(86400); }, "/auction/getRegisterCost", R"({"time":86400})" },
        { "RegisterAuction", [] { APIService::RegisterAuction("it7", 259200, 123456789, 0); }, "/auction/register",
            R"({"itemId":"it7","time":259200,"startPrice":123456789,"buyOutPrice":0})" },
        { "AuctionSearch", [] { APIService::AuctionSearch(2, 3, 1, 1, 200); }, "/auction/search",
            R"({"filterClass":2,"filterGrade":3,"filterItem":1,"page":1,"num":200})" },
        { "GetSalesList", [] { APIService::GetSalesList(); }, "/auction/getSalesList", "{}" },
        { "GetAuctionFinished", [] { APIService::GetAuctionFinished(); }, "/auction/getFinished", "{}" },
        { "ClaimAuctionItem", [] { APIService::ClaimAuctionItem("au1"); }, "/auction/claim", R"({"auctionId":"au1"})" },
        { "ClaimBidItem", [] { APIService::ClaimBidItem("77"); }, "/auction/claim", R"({"bidId":"77"})" },
        { "ReserveBid", [] { APIService::ReserveBid("au1", true); }, "/auction/reserveBid",
            R"({"auctionId":"au1","buyOut":true})" },
        { "Bid", [] { APIService::Bid(9007199254740993, "txabc"); }, "/auction/bid",
            R"({"bidId":9007199254740993,"txId":"txabc"})" },
        { "GetEquippedSkills", [] { APIService::GetEquippedSkills(); }, "/hero/skill/getEquippedSkills", "{}" },
        { "EquipSkill", [] { APIService::EquipSkill(2101); }, "/hero/skill/equip", R"({"skillCode":2101})" },
        { "UnEquipSkill", [] { APIService::UnEquipSkill(2101); }, "/hero/skill/unequip", R"({"skillCode":2101})" },
        { "GetBids", [] { APIService::GetBids(); }, "/auction/getBids", "{}" },
        { "GetMercenaryInfo", [] { APIService::GetMercenaryInfo(1203); }, "/worldmap/mercenary/info",
            R"({"fieldCode":1203})" },
        { "RegisterMercenary", [] { APIService::RegisterMercenary(1203); }, "/worldmap/mercenary/register",
            R"({"fieldCode":1203})" },
        { "UnregisterMercenary", [] { APIService::UnregisterMercenary(1203); }, "/worldmap/mercenary/unregister",
            R"({"fieldCode":1203})" },
        { "GetAccount", [] { APIService::GetAccount(); }, "/setting/getAccount", "{}" },
        { "GetSalesHistory", [] { APIService::GetSalesHistory(); }, "/auction/getSalesHistory", "{}" },
        { "GetPurchaseHistory", [] { APIService::GetPurchaseHistory(); }, "/auction/getPurchaseHistory", "{}" },
        { "GetNotices", [] { APIService::GetNotices(); }, "/notice/getNotices", "{}" },
        { "GetMessages", [] { APIService::GetMessages(); }, "/message/getMessages", "{}" },
        { "ReadMessage", [] { APIService::ReadMessage("ms1"); }, "/message/read", R"({"messageId":"ms1"})" },
        { "ClaimMessage", [] { APIService::ClaimMessage("ms1"); }, "/message/claim", R"({"messageId":"ms1"})" },
        { "SkillupCalc", [] { APIService::SkillupCalc("p1", "p2"); }, "/item/skillup_calc",
            R"({"itemId":"p1","materialId":"p2"})" },
        { "Skillup", [] { APIService::Skillup("p1", "p2"); }, "/item/skillup", R"({"itemId":"p1","materialId":"p2"})" },
        { "ClaimRewards", [] { APIService::ClaimRewards("f9"); }, "/battle/claimRewards", R"({"fieldId":"f9"})" },
        { "Resurrection", [] { APIService::Resurrection("f9", true, false); }, "/battle/resurrection",
            R"({"fieldId":"f9","inBattle":1,"justMe":0})" },
        { "GetGatchaId", [] { APIService::GetGatchaId(); }, "/shop/getGatchaId", "{}" },
        { "BuyCP", [] { APIService::BuyCP(4294967297, "txcp"); }, "/shop/buyCP",
            R"({"gatchaId":4294967297,"txId":"txcp"})" },
        { "GetInventory", [] { APIService::GetInventory(); }, "/inventory/get", "{}" },
        { "ExtendInventory", [] { APIService::ExtendInventory(); }, "/inventory/extend", "{}" },
        { "GetMercenaryRewards", [] { APIService::GetMercenaryRewards(); }, "/battle/getMercenaryRewards", "{}" },
        { "ClaimMercenaryRewards", [] { APIService::ClaimMercenaryRewards(); }, "/battle/claimMercenaryRewards", "{}" },
        { "GetDungeonInfo", [] { APIService::GetDungeonInfo(); }, "/dungeon/info", "{}" },
        { "EnterDungeon", [] { APIService::EnterDungeon(); }, "/dungeon/enter", "{}" },
        { "EnterDungeonNextFloor", [] { APIService::EnterDungeonNextFloor("d3"); }, "/dungeon/enter/nextfloor",
            R"({"dungeonId":"d3"})" },
        { "FinishDungeonFloor", [] { APIService::FinishDungeonFloor("d3", 12, Tally(), false); },
            "/dungeon/finish/floor",
            R"({"dungeonId":"d3","floor":12,"partyInfo":[[1200,800,1,350,90,0]],"isClear":0})" },
        { "GetDungeonRewards", [] { APIService::GetDungeonRewards(); }, "/battle/getDungeonRewards", "{}" },
        { "ClaimDungeonRewards", [] { APIService::ClaimDungeonRewards(); }, "/battle/claimDungeonRewards", "{}" },
        { "DungeonResurrection", [] { APIService::DungeonResurrection("d3"); }, "/dungeon/resurrection",
            R"({"dungeonId":"d3"})" },
        { "GetTimeItemValidTime", [] { APIService::GetTimeItemValidTime(C::TIME_ITEM_CODE::x2_speed); },
            "/timeitem/getValidTime", R"({"code":1})" },
        { "BuyTimeItem", [] { APIService::BuyTimeItem(C::TIME_ITEM_CODE::x2_speed); }, "/timeitem/buy", R"({"code":1})" },
        { "AuctionCancelSale", [] { APIService::AuctionCancelSale("au1"); }, "/auction/cancelSale",
            R"({"auctionId":"au1"})" },
        { "Disenchant", [] { APIService::Disenchant("it7"); }, "/item/disenchant", R"({"itemId":"it7"})" },
        { "GetReddot", [] { APIService::GetReddot(); }, "/user/getReddot", "{}" },
        { "GetEvents", [] { APIService::GetEvents(); }, "/getEvents", "{}" },
        { "Promote", [] { APIService::Promote(C::CLASS_CODE::archmage); }, "/hero/promote", R"({"classCode":"210"})" },
        { "GetDungeonHOF", [] { APIService::GetDungeonHOF(3); }, "/dungeon/getHOF", R"({"week":3})" },
    };
    return cases;
}

TEST_F(APIServiceTest, EveryOperationQueuesItsPathAndExactBodyAsAPost)
{
    // The Login and ConnectWallet rows expect these values in their bodies, so they must be in the
    // store before the loop makes the calls.
    DataManager* store = DataManager::Instance();
    store->Wallet = "tp";
    // The fraction shows that the ping time is cut, not rounded: Login is expected to send 111,
    // where rounding would send 112.
    store->mPingTime = 111.9;
    store->mServerIdx = 2;

    std::set<std::string> operations;
    for (const auto& entry : Catalogue()) {
        SCOPED_TRACE(entry.operation);
        // insert reports false for a name already present, which catches a row that was copied and
        // not renamed and would otherwise hide a gap in the final count.
        EXPECT_TRUE(operations.insert(entry.operation).second) << "listed twice";
        const size_t before = Queued().size();
        entry.call();
        // This has to stop the test: if nothing was queued, back() would be the previous row's
        // request, or undefined on an empty queue.
        ASSERT_EQ(Queued().size(), before + 1);
        const auto& request = Queued().back();
        EXPECT_EQ(request.cmd, entry.path);
        EXPECT_EQ(request.param.Dump(), entry.body);
        EXPECT_EQ(request.method, QRXNetwork::HTTPMethod::POST);
        // Operations without parameters still have to carry a real empty object, not an absent
        // value.
        EXPECT_TRUE(request.param.IsObject());
    }
    // The table is the whole catalogue: one row per operation of the server's protocol.
    EXPECT_EQ(operations.size(), 84u);
}

TEST_F(APIServiceTest, HallOfFameOfTheCurrentWeekSendsTheEmptyObject)
{
    // Week 0 leaves the "week" key out altogether instead of sending {"week":0}; the catalogue row
    // with week 3 covers the other branch.
    APIService::GetDungeonHOF(0);
    ASSERT_EQ(Queued().size(), 1u);
    EXPECT_EQ(Queued().back().param.Dump(), "{}");
}

TEST_F(APIServiceTest, GuestLoginWithoutAChosenServerSendsTheFallbackIndex)
{
    // Replaces the region KR from SetUp, so the lookup of the country name finds nothing and the
    // field goes out empty. The store is left as the fixture made it, which is why ping is 0 and
    // server is -1: no selection has written either.
    SetDevice("");
    APIService::Login("", "GUEST_123456");
    ASSERT_EQ(Queued().size(), 1u);
    EXPECT_EQ(Queued().back().param.Dump(),
        R"({"publicKey":"","userName":"GUEST_123456","wallet":"GUEST","country":"","version":"1.1.0","ping":0,"server":-1})");
}

TEST_F(APIServiceTest, PassedThroughTallyIsCopiedWhenTheRequestIsMade)
{
    Json tally = Tally();
    APIService::FinishBattle("f9", 2, tally, false);
    // Changes the inner array (800 becomes 0) and then the outer one (a second element). A request
    // sharing the caller's data would show both changes, and a copy of the outer level alone would
    // still show the first, so the expected text needs a deep copy taken at the call.
    tally[0].SetAt(1, Json(0));
    tally.Add(Json::Array());
    ASSERT_EQ(Queued().size(), 1u);
    EXPECT_EQ(Queued().back().param["partyInfo"].Dump(), "[[1200,800,1,350,90,0]]");
}

TEST_F(APIServiceTest, TaskIdThatWouldChangeThePathIsRefusedAndNothingIsSent)
{
    // The id becomes a path segment, as in "/task/t42/claim", so these are texts that would add or
    // climb a segment, start a query, smuggle in an escaped slash, break the line or need
    // encoding. An id such as 5f2b-9c_01, with letters, digits, hyphen and underscore, is accepted
    // in the catalogue.
    const char* refused[] = { "", "../auth/login", "t 1", "t/1", "t?x=1", "t%2F1", "t\n1", "caf\xC3\xA9" };
    for (const char* id : refused) {
        SCOPED_TRACE(id);
        // A new capture for each id keeps the count below at three, one line for each of the three
        // calls.
        platform::LogCapture log;
        APIService::CompleteTask(id);
        APIService::ClaimTask(id);
        APIService::CancelTask(id);
        EXPECT_EQ(Queued().size(), 0u);
        EXPECT_EQ(log.Count("refused a task id"), 3);
        // The refused text itself is not written into the line.
        if (std::string(id).size() > 1) {
            EXPECT_FALSE(log.Contains(id));
        }
    }
}

TEST_F(APIServiceTest, RegionNamesAreThePhonesThreeLetterNamesOfTheDevicesRegion)
{
    struct Case {
        const char* region;
        const char* name;
    };
    // The lookup ignores case ("kr" gives KOR) and yields an empty name for a wrong length or an
    // unknown code, so "KOR" itself is not passed through. The result cannot be mapped back to a
    // region: MO and MC both give MCO.
    const Case cases[] = { { "KR", "KOR" }, { "CN", "CHN" }, { "US", "USA" }, { "GB", "GBR" }, { "TW", "TWN" },
        { "ZW", "ZWE" }, { "AD", "AND" }, { "kr", "KOR" }, { "", "" }, { "K", "" }, { "KOR", "" }, { "XX", "" },
        // Where the phone's names are not the ISO ones.
        { "RO", "ROM" }, { "ro", "ROM" }, { "MO", "MCO" }, { "TJ", "TAJ" }, { "MC", "MCO" }, { "MK", "MKD" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.region);
        EXPECT_EQ(APIService::ThreeLetterRegionName(c.region), c.name);
    }
}

} // namespace
} // namespace velmora
