/*
 * Opens one-button dialogs through the popup manager and checks when they call back and when they
 * close. Open() hides the choice between the normal and the large frame and returns the component
 * after one frame. The table-driven test then presses the button or holds the back key, and
 * compares the number of calls, the survival of the object and the manager's modal count.
 */
#include "PopupFixture.h"

#include "foundation/ModalInfo.h"
#include "platform/Button.h"
#include "platform/Text.h"
#include "platform/Ui.h"

#include <ostream>

using namespace velmora;
using velmora::platform::GameObject;

namespace {

class ModalInfoTest : public velmora::testing::PopupFixture {
protected:
    ModalInfo* Open(ModalInfo::OKBtnCallback cb, bool popupClose, bool large = false)
    {
        GameObject* dialog = large ? popup->AddModalInfoLarge(&screen->transform(), "message", std::move(cb), popupClose)
                                   : popup->AddModalInfo(&screen->transform(), "message", std::move(cb), popupClose);
        EXPECT_NE(dialog, nullptr);
        Frames(1);
        return dialog ? dialog->GetComponent<ModalInfo>() : nullptr;
    }
};

enum class Press { Button, BackKey };

struct OkCase {
    const char* name;
    bool withCallback;
    bool popupClose;
    Press press;
    int calls;
    // Whether the dialog still exists one frame after the press.
    bool stays;
};

void PrintTo(const OkCase& c, std::ostream* os) { *os << c.name; }

class ModalInfoOk : public ModalInfoTest, public ::testing::WithParamInterface<OkCase> { };

// The button closes the dialog unless there is a callback and popupClose is false. The back key
// acts like the button only when there is a callback; without one, the dialog stays open.
const OkCase kOkCases[] = {
    { "ButtonWithCallbackCloses", true, true, Press::Button, 1, false },
    { "ButtonWithCallbackStaysWhenAsked", true, false, Press::Button, 1, true },
    { "ButtonWithoutCallbackCloses", false, true, Press::Button, 0, false },
    { "ButtonWithoutCallbackClosesEvenWhenAskedToStay", false, false, Press::Button, 0, false },
    { "BackKeyWithCallbackActsAsOk", true, true, Press::BackKey, 1, false },
    // A held key runs a staying dialog's callback once per press, not once per frame.
    { "HeldBackKeyOnAStayingDialogRunsTheCallbackOnce", true, false, Press::BackKey, 1, true },
    { "BackKeyWithoutCallbackDoesNothing", false, true, Press::BackKey, 0, true },
};

TEST_P(ModalInfoOk, CallsAndClosesAsTold)
{
    const OkCase& c = GetParam();
    int calls = 0;
    ModalInfo::OKBtnCallback cb = nullptr;
    if (c.withCallback)
        cb = [&] { ++calls; };
    ModalInfo* info = Open(cb, c.popupClose);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->txtInfo->text(), "message");
    // The Ref turns false once the object is destroyed, so it can be tested at the end, when info
    // may already point to a dead component.
    platform::Ref<GameObject> object = &info->gameObject();
    if (c.press == Press::Button)
        EXPECT_TRUE(platform::ui::Tap(info->btnOK));
    else
        HoldBackKey(6);
    Frames(1);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(static_cast<bool>(object), c.stays);
    EXPECT_EQ(popup->ModalCount(), c.stays ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(ModalInfo, ModalInfoOk, ::testing::ValuesIn(kOkCases),
    [](const ::testing::TestParamInfo<OkCase>& info) { return std::string(info.param.name); });

TEST_F(ModalInfoTest, StayingDialogRunsItsCallbackAgainOnASecondPress)
{
    int calls = 0;
    Open([&] { ++calls; }, false);
    // Two holds of three frames make six frames with the key down but only two presses, hence two
    // calls.
    HoldBackKey(3);
    HoldBackKey(3);
    EXPECT_EQ(calls, 2);
}

TEST_F(ModalInfoTest, LargeFrameCarriesTheSameDialog)
{
    int calls = 0;
    ModalInfo* info = Open([&] { ++calls; }, true, true);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->gameObject().name(), "ModalInfoLarge");
    EXPECT_TRUE(platform::ui::Tap(info->btnOK));
    EXPECT_EQ(calls, 1);
}

} // namespace
