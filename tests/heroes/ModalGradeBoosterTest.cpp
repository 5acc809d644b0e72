/*
 * Checks the grade bonus dialog at two levels: its percent formatter as a plain function over a
 * table of numbers, and the whole dialog opened through the popup manager from a hero given as
 * JSON text. A usable bonus is an array of a total, three counts and six stat numbers, and the
 * tests read back the texts this puts on the labels and rows. Malformed bonuses are compared with
 * an unfilled copy of the template, so the checks don't depend on the template's wording.
 */
#include "heroes/ModalGradeBooster.h"

#include "ItemsFixture.h"
#include "heroes/wgHeroStat.h"
#include "platform/Log.h"
#include "platform/SpriteAtlas.h"
#include "platform/Ui.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace velmora {
namespace {

using platform::Json;

struct PercentCase {
    const char* label;
    double percent;
    const char* text;
};

// gtest finds this overload by argument lookup and prints the label in a failure instead of the
// raw bytes of the struct.
void PrintTo(const PercentCase& c, std::ostream* out) { *out << c.label; }

// 12.25 is exact in binary, so it is a true tie: rounding half to even would give 12.2%, and 12.3%
// is expected. -0.04 rounds to zero and has to lose its sign, where a plain printf-style format
// would show -0.0%.
const PercentCase kPercentCases[] = {
    { "TwoDecimals", 12.34, "12.3%" },
    { "Whole", 7, "7.0%" },
    { "Zero", 0, "0.0%" },
    { "ExactHalfRoundsUp", 12.25, "12.3%" },
    { "SmallNegativeIsZero", -0.04, "0.0%" },
};

class GradeBonusPercent : public ::testing::TestWithParam<PercentCase> { };

TEST_P(GradeBonusPercent, OneDecimalAndAPercentSign)
{
    EXPECT_EQ(ModalGradeBooster::PercentText(GetParam().percent), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Totals, GradeBonusPercent, ::testing::ValuesIn(kPercentCases),
    [](const auto& info) { return std::string(info.param.label); });

// The dialog through its entry point, on the game's template.
class ModalGradeBoosterTest : public testing::ItemsFixture {
protected:
    ModalGradeBooster* Open(const char* hero)
    {
        // The EXPECT below doesn't stop the test, so a missing dialog comes back as null and the
        // caller asserts before it uses the result.
        platform::GameObject* dialog = popup->AddModalGradeBooster(&screen->transform(), Parse(hero));
        EXPECT_NE(dialog, nullptr);
        return dialog ? dialog->GetComponent<ModalGradeBooster>() : nullptr;
    }

    static std::vector<std::string> Texts(const std::vector<platform::Ref<platform::Text>>& texts)
    {
        std::vector<std::string> shown;
        for (const auto& text : texts)
            shown.push_back(text->text());
        return shown;
    }
    static std::vector<std::string> RowValues(const ModalGradeBooster& modal)
    {
        std::vector<std::string> values;
        for (const auto& row : modal.heroStat)
            values.push_back(row->txtStatValue->text());
        return values;
    }
    static std::vector<std::string> RowTitles(const ModalGradeBooster& modal)
    {
        std::vector<std::string> titles;
        for (const auto& row : modal.heroStat)
            titles.push_back(row->txtStatName->text());
        return titles;
    }
    // What the template shows before the dialog is filled.
    std::vector<std::string> TemplatePercents()
    {
        auto* plain = Make<ModalGradeBooster>("ModalGradeBooster");
        std::vector<std::string> texts = Texts(plain->txtPercent);
        texts.push_back(plain->txtTotal->text());
        // The texts are copied out before this, and the frame that follows lets the removal finish
        // before a test opens its dialog.
        platform::Destroy(&plain->gameObject());
        Frames(1);
        return texts;
    }
};

TEST_F(ModalGradeBoosterTest, ShowsTheTotalTheCountsAndTheFourStatRows)
{
    ModalGradeBooster* modal = Open(R"({"abilities":{"6":999,"7":111},
        "gradeBonus":[12.34,[3,1,2],[40,30,20,10,5,4]]})");
    ASSERT_NE(modal, nullptr);
    // The counts [3,1,2] fill the labels in order: 3 at 1.5%, 1 at 5%, 2 at 1%.
    EXPECT_EQ(Texts(modal->txtPercent), (std::vector<std::string> { "1.5% X 3", "5% X 1", "1% X 2" }));
    EXPECT_EQ(modal->txtTotal->text(), platform::Localization::Get("total") + ": 12.3%");
    ASSERT_EQ(modal->heroStat.size(), 4u);
    // Six numbers make four rows: 40,30 and 20,10 are pairs given high end first and shown low end
    // first, while 5 and 4 stand alone.
    EXPECT_EQ(RowValues(*modal), (std::vector<std::string> { "30 ~ 40", "10 ~ 20", "5", "4" }))
        << "the rows show the bonus, not the hero's abilities";
    EXPECT_EQ(RowTitles(*modal), (std::vector<std::string> { platform::Localization::Get("P.ATK"),
                                     platform::Localization::Get("M.ATK"), platform::Localization::Get("P.DEF"),
                                     platform::Localization::Get("M.DEF") }));
}

TEST_F(ModalGradeBoosterTest, AWholeTotalKeepsItsDecimal)
{
    ModalGradeBooster* modal = Open(R"({"gradeBonus":[7,[0,0,0],[0,0,0,0,0,0]]})");
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(modal->txtTotal->text(), platform::Localization::Get("total") + ": 7.0%");
    EXPECT_EQ(RowValues(*modal), (std::vector<std::string> { "0 ~ 0", "0 ~ 0", "0", "0" }));
}

TEST_F(ModalGradeBoosterTest, WithoutAUsableBonusOnlyTheRowTitlesAreSet)
{
    const std::vector<std::string> untouched = TemplatePercents();
    for (const char* hero : { "{}", R"({"gradeBonus":[]})", R"({"gradeBonus":"12"})", R"({"gradeBonus":[12.3,[1,2]]})",
             R"({"gradeBonus":[12.3,[1,2,3],[1,2,3,4,5,"x"]]})" }) {
        SCOPED_TRACE(hero);
        platform::LogCapture log;
        ModalGradeBooster* modal = Open(hero);
        ASSERT_NE(modal, nullptr);
        std::vector<std::string> texts = Texts(modal->txtPercent);
        texts.push_back(modal->txtTotal->text());
        // Even a readable total such as 12.3 stays off the dialog when the parts behind it are
        // malformed: the bonus is taken whole or not at all.
        EXPECT_EQ(texts, untouched);
        EXPECT_EQ(RowTitles(*modal)[0], platform::Localization::Get("P.ATK"));
        // Finds the two records whose array starts with 12.3, which must log; the empty array and
        // the text "12" do not contain "[1" and stay silent. A new record has to fit this test or
        // it gets the wrong expected count.
        const bool malformed = std::string(hero).find("[1") != std::string::npos;
        EXPECT_EQ(log.Count("[ModalGradeBooster] the hero's grade bonus is not"), malformed ? 1 : 0);
        modal->OnClickOk();
        Frames(1);
    }
}

TEST_F(ModalGradeBoosterTest, TheOkButtonAndTheBackKeyClose)
{
    ModalGradeBooster* modal = Open("{}");
    ASSERT_NE(modal, nullptr);
    Frames(1);
    ASSERT_TRUE(platform::ui::Tap(modal->btnOk));
    Frames(1);
    EXPECT_EQ(OpenDialogs("ModalGradeBooster"), 0);
    EXPECT_EQ(TakeButtonSounds(), 1);

    Open("{}");
    Frames(1);
    HoldBackKey(2);
    EXPECT_EQ(OpenDialogs("ModalGradeBooster"), 0);
    // The manager's own count is checked beside the open dialogs, so one that vanished without
    // being taken off the count would fail here.
    EXPECT_EQ(popup->ModalCount(), 0);
}

} // namespace
} // namespace velmora
