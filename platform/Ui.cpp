/*
 * Plays taps, drags, wheel turns and typing from code by feeding pointer events into the event
 * system, or text into the focused field. The pointer gestures take world coordinates and install
 * the event system first; taps and drags also rebuild layouts before testing what lies under the
 * point. Their return value reports that test and does not hold the events back.
 */
#include "platform/Ui.h"

#include "platform/Canvas.h"
#include "platform/EventSystem.h"
#include "platform/InputField.h"
#include "platform/LayoutRebuilder.h"
#include "platform/Log.h"
#include "platform/Selectable.h"

#include <algorithm>

namespace velmora::platform::ui {

namespace {

void Send(PointerEvent::Kind kind, Vec2 world, float wheel = 0)
{
    EventSystem::Instance().Process({ kind, Canvas::WorldToScreen(world), wheel });
}

// Whether the topmost hit at a point lies in the target's subtree.
bool HitsTarget(const GameObject& target, Vec2 world)
{
    const EventSystem::Hit hit = EventSystem::Raycast(world);
    return hit.object && hit.object->transform().IsChildOf(target.transform());
}

} // namespace

// Uses the rectangle's middle, not the pivot: a 100 by 40 rectangle with its pivot at (0, 0) gives
// local (50, 20).
Vec2 CentreOf(const GameObject& object)
{
    const Rect r = object.transform().rect();
    return object.transform().LocalToWorld({ r.x + r.w * 0.5f, r.y + r.h * 0.5f });
}

bool Tap(GameObject* target)
{
    if (!target || target->IsMarkedDestroyed()) {
        Log::Warning("[ui] Tap: the target is gone");
        return false;
    }
    EventSystem::Install();
    LayoutRebuilder::RebuildAll();
    const Vec2 centre = CentreOf(*target);
    // Decided before anything is sent, because the handlers may change the scene. A hit on a
    // descendant counts, but something else on top, or a Selectable that is not interactable,
    // makes the result false.
    bool pressed = target->activeInHierarchy() && HitsTarget(*target, centre);
    if (pressed)
        if (const auto* selectable = target->GetComponent<Selectable>())
            pressed = selectable->IsInteractable();
    Send(PointerEvent::Kind::Down, centre);
    Send(PointerEvent::Kind::Up, centre);
    return pressed;
}

bool TapAt(Vec2 world)
{
    EventSystem::Install();
    LayoutRebuilder::RebuildAll();
    const bool hit = EventSystem::Raycast(world).object != nullptr;
    Send(PointerEvent::Kind::Down, world);
    Send(PointerEvent::Kind::Up, world);
    return hit;
}

bool Drag(GameObject* target, Vec2 fromWorld, Vec2 toWorld, int steps)
{
    EventSystem::Install();
    LayoutRebuilder::RebuildAll();
    const bool hit = target && !target->IsMarkedDestroyed() && target->activeInHierarchy() && HitsTarget(*target, fromWorld);
    steps = std::max(1, steps);
    Send(PointerEvent::Kind::Down, fromWorld);
    // Starts at 1 so that the last move lands on the end point: four steps from 0 to 100 visit 25,
    // 50, 75 and 100.
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        Send(PointerEvent::Kind::Move, { Lerp(fromWorld.x, toWorld.x, t), Lerp(fromWorld.y, toWorld.y, t) });
    }
    Send(PointerEvent::Kind::Up, toWorld);
    return hit;
}

void Wheel(Vec2 world, float steps)
{
    EventSystem::Install();
    Send(PointerEvent::Kind::Wheel, world, steps);
}

// Needs a field that already holds the focus; without one the text is dropped.
bool Type(std::string_view utf8)
{
    InputField* field = EventSystem::Instance().focused();
    if (!field)
        return false;
    field->AppendTyped(utf8);
    return true;
}

} // namespace velmora::platform::ui
