/*
 * Plays the skill training road on the hero page: taps reach real widgets, the requests go over
 * HTTP to a loopback server, and the checks compare the page with the shared store. SetUp joins a
 * new hero and opens the page before a test runs. One skill is then trained and rushed to its end,
 * and a second is trained and cancelled. Steps that send a request are followed by Settle, so that
 * the checks read the state after the answer.
 */
#include "AccountFixture.h"

#include "foundation/net/APIService.h"
#include "heroes/ModalSkillTrain.h"
#include "heroes/UIHero.h"
#include "heroes/wgHeroEquips.h"
#include "heroes/wgSkill.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Slider.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "platform/Ui.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace velmora {
namespace {

using platform::GameObject;
using platform::Json;

// A new guest's fighter of the local game model on its hero page: the player's road over real
// HTTP, each step answered by the model and drawn from the store.
class HeroRoadTest : public testing::AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        server = std::make_unique<test::LoopbackServer>();
        JoinAsNewHero(*server, "GUEST_434343");
        page = PrefabLoader::GetPrefab("wgHero")->InstantiateAs<UIHero>(&screen->transform());
        ASSERT_NE(page, nullptr);
        Frames(1);
        page->OnActivate();
        Settle();
    }
    void TearDown() override
    {
        // Left to the member's destructor, the server would outlive the base teardown; the reset
        // ends it first.
        server.reset();
        AccountFixture::TearDown();
    }
    // The training tab's widget of a skill.
    wgSkill* ListedSkill(int code) const
    {
        // Children marked destroyed can still be in the list, so without that test a stale widget
        // of the same code could be returned.
        for (const auto& child : page->skillTrainingInfo.traSkillInventory->transform().children())
            if (auto* widget = child->GetComponent<wgSkill>(); widget && !child->IsMarkedDestroyed() && widget->mSkillCode == code)
                return widget;
        return nullptr;
    }
    int64_t SkillLevel(int code) const { return store->GetSkillData(code)["level"].AsLong(); }

    std::unique_ptr<test::LoopbackServer> server;
    UIHero* page = nullptr;
};

TEST_F(HeroRoadTest, TrainARushAndACancelOnTheTrainingTab)
{
    EXPECT_EQ(page->abilityInfo.heroEquips->txtHeroName->text(), "Aria");
    EXPECT_EQ(page->abilityInfo.heroEquips->txtHP->text(), "120");

    ASSERT_TRUE(platform::ui::Tap(page->btnTabs[2]));
    Settle();
    EXPECT_TRUE(page->skillTrainingInfo.goNoneTraining->activeInHierarchy());
    wgSkill* skill = ListedSkill(1101);
    ASSERT_NE(skill, nullptr);
    ASSERT_TRUE(platform::ui::Tap(&skill->gameObject()));
    Frames(1);
    auto* dialog = platform::FindObjectOfType<ModalSkillTrain>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(platform::ui::Tap(dialog->goTrainButton));
    Settle();
    EXPECT_EQ(platform::FindObjectOfType<ModalSkillTrain>(), nullptr) << "the answer closed the dialog";
    ASSERT_TRUE(page->mTaskSkill);
    EXPECT_TRUE(page->skillTrainingInfo.goTraining->activeInHierarchy());
    EXPECT_EQ(page->skillTrainingInfo.txtCash->text(), "1");

    // The balance is read before the tap, so the rush can be checked as a difference: the price of
    // 1 shown above is what must be missing afterwards.
    const int64_t crystals = store->UserInfo["crystal"].AsLong();
    ASSERT_TRUE(platform::ui::Tap(page->btnComplete));
    Settle();
    EXPECT_FALSE(page->mTaskSkill);
    EXPECT_EQ(store->UserInfo["crystal"].AsLong(), crystals - 1);
    EXPECT_EQ(SkillLevel(1101), 1) << "the skill list asked after the rush shows the new level";

    // A second training of another skill, cancelled: no level comes of it.
    ASSERT_NE(ListedSkill(1002), nullptr);
    // Looked up anew rather than kept from before the rush, since the list may have been rebuilt
    // by the answers.
    ASSERT_TRUE(platform::ui::Tap(&ListedSkill(1002)->gameObject()));
    Frames(1);
    ASSERT_TRUE(platform::ui::Tap(platform::FindObjectOfType<ModalSkillTrain>()->goTrainButton));
    Settle();
    ASSERT_TRUE(page->mTaskSkill);
    page->SkillTrainingCancel();
    Settle();
    EXPECT_FALSE(page->mTaskSkill);
    // The list is asked for again so that level 0 comes from the server after the cancel, not from
    // what the store held before.
    APIService::GetSkillList();
    Settle();
    EXPECT_EQ(SkillLevel(1002), 0);
}

} // namespace
} // namespace velmora
