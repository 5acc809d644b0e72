/*
 * Drives the pet page's skill-up tab through taps on the inventory grid and through hand-fed
 * server answers, then checks texts, visibility, check marks and queued requests. The fixture
 * fills the store, opens the page on the tab and keeps pointers to tab and grid. A typical run
 * picks a target, then a material, which queues /item/skillup_calc; its answer moves the tab to
 * SKILL_UP, and a tap on the button queues /item/skillup. Requests wait in a queue until a test
 * calls Answer, so a test decides what happens while one is still out.
 */
#include "ItemsFixture.h"

#include "foundation/ModalInfo.h"
#include "heroes/ModalPetInfo.h"
#include "heroes/UIPet.h"
#include "heroes/wgHeroEquipInventory.h"
#include "heroes/wgPetSkillup.h"
#include "platform/Localization.h"
#include "platform/Ui.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace velmora {
namespace {

using platform::Json;
using State = wgPetSkillup::SKILL_UP_STATE;

// The pet page on its skill-up tab over four pets: two twins of one code, a worn one of the
// same code and one of another code.
class PetSkillupTest : public testing::ItemsFixture {
protected:
    // A failed ASSERT in here makes gtest skip the test body, so the tests may use page, tab and
    // grid without checking them again.
    void SetUp() override
    {
        ItemsFixture::SetUp();
        // The fields that matter are code and equipState. worn shares the twins' code but has
        // equipState 1, and other has equipState 0 but another code, so each of the two breaks a
        // single rule for a material.
        store->SetInventory(Parse(R"([
            {"_id":"worn","code":600001,"group":410,"grade":2,"equipState":1,"skillLevel":1},
            {"_id":"twinA","code":600001,"group":410,"grade":3,"equipState":0,"skillLevel":3,
             "addedOptions":[{"code":14,"type":2,"value":1.5},{"code":1,"type":1,"value":1200}]},
            {"_id":"twinB","code":600001,"group":410,"grade":2,"equipState":0,"skillLevel":1},
            {"_id":"other","code":600003,"group":410,"grade":4,"equipState":0,"skillLevel":2}])"));
        page = Make<UIPet>("wgPet");
        ASSERT_NE(page, nullptr);
        Frames(1);
        page->OnActivate();
        page->OnClickTab(2);
        CloseAnyLoading();
        tab = page->petSkillup.petSkillup.Get();
        grid = page->petSkillup.heroEquipInventory.Get();
        ASSERT_NE(tab, nullptr);
        ASSERT_NE(grid, nullptr);
    }
    // Taps the grid's cell of the pet, as the player does, once the loading overlay of what
    // the tab sent is gone.
    void Pick(std::string_view id)
    {
        CloseAnyLoading();
        wgEquipmentInInventory* cell = Cell(id);
        ASSERT_NE(cell, nullptr) << id;
        ASSERT_TRUE(platform::ui::Tap(&cell->gameObject())) << id;
    }
    // Looks the cell up by a key that holds nothing but the _id. The result is null once the pet
    // has left the grid, which the skill-up test relies on for the spent material.
    wgEquipmentInInventory* Cell(std::string_view id) const
    {
        Json key = Json::Object();
        key.Set("_id", Json(std::string(id)));
        return grid->GetItemObj(key);
    }
    // The pet must be in the grid, since the cell is used without a null check.
    bool Checked(std::string_view id) const { return Shown(Cell(id)->goCheck); }
    // Gives an empty text when no dialog is open, so comparing with a term also checks that the
    // dialog is there.
    std::string InfoText() const
    {
        auto* info = platform::FindObjectOfType<ModalInfo>();
        return info ? info->txtInfo->text() : std::string();
    }
    // The preview answer with the chances, a first ability going from 1.5 % to 2 % and an
    // empty second one.
    static Json Preview(double great)
    {
        Json answer = Parse(R"({"result":true,"petSkillUpInfo":{"success":0.6,"fail":0.3},
            "petInfo1":{"skill_level":3,"ability_1":14,"type_1":2,"value_1":1.5,"ability_2":0,"type_2":1,"value_2":0},
            "petInfo2":{"skill_level":4,"ability_1":14,"type_1":2,"value_1":2,"ability_2":0,"type_2":1,"value_2":0}})");
        answer["petSkillUpInfo"].Set("great", Json(great));
        return answer;
    }
    static std::string Term(std::string_view term) { return platform::Localization::Get(term); }

    // The page is made by the fixture; tab and grid are plain pointers to its parts and are of use
    // just as long as the page exists.
    UIPet* page = nullptr;
    wgPetSkillup* tab = nullptr;
    wgHeroEquipInventory* grid = nullptr;
};

// Calls SetState directly, with no pet selected, so the visible parts are shown to follow from the
// state alone. In the table, usable picks the button's picture: "button 01" for SKILL_UP and
// "button 06" for the two states before it.
TEST_F(PetSkillupTest, TheStatesShowTheirPartsAndTheButtonsPicture)
{
    struct Case {
        State state;
        bool select, selectPet, info, after, chances, usable;
    };
    for (const Case& c : { Case { State::SELECT_PET, true, false, false, false, false, false },
             Case { State::SELECT_SKILL_UP, false, true, true, false, true, false },
             Case { State::SKILL_UP, false, false, true, true, true, true } }) {
        tab->SetState(c.state);
        // The state's number goes into the messages below, so that a failure inside the loop names
        // its case.
        const int n = static_cast<int>(c.state);
        EXPECT_EQ(tab->mSkillupState, c.state);
        EXPECT_EQ(Shown(tab->objSelect), c.select) << n;
        EXPECT_EQ(Shown(tab->objSelectPet), c.selectPet) << n;
        EXPECT_EQ(Shown(tab->objSkillInfo), c.info) << n;
        EXPECT_EQ(Shown(tab->txtSkillLvAfter), c.after) << n;
        EXPECT_EQ(Shown(tab->objPenalPercent), c.chances) << n;
        EXPECT_EQ(tab->btnSkillup->gameObject().GetComponent<platform::Image>()->sprite(),
            ResourcesManager::GetUISprite(c.usable ? "button 01" : "button 06"))
            << n;
    }
}

TEST_F(PetSkillupTest, ATargetShowsItsOwnSkillAndEachLineItHas)
{
    EXPECT_EQ(tab->mSkillupState, State::SELECT_PET);
    Pick("twinA");
    EXPECT_EQ(tab->mSkillupState, State::SELECT_SKILL_UP);
    EXPECT_TRUE(Checked("twinA"));
    EXPECT_TRUE(Shown(tab->petTarget));
    EXPECT_EQ(tab->petTarget->GetItemInfo()["_id"].AsString(), "twinA");
    EXPECT_FALSE(Shown(tab->petMaterial));
    EXPECT_EQ(tab->txtSkillLvBefore->text(), "SLv.3");
    // Without a preview the chances read 0% with a space before the number; the texts of a preview
    // have no such space, as in "28%" after the term.
    EXPECT_EQ(tab->txtGreat->text(), Term("great") + " 0%");
    EXPECT_EQ(tab->txtFail->text(), Term("fail") + " 0%");
    // The option's type sets the format: type 2 with 1.5 gives "+1.5%", while type 1 with 1200
    // gives "+1,200", grouped by thousands and without a percent sign.
    EXPECT_EQ(tab->txtAbility[0]->text(), Term("ability_14") + " : +1.5%");
    EXPECT_EQ(tab->txtAbility[1]->text(), Term("ability_1") + " : +1,200");
    EXPECT_TRUE(Shown(tab->objAbility[1]));
    EXPECT_TRUE(QueuedPaths().empty()) << "a target alone asks nothing";

    // A target with one option shows one line.
    Pick("twinA");
    // The second tap on the target undoes the selection. It has to come before the store is
    // changed, or the next Pick would deselect the pet instead of showing its new options.
    EXPECT_EQ(tab->mSkillupState, State::SELECT_PET);
    EXPECT_FALSE(Checked("twinA"));
    EXPECT_FALSE(Shown(tab->petTarget));
    store->GetInventoryItem("twinA").Set("addedOptions", Parse(R"([{"code":14,"type":2,"value":1.5}])"));
    // Hands the changed list to the grid again, so that the next tap selects the pet with its
    // single option.
    grid->SetInventory(store->PetInventoryInfo);
    Pick("twinA");
    EXPECT_TRUE(Shown(tab->objAbility[0]));
    EXPECT_FALSE(Shown(tab->objAbility[1]));
}

TEST_F(PetSkillupTest, AWornPetOrOneOfAnotherKindIsRefusedAndChangesNothing)
{
    Pick("twinA");
    struct Case {
        const char* id;
        const char* term;
    };
    // Both refusals need a target to be chosen first. The worn pet has the right code and fails on
    // being worn; the other one is not worn and fails on its code. Each gets its own message.
    for (const Case& c : { Case { "worn", "item_noMaterial" }, Case { "other", "pet_skillupSelect" } }) {
        Pick(c.id);
        EXPECT_EQ(InfoText(), Term(c.term)) << c.id;
        EXPECT_FALSE(Checked(c.id)) << c.id;
        EXPECT_FALSE(tab->petMaterial->GetItemInfo()) << c.id;
        // Closes the dialog and runs a frame, so that InfoText reads the dialog of the next case
        // and not this one.
        popup->CloseModal(&platform::FindObjectOfType<ModalInfo>()->gameObject());
        Frames(1);
    }
    // A refused pet never becomes the material, so no preview is requested for it.
    EXPECT_TRUE(Queued("/item/skillup_calc").empty());
    EXPECT_EQ(tab->mSkillupState, State::SELECT_SKILL_UP);
}

TEST_F(PetSkillupTest, APreviewShowsTheChancesCutAndTheLinesWithTheirArrow)
{
    Pick("twinA");
    Pick("twinB");
    // The first pick is the one to be raised and the second the one to be spent; the order of the
    // taps decides which id goes where.
    const auto asked = Queued("/item/skillup_calc");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]["itemId"].AsString(), "twinA");
    EXPECT_EQ(asked[0]["materialId"].AsString(), "twinB");
    EXPECT_TRUE(Checked("twinA"));
    EXPECT_TRUE(Checked("twinB"));
    EXPECT_EQ(tab->mSkillupState, State::SELECT_SKILL_UP) << "the state waits for the preview";

    Answer("/item/skillup_calc", Preview(0.29));
    EXPECT_EQ(tab->mSkillupState, State::SKILL_UP);
    EXPECT_EQ(tab->txtGreat->text(), Term("great") + "28%") << "0.29 times 100 is cut, not rounded";
    EXPECT_EQ(tab->txtSuccess->text(), Term("success") + "60%");
    EXPECT_EQ(tab->txtFail->text(), Term("fail") + "30%");
    EXPECT_EQ(tab->txtSkillLvBefore->text(), "SLv.3");
    EXPECT_EQ(tab->txtSkillLvAfter->text(), "SLv.4");
    EXPECT_TRUE(Shown(tab->txtSkillLvAfter));
    // Value 1.5 becomes 2, so old and new stand side by side with a coloured arrow between them.
    // The color tag needs rich text, or it would show as plain characters.
    EXPECT_EQ(tab->txtAbility[0]->text(), Term("ability_14") + " : +1.5%<color=red> -> </color>+2%");
    EXPECT_TRUE(tab->txtAbility[0]->richText());
    // twinA itself has a second option, which showed while it was a lone target. The line goes
    // because ability_2 is 0 in the preview, so the preview overrides the pet's own options here.
    EXPECT_FALSE(Shown(tab->objAbility[1])) << "a skill without a second ability hides its line";
}

TEST_F(PetSkillupTest, ChancesAreCutInDoublePrecision)
{
    struct Case {
        double fraction;
        int64_t percent;
    };
    // In doubles 0.29 * 100 is 28.999999999999996 and 0.57 * 100 is just below 57, so cutting
    // gives 28 and 56. In single precision both products round up to 29 and 57, which is what
    // these two cases guard against.
    for (const Case& c : { Case { 0.29, 28 }, Case { 0.57, 56 }, Case { 0.5, 50 }, Case { 1.0, 100 }, Case { 0, 0 } })
        EXPECT_EQ(wgPetSkillup::ChancePercent(c.fraction), c.percent) << c.fraction;
}

TEST_F(PetSkillupTest, AReplacedMaterialMovesTheMarksAndIsAskedForOnceTheOldPreviewIsIn)
{
    store->SetInventory(Parse(R"([
        {"_id":"twinA","code":600001,"group":410,"equipState":0,"skillLevel":3},
        {"_id":"twinB","code":600001,"group":410,"equipState":0,"skillLevel":1},
        {"_id":"twinC","code":600001,"group":410,"equipState":0,"skillLevel":1}])"));
    grid->SetInventory(store->PetInventoryInfo);
    Pick("twinA");
    Pick("twinB");
    Pick("twinC");
    EXPECT_FALSE(Checked("twinB"));
    EXPECT_TRUE(Checked("twinC"));
    EXPECT_EQ(tab->petMaterial->GetItemInfo()["_id"].AsString(), "twinC");
    // Queued also lists requests that were answered already: the count is 1 here and 2 after the
    // first answer, with the newer request at index 1.
    ASSERT_EQ(Queued("/item/skillup_calc").size(), 1u) << "one selection at a time";
    EXPECT_EQ(Queued("/item/skillup_calc")[0]["materialId"].AsString(), "twinB");

    // The answer for twinB is dropped and twinC is asked for.
    Answer("/item/skillup_calc", Preview(0.29));
    // The preview that came in was asked for with twinB, so the tab must compare what it asked for
    // with what is selected now. The state stays until twinC's own preview arrives.
    EXPECT_EQ(tab->mSkillupState, State::SELECT_SKILL_UP);
    const auto asked = Queued("/item/skillup_calc");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1]["materialId"].AsString(), "twinC");
    Answer("/item/skillup_calc", Preview(0.5));
    EXPECT_EQ(tab->mSkillupState, State::SKILL_UP);
    EXPECT_EQ(tab->txtGreat->text(), Term("great") + "50%");
}

TEST_F(PetSkillupTest, AnswersToNoRequestOfTheTabAreIgnored)
{
    Pick("twinA");
    // A material was never chosen, so the tab is not waiting for a preview and must not go to
    // SKILL_UP.
    Answer("/item/skillup_calc", Preview(0.29));
    EXPECT_EQ(tab->mSkillupState, State::SELECT_SKILL_UP);
    Answer("/item/skillup", Parse(R"({"result":true,"item":{"_id":"twinA","code":600001},"levelupResult":1})"));
    EXPECT_EQ(tab->petTarget->GetItemInfo()["_id"].AsString(), "twinA");
    EXPECT_EQ(platform::FindObjectOfType<ModalPetInfo>(), nullptr);

    // A dropped preview clears nothing either: the target left meanwhile.
    Pick("twinB");
    // Deselects the target while the preview for the pair is still out.
    Pick("twinA");
    Answer("/item/skillup_calc", Preview(0.29));
    EXPECT_EQ(tab->mSkillupState, State::SELECT_PET);
    EXPECT_EQ(Queued("/item/skillup_calc").size(), 1u) << "nothing to ask for without a target";
}

TEST_F(PetSkillupTest, TheSkillUpIsSentOnceAndItsAnswerShowsThePetAndEmptiesTheCells)
{
    Pick("twinA");
    Pick("twinB");
    // Taking the sounds here drops those of the picks, so the count of 2 below stands for the two
    // button taps alone.
    TakeButtonSounds();
    CloseAnyLoading();
    ASSERT_TRUE(platform::ui::Tap(tab->btnSkillup));
    // The overlay of the first request would cover the button. Closing it lets the second tap
    // through, so it is the tab that holds back the second request and not the overlay.
    CloseAnyLoading();
    ASSERT_TRUE(platform::ui::Tap(tab->btnSkillup));
    EXPECT_EQ(TakeButtonSounds(), 2);
    const auto sent = Queued("/item/skillup");
    ASSERT_EQ(sent.size(), 1u) << "sent once while its answer is out";
    EXPECT_EQ(sent[0]["itemId"].AsString(), "twinA");
    EXPECT_EQ(sent[0]["materialId"].AsString(), "twinB");

    Json answer = Parse(R"({"result":true,"item":{"_id":"twinA","code":600001,"group":410,"skillLevel":4},
        "levelupResult":3,"deleteItems":["twinB"]})");
    Answer("/item/skillup", answer);
    EXPECT_EQ(tab->mSkillupState, State::SELECT_PET);
    // A finished skill-up leaves both cells visible with no item in them, unlike a deselected
    // target, whose cell is hidden.
    EXPECT_TRUE(Shown(tab->petTarget)) << "the cells stay, empty";
    EXPECT_TRUE(Shown(tab->petMaterial));
    EXPECT_FALSE(tab->petTarget->GetItemInfo());
    EXPECT_FALSE(tab->petMaterial->GetItemInfo());
    EXPECT_EQ(Cell("twinB"), nullptr) << "the grid took the store's pets, without the material";
    EXPECT_EQ(Cell("twinA")->GetItemInfo()["skillLevel"].AsInt(), 4);
    Frames(1);
    auto* dialog = platform::FindObjectOfType<ModalPetInfo>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->mPetInfoData["_id"].AsString(), "twinA");
}

TEST_F(PetSkillupTest, ARefusedSkillUpChangesNothingAndTheSelectionSurvivesLeavingTheTab)
{
    Pick("twinA");
    Pick("twinB");
    Answer("/item/skillup_calc", Preview(0.29));
    CloseAnyLoading();
    ASSERT_TRUE(platform::ui::Tap(tab->btnSkillup));
    Answer("/item/skillup", Parse(R"({"result":false})"));
    EXPECT_EQ(tab->mSkillupState, State::SKILL_UP);
    EXPECT_EQ(tab->petMaterial->GetItemInfo()["_id"].AsString(), "twinB");

    page->OnClickTab(0);
    // Leaving the tab drops its listener, so an answer that arrives meanwhile does not reach it.
    // Target and state are kept in the tab and are there again on return.
    EXPECT_EQ(EventManager::ListenerCount("/item/skillup_calc"), 0u);
    page->OnClickTab(2);
    EXPECT_EQ(tab->petTarget->GetItemInfo()["_id"].AsString(), "twinA");
    EXPECT_EQ(tab->mSkillupState, State::SKILL_UP);
}

} // namespace
} // namespace velmora
