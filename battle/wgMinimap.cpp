/*
 * Builds the minimap grid from the field JSON and keeps it in step with the party's walk.
 * SetAreasInfo stores the JSON, and Refresh creates the cells, places the icons and finds the
 * start area; MoveDirection then depends on the ids and nodes that Refresh left. Area ids are
 * 1-based positions in the "areas" array, running row by row, and the same id picks the entry in
 * mNodes. The current area is held both here and in DataManager's mFieldInfo, so a change has to
 * reach both.
 */
#include "battle/wgMinimap.h"

#include "battle/wgMinimapNode.h"
#include "foundation/Common.h"
#include "foundation/DataManager.h"
#include "foundation/GameSceneManager.h"
#include "foundation/GameSoundManager.h"
#include "foundation/PopupManager.h"
#include "foundation/PrefabLoader.h"
#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"
#include "platform/GridLayoutGroup.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Template.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/UiGlue.h"

namespace velmora {

VELMORA_REGISTER_COMPONENT(wgMinimap)

using platform::GameObject;
using platform::Json;
using platform::Vec3;

// The lengths use integer arithmetic: for size 5 the cell is 340 / 5 = 68 and the offset 68 + 2 *
// 34 = 136, two cells. An odd cell side loses its half when the size is even: size 4 gives 85 + 42
// = 127. A size below 1 returns zeros instead of dividing by it.
wgMinimap::Geometry wgMinimap::GeometryFor(int stageSize)
{
    Geometry geometry;
    if (stageSize < 1)
        return geometry;
    geometry.cell = 340 / stageSize;
    // (N - 1) / 2 cells, written so that the grid is centred on the minimap's origin.
    geometry.offset = geometry.cell + (stageSize - 3) * (geometry.cell / 2);
    geometry.iconScale = static_cast<float>(geometry.cell) / 140.0f * 0.8f;
    return geometry;
}

Vec3 wgMinimap::Geometry::Place(int id, int stageSize) const
{
    // An id of 0, which mCurrentAreaId holds until a start area is found, gets the default vector.
    if (stageSize < 1 || id < 1)
        return {};
    // With size 5, id 7 is row 1, column 1, so x = 68 - 136 = -68 and y = 136 - 68 = 68; y falls
    // as the row grows.
    const int row = (id - 1) / stageSize;
    const int col = (id - 1) % stageSize;
    return { static_cast<float>(col * cell - offset), static_cast<float>(offset - row * cell), 0 };
}

void wgMinimap::Bind(platform::Binder& b)
{
    b.Ref("gridMaps", gridMaps);
    b.Ref("objHeroIcon", objHeroIcon);
    b.Ref("objRaraMonsterIcon", objRaraMonsterIcon);
    b.Ref("objGoalIcon", objGoalIcon);
    b.Ref("objBtnGiveup", objBtnGiveup);
}

void wgMinimap::Awake()
{
    platform::OnClick(objBtnGiveup, [this] { onClickGiveup(); });
}

void wgMinimap::Start()
{
    // The default of -1 keeps the button for a player with no stored "Tutorial" value.
    if (platform::PlayerPrefs::GetInt("Tutorial", -1) == 1)
        platform::SetActive(objBtnGiveup, false);
}

void wgMinimap::SetAreasInfo(const Json& areasInfo)
{
    mAreasInfo = areasInfo;
    Refresh();
}

int wgMinimap::StageSize() const { return mAreasInfo["stageSize"].AsInt(); }

Json wgMinimap::AreaAt(int id) const
{
    const Json areas = mAreasInfo["areas"];
    // Id 0 would pass the upper test alone and then index position -1.
    if (id < 1 || static_cast<size_t>(id) > areas.Size())
        return {};
    return areas[static_cast<size_t>(id - 1)];
}

wgMinimapNode* wgMinimap::NodeAt(int id) const
{
    if (id < 1 || static_cast<size_t>(id) > mNodes.size())
        return nullptr;
    // Also null when the cell could not be created, since Refresh stores an empty entry then.
    return mNodes[static_cast<size_t>(id - 1)].Get();
}

void wgMinimap::Refresh()
{
    const int size = StageSize();
    const Json areas = mAreasInfo["areas"];
    // The grid and every icon place divide by the size, so a field without one draws nothing.
    if (size < 1 || !areas.IsArray()) {
        platform::Log::Error("wgMinimap: a field without a stage size or areas; no grid is drawn");
        return;
    }
    if (areas.Size() != static_cast<size_t>(size) * static_cast<size_t>(size))
        platform::Log::Warning("wgMinimap: " + std::to_string(areas.Size()) + " areas for a stage of "
            + std::to_string(size) + " x " + std::to_string(size));

    const Geometry geometry = GeometryFor(size);
    const float cell = static_cast<float>(geometry.cell);
    if (auto* grid = gridMaps.Get()) {
        // The layout group places the cells in creation order while the icons use Place, so both
        // must share the cell size and column count.
        grid->SetCellSize({ cell, cell });
        grid->SetConstraint(platform::GridLayoutGroup::Constraint::FixedColumnCount, size);
    }
    auto prefab = PrefabLoader::GetPrefab("MinimapNode_");
    if (!prefab)
        platform::Log::Error("wgMinimap: no cell template \"MinimapNode_\"");

    const Vec3 iconScale { geometry.iconScale, geometry.iconScale, 1 };
    auto placeIcon = [&](const platform::Ref<GameObject>& icon, int id, Vec3 scale) {
        if (GameObject* object = icon.Get()) {
            object->transform().SetLocalPosition(geometry.Place(id, size));
            object->transform().SetLocalScale(scale);
            object->SetActive(true);
        }
    };

    platform::Transform* parent = gridMaps ? &gridMaps->transform() : &transform();
    for (size_t k = 0; k < areas.Size(); ++k) {
        const Json area = areas[k];
        const int id = static_cast<int>(k) + 1;
        wgMinimapNode* node = prefab ? prefab->InstantiateAs<wgMinimapNode>(parent) : nullptr;
        // Added even when null, so that mNodes[id - 1] stays the cell of area id.
        mNodes.emplace_back(node);
        switch (static_cast<Common::FIELD_OBJECT_TYPE>(area["obj"].AsInt())) {
        case Common::FIELD_OBJECT_TYPE::start:
            mCurrentAreaId = id;
            if (node)
                node->SetAreaInfo(area);
            mCurrentNode = node;
            DataManager::Instance()->mFieldInfo.CurrentAreaId = id;
            break;
        case Common::FIELD_OBJECT_TYPE::monster_rare:
            // There is one icon object, so with several rare areas the last one keeps it.
            placeIcon(objRaraMonsterIcon, id, iconScale);
            break;
        case Common::FIELD_OBJECT_TYPE::monster_boss:
            placeIcon(objGoalIcon, id, iconScale);
            break;
        default:
            break;
        }
    }
    // The hero icon faces the other way from the other icons.
    placeIcon(objHeroIcon, mCurrentAreaId, { -geometry.iconScale, geometry.iconScale, 1 });
}

bool wgMinimap::MoveDirection(int direction)
{
    if (direction < 0 || direction > 3)
        return false;
    // A route holds the id of the area it leads to; 0 means closed.
    const int target = AreaAt(mCurrentAreaId)["routes"][direction].AsInt();
    if (target == 0)
        return false;
    const Json targetArea = AreaAt(target);
    // Checked before anything moves, so a route to nowhere leaves the icon, the ids and the store
    // as they were.
    if (!targetArea.IsObject()) {
        platform::Log::Warning("wgMinimap: a route to area " + std::to_string(target) + ", which the field does not have");
        return false;
    }

    const int size = StageSize();
    const float step = Common::mScreenRatio * static_cast<float>(GeometryFor(size).cell);
    const int fromRow = (mCurrentAreaId - 1) / size, fromCol = (mCurrentAreaId - 1) % size;
    const int toRow = (target - 1) / size, toCol = (target - 1) % size;
    // Rows grow downwards but y grows upwards, hence fromRow - toRow: at size 5, going from area 7
    // to area 2 moves the icon up one step.
    if (GameObject* hero = objHeroIcon.Get())
        platform::Tween::MoveBy(hero,
            { step * static_cast<float>(toCol - fromCol), step * static_cast<float>(fromRow - toRow), 0 },
            kIconStepTime);

    // The current area changes at once, while the icon is still on its way for kIconStepTime.
    mCurrentAreaId = target;
    wgMinimapNode* node = NodeAt(target);
    if (node)
        node->SetAreaInfo(targetArea);
    mCurrentNode = node;

    // The store still points at the area being left, which is emptied before it moves on.
    DataManager* store = DataManager::Instance();
    store->SetCurBattleAreaNone();
    store->mFieldInfo.CurrentAreaId = target;
    return true;
}

void wgMinimap::onClickGiveup()
{
    GameSoundManager::PlayButtonSound();
    const char* term = DataManager::Instance()->mIsDungeon ? "dungeon_giveup_msg" : "giveup_msg";
    PopupManager::Instance()->AddModalYesNo(&transform(), platform::Localization::Get(term),
        platform::Localization::Get("ok"), [self = platform::Ref<wgMinimap>(this)] {
            // The question may be answered after the minimap is gone, so the callback holds a Ref
            // and checks it instead of using a raw pointer.
            if (wgMinimap* minimap = self.Get())
                minimap->Giveup();
        });
}

void wgMinimap::Giveup()
{
    // The speed is a static setting, not this component's own, so it is put back before the scene
    // is left.
    platform::Time::SetTimeScale(1);
    GameSceneManager::GoMain();
}

} // namespace velmora
