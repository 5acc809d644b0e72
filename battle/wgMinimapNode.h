#pragma once

#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <string_view>
#include <vector>

namespace velmora::platform {
class GameObject;
}

namespace velmora {

// One cell of the minimap: the background and the four route marks of one area, hidden until
// the party enters the area and shown from then on.
//
// Template fields (template "MinimapNode_"): "goRoutes" (four marks, by direction up, down,
// left, right), "goBG" (the background, the child "imgBox").
class wgMinimapNode : public platform::Component {
public:
    // Keeps the area object and its id, then reveals the cell.
    void SetAreaInfo(const platform::Json& areaInfo);
    // Shows the background and a mark for each open route of the kept area; with no area
    // kept the cell stays hidden.
    void Refresh();

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "wgMinimapNode"; }

    std::vector<platform::Ref<platform::GameObject>> goRoutes;
    platform::Ref<platform::GameObject> goBG;
    platform::Json mAreaInfo;
    int mAreaId = 0;

protected:
    // A new cell shows nothing of its area.
    void Awake() override;
};

} // namespace velmora
