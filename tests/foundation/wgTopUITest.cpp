/*
 * Checks the top bar in two ways. The static rules for the wallet icon and the red dot are run
 * straight from tables, without a bar. The rest builds a bar from its prefab on data placed in the
 * shared DataManager, then drives it by store updates, events and button taps. Store data has to
 * be in place before the bar is made, since making it also runs its first frame.
 */
#include "foundation/DataManager.h"
#include "foundation/EventManager.h"
#include "foundation/PrefabLoader.h"
#include "foundation/wgTopUI.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/SpriteAtlas.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/Ui.h"
#include "PopupFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace velmora {
namespace {

using platform::Json;

Json Parse(std::string_view text)
{
    // A parse error is reported but does not stop the caller, which goes on with whatever value
    // the parser left.
    auto parsed = Json::Parse(text);
    EXPECT_TRUE(parsed.Ok()) << parsed.error;
    return parsed.value;
}

struct WalletCase {
    bool guest;
    const char* wallet;
    // Empty when the wallet has no icon of its own.
    std::optional<int> icon;
};

TEST(wgTopUI, WalletIconTable)
{
    // The guest flag wins over any wallet name: "tp" gives 7 for a guest and 5 otherwise. Names
    // match by exact case, so "TP" finds nothing, and "GUEST" as a name has no icon without the
    // flag.
    const WalletCase cases[] = {
        { true, "tp", 7 },
        { true, "GUEST", 7 },
        { true, "unknown", 7 },
        { false, "tp", 5 },
        { false, "mykey", 8 },
        { false, "meetone", 2 },
        { false, "nova", 3 },
        { false, "GUEST", std::nullopt },
        { false, "TP", std::nullopt },
        { false, "", std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(wgTopUI::WalletIconNumber(c.guest, c.wallet), c.icon) << c.guest << " " << c.wallet;
}

struct RedDotCase {
    const char* answer;
    bool shown;
};

// Only the presence of the key counts: false and 0 still light the dot, and so does an answer
// whose result is false. Other keys do not, and "reddot" must be an object, so an array or string
// holding the word "message" leaves the dot off.
const RedDotCase kRedDotCases[] = {
    { R"({"result": true, "reddot": {"message": false}})", true },
    { R"({"result": true, "reddot": {"notice": 0}})", true },
    { R"({"result": false, "reddot": {"notice": 1, "message": 1}})", true },
    { R"({"result": true, "reddot": {"auction_result": 1}})", false },
    { R"({"result": true, "reddot": {"item_enchant": 1, "shop_freechest": 1}})", false },
    { R"({"result": true, "reddot": {}})", false },
    { R"({"result": true})", false },
    { R"({"result": true, "reddot": ["notice", "message"]})", false },
    { R"({"result": true, "reddot": "message"})", false },
};

TEST(wgTopUI, RedDotGoesByPresenceOfNoticeOrMessage)
{
    for (const auto& c : kRedDotCases)
        EXPECT_EQ(wgTopUI::HasRedDot(Parse(c.answer)), c.shown) << c.answer;
}

class wgTopUITest : public testing::PopupFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, then the store is filled, so tests can still change
        // single values before they call Make.
        PopupFixture::SetUp();
        store = DataManager::Instance();
        store->UserInfo = Parse(R"({"userName": "velmoraplay1", "crystal": 1234567, "wallet": "tp",
            "hero": {"name": "Aldric", "classCode": 100}})");
        store->Wallet = "tp";
    }
    wgTopUI* Make()
    {
        auto prefab = PrefabLoader::GetPrefab("wgTopUI");
        EXPECT_NE(prefab, nullptr);
        wgTopUI* bar = prefab ? prefab->InstantiateAs<wgTopUI>(&screen->transform()) : nullptr;
        // Runs the start of the bar, which fills the texts and the wallet icon. Changes made to
        // the store after this show up only if the bar is told of them.
        Frames(1);
        return bar;
    }
    static std::string Text(const platform::Ref<platform::Text>& text)
    {
        return text ? text->text() : "<none>";
    }
    static std::string WalletSprite(const wgTopUI& bar)
    {
        const platform::Image* icon = bar.sprWallet.Get();
        return icon && icon->sprite() ? icon->sprite()->name : "<none>";
    }

    DataManager* store = nullptr;
};

TEST_F(wgTopUITest, StartFillsNamesAndCrystalsWithSeparators)
{
    wgTopUI* bar = Make();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(Text(bar->txtAccountName), "velmoraplay1");
    EXPECT_EQ(Text(bar->txtHeroName), "Aldric");
    EXPECT_EQ(Text(bar->txtCrystal), "1,234,567");
    EXPECT_EQ(WalletSprite(*bar), "login_wallet_05");
}

TEST_F(wgTopUITest, GuestShowsIconSevenWhateverTheWallet)
{
    // The two wallet values differ on purpose. "GUEST" in UserInfo makes the account a guest, and
    // that beats store->Wallet, where "mykey" alone would give icon 8.
    store->UserInfo.Set("wallet", "GUEST");
    store->Wallet = "mykey";
    wgTopUI* bar = Make();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(WalletSprite(*bar), "login_wallet_07");
}

TEST_F(wgTopUITest, UnknownWalletKeepsTheTemplatePicture)
{
    // UserInfo still says "tp" here, so a lookup from there would draw login_wallet_05. The icon
    // name comes from store->Wallet, and an unknown one leaves the sprite of the prefab in place.
    store->Wallet = "someother";
    wgTopUI* bar = Make();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(WalletSprite(*bar), "login_wallet_00");
}

TEST_F(wgTopUITest, CrystalRefreshEventRedrawsTheCount)
{
    wgTopUI* bar = Make();
    ASSERT_NE(bar, nullptr);
    // No frame runs before the check, so the redraw has to happen inside this call.
    store->UpdateCrystal(2500);
    EXPECT_EQ(Text(bar->txtCrystal), "2,500");
    EXPECT_EQ(Text(bar->txtAccountName), "velmoraplay1") << "only the count is redrawn";
}

TEST_F(wgTopUITest, RedDotAnswerShowsAndHidesTheDot)
{
    wgTopUI* bar = Make();
    ASSERT_NE(bar, nullptr);
    // The same bar takes every answer in turn, so the dot lit by the third row has to be put out
    // by the fourth.
    for (const auto& c : kRedDotCases) {
        EventManager::TriggerEvent("/user/getReddot", "/user/getReddot", Parse(c.answer));
        ASSERT_TRUE(bar->objReddot);
        EXPECT_EQ(bar->objReddot->activeSelf(), c.shown) << c.answer;
    }
}

TEST_F(wgTopUITest, DestroyedBarListensNoMore)
{
    wgTopUI* bar = Make();
    ASSERT_NE(bar, nullptr);
    platform::Destroy(&bar->gameObject());
    // The count is read one frame after Destroy, so the listener must be gone by then. Zero also
    // means that nothing else in the fixture may listen to this event.
    Frames(1);
    EXPECT_EQ(EventManager::ListenerCount("/user/getReddot"), 0u);
    store->UpdateCrystal(10); // must not reach the freed bar
}

struct ButtonCase {
    const char* name;
    // A pointer to member lets the table name a button before a bar exists; bar->*c.button picks
    // the real one inside the loop.
    platform::Ref<platform::Button> wgTopUI::*button;
    const char* dialog;
};

TEST_F(wgTopUITest, ButtonsOpenTheirDialogsOverTheScreen)
{
    const ButtonCase cases[] = {
        { "user", &wgTopUI::btnUserInfo, "ModalUserInfo" },
        { "crystal", &wgTopUI::btnBuyCP, "ModalBuyCrystal" },
    };
    wgTopUI* bar = Make();
    ASSERT_NE(bar, nullptr);
    for (const auto& c : cases) {
        ASSERT_TRUE(platform::ui::Tap(bar->*c.button)) << c.name;
        // Exactly one, so the dialog of the previous row must be closed before the next tap. The
        // cleanup at the end of the loop is part of the test, not just tidying.
        ASSERT_EQ(popup->ModalCount(), 1) << c.name;
        const auto children = CanvasChildren();
        ASSERT_FALSE(children.empty());
        // The last child of the canvas is the one compared, so a dialog placed below another child
        // would fail here.
        EXPECT_EQ(children.back(), c.dialog) << "the dialog lies on the root of the bar";
        Frames(1);
        for (const auto& child : canvas->transform().children())
            if (child->name() == c.dialog)
                popup->CloseModal(child.get());
        Frames(1);
        // The account dialog asks the server when it opens and closes; nobody answers here,
        // so its loading overlay would cover the next button.
        PopupManager::CloseLoading(true);
    }
}

} // namespace
} // namespace velmora
