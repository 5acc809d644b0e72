/*
 * Keeps a hero record and passes it to the hero figure; Refresh can repeat this later, and without
 * a bound figure only the record is kept.
 */
#include "heroes/wgHero.h"

#include "heroes/ObjHero.h"
#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"

namespace velmora {

VELMORA_REGISTER_COMPONENT(wgHero)

void wgHero::Bind(platform::Binder& b)
{
    b.Ref("objHero", objHero);
}

void wgHero::SetHeroInfo(platform::Json heroInfo)
{
    mHeroInfo = std::move(heroInfo);
    Refresh();
}

void wgHero::Refresh()
{
    if (ObjHero* figure = objHero.Get())
        figure->SetHero(mHeroInfo, true);
}

} // namespace velmora
