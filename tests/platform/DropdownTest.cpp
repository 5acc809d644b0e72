#include "platform/Dropdown.h"
#include "platform/Text.h"
#include "platform/Ui.h"
#include "UiFixture.h"

#include <vector>

using namespace velmora::platform;

namespace {

class DropdownTest : public velmora::testing::UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        GameObject* object = Box("Language", mCanvasObject, { 0, 300 }, { 400, 80 });
        mDropdown = object->AddComponent<Dropdown>();
        mCaption = Box("Caption", object, { 0, 0 }, { 380, 80 }, false)->AddComponent<Text>();
        mCaption->SetRaycastTarget(false);
        mDropdown->SetCaptionText(mCaption);
        mDropdown->SetOptions({ "English", "한국어", "中文" });
        mDropdown->onValueChanged = [this](int v) { mValues.push_back(v); };
    }
    GameObject* Item(int index) const
    {
        Transform* item = mDropdown->list()->transform().Find("Item " + std::to_string(index));
        return item ? &item->gameObject() : nullptr;
    }

    Dropdown* mDropdown = nullptr;
    Text* mCaption = nullptr;
    std::vector<int> mValues;
};

} // namespace

TEST_F(DropdownTest, PickingAnItemSetsTheValueAndCloses)
{
    EXPECT_EQ(mCaption->text(), "English");
    EXPECT_TRUE(ui::Tap(Ref<Dropdown>(mDropdown)));
    ASSERT_TRUE(mDropdown->isExpanded());
    ASSERT_NE(Item(2), nullptr);
    // The list hangs right below the dropdown.
    EXPECT_NEAR(Item(0)->transform().WorldRect().yMax(), 300 - 40, 1e-3);

    EXPECT_TRUE(ui::Tap(Item(2)));
    EXPECT_FALSE(mDropdown->isExpanded());
    EXPECT_EQ(mDropdown->value(), 2);
    EXPECT_EQ(mCaption->text(), "中文");
    EXPECT_EQ(mValues, (std::vector<int> { 2 }));
}

TEST_F(DropdownTest, TapOutsideClosesWithoutAChange)
{
    ui::Tap(Ref<Dropdown>(mDropdown));
    ASSERT_TRUE(mDropdown->isExpanded());
    EXPECT_TRUE(ui::TapAt({ 0, -800 }));
    EXPECT_FALSE(mDropdown->isExpanded());
    EXPECT_TRUE(mValues.empty());
    Frames(1);
    EXPECT_EQ(mCanvasObject->transform().childCount(), 1u) << "the list and its blocker are gone";
}

TEST_F(DropdownTest, ValueIsClampedToTheOptions)
{
    mDropdown->SetValue(7);
    EXPECT_EQ(mDropdown->value(), 2);
    mDropdown->SetOptions({ "Only" });
    EXPECT_EQ(mDropdown->value(), 0);
    EXPECT_EQ(mCaption->text(), "Only");
}
