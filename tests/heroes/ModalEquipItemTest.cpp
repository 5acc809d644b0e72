/*
 * Opens the item and compare dialogs through the popup manager on hand-written records and checks
 * which buttons, banner and texts they show and which requests their buttons queue. Server answers
 * are published by the tests themselves with Answer, so each one decides when an equip or
 * disenchant succeeds or is refused. The hero in the store matters as much as the record: its
 * class and worn gear must be set before a dialog opens. A dialog that is expected to close is
 * held in a platform::Ref, which tests false once its object is destroyed.
 */
#include "ItemsFixture.h"

#include "foundation/ModalYesNo.h"
#include "foundation/PopupManager.h"
#include "heroes/ModalCompareItem.h"
#include "heroes/ModalEquipItem.h"
#include "heroes/wgItemInfo.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Tween.h"
#include "platform/Ui.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

using platform::GameObject;
using platform::Json;
using platform::Localization;
using Result = Common::ENCHANT_RESULT;

class ItemDialogTest : public testing::ItemsFixture {
protected:
    // Runs one frame before handing the dialog over, so the checks see it after an update. Returns
    // null when no dialog was made; the defaults give a dialog without a banner.
    ModalEquipItem* OpenItem(const Json& record, bool bOk, Result result = Result::none, bool backOnly = false)
    {
        GameObject* dialog = popup->AddModalEquipItem(&screen->transform(), record, bOk, result, backOnly);
        Frames(1);
        return dialog ? dialog->GetComponent<ModalEquipItem>() : nullptr;
    }
    ModalCompareItem* OpenCompare(const Json& record)
    {
        GameObject* dialog = popup->AddModalCompareItem(&screen->transform(), record);
        Frames(1);
        return dialog ? dialog->GetComponent<ModalCompareItem>() : nullptr;
    }
    // The hero wears these gear entries; the store's answers of an equip carry them back.
    void Wear(const char* gears) { store->UserInfo["hero"].Set("equippedGears", Parse(gears)); }
    // A successful equip answer: the hero as the server now has it, and an inventory.
    void AnswerEquip(bool result, const char* gears = nullptr)
    {
        // Builds the whole answer, not just the flag: the hero and the inventory are included even
        // for a refusal.
        Json answer = Json::Object();
        answer.Set("result", result);
        // Works on a clone, so that putting gear on the answer's hero leaves the store's own
        // record alone until the answer is handled. Without gears the hero goes back wearing what
        // it already had.
        Json hero = store->UserInfo["hero"].Clone();
        if (gears)
            hero.Set("equippedGears", Parse(gears));
        answer.Set("hero", hero);
        answer.Set("inventory", Json::Array());
        Answer("/hero/equip", answer);
        Frames(1);
    }
    static std::string Term(const char* term) { return Localization::Get(term); }
};

// ---- Buttons ----

struct ButtonCase {
    const char* name;
    const char* record;
    // Written to the hero's classCode before the dialog opens. An item of group 111 fits class
    // 100, so with 200 the dialog offers OK in place of Equip.
    int heroClass;
    bool bOk;
    // The buttons expected to be visible. Disenchant is judged apart from the other three and can
    // appear beside either OK or Equip.
    bool ok, equip, unequip, disenchant;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name; without
// it a failure would show the struct as raw bytes.
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

// The user is "me".
const ButtonCase kButtons[] = {
    { "OwnFreeItemEquipsAndDisenchants", R"({"code":500004,"group":111,"userId":"me","equipState":0,"state":0})", 100, false,
        false, true, false, true },
    { "InfoOnlyOffersOk", R"({"code":500004,"group":111,"userId":"me","equipState":0,"state":0})", 100, true,
        true, false, false, true },
    { "WornItemUnequipsAndIsNotDisenchanted", R"({"code":500004,"group":111,"userId":"me","equipState":1,"state":0})", 100, false,
        false, false, true, false },
    { "OtherClassGetsOkButStillDisenchants", R"({"code":500004,"group":111,"userId":"me","equipState":0,"state":0})", 200, false,
        true, false, false, true },
    { "BusyItemIsNotDisenchanted", R"({"code":500004,"group":111,"userId":"me","equipState":0,"state":1})", 100, false,
        false, true, false, false },
    { "SomeoneElsesItem", R"({"code":500004,"group":111,"userId":"you","equipState":0,"state":0})", 100, false,
        false, true, false, false },
    { "StoneIsNeverDisenchantedAndReadsAsAFighterItem", R"({"code":303001,"group":501,"userId":"me","equipState":0,"state":0})",
        200, false, true, false, false, false },
};

class ItemDialogButtons : public ItemDialogTest, public ::testing::WithParamInterface<ButtonCase> { };

// The stone case shows how the class is read: 501 ends in 1 just as 111 does, so a hero of class
// 200 gets OK and not Equip.
TEST_P(ItemDialogButtons, OfferWhatFitsTheItem)
{
    const ButtonCase& c = GetParam();
    store->UserInfo["hero"].Set("classCode", c.heroClass);
    ModalEquipItem* dialog = OpenItem(Parse(c.record), c.bOk);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Shown(dialog->objBtnOK), c.ok);
    EXPECT_EQ(Shown(dialog->objBtnEquip), c.equip);
    EXPECT_EQ(Shown(dialog->objBtnUnequip), c.unequip);
    EXPECT_EQ(Shown(dialog->objBtnDisenchant), c.disenchant);
}

// Each case's name becomes part of the test's name, so it must be unique and made of letters and
// digits, with no spaces.
INSTANTIATE_TEST_SUITE_P(ModalEquipItem, ItemDialogButtons, ::testing::ValuesIn(kButtons),
    [](const ::testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.name); });

// ---- Banner ----

struct BannerCase {
    const char* name;
    Result result;
    // Makes the grade choose the banner and the result count for nothing: a fail at grade 4 still
    // shows the great success.
    bool backOnly;
    int grade;
    const char* term; // null: no banner
    bool cheer;       // "!!" and the turning light
    bool text;        // the text shows
};

void PrintTo(const BannerCase& c, std::ostream* os) { *os << c.name; }

// Without backOnly the result decides and the grade does not, so grade 5 with no result shows
// nothing. With it, grade 4 gives the great success, grade 3 the plain one and grade 2 none, even
// though that last case passes a win.
const BannerCase kBanners[] = {
    { "None", Result::none, false, 5, nullptr, false, false },
    { "Win", Result::win, false, 1, "item_success", true, true },
    { "BigWin", Result::bigWin, false, 1, "item_greatSuccess", true, true },
    { "Fail", Result::fail, false, 1, "item_fail", false, true },
    { "BigFail", Result::bigFail, false, 1, "item_epicFail", false, true },
    { "BackOnlyEpicIsABigWinWithoutText", Result::fail, true, 4, "item_greatSuccess", true, false },
    { "BackOnlyRareIsAWin", Result::none, true, 3, "item_success", true, false },
    { "BackOnlyMagicShowsNothing", Result::win, true, 2, nullptr, false, false },
};

class ItemDialogBanner : public ItemDialogTest, public ::testing::WithParamInterface<BannerCase> { };

// The record gets its grade from the case and the dialog is opened as information only, so the
// banner is the one thing that differs between the cases.
TEST_P(ItemDialogBanner, CelebratesTheResult)
{
    const BannerCase& c = GetParam();
    Json record = Parse(R"({"code":500004,"group":111})");
    record.Set("grade", c.grade);
    ModalEquipItem* dialog = OpenItem(record, true, c.result, c.backOnly);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Shown(dialog->imgEffectBack), c.term != nullptr);
    EXPECT_EQ(Shown(dialog->txtEffect), c.text);
    EXPECT_EQ(Shown(dialog->imgEffect), c.cheer);
    // StopAll returns how many tweens it stopped, so this demands exactly one on the light when
    // the banner cheers and none otherwise. It also ends the turning, so it comes after the
    // visibility checks.
    EXPECT_EQ(platform::Tween::StopAll(&dialog->imgEffect->gameObject()), c.cheer ? 1 : 0) << "the light turns";
    // The text is compared even where the case expects it hidden: a back-only banner still has its
    // term set, with "!!" added, and merely does not show it.
    if (c.term)
        EXPECT_EQ(dialog->txtEffect->text(), Term(c.term) + (c.cheer ? "!!" : ""));
    else
        EXPECT_EQ(dialog->txtEffect->text(), "");
}

INSTANTIATE_TEST_SUITE_P(ModalEquipItem, ItemDialogBanner, ::testing::ValuesIn(kBanners),
    [](const ::testing::TestParamInfo<BannerCase>& info) { return std::string(info.param.name); });

// Skip runs its own callback, not the click one, and closes the dialog. With null callbacks the
// skip button is hidden, and grade 1 brings no banner.
TEST_F(ItemDialogTest, PurchaseShowsTheGradeBannerAndSkipOnlyWithItsCallback)
{
    int clicks = 0;
    int skips = 0;
    popup->AddModalBuyItemInfo(&screen->transform(), Parse(R"({"code":500004,"grade":5})"), [&] { ++clicks; }, [&] { ++skips; });
    Frames(1);
    auto* bought = platform::FindObjectOfType<ModalEquipItem>();
    ASSERT_NE(bought, nullptr);
    EXPECT_EQ(bought->txtEffect->text(), Term("grade_5") + "!!");
    EXPECT_TRUE(Shown(bought->imgEffect));
    EXPECT_TRUE(Shown(bought->objBtnOK));
    ASSERT_TRUE(platform::ui::Tap(bought->objSkip));
    Frames(1);
    EXPECT_EQ(skips, 1);
    EXPECT_EQ(clicks, 0);
    // The first dialog has to be gone before the second is opened, because the search by type
    // below could otherwise find the old one.
    EXPECT_EQ(popup->ModalCount(), 0);

    popup->AddModalBuyItemInfo(&screen->transform(), Parse(R"({"code":500004,"grade":1})"), nullptr, nullptr);
    Frames(1);
    auto* plain = platform::FindObjectOfType<ModalEquipItem>();
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(Shown(plain->objSkip));
    EXPECT_FALSE(Shown(plain->imgEffectBack));
    EXPECT_FALSE(Shown(plain->txtEffect));
}

// Both dialogs are open together and differ only in legendsOption, so the whole difference in
// height comes from the missing line. A larger y is higher up, hence without minus with.
TEST_F(ItemDialogTest, BodyMovesUpWithoutALegendaryLine)
{
    ModalEquipItem* with = OpenItem(Parse(R"({"code":500004,"grade":5,"legendsOption":1})"), true);
    ModalEquipItem* without = OpenItem(Parse(R"({"code":500004,"grade":5,"legendsOption":0})"), true);
    ASSERT_TRUE(with && without);
    EXPECT_FLOAT_EQ(without->mItemInfo->transform().localPosition().y - with->mItemInfo->transform().localPosition().y,
        wgItemInfo::kLegendLineHeight);
}

// ---- Equip, unequip, disenchant ----

struct HandCase {
    const char* name;
    int group;           // of the equipped item
    const char* wornNow; // the hero's gear after the equip
    // What the server answers; a refusal must not lead to an unequip, even when the gear worn
    // would clash.
    bool result;
    int unequipSlot; // -1: nothing more is sent
};

void PrintTo(const HandCase& c, std::ostream* os) { *os << c.name; }

// Slot 0 is the main hand and slot 1 the off hand. Groups 121, 122 and 113 need both, so equipping
// one sends an unequip for slot 1 if something is there, and a shield sends one for slot 0 if a
// two-hander is there. The bow case gives its slot as the text "1", which must count like the
// number.
const HandCase kHands[] = {
    { "TwoHanderTakesTheShieldOff", 121, R"([{"slot":0,"item":{"_id":"new","group":121}},{"slot":1,"item":{"_id":"sh","group":131}}])", true, 1 },
    { "BowTakesTheArtifactOff", 113, R"([{"slot":0,"item":{"_id":"new","group":113}},{"slot":"1","item":{"_id":"ar","group":132}}])", true, 1 },
    { "TwoHanderWithAFreeOffHand", 122, R"([{"slot":0,"item":{"_id":"new","group":122}}])", true, -1 },
    { "ShieldBesideAOneHander", 131, R"([{"slot":0,"item":{"_id":"sw","group":111}},{"slot":1,"item":{"_id":"new","group":131}}])", true, -1 },
    { "ShieldTakesTheTwoHanderOff", 131, R"([{"slot":0,"item":{"_id":"gs","group":121}},{"slot":1,"item":{"_id":"new","group":131}}])", true, 0 },
    { "RefusedEquipClearsNoHand", 121, R"([{"slot":0,"item":{"_id":"old","group":121}},{"slot":1,"item":{"_id":"sh","group":131}}])", false, -1 },
};

class ItemDialogHands : public ItemDialogTest, public ::testing::WithParamInterface<HandCase> { };

// Runs every case through both dialogs, since each has its own equip button and must follow the
// same rule. The unequip is expected only after the answer, read from the gear that the answer
// reports.
TEST_P(ItemDialogHands, KeepTwoHandsFromAnOffHand)
{
    const HandCase& c = GetParam();
    Wear(c.wornNow);
    // Gives the hero the class the item belongs to, taken from the group's last digit: 113 % 10 *
    // 100 is 300, 131 gives 100. With another class the item dialog would not offer Equip.
    store->UserInfo["hero"].Set("classCode", c.group % 10 * 100);
    Json record = Parse(R"({"_id":"new","code":500007,"userId":"me","equipState":0,"state":0})");
    record.Set("group", c.group);
    for (int form = 0; form < 2; ++form) {
        SCOPED_TRACE(form == 0 ? "item dialog" : "compare dialog");
        // Queued only reads the queue and removes nothing, so the second pass still sees the first
        // one's requests. Counting beforehand lets each pass check just what it added.
        const size_t equipsBefore = Queued("/hero/equip").size();
        const size_t unequipsBefore = Queued("/hero/unequip").size();
        platform::Ref<GameObject> dialog = form == 0 ? &OpenItem(record, false)->gameObject() : &OpenCompare(record)->gameObject();
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(platform::ui::Tap(form == 0 ? dialog->GetComponent<ModalEquipItem>()->objBtnEquip
                                                : dialog->GetComponent<ModalCompareItem>()->objBtnEquip));
        const auto equips = Queued("/hero/equip");
        ASSERT_EQ(equips.size(), equipsBefore + 1);
        EXPECT_EQ(equips.back()["itemId"].AsString(), "new");
        // Equip stays open until the server replies, unlike unequip, which closes without waiting.
        EXPECT_TRUE(dialog) << "the dialog waits for the answer";
        AnswerEquip(c.result, c.wornNow);
        EXPECT_FALSE(dialog) << "any answer closes it";
        const auto unequips = Queued("/hero/unequip");
        if (c.unequipSlot < 0) {
            EXPECT_EQ(unequips.size(), unequipsBefore);
        } else {
            ASSERT_EQ(unequips.size(), unequipsBefore + 1);
            EXPECT_EQ(unequips.back()["slot"].AsInt(), c.unequipSlot);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ModalEquipItem, ItemDialogHands, ::testing::ValuesIn(kHands),
    [](const ::testing::TestParamInfo<HandCase>& info) { return std::string(info.param.name); });

// Both taps land on the button, as the asserts demand, so the dialog itself has to ignore the
// second while the first request is unanswered.
TEST_F(ItemDialogTest, EquipIsSentOnceWhileItsAnswerIsPending)
{
    ModalEquipItem* dialog = OpenItem(Parse(R"({"_id":"x","code":500004,"group":111})"), false);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(platform::ui::Tap(dialog->objBtnEquip));
    ASSERT_TRUE(platform::ui::Tap(dialog->objBtnEquip));
    EXPECT_EQ(Queued("/hero/equip").size(), 1u);
}

// The item's record has no slot of its own; the number comes from the hero's gear entry, where it
// is the text "8" and is read back from the request as 8. No answer is published before the dialog
// must be gone.
TEST_F(ItemDialogTest, UnequipSendsTheWornSlotAndClosesAtOnce)
{
    Wear(R"([{"slot":"8","item":{"_id":"ring","group":330}}])");
    platform::Ref<GameObject> dialog = &OpenItem(Parse(R"({"_id":"ring","code":500005,"group":330,"equipState":1})"), false)->gameObject();
    ASSERT_TRUE(platform::ui::Tap(dialog->GetComponent<ModalEquipItem>()->objBtnUnequip));
    Frames(1);
    EXPECT_FALSE(dialog);
    ASSERT_EQ(Queued("/hero/unequip").size(), 1u);
    EXPECT_EQ(Queued("/hero/unequip")[0]["slot"].AsInt(), 8);
}

// Nothing is queued until Yes is tapped. The dialog then depends on the answer: result false
// leaves it open so the player can go on, and result true closes it.
TEST_F(ItemDialogTest, DisenchantAsksFirstAndClosesOnASuccessfulAnswer)
{
    platform::Ref<GameObject> dialog = &OpenItem(Parse(R"({"_id":"d1","code":500004,"group":111,"userId":"me"})"), false)->gameObject();
    ASSERT_TRUE(platform::ui::Tap(dialog->GetComponent<ModalEquipItem>()->objBtnDisenchant));
    Frames(1);
    auto* question = platform::FindObjectOfType<ModalYesNo>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->txtInfo->text(), Term("warning_disenchant"));
    EXPECT_EQ(question->txtYes->text(), Term("disenchant"));
    EXPECT_TRUE(Queued("/item/disenchant").empty());
    ASSERT_TRUE(platform::ui::Tap(question->btnYes));
    ASSERT_EQ(Queued("/item/disenchant").size(), 1u);
    EXPECT_EQ(Queued("/item/disenchant")[0]["itemId"].AsString(), "d1");

    Answer("/item/disenchant", Parse(R"({"result":false})"));
    Frames(1);
    EXPECT_TRUE(dialog) << "a refusal keeps it open";
    Answer("/item/disenchant", Parse(R"({"result":true,"deleteItemId":"d1","updateItem":{"_id":"st","code":303001,"group":501}})"));
    Frames(1);
    EXPECT_FALSE(dialog);
}

// The worn item is found through the hero's gear, where it shares group 211 with the candidate,
// and appears on the Dst side. The candidate has state 1, yet its disenchant button is shown here,
// while the item dialog hides it for such an item, so the refusal has to come on the tap.
TEST_F(ItemDialogTest, CompareShowsTheWornItemAndRefusesToDisenchantABusyOne)
{
    Wear(R"([{"slot":2,"item":{"_id":"worn","code":500012,"group":211,"level":3,"grade":2}}])");
    ModalCompareItem* compare = OpenCompare(Parse(R"({"_id":"cand","code":500029,"group":211,"level":9,"grade":3,"state":1})"));
    ASSERT_NE(compare, nullptr);
    EXPECT_EQ(compare->mItemInfoDst->mItemInfo["_id"].AsString(), "worn");
    EXPECT_EQ(compare->mItemInfoSrc->mItemInfo["_id"].AsString(), "cand");
    EXPECT_TRUE(Shown(compare->objBtnEquip) && Shown(compare->objBtnDisenchant) && Shown(compare->objBtnClose));
    // Must exist before the tap, since it is meant to catch the message logged by the refusal.
    platform::LogCapture log;
    ASSERT_TRUE(platform::ui::Tap(compare->objBtnDisenchant));
    Frames(1);
    EXPECT_EQ(platform::FindObjectOfType<ModalYesNo>(), nullptr) << "nothing is asked";
    EXPECT_TRUE(Queued("/item/disenchant").empty());
    EXPECT_TRUE(log.Contains("busy"));
}

} // namespace
} // namespace velmora
