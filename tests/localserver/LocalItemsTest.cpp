/*
 * Checks what the local server does with a player's items: wearing gear and pets, turning gear
 * into stones and buying inventory room. Item ids are looked up by item code at run time, then
 * sent in requests whose answers are compared with a fresh look at the inventory. Refusals are
 * also checked against the saved state, whose text must stay the same to the letter.
 */
#include "LocalGameFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace velmora {
namespace {

using nlohmann::json;

constexpr const char* kGuest = "GUEST_000011";
// A second player, needed only to supply an item id that exists but belongs to someone else.
constexpr const char* kOtherGuest = "GUEST_000012";

// A fighter with the seed's starting items (three rings among them, a busy armour, stones).
class LocalItemsTest : public testing::LocalGameFixture {
protected:
    void SetUp() override
    {
        LocalGameFixture::SetUp();
        token = SignInWithHero(kGuest);
    }
    json Inventory() { return InventoryOf(token); }
    std::vector<std::string> IdsOf(int64_t code) { return IdsOfCode(token, code); }
    // The first item of that code; at() throws when the player has none, so a changed seed fails
    // the test here instead of sending an empty id.
    std::string IdOf(int64_t code) { return IdsOf(code).at(0); }
    // Gives null once the item is gone, which the disenchant test relies on.
    json ItemOf(const std::string& id) { return ItemOfId(token, id); }
    json Equip(const std::string& id) { return Ask("/hero/equip", { { "itemId", id } }, token); }
    // The item ids worn by gear slot.
    static std::map<int64_t, std::string> Slots(const json& hero)
    {
        // Keyed by slot, so comparisons do not depend on the order in which the hero's gear is
        // listed, and a whole map compared at once also shows a slot that should be empty.
        std::map<int64_t, std::string> slots;
        for (const auto& entry : hero["equippedGears"])
            slots[entry["slot"].get<int64_t>()] = entry["item"]["_id"];
        return slots;
    }

    std::string token;
};

TEST_F(LocalItemsTest, StartingItemsAreThePlayersOwn)
{
    const json user = UserOf(kGuest);
    for (const auto& item : Inventory())
        EXPECT_EQ(item["userId"], user["_id"]) << item.dump();
}

TEST_F(LocalItemsTest, RingsTakeTheFreeRingSlotFirstThenReplaceTheFirst)
{
    // Three rings for two slots, 8 and 9. The first goes to 8 and the second to 9; with both
    // taken, the third replaces the one in 8 and leaves 9 alone.
    const std::vector<std::string> rings = { IdOf(500005), IdOf(500024), IdOf(500025) };
    json answer = Equip(rings[0]);
    ASSERT_TRUE(answer["result"].get<bool>()) << answer.dump();
    EXPECT_EQ(Slots(answer["hero"]), (std::map<int64_t, std::string> { { 8, rings[0] } }));
    answer = Equip(rings[1]);
    EXPECT_EQ(Slots(answer["hero"]), (std::map<int64_t, std::string> { { 8, rings[0] }, { 9, rings[1] } }));
    answer = Equip(rings[2]);
    EXPECT_EQ(Slots(answer["hero"]), (std::map<int64_t, std::string> { { 8, rings[2] }, { 9, rings[1] } }));
    // Looked up anew: equipState is 1 for a worn item and goes back to 0 when another takes its
    // place.
    EXPECT_EQ(ItemOf(rings[0])["equipState"], 0) << "the ring taken off is free again";
    EXPECT_EQ(ItemOf(rings[2])["equipState"], 1);
    EXPECT_EQ(answer["inventory"], Inventory()) << "the answer carries the whole inventory";
}

TEST_F(LocalItemsTest, ATwoHanderLeavesTheShieldToTheClient)
{
    const std::string shield = IdOf(500010);
    const std::string greatSword = IdOf(500006);
    ASSERT_TRUE(Equip(shield)["result"].get<bool>());
    const json answer = Equip(greatSword);
    // The server keeps the shield in slot 1 beside the two-hander in slot 0. Taking it off is a
    // request of its own, which names the slot and not the item.
    EXPECT_EQ(Slots(answer["hero"]), (std::map<int64_t, std::string> { { 0, greatSword }, { 1, shield } }));

    const json off = Ask("/hero/unequip", { { "slot", 1 } }, token);
    ASSERT_TRUE(off["result"].get<bool>()) << off.dump();
    EXPECT_EQ(Slots(off["hero"]), (std::map<int64_t, std::string> { { 0, greatSword } }));
    EXPECT_EQ(ItemOf(shield)["equipState"], 0);
    EXPECT_EQ(Ask("/hero/unequip", { { "slot", 1 } }, token)["message"], "nothing is worn in that slot");
}

TEST_F(LocalItemsTest, OnePetIsWornAtATime)
{
    // Both pets share a code, so only their ids can tell which one is worn after the swap.
    const std::vector<std::string> foxes = IdsOf(600001);
    ASSERT_EQ(foxes.size(), 2u) << "two pets of one code";
    ASSERT_TRUE(Equip(foxes[0])["result"].get<bool>());
    const json second = Equip(foxes[1]);
    ASSERT_EQ(second["hero"]["equippedPets"].size(), 1u);
    EXPECT_EQ(second["hero"]["equippedPets"][0]["item"]["_id"], foxes[1]);
    EXPECT_EQ(ItemOf(foxes[0])["equipState"], 0);
    const json off = Ask("/hero/unequipPet", json::object(), token);
    EXPECT_TRUE(off["hero"]["equippedPets"].empty());
    EXPECT_EQ(Ask("/hero/unequipPet", json::object(), token)["message"], "no pet is worn");
}

TEST_F(LocalItemsTest, DisenchantTurnsGearIntoAStoneOfItsGrade)
{
    // Grade 1 leaves a normal stone onto the stack of three; a magic item starts a stack.
    const std::string helm = IdOf(500012);
    // The grade decides the stone: 1 gives 303002 and 2 gives 303003. It is asserted first, so
    // that a changed seed stops the test here and not at a puzzling stone code.
    ASSERT_EQ(ItemOf(helm)["grade"], 1);
    const json first = Ask("/item/disenchant", { { "itemId", helm } }, token);
    ASSERT_TRUE(first["result"].get<bool>()) << first.dump();
    EXPECT_EQ(first["deleteItemId"], helm);
    EXPECT_EQ(first["updateItem"]["code"], 303002);
    EXPECT_EQ(first["updateItem"]["amount"], 4);
    EXPECT_TRUE(ItemOf(helm).is_null());

    const std::string magic = IdOf(500010);
    ASSERT_EQ(ItemOf(magic)["grade"], 2);
    const json second = Ask("/item/disenchant", { { "itemId", magic } }, token);
    EXPECT_EQ(second["updateItem"]["code"], 303003);
    EXPECT_EQ(second["updateItem"]["amount"], 1);
    EXPECT_EQ(second["updateItem"]["group"], 501);
    // Looks the new stack up by the id from the answer, which shows that it really is in the
    // inventory.
    EXPECT_EQ(ItemOf(second["updateItem"]["_id"])["amount"], 1);
}

TEST_F(LocalItemsTest, RefusalsChangeNothing)
{
    const std::string worn = IdOf(500004);
    ASSERT_TRUE(Equip(worn)["result"].get<bool>());
    // The first player's token must stay valid through this sign-in, as the cases below go on
    // using it.
    const std::string otherToken = SignInWithHero(kOtherGuest);
    const std::string foreign = Ask("/inventory/get", json::object(), otherToken)["inventory"][0]["_id"];
    struct Case {
        const char* path;
        json body;
        const char* message;
    };
    // The ids are looked up while the table is built, before any case runs. That works because no
    // case may change an item. Another player's item gets the same "no such item" as an unknown
    // one would, and a slot sent as the text "0" is not converted.
    const Case cases[] = {
        { "/item/disenchant", { { "itemId", worn } }, "a worn item is not disenchanted" },
        { "/item/disenchant", { { "itemId", foreign } }, "no such item" },
        { "/item/disenchant", { { "itemId", IdOf(500014) } }, "the item is busy" },
        { "/item/disenchant", { { "itemId", IdOf(303002) } }, "only gear is disenchanted" },
        { "/item/disenchant", { { "itemId", IdOf(600003) } }, "only gear is disenchanted" },
        { "/hero/equip", { { "itemId", worn } }, "the item is worn already" },
        { "/hero/equip", { { "itemId", foreign } }, "no such item" },
        { "/hero/equip", { { "itemId", IdOf(500002) } }, "the hero's class cannot wear this item" },
        { "/hero/equip", { { "itemId", IdOf(301001) } }, "only gear and pets are worn" },
        { "/hero/unequip", { { "slot", "0" } }, "\"slot\" is not an integer" },
    };
    for (const auto& c : cases) {
        const std::string before = StateText();
        const json answer = Ask(c.path, c.body, token);
        // Compares the whole answer, so a refusal may carry nothing besides its result and
        // message.
        EXPECT_EQ(answer, json({ { "result", false }, { "message", c.message } })) << c.path << " " << c.body.dump();
        EXPECT_EQ(StateText(), before) << c.path << " " << c.body.dump();
    }
}

TEST_F(LocalItemsTest, ExpansionCostsItsPriceUntilTheCrystalsRunOut)
{
    const int64_t price = 100; // product 1 of the seed's shop
    int64_t crystals = UserOf(kGuest)["crystal"];
    // Signs in again after UserOf, so the requests below use the newest token.
    token = SignIn(kGuest);
    int64_t units = 5;
    // Runs until less than one price is left. With 250 crystals, for example, it would buy twice,
    // leaving 150 and then 50, and the request after the loop would be the refused one. Each round
    // lowers the count or ends the test, so the loop cannot run on.
    while (crystals >= price) {
        const json answer = Ask("/inventory/extend", json::object(), token);
        ASSERT_TRUE(answer["result"].get<bool>()) << answer.dump();
        crystals -= price;
        // Each purchase adds one unit. The increment is fine inside the macro, which evaluates its
        // arguments once.
        EXPECT_EQ(answer["numInventory"], ++units);
        EXPECT_EQ(answer["remainCrystal"], crystals);
    }
    const std::string before = StateText();
    EXPECT_EQ(Ask("/inventory/extend", json::object(), token)["message"], "not enough crystals");
    EXPECT_EQ(StateText(), before);
}

} // namespace
} // namespace velmora
