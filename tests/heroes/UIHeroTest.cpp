/*
 * Checks the hero page with its three tabs, the paper doll, and the dialogs for equipping and
 * training skills. A test puts a hero and a skill list into the store as JSON, opens a tab or a
 * dialog, and then reads the widgets and the requests waiting in the queue. Replies are played by
 * hand through Answer, after which the page must redraw from the store or from the reply. The
 * server clock stands still, so remaining times and prices come out exact. Earlier requests stay
 * in the queue, so several tests compare counts taken before and after a step.
 */
#include "ItemsFixture.h"

#include "foundation/ModalInfo.h"
#include "foundation/ModalYesNo.h"
#include "foundation/TutorialManager.h"
#include "heroes/ModalEquipItem.h"
#include "heroes/ModalGradeBooster.h"
#include "heroes/ModalSkillEquip.h"
#include "heroes/ModalSkillTrain.h"
#include "heroes/UIHero.h"
#include "heroes/wgEquipmentInSlot.h"
#include "heroes/wgHeroEquips.h"
#include "heroes/wgHeroStat.h"
#include "heroes/wgSkill.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Slider.h"
#include "platform/TempFolder.h"
#include "platform/Time.h"
#include "platform/Ui.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {
namespace {

using platform::GameObject;
using platform::Json;

// The paths the page listens to while it is shown.
constexpr std::string_view kPagePaths[] = {
    "/hero/equip", "/hero/unequip", "/hero/unequipPet", "/item/levelup", "/hero/ability", "/hero/getSkillList",
    "/hero/skill/getTraining", "/hero/skill/train", "/hero/skill/equip", "/hero/skill/unequip",
};

// The hero page on its own template, its hero a level-12 fighter with gear, a pet, two
// equipped skills and abilities; the server's clock is the device's.
class HeroPageTest : public testing::ItemsFixture {
protected:
    // The store is filled before the page is made, and the held clock is installed before the
    // server time is set, so that time is measured against mClock and not against the running
    // clock.
    void SetUp() override
    {
        ItemsFixture::SetUp();
        platform::PlayerPrefs::SetFile(mPrefs.Path() / "prefs.json");
        // The tests read these figures back: ability 1 is the hit points, 7 and 6 are the lower
        // and upper end of the physical attack, and 14 is the critical value whose fraction gets
        // dropped. The first number of gradeBonus is the percentage on the doll. Slot 8 holds the
        // one worn item, and the other gear cells stay empty.
        store->UserInfo.Set("hero", Parse(R"({"name":"<b>Aria</b>","level":12,"exp":0,"classCode":100,
            "abilities":{"1":14800,"6":1500,"7":1200,"14":1.7},
            "equippedGears":[{"slot":8,"item":{"_id":"ring","code":500005,"group":330,"level":4,"equipState":1}}],
            "equippedPets":[],
            "equippedSkills":[{"skillCode":1101,"level":2},{"skillCode":1002,"level":1}],
            "gradeBonus":[12.34,[3,1,2],[40,30,20,10,5,4]]})"));
        // Two trained skills and two at level 0, in the order in which the lists draw them.
        store->SkillList = Parse(R"([{"code":1101,"level":2,"status":1},{"code":1002,"level":1,"status":1},
            {"code":1102,"level":0,"status":3},{"code":1201,"level":0,"status":0}])");
        DataManager::SetMonotonicClock([this] { return mClock; });
        ASSERT_TRUE(store->InitDBTime(Stamp(0)));
        page = Make<UIHero>("wgHero");
        ASSERT_NE(page, nullptr);
        Frames(1);
    }
    // The clock function captures this fixture and must be dropped before the fixture goes. The
    // preferences let go of their file because its folder is deleted together with the fixture.
    void TearDown() override
    {
        platform::PlayerPrefs::SetFile({});
        DataManager::SetMonotonicClock(nullptr);
        ItemsFixture::TearDown();
    }

    // The server's clock at the start (its clock stands still until the test moves it) plus
    // some seconds, as the server writes dates.
    static std::string Stamp(int64_t seconds)
    {
        const std::time_t t = 1767225600 + seconds; // 2026-01-01T00:00:00Z
        std::tm tm {};
        gmtime_r(&t, &tm);
        // The text takes 24 characters and a terminator, so 32 is enough. The milliseconds are a
        // fixed "000", and a negative offset works too: Stamp(-10) is 2025-12-31T23:59:50.000Z.
        char text[32];
        std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S.000Z", &tm);
        return text;
    }
    // A training task as the server describes it. The end is given relative to the held clock, so
    // Task(1800, 3600) is half done and a negative secondsLeft means it is already over. The id
    // becomes part of the path when the task is completed or cancelled.
    static Json Task(int64_t secondsLeft, int64_t total, std::string id = "t1")
    {
        Json task = Json::Object();
        task.Set("_id", id);
        task.Set("params", Parse(R"({"skillCode":1101})"));
        task.Set("expectedEnded", Stamp(secondsLeft));
        task.Set("time", total);
        return task;
    }
    // Activation and the tab both queue requests that nobody answers here. Their loading overlay
    // is taken away, as it would catch the taps that follow.
    void Open(int tab)
    {
        page->OnActivate();
        page->OnClickTab(tab);
        CloseAnyLoading();
    }
    // A missing label gives a text that matches no expectation, so the check fails without a
    // crash.
    static std::string Text(const platform::Ref<platform::Text>& ref) { return ref ? ref->text() : "<none>"; }
    // Counts all listeners on a path, those of the store among them, so the numbers mean something
    // only against an earlier call.
    static std::vector<size_t> Listeners()
    {
        std::vector<size_t> counts;
        for (std::string_view path : kPagePaths)
            counts.push_back(EventManager::ListenerCount(path));
        return counts;
    }

    UIHero* page = nullptr;
    velmora::tests::TempFolder mPrefs;
    // Stands at zero; the clock function reads it through the fixture, so a changed value takes
    // effect at once.
    std::chrono::steady_clock::time_point mClock {};
};

// ---- The page ----

TEST_F(HeroPageTest, TwoActivationsLeaveOneListenerPerEventAndLeavingDropsThem)
{
    // Taken before the first activation, because other objects may be listening on the same paths.
    const std::vector<size_t> before = Listeners();
    page->OnActivate();
    page->OnActivate(); // the lobby again after a run, without a deactivation
    const std::vector<size_t> after = Listeners();
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(after[i], before[i] + 1) << kPagePaths[i];
    EXPECT_EQ(Queued("/hero/ability").size(), 2u) << "each activation asks for the abilities";
    page->OnDeactivate();
    // Equal to the starting counts, so leaving removes the page's listeners and nobody else's.
    EXPECT_EQ(Listeners(), before);
    EXPECT_FALSE(page->mActivation);
}

TEST_F(HeroPageTest, TabsAskForTheirDataAndTheOpenTabAgainIsSilent)
{
    page->OnActivate();
    CloseAnyLoading();
    // Clears the sounds counted so far, so the next call reports just those of the tap below.
    TakeButtonSounds();
    const size_t queued = QueuedPaths().size();
    // Tab 0 is already open after activation, so this tap must neither click nor send anything.
    ASSERT_TRUE(platform::ui::Tap(page->btnTabs[0]));
    EXPECT_EQ(TakeButtonSounds(), 0);
    EXPECT_EQ(QueuedPaths().size(), queued);

    ASSERT_TRUE(platform::ui::Tap(page->btnTabs[2]));
    EXPECT_EQ(TakeButtonSounds(), 1);
    std::vector<std::string> sent = QueuedPaths();
    // Cuts off what was queued before the tap and leaves the two requests of the training tab, in
    // the order sent.
    sent.erase(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(queued));
    EXPECT_EQ(sent, (std::vector<std::string> { "/hero/skill/getTraining", "/hero/getSkillList" }));
    EXPECT_TRUE(Shown(page->goPanels[2]));
    EXPECT_FALSE(Shown(page->goPanels[0]));
    EXPECT_TRUE(Shown(page->goTabOn[2]));
    EXPECT_TRUE(Shown(page->goTabOff[0]));

    // Called directly, so the loading overlay of the tab before cannot get in the way.
    page->OnClickTab(1);
    EXPECT_EQ(QueuedPaths().back(), "/hero/getSkillList");
    page->OnClickTab(0);
    EXPECT_EQ(QueuedPaths().back(), "/hero/ability");
}

TEST_F(HeroPageTest, AbilityTabShowsTheStoredHero)
{
    // No answer has arrived yet, so what follows was drawn from the store alone.
    page->OnActivate();
    wgHeroEquips& doll = *page->abilityInfo.heroEquips;
    EXPECT_FALSE(doll.mChangeEquip) << "the hero page shows worn items for information only";
    EXPECT_EQ(Text(doll.txtHeroName), "<b>Aria</b>");
    EXPECT_FALSE(doll.txtHeroName->richText()) << "a player's name is shown as typed";
    EXPECT_EQ(Text(doll.txtHP), "14,800");
    EXPECT_EQ(Text(doll.txtLevel), "12");
    EXPECT_EQ(Text(doll.txtGradeBooster), "12.3%");
    EXPECT_EQ(doll.barHP->value(), 1.0f);
    EXPECT_EQ(doll.equipmentSlots[8]->GetItemInfo()["_id"].AsString(), "ring");

    ASSERT_EQ(page->abilityInfo.heroStats.size(), 12u) << "PATK to BLK";
    EXPECT_EQ(page->abilityInfo.heroStats[0]->statType, Common::HERO_STAT_TYPE::PATK);
    // Ability 7 comes first and ability 6 second, with thousands separated. The magic line further
    // down has no entries in the store and shows zeros.
    EXPECT_EQ(Text(page->abilityInfo.heroStats[0]->txtStatValue), "1,200 ~ 1,500");
    EXPECT_EQ(Text(page->abilityInfo.heroStats[0]->txtStatName), platform::Localization::Get("P.ATK"));
    EXPECT_EQ(page->abilityInfo.heroStats[11]->statType, Common::HERO_STAT_TYPE::BLK);
    EXPECT_EQ(Text(page->abilityInfo.heroStats[10]->txtStatValue), "1") << "CRI 1.7 loses its fraction";
    EXPECT_EQ(Text(page->abilityInfo.heroStats[1]->txtStatValue), "0 ~ 0");
}

TEST_F(HeroPageTest, AWornItemOpensForInformationOnlyAndAnEmptyCellOpensNothing)
{
    page->OnActivate();
    CloseAnyLoading();
    wgHeroEquips& doll = *page->abilityInfo.heroEquips;
    // The worn ring is in slot 8, so cell 0 is empty and its tap must open no dialog.
    ASSERT_TRUE(platform::ui::Tap(&doll.equipmentSlots[0]->gameObject()));
    EXPECT_EQ(popup->ModalCount(), 0);
    ASSERT_TRUE(platform::ui::Tap(&doll.equipmentSlots[8]->gameObject()));
    Frames(1);
    auto* opened = platform::FindObjectOfType<ModalEquipItem>();
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(Shown(opened->objBtnOK));
    // With no way to change the gear from this page, the dialog offers just its OK button.
    EXPECT_FALSE(Shown(opened->objBtnUnequip));
}

TEST_F(HeroPageTest, GearAndAbilityAnswersRedrawFromTheStore)
{
    page->OnActivate();
    // The new value is put into the store by hand and the answer carries no figures, so 15,000 can
    // only come from a redraw out of the store.
    store->UserInfo["hero"]["abilities"].Set("1", 15000);
    Answer("/hero/ability", Parse(R"({"result":false})"));
    EXPECT_EQ(Text(page->abilityInfo.heroEquips->txtHP), "15,000") << "the listener redraws whatever the answer says";
}

// ---- The paper doll ----

struct ExperienceCase {
    const char* name;
    int level;
    int64_t exp; // beyond the level's own threshold
    bool toNext; // exp reaches the next level's threshold exactly
    // Either the literal text or one of the words "span", "short" and "zero". The test replaces
    // those with numbers, because the span depends on the experience table.
    const char* text;
};

class PaperDollExperience : public HeroPageTest, public ::testing::WithParamInterface<ExperienceCase> { };

TEST_P(PaperDollExperience, ShowsTheSpanOrMax)
{
    const ExperienceCase& c = GetParam();
    ScriptManager& tables = *ScriptManager::Instance();
    // The bar shows progress within a level: low is where the level starts and span is the
    // distance to the next one.
    const int64_t low = tables.GetExpForLevel(c.level);
    const int64_t span = tables.GetExpForLevel(c.level + 1) - low;
    ASSERT_GT(span, 0) << "the sample table holds the rows up to level 66";
    Json hero = store->UserInfo["hero"].Clone();
    hero.Set("level", c.level);
    // With toNext the hero stands exactly on the next threshold. A negative exp counts back from
    // there, so -1 gives low + span - 1, and 0 gives the level's own threshold.
    hero.Set("exp", low + (c.toNext ? span : c.exp < 0 ? span + c.exp : c.exp));
    wgHeroEquips& doll = *page->abilityInfo.heroEquips;
    doll.SetHeroInfo(hero, false);
    // "span" becomes span/span and "short" becomes (span - 1)/span. "MAX" and "zero" pass through,
    // and "zero" is turned into 0/span in the comparison below.
    const std::string expected = std::string(c.text) == "span" ? std::to_string(span) + "/" + std::to_string(span)
        : std::string(c.text) == "short"                        ? std::to_string(span - 1) + "/" + std::to_string(span)
                                                                : c.text;
    EXPECT_EQ(Text(doll.txtXP), expected == "zero" ? "0/" + std::to_string(span) : expected);
    if (expected == "zero") {
        EXPECT_EQ(doll.barXP->value(), 0.0f);
    }
}

// "MAX" needs both the top level of 65 and its full experience. A level-64 hero at the next
// threshold still shows numbers, and so does a level-65 hero one point short.
const ExperienceCase kExperience[] = {
    { "TopLevelAtTheNextThresholdIsMax", 65, 0, true, "MAX" },
    { "BelowTheTopAtTheNextThresholdShowsTheSpanTwice", 64, 0, true, "span" },
    { "TopLevelShortOfTheThresholdShowsTheNumbers", 65, -1, false, "short" },
    { "AtItsOwnThresholdShowsZero", 20, 0, false, "zero" },
};

INSTANTIATE_TEST_SUITE_P(HeroPage, PaperDollExperience, ::testing::ValuesIn(kExperience),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroPageTest, DollShowsTheLaterEntryOfASlotAndSkipsSlotsOutsideTheTen)
{
    // The second entry gives its slot as the string "9" and must still land in cell 9, over the
    // first. Slot 10 lies just past the last cell, where a missing range check might let it reach
    // the pet cell.
    Json hero = store->UserInfo["hero"].Clone();
    hero.Set("equippedGears", Parse(R"([{"slot":9,"item":{"_id":"first","code":500024,"group":330}},
        {"slot":"9","item":{"_id":"second","code":500025,"group":330}},
        {"slot":10,"item":{"_id":"stray","code":500024,"group":330}}])"));
    wgHeroEquips& doll = *page->abilityInfo.heroEquips;
    doll.SetHeroInfo(hero, true);
    EXPECT_EQ(doll.equipmentSlots[9]->GetItemInfo()["_id"].AsString(), "second");
    EXPECT_FALSE(doll.equipmentPetSlots->GetItemInfo()) << "slot 10 is no gear cell";
}

TEST_F(HeroPageTest, AMissingClassRowLeavesTheBarEmptyWithOneLogLine)
{
    Json hero = store->UserInfo["hero"].Clone();
    // The span of level 66 needs a row for level 67, and the sample table ends at 66.
    hero.Set("level", 66);
    // Started just before the call, so lines logged while the fixture was set up are not counted.
    platform::LogCapture log;
    page->abilityInfo.heroEquips->SetHeroInfo(hero, false);
    EXPECT_EQ(page->abilityInfo.heroEquips->barXP->value(), 0.0f);
    EXPECT_EQ(log.Count("no experience span"), 1);
}

TEST_F(HeroPageTest, AHeroWithoutGradeBonusKeepsTheShownFigure)
{
    // Activation draws 12.3% from the stored 12.34. The hero passed next has an empty list, which
    // must leave that text alone instead of clearing it.
    page->OnActivate();
    Json hero = store->UserInfo["hero"].Clone();
    hero.Set("gradeBonus", Json::Array());
    page->abilityInfo.heroEquips->SetHeroInfo(hero, false);
    EXPECT_EQ(Text(page->abilityInfo.heroEquips->txtGradeBooster), "12.3%");
}

TEST_F(HeroPageTest, TheDollShowsTheGradeBonusAsTheBonusDialogDoes)
{
    page->OnActivate();
    // 12.25, 1.15 and 0.05 sit at or next to the middle between two tenths, where two ways of
    // rounding would differ. Comparing with the dialog's own function keeps both places alike.
    for (double bonus : { 12.25, 1.15, 0.05, 7.0 }) {
        Json hero = store->UserInfo["hero"].Clone();
        Json figures = Json::Array();
        figures.Add(Json(bonus));
        hero.Set("gradeBonus", figures);
        page->abilityInfo.heroEquips->SetHeroInfo(hero, false);
        EXPECT_EQ(Text(page->abilityInfo.heroEquips->txtGradeBooster), ModalGradeBooster::PercentText(bonus)) << bonus;
    }
    // Fixes the direction as well: 12.25 is exact in binary, and rounding a tie to the even digit
    // would give 12.2.
    EXPECT_EQ(ModalGradeBooster::PercentText(12.25), "12.3%");
}

// ---- Skills ----

TEST_F(HeroPageTest, SkillsTabDrawsEquippedSkillsAndTrainedSkillsOnly)
{
    Open(1);
    // The list is drawn when the answer arrives, so the test has to play one.
    Answer("/hero/getSkillList", Json::Object().Set("result", true).Set("skills", store->SkillList));
    const auto& slots = page->skillInfo.equippedSkills;
    ASSERT_EQ(slots.size(), 6u);
    EXPECT_EQ(slots[0]->mSkillCode, 1101);
    EXPECT_EQ(slots[0]->mSkillLevel, 2);
    EXPECT_EQ(slots[1]->mSkillCode, 1002);
    EXPECT_EQ(slots[2]->mSkillCode, 0);
    // Slots are counted from 0, so at level 12 the first four are open and the last two locked.
    // Slot 3 is open but empty.
    EXPECT_TRUE(Shown(slots[3]->goInActive)) << "level 12 opens slot 3";
    EXPECT_TRUE(Shown(slots[4]->goLocked));
    EXPECT_FALSE(Shown(slots[3]->goLocked));
    // A redraw marks the old widgets as destroyed. They may still be among the children, so they
    // are skipped below.
    Frames(1);
    std::vector<int> codes;
    for (const auto& child : page->skillInfo.traSkillInventory->transform().children())
        if (!child->IsMarkedDestroyed())
            codes.push_back(child->GetComponent<wgSkill>()->mSkillCode);
    // The order is that of the stored list. The two entries at level 0 never get a code set, which
    // leaves 0.
    EXPECT_EQ(codes, (std::vector<int> { 1101, 1002, 0, 0 })) << "untrained skills keep the template's look";

    // An untrained skill's widget only clicks.
    GameObject* untrained = page->skillInfo.traSkillInventory->transform().children()[2].get();
    // The overlay must go before the tap, and the sound count is cleared so that the one click
    // found belongs to this tap.
    CloseAnyLoading();
    TakeButtonSounds();
    ASSERT_TRUE(platform::ui::Tap(untrained));
    EXPECT_EQ(TakeButtonSounds(), 1);
    EXPECT_EQ(popup->ModalCount(), 0);
}

struct EquipLimitCase {
    const char* name;
    int level;
    // How many skills the hero already has equipped before the tap.
    int equipped;
    // True when the request goes out, false when the dialog about the limit appears instead.
    bool sent;
};

class SkillEquipLimit : public HeroPageTest, public ::testing::WithParamInterface<EquipLimitCase> { };

TEST_P(SkillEquipLimit, RefusesAtTheLimitOfTheLevel)
{
    const EquipLimitCase& c = GetParam();
    Json equipped = Json::Array();
    // The filler codes start at 2000 so that none of them is the skill being equipped, 1102.
    for (int i = 0; i < c.equipped; ++i)
        equipped.Add(Json::Object().Set("skillCode", 2000 + i).Set("level", 1));
    store->UserInfo["hero"].Set("level", c.level);
    store->UserInfo["hero"].Set("equippedSkills", equipped);
    // Level 1 makes the skill a trained one that is not equipped yet, so the dialog offers the
    // equip button.
    store->SkillList = Parse(R"([{"code":1102,"level":1,"status":2}])");
    popup->AddModalSkillEquip(&screen->transform(), 1102);
    Frames(1);
    auto* dialog = platform::FindObjectOfType<ModalSkillEquip>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(Shown(dialog->goEquipButton));
    CloseAnyLoading();
    ASSERT_TRUE(platform::ui::Tap(dialog->goEquipButton));
    EXPECT_EQ(Queued("/hero/skill/equip").size(), c.sent ? 1u : 0u);
    auto* info = platform::FindObjectOfType<ModalInfo>();
    // Exactly one of the two happens: either a request is queued or the info dialog opens, never
    // both and never neither.
    EXPECT_EQ(info != nullptr, !c.sent);
    if (info)
        EXPECT_EQ(info->txtInfo->text(), platform::Localization::Get("max_equip_skills"));
}

// Level 9 allows three skills, so two leave room and three do not. At level 10 five skills still
// leave room for a sixth, and at level 40 six are the limit.
const EquipLimitCase kEquipLimits[] = {
    { "ThreeAtLevelNine", 9, 3, false },
    { "TwoAtLevelNine", 9, 2, true },
    { "FiveAtLevelTen", 10, 5, true },
    { "SixAtLevelForty", 40, 6, false },
};

INSTANTIATE_TEST_SUITE_P(HeroPage, SkillEquipLimit, ::testing::ValuesIn(kEquipLimits),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroPageTest, ASixthSkillIsDrawnOnItsLockedSlotAndSlotsOpenOnTheNextActivation)
{
    // The level is set before the page opens, because the locks are decided on activation. At
    // level 10 slot 3 is open and slot 5 is not, yet six skills are equipped.
    store->UserInfo["hero"].Set("level", 10);
    store->UserInfo["hero"].Set("equippedSkills", Parse(R"([{"skillCode":1101,"level":1},{"skillCode":1002,"level":1},
        {"skillCode":1102,"level":1},{"skillCode":1103,"level":1},{"skillCode":1201,"level":1},{"skillCode":1202,"level":1}])"));
    Open(1);
    Answer("/hero/getSkillList", Json::Object().Set("skills", store->SkillList));
    const auto& slots = page->skillInfo.equippedSkills;
    EXPECT_EQ(slots[5]->mSkillCode, 1202);
    EXPECT_TRUE(Shown(slots[5]->goLocked)) << "drawn under its lock";
    EXPECT_TRUE(Shown(slots[5]->goActive));
    EXPECT_FALSE(Shown(slots[3]->goLocked));

    // The level changes in the store alone. The ability answer redraws the page but leaves the
    // locks, and the second activation works them out again from level 40.
    store->UserInfo["hero"].Set("level", 40);
    Answer("/hero/ability", Json::Object().Set("result", true));
    EXPECT_TRUE(Shown(slots[5]->goLocked)) << "a level-up while shown unlocks nothing";
    page->OnActivate();
    EXPECT_FALSE(Shown(slots[4]->goLocked));
    EXPECT_FALSE(Shown(slots[5]->goLocked));
}

TEST_F(HeroPageTest, EquipDialogShowsTheRecordAndClosesOnAnyAnswer)
{
    // Skill 1101 is equipped at level 2 in the stored hero, so the dialog offers to unequip it and
    // hides the equip button.
    popup->AddModalSkillEquip(&screen->transform(), 1101);
    Frames(1);
    auto* dialog = platform::FindObjectOfType<ModalSkillEquip>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Text(dialog->txtSkillLevel), "Lv.2");
    EXPECT_TRUE(Shown(dialog->goUnEquipButton));
    EXPECT_FALSE(Shown(dialog->goEquipButton));
    EXPECT_TRUE(Shown(dialog->objActive));
    EXPECT_EQ(Text(dialog->txtTarget), platform::Localization::Get("skill_oneOfEnemy"));
    EXPECT_EQ(Text(dialog->mSkillAbility[0].txtTitle), platform::Localization::Get("ability_47"));
    // The answer is a refusal on purpose: the dialog closes whatever the result is. It is gone
    // from the scene after the following frame.
    Answer("/hero/skill/unequip", Json::Object().Set("result", false));
    Frames(1);
    EXPECT_EQ(platform::FindObjectOfType<ModalSkillEquip>(), nullptr);
    EXPECT_EQ(popup->ModalCount(), 0);
}

// Goes through three ways out in turn, and each must leave no dialog behind before the next one is
// opened. The empty training queue at the end shows that closing sent nothing.
TEST_F(HeroPageTest, SkillDialogsCloseOnTheBackKeyTheirCloseButtonAndOk)
{
    popup->AddModalSkillEquip(&screen->transform(), 1101);
    Frames(1);
    HoldBackKey(3);
    EXPECT_EQ(platform::FindObjectOfType<ModalSkillEquip>(), nullptr);
    EXPECT_EQ(popup->ModalCount(), 0);

    popup->AddModalSkillTrain(&screen->transform(), 1101, false);
    Frames(1);
    CloseAnyLoading();
    ASSERT_TRUE(platform::ui::Tap(platform::FindObjectOfType<ModalSkillTrain>()->btnClose));
    Frames(1);
    EXPECT_EQ(platform::FindObjectOfType<ModalSkillTrain>(), nullptr);

    popup->AddModalSkillTrain(&screen->transform(), 1101, true);
    Frames(1);
    ASSERT_TRUE(platform::ui::Tap(platform::FindObjectOfType<ModalSkillTrain>()->goOkButton));
    Frames(1);
    EXPECT_EQ(platform::FindObjectOfType<ModalSkillTrain>(), nullptr);
    EXPECT_EQ(popup->ModalCount(), 0);
    EXPECT_TRUE(Queued("/hero/skill/train").empty());
}

// ---- Training ----

TEST_F(HeroPageTest, FullyUnmetRequirementText)
{
    // Starts as true, so the false below must have been written by the call.
    bool met = true;
    // The arguments are the skill's class and level, then the hero's class and level. Class 100
    // does not fit 210 and level 12 is below 40, so both parts turn red, each in its own colour
    // tag.
    const std::string text = ModalSkillTrain::RequirementText(210, 40, 100, 12, met);
    EXPECT_FALSE(met);
    EXPECT_EQ(text, platform::Localization::Get("skill_requirements") + "<color=red>" + " " + Common::GetClassString(210) + "</color>"
            + " / " + "<color=red>" + "Lv." + "40" + "</color>");
}

struct ClassCase {
    const char* name;
    int skillClass;
    int heroClass;
    bool met;
};

class TrainingClassRequirement : public HeroPageTest, public ::testing::WithParamInterface<ClassCase> { };

TEST_P(TrainingClassRequirement, AdmitsTheClassOrItsLine)
{
    const ClassCase& c = GetParam();
    bool met = false;
    // A required level of 0 drops the level part, so the result rests on the class alone.
    const std::string text = ModalSkillTrain::RequirementText(c.skillClass, 0, c.heroClass, 1, met);
    EXPECT_EQ(met, c.met);
    EXPECT_EQ(text.find("<color=red>") != std::string::npos, !c.met);
    EXPECT_EQ(text.find(" / "), std::string::npos) << "no level part for level 0";
}

// Class 210 is a promotion of 200, and the rule works one way: a promoted hero may train the
// skills of the base class, but a base hero may not train those of the promotion. Class 100
// belongs to another line.
const ClassCase kClasses[] = {
    { "PromotedSkillForABaseHeroIsUnmet", 210, 200, false },
    { "BaseSkillForAPromotedHeroIsMet", 200, 210, true },
    { "OtherLineIsUnmet", 100, 210, false },
};

INSTANTIATE_TEST_SUITE_P(HeroPage, TrainingClassRequirement, ::testing::ValuesIn(kClasses),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroPageTest, UntrainedSkillShowsLevelZeroAndTheFirstRowsTimeAndPrice)
{
    // Replaces the stored level 2 with 0, so the time and price come from the first training row:
    // 60 seconds, which is a started half hour and costs one crystal.
    store->SkillList = Parse(R"([{"code":1101,"level":0,"status":3}])");
    popup->AddModalSkillTrain(&screen->transform(), 1101, false);
    Frames(1);
    auto* dialog = platform::FindObjectOfType<ModalSkillTrain>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Text(dialog->txtSkillLevelBefore), "Lv.0");
    EXPECT_EQ(Text(dialog->txtSkillLevelAfter), "") << "left as the template has it";
    EXPECT_EQ(Text(dialog->txtTime), Common::ConvertSecToTimeString(60));
    EXPECT_EQ(Text(dialog->txtCash), "1");
    EXPECT_TRUE(Shown(dialog->goTrainButton));
    EXPECT_FALSE(Shown(dialog->txtUntrained));
}

TEST_F(HeroPageTest, InformationOnlyDialogShowsOnlyOk)
{
    // The last argument opens the dialog for information only, which hides both training buttons
    // and the note about untrained skills.
    popup->AddModalSkillTrain(&screen->transform(), 1101, true);
    Frames(1);
    auto* dialog = platform::FindObjectOfType<ModalSkillTrain>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(Shown(dialog->goTrainButton));
    EXPECT_FALSE(Shown(dialog->goCompleteButton));
    EXPECT_FALSE(Shown(dialog->txtUntrained));
    EXPECT_TRUE(Shown(dialog->goOkButton));
}

TEST_F(HeroPageTest, TrainingDialogSendsOneRequestPerOpeningAndClosesOnItsAnswer)
{
    popup->AddModalSkillTrain(&screen->transform(), 1101, false);
    Frames(1);
    auto* dialog = platform::FindObjectOfType<ModalSkillTrain>();
    ASSERT_NE(dialog, nullptr);
    // This label writes "LV." in capitals, while the current level uses "Lv.".
    EXPECT_EQ(Text(dialog->txtSkillLevelAfter), "LV.3");
    EXPECT_NE(Text(dialog->mSkillAbility[0].txtValue).find("<color=red> -> </color>"), std::string::npos);
    CloseAnyLoading();
    ASSERT_TRUE(platform::ui::Tap(dialog->goTrainButton));
    // The overlay is removed between the taps so that the second one reaches the button. The
    // single request is then owed to the dialog's own guard and not to a covered button.
    CloseAnyLoading();
    ASSERT_TRUE(platform::ui::Tap(dialog->goTrainButton));
    ASSERT_EQ(Queued("/hero/skill/train").size(), 1u);
    // 1 is ordinary training, and the button that finishes at once sends 2.
    EXPECT_EQ(Queued("/hero/skill/train")[0]["trainType"].AsInt(), 1);
    Answer("/hero/skill/train", Json::Object().Set("result", false));
    Frames(1);
    EXPECT_EQ(platform::FindObjectOfType<ModalSkillTrain>(), nullptr);
}

TEST_F(HeroPageTest, PremiumTrainingComparesTheShownPriceWithTheCrystals)
{
    // Level 2 of 1101 to 3: 180 s, one crystal.
    store->UserInfo.Set("crystal", 0);
    // Opened while the player has no crystals. The price is compared with the store at the moment
    // of the press, so the same dialog can go ahead once a crystal has been added.
    popup->AddModalSkillTrain(&screen->transform(), 1101, false);
    Frames(1);
    auto* dialog = platform::FindObjectOfType<ModalSkillTrain>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Text(dialog->txtCash), "1");
    CloseAnyLoading();
    ASSERT_TRUE(platform::ui::Tap(dialog->goCompleteButton));
    EXPECT_TRUE(Queued("/hero/skill/train").empty());
    EXPECT_EQ(popup->ModalCount(), 2) << "the no-crystal question over the dialog";

    store->UserInfo.Set("crystal", 1);
    // Called directly because the question still covers the button. The refused press before it
    // must not have used up the dialog's one request.
    dialog->OnCompleteNow();
    ASSERT_EQ(Queued("/hero/skill/train").size(), 1u);
    EXPECT_EQ(Queued("/hero/skill/train")[0]["trainType"].AsInt(), 2);
    EXPECT_EQ(Queued("/hero/skill/train")[0]["skillCode"].AsInt(), 1101);
}

TEST_F(HeroPageTest, TrainingPanelFollowsTheTask)
{
    Open(2);
    EXPECT_TRUE(Shown(page->skillTrainingInfo.goNoneTraining));
    // 1800 of 3600 seconds are left, so the bar stands at one half and the price is one crystal,
    // for exactly one half hour.
    Answer("/hero/skill/getTraining", Json::Object().Set("result", true).Set("task", Task(1800, 3600)));
    EXPECT_TRUE(Shown(page->skillTrainingInfo.goTraining));
    EXPECT_FALSE(Shown(page->skillTrainingInfo.goNoneTraining));
    EXPECT_EQ(Text(page->skillTrainingInfo.skillLevel), "Lv.3") << "the next level of a level-2 skill";
    EXPECT_NEAR(page->skillTrainingInfo.barTime->value(), 0.5f, 0.01f);
    EXPECT_EQ(Text(page->skillTrainingInfo.txtCash), "1");

    // A total of 0 cannot be divided by, so the bar is shown full although 100 seconds remain.
    Answer("/hero/skill/getTraining", Json::Object().Set("result", true).Set("task", Task(100, 0)));
    EXPECT_EQ(page->skillTrainingInfo.barTime->value(), 1.0f) << "a task without a total time shows a full bar";
    // An answer without a task means that nothing is being trained, so the panel goes back to its
    // empty state and the stored task is cleared.
    Answer("/hero/skill/getTraining", Json::Object().Set("result", true));
    EXPECT_TRUE(Shown(page->skillTrainingInfo.goNoneTraining));
    EXPECT_FALSE(page->mTaskSkill);
}

struct RushPriceCase {
    int64_t seconds;
    const char* price;
};

class RushPrice : public HeroPageTest, public ::testing::WithParamInterface<RushPriceCase> { };

TEST_P(RushPrice, IsOneCrystalPerStartedHalfHour)
{
    Open(2);
    // Handed to the page directly, without an answer, to test the figures alone.
    page->RefreshTask(Task(GetParam().seconds, 3600));
    EXPECT_EQ(Text(page->skillTrainingInfo.txtCash), GetParam().price) << GetParam().seconds << " s";
    EXPECT_EQ(Text(page->skillTrainingInfo.txtTime), Common::ConvertSecToTimeString(GetParam().seconds));
}

// The price is the seconds divided by 1800, rounded up: 1 and 1800 both cost one crystal, 1801
// costs two, and a finished task costs nothing. No naming function is given, so the cases are
// numbered from 0.
INSTANTIATE_TEST_SUITE_P(HeroPage, RushPrice, ::testing::Values(RushPriceCase { 0, "0" }, RushPriceCase { 1, "1" },
    RushPriceCase { 1800, "1" }, RushPriceCase { 1801, "2" }));

TEST_F(HeroPageTest, AnExpiredTaskAsksOnceUntilTheAnswerOrFiveSeconds)
{
    Open(2);
    // The task ended ten seconds ago, so drawing it sends a new request at once. The count taken
    // next already includes that one.
    Answer("/hero/skill/getTraining", Json::Object().Set("result", true).Set("task", Task(-10, 60)));
    const size_t before = Queued("/hero/skill/getTraining").size();
    // Without a guard the page would ask again on each of these frames, as the task stays expired.
    Frames(120);
    EXPECT_EQ(Queued("/hero/skill/getTraining").size(), before) << "asked once, when the answer was drawn";
    EXPECT_EQ(Text(page->skillTrainingInfo.txtCash), "0");
    EXPECT_EQ(page->skillTrainingInfo.barTime->value(), 1.0f);

    Answer("/hero/skill/getTraining", Json::Object().Set("result", true).Set("task", Task(-10, 60)));
    EXPECT_EQ(Queued("/hero/skill/getTraining").size(), before + 1) << "an answer that still holds it asks again";
    // Moves the frame time by the waiting period and leaves the server clock alone, so the task is
    // no more expired than before and the new request comes from the timeout.
    platform::Time::Advance(UIHero::kExpiredRetrySeconds);
    Frames(1);
    EXPECT_EQ(Queued("/hero/skill/getTraining").size(), before + 2) << "and so do five seconds without an answer";
}

struct RushCase {
    const char* name;
    int crystal;
    int tutorial; // -1: no stored value
    bool sent;
};

class RushAllowed : public HeroPageTest, public ::testing::WithParamInterface<RushCase> { };

TEST_P(RushAllowed, NeedsCrystalsUnlessATutorialIsDue)
{
    const RushCase& c = GetParam();
    store->UserInfo.Set("crystal", c.crystal);
    // With -1 the key stays unset, which must not count as a tutorial in progress.
    if (c.tutorial >= 0)
        platform::PlayerPrefs::SetInt(TutorialManager::kPrefKey, c.tutorial);
    Open(2);
    // 3000 seconds reach into a second half hour, so the price is two crystals: a player with 2
    // can pay and one with 1 is one short.
    Answer("/hero/skill/getTraining", Json::Object().Set("result", true).Set("task", Task(3000, 3600)));
    page->OnClickSkillTrainingComplete();
    EXPECT_EQ(Queued("/task/t1/complete").size(), c.sent ? 1u : 0u);
    EXPECT_EQ(popup->ModalCount(), c.sent ? 0 : 1) << "the no-crystal question otherwise";
}

// The stored values 0 and 2 let the player rush without enough crystals; 3 and a missing value do
// not.
const RushCase kRushes[] = {
    { "EnoughCrystals", 2, -1, true },
    { "OneShort", 1, -1, false },
    { "OneShortInThePartyTutorial", 1, 0, true },
    { "OneShortInTheSkillTutorial", 1, 2, true },
    { "OneShortAfterTheTutorials", 1, 3, false },
};

INSTANTIATE_TEST_SUITE_P(HeroPage, RushAllowed, ::testing::ValuesIn(kRushes),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroPageTest, ADoubleRushTapSendsOneRequestAndTheAnswerEndsTheTraining)
{
    Open(2);
    Answer("/hero/skill/getTraining", Json::Object().Set("result", true).Set("task", Task(600, 3600)));
    ASSERT_TRUE(platform::ui::Tap(page->btnComplete));
    // Clears the way for the second tap, so it really reaches the button and the single request
    // shows that the page refuses to send twice.
    CloseAnyLoading();
    ASSERT_TRUE(platform::ui::Tap(page->btnComplete));
    EXPECT_EQ(Queued("/task/t1/complete").size(), 1u);
    const size_t lists = Queued("/hero/getSkillList").size();
    // Even a refused completion ends the training on the page and asks for the skill list again.
    // The listener for this task's path is removed afterwards, leaving the one of the store.
    Answer("/task/t1/complete", Json::Object().Set("result", false));
    EXPECT_FALSE(page->mTaskSkill);
    EXPECT_TRUE(Shown(page->skillTrainingInfo.goNoneTraining));
    EXPECT_EQ(Queued("/hero/getSkillList").size(), lists + 1);
    EXPECT_EQ(EventManager::ListenerCount("/task/t1/complete"), 1u) << "the store's own listener stays";
}

TEST_F(HeroPageTest, CancelAsksFirstAndSendsOncePerTask)
{
    Open(2);
    Answer("/hero/skill/getTraining", Json::Object().Set("result", true).Set("task", Task(600, 3600)));
    // The button opens a question and sends nothing yet. The two direct calls below stand for the
    // confirmation given twice, of which the first alone may send.
    ASSERT_TRUE(platform::ui::Tap(page->btnCancel));
    Frames(1);
    auto* question = platform::FindObjectOfType<ModalYesNo>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(Queued("/task/t1/cancel").size(), 0u);
    page->SkillTrainingCancel();
    page->SkillTrainingCancel();
    EXPECT_EQ(Queued("/task/t1/cancel").size(), 1u);
    Answer("/task/t1/cancel", Json::Object().Set("result", true));
    EXPECT_FALSE(page->mTaskSkill);
}

TEST_F(HeroPageTest, ATaskIdTheRequestWouldRefuseSubscribesNothing)
{
    Open(2);
    // The id would change the path it is put into, so no request can be made from it. The page
    // must then not subscribe either, or it would wait on a path that gets no answer.
    Answer("/hero/skill/getTraining", Json::Object().Set("result", true).Set("task", Task(600, 3600, "../x")));
    page->OnClickSkillTrainingComplete();
    page->SkillTrainingCancel();
    EXPECT_EQ(EventManager::ListenerCount("/task/../x/complete"), 0u);
    EXPECT_EQ(EventManager::ListenerCount("/task/../x/cancel"), 0u);
}

TEST_F(HeroPageTest, PremiumTrainingWithoutATaskEndsTheTrainingAndAsksForTheList)
{
    Open(2);
    Answer("/hero/skill/getTraining", Json::Object().Set("result", true).Set("task", Task(600, 3600)));
    // A refusal comes first and must leave the running task in place. The success after it carries
    // no task, which means that the skill was finished at once: the panel empties and the list is
    // asked for again.
    Answer("/hero/skill/train", Json::Object().Set("result", false));
    EXPECT_TRUE(page->mTaskSkill) << "a refusal changes nothing";
    const size_t lists = Queued("/hero/getSkillList").size();
    Answer("/hero/skill/train", Json::Object().Set("result", true));
    EXPECT_FALSE(page->mTaskSkill);
    EXPECT_EQ(Queued("/hero/getSkillList").size(), lists + 1);
}

TEST_F(HeroPageTest, TrainingTabListOpensTheDialogForInformationWhileATaskRuns)
{
    Open(2);
    // The list is drawn before the task arrives, so the state of the training has to be looked at
    // when the widget is tapped and not when it was made.
    Answer("/hero/getSkillList", Json::Object().Set("skills", store->SkillList));
    Answer("/hero/skill/getTraining", Json::Object().Set("result", true).Set("task", Task(600, 3600)));
    Frames(1);
    // The first widget belongs to the first entry of the stored list, skill 1101.
    GameObject* first = page->skillTrainingInfo.traSkillInventory->transform().children().front().get();
    ASSERT_TRUE(platform::ui::Tap(first));
    Frames(1);
    auto* dialog = platform::FindObjectOfType<ModalSkillTrain>();
    ASSERT_NE(dialog, nullptr);
    // One training runs at a time, so while a task is active the dialog opens without its training
    // buttons.
    EXPECT_TRUE(dialog->mOnlyInfo);
    EXPECT_EQ(dialog->mSkillCode, 1101);
}

} // namespace
} // namespace velmora
