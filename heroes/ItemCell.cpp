/*
 * Draws the parts that item cells have in common and times the shine of those that qualify. A
 * redraw goes through DrawFace for the sprites and ApplyShine for the flag, and Update reads that
 * flag each frame to decide whether the timer runs. OnEnable spreads the timers of neighbouring
 * cells once, before they start to count.
 */
#include "heroes/ItemCell.h"

#include "foundation/ItemRecord.h"
#include "foundation/ResourcesManager.h"
#include "platform/Binder.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/SkeletonGraphic.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/UiGlue.h"

#include <random>
#include <string>

namespace velmora {

namespace {

// The shine's start only needs to differ between cells, not to be reproducible.
float RandomBetween(float low, float high)
{
    // One generator, seeded on first use and shared by all the cells, so cells enabled together
    // draw different numbers.
    static std::mt19937 random { std::random_device {}() };
    return std::uniform_real_distribution<float>(low, high)(random);
}

void SetSpriteShown(const platform::Ref<platform::Image>& ref, const platform::Sprite* sprite)
{
    if (platform::Image* image = ref.Get()) {
        image->SetSprite(sprite);
        // Without its sprite an image would paint a plain rectangle over the cell.
        image->SetEnabled(sprite != nullptr);
    }
}

} // namespace

void ItemCell::BindFace(platform::Binder& b)
{
    b.Ref("imgFrame", imgFrame);
    b.Ref("skeletonGraphic", skeletonGraphic);
    b.Ref("imgEquipment", imgEquipment);
    b.Ref("imgBG", imgBG);
    b.Ref("goEquipment", goEquipment);
    b.Ref("goNeedRepair", goNeedRepair);
    b.Ref("objLv", objLv);
    b.Ref("txtLv", txtLv);
    b.Ref("objEnchant", objEnchant);
    b.Ref("txtEnchant", txtEnchant);
}

void ItemCell::OnEnable()
{
    if (mActivatedOnce)
        return;
    // The period is added to rather than set, so without this guard each hiding and showing of the
    // cell would lengthen it.
    mActivatedOnce = true;
    mCheckTime = RandomBetween(0.1f, 3.0f);
    mShiningTime += RandomBetween(0.1f, 1.0f);
}

void ItemCell::Update()
{
    if (!mShining)
        return;
    mCheckTime += platform::Time::deltaTime();
    // With a start of 2 s and a period of 5.5 s, the first shine comes after about 3.5 s and later
    // ones about every 5.5 s.
    if (mShiningTime < mCheckTime) {
        if (platform::SkeletonGraphic* shine = skeletonGraphic.Get())
            shine->SetAnimation(0, kShineAnimation, false);
        mCheckTime = 0;
    }
}

void ItemCell::ApplyShine(const platform::Json& record)
{
    mShining = ItemRecord::Shines(record);
    ShowPart(Part::shine, skeletonGraphic, mShining);
}

void ItemCell::DrawFace(int64_t code, int grade)
{
    // A grid redraws often, so the sprite lookups run only when the code or the grade differs from
    // the last drawing.
    if (code == mDrawnCode && grade == mDrawnGrade)
        return;
    mDrawnCode = code;
    mDrawnGrade = grade;
    const auto itemGrade = static_cast<Common::ITEM_GRADE>(grade);
    SetSpriteShown(imgFrame, ResourcesManager::GetEquipmentFrameSprite(itemGrade));
    SetSpriteShown(imgBG, ResourcesManager::GetEquipmentBGSprite(itemGrade));
    SetSpriteShown(imgEquipment, ResourcesManager::GetEquipmentSprite(static_cast<int>(code)));
}

} // namespace velmora
