/*
 * Checks the info rows of the battle screen, each built from its real prefab, and the two lists
 * that hold them. SetGuage writes the health text at once but slides the bar over half a second,
 * so the gauge tests advance time by fixed frames between a call and its check. Two widths matter
 * there: the one drawn on screen and mCurWidth, which changes only when a slide has finished.
 * Other tests feed hero and monster entries as JSON and read back the texts, pictures and icon
 * slots.
 */
#include "battle/wgBattleHeroInfoList.h"
#include "battle/wgBattleInfoListNode.h"
#include "battle/wgBattleMonsterInfoList.h"
#include "foundation/PopupFixture.h"
#include "foundation/PrefabLoader.h"
#include "foundation/ScriptManager.h"
#include "heroes/ObjHero.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/SkeletonGraphic.h"
#include "platform/SpriteAtlas.h"
#include "platform/Template.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

using Effect = Common::BATTLE_EFFECT;

class wgBattleInfoListNodeTest : public testing::PopupFixture {
protected:
    // Puts the row under the fixture's screen. A missing prefab is reported with EXPECT, since
    // ASSERT works only in functions that return void; the caller gets null and has to stop by
    // itself.
    wgBattleInfoListNode* MakeRow(std::string_view name = "wgMonsterInfoListNode")
    {
        auto prefab = PrefabLoader::GetPrefab(name);
        EXPECT_NE(prefab, nullptr);
        return prefab ? prefab->InstantiateAs<wgBattleInfoListNode>(&screen->transform()) : nullptr;
    }
    static platform::Json Parse(std::string_view text) { return platform::Json::Parse(text).value; }
    // The width drawn at this moment. During a slide it differs from mCurWidth, which still holds
    // the last completed width.
    static float Width(const wgBattleInfoListNode& row) { return row.imgFitness.Get()->transform().size().x; }
    static std::string GaugeSprite(const wgBattleInfoListNode& row)
    {
        // The image may have no sprite; an empty name then stands for it.
        const platform::Sprite* sprite = row.imgFitness.Get()->sprite();
        return sprite ? sprite->name : "";
    }
    static std::string Shown(const platform::Ref<platform::Text>& text) { return text.Get()->text(); }
    // Frames of a sixteenth of a second: four of them are exactly a quarter.
    static void Sixteenths(int count) { Frames(count, 1.0 / 16); }
    // Frames of a twentieth of a second.
    static void Twentieths(int count) { Frames(count, 0.05); }
};

TEST_F(wgBattleInfoListNodeTest, HitSlidesTheGaugeDownThroughItsSprites)
{
    wgBattleInfoListNode* row = MakeRow();
    ASSERT_NE(row, nullptr);
    const float full = row->mWidth;
    ASSERT_GT(full, 0);
    EXPECT_EQ(row->mCurWidth, full);

    row->SetGuage(150, 1000);
    EXPECT_EQ(Shown(row->txtHp), "150/1,000") << "the text changes at once";
    // The first sprite is read before any frame has passed, so the list starts with the one the
    // slide begins on.
    std::vector<std::string> sprites { GaugeSprite(*row) };
    for (int i = 0; i < 10; ++i) {
        Sixteenths(1);
        // Four sixteenths make 0.25 s, half of the slide. From full to 0.15 the bar loses 0.85 of
        // its width, so by now it has lost 0.425 and shows 0.575.
        if (i == 3) {
            EXPECT_NEAR(Width(*row), full - 0.5f * 0.85f * full, 0.5f) << "half way at 0.25 s";
        }
        // Only changes are kept, so the list gives the order of the sprites and not how many
        // frames each one lasted.
        if (GaugeSprite(*row) != sprites.back())
            sprites.push_back(GaugeSprite(*row));
    }
    EXPECT_EQ(sprites, (std::vector<std::string> { "fitness gauge 02", "fitness gauge 03", "fitness gauge 01" }));
    // Ten frames make 0.625 s, past the end of the slide, so the drawn width and mCurWidth agree
    // again.
    EXPECT_NEAR(Width(*row), 0.15f * full, 0.5f);
    EXPECT_NEAR(row->mCurWidth, 0.15f * full, 0.5f);
}

// A health value and its maximum, with the share of the bar and the text they must end on.
struct EndCase {
    const char* name;
    float cur;
    float max;
    float fraction; // of the full width at the end
    const char* text;
};
// Lets GoogleTest name the case in its messages rather than print raw bytes.
void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class wgBattleInfoListNodeEndTest : public wgBattleInfoListNodeTest, public ::testing::WithParamInterface<EndCase> { };

TEST_P(wgBattleInfoListNodeEndTest, GaugeEndsOnItsTarget)
{
    const EndCase& c = GetParam();
    wgBattleInfoListNode* row = MakeRow();
    ASSERT_NE(row, nullptr);
    // The bar is first brought to rest at 0.37, away from both ends, so that filling and emptying
    // it are real slides. Twelve twentieths make 0.6 s, enough to finish one.
    row->SetGuage(0.37f);
    Twentieths(12);
    row->SetGuage(c.cur, c.max);
    Twentieths(12);
    // EXPECT_EQ is meant here: the end of a slide must set the target width itself, since summed
    // frame times seldom hit the end precisely.
    EXPECT_EQ(Width(*row), c.fraction * row->mWidth) << "exactly, not the last frame's width";
    EXPECT_EQ(row->mCurWidth, c.fraction * row->mWidth);
    EXPECT_EQ(Shown(row->txtHp), c.text);
}

// The share is held between 0 and 1 while the text stays as given: 3000 of 2400 would be 1.25 but
// fills the bar just once. A maximum of 0 must give an empty bar and not a division by zero.
INSTANTIATE_TEST_SUITE_P(Ends, wgBattleInfoListNodeEndTest,
    ::testing::Values(EndCase { "KilledOutright", 0, 2400, 0, "0/2,400" },
        EndCase { "FullHeal", 2400, 2400, 1, "2,400/2,400" },
        EndCase { "OverHealIsFull", 3000, 2400, 1, "3,000/2,400" },
        EndCase { "NoMaximumIsEmpty", 5, 0, 0, "5/0" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(wgBattleInfoListNodeTest, InterruptedRunLeavesTheNextStartingFromTheLastCompletedWidth)
{
    wgBattleInfoListNode* row = MakeRow();
    ASSERT_NE(row, nullptr);
    const float full = row->mWidth;
    row->SetGuage(0.5f);
    // Four twentieths make 0.2 s of the 0.5 s slide. The bar shows about 0.8 of its width while
    // mCurWidth is still full.
    Twentieths(4);
    EXPECT_LT(Width(*row), full);
    row->SetGuage(0.2f);
    // Starting a new slide drops the unfinished one, so the bar jumps back up before it runs down
    // to 0.2.
    EXPECT_EQ(Width(*row), full) << "the new run starts from the full width, not the one shown";
    Sixteenths(8);
    EXPECT_NEAR(Width(*row), 0.2f * full, 0.5f);
}

TEST_F(wgBattleInfoListNodeTest, IconsFillTheLowestFreeSlot)
{
    wgBattleInfoListNode* row = MakeRow();
    ASSERT_NE(row, nullptr);
    // Clears the slots first, so that the indexes handed out below start at 0.
    row->InitEffectIcon();
    const int slots = static_cast<int>(row->imgEffectIcon.size());
    ASSERT_GE(slots, 2);
    // The same effect may be added again and again; each call takes a slot of its own and returns
    // its index.
    for (int i = 0; i < slots; ++i)
        EXPECT_EQ(row->AddEffectIcon(Effect::poison), i);
    EXPECT_EQ(row->AddEffectIcon(Effect::stun), -1) << "a full row shows no further icon";
    // -1 is also what AddEffectIcon returns for a full row, so a caller may hand that result back
    // without disturbing the icons.
    for (int outside : { -1, slots, 99 })
        row->RemoveEffectIcon(outside);
    for (const auto& icon : row->imgEffectIcon)
        EXPECT_TRUE(icon.Get()->gameObject().activeSelf()) << "an index outside the row removes nothing";

    // With only slot 1 free, the next icon has to go there. Icons are not moved together, so an
    // index stays valid until its own icon is removed.
    row->RemoveEffectIcon(1);
    EXPECT_EQ(row->AddEffectIcon(Effect::taunt), 1);
    EXPECT_EQ(row->imgEffectIcon[1].Get()->sprite()->name, "icon_cc_taunt");
    // Clearing the row frees every slot at once, and numbering begins at 0 again.
    row->InitEffectIcon();
    EXPECT_EQ(row->AddEffectIcon(Effect::confuse), 0);
    EXPECT_EQ(row->imgEffectIcon[0].Get()->sprite()->name, "icon_cc_confusion");
}

TEST_F(wgBattleInfoListNodeTest, HeroRowShowsThePartyEntry)
{
    wgBattleInfoListNode* row = MakeRow("wgHeroInfoListNode");
    ASSERT_NE(row, nullptr);
    // Ability "1" supplies both the current and the maximum health, so a new row starts with a
    // full bar.
    row->SetHeroInfo(Parse(R"({"classCode": 210, "level": 24, "name": "<b>Aldric</b>", "abilities": {"1": 14800}, "equippedGears": []})"));
    EXPECT_EQ(row->imgBack.Get()->sprite()->name, "frame 03");
    EXPECT_EQ(row->imgClass.Get()->sprite()->name, "icon_job_archmage");
    EXPECT_EQ(Shown(row->txtLv), "24");
    EXPECT_EQ(Shown(row->txtName), "<b>Aldric</b>");
    EXPECT_FALSE(row->txtName.Get()->richText()) << "a player's name is never read as markup";
    EXPECT_EQ(Shown(row->txtHp), "14,800/14,800");

    // The figure and its skeleton data are asserted before use; a null one would crash the test
    // program instead of failing this test.
    ASSERT_NE(row->mHero.Get(), nullptr);
    const platform::SkeletonGraphic* figure = row->mHero.Get()->skeletonGraphic.Get();
    ASSERT_NE(figure->skeletonData(), nullptr);
    EXPECT_EQ(figure->skeletonData()->name, "mage");
    EXPECT_EQ(figure->material(), nullptr) << "the row keeps its template's material";
    EXPECT_TRUE(figure->paused()) << "the row shows a still picture";
}

TEST_F(wgBattleInfoListNodeTest, MonsterRowShowsItsPortraitNameAndColouredLevel)
{
    wgBattleInfoListNode* row = MakeRow();
    ASSERT_NE(row, nullptr);
    // The entry carries the monster's code, which leads to portrait and name, and an info object
    // with its level. Unlike a player's name, the level text does contain colour markup.
    row->SetMonsterInfo(Parse(R"({"code": 700001, "info": {"code": 700001, "level": 18}})"));
    ASSERT_NE(row->imgProfile.Get()->sprite(), nullptr);
    EXPECT_EQ(row->imgProfile.Get()->sprite()->name, "700001");
    EXPECT_EQ(Shown(row->txtName), "Bog Lurker");
    EXPECT_EQ(Shown(row->txtLv), "<color=#FFDE00>Lv.</color>18");
}

// A monster without a name term would show "monster_" and its code on its row.
TEST_F(wgBattleInfoListNodeTest, EveryMonsterOfTheTableIsNamedInEveryLanguage)
{
    wgBattleInfoListNode* row = MakeRow();
    ASSERT_NE(row, nullptr);
    const platform::Json monsters = ScriptManager::Instance()->mData["monster"];
    // An empty table would let the loops below pass without checking anything.
    ASSERT_GT(monsters.Size(), 0u);
    const char* languages[][2] = { { "English", "en" }, { "Simplified", "zh-CN" }, { "Korean", "ko" } };
    for (const auto& language : languages) {
        platform::Localization::SetLanguage(language[0], language[1]);
        // The capture lives for one pass of the loop, so a missing term is reported under the
        // language it belongs to.
        platform::LogCapture log;
        for (const auto& [code, monster] : monsters.Members()) {
            // Builds the same shape a battle entry has, the code outside and again within info,
            // because SetMonsterInfo reads that shape and not a row of the table.
            platform::Json info = platform::Json::Object();
            info.Set("code", platform::Json(monster["code"].AsInt()));
            info.Set("level", platform::Json(1));
            platform::Json entry = platform::Json::Object();
            entry.Set("code", info["code"]);
            entry.Set("info", info);
            row->SetMonsterInfo(entry);
            EXPECT_NE(Shown(row->txtName), "monster_" + code) << language[1];
        }
        EXPECT_FALSE(log.Contains("no \"monster_")) << language[1];
    }
    // The language is global and would otherwise stay Korean for the tests that run after this
    // one.
    platform::Localization::Reset();
}

TEST_F(wgBattleInfoListNodeTest, MonsterListShowsARowPerMonster)
{
    // The four rows are there as soon as the component is added; SetMonsterInfo only fills them
    // and hides those left over.
    auto* list = platform::GameObject::Create("MonsterList")->AddComponent<wgBattleMonsterInfoList>();
    ASSERT_EQ(list->lstMonsterInfo.size(), 4u);
    list->SetMonsterInfo(Parse(R"([{"code": 700001, "info": {"level": 3}}, {"code": 700002, "info": {"level": 4}}])"));
    const bool shown[] = { true, true, false, false };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(list->GetMonsterInfoNode(i)->gameObject().activeSelf(), shown[i]) << "row " << i;
    EXPECT_EQ(Shown(list->GetMonsterInfoNode(1)->txtLv), "<color=#FFDE00>Lv.</color>4");
    // One past the end and a negative index both give null, so callers can ask for any index but
    // must check the result.
    EXPECT_EQ(list->GetMonsterInfoNode(4), nullptr);
    EXPECT_EQ(list->GetMonsterInfoNode(-1), nullptr);
}

TEST_F(wgBattleInfoListNodeTest, HeroListAddsRowsInPartyOrder)
{
    auto* list = platform::GameObject::Create("HeroList")->AddComponent<wgBattleHeroInfoList>();
    // Hero rows, unlike monster rows, are made one by one: each call appends a row, so the order
    // of the calls decides the index.
    for (const char* name : { "Aldric", "Brann", "Cyra" })
        list->AddHeroInfoNode(Parse(std::string(R"({"classCode": 100, "level": 1, "abilities": {"1": 10}, "name": ")") + name + "\"}"));
    ASSERT_EQ(list->lstHeroInfoNode.size(), 3u);
    EXPECT_EQ(Shown(list->GetHeroInfoNode(2)->txtName), "Cyra");
    // Comparing addresses shows that the row hangs directly under the list object and not
    // somewhere deeper.
    EXPECT_EQ(&list->GetHeroInfoNode(0)->transform().parent()->gameObject(), &list->gameObject());
    EXPECT_EQ(list->GetHeroInfoNode(3), nullptr);
}

} // namespace
} // namespace velmora
