#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

#include <string>
#include <string_view>

namespace velmora::platform {
class GameObject;
}

namespace velmora {

// The exploration rate on the minimap: the whole percentage of the grid's cells revealed so
// far, written to its child "txtGoal". It only shows the walk; the clear is the server's.
//
// Template fields: "objMinimap" (the object whose children are the minimap's cells).
class wgFieldGoal : public platform::Component {
public:
    // Counts the revealed cells (those whose "imgBox" shows) and rewrites the rate.
    void RefreshGoal();

    // The rate text: visited x 100 / total, truncated, and "%"; "0%" with no cells.
    static std::string RateText(int visited, int total);

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "wgFieldGoal"; }

    platform::Ref<platform::GameObject> objMinimap;
};

} // namespace velmora
