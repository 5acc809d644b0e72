#pragma once

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"

#include <string_view>
#include <type_traits>

namespace velmora::platform::ui {

// Presses and lifts at the centre of the object's rectangle at once, through the same hit
// test and routing as a finger. True when the topmost thing under the point is the object
// or one of its children, and the object's Selectable (if it has one) is interactable: a
// hidden, covered or disabled button is not pressed (what does lie there still gets the tap).
bool Tap(GameObject* target);
// The same for a component's object (or an object Ref).
template<class T>
bool Tap(const Ref<T>& target)
{
    T* resolved = target.Get();
    if constexpr (std::is_base_of_v<GameObject, T>)
        return Tap(static_cast<GameObject*>(resolved));
    else
        return Tap(resolved ? &resolved->gameObject() : nullptr);
}
// Presses and lifts at a world point; true when a graphic was hit.
bool TapAt(Vec2 world);

// Presses at fromWorld, moves in steps to toWorld and lifts there; true when the press hit
// the object or one of its children.
bool Drag(GameObject* target, Vec2 fromWorld, Vec2 toWorld, int steps = 5);
template<class T>
bool Drag(const Ref<T>& target, Vec2 fromWorld, Vec2 toWorld, int steps = 5)
{
    T* resolved = target.Get();
    if constexpr (std::is_base_of_v<GameObject, T>)
        return Drag(static_cast<GameObject*>(resolved), fromWorld, toWorld, steps);
    else
        return Drag(resolved ? &resolved->gameObject() : nullptr, fromWorld, toWorld, steps);
}
// Turns the wheel over a world point.
void Wheel(Vec2 world, float steps);

// Types into the focused input field as the keyboard would; false when none is focused.
bool Type(std::string_view utf8);

// The centre of an object's rectangle in world space.
Vec2 CentreOf(const GameObject& object);

} // namespace velmora::platform::ui
