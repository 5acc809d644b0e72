/*
 * Covers the two faces of one dialog: a yes/no question, and a repair warning that carries a price
 * in crystals. Question() and Warning() open it through the popup manager and hand back the
 * component after one frame. A test then taps a button, lets a frame pass for the closing, and
 * reads its callback counters, a Ref to the object and the modal count. The pay button depends on
 * the crystals in DataManager's shared UserInfo, so the pay tests set that record before tapping.
 */
#include "PopupFixture.h"

#include "foundation/ModalYesNo.h"
#include "platform/Button.h"
#include "platform/Text.h"
#include "platform/Ui.h"

#include <ostream>
#include <string>

using namespace velmora;
using velmora::platform::GameObject;
using velmora::platform::Json;

namespace {

class ModalYesNoTest : public velmora::testing::PopupFixture {
protected:
    // By default yes has an empty callback and no has none, which is enough for tests that look
    // only at labels or at closing.
    ModalYesNo* Question(const std::string& yes, const std::string& no, ModalYesNo::YesBtnCallback yesCB = [] { },
        ModalYesNo::NoBtnCallback noCB = nullptr)
    {
        GameObject* dialog = popup->AddModalYesNo(&screen->transform(), "question", yes, std::move(yesCB), no, std::move(noCB));
        EXPECT_NE(dialog, nullptr);
        Frames(1);
        return dialog ? dialog->GetComponent<ModalYesNo>() : nullptr;
    }
    // The ok callback comes last here, unlike in AddModalWarning, so that the tests that do not
    // need it can leave it out.
    ModalYesNo* Warning(int needCP, ModalYesNo::RepairBtnCallback repair, bool closeButton = true,
        ModalYesNo::OKBtnCallback ok = nullptr)
    {
        GameObject* dialog = popup->AddModalWarning(&screen->transform(), "Broken gear", "Repair it?", needCP, "Later",
            "Repair", std::move(ok), std::move(repair), closeButton);
        EXPECT_NE(dialog, nullptr);
        Frames(1);
        return dialog ? dialog->GetComponent<ModalYesNo>() : nullptr;
    }
    void SetCrystals(int64_t crystals)
    {
        // Replaces the whole user record, so any fields set earlier are gone and only the crystals
        // remain.
        Json user = Json::Object();
        user.Set("crystal", crystals);
        DataManager::Instance()->UserInfo = user;
    }
};

// Where the yes label is expected to come from: the language table, the dialog template, or the
// caller's own text.
enum class YesLabel { Localised, Template, Given };

struct LabelCase {
    const char* name;
    const char* yes;
    const char* no;
    YesLabel yesShown;
    const char* noShown; // null: the localised "cancel"
};

void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name; }

class ModalYesNoLabels : public ModalYesNoTest, public ::testing::WithParamInterface<LabelCase> { };

// Only "OK" and "ok" are taken as the term to translate; "Ok" is shown as written. An empty yes
// leaves the template's label alone, while an empty no becomes the localised "cancel", so the two
// buttons treat empty text differently.
const LabelCase kLabelCases[] = {
    { "UpperOkIsLocalised", "OK", "No way", YesLabel::Localised, "No way" },
    { "LowerOkIsLocalised", "ok", "", YesLabel::Localised, nullptr },
    { "OtherTextIsShownAsGiven", "Retry", "Quit", YesLabel::Given, "Quit" },
    { "EmptyYesKeepsTheTemplateLabel", "", "", YesLabel::Template, nullptr },
    { "MixedCaseOkIsNotATerm", "Ok", "", YesLabel::Given, nullptr },
};

TEST_P(ModalYesNoLabels, FollowTheLabelRules)
{
    const LabelCase& c = GetParam();
    // Korean tells a localised label from the caller's text.
    platform::Localization::SetLanguage("Korean", "ko");
    ModalYesNo* question = Question(c.yes, c.no);
    ASSERT_NE(question, nullptr);
    // The template's label stays "OK" even under Korean, which tells an untouched label from a
    // translated one.
    const std::string yesExpected = c.yesShown == YesLabel::Localised ? platform::Localization::Get("ok")
        : c.yesShown == YesLabel::Template                            ? std::string("OK")
                                                                      : std::string(c.yes);
    EXPECT_EQ(question->txtYes->text(), yesExpected);
    EXPECT_EQ(question->txtNo->text(), c.noShown ? std::string(c.noShown) : platform::Localization::Get("cancel"));
    EXPECT_NE(platform::Localization::Get("cancel"), "cancel") << "the Korean table has the term";
    EXPECT_TRUE(question->objPanelYesNo->activeSelf());
    EXPECT_FALSE(question->objPanelWarning->activeSelf());
    EXPECT_EQ(question->txtInfo->text(), "question");
}

INSTANTIATE_TEST_SUITE_P(ModalYesNo, ModalYesNoLabels, ::testing::ValuesIn(kLabelCases),
    [](const ::testing::TestParamInfo<LabelCase>& info) { return std::string(info.param.name); });

TEST_F(ModalYesNoTest, YesAndNoCallTheirCallbackAndClose)
{
    int yes = 0;
    int no = 0;
    ModalYesNo* question = Question("ok", "", [&] { ++yes; }, [&] { ++no; });
    // The tap closes the dialog, so question must not be used afterwards; the Ref can still be
    // asked whether the object is alive. Each later step opens a new dialog and takes a new Ref.
    platform::Ref<GameObject> first = &question->gameObject();
    EXPECT_TRUE(platform::ui::Tap(question->btnYes));
    Frames(1);
    EXPECT_EQ(yes, 1);
    EXPECT_FALSE(first);

    question = Question("ok", "", [&] { ++yes; }, [&] { ++no; });
    platform::Ref<GameObject> second = &question->gameObject();
    EXPECT_TRUE(platform::ui::Tap(question->btnNo));
    Frames(1);
    EXPECT_EQ(no, 1);
    EXPECT_FALSE(second);

    question = Question("ok", "", [&] { ++yes; }, nullptr);
    platform::Ref<GameObject> third = &question->gameObject();
    EXPECT_TRUE(platform::ui::Tap(question->btnNo)) << "no without a callback still closes";
    Frames(1);
    EXPECT_FALSE(third);
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(popup->ModalCount(), 0);
}

TEST_F(ModalYesNoTest, WarningShowsItsTextsAndTheCrystalsWithSeparators)
{
    // The repair callback may be null because this test never taps the pay button.
    ModalYesNo* warning = Warning(12345, nullptr, false);
    ASSERT_NE(warning, nullptr);
    EXPECT_FALSE(warning->objPanelYesNo->activeSelf());
    EXPECT_TRUE(warning->objPanelWarning->activeSelf());
    EXPECT_EQ(warning->txtTitle->text(), "Broken gear");
    EXPECT_EQ(warning->txtInfo->text(), "Repair it?");
    EXPECT_EQ(warning->txtNeedCP->text(), "12,345");
    EXPECT_EQ(warning->txtOKBtn->text(), "Later");
    EXPECT_EQ(warning->txtCPBtn->text(), "Repair");
    EXPECT_FALSE(warning->objCloseBtn->activeSelf());
    EXPECT_FALSE(platform::ui::Tap(warning->objCloseBtn)) << "a hidden close button cannot be pressed";
}

struct PayCase {
    const char* name;
    // A negative amount stands for having no user record at all, not for a debt.
    int64_t crystals;
    bool repaired;
};

void PrintTo(const PayCase& c, std::ostream* os) { *os << c.name; }

class ModalYesNoPay : public ModalYesNoTest, public ::testing::WithParamInterface<PayCase> { };

// Every case faces a price of 12345. With 12344 the player is one short, while exactly 12345 is
// enough, so the comparison includes equality.
const PayCase kPayCases[] = {
    { "OneCrystalShortAsksToShop", 12344, false },
    { "ExactlyEnoughRepairs", 12345, true },
    { "NoUserRecordCountsAsNone", -1, false },
};

TEST_P(ModalYesNoPay, PaysOnlyWithEnoughCrystals)
{
    const PayCase& c = GetParam();
    if (c.crystals >= 0)
        SetCrystals(c.crystals);
    else
        DataManager::Instance()->UserInfo = Json();
    int repairs = 0;
    ModalYesNo* warning = Warning(12345, [&] { ++repairs; });
    ASSERT_NE(warning, nullptr);
    platform::Ref<GameObject> warningObject = &warning->gameObject();

    EXPECT_TRUE(platform::ui::Tap(warning->btnCP));
    Frames(1);
    EXPECT_EQ(repairs, c.repaired ? 1 : 0);
    EXPECT_EQ(static_cast<bool>(warningObject), !c.repaired) << "a short payment leaves the warning open";
    if (!c.repaired) {
        // The question lies over the warning, under the same root.
        EXPECT_EQ(popup->ModalCount(), 2);
        // The last child is the one added last, so it is the shop question. It uses the same
        // component type as the warning beneath it, and its text is what tells the two apart.
        const auto& children = canvas->transform().children();
        ASSERT_FALSE(children.empty());
        auto* top = children.back()->GetComponent<ModalYesNo>();
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->txtInfo->text(), platform::Localization::Get("notEnoughCrystal"));
    } else {
        // A paid repair closes the warning and asks nothing further, so no modal is left.
        EXPECT_EQ(popup->ModalCount(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(ModalYesNo, ModalYesNoPay, ::testing::ValuesIn(kPayCases),
    [](const ::testing::TestParamInfo<PayCase>& info) { return std::string(info.param.name); });

TEST_F(ModalYesNoTest, WarningOkAndCloseButtons)
{
    int ok = 0;
    int repairs = 0;
    // Separate counters for ok and repair show that neither the ok button nor the close button
    // sets off the repair.
    ModalYesNo* warning = Warning(10, [&] { ++repairs; }, true, [&] { ++ok; });
    platform::Ref<GameObject> first = &warning->gameObject();
    EXPECT_TRUE(platform::ui::Tap(warning->btnOK));
    Frames(1);
    EXPECT_EQ(ok, 1);
    EXPECT_FALSE(first);

    // The first warning is gone after ok, so a new one is opened for the close button; ok must
    // then still read 1 from the first round.
    warning = Warning(10, [&] { ++repairs; }, true, [&] { ++ok; });
    platform::Ref<GameObject> second = &warning->gameObject();
    EXPECT_TRUE(platform::ui::Tap(warning->objCloseBtn));
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(ok, 1) << "close calls nothing";
    EXPECT_EQ(repairs, 0);
}

TEST_F(ModalYesNoTest, IgnoresTheBackKey)
{
    // The question has a yes callback, so it stays open because this dialog does not answer the
    // back key, and not for want of something to call.
    ModalYesNo* question = Question("ok", "");
    platform::Ref<GameObject> object = &question->gameObject();
    HoldBackKey(3);
    EXPECT_TRUE(object);
}

} // namespace
