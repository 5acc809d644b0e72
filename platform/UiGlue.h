#pragma once

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Text.h"

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace velmora::platform {

// Small helpers for what every screen does with the elements its template binds. A
// reference that was never bound, or whose object is gone, is passed over: a template that
// lacks an element is already reported when it is made, so the screen just goes on.

// Shows or hides the bound object.
void SetActive(const Ref<GameObject>& ref, bool active);
// Shows or hides the object of a bound component (a label, an image, a button).
template<class T>
    requires std::is_base_of_v<Component, T>
void SetActive(const Ref<T>& ref, bool active)
{
    if (T* component = ref.Get())
        component->gameObject().SetActive(active);
}

// Sets the text of a bound label.
void SetText(const Ref<Text>& ref, std::string text);

// The bound button runs `action` when pressed (replacing what it ran before).
void OnClick(const Ref<Button>& ref, std::function<void()> action);
// The same for the button of a bound object (a template that binds the object itself).
void OnClick(const Ref<GameObject>& ref, std::function<void()> action);
// The bound button (or the button of a bound object) calls receiver->method(). The receiver
// must own the button (a child of the receiver's object), so the button never outlives it.
template<class Target, class R, class C>
    requires std::is_base_of_v<C, R>
void OnClick(const Ref<Target>& ref, R* receiver, void (C::*method)())
{
    OnClick(ref, std::function<void()>([receiver, method] { (receiver->*method)(); }));
}
// Each bound button of the list runs action(its index in the list).
void OnClickEach(const std::vector<Ref<Button>>& refs, const std::function<void(int index)>& action);

// A strip of tabs: for each tab the object shown while it is chosen ("on"), the one shown
// while it is not ("off") and its panel. Any of the three lists may be shorter or empty.
class TabStrip {
public:
    TabStrip() = default;
    TabStrip(std::vector<Ref<GameObject>> on, std::vector<Ref<GameObject>> off, std::vector<Ref<GameObject>> panels);

    // Makes `index` the chosen tab: its on look and panel shown, every other tab off. An
    // index outside the strip leaves every tab off.
    void Show(int index);
    // Turns one tab on or off without touching the others; nothing for an index outside.
    void Set(int index, bool on);
    // The tab last chosen with Show (-1 before any, or after an index outside the strip).
    int Current() const { return mCurrent; }
    // The number of tabs: the longest of the three lists.
    int Count() const;

private:
    std::vector<Ref<GameObject>> mOn;
    std::vector<Ref<GameObject>> mOff;
    std::vector<Ref<GameObject>> mPanels;
    int mCurrent = -1;
};

} // namespace velmora::platform
