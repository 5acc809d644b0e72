/*
 * Draws a chest picture on the Image of its own object and a count on an optional label. Bind
 * supplies the starting values and Start draws them; later calls replace picture or count, and
 * each path ends in CheckCnt so the label follows mCnt.
 */
#include "foundation/wgChest.h"

#include "foundation/ResourcesManager.h"
#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Text.h"

namespace velmora {

VELMORA_REGISTER_COMPONENT(wgChest)

namespace {
using CC = Common::CHEST_CODE;
using CG = Common::CHEST_GRADE;
} // namespace

void wgChest::Bind(platform::Binder& b)
{
    b.Ref("txtCnt", txtCnt);
    b.Enum("mChestGrade", mChestGrade,
        { { "wood", CG::wood }, { "iron", CG::iron }, { "silver", CG::silver }, { "gold", CG::gold },
            { "platinum", CG::platinum } });
    b.Enum("mChestCode", mChestCode,
        { { "chest_wood_1", CC::chest_wood_1 }, { "chest_iron_1", CC::chest_iron_1 },
            { "chest_silver_1", CC::chest_silver_1 }, { "chest_wood_2", CC::chest_wood_2 },
            { "chest_iron_2", CC::chest_iron_2 }, { "chest_silver_2", CC::chest_silver_2 },
            { "chest_wood_3", CC::chest_wood_3 }, { "chest_iron_3", CC::chest_iron_3 },
            { "chest_silver_3", CC::chest_silver_3 }, { "chest_gold", CC::chest_gold },
            { "chest_platinum", CC::chest_platinum }, { "chest_diamond", CC::chest_diamond },
            { "egg_normal", CC::egg_normal }, { "egg_rare", CC::egg_rare } });
    b.Value("bChestCodeForce", bChestCodeForce);
    b.Value("mCnt", mCnt);
}

void wgChest::Start()
{
    // A chest code set before Start has raised bChestCode, so the grade must not paint over it.
    if (!bChestCode)
        SetChestSprite(mChestGrade, mCnt);
    // Runs second so that a forced code wins over the grade just drawn.
    if (bChestCodeForce)
        SetChestSprite(mChestCode, mCnt);
}

void wgChest::SetChestSprite(Common::CHEST_CODE chestCode, int nCnt)
{
    mChestCode = chestCode;
    bChestCode = true;
    ShowSprite(ResourcesManager::GetChestSprite(chestCode));
    mCnt = nCnt;
    CheckCnt();
}

// Leaves bChestCode alone: a grade set before Start is simply drawn again there, unless the code
// is forced.
void wgChest::SetChestSprite(Common::CHEST_GRADE chestGrade, int nCnt)
{
    mChestGrade = chestGrade;
    ShowSprite(ResourcesManager::GetChestSprite(chestGrade));
    mCnt = nCnt;
    CheckCnt();
}

void wgChest::SetCount(int nCnt)
{
    mCnt = nCnt;
    CheckCnt();
}

void wgChest::AddCount()
{
    ++mCnt;
    CheckCnt();
}

std::string wgChest::CountLabel(int nCnt)
{
    // One chest needs no number: 1, 0 and negative counts give an empty text, 2 gives "X2".
    return nCnt < 2 ? std::string() : "X" + std::to_string(nCnt);
}

void wgChest::CheckCnt()
{
    platform::Text* label = txtCnt.Get();
    if (!label)
        return;
    const std::string text = CountLabel(mCnt);
    // The label's whole object is switched, so AddCount going from 1 to 2 brings it back.
    label->gameObject().SetActive(!text.empty());
    if (!text.empty())
        label->SetText(text);
}

void wgChest::ShowSprite(const platform::Sprite* sprite)
{
    auto* image = gameObject().GetComponent<platform::Image>();
    if (!image) {
        platform::Log::Error("[wgChest] " + gameObject().name() + " has no Image to draw the chest on");
        return;
    }
    image->SetSprite(sprite);
    // A null sprite hides the image; the next real one shows it again.
    image->SetEnabled(sprite != nullptr);
}

} // namespace velmora
