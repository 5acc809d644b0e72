#pragma once

#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Math.h"
#include "platform/Ref.h"

#include <string_view>
#include <vector>

namespace velmora::platform {
class Button;
class GameObject;
class GridLayoutGroup;
}

namespace velmora {

class wgMinimapNode;

// The minimap of a field run: one cell per area of the field's square grid, the hero icon on
// the party's area, the rare-monster and goal icons, and the give-up button. It performs each
// step on the grid for the battle scene: the hero icon moves, the area entered is revealed,
// the area left is emptied in the store and the store's current area follows.
//
// Template fields: "gridMaps", "objHeroIcon", "objRaraMonsterIcon", "objGoalIcon",
// "objBtnGiveup" (its button opens the give-up question).
class wgMinimap : public platform::Component {
public:
    // The grid geometry of a field of N x N areas, in reference lengths: the cell side, the
    // distance of the outer cells' centres from the middle and the icons' scale.
    struct Geometry {
        int cell = 0;
        int offset = 0;
        float iconScale = 0;

        // Where the centre of area `id` (1-based) lies from the grid's middle.
        platform::Vec3 Place(int id, int stageSize) const;
    };
    static Geometry GeometryFor(int stageSize);

    // Keeps the field JSON and builds the grid.
    void SetAreasInfo(const platform::Json& areasInfo);
    // Builds one cell per area, reveals the start area (which becomes the store's current
    // area) and places the hero, rare-monster and goal icons.
    void Refresh();
    // One step from the current area: false, and nothing changes, when no route leads that way;
    // otherwise the hero icon walks to the target, which is revealed, the area left is emptied
    // in the store and the target becomes the current area.
    bool MoveDirection(int direction);
    // The give-up button: asks whether to leave the run.
    void onClickGiveup();
    // Leaves the run for the lobby at normal speed; nothing is sent to the server.
    void Giveup();

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "wgMinimap"; }

    platform::Ref<platform::GridLayoutGroup> gridMaps;
    platform::Ref<platform::GameObject> objHeroIcon;
    platform::Ref<platform::GameObject> objRaraMonsterIcon;
    platform::Ref<platform::GameObject> objGoalIcon;
    platform::Ref<platform::GameObject> objBtnGiveup;
    std::vector<platform::Ref<wgMinimapNode>> mNodes;
    platform::Json mAreasInfo;
    int mCurrentAreaId = 0;
    platform::Ref<wgMinimapNode> mCurrentNode;

    // How long the hero icon takes for one step (seconds of game time).
    static constexpr float kIconStepTime = 3;

protected:
    void Awake() override;
    // The give-up button is kept away from a player still in the tutorial.
    void Start() override;

private:
    platform::Json AreaAt(int id) const;
    wgMinimapNode* NodeAt(int id) const;
    int StageSize() const;
};

} // namespace velmora
