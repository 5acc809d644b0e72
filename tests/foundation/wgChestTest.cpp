/*
 * Builds a chest widget from its prefab and checks what it shows: the atlas picture, chosen by
 * grade or by code, and the text of the count label. Every test makes its own chest under the
 * fixture's screen, sets fields or calls setters, then reads the outcome back through one or both
 * of the static helpers. Values meant for the widget's start must be set after it is built and
 * before the first frame runs.
 */
#include "foundation/PrefabLoader.h"
#include "foundation/wgChest.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/SpriteAtlas.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "PopupFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

using CC = Common::CHEST_CODE;
using CG = Common::CHEST_GRADE;

class wgChestTest : public testing::PopupFixture {
protected:
    // The check is EXPECT because gtest's ASSERT macros return without a value, which a function
    // with a result does not allow. A missing prefab therefore gives null, and the caller's own
    // ASSERT_NE must end the test before the pointer is used.
    wgChest* Make()
    {
        auto prefab = PrefabLoader::GetPrefab("wgChest");
        EXPECT_NE(prefab, nullptr);
        return prefab ? prefab->InstantiateAs<wgChest>(&screen->transform()) : nullptr;
    }
    // "atlas:name" of the picture drawn, or "" for none.
    static std::string Picture(const wgChest& chest)
    {
        const auto* image = chest.gameObject().GetComponent<platform::Image>();
        // A missing image, a disabled one and one without a sprite all read as "", so a failing
        // test does not tell which of them applied.
        if (!image || !image->enabled() || !image->sprite())
            return "";
        return image->sprite()->atlas->Path() + ":" + image->sprite()->name;
    }
    // The label as the player sees it: "" when hidden.
    static std::string Label(const wgChest& chest)
    {
        const platform::Text* label = chest.txtCnt.Get();
        return label && label->gameObject().activeInHierarchy() ? label->text() : "";
    }
};

struct GradeCase {
    int grade;
    const char* picture;
};

TEST_F(wgChestTest, GradePictureComesFromTheGradeTable)
{
    // Grades outside 1 to 5 fall back to the picture of grade 1. Row 0 comes right after row 5, so
    // 301011 has to be replaced by icon_box_type01, not just left standing.
    const GradeCase cases[] = {
        { 1, "Atlas/atlas_uiicons:icon_box_type01" },
        { 2, "Atlas/atlas_uiicons:icon_box_type02" },
        { 3, "Atlas/atlas_uiicons:icon_box_type03" },
        { 4, "Atlas/atlas_equipicons:301010" },
        { 5, "Atlas/atlas_equipicons:301011" },
        { 0, "Atlas/atlas_uiicons:icon_box_type01" },
        { 9, "Atlas/atlas_uiicons:icon_box_type01" },
    };
    wgChest* chest = Make();
    ASSERT_NE(chest, nullptr);
    for (const auto& c : cases) {
        chest->SetChestSprite(static_cast<CG>(c.grade), 1);
        EXPECT_EQ(Picture(*chest), c.picture) << "grade " << c.grade;
        EXPECT_FALSE(chest->bChestCode) << "drawing by grade does not mark a code";
    }
}

TEST_F(wgChestTest, CodePictureIsTheEquipmentIconOfTheCode)
{
    const CC codes[] = { CC::chest_wood_1, CC::chest_silver_3, CC::chest_diamond, CC::egg_rare };
    wgChest* chest = Make();
    ASSERT_NE(chest, nullptr);
    for (CC code : codes) {
        chest->SetChestSprite(code, 1);
        // The sprite name is the decimal value of the enum, so renumbering a code also changes the
        // picture it asks for.
        EXPECT_EQ(Picture(*chest), "Atlas/atlas_equipicons:" + std::to_string(static_cast<int>(code)));
        EXPECT_EQ(chest->mChestCode, code);
        EXPECT_TRUE(chest->bChestCode);
    }
}

TEST_F(wgChestTest, CodeWithoutAnIconHidesThePicture)
{
    wgChest* chest = Make();
    ASSERT_NE(chest, nullptr);
    chest->SetChestSprite(static_cast<CC>(399999), 1);
    EXPECT_EQ(Picture(*chest), "");
}

struct CountCase {
    int count;
    const char* label;
};

TEST_F(wgChestTest, CountLabelShowsFromTwoChests)
{
    // One chest goes through all rows, so the step from 1 to 2 has to bring a hidden label back.
    // No frame runs in between: SetCount must update the label at once, and to the same string
    // that CountLabel gives.
    const CountCase cases[] = { { -1, "" }, { 0, "" }, { 1, "" }, { 2, "X2" }, { 3, "X3" }, { 120, "X120" } };
    wgChest* chest = Make();
    ASSERT_NE(chest, nullptr);
    for (const auto& c : cases) {
        chest->SetCount(c.count);
        EXPECT_EQ(Label(*chest), c.label) << "count " << c.count;
        EXPECT_EQ(wgChest::CountLabel(c.count), c.label);
    }
}

TEST_F(wgChestTest, AddCountFromOneShowsTheLabel)
{
    wgChest* chest = Make();
    ASSERT_NE(chest, nullptr);
    // Lets the chest start with the count from its prefab. That count is one, so the label is
    // hidden and the first AddCount gives "X2", not "X1".
    Frames(1);
    EXPECT_EQ(Label(*chest), "");
    chest->AddCount();
    EXPECT_EQ(Label(*chest), "X2");
    chest->AddCount();
    EXPECT_EQ(Label(*chest), "X3");
}

TEST_F(wgChestTest, StartDrawsTheTemplateGrade)
{
    wgChest* chest = Make();
    ASSERT_NE(chest, nullptr);
    // Set before the first frame, because the start is what turns these two fields into a picture
    // and a label.
    chest->mChestGrade = CG::silver;
    chest->mCnt = 4;
    Frames(1);
    EXPECT_EQ(Picture(*chest), "Atlas/atlas_uiicons:icon_box_type03");
    EXPECT_EQ(Label(*chest), "X4");
}

TEST_F(wgChestTest, DrawnByCodeBeforeStartKeepsTheCodePicture)
{
    wgChest* chest = Make();
    ASSERT_NE(chest, nullptr);
    chest->mChestGrade = CG::iron;
    chest->SetChestSprite(CC::chest_gold, 3);
    // The start runs after the explicit draw and must leave it alone: the iron grade may not
    // replace 301010, nor the label fall back from "X3".
    Frames(2);
    EXPECT_EQ(Picture(*chest), "Atlas/atlas_equipicons:301010");
    EXPECT_EQ(Label(*chest), "X3");
}

TEST_F(wgChestTest, ForcedCodeIsDrawnOverTheGradeWhenItStarts)
{
    wgChest* chest = Make();
    ASSERT_NE(chest, nullptr);
    // With the flag set, the start picks mChestCode although a grade is set too, and it marks
    // bChestCode itself, since no setter is called here.
    chest->bChestCodeForce = true;
    chest->mChestCode = CC::chest_platinum;
    chest->mChestGrade = CG::iron;
    Frames(1);
    EXPECT_EQ(Picture(*chest), "Atlas/atlas_equipicons:301011");
    EXPECT_TRUE(chest->bChestCode);
}

} // namespace
} // namespace velmora
