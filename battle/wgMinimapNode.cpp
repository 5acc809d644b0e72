/*
 * Reveals one minimap cell from its area JSON: Awake hides everything, then SetAreaInfo keeps the
 * area and lets Refresh show the background and the open routes.
 */
#include "battle/wgMinimapNode.h"

#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"
#include "platform/UiGlue.h"

namespace velmora {

VELMORA_REGISTER_COMPONENT(wgMinimapNode)

void wgMinimapNode::Bind(platform::Binder& b)
{
    b.RefList("goRoutes", goRoutes);
    b.Ref("goBG", goBG);
}

void wgMinimapNode::Awake()
{
    // Has to run before SetAreaInfo, or it would hide a cell already revealed.
    platform::SetActive(goBG, false);
    for (const auto& route : goRoutes)
        platform::SetActive(route, false);
}

void wgMinimapNode::SetAreaInfo(const platform::Json& areaInfo)
{
    mAreaInfo = areaInfo;
    mAreaId = areaInfo["id"].AsInt();
    Refresh();
}

void wgMinimapNode::Refresh()
{
    const bool known = mAreaInfo.IsObject();
    platform::SetActive(goBG, known);
    const platform::Json routes = mAreaInfo["routes"];
    // Marks and routes share the index; a route value of 0 leaves its mark hidden.
    for (size_t i = 0; i < goRoutes.size(); ++i)
        platform::SetActive(goRoutes[i], known && routes[i].AsInt() != 0);
}

} // namespace velmora
