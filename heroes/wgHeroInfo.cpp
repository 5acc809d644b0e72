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
    b.Ref("txtLv", txtLv);
    b.Ref("txtHp", txtHp);
    b.Ref("imgBar", imgBar);
}

void wgHeroInfo::SetHero(const platform::Json& heroInfo)
{
    platform::SetText(txtLv, heroInfo["level"].AsString());
    platform::SetText(txtHp, Common::ConvertCommaNumber(heroInfo["abilities"]["1"].AsLong()));
    if (platform::Image* bar = imgBar.Get())
        bar->SetFillAmount(1);
}

} // namespace velmora
