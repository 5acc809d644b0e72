#include "battle/HeadlessBattleDriver.h"
#include "battle/wgBattleField.h"
#include "foundation/ModalYesNo.h"
#include "foundation/net/APIService.h"
#include "online/AccountFixture.h"
#include "platform/Button.h"
#include "platform/Time.h"
#include "platform/Ui.h"

#include <gtest/gtest.h>

#include <optional>

namespace velmora {
namespace {

using platform::Json;
using Step = wgBattleField::Step;

// A guest on the local game model over real HTTP, in the field run the model serves, against
// the four monsters of the boss area with its own hero on its last hit point and the three
// others fallen in earlier fights: the fight is lost, and the defeat dialog's crystal button
// buys the resurrection of the party from the model.
class BattleLocalServer : public testing::AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        ServeLocalGame(server);
        ConnectToServer(server);
        SignInGuest();
        store->UserInfo.Set("crystal", 500); // as the model's new player holds
        APIService::GetProducts();
        store->mFieldInfo.FieldId.clear(); // the store's placeholder run
        APIService::EnterField(1010001, Common::DIFFICULTY::easy, {});
        ASSERT_TRUE(PumpUntil([this] { return store->GetProductCP(Common::CRYSTAL_CODE::resurrection_2) && !store->mFieldInfo.FieldId.empty(); }));
        store->mFieldInfo.CurrentAreaId = kBossArea;
        APIService::EnterArea(store->mFieldInfo.FieldId, kBossArea);
        ASSERT_TRUE(PumpUntil([this] { return store->GetCurrentAreaInfo()["params"]["monsters"].Size() == 4; }));
        Json tally = store->mFieldInfo.CurrentPartyInfo;
        tally[0].SetAt(1, Json(1));
        for (size_t slot = 1; slot < tally.Size(); ++slot) {
            tally[slot].SetAt(1, Json(0));
            tally[slot].SetAt(2, Json(99));
        }

        fieldObject = platform::GameObject::Create("BattleField", &screen->transform());
        field = fieldObject->AddComponent<wgBattleField>();
        field->SetRandom(BattleRandom(3));
        field->SetBattleEndCallback([this] { ++ends; });
        driver.emplace(*field);
        Frames(1);
        driver->StartFight();
        ASSERT_EQ(driver->Run(), Step::WaitingForPlayer());
        dialog = canvas->GetComponentInChildren<ModalYesNo>();
        ASSERT_NE(dialog, nullptr);
    }
    // The guest's crystals as the model keeps them.
    int64_t ServerCrystals() { return test::AskLocalGame(*game, "/auth/login", test::LoginBody("GUEST_123456"))["user"]["crystal"]; }

    static constexpr int kBossArea = 16;
    test::LoopbackServer server;
    platform::GameObject* fieldObject = nullptr;
    wgBattleField* field = nullptr;
    std::optional<HeadlessBattleDriver> driver;
    ModalYesNo* dialog = nullptr;
    int ends = 0;
};

TEST_F(BattleLocalServer, TheCrystalButtonBuysTheResurrectionAndTheFightGoesOn)
{
    EXPECT_EQ(dialog->txtNeedCP->text(), "400") << "the party of four at the model's price of 100";
    ASSERT_TRUE(platform::ui::Tap(dialog->btnCP));
    ASSERT_TRUE(PumpUntil([this] { return !field->mWaitForResurrection; }));
    EXPECT_TRUE(field->mDecideToResurrection);
    EXPECT_EQ(store->UserInfo["crystal"].AsInt(), 100) << "the answer's remaining crystals";
    for (const Json& member : store->mFieldInfo.CurrentPartyInfo.Items()) {
        EXPECT_EQ(member[1].AsInt(), member[0].AsInt()) << "back at full hit points";
        EXPECT_EQ(member[2].AsInt(), 1);
    }
    const int actions = field->ActionCount();
    const Step step = driver->Run();
    EXPECT_GT(field->ActionCount(), actions) << "the fight went on";
    EXPECT_TRUE(step == Step::Ended() || step == Step::WaitingForPlayer());
    EXPECT_EQ(ServerCrystals(), 100);
}

TEST_F(BattleLocalServer, AResurrectionTheServerRefusesEndsInAGiveUp)
{
    // The model's crystals run low behind the client's back: two own-hero resurrections.
    for (int i = 0; i < 2; ++i) {
        const auto bought = test::AskLocalGame(*game, "/battle/resurrection",
            { { "fieldId", store->mFieldInfo.FieldId }, { "inBattle", 1 }, { "justMe", 1 } }, store->authToken);
        ASSERT_TRUE(bought.value("result", false)) << bought.dump();
    }
    platform::Time::SetTimeScale(1.5f);
    ASSERT_TRUE(platform::ui::Tap(dialog->btnCP));
    ModalInfo* refusal = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (refusal = canvas->GetComponentInChildren<ModalInfo>()) != nullptr; }));
    EXPECT_EQ(refusal->txtInfo->text(), "not enough crystals: 400 needed, 300 held");
    EXPECT_TRUE(field->mWaitForResurrection) << "the fight waits until the player has read it";
    ASSERT_TRUE(platform::ui::Tap(refusal->btnOK));
    EXPECT_EQ(driver->Run(), Step::Ended());
    EXPECT_EQ(ends, 0) << "given up: no result";
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
    EXPECT_EQ(ServerCrystals(), 300);
}

} // namespace
} // namespace velmora
