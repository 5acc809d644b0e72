// The mercenary tab end to end, over real loopback HTTP against the local game model: a new
// hero registers on the field it has cleared and withdraws again, and the model keeps it.
#include "heroes/ObjHero.h"
#include "online/AccountFixture.h"
#include "platform/Button.h"
#include "platform/Localization.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/Ui.h"
#include "world/wgMercenaryField.h"
#include "world/wgMercenaryMyInfo.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace velmora {
namespace {

constexpr const char* kGuest = "GUEST_616161";

class MercenaryRoad : public testing::AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        server = std::make_unique<test::LoopbackServer>();
        JoinAsNewHero(*server, kGuest);
    }
    void TearDown() override
    {
        server.reset();
        AccountFixture::TearDown();
    }

    // The registration the model holds for the guest on the field.
    nlohmann::json ServerState(int fieldCode)
    {
        return test::AskLocalGame(*game, "/worldmap/mercenary/info", { { "fieldCode", fieldCode } }, store->authToken);
    }
    void TapAndSettle(const platform::Ref<platform::Button>& button)
    {
        CloseAnyLoading();
        ASSERT_TRUE(platform::ui::Tap(button));
        Settle();
    }

    std::unique_ptr<test::LoopbackServer> server;
};

TEST_F(MercenaryRoad, RegistersOnTheClearedFieldAndWithdraws)
{
    auto prefab = PrefabLoader::GetPrefab("wgMercenaryField");
    ASSERT_NE(prefab, nullptr);
    platform::GameObject* tab = prefab->Instantiate(&screen->transform());
    auto* field = tab->GetComponentInChildren<wgMercenaryField>();
    auto* myInfo = tab->GetComponentInChildren<wgMercenaryMyInfo>();
    ASSERT_NE(field, nullptr);
    ASSERT_NE(myInfo, nullptr);
    Frames(1);
    field->OnActivate();
    myInfo->OnActivate();
    Settle();

    // A new player has cleared the first field, so the tab opens there, ready to register.
    const int first = field->mFieldCode;
    EXPECT_EQ(first, 1010001);
    EXPECT_TRUE(field->btnRegister->interactable());
    EXPECT_EQ(field->txtRegister->text(), platform::Localization::Get("shop_register") + " 3/3");
    EXPECT_EQ(myInfo->mHeroInfo["name"].AsString(), "Aria");

    TapAndSettle(field->btnRegister);
    EXPECT_TRUE(field->mRegistered);
    EXPECT_EQ(field->objHero->GetHeroInfo()["name"].AsString(), "Aria");
    EXPECT_EQ(field->txtRegister->text(), platform::Localization::Get("unregister"));
    EXPECT_EQ(ServerState(first)["registered"], true);

    TapAndSettle(field->btnRegister);
    EXPECT_FALSE(field->mRegistered);
    EXPECT_FALSE(field->objHero->GetHeroInfo());
    EXPECT_EQ(ServerState(first)["numMercenary"], 0);
}

} // namespace
} // namespace velmora
