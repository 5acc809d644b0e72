/*
 * Drives the tutorial manager and its overlay through the shipped script and through broken
 * variants of it. The manager holds the current tutorial and step, the overlay shows that step and
 * moves on when tapped, and the progress lands in a stored preference that tests read back. Most
 * manager tests attach the overlay to a canvas, set the tutorial and step fields directly, and let
 * a frame run or call StartTutorial so that the overlay picks them up. Further tests check how a
 * step's target path is resolved to an object, and what happens when the script is absent or
 * unusable.
 */
#include "foundation/TutorialManager.h"
#include "foundation/wgTutorial.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Resources.h"
#include "platform/Text.h"
#include "platform/Ui.h"
#include "platform/TempFolder.h"
#include "PopupFixture.h"
#include "ScopedResourceRoot.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace velmora {
namespace {

using platform::GameObject;
using platform::Json;
using TUTORIAL = TutorialManager::TUTORIAL;

// Preferences in a file of the test's own, so "Tutorial" never reaches the player's file.
class ScopedPrefs {
public:
    // The folder member is built before this body runs and destroyed after the destructor's body,
    // so the preferences let go of the file before its folder goes away.
    ScopedPrefs() { platform::PlayerPrefs::SetFile(mFolder.Path() / "prefs.json"); }
    ~ScopedPrefs() { platform::PlayerPrefs::SetFile({}); }

private:
    tests::TempFolder mFolder;
};

std::filesystem::path GameResources() { return velmora::testing::GameFixture::GameResources(); }

// Falls back to -1, which no finished tutorial stores, so an absent key cannot be mistaken for a
// stored 0.
int StoredTutorial()
{
    return platform::PlayerPrefs::GetInt(TutorialManager::kPrefKey, -1);
}

// The buttons the shipped script points at, in the order its party and skill tutorials have
// them pressed (the battle tutorial presses none); dialog copies named as the table writes them.
const std::vector<std::string> kPartyTargets = {
    "Panel/wgBottom/btnBattle",
    "Panel/wgContent/wgWorldMap/wgMain/wgWorld/wgWorldField/btnEasy",
    "ModalFieldInfo(Clone)/imgBottom/btnStart",
};
const std::vector<std::string> kSkillTargets = {
    "Panel/wgBottom/btnHero",
    "Panel/wgContent/wgHero/wgTab/tabTraining",
    "Panel/wgContent/wgHero/wgMain/wgHeroSkillTraining/wgSkillInventory/slot0",
    "ModalSkillTrain(Clone)/panel/wgAction/btnTrain",
    "Panel/wgContent/wgHero/wgMain/wgHeroSkillTraining/wgSkillTrainingInfo/wgTraining/btnComplete",
    "Panel/wgContent/wgHero/wgTab/tabSkill",
    "Panel/wgContent/wgHero/wgMain/wgHeroSkill/wgSkillInventory/slot0",
    "ModalSkillEquip(Clone)/panel/wgAction/btnEquip",
};

// The document must be an object whose "tutorial" is an array with at least three entries, the
// first three being arrays themselves. A fourth array is accepted, while two arrays, or an object
// in second place, are refused. The error text must be filled exactly when the result is false.
TEST(TutorialManager, ReadScriptWantsThreeStepArrays)
{
    struct Case {
        const char* document;
        bool ok;
    };
    const Case cases[] = {
        { R"({"tutorial": [[], [], []]})", true },
        { R"({"tutorial": [[{"type": 0}], [], [], []]})", true },
        { R"({"tutorial": [[], []]})", false },
        { R"({"tutorial": [[], {}, []]})", false },
        { R"({"tutorial": {}})", false },
        { R"({"steps": [[], [], []]})", false },
        { R"([[], [], []])", false },
    };
    for (const auto& c : cases) {
        auto parsed = Json::Parse(c.document);
        // Every document here is well-formed JSON, so a refusal comes from ReadScript's check of
        // the shape and not from the parser.
        ASSERT_TRUE(parsed.Ok()) << c.document;
        std::array<Json, 3> steps;
        std::string error;
        EXPECT_EQ(TutorialManager::ReadScript(parsed.value, steps, error), c.ok) << c.document;
        EXPECT_EQ(error.empty(), c.ok) << c.document;
    }
}

// The screens a tutorial walks, reduced to the objects its button steps name: every target
// carries an image and a button that counts its presses, at a place of its own.
class TutorialManagerTest : public testing::PopupFixture {
protected:
    // Stores 0 before a test creates the manager, so it begins with the party tutorial. The
    // preferences member is built before SetUp runs, which sends this write to the temporary file.
    void SetUp() override
    {
        PopupFixture::SetUp();
        platform::PlayerPrefs::SetInt(TutorialManager::kPrefKey, 0);
    }

    // Walks the path from the canvas and creates whatever is absent, so "Panel/wgBottom/btnBattle"
    // and "Panel/wgBottom/btnHero" share one Panel and one wgBottom. Tests also use it to look up
    // an existing target; a mistyped path would then yield a new empty object instead of a
    // failure.
    GameObject* Node(const std::string& path)
    {
        platform::Transform* at = &canvas->transform();
        std::stringstream names(path);
        std::string name;
        while (std::getline(names, name, '/')) {
            platform::Transform* next = at->Find(name);
            if (!next)
                next = &GameObject::Create(name, at)->transform();
            at = next;
        }
        return &at->gameObject();
    }
    GameObject* Target(const std::string& path)
    {
        GameObject* target = Node(path);
        // Lays the targets out six to a row, using the count before this one is added. Target 0
        // stands at (-400, 600), target 5 at (400, 600) and target 7 at (-240, 400). With steps of
        // 160 and 200 and a size of 120 by 100 they do not overlap, so a position or a tap belongs
        // to one target only.
        const float x = -400.0f + 160.0f * static_cast<float>(mTargets.size() % 6);
        const float y = 600.0f - 200.0f * static_cast<float>(mTargets.size() / 6);
        target->transform().SetAnchoredPosition({ x, y });
        target->transform().SetSizeDelta({ 120, 100 });
        target->AddComponent<platform::Image>();
        auto* button = target->AddComponent<platform::Button>();
        // The path is captured by value because the handler runs long after this call has
        // returned. Presses are appended in the order they happen, which lets a test compare the
        // whole sequence with the target lists.
        button->onClick = [this, path] { mPresses.push_back(path); };
        mTargets.push_back(path);
        return target;
    }
    // Every button the shipped script points at.
    void BuildScreens()
    {
        // The popup fixture's screen is not part of these screens; with it gone the overlay's
        // sibling position 4 is the top, above the three dialog copies.
        screen->transform().SetParent(nullptr);
        // The order of creation fixes the canvas's children: Panel at 0, ModalFieldInfo(Clone) at
        // 1, ModalSkillTrain(Clone) at 2 and ModalSkillEquip(Clone) at 3. An overlay attached
        // afterwards lands at 4, so this has to run before Attach.
        for (const auto* targets : { &kPartyTargets, &kSkillTargets })
            for (const std::string& path : *targets)
                Target(path);
        // A second slot after the first: "the first child" must pick slot0.
        Target("Panel/wgContent/wgHero/wgMain/wgHeroSkillTraining/wgSkillInventory/slot1");
    }
    // The manager with its overlay attached under the screen's root, as the lobby does it.
    wgTutorial* Attach()
    {
        manager = TutorialManager::Instance();
        wgTutorial* overlay = manager->mWgTutorial.Get();
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded here, null is returned, and the calling test asserts on the result.
        EXPECT_NE(overlay, nullptr);
        if (!overlay)
            return nullptr;
        overlay->transform().SetParent(&canvas->transform(), false);
        overlay->transform().SetLocalPosition({ 0, 0, 0 });
        return overlay;
    }
    // Asks for activity in the hierarchy, so a panel that is itself active but sits under a hidden
    // overlay counts as not shown.
    static bool PanelShown(const wgTutorial& overlay)
    {
        return overlay.objPanelModalTutorial && overlay.objPanelModalTutorial->activeInHierarchy();
    }
    static std::string Message(const wgTutorial& overlay)
    {
        return overlay.txtDescription ? overlay.txtDescription->text() : "";
    }
    // Gives the world position, since the frame and its target have different parents and their
    // local positions could not be compared.
    static platform::Vec3 FramePosition(const wgTutorial& overlay)
    {
        return overlay.objTargetBtnImg ? overlay.objTargetBtnImg->transform().position() : platform::Vec3 {};
    }
    // Plays the running tutorial to its end as a player would: OK on a text step, a tap on
    // the highlight on a button step. Returns the targets pressed, in order.
    std::vector<std::string> PlayThrough(wgTutorial& overlay, TUTORIAL tutorial)
    {
        mPresses.clear();
        // The loop ends when the last step's tap makes the manager move on to another tutorial.
        // The step is read afresh each round because the tap changes the current step, and a type
        // of 0 marks a text step.
        while (manager->mTutorial == tutorial) {
            const Json step = manager->GetTutorialData();
            if (step["type"].AsInt() == 0) {
                EXPECT_TRUE(PanelShown(overlay)) << "step " << manager->mCurStep;
                EXPECT_NE(Message(overlay), step["param_1"].AsString()) << "the term has a text";
                EXPECT_TRUE(platform::ui::Tap(overlay.btnOK)) << "step " << manager->mCurStep;
            } else {
                EXPECT_FALSE(PanelShown(overlay));
                EXPECT_TRUE(platform::ui::Tap(overlay.objTargetBtnImg)) << "step " << manager->mCurStep;
            }
            Frames(1);
            // A tap that fails leaves the manager on the same step, and without this exit the loop
            // would never end.
            if (::testing::Test::HasFailure())
                break;
        }
        return mPresses;
    }

    ScopedPrefs mPrefs;
    // Set by Attach or by the test itself, and not cleared when the manager is destroyed. Tests
    // that expect its end hold a Ref next to it and check that one.
    TutorialManager* manager = nullptr;
    std::vector<std::string> mTargets;
    std::vector<std::string> mPresses;
};

TEST_F(TutorialManagerTest, ThreeTutorialsPressEveryTargetOnceAndStoreTheirProgress)
{
    BuildScreens();
    wgTutorial* overlay = Attach();
    ASSERT_NE(overlay, nullptr);
    platform::Ref<wgTutorial> overlayRef = overlay;
    Frames(1); // the overlay shows step 0 on its first frame

    // Matching the complete list proves three things at once: no target is skipped, none is
    // pressed twice, and the order is the script's. The stored number counts the tutorials
    // finished, so it becomes 1 here, then 2 and 3.
    EXPECT_EQ(PlayThrough(*overlay, TUTORIAL::TUTORIAL_PARTY), kPartyTargets);
    EXPECT_EQ(StoredTutorial(), 1);
    EXPECT_EQ(manager->mCurStep, 0);
    EXPECT_FALSE(overlay->gameObject().activeSelf()) << "the overlay hides between tutorials";

    // The overlay hid itself at the end of the previous tutorial, so the next one starts only when
    // it is told to.
    overlay->StartTutorial();
    EXPECT_TRUE(PanelShown(*overlay));
    EXPECT_TRUE(PlayThrough(*overlay, TUTORIAL::TUTORIAL_BATTLE).empty());
    EXPECT_EQ(StoredTutorial(), 2);
    EXPECT_FALSE(overlay->gameObject().activeSelf());

    overlay->StartTutorial();
    EXPECT_EQ(PlayThrough(*overlay, TUTORIAL::TUTORIAL_SKILL), kSkillTargets);
    EXPECT_EQ(StoredTutorial(), 3);
    EXPECT_EQ(manager->mTutorial, TUTORIAL::TUTORIAL_END);
    platform::Ref<TutorialManager> managerRef = manager;
    EXPECT_TRUE(managerRef) << "the manager stays, idle, once the tutorials are over";

    // Reaching the end leaves the manager in place; it takes one more NextStep, which returns
    // false, and a frame to remove it. The overlay is not removed along with it.
    EXPECT_FALSE(manager->NextStep());
    Frames(1);
    EXPECT_FALSE(managerRef) << "a step past the end removes the manager";
    EXPECT_TRUE(overlayRef);
}

TEST_F(TutorialManagerTest, ButtonStepPlacesTheFrameOnTheTargetAndTheOverlayOverTheScreen)
{
    BuildScreens();
    wgTutorial* overlay = Attach();
    ASSERT_NE(overlay, nullptr);
    // Written before the first frame, because that is when the overlay reads the step it has to
    // show. The overlay thus opens directly on step 2 without playing the steps before it.
    manager->mCurStep = static_cast<int>(TutorialManager::T_PARTY::T_PARTY_CLICK_BATTLE_MENU);
    Frames(1);
    ASSERT_TRUE(overlay->objTargetBtnImg);
    EXPECT_TRUE(overlay->objTargetBtnImg->activeInHierarchy());
    EXPECT_EQ(overlay->objTargetBtnImg.Get(), overlay->objTouchButtonArea.Get()) << "frame \"2\"";
    GameObject* target = Node("Panel/wgBottom/btnBattle");
    EXPECT_EQ(FramePosition(*overlay).x, target->transform().position().x);
    EXPECT_EQ(FramePosition(*overlay).y, target->transform().position().y);
    EXPECT_EQ(overlay->transform().GetSiblingIndex(), 4);
    EXPECT_FALSE(overlay->bMove);

    // Another button of the screen cannot be pressed: the overlay covers the screen.
    EXPECT_FALSE(platform::ui::Tap(Node("Panel/wgBottom/btnHero")));
    EXPECT_TRUE(mPresses.empty());
    // The refused tap must not advance the tutorial either, so the step is still the 2 set above.
    EXPECT_EQ(manager->mCurStep, 2);
}

TEST_F(TutorialManagerTest, TrainingTabStepKeepsTheFrameOnAMovingTab)
{
    BuildScreens();
    wgTutorial* overlay = Attach();
    ASSERT_NE(overlay, nullptr);
    // Both fields are set before the first frame, so the overlay opens in the skill tutorial on
    // its training tab step, the one step whose target is followed.
    manager->mTutorial = TUTORIAL::TUTORIAL_SKILL;
    manager->mCurStep = static_cast<int>(TutorialManager::T_SKILL::T_SKILL_CLICK_TRAINING_TAB);
    Frames(1);
    EXPECT_TRUE(overlay->bMove);
    GameObject* tab = Node("Panel/wgContent/wgHero/wgTab/tabTraining");
    // The tab is moved before each frame, and the frame must have caught up by the end of that
    // same frame. Three different places rule out a position taken once when the step was first
    // shown.
    for (float x : { -300.0f, 120.0f, 310.0f }) {
        tab->transform().SetAnchoredPosition({ x, -100 });
        Frames(1);
        EXPECT_EQ(FramePosition(*overlay).x, tab->transform().position().x);
        EXPECT_EQ(FramePosition(*overlay).y, tab->transform().position().y);
    }
    ASSERT_TRUE(platform::ui::Tap(overlay->objTargetBtnImg));
    // The tap leads to step 3, which has no target to follow. If following stayed on, the overlay
    // would go on chasing the tab during later steps.
    EXPECT_FALSE(overlay->bMove);
    EXPECT_EQ(mPresses, std::vector<std::string> { "Panel/wgContent/wgHero/wgTab/tabTraining" });
}

// Pairs a tutorial with the local height its message box is expected to take.
struct MessageBoxCase {
    TUTORIAL tutorial;
    float y;
};

TEST_F(TutorialManagerTest, MessageBoxStandsHigherDuringTheBattleTutorial)
{
    const MessageBoxCase cases[] = {
        { TUTORIAL::TUTORIAL_PARTY, -500 },
        { TUTORIAL::TUTORIAL_BATTLE, -200 },
        { TUTORIAL::TUTORIAL_SKILL, -500 },
    };
    wgTutorial* overlay = Attach();
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(overlay->objModalTutorial);
    // Starts from values that no case expects: a y of 0 shows that the height is really set, while
    // 25 and 3 would be lost if the whole position were overwritten.
    overlay->objModalTutorial->transform().SetLocalPosition({ 25, 0, 3 });
    // The order matters a little: the box goes from -500 up to -200 and has to come back to -500
    // for the skill tutorial, so a box that is only ever raised would fail the last case.
    for (const auto& c : cases) {
        manager->mTutorial = c.tutorial;
        manager->mCurStep = 0;
        overlay->StartTutorial();
        const platform::Vec3 box = overlay->objModalTutorial->transform().localPosition();
        EXPECT_EQ(box.y, c.y) << static_cast<int>(c.tutorial);
        EXPECT_EQ(box.x, 25) << "x and z are kept";
        EXPECT_EQ(box.z, 3);
    }
}

TEST_F(TutorialManagerTest, SkipInTheBattleTutorialEndsEveryTutorial)
{
    wgTutorial* overlay = Attach();
    ASSERT_NE(overlay, nullptr);
    // Recreates the state of a player partway through the second tutorial: one finished, the
    // battle tutorial at step 1. Skipping must store 3 and not 2, otherwise the skill tutorial
    // would still be started later.
    platform::PlayerPrefs::SetInt(TutorialManager::kPrefKey, 1);
    manager->mTutorial = TUTORIAL::TUTORIAL_BATTLE;
    manager->mCurStep = 1;
    overlay->StartTutorial();
    Frames(1);
    platform::Ref<wgTutorial> overlayRef = overlay;
    platform::Ref<TutorialManager> managerRef = manager;

    ASSERT_TRUE(platform::ui::Tap(overlay->btnSkip));
    EXPECT_EQ(StoredTutorial(), 3);
    // Both references must already be empty right after the tap, before a frame has run. The
    // search after the next frame confirms that no other manager was created in the meantime.
    EXPECT_FALSE(overlayRef);
    EXPECT_FALSE(managerRef);
    Frames(1);
    EXPECT_EQ(platform::FindObjectOfType<TutorialManager>(true), nullptr);
}

TEST_F(TutorialManagerTest, OverlayThatOutlivedItsManagerRemovesItself)
{
    wgTutorial* overlay = Attach();
    ASSERT_NE(overlay, nullptr);
    Frames(1);
    platform::Ref<wgTutorial> overlayRef = overlay;
    // Puts the manager past its last tutorial, where NextStep removes it but leaves the overlay,
    // which gives the orphan this test needs.
    manager->mTutorial = TUTORIAL::TUTORIAL_END;
    EXPECT_FALSE(manager->NextStep());
    Frames(1);
    // HasInstance only asks, whereas Instance would create a new manager and spoil the situation
    // under test.
    ASSERT_FALSE(TutorialManager::HasInstance());

    platform::LogCapture log;
    overlay->StartTutorial();
    Frames(1);
    EXPECT_TRUE(log.Contains("manager is gone"));
    EXPECT_FALSE(overlayRef);
    EXPECT_EQ(platform::FindObjectOfType<TutorialManager>(true), nullptr) << "no new manager starts the tutorials over";
}

TEST_F(TutorialManagerTest, AdvancingATutorialTheScriptLacksEndsTheTutorials)
{
    // The screens write mTutorial; one that names no tutorial must not read past the script.
    for (const int value : { -1, 4, 99 }) {
        SCOPED_TRACE(value);
        // The previous round left 3 in the preferences, so the value is put back to 1; otherwise
        // the check for 3 below would pass without anything being stored.
        platform::PlayerPrefs::SetInt(TutorialManager::kPrefKey, 1);
        manager = TutorialManager::Instance();
        platform::Ref<TutorialManager> managerRef = manager;
        manager->mTutorial = static_cast<TUTORIAL>(value);
        platform::LogCapture log;
        EXPECT_FALSE(manager->NextStep());
        EXPECT_TRUE(log.Contains("no tutorial " + std::to_string(value)));
        EXPECT_EQ(StoredTutorial(), 3) << "over, so no screen starts it again";
        EXPECT_FALSE(managerRef);
        // Lets the destroyed manager be freed before the next round asks for a new one.
        Frames(1);
    }
}

struct BrokenStepCase {
    const char* name;
    const char* missing;    // a target path renamed away; "" for none
    const char* frame;      // param_1 given to the step; null keeps the script's
    const char* logFragment;
};

TEST_F(TutorialManagerTest, ButtonStepThatCannotBeShownEndsTheTutorialWithALogLine)
{
    const BrokenStepCase cases[] = {
        { "renamed target", "Panel/wgBottom/btnBattle", nullptr, "Panel/wgBottom/btnBattle not found" },
        { "renamed dialog", "ModalFieldInfo(Clone)", nullptr, "ModalFieldInfo(Clone)/imgBottom/btnStart not found" },
        { "unknown frame", "", "7", "no highlight frame \"7\"" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case ends with the overlay and the manager gone, so the engine is restarted. That
        // also takes the fixture's canvas and screen, which are therefore rebuilt here. Clearing
        // the target list makes the layout begin at its first place again.
        platform::Engine::Reset();
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<platform::Canvas>();
        screen = GameObject::Create("Screen", &canvas->transform());
        mTargets.clear();
        BuildScreens();
        if (*c.missing)
            Node(c.missing)->SetName("renamed");
        platform::PlayerPrefs::SetInt(TutorialManager::kPrefKey, 0);

        wgTutorial* overlay = Attach();
        ASSERT_NE(overlay, nullptr);
        const bool dialogStep = std::string(c.missing).starts_with("Modal");
        // Picks the party step whose target was broken: step 5 is the start button inside the
        // dialog, and step 2 is the battle button at the bottom, which the unknown frame case uses
        // as well.
        manager->mCurStep = dialogStep ? 5 : 2;
        if (c.frame) {
            // The local Json refers to the same node as the manager's script, so setting the frame
            // on it changes the step that the overlay is about to show.
            Json step = manager->arrTutorialInfo()[0][manager->mCurStep];
            step.Set("param_1", c.frame);
        }
        platform::Ref<wgTutorial> overlayRef = overlay;
        platform::Ref<TutorialManager> managerRef = manager;
        platform::LogCapture log;
        Frames(1);
        EXPECT_TRUE(log.Contains(c.logFragment)) << (log.Lines().empty() ? "" : log.Lines().back().text);
        EXPECT_EQ(StoredTutorial(), 3);
        EXPECT_FALSE(overlayRef);
        EXPECT_FALSE(managerRef);
        EXPECT_TRUE(mPresses.empty());
    }
}

TEST_F(TutorialManagerTest, UnmappedButtonStepTargetsTheOverlayItself)
{
    wgTutorial* overlay = Attach();
    ASSERT_NE(overlay, nullptr);
    // The battle tutorial has no mapped targets, so turning its first text step into a button step
    // yields one without a path. In that case the overlay takes its own object as the target, and
    // frame "1" selects the highlight.
    Json step = manager->arrTutorialInfo()[1][0];
    step.Set("type", 1);
    step.Set("param_1", "1");
    manager->mTutorial = TUTORIAL::TUTORIAL_BATTLE;
    overlay->StartTutorial();
    ASSERT_EQ(overlay->objTargetBtnImg.Get(), overlay->objTouchMercenaryArea.Get());
    EXPECT_EQ(overlay->tra.Get(), &overlay->gameObject());
    // No screen button stands behind this highlight, yet the tap must still advance the tutorial
    // from step 0 to step 1.
    ASSERT_TRUE(platform::ui::Tap(overlay->objTargetBtnImg));
    EXPECT_EQ(manager->mCurStep, 1);
    EXPECT_TRUE(PanelShown(*overlay)) << "the next (text) step is shown";
}

TEST_F(TutorialManagerTest, EveryTextStepOfTheShippedScriptHasATextInEachLanguage)
{
    manager = TutorialManager::Instance();
    const std::pair<const char*, const char*> languages[] = { { "English", "en" }, { "Korean", "ko" },
        { "Chinese", "zh-CN" } };
    for (const auto& [name, code] : languages) {
        platform::Localization::SetLanguage(name, code);
        for (const Json& steps : manager->arrTutorialInfo())
            for (const Json& step : steps.Items())
                if (step["type"].AsInt() == 0) {
                    const std::string term = step["param_1"].AsString();
                    // A term without a text comes back unchanged from the lookup, so getting the
                    // term itself means that its translation is absent.
                    EXPECT_NE(platform::Localization::Get(term), term) << code << " " << term;
                }
    }
    // The checks above do not abort the test, so this line is reached even after a failure and the
    // last language set does not carry over into other tests.
    platform::Localization::Reset();
}

// The target table is keyed by step number while the steps live in the script, so the two have to
// change together. Inserting a text step at the front of the party tutorial would move its first
// button from 2 to 3, and this test would then fail at both of those steps.
TEST_F(TutorialManagerTest, ShippedScriptPutsButtonStepsAtTheMappedIndices)
{
    manager = TutorialManager::Instance();
    for (int t = 0; t < 3; ++t) {
        const Json steps = manager->arrTutorialInfo()[static_cast<size_t>(t)];
        // An empty list would pass the loop below without checking anything.
        ASSERT_GT(steps.Size(), 0u) << t;
        for (size_t i = 0; i < steps.Size(); ++i) {
            const bool button = steps[i]["type"].AsInt() != 0;
            const bool mapped = wgTutorial::TargetOf(static_cast<TUTORIAL>(t), static_cast<int>(i)).has_value();
            EXPECT_EQ(button, mapped) << "tutorial " << t << " step " << i;
        }
    }
}

// ---- Path resolution ----

class wgTutorialResolve : public testing::EngineFixture {
protected:
    GameObject* Make(GameObject* parent, const char* name)
    {
        return GameObject::Create(name, parent ? &parent->transform() : nullptr);
    }
};

TEST_F(wgTutorialResolve, CloneNamesMatchCopiesWithOrWithoutTheSuffix)
{
    struct Case {
        const char* copyName;
        bool found;
    };
    const Case cases[] = {
        { "ModalFieldInfo(Clone)", true },
        { "ModalFieldInfo", true },
        { "ModalFieldInfo(Clone)(Clone)", false },
        { "ModalFieldInfo2", false },
    };
    for (const auto& c : cases) {
        GameObject* root = Make(nullptr, "Root");
        GameObject* dialog = Make(root, c.copyName);
        GameObject* bottom = Make(dialog, "imgBottom");
        GameObject* start = Make(bottom, "btnStart");
        // Party step 5 has the path "ModalFieldInfo(Clone)/imgBottom/btnStart", whose first name
        // carries the suffix. A copy may keep the suffix once or lack it, but a doubled suffix or
        // a longer name is no match.
        auto path = wgTutorial::TargetOf(TUTORIAL::TUTORIAL_PARTY, 5);
        ASSERT_TRUE(path);
        platform::Transform* found = wgTutorial::Resolve(root->transform(), *path);
        EXPECT_EQ(found == &start->transform(), c.found) << c.copyName;
        EXPECT_EQ(found != nullptr, c.found) << c.copyName;
        platform::Destroy(root);
        // A step of zero time frees the destroyed tree before the next case builds its own.
        platform::Engine::Step(0);
    }
}

// The tolerance works in one direction: the path's plain "Panel" does not accept an object called
// "Panel(Clone)", although everything below it matches.
TEST_F(wgTutorialResolve, PlainNamesNeedAnExactMatch)
{
    GameObject* root = Make(nullptr, "Root");
    GameObject* panel = Make(root, "Panel(Clone)");
    Make(Make(panel, "wgBottom"), "btnBattle");
    auto path = wgTutorial::TargetOf(TUTORIAL::TUTORIAL_PARTY, 2);
    ASSERT_TRUE(path);
    EXPECT_EQ(wgTutorial::Resolve(root->transform(), *path), nullptr) << "only a (Clone) step name drops its suffix";
}

TEST_F(wgTutorialResolve, FirstChildStepsNeedAChild)
{
    GameObject* root = Make(nullptr, "Root");
    GameObject* at = root;
    for (const char* name : { "Panel", "wgContent", "wgHero", "wgMain", "wgHeroSkill", "wgSkillInventory" })
        at = Make(at, name);
    auto path = wgTutorial::TargetOf(TUTORIAL::TUTORIAL_SKILL, 10);
    ASSERT_TRUE(path);
    // This path ends at the inventory and takes whatever child comes first, so the slot's name
    // does not matter. With no child there is no target and the result is null; once slotA and
    // slotB exist, slotA is chosen for being first.
    EXPECT_TRUE(path->firstChild);
    EXPECT_EQ(wgTutorial::Resolve(root->transform(), *path), nullptr);
    GameObject* first = Make(at, "slotA");
    Make(at, "slotB");
    EXPECT_EQ(wgTutorial::Resolve(root->transform(), *path), &first->transform());
}

TEST(wgTutorial, OnlyTheListedStepsHaveTargets)
{
    const std::map<TUTORIAL, std::vector<int>> mapped = {
        { TUTORIAL::TUTORIAL_PARTY, { 2, 4, 5 } },
        { TUTORIAL::TUTORIAL_BATTLE, {} },
        { TUTORIAL::TUTORIAL_SKILL, { 1, 2, 4, 5, 7, 8, 10, 11 } },
        { TUTORIAL::TUTORIAL_END, {} },
    };
    // The range from -1 to 15 reaches below the first step and past the highest mapped one, 11, so
    // numbers outside the table are seen to give no target instead of reading beyond it.
    for (const auto& [tutorial, steps] : mapped)
        for (int step = -1; step < 16; ++step) {
            const bool expected = std::find(steps.begin(), steps.end(), step) != steps.end();
            EXPECT_EQ(wgTutorial::TargetOf(tutorial, step).has_value(), expected)
                << static_cast<int>(tutorial) << " " << step;
        }
    auto tab = wgTutorial::TargetOf(TUTORIAL::TUTORIAL_SKILL, 2);
    ASSERT_TRUE(tab);
    EXPECT_TRUE(tab->follow) << "only the training tab moves";
    EXPECT_EQ(wgTutorial::Describe(*tab), "Panel/wgContent/wgHero/wgTab/tabTraining");
}

// ---- A missing or broken script ----

class TutorialManagerScriptTest : public testing::EngineFixture {
protected:
    // Keeps the text of the shipped overlay prefab, because the tests below switch to a resource
    // folder that starts without it. A file that cannot be read leaves the text empty, which the
    // test asserts against before using it.
    void SetUp() override
    {
        EngineFixture::SetUp();
        PrefabLoader::ResetCache();
        std::ifstream in(GameResources() / "Prefabs" / "wgTutorial.json");
        std::stringstream text;
        text << in.rdbuf();
        mTemplate = text.str();
    }
    void TearDown() override
    {
        EngineFixture::TearDown();
        // Cleared after the engine is torn down, so prefabs loaded during the test are not handed
        // to a later one.
        PrefabLoader::ResetCache();
    }
    std::string mTemplate;
    ScopedPrefs mPrefs;
};

// The malformed script fails in the parser and the one with two lists fails the shape check, yet
// both are reported as unusable. An absent file has a message of its own.
TEST_F(TutorialManagerScriptTest, UnusableScriptIsLoggedAndTheOverlayEndsTheTutorial)
{
    struct Case {
        const char* name;
        const char* script; // null: no script file
        const char* logFragment;
    };
    const Case cases[] = {
        { "missing", nullptr, "no tutorial script" },
        { "two lists", R"({"tutorial": [[], []]})", "is unusable" },
        { "malformed", R"({"tutorial": [[)", "is unusable" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Engine::Reset();
        PrefabLoader::ResetCache();
        tests::ScopedResourceRoot root;
        ASSERT_FALSE(mTemplate.empty());
        // The overlay prefab is supplied in every case, so the script is the only thing wrong and
        // there is an overlay whose reaction can be checked.
        root.Folder().Write("Prefabs/wgTutorial.json", mTemplate);
        if (c.script)
            root.Folder().Write("Data/Tutorial/Tutorial.json", c.script);
        platform::PlayerPrefs::SetInt(TutorialManager::kPrefKey, 0);

        // Capturing starts before the manager is created, since the script is loaded and its fault
        // logged during creation.
        platform::LogCapture log;
        TutorialManager* manager = TutorialManager::Instance();
        EXPECT_TRUE(log.Contains(c.logFragment));
        EXPECT_FALSE(manager->GetTutorialData());
        // An unusable script must leave nothing half loaded: even the two valid lists of the
        // second case are not kept.
        for (const Json& steps : manager->arrTutorialInfo())
            EXPECT_EQ(steps.Size(), 0u);
        platform::Ref<wgTutorial> overlay = manager->mWgTutorial;
        ASSERT_TRUE(overlay);
        // The manager survives the bad script, and it is the overlay that ends the tutorials on
        // its first frame, when it asks for step 0 and finds none. Storing 3 keeps them from being
        // started again.
        platform::Engine::Step(1.0 / 60);
        EXPECT_TRUE(log.Contains("has no step 0"));
        EXPECT_FALSE(overlay);
        EXPECT_EQ(StoredTutorial(), 3);
        PrefabLoader::ResetCache();
    }
}

} // namespace
} // namespace velmora
