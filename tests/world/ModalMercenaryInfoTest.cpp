/*
 * Checks what the hero information dialog shows for one hero record and the four ways it can be
 * closed. A test opens the dialog through the popup manager, runs a frame and then reads the
 * component's widgets. The closing cases share one body, which expects the dialog gone, the modal
 * count at zero, one button sound and no queued request.
 */
#include "heroes/ItemsFixture.h"
#include "heroes/wgEquipmentInSlot.h"
#include "heroes/wgHeroEquips.h"
#include "heroes/wgHeroStat.h"
#include "platform/Text.h"
#include "platform/Ui.h"
#include "world/ModalMercenaryInfo.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

using platform::GameObject;
using platform::Ref;

// Ability "9" is the one value of four digits, so a row reading "1,234" can come from no other
// ability and shows the separator too.
constexpr const char* kHero = R"({"_id":"h7","name":"Rowan","classCode":100,"level":12,
    "abilities":{"1":900,"6":20,"7":10,"9":1234,"10":2,"11":1,"13":5},
    "equippedGears":[{"slot":0,"item":{"_id":"w","code":501001}}],"equippedPets":[]})";

class ModalMercenaryInfoTest : public testing::ItemsFixture {
protected:
    // Returns null when no dialog was made. ASSERT_NE needs a void function, so the helper uses
    // EXPECT_NE and the callers assert on the result.
    ModalMercenaryInfo* Open()
    {
        GameObject* dialog = popup->AddModalMercenaryInfo(&screen->transform(), Parse(kHero));
        EXPECT_NE(dialog, nullptr);
        Frames(1);
        return dialog ? dialog->GetComponent<ModalMercenaryInfo>() : nullptr;
    }
};

TEST_F(ModalMercenaryInfoTest, ShowsTheHeroNameDollAndEveryStatRow)
{
    ModalMercenaryInfo* modal = Open();
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(modal->txtHeroName->text(), "Rowan");
    EXPECT_EQ(modal->mMercenaryInfo["_id"].AsString(), "h7");
    ASSERT_NE(modal->heroEquips.Get(), nullptr);
    EXPECT_EQ(modal->heroEquips->mHeroInfo["_id"].AsString(), "h7");
    EXPECT_FALSE(modal->heroEquips->mChangeEquip) << "the doll is for information only";
    EXPECT_EQ(modal->heroEquips->equipmentSlots[0]->GetItemInfo()["_id"].AsString(), "w");
    // The record holds seven abilities but the dialog has five rows. The size is asserted because
    // a fixed index is read below.
    ASSERT_EQ(modal->heroStats.size(), 5u);
    for (const auto& row : modal->heroStats) {
        EXPECT_EQ(row->mHeroInfo["_id"].AsString(), "h7");
        EXPECT_FALSE(row->txtStatValue->text().empty());
    }
    EXPECT_EQ(modal->heroStats[2]->txtStatValue->text(), "1,234");
    EXPECT_TRUE(Shown(modal->objBtnOK));
}

enum class CloseWay { ok, close, join, backKey };

struct CloseCase {
    const char* name;
    CloseWay way;
};

class ModalMercenaryInfoClose : public ModalMercenaryInfoTest, public ::testing::WithParamInterface<CloseCase> { };

TEST_P(ModalMercenaryInfoClose, ClosesWithTheSoundAndTheBackdrop)
{
    ModalMercenaryInfo* modal = Open();
    ASSERT_NE(modal, nullptr);
    // A Ref turns false once its object is destroyed, so it can be tested after the close, when
    // modal must no longer be used.
    Ref<GameObject> dialog = &modal->gameObject();
    // Drops the sounds counted so far, so that the 1 expected below belongs to the closing alone.
    TakeButtonSounds();
    switch (GetParam().way) {
    case CloseWay::ok: EXPECT_TRUE(platform::ui::Tap(modal->objBtnOK)); break;
    case CloseWay::close: EXPECT_TRUE(platform::ui::Tap(modal->btnClose)); break;
    case CloseWay::join: EXPECT_TRUE(platform::ui::Tap(modal->objBtnJoin)); break;
    case CloseWay::backKey: HoldBackKey(2); break;
    }
    Frames(1);
    EXPECT_FALSE(dialog);
    EXPECT_EQ(popup->ModalCount(), 0);
    EXPECT_EQ(TakeButtonSounds(), 1);
    EXPECT_TRUE(QueuedPaths().empty()) << "joining sends nothing";
}

// The last argument turns each case's name into the test's name, so names must be unique and free
// of spaces.
INSTANTIATE_TEST_SUITE_P(Ways, ModalMercenaryInfoClose,
    ::testing::Values(CloseCase { "Ok", CloseWay::ok }, CloseCase { "Close", CloseWay::close },
        CloseCase { "Join", CloseWay::join }, CloseCase { "BackKey", CloseWay::backKey }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace velmora
