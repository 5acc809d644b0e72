/*
 * Sends server answers through EventManager and checks what the DataManager store holds
 * afterwards. Every test starts from the same small store; a snapshot writes its fields out as one
 * JSON object, so a case can list the places that change and require the rest to stay equal. One
 * table gives well-formed answers with their changes and is reused with failed results, with a
 * screen listening, and with members of the wrong kind. Further tests cover malformed answers,
 * shared nodes, the pending bid and the log. The store has to be reloaded before each row, because
 * answers change it in place.
 */
#include "foundation/DataManager.h"
#include "foundation/DataManagerFixture.h"
#include "foundation/DateTimeText.h"
#include "foundation/EventManager.h"
#include "foundation/net/QRXNetwork.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace velmora;
using platform::Json;

namespace {

// Item records the cases share, written once and named with "$name" in the texts below.
// Grades differ so that every sorted order is fully determined.
const std::pair<std::string_view, std::string_view> kRecords[] = {
    { "$w1_9", R"({"_id":"w1","code":500101,"group":112,"grade":3,"level":9,"equipState":1})" },
    { "$w1", R"({"_id":"w1","code":500101,"group":112,"grade":3,"level":5,"equipState":1})" },
    { "$a1_6", R"({"_id":"a1","code":500201,"group":221,"grade":2,"level":6,"equipState":0})" },
    { "$a1", R"({"_id":"a1","code":500201,"group":221,"grade":2,"level":1,"equipState":0})" },
    { "$s1_5", R"({"_id":"s1","code":300001,"group":501,"grade":1,"amount":5,"equipState":0})" },
    { "$s1_9", R"({"_id":"s9","code":300001,"group":501,"grade":1,"amount":9,"equipState":0})" },
    { "$s1", R"({"_id":"s1","code":300001,"group":501,"grade":1,"amount":4,"equipState":0})" },
    { "$p1_up", R"({"_id":"p1","code":600001,"group":410,"grade":2,"skill":2,"equipState":1})" },
    { "$p1", R"({"_id":"p1","code":600001,"group":410,"grade":2,"equipState":1})" },
    { "$p2", R"({"_id":"p2","code":600002,"group":410,"grade":1,"equipState":0})" },
    { "$n1", R"({"_id":"n1","code":500301,"group":211,"grade":4,"level":1,"equipState":0})" },
    { "$n2", R"({"_id":"n2","code":500302,"group":231,"grade":5,"level":1,"equipState":0})" },
    { "$e1", R"({"_id":"e1","code":700001,"group":601,"grade":5})" },
    { "$field", R"({"result":true,"stageSize":1,"fieldId":"f1","fieldCode":21,"difficulty":2,)"
                R"("areas":[{"id":1,"routes":[0,0,0,0],"obj":0,"routeDistance":1}],"parties":[{"abilities":{"1":300}}]})" },
};

// Replaces every "$name" by its record (longer names are listed first, so "$w1_9" is not
// read as "$w1" followed by "_9").
std::string Expand(std::string_view text)
{
    std::string out(text);
    for (const auto& [name, record] : kRecords) {
        // The search goes on behind the inserted record, so replaced text is not scanned again for
        // the same name. The records themselves hold no "$", so one pass per name is enough.
        for (size_t at = out.find(name); at != std::string::npos; at = out.find(name, at + record.size()))
            out.replace(at, name.size(), record);
    }
    return out;
}

Json ParseExpanded(std::string_view text)
{
    auto parsed = Json::Parse(Expand(text));
    // A failure prints the short text with its "$name" marks, which is easier to find in the
    // tables than the expanded one. The check does not stop the test; the parsed value is returned
    // either way.
    EXPECT_TRUE(parsed.Ok()) << parsed.error << " in " << text;
    return parsed.value;
}

// The hero wears w1 and p1, and the small store's inventory holds the same two records. An answer
// about one of them may therefore have to change two places, and the tables tell apart the
// handlers that refresh the hero from those that do not.
const char* const kUser = R"({"_id":"u1","userName":"ann","crystal":50,"numInventory":4,"wallet":"tp",
    "hero":{"_id":"h0","level":3,"classCode":200,"equippedGears":[{"slot":0,"item":$w1}],
    "equippedPets":[{"item":$p1}],"equippedSkills":[{"skillCode":10,"level":1}]}})";

// A small store in a known state, and the store written out as one JSON object so that a
// case can say exactly what an answer changes and that nothing else moved.
class DataManagerHandlers : public velmora::testing::DataManagerFixture {
protected:
    void SetUp() override
    {
        // The base class has to run first, because it creates `store`, which the loading below
        // fills.
        DataManagerFixture::SetUp();
        LoadSmallStore();
    }

    // Sets each field that Snapshot writes out, so the tests can call it before every row. A field
    // added to Snapshot has to be reset here as well, or one row's answer would leak into the next
    // row's starting state.
    void LoadSmallStore()
    {
        store->UserInfo = ParseExpanded(kUser);
        store->authToken = "token-0";
        store->InitDBTime("2024-01-01T00:00:00Z");
        store->Products = Parse(R"({"1":25,"2":40})");
        store->SkillList = Parse(R"([{"code":10,"state":1}])");
        store->Shops = Parse(R"([{"shopCode":1}])");
        store->TimeChests = Parse(R"([{"_id":"c1","chestCode":1}])");
        // The sort order has to be set before the inventory, which is sorted as it is stored.
        store->mItemSorting = Common::ITEM_SORTING::grade;
        // The records are split and sorted on the way in. Group 410 goes to the pet list and the
        // others here to the item list; equipped records come first, then higher grades. The
        // result is w1, a1, s1 for items and p1, p2 for pets, although p2 is given before p1.
        store->SetInventory(ParseExpanded("[$w1,$a1,$s1,$p2,$p1]"));
        store->BidId = 0;

        auto& run = store->mFieldInfo;
        run.AreaInfo = Parse(R"({"stageSize":2,"areas":[{"id":1,"obj":1},{"id":2,"obj":5}]})");
        run.PartyInfo = Parse(R"([{"abilities":{"1":100}},{"abilities":{"1":80}}])");
        // Computed from the parties set just above, so this line must stay after them. A party
        // whose ability "1" is 300 becomes the row [300,300,1,0,0,0], as the field row of the
        // handler table shows.
        run.CurrentPartyInfo = store->GetCurrentPartyInfo();
        run.FieldId = "f0";
        run.StageSize = 2;
        run.FieldCode = 11;
        run.Difficulty = 1;

        auto& dungeon = store->mDungeonInfo;
        dungeon.DungeonLeague = Parse(R"({"week":1})");
        dungeon.DungeonId = "d0";
        dungeon.NumTicket = 3;
        dungeon.Floor = 2;
        dungeon.RankingList = Json::Array();
        dungeon.MyRanking = 5;
        dungeon.DungeonFloor = Parse(R"({"floor":2})");
    }

    // Every field the handlers write, deep-copied, so later changes in place do not reach it.
    Json Snapshot() const
    {
        // A value that is not valid becomes null, so every snapshot has the same members and two
        // dumps can be compared as text. Cloning matters because handlers also change nodes in
        // place; a shared node would alter the earlier snapshot too.
        const auto copy = [](const Json& value) { return value.IsValid() ? value.Clone() : Json::Null(); };
        const auto& run = store->mFieldInfo;
        const auto& dungeon = store->mDungeonInfo;
        Json out = Json::Object();
        out.Set("UserInfo", copy(store->UserInfo));
        out.Set("authToken", Json(store->authToken));
        // The clock is kept as formatted text, so a row can state it directly, for example
        // "2024-03-01T10:00:00.000Z".
        out.Set("DBDateTime", Json(DateTimeText::Format(store->mDBDateTime)));
        out.Set("Products", copy(store->Products));
        out.Set("SkillList", copy(store->SkillList));
        out.Set("Shops", copy(store->Shops));
        out.Set("TimeChests", copy(store->TimeChests));
        out.Set("InventoryInfo", copy(store->InventoryInfo));
        out.Set("PetInventoryInfo", copy(store->PetInventoryInfo));
        out.Set("BidId", Json(store->BidId));
        out.Set("AreaInfo", copy(run.AreaInfo));
        out.Set("PartyInfo", copy(run.PartyInfo));
        out.Set("CurrentPartyInfo", copy(run.CurrentPartyInfo));
        out.Set("FieldId", Json(run.FieldId));
        out.Set("StageSize", Json(run.StageSize));
        out.Set("FieldCode", Json(run.FieldCode));
        out.Set("Difficulty", Json(run.Difficulty));
        out.Set("DungeonLeague", copy(dungeon.DungeonLeague));
        out.Set("DungeonId", Json(dungeon.DungeonId));
        out.Set("NumTicket", Json(dungeon.NumTicket));
        out.Set("Floor", Json(dungeon.Floor));
        out.Set("RankingList", copy(dungeon.RankingList));
        out.Set("MyRanking", Json(dungeon.MyRanking));
        out.Set("DungeonFloor", copy(dungeon.DungeonFloor));
        return out;
    }

    // The snapshot with each change applied: a member name is a path of "/"-separated
    // members and array positions into the snapshot ("UserInfo/hero/equippedGears/0/item").
    static Json Apply(const Json& snapshot, const Json& changes)
    {
        // Only this outer copy is edited; the snapshot passed in stays as it was, since some
        // callers still need it as the state before the answer.
        Json out = snapshot.Clone();
        for (const auto& [path, value] : changes.Members()) {
            // A Json value refers to a shared node, so `node` starts at the root of `out` and
            // moves down inside it. Setting a member through `node` therefore changes `out`.
            Json node = out;
            std::string_view rest = path;
            // Each turn takes one segment off the front and steps into it; the last segment stays
            // in `rest`. For "AreaInfo/areas/1/params" the walk passes AreaInfo, then areas, then
            // the element at position 1, and leaves "params" to be set.
            for (size_t slash = rest.find('/'); slash != std::string_view::npos; slash = rest.find('/')) {
                const std::string_view segment = rest.substr(0, slash);
                node = node.IsArray() ? node[static_cast<size_t>(std::stoul(std::string(segment)))] : node[segment];
                rest.remove_prefix(slash + 1);
            }
            // A misspelt path in a table is reported here, where it can be told from a handler
            // that gave the wrong result.
            EXPECT_TRUE(node.IsObject() || node.IsArray()) << "no such place in the store: " << path;
            // A final position replaces an element of a list, as in "InventoryInfo/1"; a final
            // name sets a member of an object. Positions must be decimal digits, because
            // std::stoul throws on other text.
            if (node.IsArray())
                node.SetAt(static_cast<size_t>(std::stoul(std::string(rest))), value);
            else
                node.Set(rest, value);
        }
        return out;
    }

    // The kinds the store's members must keep whatever an answer holds: a hero that became
    // an array or an inventory holding a number would break every screen reading them.
    static std::vector<std::string> ShapeErrors(const Json& snapshot)
    {
        std::vector<std::string> errors;
        // Problems are collected instead of asserted, so the caller can report them together with
        // the answer that caused them.
        const auto expect = [&](bool ok, const char* what) {
            if (!ok)
                errors.push_back(what);
        };
        // A sign-in replaces the whole user, so a member may be absent; present, it has its kind.
        const Json user = snapshot["UserInfo"];
        // The checks below ask whether the member is present, not whether it is null: a hero
        // stored as null counts as an error, while a user without a hero does not.
        const Json hero = user["hero"];
        expect(user.IsObject(), "UserInfo is an object");
        expect(hero.IsObject() || !user.Has("hero"), "the hero is an object");
        expect(hero["equippedGears"].IsArray() || !hero.Has("equippedGears"), "equippedGears is a list");
        expect(hero["equippedSkills"].IsArray() || !hero.Has("equippedSkills"), "equippedSkills is a list");
        for (const char* list : { "InventoryInfo", "PetInventoryInfo" }) {
            expect(snapshot[list].IsArray(), "the inventory is a list");
            // The entries are checked one by one, since a list that holds a single number would
            // still pass as a list.
            for (const Json& record : snapshot[list].Items())
                expect(record.IsObject(), "every inventory entry is a record");
        }
        for (const char* list : { "SkillList", "Shops", "TimeChests", "PartyInfo", "CurrentPartyInfo", "RankingList" })
            expect(snapshot[list].IsArray(), list);
        for (const char* object : { "Products", "AreaInfo", "DungeonLeague", "DungeonFloor" })
            expect(snapshot[object].IsObject(), object);
        // A field without an area map (absent or null) is an empty walk, not a broken one.
        const Json areas = snapshot["AreaInfo"]["areas"];
        expect(areas.IsArray() || !areas, "the area map is a list");
        for (const Json& area : snapshot["AreaInfo"]["areas"].Items())
            expect(!area.Has("params") || area["params"].IsObject(), "area params are an object");
        for (const auto& [code, price] : snapshot["Products"].Members())
            expect(price.IsNumber(), "every price is a number");
        // The handler for "/inventory/extend" stores the number in the form it was sent, so the
        // text "7" is accepted as long as it reads as a whole number.
        const Json rows = user["numInventory"];
        expect(rows.IsNumber() || rows.GetInteger().has_value() || !user.Has("numInventory"), "numInventory reads as a whole number");
        return errors;
    }

    static void Answer(std::string_view path, const Json& json)
    {
        const std::string cmd(path);
        // The event name doubles as the command text that a listener receives.
        EventManager::TriggerEvent(path, cmd, json);
    }
};

// ---- Subscriptions ----

TEST_F(DataManagerHandlers, ThirtyFiveAnswersAreSubscribedOnceEachInTheTablesOrder)
{
    const std::vector<std::string_view> expected = {
        "/getProducts", "/auth/login", "/auth/connectWallet", "/hero/create", "/hero/ability",
        "/battle/enter/field", "/battle/enter/area", "/battle/finish/stage", "/battle/claimRewards",
        "/hero/getSkillList", "/hero/skill/equip", "/hero/skill/unequip", "/hero/equip", "/hero/unequip",
        "/hero/unequipPet", "/item/levelup", "/item/enchant", "/item/combine", "/item/skillup",
        "/item/disenchant", "/message/claim", "/inventory/get", "/inventory/extend", "/shop/info",
        "/shop/openTimeChest", "/shop/buy", "/auction/claim", "/auction/register", "/dungeon/info",
        "/dungeon/enter", "/dungeon/enter/nextfloor", "/battle/claimMercenaryRewards",
        "/battle/claimDungeonRewards", "/hero/promote", "/scatter/bid",
    };
    const auto names = DataManager::AnswerEventNames();
    // Order is compared as well as content, so a new answer has to be added at the same position
    // in both lists.
    EXPECT_EQ(std::vector<std::string_view>(names.begin(), names.end()), expected);
    for (std::string_view name : expected)
        EXPECT_EQ(EventManager::ListenerCount(name), 1u) << name;
    EXPECT_TRUE(EventManager::HasOwnerRecord(store));
}

TEST_F(DataManagerHandlers, DestroyedStoreLeavesNoneOfItsAnswerListeners)
{
    // The id is taken while the store still exists; after its object is destroyed the pointer must
    // not be used, so the last check goes by id.
    const platform::ObjectId owner = store->Id();
    platform::Destroy(&store->gameObject());
    // A frame is run so that the destruction has been carried out before the listeners are
    // counted.
    Frames(1);
    for (std::string_view name : DataManager::AnswerEventNames())
        EXPECT_EQ(EventManager::ListenerCount(name), 0u) << name;
    EXPECT_FALSE(EventManager::HasOwnerRecord(owner));
}

// ---- One row per handler ----

struct HandlerCase {
    const char* path;
    // Both this text and `changes` may hold "$name" marks, which are expanded when the row is
    // used.
    const char* answer;
    const char* changes; // snapshot path -> value afterwards; "{}" when nothing changes
    bool testsResult;    // whether the handler acts only on "result" true
};

// One or more rows for each subscribed answer except "/scatter/bid", which has its own tests. Some
// conversions show only in the values: a price of 120.9 is cut to 120, a price or a count sent as
// text becomes a number, and a token or dungeon id sent as a number becomes text. In the
// "/message/claim" row the reward has id s9 and amount 9, but its code matches the stored s1,
// whose amount goes from 4 to 5.
const HandlerCase kHandlerCases[] = {
    // The price table is rebuilt from the list; a product left out has no price afterwards.
    { "/getProducts", R"({"products":[{"code":1,"crystal":"30"},{"code":"7","crystal":120.9}]})",
      R"({"Products":{"1":30,"7":120}})", false },
    { "/getProducts", R"({"products":[]})", R"({"Products":{}})", false },

    { "/auth/login", R"({"result":true,"user":{"_id":"u2","userName":"bob","crystal":9},"dbTime":"2024-03-01 10:00:00","token":"tok-2"})",
      R"({"UserInfo":{"_id":"u2","userName":"bob","crystal":9},"authToken":"tok-2","DBDateTime":"2024-03-01T10:00:00.000Z"})", true },
    // An unreadable clock text keeps the clock; the sign-in still counts.
    { "/auth/login", R"({"result":true,"user":{"_id":"u2"},"dbTime":"soon","token":4711})",
      R"({"UserInfo":{"_id":"u2"},"authToken":"4711"})", true },

    { "/auth/connectWallet", R"({"result":true,"duplicated":false,"user":{"_id":"u3"},"dbTime":"2024-02-02T02:02:02Z","token":"tok-3"})",
      R"({"UserInfo":{"_id":"u3"},"authToken":"tok-3","DBDateTime":"2024-02-02T02:02:02.000Z"})", true },
    { "/auth/connectWallet", R"({"result":true,"user":{"_id":"u3"},"dbTime":"2024-02-02T02:02:02Z","token":"tok-3"})",
      R"({"UserInfo":{"_id":"u3"},"authToken":"tok-3","DBDateTime":"2024-02-02T02:02:02.000Z"})", true },
    // The wallet belongs to another user: the signed-in user, clock and token stay.
    { "/auth/connectWallet", R"({"result":true,"duplicated":true,"user":{"_id":"u3"},"dbTime":"2024-02-02T02:02:02Z","token":"tok-3"})",
      "{}", true },
    { "/auth/connectWallet", R"({"result":true,"duplicated":1,"user":{"_id":"u3"},"dbTime":"2024-02-02T02:02:02Z","token":"tok-3"})",
      "{}", true },

    { "/hero/create", R"({"result":true,"hero":{"_id":"h9","level":1},"numInventory":"6","token":"tok-4"})",
      R"({"UserInfo/hero":{"_id":"h9","level":1},"UserInfo/numInventory":6,"authToken":"tok-4"})", true },
    { "/hero/create", R"({"result":true,"hero":{"_id":"h9"},"token":"tok-4"})",
      R"({"UserInfo/hero":{"_id":"h9"},"authToken":"tok-4"})", true },
    { "/hero/create", R"({"result":true,"hero":{"_id":"h9"},"numInventory":null,"token":"tok-4"})",
      R"({"UserInfo/hero":{"_id":"h9"},"authToken":"tok-4"})", true },

    { "/hero/ability", R"({"result":true,"hero":{"_id":"h0","level":4}})", R"({"UserInfo/hero":{"_id":"h0","level":4}})", true },

    { "/battle/enter/field", "$field",
      R"({"AreaInfo":$field,"PartyInfo":[{"abilities":{"1":300}}],"CurrentPartyInfo":[[300,300,1,0,0,0]],
          "FieldId":"f1","StageSize":1,"FieldCode":21,"Difficulty":2})", true },

    // No "result" test: the area's monsters are stored whatever the answer says.
    { "/battle/enter/area", R"({"result":true,"areaId":2,"params":{"monsters":[1]}})", R"({"AreaInfo/areas/1/params":{"monsters":[1]}})", false },

    { "/battle/finish/stage", R"({"result":true,"fieldId":"f0","items":[$n1]})", "{}", false },
    { "/battle/claimRewards", R"({"result":true,"items":[$n1],"hero":{}})", "{}", false },

    { "/hero/getSkillList", R"({"result":true,"skills":[{"code":11}]})", R"({"SkillList":[{"code":11}]})", false },

    { "/hero/skill/equip", R"({"result":true,"equippedSkills":[{"skillCode":11,"level":2}]})",
      R"({"UserInfo/hero/equippedSkills":[{"skillCode":11,"level":2}]})", true },
    { "/hero/skill/unequip", R"({"result":true,"equippedSkills":[]})", R"({"UserInfo/hero/equippedSkills":[]})", true },

    { "/hero/equip", R"({"result":true,"hero":{"_id":"h0","equippedGears":[]},"inventory":[$s1,$a1,$p2]})",
      R"({"UserInfo/hero":{"_id":"h0","equippedGears":[]},"InventoryInfo":[$a1,$s1],"PetInventoryInfo":[$p2]})", true },
    { "/hero/unequip", R"({"result":true,"hero":{"_id":"h0"},"inventory":[]})",
      R"({"UserInfo/hero":{"_id":"h0"},"InventoryInfo":[],"PetInventoryInfo":[]})", true },
    { "/hero/unequipPet", R"({"result":true,"hero":{"_id":"h0","equippedPets":[]},"inventory":[$p1,$w1,$e1]})",
      R"({"UserInfo/hero":{"_id":"h0","equippedPets":[]},"InventoryInfo":[$w1],"PetInventoryInfo":[$p1]})", true },

    // The item in the inventory and on the hero, then the materials go.
    { "/item/levelup", R"({"result":true,"item":$w1_9,"deleteItems":["s1"]})",
      R"({"InventoryInfo":[$w1_9,$a1],"UserInfo/hero/equippedGears/0/item":$w1_9})", true },
    // Deleted and re-sent: removals come before updates, so the item ends up present.
    { "/item/levelup", R"({"result":true,"item":$a1_6,"deleteItems":["a1"],"updateItems":[$a1_6]})",
      R"({"InventoryInfo":[$w1,$a1_6,$s1]})", true },
    { "/item/levelup", R"({"result":true,"item":$p1_up,"deleteItems":["p2"]})",
      R"({"PetInventoryInfo":[$p1_up],"UserInfo/hero/equippedPets/0/item":$p1_up})", true },

    { "/item/enchant", R"({"result":true,"enchantType":2,"item":$w1_9})",
      R"({"InventoryInfo":[$w1_9,$a1,$s1],"UserInfo/hero/equippedGears/0/item":$w1_9})", true },
    { "/item/enchant", R"({"result":true,"enchantType":"2","item":$a1_6})", R"({"InventoryInfo":[$w1,$a1_6,$s1]})", true },
    // A premium enchant refreshes the equipped gear only, not the equipped pet.
    { "/item/enchant", R"({"result":true,"enchantType":2,"item":$p1_up})", R"({"PetInventoryInfo":[$p1_up,$p2]})", true },
    // A normal enchant is a timed task: its item comes with the task.
    { "/item/enchant", R"({"result":true,"enchantType":1,"item":$w1_9})", "{}", true },

    { "/item/combine", R"({"result":true,"item":$n1,"deleteItems":["a1","s1"]})", R"({"InventoryInfo":[$w1,$n1]})", true },
    // The equipped gear is not touched by a combine.
    { "/item/combine", R"({"result":true,"item":$w1_9,"deleteItems":[],"updateItems":[$a1_6]})",
      R"({"InventoryInfo":[$w1_9,$a1_6,$s1]})", true },

    { "/item/skillup", R"({"result":true,"item":$p1_up,"deleteItems":["p2"]})",
      R"({"PetInventoryInfo":[$p1_up],"UserInfo/hero/equippedPets/0/item":$p1_up})", true },

    { "/item/disenchant", R"({"result":true,"deleteItemId":"s1","updateItem":$a1_6})", R"({"InventoryInfo":[$w1,$a1_6]})", true },

    // A stone raises the stored stack by one, whatever its own amount; a new item re-sorts.
    { "/message/claim", R"({"result":true,"rewards":[$s1_9,$n1]})", R"({"InventoryInfo":[$w1,$n1,$a1,$s1_5]})", true },
    { "/message/claim", R"({"result":true,"rewards":[]})", "{}", true },
    { "/message/claim", R"({"result":true,"messageId":"m1"})", "{}", true },

    { "/inventory/get", R"({"result":true,"inventory":[$n1,$p2,$e1]})", R"({"InventoryInfo":[$n1],"PetInventoryInfo":[$p2]})", true },

    { "/inventory/extend", R"({"result":true,"numInventory":5})", R"({"UserInfo/numInventory":5})", true },
    { "/inventory/extend", R"({"result":true,"numInventory":"7"})", R"({"UserInfo/numInventory":"7"})", true },

    { "/shop/info", R"({"result":true,"shops":[{"shopCode":2}],"timeChests":[]})", R"({"Shops":[{"shopCode":2}],"TimeChests":[]})", true },

    // Only the first record of the chest goes in.
    { "/shop/openTimeChest", R"({"result":true,"items":[$n1,$n2],"timeChests":[{"_id":"c2"}]})",
      R"({"InventoryInfo":[$w1,$n1,$a1,$s1],"TimeChests":[{"_id":"c2"}]})", true },
    { "/shop/openTimeChest", R"({"result":true,"items":[],"timeChests":[{"_id":"c2"}]})", "{}", true },

    { "/shop/buy", R"({"result":true,"items":[$n1,$n2]})", R"({"InventoryInfo":[$w1,$n2,$n1,$a1,$s1]})", true },
    { "/shop/buy", R"({"result":true})", "{}", true },

    { "/auction/claim", R"({"result":true,"updateItem":$a1_6})", R"({"InventoryInfo/1":$a1_6})", true },
    { "/auction/claim", R"({"result":true,"auctionId":"x1"})", "{}", true },

    { "/auction/register", R"({"result":true,"item":{"_id":"a1","price":3}})", R"({"InventoryInfo":[$w1,$s1]})", true },

    { "/dungeon/info", R"({"result":true,"dungeonLeague":{"week":2},"dungeonId":8,"numTicket":"4","floor":7,"rankingList":[{"name":"x"}],"myRanking":3})",
      R"({"DungeonLeague":{"week":2},"DungeonId":"8","NumTicket":4,"Floor":7,"RankingList":[{"name":"x"}],"MyRanking":3})", true },
    { "/dungeon/info", R"({"result":true,"dungeonId":8,"numTicket":4})", "{}", true },

    { "/dungeon/enter", R"({"result":true,"numTicket":2,"floor":1,"parties":[{"abilities":{"1":900}}]})",
      R"({"NumTicket":2,"Floor":1,"PartyInfo":[{"abilities":{"1":900}}],"CurrentPartyInfo":[[900,900,1,0,0,0]]})", true },

    { "/dungeon/enter/nextfloor", R"({"result":true,"dungeonFloor":{"monsters":[700001]}})", R"({"DungeonFloor":{"monsters":[700001]}})", true },

    { "/battle/claimMercenaryRewards", R"({"result":true,"items":[$n1]})", R"({"InventoryInfo":[$w1,$n1,$a1,$s1]})", true },
    { "/battle/claimDungeonRewards", R"({"result":true,"items":[$n2,$p1_up]})",
      R"({"InventoryInfo":[$w1,$n2,$a1,$s1],"PetInventoryInfo":[$p1_up,$p2]})", true },

    { "/hero/promote", R"({"result":true,"hero":{"_id":"h0","classCode":210}})", R"({"UserInfo/hero":{"_id":"h0","classCode":210}})", true },
};

TEST_F(DataManagerHandlers, EachAnswerGivesTheExpectedStore)
{
    for (const auto& c : kHandlerCases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.answer);
        LoadSmallStore();
        // The expectation is built before the answer is sent, because it starts from the untouched
        // store.
        const Json expected = Apply(Snapshot(), ParseExpanded(c.changes));
        Answer(c.path, ParseExpanded(c.answer));
        // The whole store is compared, so a handler that also changes a place its row does not
        // list fails here.
        EXPECT_EQ(Snapshot().Dump(), expected.Dump());
    }
}

// The same answers with "result" false, missing or of another kind than the JSON boolean:
// a handler that tests it changes nothing; one that does not acts all the same.
TEST_F(DataManagerHandlers, FailedResultChangesNothingWhereTheHandlerTestsIt)
{
    // The empty optional stands for leaving the member out, which is not the same as sending null.
    // The text "true" and the number 1 are here because a lenient reading would accept them as
    // success.
    const std::optional<Json> results[] = { Json(false), std::nullopt, Json("true"), Json(1), Json::Null() };
    for (const auto& c : kHandlerCases) {
        for (const auto& result : results) {
            // Parsed again for every variant, so that a "result" set or removed for one does not
            // carry over to the next.
            Json answer = ParseExpanded(c.answer);
            if (result)
                answer.Set("result", *result);
            else
                answer.Remove("result");
            SCOPED_TRACE(std::string(c.path) + " " + answer.Dump());
            LoadSmallStore();
            const Json before = Snapshot();
            // Rows whose handler ignores "result" must give their full changes even here. This
            // pins which handlers test it, so adding or dropping such a test means changing the
            // flag in the table.
            const Json expected = c.testsResult ? before : Apply(before, ParseExpanded(c.changes));
            Answer(c.path, answer);
            EXPECT_EQ(Snapshot().Dump(), expected.Dump());
        }
    }
}

// ---- Order and sharing ----

// A screen subscribes after the store, so on every answer the store has already changed
// when the screen's listener runs.
TEST_F(DataManagerHandlers, ScreenSubscribedAfterTheStoreSeesItAlreadyUpdated)
{
    for (const auto& c : kHandlerCases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.answer);
        LoadSmallStore();
        const Json expected = Apply(Snapshot(), ParseExpanded(c.changes));
        std::string seenByScreen;
        // The snapshot is taken inside the listener, at the moment a screen would read the store.
        // Taken after the event it would show the final state and say nothing about the order.
        const EventManager::Listener screen("screen", [&](const std::string&, const Json&) { seenByScreen = Snapshot().Dump(); });
        EventManager::StartListening(c.path, screen);
        Answer(c.path, ParseExpanded(c.answer));
        // The listener writes to a string that lives for one turn of the loop, so it has to be
        // removed before that string is gone. It would also run again on later rows with the same
        // path.
        EventManager::StopListening(c.path, screen);
        EXPECT_EQ(seenByScreen, expected.Dump());
    }
}

TEST_F(DataManagerHandlers, SignInStoresACopyOfTheUserNotTheAnswersNode)
{
    for (const char* path : { "/auth/login", "/auth/connectWallet" }) {
        SCOPED_TRACE(path);
        LoadSmallStore();
        // The nested hero is there to tell a deep copy from a shallow one, which would still share
        // the hero's node with the answer.
        const Json answer = Parse(R"({"result":true,"user":{"_id":"u2","crystal":9,"hero":{"level":2}},"dbTime":"2024-03-01","token":"t"})");
        Answer(path, answer);
        EXPECT_FALSE(store->UserInfo.SameNode(answer["user"]));
        EXPECT_FALSE(store->UserInfo["hero"].SameNode(answer["user"]["hero"]));

        // Changes the answer after it was stored: a shared node would turn the stored crystal from
        // 9 into 1000 and the hero's level from 2 into 60.
        answer["user"].Set("crystal", Json(1000));
        answer["user"]["hero"].Set("level", Json(60));
        EXPECT_EQ(store->UserInfo["crystal"].AsInt(), 9) << "a change of the answer does not reach the store";
        EXPECT_EQ(store->UserInfo["hero"]["level"].AsInt(), 2);

        // The opposite direction: the store moves to 77 while the answer keeps the 1000 set above.
        store->UpdateCrystal(77);
        EXPECT_EQ(answer["user"]["crystal"].AsInt(), 1000) << "a change of the store does not reach the answer";
    }
}

// Outside the sign-in and the run's copies, the store keeps the answer's own node: a screen
// that changes it in place is seen through the store, as the server's trees are shared.
TEST_F(DataManagerHandlers, OtherAnswersAreKeptAsTheirOwnNodes)
{
    struct Case {
        const char* path;
        const char* answer;
        const char* member;
        // Reads back the place where the handler put the node. The lambdas in the table capture
        // nothing, so they convert to this plain function pointer.
        Json (*stored)(const DataManager&);
    };
    const Case cases[] = {
        { "/hero/ability", R"({"result":true,"hero":{"level":4}})", "hero", [](const DataManager& s) { return s.UserInfo["hero"]; } },
        { "/hero/promote", R"({"result":true,"hero":{"level":4}})", "hero", [](const DataManager& s) { return s.UserInfo["hero"]; } },
        { "/hero/create", R"({"result":true,"hero":{"level":1},"token":"t"})", "hero", [](const DataManager& s) { return s.UserInfo["hero"]; } },
        { "/hero/getSkillList", R"({"skills":[]})", "skills", [](const DataManager& s) { return s.SkillList; } },
        { "/hero/skill/equip", R"({"result":true,"equippedSkills":[]})", "equippedSkills",
          [](const DataManager& s) { return s.UserInfo["hero"]["equippedSkills"]; } },
        { "/shop/info", R"({"result":true,"shops":[],"timeChests":[]})", "timeChests", [](const DataManager& s) { return s.TimeChests; } },
        { "/shop/openTimeChest", R"({"result":true,"items":[$n1],"timeChests":[]})", "timeChests", [](const DataManager& s) { return s.TimeChests; } },
        { "/shop/buy", R"({"result":true,"items":[$n1]})", "items/0", [](const DataManager& s) { return s.GetInventoryItem("n1"); } },
        { "/dungeon/enter/nextfloor", R"({"result":true,"dungeonFloor":{}})", "dungeonFloor", [](const DataManager& s) { return s.mDungeonInfo.DungeonFloor; } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        LoadSmallStore();
        const Json answer = ParseExpanded(c.answer);
        Answer(c.path, answer);
        const std::string_view member(c.member);
        // A member ending in "/0" means the first element of a list: "items/0" loses its last two
        // characters, and element 0 of "items" is taken. Other members are read directly from the
        // answer.
        const Json node = member.ends_with("/0") ? answer[member.substr(0, member.size() - 2)][0] : answer[member];
        // Identity is tested, not equality; a clone with the same content would fail.
        EXPECT_TRUE(c.stored(*store).SameNode(node));
    }
}

// ---- The wallet's bid outcome ----

TEST_F(DataManagerHandlers, BidOutcomeSendsThePendingBidOnceAndOnlyWithATransaction)
{
    struct Case {
        const char* what;
        int64_t bidId;
        Json answer;
        const char* sentBody; // nullptr when nothing may be sent
        int64_t bidIdAfter;
    };
    // A bid goes out only when an id is pending and the transaction id is a non-empty text or a
    // number, which is sent as text. Sending sets the pending id to 0. In the rows with 44 to 47
    // nothing is sent and the id stays, so a later outcome can still complete that bid.
    const Case cases[] = {
        { "a pending bid and a transaction", 42, Parse(R"({"txID":"ab12cd"})"), R"({"bidId":42,"txId":"ab12cd"})", 0 },
        { "a transaction id sent as a number", 43, Parse(R"({"txID":9876})"), R"({"bidId":43,"txId":"9876"})", 0 },
        { "no pending bid", 0, Parse(R"({"txID":"ab12cd"})"), nullptr, 0 },
        { "an empty transaction id", 44, Parse(R"({"txID":""})"), nullptr, 44 },
        { "no transaction id", 45, Parse(R"({"ret":0})"), nullptr, 45 },
        { "a transaction id of another kind", 46, Parse(R"({"txID":{"id":"ab"}})"), nullptr, 46 },
        { "no object at all", 47, Json(), nullptr, 47 },
    };
    // This refers to the live queue, so its size follows each request without being fetched again.
    const auto& queued = QRXNetwork::Instance()->QueuedRequests();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        store->BidId = c.bidId;
        // Requests from earlier rows stay in the queue, so each row compares with the size it
        // started from.
        const size_t before = queued.size();
        Answer("/scatter/bid", c.answer);
        if (c.sentBody) {
            // This has to stop the test on failure, because the lines below read the last element,
            // which an empty queue does not have.
            ASSERT_EQ(queued.size(), before + 1);
            EXPECT_EQ(queued.back().cmd, "/auction/bid");
            EXPECT_EQ(queued.back().param.Dump(), c.sentBody);
        } else {
            EXPECT_EQ(queued.size(), before);
        }
        EXPECT_EQ(store->BidId, c.bidIdAfter);
    }
}

TEST_F(DataManagerHandlers, BidOutcomeArrivingTwiceSendsTheBidOnce)
{
    const auto& queued = QRXNetwork::Instance()->QueuedRequests();
    store->BidId = 42;
    const Json outcome = Parse(R"({"txID":"ab12cd"})");
    Answer("/scatter/bid", outcome);
    // The first outcome set the pending id to 0, so the second finds no bid to send and the queue
    // stays at one request.
    Answer("/scatter/bid", outcome);
    EXPECT_EQ(queued.size(), 1u);
    EXPECT_EQ(store->BidId, 0);
}

// ---- Malformed answers ----

struct MalformedCase {
    const char* path;
    const char* answer;
};

// Several rows put a good part beside a bad one, such as a reward list holding $n1 and then 5. The
// good part must not be stored either, so a handler has to check the whole answer before its first
// write. Rows with a valid hero or item but no list or token ask for the same.
const MalformedCase kMalformedCases[] = {
    { "/getProducts", R"({})" },
    { "/getProducts", R"({"products":{"1":5}})" },
    { "/getProducts", R"({"products":[{"code":1}]})" },
    { "/getProducts", R"({"products":[{"code":1,"crystal":5},{"crystal":5}]})" },
    { "/getProducts", R"({"products":[3]})" },
    { "/getProducts", R"({"products":[{"code":{},"crystal":5}]})" },
    { "/getProducts", R"({"products":[{"code":1,"crystal":"lots"}]})" },
    { "/auth/login", R"({"result":true})" },
    { "/auth/login", R"({"result":true,"user":[],"token":"t"})" },
    { "/auth/login", R"({"result":true,"user":{"_id":"u2"},"dbTime":"2024-03-01"})" },
    { "/auth/login", R"({"result":true,"user":{"_id":"u2"},"token":{"value":"t"}})" },
    { "/auth/connectWallet", R"({"result":true,"user":"bob","token":"t"})" },
    { "/hero/create", R"({"result":true,"hero":[],"token":"t"})" },
    { "/hero/create", R"({"result":true,"hero":{},"token":"t","numInventory":"many"})" },
    { "/hero/create", R"({"result":true,"hero":{}})" },
    { "/hero/ability", R"({"result":true,"hero":[1]})" },
    { "/hero/ability", R"({"result":true})" },
    { "/battle/enter/field", R"({"result":true,"stageSize":3,"parties":{}})" },
    { "/battle/enter/field", R"({"result":true,"stageSize":3,"parties":[],"areas":{}})" },
    { "/battle/enter/area", R"({"areaId":9,"params":{}})" },
    { "/battle/enter/area", R"({"areaId":"x","params":{}})" },
    { "/battle/enter/area", R"({"areaId":1,"params":[1]})" },
    { "/hero/getSkillList", R"({"skills":{"code":1}})" },
    { "/hero/getSkillList", R"({})" },
    { "/hero/skill/equip", R"({"result":true,"equippedSkills":{}})" },
    { "/hero/skill/unequip", R"({"result":true})" },
    { "/hero/equip", R"({"result":true,"hero":{},"inventory":{}})" },
    { "/hero/unequip", R"({"result":true,"hero":[],"inventory":[]})" },
    { "/hero/unequipPet", R"({"result":true,"inventory":[]})" },
    { "/item/levelup", R"({"result":true,"item":[],"deleteItems":[]})" },
    { "/item/levelup", R"({"result":true,"item":$w1_9})" },
    { "/item/levelup", R"({"result":true,"item":$w1_9,"deleteItems":[{}]})" },
    { "/item/levelup", R"({"result":true,"item":$w1_9,"deleteItems":[],"updateItems":{}})" },
    { "/item/levelup", R"({"result":true,"item":$w1_9,"deleteItems":[],"updateItems":[1]})" },
    { "/item/enchant", R"({"result":true,"enchantType":2,"item":"w1"})" },
    { "/item/enchant", R"({"result":true,"enchantType":2})" },
    { "/item/combine", R"({"result":true,"item":$n1,"deleteItems":"a1"})" },
    { "/item/skillup", R"({"result":true,"item":$p1_up})" },
    { "/item/skillup", R"({"result":true,"deleteItems":["p2"]})" },
    { "/item/disenchant", R"({"result":true,"deleteItemId":"s1"})" },
    { "/item/disenchant", R"({"result":true,"deleteItemId":[],"updateItem":$a1_6})" },
    { "/message/claim", R"({"result":true,"rewards":{"a":1}})" },
    { "/message/claim", R"({"result":true,"rewards":[$n1,5]})" },
    { "/inventory/get", R"({"result":true,"inventory":{}})" },
    { "/inventory/get", R"({"result":true})" },
    { "/inventory/extend", R"({"result":true})" },
    { "/inventory/extend", R"({"result":true,"numInventory":[5]})" },
    { "/inventory/extend", R"({"result":true,"numInventory":"five"})" },
    { "/shop/info", R"({"result":true,"shops":[]})" },
    { "/shop/info", R"({"result":true,"timeChests":[]})" },
    { "/shop/info", R"({"result":true,"shops":{},"timeChests":[]})" },
    { "/shop/openTimeChest", R"({"result":true,"items":[$n1]})" },
    { "/shop/openTimeChest", R"({"result":true,"items":[5],"timeChests":[]})" },
    { "/shop/openTimeChest", R"({"result":true,"items":{"0":$n1},"timeChests":[]})" },
    { "/shop/buy", R"({"result":true,"items":{"0":1}})" },
    { "/shop/buy", R"({"result":true,"items":[$n1,"x"]})" },
    { "/auction/claim", R"({"result":true,"updateItem":[$a1_6]})" },
    { "/auction/register", R"({"result":true,"item":"a1"})" },
    { "/auction/register", R"({"result":true,"item":{}})" },
    { "/auction/register", R"({"result":true,"item":[{"_id":"a1"}]})" },
    { "/dungeon/info", R"({"result":true,"dungeonLeague":[],"rankingList":[]})" },
    { "/dungeon/info", R"({"result":true,"dungeonLeague":{"week":2}})" },
    { "/dungeon/enter", R"({"result":true,"numTicket":1,"parties":{}})" },
    { "/dungeon/enter/nextfloor", R"({"result":true})" },
    { "/dungeon/enter/nextfloor", R"({"result":true,"dungeonFloor":[]})" },
    { "/battle/claimMercenaryRewards", R"({"result":true})" },
    { "/battle/claimMercenaryRewards", R"({"result":true,"items":{}})" },
    { "/battle/claimDungeonRewards", R"({"result":true,"items":[[]]})" },
    { "/hero/promote", R"({"result":true,"hero":"paladin"})" },
};

TEST_F(DataManagerHandlers, MalformedAnswerChangesNothingAndIsReported)
{
    for (const auto& c : kMalformedCases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.answer);
        LoadSmallStore();
        // Kept as text, so nothing the handler does in place can change it.
        const std::string before = Snapshot().Dump();
        // Opened after the store is loaded and anew for each row, so the log line must come from
        // this answer.
        platform::LogCapture log;
        Answer(c.path, ParseExpanded(c.answer));
        EXPECT_EQ(Snapshot().Dump(), before);
        EXPECT_FALSE(log.Lines().empty()) << "a malformed answer gets a log line";
    }
}

// Whatever reaches a name, an object, an array, a scalar or nothing at all, no handler
// crashes and the store is as it was.
TEST_F(DataManagerHandlers, AnswersOfTheWrongShapeChangeNothingOnAnyName)
{
    // The payloads run from no value at all to an object holding only a true "result". That last
    // one gets past the result test and reaches the handler with every other member absent.
    const Json payloads[] = {
        Json(), Json::Null(), Json(5), Json("answer"), Json(true), Json::Array(),
        Parse(R"([{"result":true}])"), Json::Object(), Parse(R"({"result":true})"),
    };
    platform::LogCapture log;
    const auto& queued = QRXNetwork::Instance()->QueuedRequests();
    for (std::string_view name : DataManager::AnswerEventNames()) {
        for (const Json& payload : payloads) {
            SCOPED_TRACE(std::string(name) + " " + payload.Dump());
            LoadSmallStore();
            // Set after loading, which clears it. With no bid pending, the check that nothing was
            // sent would hold for "/scatter/bid" whatever the handler did with the payload.
            store->BidId = 7;
            const std::string before = Snapshot().Dump();
            Answer(name, payload);
            EXPECT_EQ(Snapshot().Dump(), before);
        }
    }
    EXPECT_TRUE(queued.empty()) << "no bid without a transaction";
}

// Each member of every answer of the table replaced by a value of another kind, or left
// out: the store may take a lenient reading (a text field id, a 0 code) but never stores a
// value of the wrong kind where the screens expect an object or a list.
TEST_F(DataManagerHandlers, MembersOfAnotherKindNeverLeaveAWrongKindInTheStore)
{
    // One value of each JSON kind, so most replacements are of the wrong kind for the member they
    // take over; the empty list and object also serve as right kinds with nothing inside.
    const Json replacements[] = { Json::Array(), Json::Object(), Json("x"), Json(7), Json::Null(), Json(true) };
    platform::LogCapture log;
    for (const auto& c : kHandlerCases) {
        const Json answer = ParseExpanded(c.answer);
        for (const std::string& member : answer.Keys()) {
            // "result" is left as it is, so that handlers which test it go on to read the changed
            // member.
            if (member == "result")
                continue;
            // The bound is inclusive: variants 0 to 5 put in the six replacements, and variant 6
            // has no replacement and removes the member instead.
            for (size_t variant = 0; variant <= std::size(replacements); ++variant) {
                // A fresh copy each time keeps a single member changed per run; otherwise one
                // member's replacement would still be there when the next is tried.
                Json changed = answer.Clone();
                if (variant < std::size(replacements))
                    changed.Set(member, replacements[variant]);
                else
                    changed.Remove(member);
                SCOPED_TRACE(std::string(c.path) + " " + changed.Dump());
                LoadSmallStore();
                Answer(c.path, changed);
                // Only the kinds are checked, not the values, since a handler may accept some of
                // these answers and reject others.
                const auto errors = ShapeErrors(Snapshot());
                // The streamed part is evaluated only when the check fails, so front() is not
                // called on an empty list.
                EXPECT_TRUE(errors.empty()) << errors.front();
            }
        }
    }
}

// ---- The access token ----

TEST_F(DataManagerHandlers, AccessTokenNeverReachesTheLog)
{
    // Each answer carries a token and something the handler has to report. In the first the user
    // is valid and only the clock text is unreadable, so the sign-in goes through and the token is
    // in use while the line is written. In the others the answer itself is malformed.
    const char* const answers[][2] = {
        { "/auth/login", R"({"result":true,"user":{"_id":"u2"},"dbTime":"not a time","token":"SECRET-7f3a"})" },
        { "/auth/login", R"({"result":true,"user":[],"dbTime":"2024-01-01","token":"SECRET-7f3a"})" },
        { "/auth/connectWallet", R"({"result":true,"user":"u2","token":"SECRET-7f3a"})" },
        { "/hero/create", R"({"result":true,"hero":[],"token":"SECRET-7f3a"})" },
        { "/hero/create", R"({"result":true,"hero":{},"numInventory":{},"token":"SECRET-7f3a"})" },
    };
    // One capture spans all the answers, and the store is not reloaded between them, because only
    // the log is checked.
    platform::LogCapture log;
    for (const auto& [path, text] : answers)
        Answer(path, Parse(text));
    // Checked first because a count of zero in an empty log would say nothing about what the
    // handlers write.
    EXPECT_FALSE(log.Lines().empty()) << "the malformed answers were reported";
    EXPECT_EQ(log.Count("SECRET"), 0);
}

} // namespace
