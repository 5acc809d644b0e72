/*
 * Fills a card from one field record: SetFieldInfo stores the record and the hero, derives the
 * name key and the act pictures from the field's code, and ends by setting the stars through
 * SetDifficulty. The party travels separately, so a card given a new field keeps its former party
 * until SetParty is called.
 */
#include "world/wgFieldInfo.h"

#include "foundation/ResourcesManager.h"
#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"
#include "platform/Image.h"
#include "platform/Localization.h"
#include "platform/Text.h"
#include "platform/UiGlue.h"

#include <string>
#include <utility>

namespace velmora {

using platform::Json;

VELMORA_REGISTER_COMPONENT(wgFieldInfo)

void wgFieldInfo::Bind(platform::Binder& b)
{
    b.Ref("txtFieldName", txtFieldName);
    b.Ref("imgField", imgField);
    b.Ref("imgWorld", imgWorld);
    b.Ref("txtLv", txtLv);
    b.RefList("imgDifficulty", imgDifficulty);
    b.Ref("txtFieldSize", txtFieldSize);
    b.Ref("txtMonsterCount", txtMonsterCount);
    b.Ref("txtExp", txtExp);
    b.Ref("txtProb", txtProb);
}

void wgFieldInfo::SetFieldInfo(Json fieldInfo, Json heroInfo)
{
    mFieldInfo = std::move(fieldInfo);
    mHeroInfo = std::move(heroInfo);
    const int code = mFieldInfo["code"].AsInt();
    platform::SetText(txtFieldName, platform::Localization::Get("field_" + std::to_string(code)));
    // The act is the two digits above the lowest four: code 1020304 gives 102, then 2.
    const int act = (code / 10000) % 100;
    if (platform::Image* image = imgField.Get())
        image->SetSprite(ResourcesManager::GetActFieldImage1(act));
    if (platform::Image* image = imgWorld.Get())
        image->SetSprite(ResourcesManager::GetActFieldImage2(act));
    SetDifficulty(mFieldInfo["difficulty"].AsInt());
}

void wgFieldInfo::SetDifficulty(int difficulty)
{
    // Every star is set on or off, so a refilled card keeps none lit from its former field.
    // Difficulty 3 lights stars 0 and 1; 1 or less lights none.
    for (int i = 0; i < static_cast<int>(imgDifficulty.size()); ++i)
        platform::SetActive(imgDifficulty[i], i < difficulty - 1);
}

void wgFieldInfo::SetParty(Json partyInfo)
{
    // Replaced, not emptied in place: the old array may be held by the details dialog.
    mParty = std::move(partyInfo);
}

} // namespace velmora
