/*
 * Plays the enchant and skill-up pages by tapping their buttons, with a local game model answering
 * over loopback HTTP. The fixture rewrites the model's seed, builds the model, joins a hero and
 * opens the enchant tab; the tests then tap, settle and compare the widgets with the store. Time
 * passes only through Advance, and a frame has to run afterwards before the widgets show it. The
 * tests cover a timed enchant that is claimed, resumed or cancelled, a premium one, and a pet
 * consumed to raise its twin.
 */
#include "AccountFixture.h"

#include "foundation/ModalYesNo.h"
#include "heroes/ModalEquipItem.h"
#include "heroes/ModalPetInfo.h"
#include "heroes/UIInventory.h"
#include "heroes/UIPet.h"
#include "heroes/wgEnchantInfo.h"
#include "heroes/wgEquipEnchant.h"
#include "heroes/wgEquipmentInInventory.h"
#include "heroes/wgHeroEquipInventory.h"
#include "heroes/wgPetSkillup.h"
#include "platform/Slider.h"
#include "platform/Template.h"
#include "platform/Ui.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <string>

namespace velmora {
namespace {

using platform::Json;
using State = wgEquipEnchant::ENCHANT_STATE;

// These codes and levels come from the seeded inventory; the tests rely on the dagger starting at
// +3 and the sword at +14.
constexpr int64_t kDagger = 500007; // +3
constexpr int64_t kSword = 500004; // +14
constexpr int64_t kTwin = 600001;  // two pets of this code

// A new guest hero of the local game model over real HTTP, the model's outcomes fixed (a
// success for enchanting, a great success for the skill-up) and both clocks, the model's and
// the client's view of it, moved by the test alone.
class EnchantRoadTest : public testing::AccountFixture {
protected:
    // The order matters: the seed is edited before the model is built from it, and the clocks are
    // set before the hero joins. A fatal failure in here makes gtest skip the test body, so the
    // tests use page without checking it again.
    void SetUp() override
    {
        const auto fixtures = mFixtures.Path() / "fixtures";
        // Works on a copy, so the shared fixtures keep their own outcomes. Without the recursive
        // option the seed subfolder would not be copied.
        std::filesystem::copy(localserver::LocalGame::DefaultFixtureFolder(), fixtures, std::filesystem::copy_options::recursive);
        nlohmann::json seed = nlohmann::json::parse(tests::TempFolder::Read(fixtures / "seed" / "enchant.json"));
        // With these outcomes an enchant raises the item by one level and a skill-up raises the
        // pet by two, so the tests can expect exact levels.
        seed["enchant"]["outcome"] = 1;
        seed["skillup"]["outcome"] = 3;
        mFixtures.Write("fixtures/seed/enchant.json", seed.dump());
        auto options = test::QuietLocalGame(1);
        options.fixtures = fixtures;
        sServerNow = std::chrono::sys_days { std::chrono::year { 2024 } / 3 / 7 } + std::chrono::hours { 12 };
        // Reads the static at each call, so a later Advance reaches the model that already holds
        // this lambda.
        options.clock = [] { return sServerNow; };
        game = std::make_unique<localserver::LocalGame>(std::move(options));
        AccountFixture::SetUp();
        // Static members outlive a test, so the time is put back to its start for each one.
        sNow = std::chrono::steady_clock::time_point();
        DataManager::SetMonotonicClock([] { return sNow; });
        server = std::make_unique<test::LoopbackServer>();
        JoinAsNewHero(*server, "GUEST_434343");
        page = PrefabLoader::GetPrefab("wgInventory")->InstantiateAs<UIInventory>(&screen->transform());
        ASSERT_NE(page, nullptr);
        Frames(1);
        page->OnActivate();
        Settle();
        page->OnClickTab(2);
        Settle();
        // Both pointers lead into the page's own widgets and are usable only while the page lives.
        tab = page->equipmentEnchant.equipEnchant.Get();
        grid = page->equipmentEnchant.heroEquipInventory.Get();
    }
    void TearDown() override
    {
        server.reset();
        // The clock is set on the class, not on an object, so it would otherwise stay in force for
        // whatever test runs next.
        DataManager::SetMonotonicClock(nullptr);
        AccountFixture::TearDown();
    }
    // Moves both clocks by the same amount, so client and model agree on the time left. It runs no
    // frame itself.
    static void Advance(int seconds)
    {
        sNow += std::chrono::seconds(seconds);
        sServerNow += std::chrono::seconds(seconds);
    }
    // Finds the first item with this code, or gives an empty Json if there is none. Call it again
    // after an action to see the new level. Pets are kept in a separate list and are not found
    // here.
    Json StoreItem(int64_t code) const
    {
        for (const Json& item : store->InventoryInfo.Items())
            if (item["code"].AsLong() == code)
                return item;
        return {};
    }
    template<class T>
    void Tap(const platform::Ref<T>& ref)
    {
        // In a helper a failed ASSERT leaves only the helper; the test is marked failed but its
        // next line still runs.
        ASSERT_TRUE(platform::ui::Tap(ref));
        Settle();
    }
    // Chooses the item in the tab's grid; its odds are in.
    void Choose(int64_t code)
    {
        wgEquipmentInInventory* cell = grid->GetItemObj(StoreItem(code));
        ASSERT_NE(cell, nullptr) << code;
        ASSERT_TRUE(platform::ui::Tap(&cell->gameObject()));
        Settle();
        ASSERT_EQ(tab->enchantState, State::info);
        ASSERT_TRUE(tab->objPanelEnchant->activeInHierarchy());
    }
    // A normal enchant of the +3 dagger, running.
    void StartOnDagger()
    {
        Choose(kDagger);
        Tap(tab->mEnchantInfo->objBtnEnchant);
        ASSERT_EQ(tab->enchantState, State::ing);
    }
    // Checks the level in the result dialog, then closes it and runs a frame, so a test can go on
    // with the page.
    void ExpectDialogAt(int enchant)
    {
        auto* dialog = platform::FindObjectOfType<ModalEquipItem>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->mItemInfoData["enchant"].AsInt(), enchant);
        popup->CloseModal(&dialog->gameObject());
        Frames(1);
    }

    // Static so that the captureless clock lambdas can read them.
    static inline std::chrono::steady_clock::time_point sNow;
    static inline std::chrono::system_clock::time_point sServerNow;
    tests::TempFolder mFixtures;
    std::unique_ptr<test::LoopbackServer> server;
    UIInventory* page = nullptr;
    wgEquipEnchant* tab = nullptr;
    wgHeroEquipInventory* grid = nullptr;
};

TEST_F(EnchantRoadTest, ANormalEnchantCountsDownOnTheServerClockAndIsClaimed)
{
    StartOnDagger();
    EXPECT_EQ(tab->mEnchantInfo->txtBeforeEnchant->text(), "+3");
    EXPECT_EQ(tab->mEnchantInfo->txtAfterEnchant->text(), "+4");
    Advance(30);
    Frames(1);
    // The task takes 60 seconds: 30 elapsed fill half of the slider, and the next 30 complete it.
    EXPECT_FLOAT_EQ(tab->sliderIngTime->value(), 0.5f);
    EXPECT_EQ(tab->txtCompleteCrystal->text(), "1");
    Advance(30);
    Frames(1);
    ASSERT_EQ(tab->enchantState, State::complete);

    Tap(tab->btnClaim);
    EXPECT_EQ(tab->enchantState, State::select);
    EXPECT_EQ(StoreItem(kDagger)["enchant"].AsInt(), 4);
    EXPECT_EQ(grid->GetItemObj(StoreItem(kDagger))->GetItemInfo()["enchant"].AsInt(), 4) << "the grid took the store's items";
    ExpectDialogAt(4);

    // Opened again, the tab finds no task.
    page->OnClickTab(0);
    // Reopening the tab would bring back a task that was still running, as the next test shows, so
    // the select state proves that the claim ended it.
    page->OnClickTab(2);
    Settle();
    EXPECT_EQ(tab->enchantState, State::select);
}

TEST_F(EnchantRoadTest, ATaskResumesWhenTheTabOpensAgainAndIsFinishedForCrystals)
{
    StartOnDagger();
    page->OnClickTab(0);
    Settle();
    // Time passes while the tab is closed. 20 of the 60 seconds are gone, so the task is still
    // running on return and finishing it costs one crystal.
    Advance(20);
    page->OnClickTab(2);
    Settle();
    ASSERT_EQ(tab->enchantState, State::ing);
    EXPECT_EQ(tab->mTargetItem->GetItemInfo()["code"].AsInt(), kDagger);
    EXPECT_TRUE(grid->GetItemObj(StoreItem(kDagger))->goCheck->activeInHierarchy());
    EXPECT_EQ(tab->txtIngBeforeEnchant->text(), "+3");

    const int64_t crystal = store->UserInfo["crystal"].AsLong();
    Tap(tab->btnComplete);
    EXPECT_EQ(tab->enchantState, State::select);
    EXPECT_EQ(store->UserInfo["crystal"].AsLong(), crystal - 1);
    EXPECT_EQ(StoreItem(kDagger)["enchant"].AsInt(), 4);
    ExpectDialogAt(4);
}

TEST_F(EnchantRoadTest, ACancelledTaskLeavesTheItemAsItWas)
{
    StartOnDagger();
    // Calls the platform's Tap, not the fixture's, because the question is looked up at once,
    // without settling first.
    ASSERT_TRUE(platform::ui::Tap(tab->btnCancel));
    auto* question = platform::FindObjectOfType<ModalYesNo>();
    ASSERT_NE(question, nullptr);
    Tap(question->btnYes);
    EXPECT_EQ(tab->enchantState, State::select);
    EXPECT_FALSE(tab->itemEnchant);
    EXPECT_EQ(StoreItem(kDagger)["enchant"].AsInt(), 3);
    // Choosing the dagger again shows that the cancelled task no longer holds it.
    Choose(kDagger);
}

TEST_F(EnchantRoadTest, APremiumEnchantSpendsCrystalsAndShowsTheOutcome)
{
    Choose(kSword);
    EXPECT_TRUE(tab->mEnchantInfo->objBtnEnchant->activeInHierarchy()) << "+14 still offers the normal enchant";
    const int64_t crystal = store->UserInfo["crystal"].AsLong();
    Tap(tab->btnEnchantPrimium);
    // No Advance is needed: the premium enchant is settled by the server's answer and never enters
    // the countdown.
    EXPECT_EQ(tab->enchantState, State::select);
    EXPECT_EQ(store->UserInfo["crystal"].AsLong(), crystal - 1);
    EXPECT_EQ(StoreItem(kSword)["enchant"].AsInt(), 15);
    ExpectDialogAt(15);
}

TEST_F(EnchantRoadTest, APetSkillsUpWithItsTwin)
{
    UIPet* pets = PrefabLoader::GetPrefab("wgPet")->InstantiateAs<UIPet>(&screen->transform());
    ASSERT_NE(pets, nullptr);
    Frames(1);
    pets->OnActivate();
    pets->OnClickTab(2);
    Settle();
    wgPetSkillup& skillup = *pets->petSkillup.petSkillup;
    wgHeroEquipInventory& petGrid = *pets->petSkillup.heroEquipInventory;
    // Collected before the skill-up, so these entries serve as the old values in the comparisons
    // below.
    std::vector<Json> twins;
    for (const Json& pet : store->PetInventoryInfo.Items())
        if (pet["code"].AsLong() == kTwin)
            twins.push_back(pet);
    ASSERT_EQ(twins.size(), 2u);
    // Tap order decides the roles: the first pet is the one raised, the second is the material
    // that gets used up.
    for (const Json& pet : twins) {
        ASSERT_TRUE(platform::ui::Tap(&petGrid.GetItemObj(pet)->gameObject()));
        Settle();
    }
    ASSERT_EQ(skillup.mSkillupState, wgPetSkillup::SKILL_UP_STATE::SKILL_UP);
    // The preview promises an ordinary success, one level up. The fixed great success then gives
    // two, so a pet at level 1 would preview SLv.2 and end at 3.
    EXPECT_EQ(skillup.txtSkillLvAfter->text(), "SLv." + std::to_string(twins[0]["skillLevel"].AsInt() + 1));

    Tap(skillup.btnSkillup);
    EXPECT_EQ(skillup.mSkillupState, wgPetSkillup::SKILL_UP_STATE::SELECT_PET);
    EXPECT_FALSE(store->GetInventoryItem(twins[1]["_id"].AsString())) << "the material is gone";
    const Json raised = store->GetInventoryItem(twins[0]["_id"].AsString());
    EXPECT_EQ(raised["skillLevel"].AsInt(), twins[0]["skillLevel"].AsInt() + 2) << "a great success";
    // The grid must drop the consumed pet as well; checking the store alone would miss a stale
    // cell.
    EXPECT_EQ(petGrid.GetItemObj(twins[1]), nullptr);
    auto* dialog = platform::FindObjectOfType<ModalPetInfo>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->mPetInfoData["_id"].AsString(), twins[0]["_id"].AsString());
}

} // namespace
} // namespace velmora
