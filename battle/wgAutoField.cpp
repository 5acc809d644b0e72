/*
 * Walks the party through a field on its own by choosing one of an area's four exits and handing
 * the direction to a callback. The button turns this on or off, and turning it on takes a step at
 * once if the arrows are on screen; later steps come from whoever calls AutoMove when an area
 * ends. AutoMove remembers the area it last ran in and a list of exits known to lead into dead
 * ends. It avoids both while another exit is left and otherwise turns back.
 */
#include "battle/wgAutoField.h"

#include "battle/SwitchButtonLook.h"
#include "foundation/DataManager.h"
#include "foundation/GameSoundManager.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Tween.h"
#include "platform/UiGlue.h"

#include <algorithm>
#include <random>
#include <utility>

namespace velmora {

VELMORA_REGISTER_COMPONENT(wgAutoField)

namespace {

// The count must be at least 1, as the range runs from 0 to count - 1. The generator is seeded
// once and kept between calls.
int SystemRandomIndex(int count)
{
    static std::mt19937 generator { std::random_device {}() };
    return std::uniform_int_distribution<int>(0, count - 1)(generator);
}

} // namespace

void wgAutoField::Bind(platform::Binder& b)
{
    b.Ref("btnAuto", btnAuto);
    b.Ref("objImgAuto", objImgAuto);
    b.Ref("objTextAuto", objTextAuto);
    b.Ref("objImgAutoIng", objImgAutoIng);
}

void wgAutoField::Awake()
{
    platform::OnClick(btnAuto, this, &wgAutoField::OnClickAutoField);
    platform::SetActive(objImgAutoIng, false);
}

void wgAutoField::SetMoveFieldCallback(MoveFieldCallback MoveFieldCB) { mMoveFieldCB = std::move(MoveFieldCB); }

void wgAutoField::SetRandomIndex(RandomIndex random) { mRandomIndex = std::move(random); }

void wgAutoField::OnClickAutoField()
{
    GameSoundManager::PlayButtonSound();
    mAutoField = !mAutoField;
    platform::SetActive(objImgAuto, !mAutoField);
    platform::SetActive(objTextAuto, !mAutoField);
    platform::SetActive(objImgAutoIng, mAutoField);
    if (platform::Button* button = btnAuto.Get())
        ShowSwitchLook(*button, mAutoField);
    if (platform::GameObject* spinner = objImgAutoIng.Get()) {
        // The old spin is stopped first, so repeated clicks do not stack rotations. The new one
        // turns 1800 degrees in 10 seconds, half a turn per second, without end.
        platform::Tween::StopAll(spinner);
        if (mAutoField)
            platform::Tween::RotateZBy(spinner, 5 * 360.0f, 10).SetLoops(-1, platform::Tween::Loop::Incremental);
    }
    // During a move or a fight the next step comes from the end of the current area.
    if (mAutoField && ArrowsShown())
        AutoMove();
}

// The arrows are looked up by path from the grandparent, so moving either object in the scene
// makes this false, and switching on then waits for the next area's end.
bool wgAutoField::ArrowsShown() const
{
    const platform::Transform* parent = transform().parent();
    const platform::Transform* grandparent = parent ? parent->parent() : nullptr;
    const platform::Transform* arrows = grandparent ? grandparent->Find("wgField/btnArrow") : nullptr;
    return arrows && arrows->gameObject().activeInHierarchy();
}

bool wgAutoField::AutoMove()
{
    const DataManager* store = DataManager::Instance();
    // Shifted before the routes are read, so the exit leading to the area of the last call can be
    // recognised as the way back.
    mPreArea = mCurArea;
    mCurArea = store->mFieldInfo.CurrentAreaId;
    mRouteCnt = 0;
    std::vector<int> candidates;
    int back = -1;

    const platform::Json routes = store->GetCurrentAreaInfo()["routes"];
    for (int i = 0; i < 4; ++i) {
        // The index is the direction and the value the target area, with 0 for no exit.
        const int target = routes[i].AsInt();
        if (target == 0)
            continue;
        // The way back counts as a route too, which CheckDeadRoute relies on.
        ++mRouteCnt;
        if (target == mPreArea) {
            back = i;
            continue;
        }
        if (std::find(mRoadList.begin(), mRoadList.end(), Road { mCurArea, i }) == mRoadList.end())
            candidates.push_back(i);
    }

    int chosen = back;
    if (!candidates.empty()) {
        const int count = static_cast<int>(candidates.size());
        const int pick = (mRandomIndex ? mRandomIndex : SystemRandomIndex)(count);
        chosen = candidates[static_cast<size_t>(std::clamp(pick, 0, count - 1))];
    }
    if (chosen < 0)
        return false;

    // Done before the callback, while mCurArea and mRouteCnt still describe the area being left.
    CheckDeadRoute(routes[chosen].AsInt(), chosen);
    if (mMoveFieldCB)
        mMoveFieldCB(chosen);
    return true;
}

void wgAutoField::CheckDeadRoute(int nAreaIdx, int nDirectionIdx)
{
    const auto dead = std::count_if(mRoadList.begin(), mRoadList.end(),
        [this](const Road& road) { return road.nArea == mCurArea; });
    // An area is a dead end if it has one route, or if all but one are marked. With three routes,
    // two marks are needed: 3 - 1 = 2.
    if ((mRouteCnt - 1 == dead && dead > 0) || mRouteCnt == 1)
        AddDeadRoute(nAreaIdx, nDirectionIdx);
}

void wgAutoField::AddDeadRoute(int nAreaIdx, int nDirectionIdx)
{
    // The mark belongs to the area being entered. Leaving a dead end upwards (0) into area 3
    // stores area 3 with direction 1, the exit leading back down.
    mRoadList.push_back({ nAreaIdx, Opposite(nDirectionIdx) });
}

int wgAutoField::Opposite(int direction)
{
    switch (direction) {
    case 0: return 1;
    case 1: return 0;
    case 2: return 3;
    case 3: return 2;
    default: return 0;
    }
}

} // namespace velmora
