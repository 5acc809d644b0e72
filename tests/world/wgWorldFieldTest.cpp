/*
 * Checks the world tab, a carousel of three field cards with difficulty buttons and a list of hero
 * cards, by answering its requests and pressing its buttons. Activation asks for the cleared
 * fields, then for one field, whose answer draws the middle card, opens difficulties and fills the
 * hero list. An arrow press raises mFieldMove, which blocks further arrows and the details until
 * the move ends. Heroes chosen from the list form the party, which a move or a deactivation
 * empties.
 */
#include "world/WorldTabFixture.h"

#include "world/ModalFieldInfo.h"
#include "world/ModalWorldMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

using platform::Json;
using testing::WorldTabFixture;

// Neighbours in the order kPrev, kField, kNext, each 10000 apart; the move test relies on that
// step.
constexpr int kField = 1020001;
constexpr int kPrev = 1010001;
constexpr int kNext = 1030001;

// easy, normal and hard say which buttons are open, so the test compares each with the opposite of
// Locked. difficulty is the next one to play, not the last one cleared.
struct UnlockCase {
    const char* name;
    const char* availableFields;
    bool active;
    Common::DIFFICULTY difficulty;
    bool easy, normal, hard;
    int stars;
};

class wgWorldFieldUnlock : public WorldTabFixture, public ::testing::WithParamInterface<UnlockCase> { };

TEST_P(wgWorldFieldUnlock, OpensTheDifficultiesAfterTheHighestCleared)
{
    const UnlockCase& c = GetParam();
    Activate();
    AnswerFields(c.availableFields, kField);
    AnswerField(FieldAnswer(kField, kPrev, kNext, 2));
    EXPECT_EQ(field->mActiveField, c.active);
    EXPECT_EQ(field->mDifficulty, c.difficulty);
    EXPECT_EQ(Locked(field->btnEasy), !c.easy);
    EXPECT_EQ(Locked(field->btnNormal), !c.normal);
    EXPECT_EQ(Locked(field->btnHard), !c.hard);
    EXPECT_EQ(StarsShown(*Centre()), c.stars);
    EXPECT_EQ(list->mActiveParty, c.active) << "the list learns whether its cards may be checked";
}

// A clear of the field itself opens one difficulty more: 2 gives hard as the next, all three
// buttons and two stars; 3 gives max. No clears at all, or a clear of the previous field, open
// easy. A stored 0 keeps the field active with the three buttons locked, while a clear elsewhere
// leaves it inactive.
INSTANTIATE_TEST_SUITE_P(Clears, wgWorldFieldUnlock,
    ::testing::Values(
        UnlockCase { "Nothing", "[]", true, Common::DIFFICULTY::easy, true, false, false, 0 },
        UnlockCase { "PrevCleared", "[[1010001,1]]", true, Common::DIFFICULTY::easy, true, false, false, 0 },
        UnlockCase { "SelfZero", "[[1020001,0]]", true, Common::DIFFICULTY::none, false, false, false, 0 },
        UnlockCase { "SelfEasy", "[[1010001,3],[1020001,1]]", true, Common::DIFFICULTY::normal, true, true, false, 1 },
        UnlockCase { "SelfNormal", "[[1020001,2]]", true, Common::DIFFICULTY::hard, true, true, true, 2 },
        UnlockCase { "SelfHard", "[[1020001,3]]", true, Common::DIFFICULTY::max, true, true, true, 3 },
        UnlockCase { "Unrelated", "[[1050001,3]]", false, Common::DIFFICULTY::none, false, false, false, 0 }),
    [](const auto& info) { return std::string(info.param.name); });

class wgWorldFieldTest : public WorldTabFixture {
protected:
    // The tab shown on kField with nothing cleared but its previous field.
    void ShowField(int heroes = 2, int hardLeft = 2)
    {
        Activate();
        // The clear of 1010001 opens kField on easy only, so normal and hard are locked in the
        // tests that start here.
        AnswerFields("[[1010001,3]]", kField);
        AnswerField(FieldAnswer(kField, kPrev, kNext, heroes, hardLeft));
    }
};

TEST_F(wgWorldFieldTest, ActivatingAsksForTheClearsThenTheRecentField)
{
    Activate();
    EXPECT_EQ(Queued("/worldmap/getFields").size(), 1u);
    AnswerFields("[]", kNext);
    const auto asked = Queued("/worldmap/getFieldInfo");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]["fieldCode"].AsInt(), kNext);
}

TEST_F(wgWorldFieldTest, ButtonsShowTheLevelsOfTheDifficultyRowsAndTheHardTries)
{
    ShowField(0, 1);
    // The expected levels are read from the table, so new table values do not break the test. The
    // hard button adds 2 to its row: a row level of 30 would show 32, while easy shows its row
    // unchanged.
    const int easy = ScriptManager::Instance()->GetField(kField, 1)["level"].AsInt();
    const int hard = ScriptManager::Instance()->GetField(kField, 3)["level"].AsInt();
    ASSERT_GT(easy, 0) << "the sample table has rows for the field";
    auto level = [](const platform::Ref<platform::Button>& button) {
        return button->transform().Find("txtLv")->gameObject().GetComponent<platform::Text>()->text();
    };
    EXPECT_EQ(level(field->btnEasy), "Lv. <color=white>" + std::to_string(easy) + "</color>");
    EXPECT_EQ(level(field->btnHard), "Lv. <color=white>" + std::to_string(hard + 2) + "</color>");
    EXPECT_EQ(field->txtTry->text(), "1/3");
    EXPECT_EQ(Centre()->txtFieldName->text(), platform::Localization::Get("field_1020001"));
}

TEST_F(wgWorldFieldTest, TwoQuickArrowsSendOneRequest)
{
    ShowField();
    const size_t before = Queued("/worldmap/getFieldInfo").size();
    // The presses all reach their buttons, but only the first one sends: the wait for kNext
    // swallows the second right and the left.
    ASSERT_TRUE(Press(field->objArrowRight));
    ASSERT_TRUE(Press(field->objArrowRight));
    ASSERT_TRUE(Press(field->objArrowLeft));
    const auto asked = Queued("/worldmap/getFieldInfo");
    ASSERT_EQ(asked.size(), before + 1);
    EXPECT_EQ(asked.back()["fieldCode"].AsInt(), kNext);
}

TEST_F(wgWorldFieldTest, AnArrowWithoutNeighbourSendsNothing)
{
    Activate();
    AnswerFields("[]", kPrev);
    // The 0 is the missing left neighbour. A press must not raise mFieldMove either, as no answer
    // would come to lower it again.
    AnswerField(FieldAnswer(kPrev, 0, kField));
    const size_t before = Queued("/worldmap/getFieldInfo").size();
    Press(field->objArrowLeft);
    EXPECT_EQ(Queued("/worldmap/getFieldInfo").size(), before);
    EXPECT_FALSE(field->mFieldMove);
}

TEST_F(wgWorldFieldTest, ARefusedOrRepeatedAnswerFreesTheArrows)
{
    ShowField();
    // Neither answer starts a slide: one brings no field, the other the field already shown. Each
    // must still lower mFieldMove, or the arrows would stay blocked.
    for (const Json& answer : { Parse(R"({"result":false})"), FieldAnswer(kField, kPrev, kNext) }) {
        Press(field->objArrowRight);
        ASSERT_TRUE(field->mFieldMove);
        AnswerField(answer);
        EXPECT_FALSE(field->mFieldMove) << answer.Dump();
        EXPECT_EQ(field->mFieldCode, kField);
    }
    const size_t before = Queued("/worldmap/getFieldInfo").size();
    Press(field->objArrowRight);
    EXPECT_EQ(Queued("/worldmap/getFieldInfo").size(), before + 1);
}

struct MoveCase {
    const char* name;
    Common::FIELD_DIRECTION direction;
    int target;
    int incomingIndex; // the card, before the move, that receives the new field
};

class wgWorldFieldMove : public wgWorldFieldTest, public ::testing::WithParamInterface<MoveCase> { };

TEST_P(wgWorldFieldMove, SlidesTheIncomingCardToTheCentre)
{
    const MoveCase& c = GetParam();
    ShowField();
    // Taken before the move, because the slide puts this same card at index 1, where Centre finds
    // it afterwards.
    wgFieldInfo* incoming = field->mFieldInfoList[c.incomingIndex].Get();
    const float centreX = Centre()->transform().position().x;
    field->SetMercenary(HeroCards()[0]->mHeroInfo);
    ASSERT_EQ(Party().size(), 1u);

    Press(c.direction == Common::FIELD_DIRECTION::right ? field->objArrowRight : field->objArrowLeft);
    // Both neighbours are non-zero, 1000001 and 1020001 for kPrev, so both arrows are expected
    // back after the slide.
    AnswerField(FieldAnswer(c.target, c.target - 10000, c.target + 10000, 1));
    EXPECT_TRUE(field->mFieldMove);
    EXPECT_FALSE(Shown(field->objArrowLeft)) << "the arrows hide during the slide";
    Frames(66);

    EXPECT_FALSE(field->mFieldMove);
    EXPECT_TRUE(Shown(field->objArrowLeft));
    EXPECT_TRUE(Shown(field->objArrowRight));
    EXPECT_EQ(Centre(), incoming);
    EXPECT_EQ(Centre()->mFieldInfo["code"].AsInt(), c.target);
    EXPECT_NEAR(Centre()->transform().position().x, centreX, 0.01f);
    EXPECT_TRUE(Party().empty()) << "the party is empty after every move";
    EXPECT_TRUE(Shown(field->objHero));
    // The three cards keep their spacing after the far card's jump.
    const float d = field->mFieldDistance;
    EXPECT_NEAR(field->mFieldInfoList[0]->transform().position().x, centreX - d, 0.01f);
    EXPECT_NEAR(field->mFieldInfoList[2]->transform().position().x, centreX + d, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Directions, wgWorldFieldMove,
    ::testing::Values(MoveCase { "Prev", Common::FIELD_DIRECTION::left, kPrev, 0 },
        MoveCase { "Next", Common::FIELD_DIRECTION::right, kNext, 2 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(wgWorldFieldTest, HidingMidMoveLandsOnTheNewFieldAtOnce)
{
    ShowField();
    const float centreX = Centre()->transform().position().x;
    Press(field->objArrowRight);
    AnswerField(FieldAnswer(kNext, kField, 1040001));
    // A third of a second, so the slide is still running when the tab is hidden.
    Frames(20);
    tab->SetActive(false);
    EXPECT_FALSE(field->mFieldMove);
    EXPECT_EQ(Centre()->mFieldInfo["code"].AsInt(), kNext);
    EXPECT_NEAR(Centre()->transform().position().x, centreX, 0.01f);
    tab->SetActive(true);
    Frames(60);
    EXPECT_NEAR(Centre()->transform().position().x, centreX, 0.01f) << "nothing of the slide is left to run";
    EXPECT_TRUE(Shown(field->objHero));
}

TEST_F(wgWorldFieldTest, AnAnswerDuringTheSlideStartsNoSecondSlide)
{
    ShowField();
    const float centreX = Centre()->transform().position().x;
    Press(field->objArrowRight);
    AnswerField(FieldAnswer(kNext, kField, 1040001));
    Frames(10);
    // This answer brings a third field while kNext is still sliding in: it ends the slide and is
    // drawn in the middle at once. The later frames show that nothing moves the card away.
    AnswerField(FieldAnswer(1050001, 1040001, 0));
    EXPECT_FALSE(field->mFieldMove);
    EXPECT_EQ(Centre()->mFieldInfo["code"].AsInt(), 1050001);
    Frames(60);
    EXPECT_NEAR(Centre()->transform().position().x, centreX, 0.01f);
}

TEST_F(wgWorldFieldTest, PartyTogglesByIdText)
{
    ShowField();
    field->SetMercenary(Parse(R"({"_id":"7","name":"Seven"})"));
    field->SetMercenary(Parse(R"({"_id":"h1","name":"One"})"));
    EXPECT_EQ(Party(), (std::vector<std::string> { "7", "h1" }));
    // Choosing the same hero again removes it. The ids are compared as text, so the number 7 takes
    // out "7" and leaves h1.
    field->SetMercenary(Parse(R"({"_id":7})"));
    EXPECT_EQ(Party(), (std::vector<std::string> { "h1" })) << "a number id matches its text";
    EXPECT_EQ(Centre()->mParty.Size(), 1u);
    EXPECT_EQ(Centre()->mParty[0]["_id"].AsString(), "h1");
}

TEST_F(wgWorldFieldTest, HardTriesAtZeroShowTheInfoInsteadOfTheDetails)
{
    Activate();
    // All difficulties are cleared, so hard is not locked; only the 0 tries left, the last
    // argument below, keep the details closed.
    AnswerFields("[[1020001,3]]", kField);
    AnswerField(FieldAnswer(kField, kPrev, kNext, 0, 0));
    ASSERT_TRUE(Press(field->btnHard));
    Frames(1);
    EXPECT_EQ(OpenDialogs("ModalInfo"), 1);
    EXPECT_EQ(OpenDialogs("ModalFieldInfo"), 0);
}

TEST_F(wgWorldFieldTest, ADifficultyButtonOpensTheDetailsWithTheParty)
{
    ShowField(3);
    // The third card is clicked before the first, so the details must list h3 before h1: the party
    // keeps the order of choice, not that of the list.
    HeroCards()[2]->OnClick();
    HeroCards()[0]->OnClick();
    TakeButtonSounds();
    ASSERT_TRUE(Press(field->btnEasy));
    Frames(1);
    EXPECT_EQ(TakeButtonSounds(), 1);
    ModalFieldInfo* details = canvas->GetComponentInChildren<ModalFieldInfo>();
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->mFieldCode, kField);
    EXPECT_EQ(details->mDifficulty, 1);
    ASSERT_EQ(details->mParties.Size(), 2u);
    EXPECT_EQ(details->mParties[0]["_id"].AsString(), "h3");
    EXPECT_EQ(details->mParties[1]["_id"].AsString(), "h1");
}

TEST_F(wgWorldFieldTest, ALockedDifficultyAndAMovingCarouselOpenNothing)
{
    ShowField();
    // The handler is called directly, so its own checks are tested and not the button's state. 1
    // is a difficulty still locked here; 0 is tried only once an arrow has set the carousel
    // moving.
    field->OnClickFieldInfo(1);
    Press(field->objArrowRight);
    field->OnClickFieldInfo(0);
    Frames(1);
    EXPECT_EQ(OpenDialogs("ModalFieldInfo"), 0);
}

TEST_F(wgWorldFieldTest, TheWorldMapChoiceAsksForThatFieldWithoutASlide)
{
    ShowField();
    ASSERT_TRUE(Press(field->btnWorldMap));
    Frames(1);
    ModalWorldMap* map = canvas->GetComponentInChildren<ModalWorldMap>();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->mWorldMapCB);
    // Stands in for a choice on the map. The request does not raise mFieldMove, and its answer is
    // drawn in the middle with no frames run.
    map->mWorldMapCB(1050001);
    EXPECT_FALSE(field->mFieldMove);
    EXPECT_EQ(Queued("/worldmap/getFieldInfo").back()["fieldCode"].AsInt(), 1050001);
    AnswerField(FieldAnswer(1050001, 1040001, 0));
    EXPECT_EQ(Centre()->mFieldInfo["code"].AsInt(), 1050001);
}

TEST_F(wgWorldFieldTest, ReactivatingRedrawsTheSameFieldWithOneListenerEach)
{
    ShowField();
    field->SetMercenary(HeroCards()[0]->mHeroInfo);
    field->OnDeactivate();
    list->OnDeactivate();
    EXPECT_TRUE(Party().empty());
    // With the code back at 0, the next answer for kField counts as a new field, not as a repeat
    // of the one shown.
    EXPECT_EQ(field->mFieldCode, 0);
    Activate();
    // Activated twice with no deactivation between: the two listeners are one for the carousel and
    // one for the card list, not two of each.
    Activate();
    EXPECT_EQ(EventManager::ListenerCount("/worldmap/getFieldInfo"), 2u);
    AnswerField(FieldAnswer(kField, kPrev, kNext, 2));
    EXPECT_EQ(field->mFieldCode, kField);
    EXPECT_EQ(HeroCards().size(), 2u);
}

} // namespace
} // namespace velmora
