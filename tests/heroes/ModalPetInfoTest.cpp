/*
 * Checks the pet dialogs: the info dialog with its three button states, its form for a bought pet,
 * and the comparison with the worn pet. The tests start from one JSON record, adjust it where
 * needed and open the dialog through the popup manager. Item, stat and ability names are looked up
 * in the localization, so the expected texts follow the wording. Requests are read from the
 * fixture's queue and left unanswered.
 */
#include "ItemsFixture.h"

#include "foundation/PopupManager.h"
#include "heroes/ModalComparePet.h"
#include "heroes/ModalPetInfo.h"
#include "heroes/wgPetInfo.h"
#include "platform/Localization.h"
#include "platform/Ui.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

using platform::GameObject;
using platform::Json;
using platform::Localization;
using Result = Common::ENCHANT_RESULT;

// The values are chosen for the checks: a statSTR of 0 must still be drawn as "+0", 1500 and 1200
// need a thousands separator, and the option with code 0 sits in the middle so that hiding it
// could disturb its neighbours.
constexpr const char* kPet = R"({"_id":"p1","code":600001,"grade":3,"group":410,"level":20,"equipState":0,
    "statHP":1500,"statSTR":0,"statINT":3,"statDEX":2,"statLUK":1,"skillLevel":3,
    "addedOptions":[{"code":14,"type":2,"value":2.5},{"code":0,"type":1,"value":9},{"code":1,"type":1,"value":1200}]})";

class PetDialogTest : public testing::ItemsFixture {
protected:
    ModalPetInfo* OpenPet(const Json& record, bool bOk)
    {
        GameObject* dialog = popup->AddModalPetInfo(&screen->transform(), record, bOk, Result::none, false);
        // One frame runs before the component is handed out, so the tests look at the dialog after
        // its first update.
        Frames(1);
        return dialog ? dialog->GetComponent<ModalPetInfo>() : nullptr;
    }
    static std::string Term(const std::string& term) { return Localization::Get(term); }
};

TEST_F(PetDialogTest, BodyShowsLevelStatsAndSkills)
{
    ModalPetInfo* dialog = OpenPet(Parse(kPet), true);
    ASSERT_NE(dialog, nullptr);
    const wgPetInfo& body = *dialog->mIPetInfo;
    EXPECT_EQ(body.txtPetLv->text(), "Lv.20/20");
    EXPECT_EQ(body.txtSkillLv->text(), "SLV.3");
    EXPECT_EQ(body.txtPetName->text(), " " + Term("item_600001"));
    // The record's grade of 3 picks the rare colour.
    EXPECT_EQ(body.txtPetName->color(), Common::GetGradeColor(Common::ITEM_GRADE::rare));
    ASSERT_EQ(body.txtPetStat.size(), 5u);
    EXPECT_EQ(body.txtPetStat[0]->text(), Term("hitpoints") + ": +1,500");
    EXPECT_EQ(body.txtPetStat[1]->text(), Term("STR") + ": +0");
    EXPECT_EQ(body.txtPetStat[4]->text(), Term("LUK") + ": +1");
    ASSERT_EQ(body.objSkills.size(), 3u);
    EXPECT_EQ(body.txtSkill[0]->text(), Term("ability_14") + ": +2.5%");
    EXPECT_TRUE(Shown(body.objSkills[0]));
    EXPECT_FALSE(Shown(body.objSkills[1])) << "a code of 0 hides its line";
    // Lines go by the option's index: the hidden second option leaves a gap, and the third does
    // not move up into it.
    EXPECT_EQ(body.txtSkill[2]->text(), Term("ability_1") + ": +1,200") << "a plus ability carries no percent";
}

TEST_F(PetDialogTest, EntriesBeyondTheLinesAreNotDrawn)
{
    Json pet = Parse(kPet);
    // Makes six options for three lines; the third line must keep the third option and not be
    // overwritten by a later one.
    for (int i = 0; i < 3; ++i)
        pet["addedOptions"].Add(Parse(R"({"code":5,"type":1,"value":1})"));
    ModalPetInfo* dialog = OpenPet(pet, true);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->mIPetInfo->txtSkill[2]->text(), Term("ability_1") + ": +1,200");
}

TEST_F(PetDialogTest, OneButtonByModeAndState)
{
    struct Case {
        bool bOk;
        int equipState;
        bool ok, equip, unequip;
    };
    // With bOk set, even a worn pet (state 1) gets just the OK button. Without it, state 1 offers
    // unequip and state 0 offers equip.
    const Case cases[] = { { true, 1, true, false, false }, { false, 1, false, false, true }, { false, 0, false, true, false } };
    for (const auto& c : cases) {
        Json pet = Parse(kPet);
        pet.Set("equipState", c.equipState);
        store->UserInfo["hero"].Set("classCode", 200); // pets have no class test
        ModalPetInfo* dialog = OpenPet(pet, c.bOk);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(Shown(dialog->objBtnOK), c.ok);
        EXPECT_EQ(Shown(dialog->objBtnEquip), c.equip);
        EXPECT_EQ(Shown(dialog->objBtnUnequip), c.unequip);
        // Closes this case's dialog before the next one opens, so that one modal is open at a
        // time.
        popup->CloseModal(&dialog->gameObject());
        Frames(1);
    }
}

TEST_F(PetDialogTest, BoughtPetShowsTheBackAndTheLightWithoutTextAndAlwaysOffersSkip)
{
    // The skip callback is among the arguments passed as null, so the tap further down also shows
    // that skipping closes the dialog without one.
    popup->AddModalBuyPetInfo(&screen->transform(), Parse(kPet), nullptr, nullptr);
    Frames(1);
    // The lookup by type shows that a purchase reuses the info dialog's component.
    auto* bought = platform::FindObjectOfType<ModalPetInfo>();
    ASSERT_NE(bought, nullptr);
    EXPECT_TRUE(Shown(bought->imgEffectBack));
    EXPECT_TRUE(Shown(bought->imgEffect));
    EXPECT_FALSE(Shown(bought->txtEffect));
    EXPECT_TRUE(Shown(bought->objBtnOK));
    ASSERT_TRUE(Shown(bought->objSkip)) << "even without a skip callback";
    ASSERT_TRUE(platform::ui::Tap(bought->objSkip));
    Frames(1);
    EXPECT_EQ(popup->ModalCount(), 0);
}

TEST_F(PetDialogTest, EquipAndUnequipSendAndCloseBeforeTheAnswer)
{
    // Held as a Ref because the dialog is destroyed by the tap and is asked about afterwards; it
    // then tests false.
    platform::Ref<GameObject> equipping = &OpenPet(Parse(kPet), false)->gameObject();
    ASSERT_TRUE(platform::ui::Tap(equipping->GetComponent<ModalPetInfo>()->objBtnEquip));
    Frames(1);
    // No answer has been fed to the request, so the close hangs on the tap alone.
    EXPECT_FALSE(equipping);
    ASSERT_EQ(Queued("/hero/equip").size(), 1u);
    EXPECT_EQ(Queued("/hero/equip")[0]["itemId"].AsString(), "p1");

    Json worn = Parse(kPet);
    worn.Set("equipState", 1);
    platform::Ref<GameObject> unequipping = &OpenPet(worn, false)->gameObject();
    ASSERT_TRUE(platform::ui::Tap(unequipping->GetComponent<ModalPetInfo>()->objBtnUnequip));
    Frames(1);
    EXPECT_FALSE(unequipping);
    ASSERT_EQ(Queued("/hero/unequipPet").size(), 1u);
    // Unlike equip, which names the item, unequip sends no id.
    EXPECT_EQ(Queued("/hero/unequipPet")[0].Size(), 0u) << "an empty body";
}

TEST_F(PetDialogTest, CompareShowsTheEquippedPetAndEquipsTheCandidate)
{
    // The worn pet must appear on the Dst side and the candidate on the Src side. The ids "worn"
    // and "p1" differ, so a button that sent the wrong one would fail the last check.
    store->UserInfo["hero"].Set("equippedPets", Parse(R"([{"item":{"_id":"worn","code":600003,"grade":4,"level":12}}])"));
    platform::Ref<GameObject> dialog = popup->AddModalComparePet(&screen->transform(), Parse(kPet));
    Frames(1);
    auto* compare = dialog->GetComponent<ModalComparePet>();
    ASSERT_NE(compare, nullptr);
    EXPECT_EQ(compare->mPetInfoDst->mPetInfo["_id"].AsString(), "worn");
    EXPECT_EQ(compare->mPetInfoSrc->txtPetLv->text(), "Lv.20/20");
    ASSERT_TRUE(platform::ui::Tap(compare->objBtnEquip));
    Frames(1);
    EXPECT_FALSE(dialog);
    ASSERT_EQ(Queued("/hero/equip").size(), 1u);
    EXPECT_EQ(Queued("/hero/equip")[0]["itemId"].AsString(), "p1");
}

} // namespace
} // namespace velmora
