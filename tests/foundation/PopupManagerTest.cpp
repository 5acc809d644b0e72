/*
 * Opens real dialogs on a one-screen canvas and checks the object tree, the open count and the log
 * afterwards. The dialogs share one backdrop, which lies just under the newest of them, and a
 * count that a close lowers by one; when it reaches zero the backdrop goes too. The loading
 * overlay has its own shown state and force flag, and a table of steps drives it. Two more tables
 * cover which dialog an item opens and which template an entry point uses. Steps within a test
 * build on one another, and Frames lets destruction and key input take effect before the next
 * check.
 */
#include "PopupFixture.h"

#include "battle/ModalClearBonus.h"
#include "foundation/ModalInfo.h"
#include "foundation/ModalYesNo.h"
#include "heroes/ModalCompareItem.h"
#include "heroes/ModalComparePet.h"
#include "heroes/ModalEquipItem.h"
#include "heroes/ModalPetInfo.h"
#include "online/ModalBuyCrystal.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "world/ModalWorldMap.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

using namespace velmora;
using velmora::platform::GameObject;
using velmora::platform::Json;

namespace {

// Adds no state of its own; the parameterised fixtures below derive from it so that they start
// from the same canvas, screen and manager.
class PopupManagerTest : public velmora::testing::PopupFixture {
protected:
    // Passes the screen as parent and no callback. The dialog still lands beside the screen, not
    // inside it, because the manager climbs to the root of the parent it is given.
    GameObject* OpenInfo(const std::string& text)
    {
        return popup->AddModalInfo(&screen->transform(), text, nullptr, true);
    }
};

// ---- Stacking over the one backdrop ----

TEST_F(PopupManagerTest, BackdropStaysUnderTheNewestDialogAndGoesWithTheLast)
{
    GameObject* first = OpenInfo("first");
    ASSERT_NE(first, nullptr);
    // The list is in drawing order, so the backdrop covers the screen and the dialog covers the
    // backdrop.
    EXPECT_EQ(CanvasChildren(), (std::vector<std::string> { "Screen", "imgModalBack", "ModalInfo" }));
    EXPECT_EQ(popup->ModalCount(), 1);

    GameObject* second = OpenInfo("second");
    ASSERT_NE(second, nullptr);
    // There is still one backdrop, moved up from index 1 to index 2, so the first dialog is now
    // dimmed along with the screen.
    EXPECT_EQ(CanvasChildren(), (std::vector<std::string> { "Screen", "ModalInfo", "imgModalBack", "ModalInfo" }));
    // Both dialogs carry the same name, so the list above cannot tell which is on top; comparing
    // the transform can.
    EXPECT_EQ(canvas->transform().GetChild(3), &second->transform());
    EXPECT_EQ(popup->ModalCount(), 2);

    // The frame lets the destruction finish before children are read by index. CanvasChildren
    // skips dying objects by itself, but GetChild does no such filtering here.
    popup->CloseModal(second);
    Frames(1);
    EXPECT_EQ(CanvasChildren(), (std::vector<std::string> { "Screen", "imgModalBack", "ModalInfo" }));
    // The backdrop has dropped back under the survivor: first is at index 2 again, directly above
    // it.
    EXPECT_EQ(canvas->transform().GetChild(2), &first->transform());

    // Held as a Ref because the object is about to be destroyed: the Ref then tests false, where a
    // raw pointer would dangle.
    platform::Ref<GameObject> oldBack = popup->BackImage();
    popup->CloseModal(first);
    Frames(1);
    EXPECT_FALSE(oldBack);
    EXPECT_EQ(popup->BackImage(), nullptr);
    EXPECT_EQ(CanvasChildren(), (std::vector<std::string> { "Screen" }));
    EXPECT_EQ(popup->ModalCount(), 0);

    // Opening after the count has been back at zero must build a new backdrop and count from 1
    // again, with the same child order as the very first dialog.
    OpenInfo("third");
    ASSERT_NE(popup->BackImage(), nullptr);
    EXPECT_NE(popup->BackImage(), oldBack.Get());
    EXPECT_EQ(popup->ModalCount(), 1);
    EXPECT_EQ(CanvasChildren(), (std::vector<std::string> { "Screen", "imgModalBack", "ModalInfo" }));
}

TEST_F(PopupManagerTest, BackdropIsTheDarkScreenSizedBar)
{
    // Set before the dialog opens, since the backdrop is expected to match the screen size in
    // force at that moment, 720 by 1600 here.
    platform::Screen::SetSize(720, 1600);
    OpenInfo("text");
    GameObject* back = popup->BackImage();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->name(), "imgModalBack");
    auto* image = back->GetComponent<platform::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->spriteRef().ToString(), "Atlas/atlas_ui:black bar");
    // The alpha of 0.7 keeps the layers below dimly visible; a full alpha of 1 would hide them.
    EXPECT_EQ(image->color(), (platform::Color { 0, 0, 0, 0.7f }));
    EXPECT_EQ(back->transform().size().x, 720);
    EXPECT_EQ(back->transform().size().y, 1600);
    EXPECT_EQ(back->transform().localPosition().z, 1);
    EXPECT_EQ(back->transform().parent(), &canvas->transform()) << "under the root of the parent, like the dialogs";
}

TEST_F(PopupManagerTest, ADialogOfADialogLandsUnderTheSameRoot)
{
    GameObject* first = OpenInfo("first");
    // The parent passed in is a child inside the first dialog. If the new dialog stayed there, it
    // would be drawn as part of the first one and be destroyed with it.
    GameObject* nested = popup->AddModalInfo(first->transform().GetChild(0), "nested");
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->transform().parent(), &canvas->transform());
}

TEST_F(PopupManagerTest, ClearModalCountForgetsDialogsOfAnEarlierScene)
{
    // Neither dialog is closed, so without the reset the count would stay at 2. A leftover count
    // would also keep the backdrop of a later dialog from going away, because its close would
    // bring the count to 2 and not to 0.
    OpenInfo("a");
    OpenInfo("b");
    popup->ClearModalCount();
    EXPECT_EQ(popup->ModalCount(), 0);
}

// The backdrop is counted before the template is looked up: the missing template is the
// loader's to report, and the one close the caller still makes takes the backdrop away.
TEST_F(PopupManagerTest, MissingTemplateIsLoggedAndStillCounted)
{
    // Must exist before the call under test, because it is what collects the lines logged from
    // here on.
    platform::LogCapture log;
    EXPECT_EQ(popup->OpenModal(&screen->transform(), "ModalThatIsNotThere"), nullptr);
    EXPECT_TRUE(log.Contains("ModalThatIsNotThere")) << "the loader names the missing template";
    EXPECT_EQ(popup->ModalCount(), 1);
    ASSERT_NE(popup->BackImage(), nullptr);
    EXPECT_TRUE(popup->BackImage()->activeSelf());
    EXPECT_EQ(CanvasChildren(), (std::vector<std::string> { "Screen", "imgModalBack" }));

    // A caller that passes on the null it got from the failed open still balances the count: null
    // is a valid argument here and takes it from 1 to 0, which removes the backdrop as well.
    popup->CloseModal(nullptr);
    Frames(1);
    EXPECT_EQ(popup->ModalCount(), 0);
    EXPECT_EQ(popup->BackImage(), nullptr);
    EXPECT_EQ(CanvasChildren(), (std::vector<std::string> { "Screen" }));
}

TEST_F(PopupManagerTest, NoScreenToOpenOnIsLoggedAndNotCounted)
{
    platform::LogCapture log;
    // No parent and no popup root: nothing can be opened, and it says so.
    PopupManager::SetRootTransform(nullptr);
    EXPECT_EQ(popup->AddModalInfo(nullptr, "x"), nullptr);
    EXPECT_TRUE(log.Contains("no screen"));
    // Unlike the missing template above, this failure comes before anything is counted, so the
    // caller owes no close.
    EXPECT_EQ(popup->ModalCount(), 0);
}

TEST_F(PopupManagerTest, NullParentMeansThePopupRoot)
{
    // Null is replaced by the popup root, which is the screen, and the climb to the top then
    // applies as usual. That is why the expected parent is the canvas and not the screen.
    GameObject* dialog = popup->AddModalInfo(nullptr, "root");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->transform().parent(), &canvas->transform());
}

// ---- Loading overlay ----

enum class Step { AddForced, AddOrdinary, CloseOrdinary, CloseForced, Wait };

// One scenario for the loading overlay: the steps are replayed in order and the two expectations
// are checked once, after the last step.
struct OverlayCase {
    const char* name;
    // The number is read for Wait alone; the other steps carry 0 as a filler.
    std::vector<std::pair<Step, double>> steps; // Wait carries real seconds
    // Whether the overlay is visible at the end. It is independent of the force flag: a hidden
    // overlay can leave that flag set.
    bool shown;
    // The force flag at the end. A forced add sets it and an ordinary close clears it; a forced
    // close and the time-out leave it as it is.
    bool force;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of the type.
// Without it, a failing case would be printed as raw bytes instead of its name.
void PrintTo(const OverlayCase& c, std::ostream* os) { *os << c.name; }

class PopupLoading : public PopupManagerTest, public ::testing::WithParamInterface<OverlayCase> { };

// The time-out lies between 7.8 and 8.1 seconds. An ordinary add restarts it: after waits of 5 and
// 5 only 5 seconds count, and the overlay stays. Under a forced overlay it does not restart: 5
// plus 3.1 makes 8.1, and the overlay is gone. While the force flag is set, an ordinary close
// clears the flag first and leaves a visible overlay up; it takes a second one to hide it. An
// ordinary add made after a time-out shows nothing until such a close has cleared the flag.
const OverlayCase kOverlayCases[] = {
    { "OrdinaryShowsAndOneCloseHides", { { Step::AddOrdinary, 0 }, { Step::AddOrdinary, 0 }, { Step::CloseOrdinary, 0 } },
        false, false },
    { "ForcedSurvivesOneOrdinaryClose", { { Step::AddForced, 0 }, { Step::CloseOrdinary, 0 } }, true, false },
    { "SecondOrdinaryCloseHidesIt", { { Step::AddForced, 0 }, { Step::CloseOrdinary, 0 }, { Step::CloseOrdinary, 0 } },
        false, false },
    { "ForcedCloseHidesAForcedOverlayAndKeepsTheFlag", { { Step::AddForced, 0 }, { Step::CloseForced, 0 } }, false, true },
    { "OrdinaryAddUnderAForcedOneDoesNotRestartTheTimeout",
        { { Step::AddForced, 0 }, { Step::Wait, 5 }, { Step::AddOrdinary, 0 }, { Step::Wait, 3.1 } }, false, true },
    { "ForcedOverlayTimesOutAndKeepsItsFlag", { { Step::AddForced, 0 }, { Step::Wait, 8.1 } }, false, true },
    { "AfterATimeoutAnyAddIsHeldOff", { { Step::AddForced, 0 }, { Step::Wait, 8.1 }, { Step::AddOrdinary, 0 } }, false, true },
    { "AnOrdinaryCloseThenReleasesIt",
        { { Step::AddForced, 0 }, { Step::Wait, 8.1 }, { Step::CloseOrdinary, 0 }, { Step::AddOrdinary, 0 } }, true, false },
    { "OrdinaryAddRestartsTheTimeout", { { Step::AddOrdinary, 0 }, { Step::Wait, 5 }, { Step::AddOrdinary, 0 }, { Step::Wait, 5 } },
        true, false },
    { "OrdinaryOverlayTimesOut", { { Step::AddOrdinary, 0 }, { Step::Wait, 8.1 } }, false, false },
    { "JustBeforeTheTimeoutItStays", { { Step::AddOrdinary, 0 }, { Step::Wait, 7.8 } }, true, false },
};

TEST_P(PopupLoading, FollowsTheForceFlag)
{
    // The battle's fastest speed: the time-out must still count real seconds.
    platform::Time::SetTimeScale(3);
    // The calls are static and act on one shared overlay, so the steps need no object to be passed
    // between them.
    for (const auto& [step, seconds] : GetParam().steps) {
        switch (step) {
        case Step::AddForced: PopupManager::AddLoading(true); break;
        case Step::AddOrdinary: PopupManager::AddLoading(false); break;
        case Step::CloseOrdinary: PopupManager::CloseLoading(false); break;
        case Step::CloseForced: PopupManager::CloseLoading(true); break;
        // Turns seconds into frames of 0.1 second: 7.8 gives 78 and 8.1 gives 81. Adding 0.5
        // before the cast rounds to the nearest frame, where plain truncation could lose one to
        // floating-point error. At time scale 3 the 78 frames amount to 23.4 scaled seconds, so
        // the case that must stay visible fails if the time-out counts scaled time.
        case Step::Wait: Frames(static_cast<int>(seconds * 10 + 0.5), 0.1); break;
        }
    }
    EXPECT_EQ(PopupManager::IsLoadingShown(), GetParam().shown);
    EXPECT_EQ(PopupManager::IsLoadingForce(), GetParam().force);
    // The time scale is global and would speed up later tests. The checks above are EXPECT and not
    // ASSERT, so this line is reached even when they fail.
    platform::Time::SetTimeScale(1);
}

// The case name becomes part of the test name, so names in the table must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(PopupManager, PopupLoading, ::testing::ValuesIn(kOverlayCases),
    [](const ::testing::TestParamInfo<OverlayCase>& info) { return std::string(info.param.name); });

TEST_F(PopupManagerTest, OverlayLiesOnTopOfThePopupRootAndIsReused)
{
    PopupManager::AddLoading(false);
    GameObject* overlay = PopupManager::LoadingOverlay();
    ASSERT_NE(overlay, nullptr);
    // The overlay goes directly under the popup root, here the screen, while dialogs go under the
    // root's topmost ancestor, the canvas.
    EXPECT_EQ(overlay->transform().parent(), &screen->transform());
    // The last child is drawn last, which puts the overlay above the rest of the screen's content.
    EXPECT_EQ(screen->transform().GetChild(screen->transform().childCount() - 1), &overlay->transform());

    PopupManager::CloseLoading(false);
    EXPECT_EQ(overlay->transform().parent(), nullptr) << "a hidden overlay lies at the top level";
    EXPECT_FALSE(overlay->activeSelf());

    GameObject* other = GameObject::Create("Other", &canvas->transform());
    // The new root is set while the overlay is hidden. It takes effect at the next AddLoading,
    // which moves the existing overlay there instead of making a second one.
    PopupManager::SetRootTransform(&other->transform());
    PopupManager::AddLoading(false);
    EXPECT_EQ(PopupManager::LoadingOverlay(), overlay);
    EXPECT_EQ(overlay->transform().parent(), &other->transform());
}

TEST_F(PopupManagerTest, OverlayGoneWithItsSceneIsMadeAgain)
{
    PopupManager::AddLoading(false);
    platform::Ref<GameObject> first = PopupManager::LoadingOverlay();
    PopupManager::CloseLoading(false);
    // The closed overlay has no parent, so no scene object would take it along; destroying it
    // directly stands for a scene change that removes it.
    platform::Destroy(first.Get());
    Frames(1);
    // The getter must report null for a destroyed overlay and not hand out a stale pointer, so
    // that the next add knows to build another.
    EXPECT_EQ(PopupManager::LoadingOverlay(), nullptr);
    PopupManager::AddLoading(false);
    EXPECT_NE(PopupManager::LoadingOverlay(), nullptr);
    EXPECT_TRUE(PopupManager::IsLoadingShown());
}

// ---- Item info routing ----

struct RoutingCase {
    // One item, one hero and the dialog expected for the pair. It also serves as the test name, so
    // the rule for overlay case names applies.
    const char* name;
    // Decides the kind of dialog first: in the table the 30xxxx codes open the rune text whatever
    // the other fields say, 50xxxx codes are gear and 60xxxx codes are pets.
    int code;
    // Selects the slot to compare with and, for gear, the class it fits: 211 fits hero classes 100
    // and 112 but not 200, while 310 is compared for class 200 too.
    int group;
    // With 1 the item shown is itself the worn one, so it is not compared even though its slot is
    // filled.
    int equipState;
    // Rules out a comparison even when class and slot would allow one.
    bool bOnlyInfo;
    bool slotFilled;
    int heroClass;
    // Name of the template, and so of the dialog object, that must come up.
    const char* opened;
};

void PrintTo(const RoutingCase& c, std::ostream* os) { *os << c.name; }

class PopupItemInfo : public PopupManagerTest, public ::testing::WithParamInterface<RoutingCase> { };

// Fighter helm 211 and pet 410 fill the slots when slotFilled is set.
const RoutingCase kRoutingCases[] = {
    { "StackableShowsTheRuneInfo", 301001, 0, 0, false, true, 100, "ModalInfo" },
    { "StackableEvenAsInfoOnly", 303002, 501, 0, true, false, 100, "ModalInfo" },
    { "SameClassWithFilledSlotCompares", 500001, 211, 0, false, true, 100, "ModalCompareItem" },
    { "PromotedClassStillCompares", 500001, 211, 0, false, true, 112, "ModalCompareItem" },
    { "AnyClassItemCompares", 500002, 310, 0, false, true, 200, "ModalCompareItem" },
    { "WrongClassShowsThePlainItem", 500001, 211, 0, false, true, 200, "ModalEquipItem" },
    { "EmptySlotShowsThePlainItem", 500001, 211, 0, false, false, 100, "ModalEquipItem" },
    { "TheEquippedItemItselfIsNotCompared", 500001, 211, 1, false, true, 100, "ModalEquipItem" },
    { "InfoOnlyNeverCompares", 500001, 211, 0, true, true, 100, "ModalEquipItem" },
    { "PetWithFilledSlotComparesPets", 600001, 410, 0, false, true, 300, "ModalComparePet" },
    { "PetWithEmptySlotShowsThePet", 600001, 410, 0, false, false, 300, "ModalPetInfo" },
    { "PetAsInfoOnly", 600001, 410, 0, true, true, 300, "ModalPetInfo" },
};

// Builds the item fields the routing cases vary. The id plays no part in the expected route; it
// lets a check tell the item shown from the one worn.
Json Record(std::string id, int code, int group, int equipState)
{
    Json item = Json::Object();
    item.Set("_id", std::move(id));
    item.Set("code", code);
    item.Set("group", group);
    item.Set("equipState", equipState);
    return item;
}

TEST_P(PopupItemInfo, OpensTheDialogTheItemCallsFor)
{
    const RoutingCase& c = GetParam();
    DataManager* store = DataManager::Instance();
    Json hero = Json::Object();
    hero.Set("classCode", c.heroClass);
    Json gears = Json::Array();
    Json pets = Json::Array();
    // When the slots are to be empty, both arrays are still stored on the hero, just without
    // entries.
    if (c.slotFilled) {
        Json helm = Json::Object();
        helm.Set("slot", static_cast<int>(Common::GEAR_SLOT::GEAR_PART_HELM));
        helm.Set("item", Record("worn-helm", 500009, 211, 1));
        gears.Add(helm);
        // A second worn item in another slot, so that the group 310 case has its own counterpart
        // and cannot pass by being compared with the helm.
        Json ring = Json::Object();
        ring.Set("slot", static_cast<int>(Common::GEAR_SLOT::GEAR_PART_EARRING));
        ring.Set("item", Record("worn-earring", 500010, 310, 1));
        gears.Add(ring);
        // A pet entry has only an item and no slot, unlike a gear entry.
        Json pet = Json::Object();
        pet.Set("item", Record("worn-pet", 600009, 410, 1));
        pets.Add(pet);
    }
    // The record is built from the inside out: arrays are filled before they go into the hero, and
    // the hero before it goes into the user. The result then does not depend on whether Set copies
    // its argument.
    hero.Set("equippedGears", gears);
    hero.Set("equippedPets", pets);
    Json user = Json::Object();
    user.Set("hero", hero);
    // Has to be in place before the dialog is opened, because the class and the worn items that
    // the route depends on come from here.
    store->UserInfo = user;

    GameObject* dialog = popup->AddModalItemInfo(&screen->transform(), Record("shown", c.code, c.group, c.equipState),
        c.bOnlyInfo, Common::ENCHANT_RESULT::none, false);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->name(), c.opened);
    // Wrapped in a string because comparing two char pointers would compare addresses and not
    // text.
    if (std::string(c.opened) == "ModalInfo") {
        auto* info = dialog->GetComponent<ModalInfo>();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->txtInfo->text(), platform::Localization::Get("info_rune"));
        EXPECT_FALSE(info->HasCallback());
    }
    // Runs only when the dialog has this component; for the other dialogs the pointer is null and
    // the block is skipped.
    if (auto* plain = dialog->GetComponent<ModalEquipItem>()) {
        EXPECT_EQ(plain->mOk, c.bOnlyInfo) << "bOnlyInfo is passed as bOK";
        // The dialog must describe the item passed in and not the worn one from the same slot.
        EXPECT_EQ(plain->mItemInfoData["_id"].AsString(), "shown");
    }
}

INSTANTIATE_TEST_SUITE_P(PopupManager, PopupItemInfo, ::testing::ValuesIn(kRoutingCases),
    [](const ::testing::TestParamInfo<RoutingCase>& info) { return std::string(info.param.name); });

TEST_F(PopupManagerTest, ShortItemInfoIsInfoOnlyWithoutResult)
{
    // An empty user record has no hero, so this also shows that an info-only call does not need
    // one.
    DataManager::Instance()->UserInfo = Json::Object();
    Json epic = Record("x", 500001, 211, 0);
    // The grade is what the back is chosen from in the checks below; Record alone leaves it out.
    epic.Set("grade", static_cast<int>(Common::ITEM_GRADE::epic));
    GameObject* dialog = popup->AddModalItemInfo(&screen->transform(), epic, true);
    ASSERT_NE(dialog, nullptr);
    auto* plain = dialog->GetComponent<ModalEquipItem>();
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->mOk);
    EXPECT_TRUE(plain->objBtnOK->activeSelf());
    // No result of its own: the back-only flag lets the epic grade choose the back, without text.
    EXPECT_TRUE(plain->imgEffectBack->gameObject().activeSelf());
    EXPECT_FALSE(plain->txtEffect->gameObject().activeSelf());
}

// ---- Not enough crystals ----

TEST_F(PopupManagerTest, NoCrystalYesOpensTheCrystalShopUnderThePopupRoot)
{
    // A screen on a canvas of its own asks; the popup root stays the first screen.
    GameObject* otherCanvas = GameObject::Create("OtherCanvas");
    // The second canvas sorts above the first, as a screen shown over the main one would.
    otherCanvas->AddComponent<platform::Canvas>()->SetSortingOrder(1);
    otherCanvas->AddComponent<platform::CanvasScaler>();
    GameObject* asking = GameObject::Create("Asking", &otherCanvas->transform());
    Frames(1);

    GameObject* question = popup->AddModalNoCrystal(&asking->transform());
    ASSERT_NE(question, nullptr);
    platform::Ref<GameObject> questionRef = question;
    // The question follows the screen that asked, so it appears on that screen's canvas.
    EXPECT_EQ(question->transform().parent(), &otherCanvas->transform());
    auto* yesNo = question->GetComponent<ModalYesNo>();
    ASSERT_NE(yesNo, nullptr);
    EXPECT_EQ(yesNo->txtInfo->text(), platform::Localization::Get("notEnoughCrystal"));
    EXPECT_EQ(yesNo->txtYes->text(), platform::Localization::Get("SHOP"));
    EXPECT_EQ(yesNo->txtNo->text(), platform::Localization::Get("cancel"));
    Frames(1);

    ASSERT_TRUE(platform::ui::Tap(yesNo->btnYes));
    Frames(1);
    // Searched by type because the shop is opened inside the question's yes callback and its
    // pointer is not returned to the test.
    auto* shop = platform::FindObjectOfType<ModalBuyCrystal>();
    ASSERT_NE(shop, nullptr);
    // The shop goes to the popup root's canvas, not to the one the question was on.
    EXPECT_EQ(shop->transform().parent(), &canvas->transform());
    EXPECT_FALSE(questionRef) << "the question closes after its yes callback";
}

// ---- Back key ----

TEST_F(PopupManagerTest, OneHeldBackPressClosesOnlyTheTopDialog)
{
    // Separate counters show which dialog reacted; as locals of the test they outlive the
    // callbacks that capture them by reference.
    int lowerOk = 0;
    int upperOk = 0;
    platform::Ref<GameObject> lower = popup->AddModalInfo(&screen->transform(), "lower", [&] { ++lowerOk; });
    platform::Ref<GameObject> upper = popup->AddModalInfo(&screen->transform(), "upper", [&] { ++upperOk; });
    Frames(1);

    // The key goes down in one frame, is held for four more and is released in a sixth. By then
    // the lower dialog is on top, so it would close as well if a held key counted like a fresh
    // press.
    HoldBackKey(5);
    EXPECT_EQ(upperOk, 1);
    EXPECT_EQ(lowerOk, 0) << "the dialog below is not reached by the same press";
    EXPECT_FALSE(upper);
    EXPECT_TRUE(lower);
    EXPECT_EQ(popup->ModalCount(), 1);

    // A new press, with a release in between, does reach the lower dialog.
    HoldBackKey(3);
    EXPECT_EQ(lowerOk, 1);
    EXPECT_FALSE(lower);
    EXPECT_EQ(popup->ModalCount(), 0);
}

TEST_F(PopupManagerTest, BackKeyDoesNotPassAQuestionOnTop)
{
    int infoOk = 0;
    platform::Ref<GameObject> info = popup->AddModalInfo(&screen->transform(), "below", [&] { ++infoOk; });
    // The question has a yes callback but no callback for no, so the back key has nothing to run
    // in its place.
    platform::Ref<GameObject> question = popup->AddModalYesNo(&screen->transform(), "sure?", "ok", [] { }, "", nullptr);
    Frames(1);
    HoldBackKey(2);
    EXPECT_TRUE(question) << "a question must be answered";
    EXPECT_TRUE(info);
    EXPECT_EQ(infoOk, 0) << "the dialog under the question does not react either";
}

// ---- Every entry point opens its dialog ----

struct EntryCase {
    const char* templateName;
    // Holds the call and not its result: the table is built before any fixture exists, so manager
    // and parent are passed in when the loop runs it.
    std::function<GameObject*(PopupManager&, platform::Transform*)> open;
};

// Some templates appear more than once because several methods share them, such as ModalEquipItem
// for showing and for buying an item. ModalOpenChest is listed once for each enum type that
// selects an overload. The empty Json arguments are deliberate input: a dialog must open on them
// without logging an error.
const EntryCase kEntries[] = {
    { "ModalInfoLarge", [](PopupManager& p, platform::Transform* t) { return p.AddModalInfoLarge(t, "long", nullptr, true); } },
    { "ModalYesNo",
        [](PopupManager& p, platform::Transform* t) {
            // A warning is the yes/no question with a title and a price, so the expected name is
            // that of the question's template.
            return p.AddModalWarning(t, "title", "text", 5, "OK", "Pay", nullptr, nullptr, true);
        } },
    { "ModalMessage", [](PopupManager& p, platform::Transform* t) { return p.AddModalMessage(t, Json::Object()); } },
    { "ModalBuyCrystal", [](PopupManager& p, platform::Transform* t) { return p.AddModalBuyCrystal(t); } },
    { "ModalUserInfo", [](PopupManager& p, platform::Transform* t) { return p.AddModalUserInfo(t); } },
    { "ModalEvent", [](PopupManager& p, platform::Transform* t) { return p.AddModalEvent(t, Json::Array()); } },
    { "ModalEosStake",
        [](PopupManager& p, platform::Transform* t) { return p.AddModalEosStake(t, Common::STAKE_STATE::unstake); } },
    { "ModalFieldClearReward",
        [](PopupManager& p, platform::Transform* t) { return p.AddModalFieldClearReward(t, Json::Object()); } },
    { "ModalClearBonus", [](PopupManager& p, platform::Transform* t) { return p.AddModalClearBonus(t, 30, nullptr); } },
    { "ModalSkillEquip", [](PopupManager& p, platform::Transform* t) { return p.AddModalSkillEquip(t, 1001); } },
    { "ModalSkillTrain", [](PopupManager& p, platform::Transform* t) { return p.AddModalSkillTrain(t, 1001, true); } },
    { "ModalEquipItem",
        [](PopupManager& p, platform::Transform* t) {
            return p.AddModalEquipItem(t, Json::Object(), true, Common::ENCHANT_RESULT::win, false);
        } },
    { "ModalPetInfo",
        [](PopupManager& p, platform::Transform* t) {
            return p.AddModalPetInfo(t, Json::Object(), true, Common::ENCHANT_RESULT::none, false);
        } },
    { "ModalCompareItem", [](PopupManager& p, platform::Transform* t) { return p.AddModalCompareItem(t, Json::Object()); } },
    { "ModalComparePet", [](PopupManager& p, platform::Transform* t) { return p.AddModalComparePet(t, Json::Object()); } },
    { "ModalEquipItem",
        [](PopupManager& p, platform::Transform* t) { return p.AddModalBuyItemInfo(t, Json::Object(), nullptr, nullptr); } },
    { "ModalPetInfo",
        [](PopupManager& p, platform::Transform* t) { return p.AddModalBuyPetInfo(t, Json::Object(), nullptr, nullptr); } },
    { "ModalEnchantItem",
        [](PopupManager& p, platform::Transform* t) { return p.AddModalEnchantItemInfo(t, Json::Object()); } },
    { "ModalGradeBooster", [](PopupManager& p, platform::Transform* t) { return p.AddModalGradeBooster(t, Json::Object()); } },
    { "ModalLevelup", [](PopupManager& p, platform::Transform* t) { return p.AddModalLevelup(t); } },
    { "ModalSelectNewClass", [](PopupManager& p, platform::Transform* t) { return p.AddModalSelectNewClass(t); } },
    { "ModalMercenaryInfo",
        [](PopupManager& p, platform::Transform* t) { return p.AddModalMercenaryInfo(t, Json::Object()); } },
    { "ModalMercenaryReward",
        [](PopupManager& p, platform::Transform* t) { return p.AddModalMercenaryReward(t, Json::Object()); } },
    { "ModalMercenaryRewardItem",
        [](PopupManager& p, platform::Transform* t) { return p.AddModalMercenaryRewardItem(t, Json::Object()); } },
    { "ModalRanking", [](PopupManager& p, platform::Transform* t) { return p.AddModalRanking(t); } },
    { "ModalDungeonReward", [](PopupManager& p, platform::Transform* t) { return p.AddModalDungeonReward(t, Json::Object()); } },
    { "ModalFieldInfo", [](PopupManager& p, platform::Transform* t) { return p.AddModalFieldInfo(t, 10101, 2, Json::Array()); } },
    { "ModalWorldMap",
        [](PopupManager& p, platform::Transform* t) {
            return p.AddModalWorldMap(t, Json::Object(), Json::Array(), [](int) { });
        } },
    { "ModalOpenChest",
        [](PopupManager& p, platform::Transform* t) { return p.AddModalOpenChest(t, Common::CHEST_GRADE::gold); } },
    { "ModalOpenChest",
        [](PopupManager& p, platform::Transform* t) { return p.AddModalOpenChest(t, Common::CRYSTAL_CODE::rare_egg); } },
    { "ModalBuyItems", [](PopupManager& p, platform::Transform* t) { return p.AddModalBuyItem(t, Json::Array()); } },
    { "ModalSalesList", [](PopupManager& p, platform::Transform* t) { return p.AddModalSalesList(t); } },
};

TEST_F(PopupManagerTest, EveryEntryPointOpensItsTemplateOverTheBackdropCleanly)
{
    // SetUp runs once for the whole table, so an entry that left its dialog counted would make the
    // next entry's check for 1 fail.
    for (const EntryCase& entry : kEntries) {
        SCOPED_TRACE(entry.templateName);
        // Created anew for each entry, so an error is charged to the dialog that logged it.
        platform::LogCapture log;
        GameObject* dialog = entry.open(*popup, &screen->transform());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->name(), entry.templateName);
        EXPECT_EQ(popup->ModalCount(), 1);
        // Exactly one above the backdrop: nothing may slip in between, and the dialog may not lie
        // beneath it.
        EXPECT_EQ(dialog->transform().GetSiblingIndex(), popup->BackImage()->transform().GetSiblingIndex() + 1);
        // Errors only: a dialog's art may still be missing from its atlas (a warning).
        for (const auto& line : log.Lines())
            if (line.level == platform::LogLevel::Error)
                ADD_FAILURE() << line.text;
        popup->CloseModal(dialog);
        Frames(1);
        EXPECT_EQ(popup->ModalCount(), 0);
    }
}

TEST_F(PopupManagerTest, PurchaseFormRunsItsClickCallbackWhenDismissed)
{
    int clicks = 0;
    popup->AddModalBuyItemInfo(&screen->transform(), Json::Object(), [&] { ++clicks; }, nullptr);
    Frames(1);
    auto* item = platform::FindObjectOfType<ModalEquipItem>();
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->mClickCB);
    // No frame passes between the tap and the count below, so the callback has to run within the
    // tap itself.
    EXPECT_TRUE(platform::ui::Tap(item->objBtnOK));
    EXPECT_EQ(clicks, 1);

    int bonus = 0;
    popup->AddModalClearBonus(&screen->transform(), 30, [&] { ++bonus; });
    Frames(1);
    // A single frame with the key down is enough; the bonus callback must run on dismissal by the
    // back key too.
    HoldBackKey(1);
    EXPECT_EQ(bonus, 1);
    // Zero covers both halves of the test: if the item form had stayed open after its tap, the
    // count would still be 1.
    EXPECT_EQ(popup->ModalCount(), 0);
}

TEST_F(PopupManagerTest, WorldMapKeepsItsCallback)
{
    // Starts at a value the callback is not given, so the final check fails if the callback is not
    // run.
    int chosen = 0;
    GameObject* dialog = popup->AddModalWorldMap(&screen->transform(), Json::Object(), Json::Array(), [&](int code) { chosen = code; });
    auto* map = dialog->GetComponent<ModalWorldMap>();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->mWorldMapCB);
    // Called directly instead of through a tap on the map, so this covers only that the callback
    // is stored and receives the code unchanged.
    map->mWorldMapCB(10203);
    EXPECT_EQ(chosen, 10203);
}

} // namespace
