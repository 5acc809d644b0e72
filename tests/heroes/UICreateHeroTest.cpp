/*
 * Drives the hero creation screen by taps and typed text, and checks its labels, its queued
 * requests and the scene it leads to. The fixture loads the scene afresh for a test and keeps a
 * pointer to the screen in it. Input goes through the platform's simulated touch. What the screen
 * would send is read back from the network queue, and a server's reply is played by raising the
 * event named after the request's path. The parameterised suites run one body over a table of
 * rows, for name lengths, button sequences and class previews.
 */
#include "heroes/UICreateHero.h"

#include "foundation/DataManager.h"
#include "foundation/EventManager.h"
#include "foundation/ModalInfo.h"
#include "foundation/net/QRXNetwork.h"
#include "foundation/PopupManager.h"
#include "heroes/ObjHero.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/Json.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/SceneManager.h"
#include "platform/SkeletonGraphic.h"
#include "platform/SpriteAtlas.h"
#include "platform/TempFolder.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/Ui.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace velmora {
namespace {

using platform::Json;

// The creation scene from its file over a store that holds a user without a hero, in English;
// no server is chosen, so the screen's requests wait in the queue where the test reads them.
class UICreateHeroTest : public testing::GameFixture {
protected:
    // Preferences, language and scene registrations come before LoadScene, so the screen already
    // finds them when it starts. The language matters to the tests that compare English texts such
    // as "Fighter".
    void SetUp() override
    {
        GameFixture::SetUp();
        platform::PlayerPrefs::SetFile(mPrefsFolder.Path() / "prefs.json");
        platform::Device::Overrides device;
        device.language = platform::SystemLanguage::English;
        platform::Device::SetOverrides(device);
        platform::Template::InstallSceneLoader();
        platform::SceneManager::RegisterScene(2, "CreateHero");
        // The lobby is replaced by a scene with a single object, so a test can see that "Main" was
        // loaded without building the real one.
        platform::SceneManager::RegisterScene(3, "Main",
            [](platform::Scene&) { platform::GameObject::Create("MainStandIn"); });
        // Capturing starts ahead of the scene load, so the preview test also sees errors logged
        // while the screen builds itself.
        log = std::make_unique<platform::LogCapture>();
        // The store subscribes before the screen, as after a real login.
        DataManager::Instance()->UserInfo = Json::Parse(R"({"userName":"guest"})").value;
        platform::SceneManager::LoadScene(2);
        Frames(2);
        screen = platform::FindObjectOfType<UICreateHero>();
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use the pointer without checking it again.
        ASSERT_NE(screen, nullptr);
    }

    // The device overrides are static and would otherwise carry over into the next test in the
    // process.
    void TearDown() override
    {
        log.reset();
        platform::Device::ClearOverrides();
        GameFixture::TearDown();
    }

    // The tap gives the field the focus that Type needs. A failed ASSERT returns from this helper
    // only; the calling test is marked as failed but runs on.
    void TypeName(const std::string& text)
    {
        ASSERT_TRUE(platform::ui::Tap(screen->ifHeroName));
        ASSERT_TRUE(platform::ui::Type(text));
    }

    // The OK of every open info dialog, as the player reads and closes them.
    static void CloseInfoDialogs()
    {
        // The buttons are gathered first and tapped afterwards, because an OK closes its dialog
        // and would change the object tree while it is being walked.
        std::vector<platform::Ref<platform::Button>> buttons;
        platform::ForEachRootObject([&buttons](platform::GameObject& root) {
            for (auto* info : root.GetComponentsInChildren<ModalInfo>())
                if (!info->IsMarkedDestroyed())
                    buttons.push_back(info->btnOK);
            return true;
        });
        for (const auto& button : buttons)
            platform::ui::Tap(button);
        // A frame passes so that the closed dialogs are gone before the caller looks for dialogs
        // again.
        Frames(1);
    }

    // The queued requests as "path body".
    static std::vector<std::string> Requests()
    {
        // Reading does not empty the queue, so the list covers the whole test so far and its last
        // entry is the newest request. The body is compared as text, which makes the order of its
        // keys count.
        std::vector<std::string> requests;
        for (const auto& request : QRXNetwork::Instance()->QueuedRequests())
            requests.push_back(request.cmd + " " + request.param.Dump());
        return requests;
    }

    // Nothing checks that a request was sent first, so a test may answer out of the blue. The two
    // frames give the screen time to show a dialog or change the scene before the test goes on.
    static void Answer(const char* path, const char* json)
    {
        EventManager::TriggerEvent(path, path, Json::Parse(json).value);
        Frames(2);
    }

    // The segments shown on each stat bar.
    std::vector<int> LitSegments() const
    {
        // One number per bar in the order of traStat, counting the children whose own active flag
        // is set. The fighter, for example, gives 8, 5, 2, 5.
        std::vector<int> lit;
        for (const auto& bar : screen->traStat) {
            int count = 0;
            for (size_t j = 0; j < bar->transform().childCount(); ++j)
                count += bar->transform().GetChild(j)->gameObject().activeSelf() ? 1 : 0;
            lit.push_back(count);
        }
        return lit;
    }

    static std::string SpriteName(const platform::Ref<platform::Image>& image)
    {
        // An image without a sprite yields an empty name, so a missing sprite shows up as a failed
        // comparison and not as a crash.
        const platform::Sprite* sprite = image->sprite();
        return sprite ? sprite->name : std::string();
    }

    // Borrowed from the loaded scene; the fixture does not delete it.
    UICreateHero* screen = nullptr;
    std::unique_ptr<platform::LogCapture> log;

private:
    // Being a member, the folder lasts until the fixture is destroyed, which is after TearDown. A
    // test gets its own fixture and so starts without stored preferences.
    tests::TempFolder mPrefsFolder;
};

// ---- Name length ----

struct LengthCase {
    // Also becomes the end of the test's name, so it must be unique in its table and hold only
    // letters, digits and underscores.
    const char* label;
    std::string text;
    int units;
};

// Found by the test framework through the argument's namespace; without it a failing case would be
// printed as raw bytes.
void PrintTo(const LengthCase& c, std::ostream* out) { *out << c.label; }

// "\xF0\x9D\x84\x9E" is a character beyond the basic plane: two UTF-16 units.
const std::string kClef = "\xF0\x9D\x84\x9E";

// Valid sequences count by their UTF-16 form: the six bytes of the Hangul name are two characters
// of one unit each. Bytes that form no character count one by one, so the cut sequence E4 B8 gives
// 2, and 3 with the letter after it. That last literal is split in two because a hex escape takes
// in all hex digits that follow, and the "a" would become part of it.
const LengthCase kLengthCases[] = {
    { "Empty", "", 0 },
    { "Ascii", "Aria", 4 },
    { "Hangul", "\xEC\x98\x81\xEC\x9B\x85", 2 },
    { "BeyondTheBasicPlane", kClef, 2 },
    { "BeyondThePlaneAndOne", kClef + "a", 3 },
    { "LoneContinuationBytes", "\x80\x80", 2 },
    { "InvalidLeads", "\xC0\xFF", 2 },
    { "TruncatedSequence", "\xE4\xB8", 2 },
    { "SequenceCutByAscii", "\xE4\xB8" "a", 3 },
};

// NameLength is a static function, so these cases need neither the scene nor the fixture above.
class NameLength : public ::testing::TestWithParam<LengthCase> { };

TEST_P(NameLength, CountsUtf16UnitsAndOneForEachStrayByte)
{
    EXPECT_EQ(UICreateHero::NameLength(GetParam().text), GetParam().units);
}

INSTANTIATE_TEST_SUITE_P(Texts, NameLength, ::testing::ValuesIn(kLengthCases),
    [](const auto& info) { return std::string(info.param.label); });

// ---- The two buttons ----

// What the player does: types a name, then presses "check", "create" or types one more
// letter ("edit"), in order.
struct ButtonCase {
    const char* label;
    std::string name;
    // Run in order on one screen, so a later step sees what the earlier ones left behind.
    std::vector<std::string> steps;
    // The dialog texts expected over all steps together, in the order shown.
    std::vector<std::string> messages;
    std::vector<std::string> requests;
};

void PrintTo(const ButtonCase& c, std::ostream* out) { *out << c.label; }

// The clef takes two units, so this name has 12 units in 11 characters, and the next one 13 units
// in 12 characters. A limit that counted characters would let the second one through. Both rely on
// kClef being defined above them, since objects in one source file are initialised in order of
// definition.
const std::string kTwelve = kClef + std::string(10, 'a');
const std::string kThirteen = kClef + std::string(11, 'a');

// Together the rows fix the accepted length at 3 to 12 units, both ends included. Create is
// refused until a check has been sent for the text as it stands: a name that is too short does not
// count as checked, and an edit after the check calls for a new one. No answer is raised between
// the steps, so sending the check is enough for create to go ahead.
const ButtonCase kButtonCases[] = {
    { "TwoUnitsTooShortForTheCheck", kClef, { "check" }, { "Name is too short." }, {} },
    { "TwoUnitsCheckedStillUnchecked", kClef, { "check", "create" },
        { "Name is too short.", "Check duplicated was needed." }, {} },
    { "ThreeUnitsCheckedAndCreated", kClef + "a", { "check", "create" }, {},
        { "/hero/checkDuplicated {\"heroName\":\"" + kClef + "a\"}",
            "/hero/create {\"heroName\":\"" + kClef + "a\",\"classCode\":100}" } },
    { "TwelveUnitsCheckedAndCreated", kTwelve, { "check", "create" }, {},
        { "/hero/checkDuplicated {\"heroName\":\"" + kTwelve + "\"}",
            "/hero/create {\"heroName\":\"" + kTwelve + "\",\"classCode\":100}" } },
    { "ThirteenUnitsTooLong", kThirteen, { "check" }, { "Name is too long." }, {} },
    { "CreatedUnchecked", "Aria", { "create" }, { "Check duplicated was needed." }, {} },
    { "CheckedThenEdited", "Aria", { "check", "edit", "create" }, { "Check duplicated was needed." },
        { "/hero/checkDuplicated {\"heroName\":\"Aria\"}" } },
    { "EmptyNameCreate", "", { "create" }, { "Check duplicated was needed." }, {} },
    { "EmptyNameCheck", "", { "check" }, { "Name is too short." }, {} },
};

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second copy of the
// test base class beside the fixture's.
class UICreateHeroButtons : public UICreateHeroTest, public ::testing::WithParamInterface<ButtonCase> { };

TEST_P(UICreateHeroButtons, NameChecksComeBeforeAnyRequest)
{
    const ButtonCase& c = GetParam();
    // For an empty name the field is left untouched.
    if (!c.name.empty())
        TypeName(c.name);
    std::vector<std::string> messages;
    for (const std::string& step : c.steps) {
        if (step == "edit")
            TypeName("x");
        else
            ASSERT_TRUE(platform::ui::Tap(step == "check" ? screen->btnCheckDuplicated : screen->btnCreate));
        // The texts are read after a frame and before the dialogs are closed. A dialog left open
        // would be collected a second time in the next step and could cover the buttons.
        Frames(1);
        for (const std::string& message : InfoDialogTexts())
            messages.push_back(message);
        CloseInfoDialogs();
        // The answer would take the loading overlay of a request away.
        CloseAnyLoading();
    }
    EXPECT_EQ(messages, c.messages);
    EXPECT_EQ(Requests(), c.requests);
}

INSTANTIATE_TEST_SUITE_P(Names, UICreateHeroButtons, ::testing::ValuesIn(kButtonCases),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(UICreateHeroTest, TheShownClassIsCreatedAsANumber)
{
    // One step left of the fighter is the rogue, so the request has to carry 300 and not the
    // fighter's 100.
    ASSERT_TRUE(platform::ui::Tap(screen->btnLeft));
    TypeName("Mirel");
    ASSERT_TRUE(platform::ui::Tap(screen->btnCheckDuplicated));
    // With no answer coming, the loading overlay of the check would stay and catch the tap on the
    // create button.
    CloseAnyLoading();
    ASSERT_TRUE(platform::ui::Tap(screen->btnCreate));
    EXPECT_EQ(Requests().back(), R"(/hero/create {"heroName":"Mirel","classCode":300})");
}

// ---- The class preview ----

TEST_F(UICreateHeroTest, StartsOnTheFighterAsThePopupRoot)
{
    EXPECT_EQ(PopupManager::RootTransform(), &screen->transform());
    EXPECT_EQ(screen->mSelectSlot, 1);
    EXPECT_TRUE(screen->isDirty);
    EXPECT_EQ(screen->txtJob->text(), "Fighter");
}

TEST_F(UICreateHeroTest, ArrowsWrapRoundTheThreeClasses)
{
    // Three steps to the left go once round and end on the starting class. The ring is fighter,
    // mage, rogue when going right, so the two taps after the loop cross its end in both
    // directions.
    std::vector<std::string> lefts;
    for (int i = 0; i < 3; ++i) {
        platform::ui::Tap(screen->btnLeft);
        lefts.push_back(screen->txtJob->text());
    }
    EXPECT_EQ(lefts, (std::vector<std::string> { "Rogue", "Mage", "Fighter" }));
    platform::ui::Tap(screen->btnLeft);
    platform::ui::Tap(screen->btnRight);
    EXPECT_EQ(screen->mClassCode, Common::CLASS_CODE::fighter) << "right from the rogue is the fighter";
}

struct PreviewCase {
    const char* label;
    // Steps from the fighter, which the screen shows at the start.
    int rightTaps;
    const char* job;
    const char* hitPoints;
    std::vector<int> bars;
    const char* left;
    const char* right;
    const char* skin;
    const char* helm;
};

void PrintTo(const PreviewCase& c, std::ostream* out) { *out << c.label; }

// The side pictures are the neighbours in the ring, with "blur_knights" standing for the fighter:
// the mage has it on the left and the rogue on the right.
const PreviewCase kPreviewCases[] = {
    { "Fighter", 0, "Fighter", "420", { 8, 5, 2, 5 }, "blur_rogue", "blur_mage", "520186", "Helm/520185" },
    { "Mage", 1, "Mage", "360", { 2, 5, 10, 5 }, "blur_knights", "blur_rogue", "520122", "Helm/520121" },
    { "Rogue", 2, "Rogue", "380", { 6, 7, 2, 7 }, "blur_mage", "blur_knights", "520130", "Helm/520129" },
};

class UICreateHeroPreview : public UICreateHeroTest, public ::testing::WithParamInterface<PreviewCase> { };

TEST_P(UICreateHeroPreview, ShowsTheClassInItsStartingOutfit)
{
    const PreviewCase& c = GetParam();
    for (int i = 0; i < c.rightTaps; ++i)
        platform::ui::Tap(screen->btnRight);
    EXPECT_EQ(screen->txtJob->text(), c.job);
    EXPECT_EQ(screen->txtHp->text(), c.hitPoints);
    EXPECT_EQ(LitSegments(), c.bars);
    EXPECT_EQ(SpriteName(screen->imgHeroLeft), c.left);
    EXPECT_EQ(SpriteName(screen->imgHeroRight), c.right);
    platform::SkeletonGraphic* figure = screen->objHero->skeletonGraphic.Get();
    // Stops here on a missing figure, since the next checks read through the pointer.
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->skin(), c.skin);
    EXPECT_EQ(figure->Attachment("Helmet"), c.helm);
    // The outfit's items and skins are all in the sample tables and skeletons.
    for (const auto& line : log->Lines())
        EXPECT_NE(line.level, platform::LogLevel::Error) << line.text;
}

INSTANTIATE_TEST_SUITE_P(Classes, UICreateHeroPreview, ::testing::ValuesIn(kPreviewCases),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(UICreateHeroTest, ACodeWithoutAPreviewShowsOnlyItsNameAndIcon)
{
    // The hit points and bars expected below are the fighter's, drawn when the screen opened; a
    // class without preview data leaves them as they were and changes the icon.
    screen->OnSelectClass(Common::CLASS_CODE::archmage);
    EXPECT_EQ(screen->txtHp->text(), "420");
    EXPECT_EQ(LitSegments(), (std::vector<int> { 8, 5, 2, 5 }));
    EXPECT_EQ(SpriteName(screen->imgJob), "icon_job_archmage");
}

// ---- The answers ----

TEST_F(UICreateHeroTest, TheCheckAnswerSaysWhetherTheNameIsTaken)
{
    // The dialogs stay open, so the texts of all four answers are read at once. The first two show
    // one each. The refused answer shows none, and the string "no" is not accepted as a flag and
    // is logged.
    Answer("/hero/checkDuplicated", R"({"result":true,"duplicated":true})");
    Answer("/hero/checkDuplicated", R"({"result":true,"duplicated":false})");
    Answer("/hero/checkDuplicated", R"({"result":false,"duplicated":false})");
    Answer("/hero/checkDuplicated", R"({"result":true,"duplicated":"no"})");
    EXPECT_EQ(InfoDialogTexts(), (std::vector<std::string> { platform::Localization::Get("warning_duplicated_name"),
                                      platform::Localization::Get("info_name_ok") }));
    EXPECT_TRUE(log->Contains("[UICreateHero] a name check answered without a \"duplicated\" flag"));
}

TEST_F(UICreateHeroTest, AStoredHeroArmsTheTutorialAndLoadsTheLobby)
{
    // Starting from 3 proves that the screen wrote the 0, and the default of -1 below tells a
    // stored 0 from a missing key.
    platform::PlayerPrefs::SetInt("Tutorial", 3);
    Answer("/hero/create", R"({"result":true,"token":"t","hero":{"_id":"h","name":"Aria","classCode":100}})");
    EXPECT_EQ(LoadedScene(), "Main");
    EXPECT_EQ(platform::PlayerPrefs::GetInt("Tutorial", -1), 0);
}

TEST_F(UICreateHeroTest, ARefusalOrAnAnswerWithoutAHeroKeepsTheScreen)
{
    // All three show the same warning, and the server's own "taken" is not displayed. The last two
    // report success without a usable hero, once with the field missing and once with null, which
    // accounts for the two log lines.
    for (const char* answer : { R"({"result":false,"message":"taken"})", R"({"result":true,"token":"t"})",
             R"({"result":true,"token":"t","hero":null})" }) {
        Answer("/hero/create", answer);
        EXPECT_EQ(LoadedScene(), "CreateHero") << answer;
    }
    EXPECT_EQ(InfoDialogTexts(), std::vector<std::string>(3, platform::Localization::Get("warning_duplicated_name")));
    EXPECT_FALSE(platform::PlayerPrefs::HasKey("Tutorial"));
    EXPECT_EQ(log->Count("[UICreateHero] the hero was created but the answer held no usable hero"), 2);
}

} // namespace
} // namespace velmora
