/*
 * Checks how an item record, written as JSON in each case, turns into the texts and faces the
 * player sees. The first cases compute the main value straight from a record, with no widget. The
 * next ones give records to the item detail body and read its labels, option lines and lock
 * button. The last ones open the enchant dialog through the popup manager and compare its two
 * sides. The fixtures build on each other and share the table store, so a case that needs a
 * special enchant row must set it before the widget reads it.
 */
#include "ItemsFixture.h"

#include "foundation/PopupManager.h"
#include "heroes/ItemMainValue.h"
#include "heroes/ModalEnchantItem.h"
#include "heroes/wgEquipmentInInventory.h"
#include "heroes/wgItemInfo.h"
#include "heroes/wgItemOptionNode.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/Ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

using platform::Json;
using platform::Localization;

// The design tables of the game, with the rows a case needs set by the case.
class ItemDetailTest : public testing::ItemsFixture {
protected:
    void SetUp() override
    {
        ItemsFixture::SetUp();
        tables = ScriptManager::Instance();
    }
    // Adds or replaces one row under the enchant number as text, so 21 is stored under "21".
    void SetEnchantRow(int enchant, double effect)
    {
        Json row = Json::Object();
        row.Set("enchant", enchant);
        row.Set("effect", effect);
        tables->mData["enchant"].Set(std::to_string(enchant), row);
    }
    // Expected texts are looked up rather than spelled out, so a change of wording does not break
    // a case.
    static std::string Term(const std::string& term) { return Localization::Get(term); }

    // Borrowed from the store's singleton and fetched again for each case.
    ScriptManager* tables = nullptr;
};

// ---- Scaling ----

struct ScaleCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    const char* record;
    const char* value;
    const char* type; // the terms joined by "/"
};

// GoogleTest finds this overload when it prints a parameter; without it a failure would show the
// struct's raw bytes.
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

// The sample enchant table: +1 is 1.1, +2 is 1.2, no row above +2.
const ScaleCase kScales[] = {
    { "LevelOneKeepsTheBase", R"({"minPDMG":60,"maxPDMG":90,"level":1,"enchant":0})", "60~90", "P.ATK" },
    { "LevelTen", R"({"minPDMG":60,"maxPDMG":90,"level":10,"enchant":0})", "66~99", "P.ATK" },
    { "LevelThirtyFallsBelow117", R"({"minPDMG":60,"maxPDMG":90,"level":30,"enchant":0})", "78~116", "P.ATK" },
    { "LevelThirtyThreeRoundsTwice", R"({"PDEF":1000,"level":33,"enchant":0})", "1329", "P.DEF" },
    { "EnchantRowOne", R"({"minPDMG":60,"maxPDMG":90,"level":1,"enchant":1})", "66~99", "P.ATK" },
    { "EnchantRowTwo", R"({"minPDMG":60,"maxPDMG":90,"level":1,"enchant":2})", "72~109", "P.ATK" },
    { "MissingRowCountsAsOne", R"({"minPDMG":60,"maxPDMG":90,"level":1,"enchant":5})", "60~90", "P.ATK" },
    { "PhysicalRangeWinsOverMagic", R"({"minPDMG":60,"maxPDMG":90,"minMDMG":5,"maxMDMG":9,"level":1})", "60~90", "P.ATK" },
    { "MagicRange", R"({"minMDMG":40,"maxMDMG":60,"level":1})", "40~60", "M.ATK" },
    { "BothDefences", R"({"PDEF":12,"MDEF":4,"level":1})", "12/4", "P.DEF/M.DEF" },
    { "MagicDefenceAlone", R"({"MDEF":8,"level":1})", "8", "M.DEF" },
};

class ItemScaling : public ItemDetailTest, public ::testing::WithParamInterface<ScaleCase> { };

// The expected figures fit one percent per level, level 1 included, times the effect of the
// enchant row, cut to a whole number. Level 1 at +2 gives 1.01 * 1.2 = 1.212, so 60~90 becomes
// 72~109, where 1.2 alone would give 108. Levels 30 and 33 pin results one below the exact
// products 117 and 1330, so a change in the order or precision of the arithmetic shows up here.
TEST_P(ItemScaling, ShowsTheTabledValue)
{
    const ScaleCase& c = GetParam();
    const Json record = Parse(c.record);
    const auto shown = ItemMainValue::Of(record, ItemMainValue::Factor(record["level"].AsLong(), record["enchant"].AsLong()));
    // Has to stop the case, since the lines below dereference the result.
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->value, c.value);
    std::string type;
    // Translates each term by itself and joins them again: "P.DEF/M.DEF" is cut at 5, then "M.DEF"
    // has no slash and leaves the rest empty, which ends the loop.
    for (std::string_view rest = c.type; !rest.empty();) {
        const size_t cut = rest.find('/');
        type += (type.empty() ? "" : "/") + Term(std::string(rest.substr(0, cut)));
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    }
    EXPECT_EQ(shown->type, type);
}

INSTANTIATE_TEST_SUITE_P(ItemMainValue, ItemScaling, ::testing::ValuesIn(kScales),
    [](const ::testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });

// A zero counts as no value, so a factor of 2 has nothing to scale and no "0" is shown.
TEST_F(ItemDetailTest, NoMainValueWithoutDamageOrDefence)
{
    EXPECT_FALSE(ItemMainValue::Of(Parse(R"({"maxPDMG":0,"PDEF":0,"level":40})"), 2.0f).has_value());
}

// ---- The detail body ----

class ItemBodyTest : public ItemDetailTest {
protected:
    // A failed assertion here keeps the test body from running with a null pointer. The frame runs
    // before any item is set; cases that make a second body set its item without one.
    void SetUp() override
    {
        ItemDetailTest::SetUp();
        body = Make<wgItemInfo>("wgItemInfo");
        ASSERT_NE(body, nullptr);
        Frames(1);
    }
    // The option lines the body made, in order (the hidden template line left out).
    std::vector<wgItemOptionNode*> Lines() const
    {
        // The search also finds the template line the others are modelled on, so it is left out by
        // identity, and inactive lines by their state. Callers index the result by option order.
        std::vector<wgItemOptionNode*> lines;
        for (auto* node : body->traPenelOption->GetComponentsInChildren<wgItemOptionNode>())
            if (node != body->mOptionNode.Get() && node->gameObject().activeSelf())
                lines.push_back(node);
        return lines;
    }
    wgItemInfo* body = nullptr;
};

// Grade 3 shows a top level of 30, and enchant 0 reads "-" instead of "+0". The item name is
// expected with a leading space.
TEST_F(ItemBodyTest, DrawsLevelPartsEnchantNameAndItsOwnCell)
{
    Json record = Parse(R"({"code":500006,"grade":3,"group":121,"level":7,"enchant":0,"legendsOption":0,
        "minPDMG":60,"maxPDMG":90,"addedOptions":[]})");
    body->SetItem(record);
    EXPECT_EQ(body->txtItemLv->text(), "Lv.7/30");
    EXPECT_EQ(body->txtParts->text(), Term("item_twoHand"));
    EXPECT_EQ(body->txtItemEnchant->text(), "-");
    EXPECT_EQ(body->txtItemName->text(), " " + Term("item_500006"));
    EXPECT_EQ(body->txtAbility->color(), Common::GetGradeColor(Common::ITEM_GRADE::rare));
    // The cell holds the very node it was given, not a deep copy, so the enchant set below also
    // reaches the record behind the first body. A second body is made to draw the changed record.
    EXPECT_TRUE(body->mItem->GetItemInfo().SameNode(record));
    EXPECT_FALSE(body->mItem->mEnchantUp);
    EXPECT_FALSE(Shown(body->objLegendBack));
    EXPECT_FALSE(Shown(body->txtLegendsOption));

    record.Set("enchant", 4);
    auto* second = Make<wgItemInfo>("wgItemInfo");
    second->SetItem(record);
    EXPECT_EQ(second->txtItemEnchant->text(), "+4");
}

// The term key is "lgendary_" with the row number, spelled as the code looks it up. A number
// without a row, 77 here, hides both the line and its back and leaves a log message.
TEST_F(ItemBodyTest, LegendaryOptionNamesItsRowOrHidesTheLineWithoutOne)
{
    body->SetItem(Parse(R"({"code":500006,"grade":5,"level":1,"legendsOption":2})"));
    EXPECT_TRUE(Shown(body->txtLegendsOption));
    EXPECT_EQ(body->txtLegendsOption->text(), Term("lgendary_2"));

    // Must exist before the item is set, or the message would be missed.
    platform::LogCapture log;
    auto* other = Make<wgItemInfo>("wgItemInfo");
    other->SetItem(Parse(R"({"code":500006,"grade":5,"level":1,"legendsOption":77})"));
    EXPECT_FALSE(Shown(other->txtLegendsOption));
    EXPECT_FALSE(Shown(other->objLegendBack));
    EXPECT_TRUE(log.Contains("legendary option 77"));
}

// The option at position n opens at level 10 * n. At level 25 the first two are open, while the
// third and fourth show the levels they wait for, 30 and 40. The value 7.9 is cut to 7, not
// rounded to 8.
TEST_F(ItemBodyTest, OneOptionUnlocksPerTenLevels)
{
    body->SetItem(Parse(R"({"code":500004,"grade":3,"level":25,"addedOptions":[
        {"code":16,"type":1,"value":5},{"code":2,"type":1,"value":7.9},{"code":14,"type":2,"value":3},{"code":9,"type":1,"value":20}]})"));
    const auto lines = Lines();
    // Stops the case before the indexing below could run past the end.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(Shown(lines[0]->objOptionUnlock));
    EXPECT_FALSE(Shown(lines[0]->objOptionLock));
    EXPECT_EQ(lines[0]->txtUnlock->text(), Term("ability_16") + " +5%");
    EXPECT_EQ(lines[1]->txtUnlock->text(), Term("ability_2") + " +7") << "a whole number, no percent";
    EXPECT_TRUE(Shown(lines[2]->objOptionLock));
    EXPECT_EQ(lines[2]->txtLock->text(), "(Lv.30) " + Term("ability_14") + " +3%");
    EXPECT_EQ(lines[3]->txtLock->text(), "(Lv.40) " + Term("ability_9") + " +20");
}

// For type 1 the code decides on the percent sign: 16 and 65 have it, 2 and 38 do not. Type 2 adds
// it even to code 2, and an unknown type such as 7 leaves just the option's name.
TEST_F(ItemBodyTest, OptionTextByType)
{
    struct Case {
        const char* option;
        const char* tail;
    };
    const Case cases[] = {
        { R"({"code":16,"type":1,"value":5})", " +5%" }, { R"({"code":2,"type":1,"value":5})", " +5" },
        { R"({"code":65,"type":1,"value":2})", " +2%" }, { R"({"code":38,"type":1,"value":1})", " +1" },
        { R"({"code":2,"type":2,"value":10})", " +10%" }, { R"({"code":2,"type":7,"value":10})", "" },
    };
    for (const auto& c : cases) {
        const Json option = Parse(c.option);
        EXPECT_EQ(wgItemOptionNode::OptionText(option), Term("ability_" + option["code"].AsString()) + c.tail) << c.option;
    }
}

TEST_F(ItemBodyTest, LockToggleSwapsItsFacesAndPlaysTheSound)
{
    EXPECT_FALSE(body->mLock);
    // Discards sounds counted before the taps, so that the final count of 2 belongs to the two
    // taps alone.
    TakeButtonSounds();
    ASSERT_TRUE(platform::ui::Tap(body->btnLock));
    EXPECT_TRUE(body->mLock);
    EXPECT_TRUE(Shown(body->objSheildOn));
    EXPECT_FALSE(Shown(body->objSheildOff));
    ASSERT_TRUE(platform::ui::Tap(body->btnLock));
    EXPECT_FALSE(body->mLock);
    EXPECT_TRUE(Shown(body->objSheildOff));
    EXPECT_EQ(TakeButtonSounds(), 2);
}

// ---- The enchant preview ----

class EnchantPreviewTest : public ItemDetailTest {
protected:
    // Gives null when no dialog was made or it lacks the component, so callers assert on the
    // result before reading its labels.
    ModalEnchantItem* Open(const char* record)
    {
        platform::GameObject* dialog = popup->AddModalEnchantItemInfo(&screen->transform(), Parse(record));
        return dialog ? dialog->GetComponent<ModalEnchantItem>() : nullptr;
    }
};

// The left side is the item as it is, the right side the same record at +1. With the row's effect
// of 1.1 the right side is 60 * 1.01 * 1.1 = 66.66 and 90 * 1.01 * 1.1 = 99.99, both cut, hence
// 66~99.
TEST_F(EnchantPreviewTest, RightSideIsOneEnchantHigher)
{
    ModalEnchantItem* preview = Open(R"({"code":500004,"grade":2,"group":111,"level":1,"enchant":0,"minPDMG":60,"maxPDMG":90})");
    ASSERT_NE(preview, nullptr);
    EXPECT_FALSE(Shown(preview->mItem->objEnchant));
    EXPECT_EQ(preview->mItem2->txtEnchant->text(), "+1");
    EXPECT_EQ(preview->txtAbility->text(), "60~90");
    EXPECT_EQ(preview->txtAbility2->text(), "66~99");
    EXPECT_EQ(preview->txtItemLv->text(), "Lv.1/20");
    EXPECT_EQ(preview->txtItemLv2->text(), "Lv.1/20") << "the level does not change with an enchant";
    EXPECT_EQ(preview->txtJob->text(), Term("job_fighter"));
}

// Neither 8 nor 9 has a row, so both sides use a factor of 1 for the enchant and show the same
// value, though the right label still counts up to +9.
TEST_F(EnchantPreviewTest, WithoutRowsBothSidesMatchAndTheTopLevelReadsTheRowAbove)
{
    ModalEnchantItem* preview = Open(R"({"code":500004,"grade":2,"group":111,"level":1,"enchant":8,"minPDMG":60,"maxPDMG":90})");
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->txtAbility->text(), preview->txtAbility2->text());
    EXPECT_EQ(preview->mItem2->txtEnchant->text(), "+9");

    // The right side of a +20 item reads row 21 instead of stopping at 20. At level 7 the left is
    // 60 * 1.07 = 64.2 and 90 * 1.07 = 96.3; doubled, 128.4 and 192.6 are cut to 128~192.
    SetEnchantRow(21, 2.0);
    ModalEnchantItem* top = Open(R"({"code":500004,"grade":2,"group":111,"level":7,"enchant":20,"minPDMG":60,"maxPDMG":90})");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->txtAbility->text(), "64~96");
    EXPECT_EQ(top->txtAbility2->text(), "128~192");
}

// The ring's record has no damage or defence, so there is no main value to write and the ability
// labels keep what the template holds.
TEST_F(EnchantPreviewTest, RingKeepsTheTemplateTextsAndNamesItsPart)
{
    // A copy that is never given an item supplies those untouched texts, so the case does not
    // depend on what the template says.
    auto prefab = PrefabLoader::GetPrefab("ModalEnchantItem");
    ModalEnchantItem* fresh = prefab->InstantiateAs<ModalEnchantItem>(&screen->transform());
    const std::string value = fresh->txtAbility->text();
    const std::string type = fresh->txtAbilityType->text();
    ModalEnchantItem* preview = Open(R"({"code":500005,"grade":1,"group":330,"level":3,"enchant":1})");
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->txtAbility->text(), value);
    EXPECT_EQ(preview->txtAbilityType2->text(), type);
    EXPECT_EQ(preview->txtParts->text(), Term("item_ring"));
    EXPECT_EQ(preview->txtParts2->text(), Term("item_ring"));
    EXPECT_FALSE(Shown(preview->imgJob)) << "any class: no badge";
    EXPECT_EQ(preview->txtJob->text(), Term("job_all"));
}

} // namespace
} // namespace velmora
