#include "localserver/ItemRoutes.h"

#include <algorithm>

namespace velmora::localserver {

namespace {

using nlohmann::json;

constexpr int64_t kNoSlot = 11;
constexpr int64_t kFirstRing = 8;
constexpr int64_t kSecondRing = 9;
constexpr int64_t kStoneGroup = 501;
// The stone a disenchanted item leaves: the normal stone for grade 1, up to the legendary one.
constexpr int64_t kStoneBeforeGrade = 303001;
constexpr int64_t kExpansionProduct = 1;

int64_t Number(const json& record, const char* key) { return LocalContext::IntegerOf(record, key); }

int64_t Kind(const json& item) { return Number(item, "code") / 100000; }

// The gear slot of a group as the game has them; rings go into the first ring slot here.
int64_t SlotOfGroup(int64_t group)
{
    switch (group) {
    case 111: case 112: case 113: case 121: case 122: case 123: return 0;
    case 131: case 132: return 1;
    case 211: case 212: case 213: return 2;
    case 221: case 222: case 223: return 3;
    case 231: case 232: case 233: return 4;
    case 241: case 242: case 243: return 5;
    case 310: return 6;
    case 320: return 7;
    case 330: return kFirstRing;
    default: return kNoSlot;
    }
}

// The player's own item of that id, or null: another player's item is not found.
json* OwnItem(LocalContext& c, const std::string& itemId) { return c.OwnItem(itemId); }

// Marks the inventory's record of a worn entry as taken off.
void TakeOff(LocalContext& c, const json& entry)
{
    const auto item = entry.find("item");
    if (item == entry.end() || !item->is_object())
        return;
    if (json* stored = OwnItem(c, item->value("_id", std::string())))
        (*stored)["equipState"] = 0;
}

// The index of the worn gear entry of a slot, or -1.
int EntryOfSlot(const json& gears, int64_t slot)
{
    for (size_t i = 0; i < gears.size(); ++i)
        if (Number(gears[i], "slot") == slot)
            return static_cast<int>(i);
    return -1;
}

json& WornList(json& hero, const char* key)
{
    if (!hero.contains(key) || !hero[key].is_array())
        hero[key] = json::array();
    return hero[key];
}

json Worn(LocalContext& c)
{
    return LocalContext::Success({ { "hero", c.User()["hero"] }, { "inventory", c.Account()["inventory"] } });
}

// Wears gear in its slot (a ring in the first free ring slot) or the pet, taking off what was
// there. Like the game server it clears no other hand: the client asks for that itself.
json Equip(LocalContext& c)
{
    const std::string itemId = c.fields.NonEmptyText("itemId");
    if (!c.fields.Ok())
        return LocalContext::Refusal(c.fields.Fault());
    json& user = c.User();
    if (!user.contains("hero") || !user["hero"].is_object())
        return LocalContext::Refusal("this account has no hero");
    json* item = OwnItem(c, itemId);
    if (!item)
        return LocalContext::Refusal("no such item");
    const int64_t kind = Kind(*item);
    if (kind != 5 && kind != 6)
        return LocalContext::Refusal("only gear and pets are worn");
    if (Number(*item, "equipState") == 1)
        return LocalContext::Refusal("the item is worn already");
    json& hero = user["hero"];
    const int64_t group = Number(*item, "group");
    if (kind == 5) {
        const int64_t digit = group % 10;
        if (digit != 0 && digit != Number(hero, "classCode") / 100)
            return LocalContext::Refusal("the hero's class cannot wear this item");
        int64_t slot = SlotOfGroup(group);
        if (slot == kNoSlot)
            return LocalContext::Refusal("the item goes into no slot");
        json& gears = WornList(hero, "equippedGears");
        if (slot == kFirstRing && EntryOfSlot(gears, kFirstRing) >= 0 && EntryOfSlot(gears, kSecondRing) < 0)
            slot = kSecondRing;
        if (const int worn = EntryOfSlot(gears, slot); worn >= 0) {
            TakeOff(c, gears[static_cast<size_t>(worn)]);
            gears.erase(gears.begin() + worn);
        }
        (*item)["equipState"] = 1;
        gears.push_back({ { "slot", slot }, { "item", *item } });
    } else {
        json& pets = WornList(hero, "equippedPets");
        for (const auto& entry : pets)
            TakeOff(c, entry);
        (*item)["equipState"] = 1;
        pets = json::array({ { { "item", *item } } });
    }
    c.MarkChanged();
    return Worn(c);
}

json Unequip(LocalContext& c)
{
    const int64_t slot = c.fields.Integer("slot");
    if (!c.fields.Ok())
        return LocalContext::Refusal(c.fields.Fault());
    json& user = c.User();
    if (!user.contains("hero") || !user["hero"].is_object())
        return LocalContext::Refusal("this account has no hero");
    json& gears = WornList(user["hero"], "equippedGears");
    const int worn = EntryOfSlot(gears, slot);
    if (worn < 0)
        return LocalContext::Refusal("nothing is worn in that slot");
    TakeOff(c, gears[static_cast<size_t>(worn)]);
    gears.erase(gears.begin() + worn);
    c.MarkChanged();
    return Worn(c);
}

json UnequipPet(LocalContext& c)
{
    json& user = c.User();
    if (!user.contains("hero") || !user["hero"].is_object())
        return LocalContext::Refusal("this account has no hero");
    json& pets = WornList(user["hero"], "equippedPets");
    if (pets.empty())
        return LocalContext::Refusal("no pet is worn");
    for (const auto& entry : pets)
        TakeOff(c, entry);
    pets = json::array();
    c.MarkChanged();
    return Worn(c);
}

// Gear that is the player's own, not worn and not busy turns into one stone of its grade; the
// stone joins its stack, which the answer sends back whole.
json Disenchant(LocalContext& c)
{
    const std::string itemId = c.fields.NonEmptyText("itemId");
    if (!c.fields.Ok())
        return LocalContext::Refusal(c.fields.Fault());
    json* item = OwnItem(c, itemId);
    if (!item)
        return LocalContext::Refusal("no such item");
    if (Kind(*item) != 5 || Number(*item, "group") == kStoneGroup)
        return LocalContext::Refusal("only gear is disenchanted");
    if (Number(*item, "equipState") == 1)
        return LocalContext::Refusal("a worn item is not disenchanted");
    if (Number(*item, "state") != 0)
        return LocalContext::Refusal("the item is busy");
    const int64_t stoneCode = kStoneBeforeGrade + std::clamp<int64_t>(Number(*item, "grade"), 1, 5);
    json& inventory = c.Account()["inventory"];
    const auto gone = std::ranges::find_if(inventory, [&](const json& entry) { return &entry == item; });
    inventory.erase(gone);
    json* stack = nullptr;
    for (auto& entry : inventory)
        if (Number(entry, "code") == stoneCode)
            stack = &entry;
    if (stack) {
        (*stack)["amount"] = Number(*stack, "amount") + 1;
    } else {
        inventory.push_back(c.WithNewId({ { "code", stoneCode }, { "grade", 1 }, { "group", kStoneGroup }, { "amount", 1 },
            { "equipState", 0 }, { "state", 0 }, { "userId", c.User().value("_id", std::string()) } }));
        stack = &inventory.back();
    }
    c.MarkChanged();
    return LocalContext::Success({ { "deleteItemId", itemId }, { "updateItem", *stack } });
}

// One more row of six, at the price of product 1.
json ExtendInventory(LocalContext& c)
{
    const auto product = std::ranges::find_if(c.seed.Products(), [](const json& entry) { return Number(entry, "code") == kExpansionProduct; });
    if (product == c.seed.Products().end())
        return LocalContext::Refusal("the expansion has no price");
    const int64_t price = Number(*product, "crystal");
    json& user = c.User();
    const int64_t crystal = Number(user, "crystal");
    if (crystal < price)
        return LocalContext::Refusal("not enough crystals");
    user["crystal"] = crystal - price;
    user["numInventory"] = Number(user, "numInventory") + 1;
    c.MarkChanged();
    return LocalContext::Success({ { "numInventory", user["numInventory"] }, { "remainCrystal", user["crystal"] } });
}

} // namespace

void ItemRoutes::Register(LocalRoutes& routes)
{
    routes["/hero/equip"] = { true, Equip };
    routes["/hero/unequip"] = { true, Unequip };
    routes["/hero/unequipPet"] = { true, UnequipPet };
    routes["/item/disenchant"] = { true, Disenchant };
    routes["/inventory/extend"] = { true, ExtendInventory };
}

} // namespace velmora::localserver
