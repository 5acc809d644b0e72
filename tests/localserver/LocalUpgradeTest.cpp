/*
 * Levels and combines items through the local server and checks that answers and inventory agree.
 * Items are found by their seed code and then named by id; giving a stack's id several times
 * spends that many of its units. Both actions have a form that only calculates, and the tests call
 * it first to show the numbers before anything is spent. Used-up items come back under
 * deleteItems, and stacks with units left under updateItems.
 */
#include "LocalGameFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace velmora {
namespace {

using nlohmann::json;

constexpr const char* kGuest = "GUEST_000021";
// From the seed: a rare sword at level 25 (level 26 at 750 experience), a plain ring, a plain
// helm, three normal stones and a legendary item past the level table.
constexpr int64_t kSword = 500004;
constexpr int64_t kRing = 500005;
constexpr int64_t kHelm = 500012;
constexpr int64_t kStone = 303002;
constexpr int64_t kChest = 301001;
constexpr int64_t kTopLevel = 500014;

class LocalUpgradeTest : public testing::LocalGameFixture {
protected:
    void SetUp() override
    {
        LocalGameFixture::SetUp();
        token = SignInWithHero(kGuest);
    }
    json Inventory() { return InventoryOf(token); }
    // The first item of the code, or "" when there is none.
    std::string IdOf(int64_t code)
    {
        const auto ids = IdsOfCode(token, code);
        return ids.empty() ? std::string() : ids.front();
    }
    json ItemOf(const std::string& id) { return ItemOfId(token, id); }
    // The path picks between the preview and the real thing; both take the same body.
    json Levelup(const char* path, const std::string& target, const std::vector<std::string>& materials)
    {
        return Ask(path, { { "itemId", target }, { "materials", materials } }, token);
    }
    json Combine(const char* path, const std::vector<std::string>& ids) { return Ask(path, { { "itemIds", ids } }, token); }

    std::string token;
};

TEST_F(LocalUpgradeTest, StonesAndARingLevelTheSwordByTheTable)
{
    // Ids are fetched up front, because the ring can no longer be looked up by its code once it is
    // spent.
    const std::string sword = IdOf(kSword), stone = IdOf(kStone), ring = IdOf(kRing);
    const json preview = Levelup("/item/levelup_calc", sword, { stone, stone, ring });
    ASSERT_TRUE(preview["result"].get<bool>()) << preview.dump();
    EXPECT_EQ(preview["addexp"], 50) << "twenty a normal stone, ten the plain ring";
    EXPECT_EQ(ItemOf(stone)["amount"], 3) << "a preview changes nothing";

    const json answer = Levelup("/item/levelup", sword, { stone, stone, ring });
    ASSERT_TRUE(answer["result"].get<bool>()) << answer.dump();
    // The sword starts at 720 experience; 720 + 50 = 770 passes the 750 needed for level 26.
    EXPECT_EQ(answer["item"]["exp"], 770);
    EXPECT_EQ(answer["item"]["level"], 26);
    EXPECT_EQ(answer["deleteItems"], json::array({ ring }));
    ASSERT_EQ(answer["updateItems"].size(), 1u);
    // Two of the three stones are spent, so the stack stays with one and is listed as updated, not
    // deleted.
    EXPECT_EQ(answer["updateItems"][0]["amount"], 1);
    EXPECT_EQ(ItemOf(sword)["level"], 26);
    // An id that is no longer in the inventory reads as a JSON null.
    EXPECT_EQ(ItemOf(ring), nullptr);
    EXPECT_EQ(ItemOf(stone)["amount"], 1);
}

TEST_F(LocalUpgradeTest, TheLastUnitsTakeTheStackAway)
{
    const std::string stone = IdOf(kStone);
    const json answer = Levelup("/item/levelup", IdOf(kSword), { stone, stone, stone });
    ASSERT_TRUE(answer["result"].get<bool>()) << answer.dump();
    EXPECT_EQ(answer["deleteItems"], json::array({ stone }));
    // With no stack left over the key is missing altogether, not an empty list.
    EXPECT_FALSE(answer.contains("updateItems"));
    EXPECT_EQ(ItemOf(stone), nullptr);
}

TEST_F(LocalUpgradeTest, RefusalsChangeNothing)
{
    const std::string sword = IdOf(kSword), stone = IdOf(kStone), helm = IdOf(kHelm);
    // Worn before the inventory is copied, so that the comparison at the end sees only what the
    // refused requests did.
    ASSERT_TRUE(Ask("/hero/equip", { { "itemId", helm } }, token)["result"].get<bool>());
    const json before = Inventory();
    struct Case {
        const char* name;
        json body;
    };
    const std::vector<Case> cases = {
        { "a worn material", { { "itemId", sword }, { "materials", { helm } } } },
        { "more stones than the stack", { { "itemId", sword }, { "materials", { stone, stone, stone, stone } } } },
        { "the target as its own material", { { "itemId", sword }, { "materials", { sword } } } },
        { "no material", { { "itemId", sword }, { "materials", json::array() } } },
        { "six materials", { { "itemId", sword }, { "materials", { stone, stone, stone, stone, stone, stone } } } },
        { "ids that are no texts", { { "itemId", sword }, { "materials", { 1 } } } },
        { "a chest as the target", { { "itemId", IdOf(kChest) }, { "materials", { stone } } } },
        { "a stone as the target", { { "itemId", stone }, { "materials", { sword } } } },
        { "a target past the table", { { "itemId", IdOf(kTopLevel) }, { "materials", { stone } } } },
    };
    for (const Case& c : cases) {
        // The preview must refuse whatever the real request refuses, so each body is sent to both.
        for (const char* path : { "/item/levelup_calc", "/item/levelup" }) {
            const json answer = Ask(path, c.body, token);
            EXPECT_FALSE(answer["result"].get<bool>()) << c.name << " " << path;
            EXPECT_TRUE(answer["message"].is_string()) << c.name;
        }
    }
    // One comparison covers all eighteen requests, nine bodies on two paths.
    EXPECT_EQ(Inventory(), before);
}

TEST_F(LocalUpgradeTest, CombiningTellsChancesThatSumToOneAndMakesTheLikeliestGrade)
{
    const std::string ring = IdOf(kRing), sword = IdOf(kSword), stone = IdOf(kStone);
    const json info = Combine("/item/combine/info", { ring, sword, stone });
    ASSERT_TRUE(info["result"].get<bool>()) << info.dump();
    double sum = 0;
    for (const char* grade : { "1", "2", "3", "4", "5" })
        sum += info["combineInfo"][grade].get<double>();
    // Tenths are not exact in binary, so the sum is compared with a small tolerance for rounding.
    EXPECT_DOUBLE_EQ(sum, 1.0);
    // Three materials are two past the first: 2 x 0.1 = 0.2.
    EXPECT_DOUBLE_EQ(info["combineInfo"]["2"].get<double>(), 0.2) << "a tenth a grade up for each material past the first";

    EXPECT_FALSE(Combine("/item/combine/info", { ring })["result"].get<bool>()) << "two materials at least";
    EXPECT_FALSE(Combine("/item/combine/info", { stone, stone })["result"].get<bool>()) << "stones alone make nothing";

    // Counted after the info requests and just before the real one, so the difference below comes
    // from the combining alone.
    const size_t items = Inventory().size();
    const json made = Combine("/item/combine", { ring, sword, stone });
    ASSERT_TRUE(made["result"].get<bool>()) << made.dump();
    EXPECT_EQ(made["item"]["grade"], 1);
    EXPECT_EQ(made["item"]["level"], 1);
    EXPECT_EQ(made["deleteItems"], json::array({ ring, sword }));
    EXPECT_EQ(made["updateItems"][0]["amount"], 2);
    // Ring and sword leave and the new item arrives, -2 + 1 = -1; the stone stack drops from three
    // units to two but keeps its slot.
    EXPECT_EQ(Inventory().size(), items - 1);
    // The item in the answer must be the very record that the inventory now holds.
    EXPECT_EQ(ItemOf(made["item"]["_id"]), made["item"]);
}

} // namespace
} // namespace velmora
