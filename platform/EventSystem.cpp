/*
 * Turns pointer events into calls on UI targets. Process refreshes the layout, converts the point
 * to world space and hit-tests it, then FindTarget climbs from the hit object to a component that
 * handles the event. Down stores the press and drag targets, Move may turn the press into a drag,
 * and Up ends whichever is running and decides whether it was a click. That state lives in the
 * single instance and is held through Ref, so each step fetches the target again and checks it for
 * null.
 */
#include "platform/EventSystem.h"

#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/InputField.h"
#include "platform/LayoutRebuilder.h"
#include "platform/Mask.h"
#include "platform/PointerTarget.h"

#include <cmath>

namespace velmora::platform {

namespace {

// Returns the topmost hit in a subtree by walking it in reverse drawing order. Each early return
// drops the object together with its descendants, so a CanvasGroup further down cannot turn
// raycasts back on. An object's own rectangle does not limit its children, unless it has an
// enabled Mask.
Graphic* HitInTree(const GameObject& object, Vec2 world)
{
    if (object.IsMarkedDestroyed() || !object.activeSelf())
        return nullptr;
    if (auto* group = object.GetEnabledComponent<CanvasGroup>(); group && !group->blocksRaycasts())
        return nullptr;
    if (object.GetEnabledComponent<Mask>()
        && !object.transform().rect().Contains(object.transform().WorldToLocal(world)))
        return nullptr;
    // Later siblings draw on top, and children over their parent: test them first.
    const auto& children = object.transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (Graphic* hit = HitInTree(**it, world))
            return hit;
    // Reached when no child was hit. Components are tried from last to first, so of two graphics
    // on one object the later one wins.
    const auto& components = object.components();
    for (auto it = components.rbegin(); it != components.rend(); ++it) {
        auto* graphic = dynamic_cast<Graphic*>(it->get());
        if (graphic && graphic->isActiveAndEnabled() && graphic->raycastTarget() && graphic->HitTest(world))
            return graphic;
    }
    return nullptr;
}

bool TargetHandles(const PointerTarget& target, EventSystem::Handles kind)
{
    switch (kind) {
    case EventSystem::Handles::Press: return target.HandlesPress();
    case EventSystem::Handles::Drag: return target.HandlesDrag();
    case EventSystem::Handles::Scroll: return target.HandlesScroll();
    }
    return false;
}

float Distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

} // namespace

EventSystem& EventSystem::Instance()
{
    static EventSystem instance;
    return instance;
}

void EventSystem::Install()
{
    // Input keeps one handler; setting it again is harmless and repairs a test that
    // replaced it.
    Input::SetPointerHandler([](const PointerEvent& event) { Instance().Process(event); });
    // The static initialiser runs once, so repeated calls to Install do not add a second layout
    // hook.
    static const int layoutHook = Engine::AddHook(FramePhase::Late, [] { LayoutRebuilder::RebuildAll(); });
    (void)layoutHook;
}

EventSystem::Hit EventSystem::Raycast(Vec2 world)
{
    const auto canvases = Canvas::ActiveCanvases();
    // Canvases later in the list win, and the first one with a hit ends the search even if nothing
    // on it handles the event.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        if (Graphic* graphic = HitInTree((*it)->gameObject(), world))
            return { &graphic->gameObject(), graphic, *it };
    }
    return {};
}

PointerTarget* EventSystem::FindTarget(GameObject* from, Handles kind)
{
    // A press on a label inside a button reaches the button this way. A disabled target is passed
    // over and the climb goes on, so an ancestor may receive the event instead.
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent()) {
        for (const auto& component : t->gameObject().components()) {
            auto* target = dynamic_cast<PointerTarget*>(component.get());
            if (target && target->isActiveAndEnabled() && TargetHandles(*target, kind))
                return target;
        }
    }
    return nullptr;
}

InputField* EventSystem::focused() const { return mFocused.Get(); }

void EventSystem::SetFocused(InputField* field)
{
    InputField* previous = mFocused.Get();
    if (previous == field)
        return;
    // The new field is stored before the old one is deactivated, so code reached from
    // DeactivateInputField already sees the new focus.
    mFocused = field;
    if (previous)
        previous->DeactivateInputField();
}

void EventSystem::Move(Vec2 world)
{
    // The delta is measured from the last point seen, so mLastWorld must be updated after this
    // line and before any return.
    PointerEventData data { world, mPressWorld, world - mLastWorld, 0 };
    mLastWorld = world;
    // Hover changes only while nothing is pressed; after a release it catches up on the next move.
    if (!mPressed) {
        PointerTarget* hover = FindTarget(Raycast(world).object, Handles::Press);
        if (hover != mHover.Get()) {
            if (PointerTarget* old = mHover.Get())
                old->OnPointerExit(data);
            mHover = hover;
            if (hover)
                hover->OnPointerEnter(data);
        }
        return;
    }
    PointerTarget* drag = mDrag.Get();
    if (!drag)
        return;
    // A press at (0, 0) moved to (6, 8) has travelled exactly 10 and becomes a drag. Once set,
    // mDragging stays set even if the pointer returns to the start.
    if (!mDragging && Distance(world, mPressWorld) >= kDragThreshold) {
        mDragging = true;
        // The drag takes the finger: the press under it is cancelled, so it cannot click.
        if (PointerTarget* press = mPress.Get(); press && press != drag) {
            press->OnPointerUp(data);
            mPress.Reset();
        }
        drag->OnBeginDrag(data);
    }
    // The move that starts the drag also delivers its first OnDrag, with the same data as
    // OnBeginDrag.
    if (mDragging)
        drag->OnDrag(data);
}

void EventSystem::Process(const PointerEvent& event)
{
    // Hit tests read the rectangles, so pending layout changes must be applied before the point is
    // looked up.
    LayoutRebuilder::RebuildAll();
    const Vec2 world = Canvas::ScreenToWorld(event.screen);
    switch (event.kind) {
    case PointerEvent::Kind::Down: {
        const Hit hit = Raycast(world);
        PointerTarget* press = FindTarget(hit.object, Handles::Press);
        // A press anywhere but on the focused field ends its edit, including a press on empty
        // space.
        if (InputField* field = mFocused.Get(); field && static_cast<PointerTarget*>(field) != press)
            SetFocused(nullptr);
        mPressed = true;
        mDragging = false;
        mPressWorld = world;
        mLastWorld = world;
        mPress = press;
        // Found separately from the press target: a button inside a scrolling area can take the
        // press while the area takes the drag.
        mDrag = FindTarget(hit.object, Handles::Drag);
        if (press)
            press->OnPointerDown({ world, world, {}, 0 });
        break;
    }
    case PointerEvent::Kind::Move: Move(world); break;
    case PointerEvent::Kind::Up: {
        if (!mPressed)
            break;
        // The release may lie at a point no Move reported. Handling it as a move first lets it
        // cross the drag threshold, so a quick swipe does not count as a click.
        if (world != mLastWorld)
            Move(world);
        const PointerEventData data { world, mPressWorld, {}, 0 };
        if (PointerTarget* drag = mDrag.Get(); drag && mDragging)
            drag->OnEndDrag(data);
        if (PointerTarget* press = mPress.Get()) {
            press->OnPointerUp(data);
            // Hit-tested again after OnPointerUp, because a click requires the release to land on
            // the same target as the press. Without a drag target the distance moved does not
            // matter, as mDragging stays false.
            const bool over = FindTarget(Raycast(world).object, Handles::Press) == press;
            if (over && !mDragging && press->isActiveAndEnabled())
                press->OnPointerClick(data);
        }
        mPressed = false;
        mDragging = false;
        mPress.Reset();
        mDrag.Reset();
        break;
    }
    case PointerEvent::Kind::Wheel: {
        if (PointerTarget* target = FindTarget(Raycast(world).object, Handles::Scroll))
            target->OnScroll({ world, world, {}, event.wheel });
        break;
    }
    }
}

} // namespace velmora::platform
