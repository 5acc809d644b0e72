/*
 * Tests how the store splits a mixed list of records into an item array and a pet array, keeps
 * both sorted, and matches them with what the hero wears. The fixture loads nine known records
 * before a test body runs; the test then calls the store and reads the ids back in order. What the
 * hero wears lives apart, in UserInfo, so tests that depend on it write that record first. The
 * last group sends task answers through EventManager and checks that the store's listener carries
 * an enchanted item into both places. The order of new items depends on the last criterion set,
 * which the store remembers between calls.
 */
#include "foundation/DataManager.h"
#include "foundation/DataManagerFixture.h"
#include "foundation/EventManager.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>

using namespace velmora;
using platform::Json;
using IdList = std::vector<std::string>;

namespace {

// The values are spread so that the four criteria give the unequipped items four different orders,
// and a sort by the wrong field shows up as a wrong id list. Changing one number here can change
// the expected lists of several tests.
class DataManagerInventory : public velmora::testing::DataManagerFixture {
protected:
    // Items of varied grade, group, enchant and level; e1 and e2 are equipped (e2 by text).
    static constexpr const char* kItems = R"([
        {"_id": "a",  "code": 500001, "group": 221, "grade": 2, "enchant": 5, "level": 1, "equipState": 0},
        {"_id": "e1", "code": 500002, "group": 330, "grade": 1, "enchant": 0, "level": 1, "equipState": 1},
        {"_id": "b",  "code": 500003, "group": 111, "grade": 5, "enchant": 1, "level": 3, "equipState": 0},
        {"_id": "c",  "code": 303001, "group": 501, "grade": 1, "enchant": 0, "level": 9, "amount": 4},
        {"_id": "e2", "code": 500004, "group": 112, "grade": 4, "enchant": 9, "level": 9, "equipState": "1"},
        {"_id": "d",  "code": 500005, "group": 241, "grade": 3, "enchant": 7, "level": 2, "equipState": 0}
    ])";
    // Only p2 is marked equipped. Among the others, p3 leads by grade, group and level while p1
    // leads by enchant, so the enchant order can be told from the rest.
    static constexpr const char* kPets = R"([
        {"_id": "p1", "code": 600001, "group": 410, "grade": 1, "enchant": 2, "level": 5, "equipState": 0},
        {"_id": "p2", "code": 600002, "group": 410, "grade": 3, "enchant": 0, "level": 1, "equipState": 1},
        {"_id": "p3", "code": 600003, "group": 405, "grade": 2, "enchant": 1, "level": 7, "equipState": 0}
    ])";

    // The base set-up has to come first, because the lines after it already use the store.
    void SetUp() override
    {
        DataManagerFixture::SetUp();
        Json all = Parse(kItems);
        for (const auto& pet : Parse(kPets).Items())
            all.Add(pet);
        // Items and pets go in as one array in one call, since SetInventory does the splitting
        // itself. Afterwards InventoryInfo holds six records and PetInventoryInfo three.
        store->SetInventory(all);
    }
    // A hero wearing the gear entries of the text.
    void Wear(const char* gears, const char* pets = "[]")
    {
        // This replaces the whole user record, so whatever a test put into UserInfo earlier is
        // gone. A gear entry has the form {"slot": n, "item": {...}}, while the pet entries used
        // here carry just an item.
        store->UserInfo = Parse(std::string(R"({"hero": {"equippedGears": )") + gears + R"(, "equippedPets": )" + pets + "}}");
    }
};

TEST_F(DataManagerInventory, SetInventorySplitsByKindAndDropsOthers)
{
    // The codes sit on the edges of the kinds: 599999 still goes to the items and 600000 is the
    // first pet. 303002 is given as text and must be read as a number. 700001, 100 and the bare
    // string belong to neither kind, so seven entries leave three items and one pet.
    store->SetInventory(Parse(R"([
        {"_id": "s", "code": 301001}, {"_id": "g", "code": 599999}, {"_id": "p", "code": 600000},
        {"_id": "x", "code": 700001}, {"_id": "y", "code": 100}, {"_id": "t", "code": "303002"}, "junk"
    ])"));
    EXPECT_EQ(store->InventoryInfo.Size(), 3u);
    for (const char* id : { "s", "g", "t" })
        EXPECT_TRUE(store->GetInventoryItem(id).IsValid()) << id;
    EXPECT_EQ(Ids(store->PetInventoryInfo), (IdList { "p" }));
    EXPECT_FALSE(store->GetInventoryItem("x").IsValid());
}

TEST_F(DataManagerInventory, SetInventoryOfAWrongShapeKeepsTheStoredOne)
{
    // A Json value here is a handle to a shared node, so this keeps hold of the stored array
    // itself. The SameNode check below then fails if the array was swapped for another one, even
    // one with equal contents.
    const Json before = store->InventoryInfo;
    platform::LogCapture log;
    store->SetInventory(Parse(R"({"items": []})"));
    store->SetInventory(Json());
    EXPECT_TRUE(store->InventoryInfo.SameNode(before));
    EXPECT_EQ(store->InventoryInfo.Size(), 6u);
    // An object and an invalid value are both refused, with one log line for each call.
    EXPECT_EQ(log.Count("inventory is not an array"), 2);
}

TEST_F(DataManagerInventory, EachCriterionPutsEquippedFirstByGroupThenOrdersTheRest)
{
    struct Case {
        Common::ITEM_SORTING criterion;
        IdList items;
        IdList pets;
    };
    // Grade, enchant and level sort downwards, parts sorts upwards by group. By enchant the
    // unequipped items run d (7), a (5), b (1), c (0); by parts they run b (111), a (221), d
    // (241), c (501). The equipped ones stay outside this, so e1 with enchant 0 still stands
    // before d.
    const Case cases[] = {
        // Equipped e2 (group 112) before e1 (330) whatever the criterion.
        { Common::ITEM_SORTING::grade, { "e2", "e1", "b", "d", "a", "c" }, { "p2", "p3", "p1" } },
        { Common::ITEM_SORTING::parts, { "e2", "e1", "b", "a", "d", "c" }, { "p2", "p3", "p1" } },
        { Common::ITEM_SORTING::enchant, { "e2", "e1", "d", "a", "b", "c" }, { "p2", "p1", "p3" } },
        { Common::ITEM_SORTING::level, { "e2", "e1", "c", "b", "d", "a" }, { "p2", "p3", "p1" } },
        // A value outside the enum orders as grade.
        { static_cast<Common::ITEM_SORTING>(7), { "e2", "e1", "b", "d", "a", "c" }, { "p2", "p3", "p1" } },
    };
    for (const auto& c : cases) {
        // The cases share one store, so each sort starts from the order the previous case left.
        // The expected lists must therefore not depend on the starting order.
        store->InventorySorting(c.criterion);
        EXPECT_EQ(store->mItemSorting, c.criterion);
        EXPECT_EQ(Ids(store->InventoryInfo), c.items) << static_cast<int>(c.criterion);
        EXPECT_EQ(Ids(store->PetInventoryInfo), c.pets) << static_cast<int>(c.criterion);
    }
}

TEST_F(DataManagerInventory, SortingReordersTheSameArrays)
{
    // These handles are taken before the sort. If sorting built new arrays, code that had kept the
    // old handle would go on showing the old order.
    const Json items = store->InventoryInfo;
    const Json pets = store->PetInventoryInfo;
    store->InventorySorting(Common::ITEM_SORTING::level);
    EXPECT_TRUE(store->InventoryInfo.SameNode(items));
    EXPECT_TRUE(store->PetInventoryInfo.SameNode(pets));
    EXPECT_EQ(Ids(items).front(), "e2") << "a screen holding the array sees the new order";
}

TEST_F(DataManagerInventory, ExtraPetsMarkedEquippedAreKeptAmongTheOthers)
{
    store->UserInfo = Json(); // no hero to say which pet it wears
    // Three pets are marked, q4 by text. Walking the array ends at q4, which takes the first
    // place; the rest follow by grade as q2 (5), q1 (2), q3 (1). No sort is asked for here,
    // because SetInventory sorts by itself.
    store->SetInventory(Parse(R"([
        {"_id": "q1", "code": 600001, "group": 410, "grade": 2, "equipState": 1},
        {"_id": "q2", "code": 600002, "group": 410, "grade": 5, "equipState": 0},
        {"_id": "q3", "code": 600003, "group": 410, "grade": 1, "equipState": 1},
        {"_id": "q4", "code": 600004, "group": 410, "grade": 3, "equipState": "1"}
    ])"));
    // The last equipped one walked is the equipped pet; the others stay, sorted by grade.
    EXPECT_EQ(Ids(store->PetInventoryInfo), (IdList { "q4", "q2", "q1", "q3" }));
    // Sorting changes the order that the next walk sees: from q4, q2, q1, q3 the last marked pet
    // is q3, no longer q4. The leading pet may thus change between sorts, so the ids are put in
    // alphabetical order and just their presence is compared.
    for (auto criterion : { Common::ITEM_SORTING::parts, Common::ITEM_SORTING::level, Common::ITEM_SORTING::grade }) {
        store->InventorySorting(criterion);
        IdList ids = Ids(store->PetInventoryInfo);
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, (IdList { "q1", "q2", "q3", "q4" })) << "no pet is lost";
    }
}

TEST_F(DataManagerInventory, PetTheHeroWearsStaysFirstAmongSeveralMarkedEquipped)
{
    // The hero's own record decides before the marks do. By marks alone q3 would lead, being the
    // last one walked, but the hero wears q1.
    Wear("[]", R"([{"item": {"_id": "q1"}}])");
    store->SetInventory(Parse(R"([
        {"_id": "q1", "code": 600001, "group": 410, "grade": 2, "equipState": 1},
        {"_id": "q2", "code": 600002, "group": 410, "grade": 5, "equipState": 0},
        {"_id": "q3", "code": 600003, "group": 410, "grade": 1, "equipState": 1}
    ])"));
    // Under parts all three pets tie at group 410, and q2 must still come before q3. Grade is run
    // a second time to show that repeated sorting does not move the worn pet.
    for (auto criterion : { Common::ITEM_SORTING::grade, Common::ITEM_SORTING::parts, Common::ITEM_SORTING::grade }) {
        store->InventorySorting(criterion);
        EXPECT_EQ(Ids(store->PetInventoryInfo), (IdList { "q1", "q2", "q3" })) << static_cast<int>(criterion);
    }
}

TEST_F(DataManagerInventory, SortingReadsTextNumbersAsNumbers)
{
    // Compared as text, "9" would come before "10" in a downward sort. Read as numbers the order
    // is 10, 9, 2.7. The records have no group or equipState, so the sort also has to cope with
    // absent fields.
    store->SetInventory(Parse(R"([
        {"_id": "nine", "code": 500001, "grade": "9"},
        {"_id": "ten", "code": 500002, "grade": "10"},
        {"_id": "two", "code": 500003, "grade": 2.7}
    ])"));
    EXPECT_EQ(Ids(store->InventoryInfo), (IdList { "ten", "nine", "two" }));
}

TEST_F(DataManagerInventory, AddingAStoneRaisesItsStackByOneWithoutResorting)
{
    store->InventorySorting(Common::ITEM_SORTING::level);
    const IdList order = Ids(store->InventoryInfo);
    // The ids differ, so the stack is found by its code, 303001. The level of 0 is a probe: c
    // leads the unequipped items with level 9, and would drop to their end if the new record were
    // taken over and the array sorted again.
    store->AddInventoryItem(Parse(R"({"_id": "other", "code": 303001, "group": 501, "amount": 5, "level": 0})"));
    EXPECT_EQ(store->GetInventoryItem("c")["amount"].AsInt(), 5) << "4 plus one, not the record's 5";
    EXPECT_EQ(Ids(store->InventoryInfo), order);
}

TEST_F(DataManagerInventory, StoneStackStopsAtTheLargestCount)
{
    // The amount is at the 64-bit limit as a number, far beyond it as a floating value, and at the
    // limit as text. Adding one must leave INT64_MAX in all three cases instead of wrapping to a
    // negative count.
    for (const char* amount : { "9223372036854775807", "1e300", "\"9223372036854775807\"" }) {
        store->SetInventory(Parse(std::string(R"([{"_id": "c", "code": 303001, "group": 501, "amount": )") + amount + "}]"));
        store->AddInventoryItem(Parse(R"({"_id": "other", "code": 303001, "group": 501})"));
        EXPECT_EQ(store->GetInventoryItem("c")["amount"].AsLong(), INT64_MAX) << amount;
    }
}

TEST_F(DataManagerInventory, AddingAKnownIdReplacesInPlaceWithoutResorting)
{
    const IdList order = Ids(store->InventoryInfo);
    // Grade 5 would lift a above d (3) in a grade sort, so an unchanged order shows that a
    // replacement skips sorting.
    store->AddInventoryItem(Parse(R"({"_id": "a", "code": 500001, "group": 221, "grade": 5, "level": 99})"));
    EXPECT_EQ(Ids(store->InventoryInfo), order);
    EXPECT_EQ(store->GetInventoryItem("a")["level"].AsInt(), 99);
}

TEST_F(DataManagerInventory, AddingANewIdAppendsAndResortsWithTheStoredCriterion)
{
    store->InventorySorting(Common::ITEM_SORTING::enchant);
    // Enchant 6 belongs between d (7) and a (5), and pet pn with 3 belongs before p1 (2). One call
    // to InventorySorting therefore sets the criterion for both arrays, and adding a record uses
    // it without being told again.
    store->AddInventoryItem(Parse(R"({"_id": "n", "code": 500009, "group": 211, "grade": 1, "enchant": 6})"));
    EXPECT_EQ(Ids(store->InventoryInfo), (IdList { "e2", "e1", "d", "n", "a", "b", "c" }));
    store->AddInventoryItem(Parse(R"({"_id": "pn", "code": 600009, "group": 410, "enchant": 3})"));
    EXPECT_EQ(Ids(store->PetInventoryInfo), (IdList { "p2", "pn", "p1", "p3" }));
}

TEST_F(DataManagerInventory, ItemsOfOtherKindsAreIgnoredWithALogLine)
{
    platform::LogCapture log;
    store->AddInventoryItem(Parse(R"({"_id": "z", "code": 700001})"));
    store->AddInventoryItem(Parse(R"("not a record")"));
    EXPECT_EQ(store->InventoryInfo.Size(), 6u);
    EXPECT_EQ(store->PetInventoryInfo.Size(), 3u);
    EXPECT_EQ(log.Count("is not an inventory item"), 2);
}

TEST_F(DataManagerInventory, FirstItemIntoAnAbsentInventoryStartsAnArray)
{
    // Both arrays are made invalid first, as before any inventory has arrived. Adding has to
    // create the array it needs and leave the other one absent.
    store->InventoryInfo = Json();
    store->PetInventoryInfo = Json();
    store->AddInventoryItem(Parse(R"({"_id": "first", "code": 301001, "group": 301})"));
    EXPECT_EQ(Ids(store->InventoryInfo), (IdList { "first" }));
    EXPECT_FALSE(store->PetInventoryInfo.IsValid()) << "only the array the item goes to";
    store->AddInventoryItem(Parse(R"({"_id": "pet", "code": 600001, "group": 410})"));
    EXPECT_EQ(Ids(store->PetInventoryInfo), (IdList { "pet" }));
}

TEST_F(DataManagerInventory, UpdateReplacesTheStoredAndTheEquippedRecord)
{
    // The hero's entries are separate records that share just the _id with the inventory ones, so
    // an update has to reach two places.
    Wear(R"([{"slot": 8, "item": {"_id": "e1", "code": 500002}}])", R"([{"item": {"_id": "p2", "code": 600002}}])");
    const IdList order = Ids(store->InventoryInfo);

    const Json gear = Parse(R"({"_id": "e1", "code": 500002, "group": 330, "level": 4, "equipState": 1})");
    store->UpdateInventoryItem(gear);
    // The store keeps the handle it was given, in the inventory and on the hero alike. Both places
    // then share one node, and a later change made through one of them shows in the other.
    EXPECT_TRUE(store->GetInventoryItem("e1").SameNode(gear));
    EXPECT_TRUE(store->UserInfo["hero"]["equippedGears"][0]["item"].SameNode(gear));
    EXPECT_EQ(Ids(store->InventoryInfo), order) << "a replacement does not re-sort";

    const Json pet = Parse(R"({"_id": "p2", "code": 600002, "group": 410, "level": 8, "equipState": 1})");
    store->UpdateInventoryItem(pet);
    EXPECT_TRUE(store->GetInventoryItem("p2").SameNode(pet));
    EXPECT_TRUE(store->UserInfo["hero"]["equippedPets"][0]["item"].SameNode(pet));

    store->UpdateInventoryItem(Parse(R"({"_id": "new", "code": 500010, "group": 111})"));
    EXPECT_TRUE(store->GetInventoryItem("new").IsValid()) << "an unknown id is added";
}

TEST_F(DataManagerInventory, RemoveLooksAtItemsThenPets)
{
    // The first id is an item and the second a pet, so one call serves both arrays. An unknown or
    // empty id removes nothing, which leaves 6 - 1 and 3 - 1 records.
    store->RemoveInventoryItem("b");
    store->RemoveInventoryItem("p1");
    store->RemoveInventoryItem("nothing");
    store->RemoveInventoryItem("");
    EXPECT_EQ(store->InventoryInfo.Size(), 5u);
    EXPECT_EQ(store->PetInventoryInfo.Size(), 2u);
    EXPECT_FALSE(store->GetInventoryItem("b").IsValid());
    EXPECT_FALSE(store->GetInventoryItem("p1").IsValid());
}

TEST_F(DataManagerInventory, LookupFindsItemsThenPetsThenNothing)
{
    EXPECT_EQ(store->GetInventoryItem("d")["code"].AsInt(), 500005);
    EXPECT_EQ(store->GetInventoryItem("p3")["code"].AsInt(), 600003);
    EXPECT_FALSE(store->GetInventoryItem("zzz").IsValid());
    EXPECT_FALSE(store->GetInventoryItem("").IsValid());
}

TEST_F(DataManagerInventory, SlotEquippedOfEachGroup)
{
    // All ten gear slots from 0 to 9 are filled, so a wrong slot returns a wrong id and not merely
    // nothing. Slot 2 is written as text and has to match like a number.
    Wear(R"([
        {"slot": 0, "item": {"_id": "w1"}}, {"slot": 1, "item": {"_id": "w2"}}, {"slot": "2", "item": {"_id": "helm"}},
        {"slot": 3, "item": {"_id": "armor"}}, {"slot": 4, "item": {"_id": "pants"}}, {"slot": 5, "item": {"_id": "boots"}},
        {"slot": 6, "item": {"_id": "earring"}}, {"slot": 7, "item": {"_id": "necklace"}},
        {"slot": 8, "item": {"_id": "ring1"}}, {"slot": 9, "item": {"_id": "ring2"}}
    ])", R"([{"item": {"_id": "pet1"}}, {"item": {"_id": "pet2"}}])");
    struct Case {
        int group;
        const char* id;
    };
    // The group picks the slot: 131 and 132 give slot 1, 211 to 213 give slot 2, and so on. Groups
    // without a slot of their own fall back to slot 0; 124 and 214 lie just past the end of a
    // range and so return w1.
    const Case cases[] = {
        { 111, "w1" }, { 113, "w1" }, { 121, "w1" }, { 123, "w1" }, { 0, "w1" },
        { 131, "w2" }, { 132, "w2" },
        { 211, "helm" }, { 213, "helm" }, { 221, "armor" }, { 223, "armor" },
        { 231, "pants" }, { 233, "pants" }, { 241, "boots" }, { 243, "boots" },
        { 310, "earring" }, { 320, "necklace" }, { 330, "ring1" }, { 410, "pet1" },
        { 124, "w1" }, { 214, "w1" }, { 501, "w1" }, { 999, "w1" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(store->GetItemSlotEquipped(c.group)["_id"].AsString(), c.id) << c.group;
}

TEST_F(DataManagerInventory, RingAndPetRules)
{
    struct Case {
        const char* gears;
        const char* pets;
        int group;
        const char* id; // "" for none
    };
    // For a ring, slot 8 is returned only while slot 9 holds an item too; with one ring, or a null
    // in slot 9, the answer is nothing. For a pet, gear in slot 10 wins over the first equipped
    // pet. A gear entry without a slot must not pass for slot 0.
    const Case cases[] = {
        { R"([{"slot": 8, "item": {"_id": "r8"}}, {"slot": 9, "item": {"_id": "r9"}}])", "[]", 330, "r8" },
        { R"([{"slot": 9, "item": {"_id": "r9"}}])", "[]", 330, "" },
        { R"([{"slot": 8, "item": {"_id": "r8"}}])", "[]", 330, "" },
        { R"([{"slot": 8, "item": {"_id": "r8"}}, {"slot": 9, "item": null}])", "[]", 330, "" },
        { "[]", "[]", 410, "" },
        { "[]", R"([{"item": {"_id": "pet"}}])", 410, "pet" },
        { R"([{"slot": 10, "item": {"_id": "gearpet"}}])", R"([{"item": {"_id": "pet"}}])", 410, "gearpet" },
        { R"([{"item": {"_id": "noslot"}}])", "[]", 111, "" },
    };
    for (const auto& c : cases) {
        Wear(c.gears, c.pets);
        const Json found = store->GetItemSlotEquipped(c.group);
        EXPECT_EQ(found["_id"].AsString(), c.id) << c.gears << " " << c.pets;
        // An empty id alone could also come from a record that has no _id, so this checks that
        // nothing found really is an invalid or null value.
        EXPECT_EQ(found.IsValid() && !found.IsNull(), *c.id != '\0') << c.gears << " " << c.pets;
    }
}

TEST_F(DataManagerInventory, NoHeroHasNothingEquipped)
{
    store->UserInfo = Json();
    EXPECT_FALSE(store->GetItemSlotEquipped(111).IsValid());
    EXPECT_EQ(store->GetItemSlot("a"), 11);
}

TEST_F(DataManagerInventory, ItemSlotOfEquippedAndOtherItems)
{
    Wear(R"([{"slot": 3, "item": {"_id": "armor"}}, {"slot": "9", "item": {"_id": "ring"}}])");
    EXPECT_EQ(store->GetItemSlot("armor"), 3);
    EXPECT_EQ(store->GetItemSlot("ring"), 9);
    // Item a is in the inventory but not worn. GetItemSlot looks at the hero's gear, and
    // GEAR_PART_END stands for not found.
    EXPECT_EQ(store->GetItemSlot("a"), static_cast<int>(Common::GEAR_SLOT::GEAR_PART_END));
    EXPECT_EQ(store->GetItemSlot(""), 11);
}

TEST_F(DataManagerInventory, CapacityIsSixSlotsPerUnit)
{
    struct Case {
        const char* user;
        int capacity;
    };
    // 357913941 * 6 = 2147483646 still fits in an int, while one unit more gives 2147483652 and is
    // held at INT_MAX. Negative counts give 0, and so does the text "3.5", which is not read as 3.
    const Case cases[] = {
        { R"({"numInventory": 3})", 18 }, { R"({"numInventory": "2"})", 12 },
        { R"({})", 0 }, { R"({"numInventory": -1})", 0 },
        // Six times these is past 32 bits: the capacity stops at the largest one.
        { R"({"numInventory": 357913941})", 2147483646 }, { R"({"numInventory": 357913942})", INT_MAX },
        { R"({"numInventory": 9223372036854775807})", INT_MAX }, { R"({"numInventory": 1e300})", INT_MAX },
        { R"({"numInventory": -1e300})", 0 }, { R"({"numInventory": "3.5"})", 0 },
    };
    for (const auto& c : cases) {
        store->UserInfo = Parse(c.user);
        EXPECT_EQ(store->GetInventoryCapacity(), c.capacity) << c.user;
    }
}

// ---- Timed tasks ----

class DataManagerTasks : public DataManagerInventory {
protected:
    // Builds a task answer whose item is e1 with enchant 3. Indexing returns a handle to the node
    // inside the answer, so setting the code through answer["task"] changes the answer itself.
    static Json Answer(const char* code, bool result = true)
    {
        Json answer = Parse(R"({"task": {"result": {"item": {"_id": "e1", "code": 500002, "group": 330, "enchant": 3, "equipState": 1}}}})");
        answer.Set("result", Json(result));
        answer["task"].Set("code", Json(code));
        return answer;
    }
};

TEST_F(DataManagerTasks, OnlyCompleteClaimAndCancelSubscribe)
{
    struct Case {
        Common::TASK_STATE state;
        size_t listeners;
    };
    const Case cases[] = {
        { Common::TASK_STATE::run, 0 }, { Common::TASK_STATE::comlete, 1 }, { Common::TASK_STATE::claim, 1 },
        { Common::TASK_STATE::cancel, 1 }, { static_cast<Common::TASK_STATE>(5), 0 },
    };
    // The counter gives each case a path of its own; on a shared path the listeners of earlier
    // cases would add to the count.
    int task = 0;
    for (const auto& c : cases) {
        const std::string name = "/task/t" + std::to_string(task++) + "/complete";
        store->AddTaskListening(name, c.state);
        EXPECT_EQ(EventManager::ListenerCount(name), c.listeners) << static_cast<int>(c.state);
    }
}

TEST_F(DataManagerTasks, EnchantTaskItemReachesInventoryAndHeroBeforeTheScreen)
{
    for (auto state : { Common::TASK_STATE::comlete, Common::TASK_STATE::claim }) {
        SCOPED_TRACE(static_cast<int>(state));
        Wear(R"([{"slot": 8, "item": {"_id": "e1", "code": 500002, "enchant": 0}}])");
        // In the sorted array e1 is second, after e2, hence index 1. Its enchant is set back to 0
        // here and on the hero because the first pass leaves 3 in both.
        store->InventoryInfo.SetAt(1, Parse(R"({"_id": "e1", "code": 500002, "group": 330, "enchant": 0, "equipState": 1})"));
        const std::string name = "/task/x" + std::to_string(static_cast<int>(state)) + "/claim";
        store->AddTaskListening(name, state);
        int seenByScreen = -1;
        // The screen subscribes after the store, so it reads 3 only if the store's listener has
        // already run. A value of -1 would mean it was not called at all. The path differs between
        // passes, so the listener of the first pass, which refers to that pass's variable, is not
        // raised again.
        EventManager::StartListening(name, EventManager::Listener("screen", [&](const std::string&, const Json&) {
            seenByScreen = store->GetInventoryItem("e1")["enchant"].AsInt();
        }));
        const Json answer = Answer("enchant");
        EventManager::TriggerEvent(name, name, answer);
        EXPECT_EQ(seenByScreen, 3);
        EXPECT_EQ(store->UserInfo["hero"]["equippedGears"][0]["item"]["enchant"].AsInt(), 3);
    }
}

TEST_F(DataManagerTasks, EnchantTaskOfTheWornPetReachesThePetOnTheHero)
{
    Wear("[]", R"([{"item": {"_id": "p2", "code": 600002, "group": 410, "enchant": 0, "equipState": 1}}])");
    const std::string name = "/task/pet/complete";
    store->AddTaskListening(name, Common::TASK_STATE::comlete);
    Json answer = Answer("enchant");
    // The helper's item is e1, so it is swapped for the worn pet. The update must then find the
    // pet under equippedPets, not among the gear.
    answer["task"]["result"].Set("item", Parse(R"({"_id": "p2", "code": 600002, "group": 410, "enchant": 4, "equipState": 1})"));
    EventManager::TriggerEvent(name, name, answer);
    EXPECT_EQ(store->GetInventoryItem("p2")["enchant"].AsInt(), 4);
    EXPECT_EQ(store->UserInfo["hero"]["equippedPets"][0]["item"]["enchant"].AsInt(), 4);
}

TEST_F(DataManagerTasks, OtherTasksFailuresAndCancellationsChangeNothing)
{
    struct Case {
        Common::TASK_STATE state;
        Json answer;
    };
    // Each case breaks one condition: another task code, a false result, a cancelled task, no
    // item, a result that is the text "true" instead of a boolean, and no answer at all. Cancel
    // does subscribe, so there the listener runs and must leave the item alone.
    const Case cases[] = {
        { Common::TASK_STATE::comlete, Answer("train") },
        { Common::TASK_STATE::claim, Answer("enchant", false) },
        { Common::TASK_STATE::cancel, Answer("enchant") },
        { Common::TASK_STATE::comlete, Parse(R"({"result": true, "task": {"code": "enchant"}})") },
        { Common::TASK_STATE::comlete, Parse(R"({"result": "true", "task": {"code": "enchant", "result": {"item": {"_id": "e1", "code": 500002}}}})") },
        { Common::TASK_STATE::claim, Json() },
    };
    // Comparing the dumped text also catches a change made inside a record, which a SameNode check
    // on the array would miss.
    const std::string before = store->InventoryInfo.Dump();
    int task = 0;
    for (const auto& c : cases) {
        const std::string name = "/task/n" + std::to_string(task++) + "/complete";
        store->AddTaskListening(name, c.state);
        EventManager::TriggerEvent(name, name, c.answer);
        EXPECT_EQ(store->InventoryInfo.Dump(), before) << c.answer.Dump();
    }
}

} // namespace
