/*
 * Checks the UiGlue helpers that game code uses to drive bound elements: switching objects on and
 * off, writing labels, wiring clicks and running tab strips. Elements reach the helpers as Ref
 * values, so the tests pass live, empty and destroyed ones. Clicks are raised either through
 * ui::Tap or by calling onClick directly, and the tests then read back a counter, a list of
 * indices or the active flags of the objects.
 */
#include "platform/UiGlue.h"

#include "platform/Button.h"
#include "platform/Ui.h"
#include "UiFixture.h"

#include <string>
#include <vector>

using namespace velmora::platform;

namespace {

class UiGlueTest : public velmora::testing::UiFixture {
protected:
    Button* MakeButton(const std::string& name)
    {
        return Box(name, mCanvasObject, { 0, 0 }, { 100, 100 })->AddComponent<Button>();
    }
};

// A component whose button calls one of its members.
class Counter : public Component {
public:
    void Press() { ++presses; }
    int presses = 0;
};

TEST_F(UiGlueTest, ElementsThatAreGoneOrUnboundArePassedOver)
{
    GameObject* panel = Box("panel", mCanvasObject, { 0, 0 }, { 10, 10 });
    Ref<GameObject> gone = panel;
    // The reference is taken before the object is destroyed, so the first call below gets one that
    // once pointed at something, while the later calls get references that never did. Returning
    // from every call is the whole check.
    Destroy(panel);
    SetActive(gone, true);
    SetActive(Ref<GameObject>(), true);
    SetText(Ref<Text>(), "text");
    OnClick(Ref<Button>(), [] { });
    OnClick(Ref<GameObject>(), [] { });
    SUCCEED();
}

TEST_F(UiGlueTest, ShowsHidesAndLabelsBoundElements)
{
    GameObject* labelObject = Box("label", mCanvasObject, { 0, 0 }, { 10, 10 }, false);
    Text* label = labelObject->AddComponent<Text>();
    SetText(label, "Hero");
    EXPECT_EQ(label->text(), "Hero");
    SetActive(Ref<Text>(label), false); // the label's object, through a component reference
    EXPECT_FALSE(labelObject->activeSelf());
    SetActive(Ref<GameObject>(labelObject), true);
    EXPECT_TRUE(labelObject->activeSelf());
}

TEST_F(UiGlueTest, ButtonsCallTheirMemberWhetherBoundAsButtonOrAsObject)
{
    Counter* counter = mCanvasObject->AddComponent<Counter>();
    Button* asButton = MakeButton("asButton");
    Button* asObject = MakeButton("asObject");
    OnClick(Ref<Button>(asButton), counter, &Counter::Press);
    OnClick(Ref<GameObject>(&asObject->gameObject()), counter, &Counter::Press);
    Frames(1);
    ui::Tap(Ref<Button>(asButton));
    ui::Tap(Ref<Button>(asObject));
    EXPECT_EQ(counter->presses, 2);
}

TEST_F(UiGlueTest, EachButtonOfAListKnowsItsIndex)
{
    // The empty entry keeps its place in the numbering: the button after it must report 2, not 1.
    std::vector<Ref<Button>> buttons { MakeButton("b0"), Ref<Button>(), MakeButton("b2") };
    std::vector<int> pressed;
    OnClickEach(buttons, [&](int index) { pressed.push_back(index); });
    // Pressed in reverse order, so the result shows that the index belongs to the button and not
    // to the sequence of presses.
    buttons[2]->onClick();
    buttons[0]->onClick();
    EXPECT_EQ(pressed, (std::vector<int> { 2, 0 }));
}

TEST_F(UiGlueTest, TabStripShowsOneTabAndItsPanel)
{
    std::vector<Ref<GameObject>> on, off, panels;
    for (int i = 0; i < 3; ++i) {
        on.emplace_back(Box("on" + std::to_string(i), mCanvasObject, { 0, 0 }, { 1, 1 }));
        off.emplace_back(Box("off" + std::to_string(i), mCanvasObject, { 0, 0 }, { 1, 1 }));
    }
    panels.emplace_back(Box("panel0", mCanvasObject, { 0, 0 }, { 1, 1 })); // fewer panels than tabs
    TabStrip tabs(on, off, panels);
    EXPECT_EQ(tabs.Count(), 3);

    // One character per tab: 1 when only its "on" object is active, 0 when only its "off" object
    // is, ? when both agree. P or - then tells whether the single panel shows, so "001-" means the
    // third tab is lit and panel0 is hidden.
    auto state = [&] {
        std::string s;
        for (int i = 0; i < 3; ++i)
            s += on[i]->activeSelf() && !off[i]->activeSelf() ? '1' : (!on[i]->activeSelf() && off[i]->activeSelf() ? '0' : '?');
        return s + (panels[0]->activeSelf() ? "P" : "-");
    };
    tabs.Show(0);
    EXPECT_EQ(state(), "100P");
    tabs.Show(2);
    EXPECT_EQ(state(), "001-");
    EXPECT_EQ(tabs.Current(), 2);
    tabs.Set(1, true); // one tab alone, the others untouched
    EXPECT_EQ(state(), "011-");
    tabs.Show(7); // outside the strip: every tab off
    EXPECT_EQ(state(), "000-");
    EXPECT_EQ(tabs.Current(), -1);
    // A negative index is ignored, so the strip stays as Show(7) left it.
    tabs.Set(-1, true);
    EXPECT_EQ(state(), "000-");
}

} // namespace
