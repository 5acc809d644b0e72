/*
 * Checks the promotion dialog from the choice of two classes for a hero's line to the server's
 * accepted answer. Opening it over a stored level-40 hero fills two cards and queues a request for
 * the skill list; answers fed by the tests then deal the skills out to the cards. Choosing a class
 * raises a separate yes/no question, and a yes sends the promotion if the dialog still exists. An
 * accepted promotion updates the store and then loads the lobby scene.
 */
#include "heroes/ModalSelectNewClass.h"

#include "ItemsFixture.h"
#include "foundation/ModalYesNo.h"
#include "heroes/ModalSkillTrain.h"
#include "heroes/wgSelectNewClass.h"
#include "heroes/wgSkill.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/SpriteAtlas.h"
#include "platform/Ui.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace velmora {
namespace {

using platform::Json;
using CLASS = Common::CLASS_CODE;

struct OfferCase {
    const char* label;
    int heroClass;
    // The order matters: first is the class on card 0, second the one on card 1.
    CLASS first;
    CLASS second;
};

void PrintTo(const OfferCase& c, std::ostream* out) { *out << c.label; }

// An unknown code is not refused: 999 gets the same pair as the fighter's 100.
const OfferCase kOfferCases[] = {
    { "Fighter", 100, CLASS::knight, CLASS::berserker },
    { "Mage", 200, CLASS::archmage, CLASS::priest },
    { "Rogue", 300, CLASS::ranger, CLASS::assassin },
    { "AnyOtherCode", 999, CLASS::knight, CLASS::berserker },
};

class PromotionOffer : public ::testing::TestWithParam<OfferCase> { };

TEST_P(PromotionOffer, TheTwoClassesOfTheHerosLine)
{
    const auto offered = ModalSelectNewClass::OfferedClasses(GetParam().heroClass);
    EXPECT_EQ(offered, std::make_pair(GetParam().first, GetParam().second));
}

INSTANTIATE_TEST_SUITE_P(Classes, PromotionOffer, ::testing::ValuesIn(kOfferCases),
    [](const auto& info) { return std::string(info.param.label); });

// The dialog opened through its entry point for a stored level-40 hero, on the game's
// templates and tables; the lobby's scene index holds a stand-in.
class ModalSelectNewClassTest : public testing::ItemsFixture {
protected:
    void SetUp() override
    {
        ItemsFixture::SetUp();
        // An accepted promotion loads the lobby, so a scene must be registered for it; this one
        // creates a single object and needs none of the real lobby's set-up.
        platform::SceneManager::RegisterScene(3, "Main",
            [](platform::Scene&) { platform::GameObject::Create("MainStandIn"); });
    }

    ModalSelectNewClass* Open(int heroClass)
    {
        // The number is pasted between two pieces of text: 200 gives {"level":40,"classCode":200}.
        store->UserInfo.Set("hero", Parse(R"({"level":40,"classCode":)" + std::to_string(heroClass) + "}"));
        platform::GameObject* dialog = popup->AddModalSelectNewClass(&screen->transform());
        EXPECT_NE(dialog, nullptr);
        Frames(1);
        return dialog ? dialog->GetComponent<ModalSelectNewClass>() : nullptr;
    }

    // The skill codes a card shows, widget by widget (0 for an empty one).
    static std::vector<int> Skills(const wgSelectNewClass& card)
    {
        // The result has one entry per widget, so comparing it also checks that the unused widgets
        // are empty.
        std::vector<int> codes;
        for (const auto& skill : card.skills)
            codes.push_back(skill->mSkillCode);
        return codes;
    }

    static std::vector<std::string> Texts(const std::vector<platform::Ref<platform::Text>>& texts)
    {
        std::vector<std::string> shown;
        for (const auto& text : texts)
            shown.push_back(text->text());
        return shown;
    }

    // Looks the question up afresh at each call and gives null when none is open, so no test keeps
    // a pointer past its closing.
    ModalYesNo* Question() { return platform::FindObjectOfType<ModalYesNo>(); }
};

TEST_F(ModalSelectNewClassTest, AMageIsOfferedTheArchmageAndThePriest)
{
    ModalSelectNewClass* modal = Open(200);
    ASSERT_NE(modal, nullptr);
    ASSERT_EQ(modal->selectNewClass.size(), 2u);
    const wgSelectNewClass& archmage = *modal->selectNewClass[0];
    const wgSelectNewClass& priest = *modal->selectNewClass[1];
    // The code is held as text, the same form in which the promote request carries it.
    EXPECT_EQ(archmage.mJobCode, "210");
    EXPECT_EQ(archmage.txtJob->text(), "Archmage");
    EXPECT_EQ(archmage.imgJobIcon->sprite()->name, "icon_job_archmage");
    EXPECT_EQ(archmage.imgJob->sprite()->name, "img_archmage");
    EXPECT_EQ(priest.mJobCode, "220");
    EXPECT_EQ(priest.txtJob->text(), "Priest");
    // The promote rows of the sample tables.
    EXPECT_EQ(Texts(archmage.txtStat), (std::vector<std::string> { "+10", "+1", "+1", "+1", "+1" }));
    // A gain of 0 is written "+0" on these cards, where the level-up dialog leaves the text empty.
    EXPECT_EQ(Texts(priest.txtStat), (std::vector<std::string> { "+12", "+0", "+2", "+1", "+1" }));
    // One request serves both cards.
    EXPECT_EQ(QueuedPaths(), (std::vector<std::string> { "/hero/getSkillList" }));
}

TEST_F(ModalSelectNewClassTest, EachCardListsTheStoredSkillsOfItsClassAgainOnEveryAnswer)
{
    ModalSelectNewClass* modal = Open(200);
    ASSERT_NE(modal, nullptr);
    // The list mixes the classes on purpose. 2111 goes to the archmage, 2201 and 2202 to the
    // priest in the order of the answer, and 1102 and 2101 land on neither card.
    Answer("/hero/getSkillList", Parse(R"({"result":true,"skills":[{"code":2201,"level":0},{"code":1102,"level":1},
        {"code":2111,"level":0},{"code":2202,"level":3},{"code":2101,"level":1}]})"));
    const wgSelectNewClass& archmage = *modal->selectNewClass[0];
    const wgSelectNewClass& priest = *modal->selectNewClass[1];
    // Sized from the card's own widgets and filled with zeros, so the expectation holds for any
    // number of widgets the template has, as long as the first two exist.
    std::vector<int> archmageSkills(archmage.skills.size(), 0);
    std::vector<int> priestSkills(priest.skills.size(), 0);
    ASSERT_GE(archmageSkills.size(), 2u);
    archmageSkills[0] = 2111;
    priestSkills[0] = 2201;
    priestSkills[1] = 2202;
    EXPECT_EQ(Skills(archmage), archmageSkills);
    EXPECT_EQ(Skills(priest), priestSkills);
    // The answer gave 2202 at level 3, yet the card holds level 0.
    EXPECT_EQ(priest.skills[1]->mSkillLevel, 0) << "a card shows the class's skills untrained";

    // A later answer starts the cards over rather than after the first answer's skills.
    Answer("/hero/getSkillList", Parse(R"({"result":false,"skills":[{"code":2202,"level":3}]})"));
    // This answer has a result of false and its list is dealt out all the same. 2202 moves up to
    // the first widget, the second is emptied, the index counts one filled widget, and the
    // archmage, with no skill in the list, is cleared.
    priestSkills[0] = 2202;
    priestSkills[1] = 0;
    EXPECT_EQ(Skills(priest), priestSkills);
    EXPECT_EQ(priest.nSkillIdx, 1);
    EXPECT_EQ(Skills(archmage), std::vector<int>(archmage.skills.size(), 0));
}

TEST_F(ModalSelectNewClassTest, SkillsBeyondTheWidgetsAreNotShown)
{
    ModalSelectNewClass* modal = Open(200);
    ASSERT_NE(modal, nullptr);
    const wgSelectNewClass& priest = *modal->selectNewClass[1];
    std::string skills;
    // The bound is <=, which makes one entry more than there are widgets. Codes alternate, 2201 at
    // even and 2202 at odd positions, so the surplus entry differs from the last one that fits.
    for (size_t i = 0; i <= priest.skills.size(); ++i)
        skills += std::string(i ? "," : "") + R"({"code":)" + (i % 2 ? "2202" : "2201") + R"(,"level":1})";
    Answer("/hero/getSkillList", Parse(R"({"result":true,"skills":[)" + skills + "]}"));
    EXPECT_EQ(priest.nSkillIdx, static_cast<int>(priest.skills.size()));
    // With five widgets the last has index 4, which is even and holds 2201; had the sixth entry
    // overwritten it, it would hold 2202. An even number of widgets swaps the two.
    EXPECT_EQ(priest.skills.back()->mSkillCode, priest.skills.size() % 2 ? 2201 : 2202);
}

TEST_F(ModalSelectNewClassTest, ASkillOpensItsDialogForInformationOnly)
{
    ModalSelectNewClass* modal = Open(100);
    ASSERT_NE(modal, nullptr);
    Answer("/hero/getSkillList", Parse(R"({"result":true,"skills":[{"code":1102,"level":1}]})"));
    // Makes sure the skill has arrived before the click, which would otherwise go to an empty
    // widget.
    ASSERT_EQ(modal->selectNewClass[0]->skills[0]->mSkillCode, 1102);
    modal->selectNewClass[0]->skills[0]->OnClick();
    Frames(1);
    EXPECT_NE(platform::FindObjectOfType<ModalSkillTrain>(), nullptr);
}

TEST_F(ModalSelectNewClassTest, AConfirmedChoiceSendsTheClassAsText)
{
    ModalSelectNewClass* modal = Open(100);
    ASSERT_NE(modal, nullptr);
    // Card 1 of a fighter is the berserker, whose code 120 is expected in the request.
    ASSERT_TRUE(platform::ui::Tap(modal->selectNewClass[1]->btnChoose));
    Frames(1);
    ModalYesNo* question = Question();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->txtInfo->text(), platform::Localization::Get("promote"));
    ASSERT_TRUE(platform::ui::Tap(question->btnYes));
    const auto bodies = Queued("/hero/promote");
    ASSERT_EQ(bodies.size(), 1u);
    // The whole body is compared, so a numeric class code or an additional field would fail.
    EXPECT_EQ(bodies[0].Dump(), R"({"classCode":"120"})");
}

TEST_F(ModalSelectNewClassTest, TheNoButtonSendsNothing)
{
    ModalSelectNewClass* modal = Open(300);
    ASSERT_NE(modal, nullptr);
    ASSERT_TRUE(platform::ui::Tap(modal->selectNewClass[0]->btnChoose));
    Frames(1);
    ASSERT_NE(Question(), nullptr);
    ASSERT_TRUE(platform::ui::Tap(Question()->btnNo));
    Frames(1);
    EXPECT_TRUE(Queued("/hero/promote").empty());
    // A no closes just the question; the hero can still pick a class.
    EXPECT_EQ(OpenDialogs("ModalSelectNewClass"), 1);
}

TEST_F(ModalSelectNewClassTest, AQuestionLeftOpenAfterTheDialogWentSendsNothing)
{
    ModalSelectNewClass* modal = Open(100);
    ASSERT_NE(modal, nullptr);
    ASSERT_TRUE(platform::ui::Tap(modal->selectNewClass[0]->btnChoose));
    Frames(1);
    // The dialog is closed before its question is answered, and modal must not be used after the
    // next frame. The question lives on, so its yes has to cope with an owner that is gone.
    modal->OnClickClose();
    Frames(1);
    ASSERT_NE(Question(), nullptr);
    ASSERT_TRUE(platform::ui::Tap(Question()->btnYes));
    EXPECT_TRUE(Queued("/hero/promote").empty());
}

TEST_F(ModalSelectNewClassTest, ARefusalKeepsTheDialogAndAnAcceptedPromotionReloadsTheLobby)
{
    ModalSelectNewClass* modal = Open(100);
    ASSERT_NE(modal, nullptr);
    // The answer is fed directly, with no choice made beforehand; what is tested is how the dialog
    // takes it.
    Answer("/hero/promote", Parse(R"({"result":false,"message":"no"})"));
    Frames(1);
    EXPECT_EQ(OpenDialogs("ModalSelectNewClass"), 1);
    EXPECT_NE(LoadedScene(), "Main");

    Answer("/hero/promote", Parse(R"({"result":true,"hero":{"level":40,"classCode":110}})"));
    // The scene change gets two frames to complete before the loaded scene is read.
    Frames(2);
    EXPECT_EQ(LoadedScene(), "Main");
    EXPECT_EQ(store->UserInfo["hero"]["classCode"].AsInt(), 110) << "the store took the promoted hero first";
}

TEST_F(ModalSelectNewClassTest, TheCloseButtonAndTheBackKeyClose)
{
    ModalSelectNewClass* modal = Open(100);
    ASSERT_NE(modal, nullptr);
    ASSERT_TRUE(platform::ui::Tap(modal->btnClose));
    Frames(1);
    EXPECT_EQ(OpenDialogs("ModalSelectNewClass"), 0);

    Open(100);
    // Open has already stepped one frame, so the key can be held at once.
    HoldBackKey(2);
    EXPECT_EQ(OpenDialogs("ModalSelectNewClass"), 0);
    EXPECT_EQ(popup->ModalCount(), 0);
}

} // namespace
} // namespace velmora
