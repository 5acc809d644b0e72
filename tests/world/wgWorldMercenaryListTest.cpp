/*
 * Tests which mercenary cards the world tab shows for a field and how tapping them fills the
 * party. The list tests feed in the answers through ShowField, then press cards and compare the
 * card's check, the list's count and the party, which have to agree. A tap that must change
 * nothing is still expected to play one button sound, so earlier sounds are taken out before it.
 * The pet test builds a single slot on its own, without a field.
 */
#include "world/WorldTabFixture.h"

#include "world/ModalMercenaryInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

using platform::Json;
using testing::WorldTabFixture;

constexpr int kField = 1020001;

class wgWorldMercenaryListTest : public WorldTabFixture {
protected:
    // Activates the tab, then answers the field list and, after it, kField with the given number
    // of heroes. With clears "[]" the cards can be checked; "[[1050001,3]]" leaves the field
    // locked.
    void ShowField(std::string_view clears, int heroes)
    {
        Activate();
        AnswerFields(clears, kField);
        AnswerField(FieldAnswer(kField, 1010001, 1030001, heroes));
    }
    // A card counts only when its flag is set and its mark is visible, so a flag without the mark
    // lowers the total.
    int Checked() const
    {
        int checked = 0;
        for (auto* card : HeroCards())
            checked += card->mCheck && Shown(card->objCheck) ? 1 : 0;
        return checked;
    }
};

struct CardCountCase {
    const char* name;
    int heroes;
    int cards;
};

class wgWorldMercenaryListCards : public wgWorldMercenaryListTest, public ::testing::WithParamInterface<CardCountCase> { };

// The list is padded with empty cards: 2 heroes give 5 cards, 3 of them empty, 7 give 7, and none
// still gives 5.
TEST_P(wgWorldMercenaryListCards, OneCardPerHeroAndAtLeastFive)
{
    const CardCountCase& c = GetParam();
    ShowField("[]", c.heroes);
    EXPECT_EQ(list->traContents->transform().children().size(), static_cast<size_t>(c.cards));
    EXPECT_EQ(list->lstMercenarySlot.size(), static_cast<size_t>(c.cards));
    EXPECT_EQ(HeroCards().size(), static_cast<size_t>(c.heroes));
    for (const auto& card : list->lstMercenarySlot) {
        EXPECT_EQ(Shown(card->objPanelHero), bool(card->mHeroInfo));
        EXPECT_EQ(Shown(card->objEmpty), !card->mHeroInfo);
    }
    if (c.heroes > 0) {
        EXPECT_EQ(HeroCards()[0]->txtHeroName->text(), "Hero 1");
    }
}

INSTANTIATE_TEST_SUITE_P(Offers, wgWorldMercenaryListCards,
    ::testing::Values(CardCountCase { "Two", 2, 5 }, CardCountCase { "Seven", 7, 7 }, CardCountCase { "None", 0, 5 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(wgWorldMercenaryListTest, AFourthTapAddsNothingUntilOneIsUnchecked)
{
    ShowField("[]", 4);
    auto cards = HeroCards();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Press(cards[i]->btnCard));
    // Drops the sounds of the three taps above, so the next count belongs to the fourth tap alone.
    TakeButtonSounds();
    EXPECT_EQ(list->mSelectPartyCnt, 3);
    Press(cards[3]->btnCard);
    EXPECT_EQ(TakeButtonSounds(), 1);
    EXPECT_FALSE(cards[3]->mCheck);
    EXPECT_EQ(Party(), (std::vector<std::string> { "h1", "h2", "h3" }));

    // Unchecking h2 leaves a gap in the middle of the party; h4 fills that gap instead of being
    // appended, hence h1, h4, h3.
    Press(cards[1]->btnCard);
    Press(cards[3]->btnCard);
    EXPECT_EQ(Checked(), 3);
    EXPECT_EQ(list->mSelectPartyCnt, 3);
    EXPECT_EQ(Party(), (std::vector<std::string> { "h1", "h4", "h3" })) << "the freed figure takes the new hero";
}

TEST_F(wgWorldMercenaryListTest, CardsOfALockedFieldOnlyPlayTheSound)
{
    ShowField("[[1050001,3]]", 2);
    TakeButtonSounds();
    auto cards = HeroCards();
    Press(cards[0]->btnCard);
    EXPECT_EQ(TakeButtonSounds(), 1);
    EXPECT_FALSE(cards[0]->mCheck);
    EXPECT_TRUE(Party().empty());
    ASSERT_TRUE(Press(cards[0]->btnInfo));
    Frames(1);
    ModalMercenaryInfo* info = canvas->GetComponentInChildren<ModalMercenaryInfo>();
    ASSERT_NE(info, nullptr) << "the info button works on a locked field";
    EXPECT_EQ(info->mMercenaryInfo["_id"].AsString(), "h1");
}

TEST_F(wgWorldMercenaryListTest, ACardTappedMidMoveOnlyPlaysTheSound)
{
    ShowField("[]", 2);
    Press(field->objArrowRight);
    AnswerField(FieldAnswer(1030001, kField, 1040001, 2));
    TakeButtonSounds();
    Press(HeroCards()[0]->btnCard);
    EXPECT_EQ(TakeButtonSounds(), 1);
    EXPECT_EQ(Checked(), 0);
    // Lets the slide run out; the tap made during it must not take effect late.
    Frames(66);
    EXPECT_TRUE(Party().empty());
    Press(HeroCards()[0]->btnCard);
    EXPECT_EQ(Party(), (std::vector<std::string> { "h1" })) << "after the slide the card checks again";
}

TEST_F(wgWorldMercenaryListTest, TheSameFieldAgainKeepsTheCardsAndChecks)
{
    ShowField("[]", 2);
    Press(HeroCards()[1]->btnCard);
    // The repeated answer carries 3 heroes instead of 2, so a rebuilt list would show up as a
    // third card and a lost check.
    AnswerField(FieldAnswer(kField, 1010001, 1030001, 3));
    EXPECT_EQ(HeroCards().size(), 2u);
    EXPECT_EQ(Checked(), 1);
}

TEST_F(wgWorldMercenaryListTest, ADungeonListNeverListens)
{
    // Set before ShowField activates the tab; then not even the empty padding cards appear.
    list->mMercenaryState = wgWorldMercenaryList::MERCENARY_LIST_STATE::dungeon;
    ShowField("[]", 3);
    EXPECT_TRUE(HeroCards().empty());
    EXPECT_EQ(list->traContents->transform().children().size(), 0u);
}

struct PetCase {
    const char* name;
    const char* pets;
    bool petShown;
};

class wgMercenarySlotPet : public WorldTabFixture, public ::testing::WithParamInterface<PetCase> { };

TEST_P(wgMercenarySlotPet, ShowsOnlyTheFirstPet)
{
    const PetCase& c = GetParam();
    auto* card = Make<wgMercenarySlot>("wgMercenarySlot");
    ASSERT_NE(card, nullptr);
    // The second pet has the higher grade, so expecting the sprite of 600001 shows that position
    // decides, not grade.
    card->SetHero(Parse(std::string(R"({"_id":"p","name":"Pet owner","level":3,"classCode":100,"equippedPets":)") + c.pets + "}"), true);
    EXPECT_EQ(Shown(card->imgPetBG), c.petShown);
    if (c.petShown) {
        EXPECT_EQ(card->imgPet->sprite(), ResourcesManager::GetEquipmentSprite(600001));
    }
}

INSTANTIATE_TEST_SUITE_P(Pets, wgMercenarySlotPet,
    ::testing::Values(PetCase { "None", "[]", false },
        PetCase { "Several", R"([{"item":{"code":600001,"grade":2}},{"item":{"code":600002,"grade":5}}])", true }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace velmora
