#include "LobbyFixture.h"

#include "foundation/TutorialManager.h"
#include "foundation/wgTutorial.h"
#include "heroes/UIHero.h"
#include "platform/Transform.h"
#include "platform/Ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

using platform::GameObject;
using testing::LobbyFixture;
using S = TutorialManager::T_SKILL;

// The skill tutorial's button steps over the lobby and the hero page as they are built: each
// step's object is found by the names the tutorial follows, and pressing it does what the
// next step needs, with the server's answers published in between.
class HeroTutorialTest : public LobbyFixture {
protected:
    // Presses the button at the step's path; false when the path leads nowhere.
    static bool Press(platform::Transform& root, S step)
    {
        const auto path = wgTutorial::TargetOf(TutorialManager::TUTORIAL::TUTORIAL_SKILL, static_cast<int>(step));
        EXPECT_TRUE(path.has_value()) << static_cast<int>(step);
        if (!path)
            return false;
        platform::Transform* target = wgTutorial::Resolve(root, *path);
        EXPECT_NE(target, nullptr) << wgTutorial::Describe(*path);
        CloseOverlay();
        return target && platform::ui::Tap(&target->gameObject());
    }
    // A new fighter's skills before and after the tutorial's training.
    static constexpr const char* kUntrained = R"({"result":true,"skills":[{"code":1101,"level":0,"status":3},{"code":1002,"level":0,"status":3}]})";
    static constexpr const char* kTrained = R"({"result":true,"skills":[{"code":1101,"level":1,"status":2},{"code":1002,"level":0,"status":3}]})";
};

TEST_F(HeroTutorialTest, ButtonStepsReachTheirButtonsInOrder)
{
    UIMain* lobby = LoadLobby();
    ASSERT_NE(lobby, nullptr);
    platform::Transform& root = lobby->transform().root();
    // The skill tutorial's own state, taken after the lobby started so that no overlay covers it.
    platform::PlayerPrefs::SetInt(TutorialManager::kPrefKey, 2);
    DataManager::Instance()->UserInfo.Set("crystal", 0);

    ASSERT_TRUE(Press(root, S::T_SKILL_CLICK_HERO_MENU));
    Frames(40);
    auto* page = platform::FindObjectOfType<UIHero>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->mActivation);

    size_t mark = QueueMark();
    ASSERT_TRUE(Press(root, S::T_SKILL_CLICK_TRAINING_TAB));
    EXPECT_EQ(page->mTabIndex, 2);
    EXPECT_EQ(QueuedSince(mark), (std::vector<std::string> { "/hero/skill/getTraining", "/hero/getSkillList" }));
    Answer("/hero/skill/getTraining", R"({"result":true})");
    Answer("/hero/getSkillList", kUntrained);
    Frames(1);

    ASSERT_TRUE(Press(root, S::T_SKILL_CLICK_SKILL_ICON));
    Frames(1);
    mark = QueueMark();
    ASSERT_TRUE(Press(root, S::T_SKILL_CLICK_TRAINING_BTN));
    EXPECT_EQ(QueuedSince(mark), std::vector<std::string> { "/hero/skill/train" });
    Answer("/hero/skill/train", R"({"result":true,"task":{"_id":"task1","params":{"skillCode":1101},
        "expectedEnded":"2099-01-01T00:00:00.000Z","time":120}})");
    Frames(1);
    EXPECT_TRUE(page->mTaskSkill);

    mark = QueueMark();
    ASSERT_TRUE(Press(root, S::T_SKILL_CLICK_IMMEDIATELY_BTN));
    EXPECT_EQ(QueuedSince(mark), std::vector<std::string> { "/task/task1/complete" }) << "the tutorial rushes without crystals";
    Answer("/task/task1/complete", R"({"result":true})");

    mark = QueueMark();
    ASSERT_TRUE(Press(root, S::T_SKILL_CLICK_SKILL_TAB));
    EXPECT_EQ(page->mTabIndex, 1);
    Answer("/hero/getSkillList", kTrained);
    Frames(1);

    ASSERT_TRUE(Press(root, S::T_SKILL_CLICK_SKILL_ICON_2));
    Frames(1);
    mark = QueueMark();
    ASSERT_TRUE(Press(root, S::T_SKILL_CLICK_SKILL_EQUIP));
    EXPECT_EQ(QueuedSince(mark), std::vector<std::string> { "/hero/skill/equip" });
}

} // namespace
} // namespace velmora
