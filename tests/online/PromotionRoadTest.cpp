// A level-40 fighter of the local game model in the real lobby, over loopback HTTP: the
// promotion is offered, chosen and confirmed, the lobby loads again on the promoted hero and
// offers nothing more.
#include "AccountFixture.h"

#include "foundation/ModalYesNo.h"
#include "heroes/ModalSelectNewClass.h"
#include "heroes/wgSelectNewClass.h"
#include "heroes/wgSkill.h"
#include "online/ModalEvent.h"
#include "online/UIMain.h"
#include "platform/Button.h"
#include "platform/Template.h"
#include "platform/Ui.h"
#include "world/ModalMercenaryReward.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace velmora {
namespace {

constexpr const char* kGuest = "GUEST_404040";

class PromotionRoadTest : public testing::AccountFixture {
protected:
    void SetUp() override
    {
        localserver::LocalGame::Options options = test::QuietLocalGame(5);
        options.heroLevel = 40;
        game = std::make_unique<localserver::LocalGame>(std::move(options));
        AccountFixture::SetUp();
        platform::Template::InstallSceneLoader();
        platform::SceneManager::RegisterScene(3, "Main");
        server = std::make_unique<test::LoopbackServer>();
        JoinAsNewHero(*server, kGuest);
    }
    void TearDown() override
    {
        server.reset();
        AccountFixture::TearDown();
    }

    static ModalSelectNewClass* Offer() { return platform::FindObjectOfType<ModalSelectNewClass>(); }

    std::unique_ptr<test::LoopbackServer> server;
};

TEST_F(PromotionRoadTest, ALevelFortyFighterBecomesAKnightOnceAndForAll)
{
    platform::SceneManager::LoadScene("Main");
    ASSERT_TRUE(PumpUntil([] { return Offer() != nullptr; })) << "the lobby offers the promotion";
    Settle();
    ModalSelectNewClass* offer = Offer();
    ASSERT_EQ(offer->selectNewClass.size(), 2u);
    wgSelectNewClass& knight = *offer->selectNewClass[0];
    EXPECT_EQ(knight.mJobCode, "110");
    EXPECT_EQ(offer->selectNewClass[1]->mJobCode, "120");

    // The day's event banners and the rewards waiting for the new hero open over it, in the
    // order their answers came; the player closes them first, the topmost first.
    for (int round = 0; round < 2; ++round) {
        auto* banners = platform::FindObjectOfType<ModalEvent>();
        auto* rewards = platform::FindObjectOfType<ModalMercenaryReward>();
        if (!(rewards && platform::ui::Tap(rewards->btnClose)) && banners) {
            EXPECT_TRUE(platform::ui::Tap(banners->btnClose));
        }
        Frames(1);
    }
    ASSERT_TRUE(platform::ui::Tap(knight.btnChoose));
    Frames(1);
    auto* question = platform::FindObjectOfType<ModalYesNo>();
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(platform::ui::Tap(question->btnYes));
    ASSERT_TRUE(PumpUntil([this] { return store->UserInfo["hero"]["classCode"].AsInt() == 110; }));
    ASSERT_TRUE(PumpUntil([] { return platform::FindObjectOfType<UIMain>() != nullptr && Offer() == nullptr; }));
    Settle();
    EXPECT_EQ(Offer(), nullptr) << "a promoted hero is offered nothing";
    EXPECT_EQ(test::AskLocalGame(*game, "/auth/login", test::LoginBody(kGuest))["user"]["hero"]["classCode"], 110);
    for (const auto& line : log->Lines())
        EXPECT_NE(line.level, platform::LogLevel::Error) << line.text;
}

} // namespace
} // namespace velmora
