/*
 * Copies a hero record into the badge and writes its level and hit points to the bound widgets,
 * with SetHero storing before Refresh reads.
 */
#include "heroes/wgHeroInfo.h"

#include "foundation/Common.h"
#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/UiGlue.h"

namespace velmora {

VELMORA_REGISTER_COMPONENT(wgHeroInfo)

void wgHeroInfo::Bind(platform::Binder& b)
{
    b.Ref("txtLevel", txtLevel);
    b.Ref("txtHP", txtHP);
    b.Ref("barHP", barHP);
}

void wgHeroInfo::SetHero(const platform::Json& heroInfo)
{
    mHeroInfo = heroInfo;
    Refresh();
}

void wgHeroInfo::Refresh()
{
    platform::SetText(txtLevel, std::to_string(mHeroInfo["level"].AsInt()));
    platform::SetText(txtHP, Common::ConvertCommaNumber(mHeroInfo["abilities"]["1"].AsLong()));
    // The fill is a constant because the badge reads no current hit points, only the ability
    // value.
    if (platform::Image* bar = barHP.Get())
        bar->SetFillAmount(1);
}

} // namespace velmora
