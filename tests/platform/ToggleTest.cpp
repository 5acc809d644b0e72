/*
 * Drives toggles through simulated taps and direct calls, and checks their state, their graphic
 * and their change callbacks. The fixture builds a row of toggles in one ToggleGroup and records
 * each change in order, so the tests can compare both the final states and the sequence that led
 * there. A frame has to run after a group is made before its starting state is checked.
 */
#include "platform/Toggle.h"
#include "platform/ToggleGroup.h"
#include "platform/Ui.h"
#include "UiFixture.h"

#include <vector>

using namespace velmora::platform;

namespace {

class ToggleTest : public velmora::testing::UiFixture {
protected:
    // Call this once per test, since it appends to mToggles and replaces mGroup.
    void MakeGroup(int count, bool allowSwitchOff)
    {
        mGroup = Box("Tabs", mCanvasObject, { 0, 0 }, { 900, 100 }, false)->AddComponent<ToggleGroup>();
        mGroup->SetAllowSwitchOff(allowSwitchOff);
        for (int i = 0; i < count; ++i) {
            // Centres lie 300 apart and boxes are 250 wide, so neighbours do not overlap and a tap
            // lands on one tab only.
            GameObject* tab = Box("Tab" + std::to_string(i), &mGroup->gameObject(), { -300.0f + 300 * i, 0 }, { 250, 100 });
            auto* toggle = tab->AddComponent<Toggle>();
            toggle->SetGroup(mGroup);
            // Records "+2" when toggle 2 goes on and "-2" when it goes off. The index is captured
            // by value because the loop variable is gone by the time a callback runs.
            toggle->onValueChanged = [this, i](bool on) { mChanges.push_back((on ? "+" : "-") + std::to_string(i)); };
            mToggles.push_back(toggle);
        }
    }
    std::vector<bool> States() const
    {
        std::vector<bool> states;
        for (const Toggle* t : mToggles)
            states.push_back(t->isOn());
        return states;
    }

    ToggleGroup* mGroup = nullptr;
    std::vector<Toggle*> mToggles;
    std::vector<std::string> mChanges;
};

} // namespace

TEST_F(ToggleTest, TapFlipsAToggleWithoutGroup)
{
    auto* toggle = Box("Sound", mCanvasObject, { 0, 0 }, { 100, 100 })->AddComponent<Toggle>();
    auto* mark = Box("Check", &toggle->gameObject(), { 0, 0 }, { 50, 50 })->GetComponent<Image>();
    toggle->SetGraphic(mark);
    EXPECT_FALSE(mark->enabled()) << "the mark shows the state";
    std::vector<bool> seen;
    toggle->onValueChanged = [&](bool on) { seen.push_back(on); };
    EXPECT_TRUE(ui::Tap(Ref<Toggle>(toggle)));
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(mark->enabled());
    EXPECT_TRUE(ui::Tap(Ref<Toggle>(toggle)));
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(seen, (std::vector<bool> { true, false }));
}

TEST_F(ToggleTest, GroupKeepsExactlyOneOn)
{
    MakeGroup(3, false);
    Frames(1);
    EXPECT_EQ(States(), (std::vector<bool> { true, false, false })) << "the group starts with its first toggle on";

    // Drops anything recorded while the group chose its first toggle, leaving only what the tap
    // causes.
    mChanges.clear();
    EXPECT_TRUE(ui::Tap(Ref<Toggle>(mToggles[2])));
    EXPECT_EQ(States(), (std::vector<bool> { false, false, true }));
    // The old toggle reports off before the new one reports on.
    EXPECT_EQ(mChanges, (std::vector<std::string> { "-0", "+2" }));

    EXPECT_TRUE(ui::Tap(Ref<Toggle>(mToggles[2])));
    EXPECT_EQ(States(), (std::vector<bool> { false, false, true })) << "tapping the lit one keeps it lit";

    mToggles[1]->SetIsOn(true);
    EXPECT_EQ(States(), (std::vector<bool> { false, true, false })) << "code turning one on follows the rule too";
    mGroup->SetAllTogglesOff();
    EXPECT_EQ(States(), (std::vector<bool> { false, true, false })) << "refused without allowSwitchOff";
}

TEST_F(ToggleTest, GroupAllowingSwitchOffMayHaveNoneOn)
{
    MakeGroup(2, true);
    Frames(1);
    // With switching off allowed, the group does not turn its first toggle on by itself.
    EXPECT_EQ(States(), (std::vector<bool> { false, false }));
    ui::Tap(Ref<Toggle>(mToggles[0]));
    // The second tap on the same toggle turns it off again, which the stricter group above
    // refuses.
    ui::Tap(Ref<Toggle>(mToggles[0]));
    EXPECT_EQ(States(), (std::vector<bool> { false, false }));
    ui::Tap(Ref<Toggle>(mToggles[1]));
    EXPECT_EQ(mGroup->ActiveToggles(), (std::vector<Toggle*> { mToggles[1] }));
}

TEST_F(ToggleTest, DestroyedMemberLeavesTheGroup)
{
    MakeGroup(2, false);
    Frames(1);
    // From the next frame on mToggles[0] points to a destroyed toggle, so States() must not be
    // called any more.
    Destroy(&mToggles[0]->gameObject());
    Frames(1);
    EXPECT_TRUE(mGroup->ActiveToggles().empty());
    // Losing the lit member leaves the group with none on; this call restores the rule by lighting
    // the survivor.
    mGroup->EnsureValidState();
    EXPECT_TRUE(mToggles[1]->isOn());
}
