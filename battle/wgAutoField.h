#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

#include <functional>
#include <string_view>
#include <vector>

namespace velmora::platform {
class Button;
class GameObject;
}

namespace velmora {

// The auto-walk toggle of a field run. While it is on, the battle scene asks it for the next
// step after every area: it picks a random open exit of the store's current area, never the
// way it came unless nothing else is left, and never an exit it has found to lead into an
// exhausted dead end, then performs the step through the scene's move callback.
//
// Template fields: "btnAuto", "objImgAuto", "objTextAuto", "objImgAutoIng".
class wgAutoField : public platform::Component {
public:
    // Takes a direction (up 0, down 1, left 2, right 3) and makes that step.
    using MoveFieldCallback = std::function<void(int direction)>;
    // Draws a whole number in [0, count).
    using RandomIndex = std::function<int(int count)>;

    // From area `nArea` the exit `dirRoute` leads into a dead end already walked out of.
    struct Road {
        int nArea = 0;
        int dirRoute = 0;
        bool operator==(const Road&) const = default;
    };

    // Whether the auto-walk is on.
    bool AutoField() const { return mAutoField; }
    // The toggle: switches the auto-walk, its pictures and tint; turned on while the arrows
    // are offered, it steps at once.
    void OnClickAutoField();
    // Chooses the next exit and makes the step through the move callback. False when the
    // area has no exit at all to choose (possible only after manual steps, which the walker
    // does not see): nothing is sent and the caller offers the arrows instead.
    bool AutoMove();
    // Marks the exit into the area being left as dead, seen from the area it leads to, when the
    // area being left has nothing but the way out.
    void CheckDeadRoute(int nAreaIdx, int nDirectionIdx);
    // Records that from area nAreaIdx the exit opposite nDirectionIdx leads into a dead end.
    void AddDeadRoute(int nAreaIdx, int nDirectionIdx);
    // Keeps the callback that performs a step.
    void SetMoveFieldCallback(MoveFieldCallback MoveFieldCB);
    // Replaces the random source of the exit choice (tests).
    void SetRandomIndex(RandomIndex random);

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "wgAutoField"; }

    bool mAutoField = false;
    platform::Ref<platform::Button> btnAuto;
    platform::Ref<platform::GameObject> objImgAuto;
    platform::Ref<platform::GameObject> objTextAuto;
    platform::Ref<platform::GameObject> objImgAutoIng;
    int mPreArea = 0;
    int mCurArea = 0;
    int mRouteCnt = 0;
    std::vector<Road> mRoadList;
    MoveFieldCallback mMoveFieldCB;

    // The opposite direction: down for up, up for down, right for left, left for right; any
    // other value gives up.
    static int Opposite(int direction);

protected:
    void Awake() override;

private:
    // Whether the scene offers the arrows now ("wgField/btnArrow" beside this widget's parent).
    bool ArrowsShown() const;

    RandomIndex mRandomIndex;
};

} // namespace velmora
